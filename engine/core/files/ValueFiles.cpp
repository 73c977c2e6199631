// Value-list files: block files whose entries each hold the text form of one value.
#include "engine/core/files/ValueFiles.h"

#include "engine/core/base/Convert.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Url.h"
#include "platform/Zip.h"

namespace {

// Saves and loads lists of small value objects as block files, one entry per value in its text
// form. Two templates do the common work: the writer stores each ToString result under one key and
// skips null items, the reader passes the first value of each entry to the matching parser. Lists
// of lists get one block per list, which keeps the grouping. A simpler format, read without the
// block parser, takes the text after "=" on each line.
template <typename T>
int SaveEntries(const std::vector<std::shared_ptr<T>>& values, const std::string& key, const std::string& url) {
  TBlockFilePtr root = NewBlockFile(url);
  for (const auto& v : values)
    if (v) SetBlockString(root, key, v->ToString(), 0, 1);
  return SaveBlockFile(root);
}

// The result has one item per entry, in the order the block gives them; what the parser returns is
// stored unchecked.
template <typename T, typename Parse>
std::vector<std::shared_ptr<T>> ReadEntries(const TBlockFilePtr& block, Parse parse) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& entry : GetEntriesNamed(block, "")) out.push_back(parse(entry->GetString(0)));
  return out;
}

} // namespace

int SaveDimList(const TDimList& dims, const std::string& url) { return SaveEntries(dims, "Dim", url); }

int SaveDimArrays(const std::vector<TDimList>& lists, const std::string& url) {
  TBlockFilePtr root = NewBlockFile(url);
  for (const TDimList& list : lists) {
    // Made before the items are looked at, so an empty list, or one of null items only, still gets
    // its own block.
    TBlockFilePtr block = NewBlockFile("DimArray", root);
    for (const auto& d : list)
      if (d) SetBlockString(block, "Dim", d->ToString(), 0, 1);
  }
  return SaveBlockFile(root);
}

int SaveTFRList(const std::vector<std::shared_ptr<TTFR>>& keys, const std::string& url) {
  return SaveEntries(keys, "TFR", url);
}

int SaveRGBList(const std::vector<std::shared_ptr<TRGB>>& colors, const std::string& url) {
  return SaveEntries(colors, "RGB", url);
}

TDimList LoadDimList(const std::string& url) {
  return ReadEntries<TDim>(LoadBlockFile(url), [](const std::string& s) { return DimFromString(s); });
}

std::vector<TDimList> LoadDimArrays(const std::string& url) {
  std::vector<TDimList> out;
  for (const auto& block : GetBlocksNamed(LoadBlockFile(url), "DIMARRAY"))
    out.push_back(ReadEntries<TDim>(block, [](const std::string& s) { return DimFromString(s); }));
  return out;
}

std::vector<std::shared_ptr<TTFR>> LoadTFRList(const std::string& url) {
  return ReadEntries<TTFR>(LoadBlockFile(url), [](const std::string& s) { return TFRFromString(s); });
}

std::vector<std::shared_ptr<TRGB>> LoadRGBList(const std::string& url) {
  return ReadEntries<TRGB>(LoadBlockFile(url), [](const std::string& s) { return RGBFromString(s); });
}

TDimList LoadDimRects(const std::string& url) {
  TDimList out;
  // The numbers here are four separate values of one entry, not one text form, so ReadEntries,
  // which reads value 0 alone, does not fit.
  for (const auto& e : GetEntriesNamed(LoadBlockFile(url), ""))
    out.push_back(NewDim(e->GetFloat(0), e->GetFloat(1), e->GetFloat(2), e->GetFloat(3)));
  return out;
}

TDimList DimCorners(float x, float y, float w, float h) {
  // DimCorners(10, 20, 30, 40) gives (10, 20), (40, 20), (40, 60) and (10, 60).
  return {NewDim(x, y, 1), NewDim(x + w, y, 2), NewDim(x + w, y + h, 3), NewDim(x, y + h, 4)};
}

std::vector<std::string> LoadValueLines(const std::string& url) {
  std::vector<std::string> values;
  std::string text;
  const std::string path = ResolveUrl(url);
  if (!plat::LoadUrlText(path, text)) return values;
  bool inValue = false;
  std::string value;
  // Characters before the first "=" are dropped, later ones are kept, so "a=b=c" gives "b=c". A
  // carriage return before the line feed stays in the value, and "a=" gives an empty one.
  for (char c : text) {
    if (c == '\n') {
      // A line without "=" runs on into the next line's key.
      if (inValue) values.push_back(value);
      value.clear();
      inValue = false;
    } else if (inValue) {
      value += c;
    } else if (c == '=') {
      inValue = true;
    }
  }
  return values;
}

std::vector<int> LoadValueLinesInt(const std::string& url) {
  std::vector<int> out;
  // Each value is converted on its own, so positions match those of LoadValueLines.
  for (const std::string& v : LoadValueLines(url)) out.push_back(TextToInt(v));
  return out;
}

std::vector<float> LoadValueLinesFloat(const std::string& url) {
  std::vector<float> out;
  for (const std::string& v : LoadValueLines(url)) out.push_back(TextToFloat(v));
  return out;
}
