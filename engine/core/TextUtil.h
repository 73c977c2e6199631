// Text files as line arrays, the tagged-texts table, the Explode splitters and small
// tests, parsers and conversions of value texts.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NumberText.h"

// Text without the characters below code 33 at both ends.
std::string TrimText(std::string_view text);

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
// The text of the first entry with the tag (ignoring case); "" when none;
// "(Text Tags File not initiated!)" until a load succeeded.
std::string GetTaggedText(std::string_view tag);

// Splitting. Explode splits at the separator; with both marks given, separators between
// an open mark and the next close mark do not split and the marks are dropped. An empty
// last piece is dropped; empty pieces elsewhere stay.
std::vector<std::string> Explode(std::string_view text, std::string_view separator, std::string_view openMark = "",
                                 std::string_view closeMark = "");
std::vector<std::string> ExplodeQuoted(std::string_view text, std::string_view separator,
                                       std::string_view openMark = "", std::string_view closeMark = "");
// As Explode; in addition a separator inside a double-quoted stretch does not split (the
// double quotes stay in the piece unless they are marks).
std::vector<std::string> ExplodeMulti(std::string_view text, std::string_view separator,
                                      std::string_view openMark = "", std::string_view closeMark = "");
std::vector<int> ExplodeInts(std::string_view text, std::string_view separator);
// Splits at every separator character; empty pieces stay except a last one.
std::vector<std::string> SplitToList(std::string_view text, char separator);
std::vector<std::string> SplitToArray(std::string_view text, char separator);
std::vector<std::string> SplitWords(std::string_view text);
std::vector<std::string> SplitWordsToArray(std::string_view text);
std::vector<std::string> SplitLines(std::string_view text);
std::vector<std::string> SplitWordsAndLines(std::string_view text);
// Pieces between blanks and tabs; runs of them make no empty pieces.
std::vector<std::string> SplitAtBlanks(std::string_view text);
std::string StripQuotes(std::string_view text);
// The entries that are not blank, unchanged.
std::vector<std::string> DropBlankStrings(const std::vector<std::string>& list);
// Pieces between an open mark and the next close mark. Mode 0 honours every mark, mode 1
// ignores marks inside double-quoted stretches, any other mode ignores all marks.
std::vector<std::string> ExtractMarked(std::string_view text, std::string_view openMark,
                                       std::string_view closeMark, int mode);
// The text without those pieces and their marks.
std::string RemoveMarked(std::string_view text, std::string_view openMark, std::string_view closeMark,
                         int mode);
std::string JoinList(const std::vector<std::string>& list, std::string_view separator);
std::string JoinInts(const std::vector<int>& ints, std::string_view separator);

// Tests, parsers and conversions.
// Integer part, ".", and exactly `digits` decimals, truncated (a negative value gets a "-").
std::string FloatToFixedText(float value, int digits);
int IsIntText(std::string_view text);
int IsFloatText(std::string_view text);
int IsBoolText(std::string_view text);
// 1 float text, 0 int or bool text, 2 anything else.
int TextValueKind(std::string_view text);
int IsIntChar(int code);
int IsNumberChar(int code);
int IsDigitsOnly(std::string_view text);
// "0"/"FALSE" 0, "1"/"TRUE" 1 (any case), else the text's int value.
int ParseBool(std::string_view text);
// "MASKBLEND" 1 ... "SHADEBLEND" 5 (any case), else the text's int value.
int ParseBlend(std::string_view text);
// Every "[BDIR]" replaced by BaseFolder.
std::string ReplaceBaseDir(std::string_view text);
// First character in upper case (ASCII letters), the rest unchanged.
std::string CapitalizeFirst(std::string_view text);

// A boxed string.
class StringObject {
 public:
  std::string Txt;
  void Set(const StringObject& other) { Txt = other.Txt; }
  void Set(const std::shared_ptr<StringObject>& other);  // nullptr leaves Txt unchanged
  void Set(std::string_view text);                        // "" leaves Txt unchanged
  void SetFloat(float value);
  void SetInt(int value);
  std::string Get() const { return Txt; }
  std::string ToString() const { return Txt; }
};

// A StringObject's text or a plain string.
struct StringObjectArg {
  std::string_view text;
  StringObjectArg(const StringObject& o) : text(o.Txt) {}
  StringObjectArg(const std::shared_ptr<StringObject>& o) : text(o ? std::string_view(o->Txt) : std::string_view()) {}
  StringObjectArg(std::string_view s) : text(s) {}
  StringObjectArg(const std::string& s) : text(s) {}
  StringObjectArg(const char* s) : text(s) {}
};

std::shared_ptr<StringObject> NewStringObject(std::string_view value);
std::shared_ptr<StringObject> NewStringObject(const StringObject& value);
std::shared_ptr<StringObject> ConcatStringObjects(StringObjectArg a, StringObjectArg b);
