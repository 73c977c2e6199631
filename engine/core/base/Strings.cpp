// String helpers: trimming, splitters, joining, marked stretches and the boxed string.
#include "engine/core/base/Strings.h"

#include "engine/core/base/Convert.h"
#include "platform/Utf8.h"

// Cuts, joins and filters UTF-8 text by scanning bytes and copying the results into new strings.
// The Explode family shares ExplodeImpl, a single pass that tracks marks and double quotes; the
// simpler splitters share SplitAtChars. ExtractMarked and RemoveMarked are two views of one walk,
// WalkMarked, each keeping what the other discards. The StringObject functions at the end box a
// text so that it can be shared and changed in place.
std::string TrimText(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && static_cast<unsigned char>(text[a]) < 33) ++a;
  while (b > a && static_cast<unsigned char>(text[b - 1]) < 33) --b;
  return std::string(text.substr(a, b - a));
}

namespace {

// Needs i <= text.size(), since the subtraction is unsigned and would wrap. An empty part never
// matches; otherwise an empty separator would advance a scan by zero bytes and loop for good.
bool MatchAt(std::string_view text, size_t i, std::string_view part) {
  return !part.empty() && part.size() <= text.size() - i && text.compare(i, part.size(), part) == 0;
}

// Counts code points, not bytes, so a non-ASCII mark qualifies too. ExplodeImpl leaves a longer
// mark in the text as ordinary characters.
bool IsOneCharacter(std::string_view mark) { return plat::Utf8Length(mark) == 1; }

// Copies bytes into piece until a separator counts, then stores the piece. With separator "," and
// marks "[" and "]", "a,[b,c],d" gives "a", "b,c", "d": the open mark sets quoted, so the comma
// after b is copied, and the close mark clears it.
std::vector<std::string> ExplodeImpl(std::string_view text, std::string_view sep, std::string_view open,
                                     std::string_view close, bool honourDoubleQuotes) {
  std::vector<std::string> out;
  std::string piece;
  bool quoted = false;
  bool inDoubleQuotes = false;
  const bool bothMarks = !open.empty() && !close.empty();
  const bool openIsChar = IsOneCharacter(open);
  const bool closeIsChar = IsOneCharacter(close);
  size_t i = 0;
  while (i < text.size()) {
    // Only the state flips here; the quote character itself goes on to the tests below and is
    // copied unless it is a mark. After an unpaired quote nothing splits any more.
    if (honourDoubleQuotes && text[i] == '"') inDoubleQuotes = !inDoubleQuotes;
    // With just one mark given, quoted does not hold back splitting. The separator is tested
    // before the marks, so it wins when it equals one of them.
    if ((!quoted || !bothMarks) && !inDoubleQuotes && MatchAt(text, i, sep)) {
      out.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before reuse.
      piece.clear();
      i += sep.size();
      continue;
    }
    if (!open.empty()) {
      if (!quoted && openIsChar && MatchAt(text, i, open)) {
        quoted = true;
        i += open.size();
        continue;
      }
      // When both marks are the same character, the second one arrives here because quoted is
      // already set. A close mark without an open one is dropped as well.
      if (closeIsChar && MatchAt(text, i, close)) {
        quoted = false;
        i += close.size();
        continue;
      }
    }
    piece += text[i++];
  }
  // "a,b," gives two pieces, while ",a" gives an empty one and "a".
  if (!piece.empty()) out.push_back(std::move(piece));
  return out;
}

// Splits at any of the separator characters; a last empty piece is dropped.
std::vector<std::string> SplitAtChars(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs one step past the last character so that the final piece is stored by the same branch.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      out.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // Empty text yields one empty piece above, which is removed here, so the result is an empty
  // list.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Walks the marked stretches of a text: calls onPlain for text outside them and onPiece
// for each piece between an open and its close mark.
template <typename Plain, typename Piece>
void WalkMarked(std::string_view text, std::string_view open, std::string_view close, int mode, Plain onPlain,
                Piece onPiece) {
  if ((mode != 0 && mode != 1) || open.empty() || close.empty()) {
    onPlain(text);
    return;
  }
  bool inDoubleQuotes = false;
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (mode == 1 && text[i] == '"') {
      inDoubleQuotes = !inDoubleQuotes;
      // plainStart stays put, so the quote is still part of the plain text delivered later.
      ++i;
      continue;
    }
    if (inDoubleQuotes || !MatchAt(text, i, open)) {
      ++i;
      continue;
    }
    // An open mark: find its close mark under the same rules.
    size_t j = i + open.size();
    // Quotes are counted afresh inside the stretch: in mode 1 a close mark between double quotes
    // does not end it.
    bool innerQuotes = false;
    size_t closeAt = std::string_view::npos;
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
    // For "a<b>c" with marks "<" and ">", i is 1 and closeAt is 3: plain text "a", then a piece of
    // 3 - 1 - 1 = 1 character, "b". The walk resumes at 4, and "c" is delivered after the loop.
    onPlain(text.substr(plainStart, i - plainStart));
    onPiece(text.substr(i + open.size(), closeAt - i - open.size()));
    i = closeAt + close.size();
    plainStart = i;
  }
  onPlain(text.substr(plainStart));
}

} // namespace

std::vector<std::string> Explode(std::string_view text, std::string_view separator, std::string_view openMark,
                                 std::string_view closeMark) {
  return ExplodeImpl(text, separator, openMark, closeMark, false);
}

std::vector<std::string> ExplodeQuoted(std::string_view text, std::string_view separator,
                                       std::string_view openMark, std::string_view closeMark) {
  return ExplodeImpl(text, separator, openMark, closeMark, false);
}

std::vector<std::string> ExplodeMulti(std::string_view text, std::string_view separator,
                                      std::string_view openMark, std::string_view closeMark) {
  return ExplodeImpl(text, separator, openMark, closeMark, true);
}

std::vector<int> ExplodeInts(std::string_view text, std::string_view separator) {
  std::vector<int> out;
  for (const std::string& piece : Explode(text, separator)) out.push_back(TextToInt(piece));
  return out;
}

std::vector<std::string> SplitToList(std::string_view text, char separator) {
  // The view points at the by-value parameter, which outlives the call; the returned strings are
  // copies.
  return SplitAtChars(text, std::string_view(&separator, 1));
}

std::vector<std::string> SplitToArray(std::string_view text, char separator) { return SplitToList(text, separator); }

std::vector<std::string> SplitWords(std::string_view text) { return SplitAtChars(text, " "); }

std::vector<std::string> SplitWordsToArray(std::string_view text) { return SplitWords(text); }

std::vector<std::string> SplitLines(std::string_view text) { return SplitAtChars(text, "\n"); }

std::vector<std::string> SplitWordsAndLines(std::string_view text) { return SplitAtChars(text, " \n"); }

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Blanks at the end of the text leave start equal to i, so no empty piece is added.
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

std::vector<std::string> DropBlankStrings(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (const std::string& s : list)
    if (!TrimText(s).empty()) out.push_back(s);
  return out;
}

std::vector<std::string> ExtractMarked(std::string_view text, std::string_view openMark,
                                       std::string_view closeMark, int mode) {
  std::vector<std::string> pieces;
  // The plain text is discarded; RemoveMarked does the opposite with the same walk.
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

int ParseBlend(std::string_view text) {
  static const char* const kNames[] = {"MASKBLEND", "SOLIDBLEND", "ALPHABLEND", "LIGHTBLEND", "SHADEBLEND"};
  const std::string u = plat::UpperAscii(text);
  for (int i = 0; i < 5; ++i)
    if (u == kNames[i]) return i + 1;
  return TextToInt(text);
}

std::string CapitalizeFirst(std::string_view text) {
  if (text.empty()) return "";
  // The byte offset of the second character, so a multi-byte first character is not cut in two.
  const size_t first = plat::Utf8Offset(text, 1);
  return plat::UpperAscii(text.substr(0, first)) + std::string(text.substr(first));
}

void StringObject::Set(const std::shared_ptr<StringObject>& other) {
  if (other) Txt = other->Txt;
}

// An empty text cannot clear the box; Set with an empty StringObject can.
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
  // The arguments only hold views, so both texts are copied here. A null pointer argument counts
  // as empty text.
  o->Txt = std::string(a.text) + std::string(b.text);
  return o;
}
