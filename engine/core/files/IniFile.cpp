// INI files: sections of key/value pairs, read line-insensitively and upper-cased.
#include "engine/core/files/IniFile.h"

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

// Turns INI text into a list of sections and back. LoadIni resolves the url and reads the text,
// SplitIniText cuts it into tokens, and ParseIniText hands each header to ParseIniBlock, both
// moving one shared token position. Data is held as text and converted only when a typed getter
// asks for it. SaveIni takes the reverse path through the ToString methods.
int TIniParam::GetBool() const { return plat::UpperAscii(data) == "TRUE" ? 1 : 0; }
float TIniParam::GetFloat() const { return TextToFloat(data); }
int TIniParam::GetInt() const { return TextToInt(data); }

// When a key occurs twice the first pair wins. A missing key and an empty value look the same to
// the caller.
std::string TIniBlock::GetParam(std::string_view key) const {
  for (const auto& p : params)
    if (p && plat::EqualsIgnoreCase(p->id, key)) return p->data;
  return "";
}

int TIniBlock::GetParamInt(std::string_view key) const { return TextToInt(GetParam(key)); }
float TIniBlock::GetParamFloat(std::string_view key) const { return TextToFloat(GetParam(key)); }
int TIniBlock::SetParamInt(const std::string& key, int value) { return SetParam(key, IntToText(value)); }
int TIniBlock::SetParamFloat(const std::string& key, float value) { return SetParam(key, FloatToText9(value)); }

// Changes the same pair that GetParam would find, so later duplicates stay untouched and hidden.
// Unlike NewIniParam, it does not upper-case.
int TIniBlock::SetParam(const std::string& key, const std::string& value) {
  for (const auto& p : params)
    if (p && plat::EqualsIgnoreCase(p->id, key)) {
      p->data = value;
      return 1;
    }
  auto p = std::make_shared<TIniParam>();
  p->id = key;
  p->data = value;
  params.push_back(std::move(p));
  return 1;
}

std::string TIniBlock::ToString() const {
  std::string s = "[" + name + "]\n";
  for (const auto& p : params)
    if (p) s += p->ToString() + "\n";
  return s;
}

std::vector<std::string> SplitIniText(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  auto flush = [&](size_t end) {
    // Trimming removes control characters such as tabs and the carriage return of a CR LF line
    // end, but only at the ends of a word; a tab inside one does not split it.
    size_t b = start, e = end;
    while (b < e && static_cast<unsigned char>(text[b]) < 33) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) < 33) --e;
    if (e > b) out.emplace_back(text.substr(b, e - b));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // "A=5" and "A = 5" both give the tokens "A", "=" and "5", because empty words are dropped.
    if (c == ' ' || c == '=' || c == '\n') {
      flush(i);
      if (c == '=') out.emplace_back("=");
      start = i + 1;
    }
  }
  // The last word may have no separator after it.
  flush(text.size());
  return out;
}

TIniParamPtr NewIniParam(const std::string& key, const std::string& value) {
  auto p = std::make_shared<TIniParam>();
  p->id = plat::UpperAscii(key);
  p->data = plat::UpperAscii(value);
  return p;
}

TIniBlockPtr NewIniBlock(const std::string& name) {
  auto b = std::make_shared<TIniBlock>();
  b->name = name;
  return b;
}

namespace {
bool IsHeader(const std::string& token) { return !token.empty() && token[0] == '['; }
} // namespace

TIniBlockPtr ParseIniBlock(const std::string& header, const std::vector<std::string>& tokens, size_t& pos) {
  // Drops the first and last characters, so "[MAIN]" gives "MAIN"; a header of one character gives
  // an empty name.
  auto block = NewIniBlock(header.size() >= 2 ? header.substr(1, header.size() - 2) : "");
  // Groups of three: key, a skipped middle token (normally "="), value. A header ends the
  // section only where a key or the middle token may stand; a value is taken whatever it
  // begins with ("[BDIR]x"). A short last group reads its missing tokens as "".
  auto next = [&](bool headerEnds) -> std::string {
    if (pos < tokens.size() && !(headerEnds && IsHeader(tokens[pos]))) return tokens[pos++];
    return "";
  };
  while (pos < tokens.size() && !IsHeader(tokens[pos])) {
    const std::string key = next(true);
    // Must be worked out before the middle token is taken. For "A" followed by "[B]" it is false,
    // so the value stays empty; otherwise next(false) would swallow "[B]" as the value and lose
    // that section.
    const bool hasMiddle = pos < tokens.size() && !IsHeader(tokens[pos]);
    next(true);
    const std::string value = hasMiddle ? next(false) : "";
    block->params.push_back(NewIniParam(key, value));
  }
  return block;
}

TIniFile ParseIniText(std::string_view text) {
  const std::vector<std::string> tokens = SplitIniText(text);
  TIniFile blocks;
  size_t pos = 0;
  while (pos < tokens.size()) {
    const std::string& t = tokens[pos++];
    // Tokens before the first header are skipped. ParseIniBlock leaves `pos` on the next header or
    // at the end, and a repeated section name gives a second block.
    if (IsHeader(t)) blocks.push_back(ParseIniBlock(t, tokens, pos));
  }
  return blocks;
}

TIniFile LoadIni(const std::string& url) {
  const std::string path = ResolveUrl(url);
  std::string text;
  // The caller gets an empty list here, just as for a file without sections; only the reported
  // error tells them apart.
  if (!plat::LoadUrlText(path, text)) {
    ReportError("Can't read '" + path + "' - File not found! ");
    return {};
  }
  return ParseIniText(text);
}

std::string IniText(const TIniFile& blocks) {
  std::string s;
  for (const auto& b : blocks)
    if (b) s += b->ToString() + "\n";
  return s;
}

bool SaveIni(const TIniFile& blocks, const std::string& url) {
  const std::string path = ResolveUrl(url);
  if (!plat::SaveText(path, IniText(blocks))) {
    ReportError("Couldn't save INI file '" + path + "'!");
    return false;
  }
  return true;
}
