// Text files, tagged texts, splitters and value-text helpers.
#include "engine/core/TextUtil.h"

#include <charconv>
#include <cmath>

#include "engine/core/Convert.h"
#include "engine/core/Folders.h"
#include "engine/core/Report.h"
#include "engine/core/Url.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

// Bytes below 33 count as white space, which takes in tabs, line ends and other control
// characters. The casts keep UTF-8 bytes above 127 from turning negative where char is signed,
// which would trim them too.
std::string TrimText(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && static_cast<unsigned char>(text[a]) < 33) ++a;
  while (b > a && static_cast<unsigned char>(text[b - 1]) < 33) --b;
  return std::string(text.substr(a, b - a));
}

namespace {

// Clears the text on failure, so callers do not see a partial read.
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
  // Carriage returns are dropped wherever they stand, so both kinds of line end read alike. "a\n"
  // is one line and "a\n\n" is two, the second one empty.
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

// An empty part never matches. ExplodeImpl depends on this: an empty separator would move its
// index by nothing and loop forever. i must not be past the end, or the unsigned subtraction
// wraps.
bool MatchAt(std::string_view text, size_t i, std::string_view part) {
  return !part.empty() && part.size() <= text.size() - i && text.compare(i, part.size(), part) == 0;
}

bool IsOneCharacter(std::string_view mark) { return plat::Utf8Length(mark) == 1; }

// Walks the text once, collecting a piece until a separator outside a marked stretch ends it. The
// marks are left out of the pieces: "a,(b,c),d" with a comma and round brackets gives "a", "b,c"
// and "d".
std::vector<std::string> ExplodeImpl(std::string_view text, std::string_view sep, std::string_view open,
                                     std::string_view close, bool honourDoubleQuotes) {
  std::vector<std::string> out;
  std::string piece;
  bool quoted = false;
  bool inDoubleQuotes = false;
  // Separators are held back only when both marks are given; with an open mark alone they still
  // cut.
  const bool bothMarks = !open.empty() && !close.empty();
  const bool openIsChar = IsOneCharacter(open);
  const bool closeIsChar = IsOneCharacter(close);
  size_t i = 0;
  while (i < text.size()) {
    // Double quotes hold back separators only; open and close marks are still recognised inside
    // them. The quote character stays in the piece unless it is itself a mark.
    if (honourDoubleQuotes && text[i] == '"') inDoubleQuotes = !inDoubleQuotes;
    if ((!quoted || !bothMarks) && !inDoubleQuotes && MatchAt(text, i, sep)) {
      out.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before it is used again.
      piece.clear();
      i += sep.size();
      continue;
    }
    if (!open.empty()) {
      // The open mark is tested first and only outside a stretch, so one mark can serve as both:
      // its first occurrence opens, the next closes. A mark longer than one character is not
      // recognised and stays in the text.
      if (!quoted && openIsChar && MatchAt(text, i, open)) {
        quoted = true;
        i += open.size();
        continue;
      }
      if (closeIsChar && MatchAt(text, i, close)) {
        quoted = false;
        i += close.size();
        continue;
      }
    }
    piece += text[i++];
  }
  // Empty pieces in the middle are kept, an empty one at the end is not: "a,,b," gives "a", "" and
  // "b".
  if (!piece.empty()) out.push_back(std::move(piece));
  return out;
}

// Splits at any of the separator characters; a last empty piece is dropped.
std::vector<std::string> SplitAtChars(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  size_t start = 0;
  // The index runs one past the last character so that the end closes the last piece like a
  // separator; the size test must come first to keep text[i] in range.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // Just one empty piece is dropped, so "a,," gives "a" and "". An empty text gives an empty list.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Walks the marked stretches of a text: calls onPlain for text outside them and onPiece
// for each piece between an open and its close mark.
template <typename Plain, typename Piece>
void WalkMarked(std::string_view text, std::string_view open, std::string_view close, int mode, Plain onPlain,
                Piece onPiece) {
  // With any other mode or a missing mark the whole text counts as plain and no piece is reported.
  if ((mode != 0 && mode != 1) || open.empty() || close.empty()) {
    onPlain(text);
    return;
  }
  bool inDoubleQuotes = false;
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    // In mode 1 marks between double quotes are ordinary text, and the quotes stay in the output:
    // x"(a)"(b) with round brackets has the single piece b.
    if (mode == 1 && text[i] == '"') {
      inDoubleQuotes = !inDoubleQuotes;
      ++i;
      continue;
    }
    if (inDoubleQuotes || !MatchAt(text, i, open)) {
      ++i;
      continue;
    }
    // An open mark: find its close mark under the same rules.
    size_t j = i + open.size();
    bool innerQuotes = false;
    size_t closeAt = std::string_view::npos;
    // Stretches do not nest; the first close mark ends the piece. "a(b(c)d)" gives the piece "b(c"
    // and the plain texts "a" and "d)".
    while (j < text.size()) {
      if (mode == 1 && text[j] == '"') {
        innerQuotes = !innerQuotes;
      } else if (!innerQuotes && MatchAt(text, j, close)) {
        closeAt = j;
        break;
      }
      ++j;
    }
    if (closeAt == std::string_view::npos) break;  // unclosed: the rest stays plain text
    onPlain(text.substr(plainStart, i - plainStart));
    onPiece(text.substr(i + open.size(), closeAt - i - open.size()));
    i = closeAt + close.size();
    plainStart = i;
  }
  // Hands over what follows the last closed stretch, including an open mark that found no close
  // mark.
  onPlain(text.substr(plainStart));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Never returns null: when the file cannot be read the error is reported and the result has no
// lines.
std::shared_ptr<TTxtFile> LoadTxtFile(const std::string& url) {
  auto file = NewTxtFile();
  ReadTxtFile(ExpandUrl(url), *file);
  return file;
}

// Lines are counted from 1. A null file or a number out of range gives "", which callers cannot
// tell from an empty line.
std::string GetTxtLine(const std::shared_ptr<TTxtFile>& file, int n) {
  if (!file || n < 1 || n > file->Lines()) return "";
  return file->txt[static_cast<size_t>(n - 1)];
}

std::shared_ptr<TTxtFile> NewTxtFile() { return std::make_shared<TTxtFile>(); }

// Ends each line with a newline, the last one too; a null file is written as an empty text. The
// result is 1 on success and 0 after a reported failure.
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

// Differs from LoadTxtFile in two ways: the url is used without ExpandUrl or ResolveUrl, and
// carriage returns stay at the ends of the lines. An unreadable file and an empty one both give an
// empty list.
std::vector<std::string> LoadTextLines(const std::string& url) {
  std::string text;
  if (!ReadWholeText(url, text)) return {};
  return SplitAtChars(text, "\n");
}

std::string ReadTextReference(const std::string& text, const std::string& folder) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return text;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return text;
  const std::string file = text.substr(1, bar - 1);
  const int n = TextToInt(std::string_view(text).substr(bar + 1, text.size() - bar - 2));
  return GetTxtLine(LoadTxtFile(folder + file), n);
}

std::string ExpandTextReference(const std::string& text) { return ReadTextReference(text, ""); }

// Filled by LoadTaggedTexts and searched by GetTaggedText, which first looks at the loaded flag.
std::vector<std::shared_ptr<TTextTag>> TaggedTextsTable;
int TaggedTextsLoaded = 0;
std::string TaggedTextsFile;

void LoadTaggedTexts() { LoadTaggedTexts(LocalFolder); }

void LoadTaggedTexts(const std::string& localFolder) {
  // Cleared first, so after a failed load GetTaggedText answers with its notice even though the
  // earlier table is still held.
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
  // Counts from 1 so that n is the line number shown in the error messages.
  for (int n = 1; n <= file.Lines(); ++n) {
    const std::string& line = file.txt[static_cast<size_t>(n - 1)];
    // Skipping blank lines here also guarantees that line[0] below exists.
    if (TrimText(line).empty()) continue;
    const std::string error = "Syntax error in text file '" + TaggedTextsFile + "', line " + IntToText(n) + ". ";
    // A line of one character is reported and skipped, while a line without the opening brace ends
    // the reading. In both cases the tags read so far stay usable.
    if (plat::Utf8Length(line) == 1) {
      ReportError(error);
      continue;
    }
    if (line.compare(0, 2, "//") == 0) continue;
    if (line[0] != '{') {
      ReportError(error + "Tag should start by '{'.");
      break;
    }
    auto tag = std::make_shared<TTextTag>();
    const size_t close = line.find('}', 1);
    // Without a closing brace the rest of the line is the tag and its text is empty.
    if (close == std::string::npos) {
      tag->Tag = plat::UpperAscii(std::string_view(line).substr(1));
    } else {
      // "{hello} Good day" is stored as tag HELLO with the text "Good day". Tags are kept in upper
      // case because GetTaggedText raises its key the same way.
      tag->Tag = plat::UpperAscii(std::string_view(line).substr(1, close - 1));
      tag->Text = line.substr(close + 1);
      // Drop the character after the brace (normally a blank) when more follows it.
      if (plat::Utf8Length(tag->Text) > 1) tag->Text.erase(0, plat::Utf8Offset(tag->Text, 1));
    }
    TaggedTextsTable.push_back(std::move(tag));
  }
}

// Searches from the front, so the first of two equal tags wins. An unknown tag gives "", the same
// as a tag without text.
std::string GetTaggedText(std::string_view tag) {
  if (!TaggedTextsLoaded) return "(Text Tags File not initiated!)";
  const std::string key = plat::UpperAscii(tag);
  for (const auto& t : TaggedTextsTable) {
    if (t && t->Tag == key) return t->Text;
  }
  return "";
}

std::vector<std::string> Explode(std::string_view text, std::string_view separator, std::string_view openMark,
                                 std::string_view closeMark) {
  return ExplodeImpl(text, separator, openMark, closeMark, false);
}

std::vector<std::string> ExplodeQuoted(std::string_view text, std::string_view separator,
                                       std::string_view openMark, std::string_view closeMark) {
  return ExplodeImpl(text, separator, openMark, closeMark, false);
}

// Here double quotes also protect separators and are kept: a,"b,c",d splits at the commas into a,
// "b,c" with its quotes, and d.
std::vector<std::string> ExplodeMulti(std::string_view text, std::string_view separator,
                                      std::string_view openMark, std::string_view closeMark) {
  return ExplodeImpl(text, separator, openMark, closeMark, true);
}

// An empty piece in the middle counts as 0: "3,,5" gives 3, 0 and 5.
std::vector<int> ExplodeInts(std::string_view text, std::string_view separator) {
  std::vector<int> out;
  for (const std::string& piece : Explode(text, separator)) out.push_back(TextToInt(piece));
  return out;
}

std::vector<std::string> SplitToList(std::string_view text, char separator) {
  // The view points at the parameter, which is enough because the pieces are copied into strings
  // before the call returns.
  return SplitAtChars(text, std::string_view(&separator, 1));
}

std::vector<std::string> SplitToArray(std::string_view text, char separator) { return SplitToList(text, separator); }

// Each blank is a cut of its own, so two in a row leave an empty word between them; SplitAtBlanks
// joins such runs.
std::vector<std::string> SplitWords(std::string_view text) { return SplitAtChars(text, " "); }

std::vector<std::string> SplitWordsToArray(std::string_view text) { return SplitWords(text); }

std::vector<std::string> SplitLines(std::string_view text) { return SplitAtChars(text, "\n"); }

std::vector<std::string> SplitWordsAndLines(std::string_view text) { return SplitAtChars(text, " \n"); }

// Takes a run of blanks and tabs as one gap and skips it at both ends, so no empty piece can
// arise.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

std::string StripQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

// Trimming serves only the test; the strings that stay keep their outer blanks.
std::vector<std::string> DropBlankStrings(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (const std::string& s : list)
    if (!TrimText(s).empty()) out.push_back(s);
  return out;
}

// Shares its walk with RemoveMarked, each ignoring what the other collects: "a<b>c<d>" gives "b"
// and "d" here and "ac" there.
std::vector<std::string> ExtractMarked(std::string_view text, std::string_view openMark,
                                       std::string_view closeMark, int mode) {
  std::vector<std::string> pieces;
  WalkMarked(text, openMark, closeMark, mode, [](std::string_view) {},
             [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
  return pieces;
}

std::string RemoveMarked(std::string_view text, std::string_view openMark, std::string_view closeMark,
                         int mode) {
  std::string out;
  WalkMarked(text, openMark, closeMark, mode, [&out](std::string_view plain) { out += plain; },
             [](std::string_view) {});
  return out;
}

std::string JoinList(const std::vector<std::string>& list, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += separator;
    out += list[i];
  }
  return out;
}

std::string JoinInts(const std::vector<int>& ints, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < ints.size(); ++i) {
    if (i > 0) out += separator;
    out += IntToText(ints[i]);
  }
  return out;
}

// Cuts the decimals without rounding: 0.999 with two digits gives "0.99". The point is kept even
// with no digits, so 3.7 gives "3.". Infinities and NaN take the form of FloatToText9, and a
// negative count of digits is taken as 0.
std::string FloatToFixedText(float value, int digits) {
  if (!std::isfinite(value)) return FloatToText9(value);
  if (digits < 0) digits = 0;
  // A float's exact decimal expansion has at most 149 decimals, so this form is exact
  // and cutting it truncates.
  constexpr int kExact = 160;
  // The largest float has 39 digits before the point; with the point and 160 decimals that makes
  // 200 characters, so the buffer cannot overflow.
  char buf[256];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, kExact);
  std::string exact(buf, r.ptr);
  const size_t dot = exact.find('.');
  // The digits come from the absolute value, so the sign is added here. Zero never gets one, but
  // -0.001 cut to two digits is "-0.00".
  std::string out = std::signbit(value) && value != 0 ? "-" : "";
  out += exact.substr(0, dot + 1);
  const std::string decimals = exact.substr(dot + 1);
  if (static_cast<size_t>(digits) <= decimals.size()) {
    out += decimals.substr(0, static_cast<size_t>(digits));
  } else {
    // Past the 160 exact decimals there is nothing but zeros to add.
    out += decimals;
    out.append(static_cast<size_t>(digits) - decimals.size(), '0');
  }
  return out;
}

// A minus is accepted only in front and a plus nowhere. Empty or blank text passes, as no
// character fails the test.
int IsIntText(std::string_view text) {
  const std::string t = TrimText(text);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsDigit(t[i]) && !(t[i] == '-' && i == 0)) return 0;
  }
  return 1;
}

// Needs exactly one point and knows no exponent: "-2.5" passes, "3" and "1e5" do not.
int IsFloatText(std::string_view text) {
  const std::string t = TrimText(text);
  int dots = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '.') ++dots;
    else if (!IsDigit(t[i]) && !(t[i] == '-' && i == 0)) return 0;
  }
  return dots == 1 ? 1 : 0;
}

int IsBoolText(std::string_view text) {
  const std::string u = plat::UpperAscii(text);
  return u == "TRUE" || u == "FALSE" ? 1 : 0;
}

// Gives 1 for a float, 0 for an int or a boolean word and 2 for other text: "1.5" is 1, "12" and
// "true" are 0, "1e5" is 2.
int TextValueKind(std::string_view text) {
  if (IsFloatText(text)) return 1;
  if (IsIntText(text) || IsBoolText(text)) return 0;
  return 2;
}

int IsIntChar(int code) { return (code >= '0' && code <= '9') || code == '-' ? 1 : 0; }

int IsNumberChar(int code) { return IsIntChar(code) || code == '.' ? 1 : 0; }

// Empty text gives 1.
int IsDigitsOnly(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return 0;
  return 1;
}

// Other texts go through TextToInt, so the result is not limited to 0 and 1: "2" gives 2 and "yes"
// gives 0.
int ParseBool(std::string_view text) {
  const std::string u = plat::UpperAscii(text);
  if (u == "0" || u == "FALSE") return 0;
  if (u == "1" || u == "TRUE") return 1;
  return TextToInt(text);
}

// The position in the list, counted from 1, is the result, so the order of the names matters:
// "AlphaBlend" gives 3. Other texts are read as a number, and an unknown name gives 0.
int ParseBlend(std::string_view text) {
  static const char* const kNames[] = {"MASKBLEND", "SOLIDBLEND", "ALPHABLEND", "LIGHTBLEND", "SHADEBLEND"};
  const std::string u = plat::UpperAscii(text);
  for (int i = 0; i < 5; ++i)
    if (u == kNames[i]) return i + 1;
  return TextToInt(text);
}

std::string ReplaceBaseDir(std::string_view text) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find("[BDIR]", start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start)).append(BaseFolder);
    // Moves past the six characters of the mark in the source text. The inserted folder is not
    // searched, so it cannot cause another replacement.
    start = at + 6;
  }
  out.append(text.substr(start));
  return out;
}

std::string CapitalizeFirst(std::string_view text) {
  if (text.empty()) return "";
  // The offset of the second character, so a first character of several bytes is not cut apart.
  const size_t first = plat::Utf8Offset(text, 1);
  return plat::UpperAscii(text.substr(0, first)) + std::string(text.substr(first));
}

// A null source leaves the text as it is.
void StringObject::Set(const std::shared_ptr<StringObject>& other) {
  if (other) Txt = other->Txt;
}

// Empty text is ignored, so this call cannot clear an existing value.
void StringObject::Set(std::string_view text) {
  if (!text.empty()) Txt = std::string(text);
}

void StringObject::SetFloat(float value) { Txt = FloatToShortText(value); }

void StringObject::SetInt(int value) { Txt = IntToText(value); }

std::shared_ptr<StringObject> NewStringObject(std::string_view value) {
  auto o = std::make_shared<StringObject>();
  o->Set(value);
  return o;
}

std::shared_ptr<StringObject> NewStringObject(const StringObject& value) {
  auto o = std::make_shared<StringObject>();
  o->Set(value);
  return o;
}

std::shared_ptr<StringObject> ConcatStringObjects(StringObjectArg a, StringObjectArg b) {
  auto o = std::make_shared<StringObject>();
  o->Txt = std::string(a.text) + std::string(b.text);
  return o;
}
