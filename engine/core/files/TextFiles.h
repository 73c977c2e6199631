// Text files as line arrays, text references, the tagged-texts table and "[BDIR]" markers.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Text files.
class TTxtFile {
 public:
  std::vector<std::string> txt;  // one string per line, without line-end characters
  int Lines() const { return static_cast<int>(txt.size()); }
};

// The url's markers expanded, then lines split at line feeds, carriage returns dropped; a last line counts only when not
// empty. A file that cannot be read is reported and gives an empty file.
std::shared_ptr<TTxtFile> LoadTxtFile(const std::string& url);
// Line n counted from 1; "" for 0, negative, past the end or no file.
std::string GetTxtLine(const std::shared_ptr<TTxtFile>& file, int n);
std::shared_ptr<TTxtFile> NewTxtFile();
// Every line followed by a line feed, through the text saver. 1 on success; a failure is reported.
int SaveTxtFile(const std::shared_ptr<TTxtFile>& file, const std::string& url);
// The text split at line feeds, carriage returns kept, a last empty piece dropped; the
// path is used as given. A file that cannot be read is reported and gives no lines.
std::vector<std::string> LoadTextLines(const std::string& url);
// "[" + file + "|" + n + "]" becomes line n of folder + file; any other text is returned unchanged.
std::string ReadTextReference(const std::string& text, const std::string& folder);
std::string ExpandTextReference(const std::string& text);

// Tagged texts: "{tag} text" lines of localFolder + "txt/TaggedTexts.txt".
class TTextTag {
 public:
  std::string Tag;  // upper case
  std::string Text;
};
extern std::vector<std::shared_ptr<TTextTag>> TaggedTextsTable;
extern int TaggedTextsLoaded;
extern std::string TaggedTextsFile;
// Reads LocalFolder + "txt/TaggedTexts.txt" into TaggedTextsTable (engine start-up). A
// missing or unreadable file is reported and keeps the previous table.
void LoadTaggedTexts();
// The same from another local folder.
void LoadTaggedTexts(const std::string& localFolder);
// A syntax error in line `line` of the tagged-texts file.
void ReportTaggedTextSyntaxError(int line, const std::string& extra);
// The text of the first entry with the tag (ignoring case); "" when none;
// "(Text Tags File not initiated!)" until a load succeeded.
std::string GetTaggedText(std::string_view tag);
// An empty table, not loaded (tests).
void ResetTaggedTextsForTests();

// Every "[BDIR]" replaced by BaseFolder.
std::string ReplaceBaseDir(std::string_view text);
