// String helpers: trimming, the Explode splitters, joining, marked stretches, blend names
// and the boxed string.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Text without the characters below code 33 at both ends.
std::string TrimText(std::string_view text);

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

// "MASKBLEND" 1 ... "SHADEBLEND" 5 (any case), else the text's int value.
int ParseBlend(std::string_view text);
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
