// Text files, text references and tagged texts.
#include "engine/core/files/TextFiles.h"

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

namespace {

// Reads text files into arrays of lines and writes them back, fetches single lines through
// bracketed references, and keeps one table of tagged texts. The file readers share this helper,
// which reports a failed read and hands back an empty text, so callers can go on with an empty
// result. The tagged-text functions share a table, a loaded flag and a file name, and a lookup
// needs a successful load first.
bool ReadWholeText(const std::string& path, std::string& text) {
  if (plat::LoadUrlText(path, text)) return true;
  ReportError("Can't read '" + path + "' - File not found! ");
  text.clear();
  return false;
}

// False when the file cannot be read (reported); `file` is then left empty.
bool ReadTxtFile(const std::string& url, TTxtFile& file) {
  std::string text;
  if (!ReadWholeText(ResolveUrl(url), text)) return false;
  std::string line;
  // Empty lines in the middle are stored too, so positions stay the line numbers of the file:
  // "a\r\n\nb" gives "a", "" and "b".
  for (char c : text) {
    if (c == '\n') {
      file.txt.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) file.txt.push_back(line);
  return true;
}

} // namespace

std::shared_ptr<TTxtFile> LoadTxtFile(const std::string& url) {
  auto file = NewTxtFile();
  // The result can be ignored: after a failed read the file is simply empty, so callers get an
  // object and not a null pointer.
  ReadTxtFile(ExpandUrl(url), *file);
  return file;
}

std::string GetTxtLine(const std::shared_ptr<TTxtFile>& file, int n) {
  if (!file || n < 1 || n > file->Lines()) return "";
  return file->txt[static_cast<size_t>(n - 1)];
}

std::shared_ptr<TTxtFile> NewTxtFile() { return std::make_shared<TTxtFile>(); }

// A null file saves an empty text. The url goes to the saver as given, while LoadTxtFile expands
// markers.
int SaveTxtFile(const std::shared_ptr<TTxtFile>& file, const std::string& url) {
  std::string text;
  if (file) {
    for (const std::string& line : file->txt) {
      text += line;
      text += '\n';
    }
  }
  if (plat::SaveText(url, text)) return 1;
  ReportError("Couldn't save text file '" + url + "'!");
  return 0;
}

std::vector<std::string> LoadTextLines(const std::string& url) {
  std::string text;
  if (!ReadWholeText(url, text)) return {};
  return SplitToList(text, '\n');
}

// With "[names.txt|3]" the bar is at index 10: the name is the 9 characters from index 1, the
// number the 13 - 10 - 2 = 1 character after the bar. The file is read again on each call.
std::string ReadTextReference(const std::string& text, const std::string& folder) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return text;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return text;
  const std::string file = text.substr(1, bar - 1);
  const int n = TextToInt(std::string_view(text).substr(bar + 1, text.size() - bar - 2));
  return GetTxtLine(LoadTxtFile(folder + file), n);
}

std::string ExpandTextReference(const std::string& text) { return ReadTextReference(text, ""); }

std::vector<std::shared_ptr<TTextTag>> TaggedTextsTable;
int TaggedTextsLoaded = 0;
std::string TaggedTextsFile;

void LoadTaggedTexts() { LoadTaggedTexts(LocalFolder); }

void LoadTaggedTexts(const std::string& localFolder) {
  // Cleared before the checks, so after a failed reload GetTaggedText gives its "not initiated"
  // text although the old entries are still in the table.
  TaggedTextsLoaded = 0;
  TaggedTextsFile = localFolder + "txt/TaggedTexts.txt";
  const std::string path = ResolveUrl(TaggedTextsFile);
  if (!plat::FileExists(path) && !plat::ZipEntryExists(path)) {
    ReportWarning("File '" + TaggedTextsFile + "' not found! ");
    return;
  }
  TTxtFile file;
  if (!ReadTxtFile(TaggedTextsFile, file)) return;  // reported; the table stays
  TaggedTextsLoaded = 1;
  TaggedTextsTable.clear();
  for (int n = 1; n <= file.Lines(); ++n) {
    const std::string& line = file.txt[static_cast<size_t>(n - 1)];
    if (TrimText(line).empty()) continue;
    const std::string error = "Syntax error in text file '" + TaggedTextsFile + "', line " + IntToText(n) + ". ";
    if (plat::Utf8Length(line) == 1) {
      ReportError(error);
      continue;
    }
    if (line.compare(0, 2, "//") == 0) continue;
    // Unlike the one-character line above, this ends the load: entries read so far stay usable,
    // later lines are not read.
    if (line[0] != '{') {
      ReportError(error + "Tag should start by '{'.");
      break;
    }
    // "{hello} Hi" gives the tag "HELLO" and the text "Hi"; in "{a}b" the single "b" is kept.
    // Without a closing brace the whole rest of the line is the tag and the text stays empty.
    auto tag = std::make_shared<TTextTag>();
    const size_t close = line.find('}', 1);
    if (close == std::string::npos) {
      tag->Tag = plat::UpperAscii(std::string_view(line).substr(1));
    } else {
      tag->Tag = plat::UpperAscii(std::string_view(line).substr(1, close - 1));
      tag->Text = line.substr(close + 1);
      // Drop the character after the brace (normally a blank) when more follows it.
      if (plat::Utf8Length(tag->Text) > 1) tag->Text.erase(0, plat::Utf8Offset(tag->Text, 1));
    }
    TaggedTextsTable.push_back(std::move(tag));
  }
}

void ReportTaggedTextSyntaxError(int line, const std::string& extra) {
  ReportError("Syntax error in text file '" + LocalFolder + "txt/TaggedTexts.txt', line " +
              std::to_string(line) + ". " + extra);
}

void ResetTaggedTextsForTests() {
  TaggedTextsTable.clear();
  TaggedTextsLoaded = 0;
  TaggedTextsFile.clear();
}

std::string GetTaggedText(std::string_view tag) {
  if (!TaggedTextsLoaded) return "(Text Tags File not initiated!)";
  // Stored tags are upper case already, so converting the argument is enough to ignore case.
  const std::string key = plat::UpperAscii(tag);
  for (const auto& t : TaggedTextsTable) {
    if (t && t->Tag == key) return t->Text;
  }
  return "";
}

std::string ReplaceBaseDir(std::string_view text) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find("[BDIR]", start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start)).append(BaseFolder);
    // Skips the 6 characters of the marker. The inserted BaseFolder goes to the output and is not
    // searched again.
    start = at + 6;
  }
  out.append(text.substr(start));
  return out;
}
