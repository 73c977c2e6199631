/*
 * Tests the text helpers: loading and saving text files, looking up tagged texts and line
 * references, splitting and joining strings, and converting or classifying values. The file tests
 * share a fixture with a temporary folder and reset engine state, while the string tests call free
 * functions and need neither. Much of the value lies in the edge cases, because the splitters look
 * alike but differ on empty pieces, quotes and carriage returns. Where a test changes a folder
 * global it puts the old value back.
 */
#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/runtime/TestReset.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Strings = std::vector<std::string>;

// Gives each test an empty temporary folder and resets the engine state before and after it, so
// error counts start from zero and nothing leaks into the next test.
class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/textutil-test-XXXXXX";
    // The trailing slash lets tests append names directly, and it means Write always finds a slash
    // to cut the folder part at.
    root_ = std::string(::mkdtemp(tmpl)) + "/";
    ResetEngineCoreForTests();
  }
  void TearDown() override {
    plat::DeleteFolder(root_);
    ResetEngineCoreForTests();
  }
  // Creates missing parent folders, writes the bytes unchanged and returns the full path for the
  // load call. It uses EXPECT_TRUE since gtest's ASSERT macros need a function that returns void.
  std::string Write(const std::string& rel, const std::string& bytes) {
    const std::string path = root_ + rel;
    const size_t slash = path.rfind('/');
    plat::CreateFolders(path.substr(0, slash));
    EXPECT_TRUE(plat::SaveBytesAtomic(path, bytes));
    return path;
  }
  std::string root_;
};

TEST_F(TextFilesTest, LinesOfATextFile) {
  // A line ends at "\n", and "\r" is dropped wherever it stands, so "a\r\rb\n\r" is the single
  // line "ab". Text after the last line end still counts as a line, but a final line end adds no
  // empty one.
  struct Case {
    const char* bytes;
    Strings lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"a\r\rb\n\r", {"ab"}},
      {"", {}},
      {"\n", {""}},
  };
  for (const Case& c : cases) {
    auto file = LoadTxtFile(Write("t.txt", c.bytes));
    EXPECT_EQ(file->txt, c.lines) << c.bytes;
  }
  auto three = LoadTxtFile(Write("Three.txt", "one\ntwo\nthree\n"));
  // Line numbers start at 1; 0, negative numbers and numbers past the end give an empty string.
  const std::pair<int, const char*> lines[] = {{1, "one"}, {3, "three"}, {0, ""}, {4, ""}, {-1, ""}};
  for (const auto& [n, text] : lines) EXPECT_EQ(GetTxtLine(three, n), text) << n;
  EXPECT_EQ(GetTxtLine(nullptr, 1), "");
  // Found regardless of letter case; a byte-order mark selects the encoding.
  EXPECT_EQ(LoadTxtFile(root_ + "THREE.TXT")->Lines(), 3);
  const std::string savedBase = BaseFolder;
  BaseFolder = root_;
  EXPECT_EQ(LoadTxtFile("[BDIR]three.txt")->Lines(), 3);  // markers expanded
  BaseFolder = savedBase;
  // The three-byte UTF-8 mark is removed and does not become part of the first line.
  EXPECT_EQ(LoadTxtFile(Write("bom.txt", "\xEF\xBB\xBFx\xC3\xA9\n"))->txt, Strings{"x\xC3\xA9"});
}

TEST_F(TextFilesTest, UnreadableFileIsReportedAndEmpty) {
  auto file = LoadTxtFile(root_ + "missing.txt");
  // A failed load still returns an object with no lines, so callers can use the result without a
  // null check. The failure shows only in the error report.
  EXPECT_EQ(file->Lines(), 0);
  EXPECT_EQ(ReportErrorCount(), 1);
  EXPECT_EQ(LastReportedError(), "Can't read '" + root_ + "missing.txt' - File not found! ");
  EXPECT_TRUE(LoadTextLines(root_ + "missing.txt").empty());
  EXPECT_EQ(ReportErrorCount(), 2);
  // Missing folders are not created on saving: the call returns 0 and adds the third error.
  EXPECT_EQ(SaveTxtFile(NewTxtFile(), root_ + "no/such/folder/x.txt"), 0);
  EXPECT_EQ(ReportErrorCount(), 3);
}

TEST_F(TextFilesTest, SaveAndReload) {
  auto file = NewTxtFile();
  file->txt = {"plain", "caf\xC3\xA9", "", "omega \xCE\xA9"};
  ASSERT_EQ(SaveTxtFile(file, root_ + "out.txt"), 1);
  // Lines come back as the same UTF-8 text, the empty one included, although the file on disk is
  // UTF-16.
  EXPECT_EQ(LoadTxtFile(root_ + "out.txt")->txt, file->txt);
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(root_ + "out.txt", bytes));
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");  // a character above 255: UTF-16LE with its mark
}

TEST_F(TextFilesTest, RawLinesAndReferences) {
  // Unlike LoadTxtFile, LoadTextLines keeps the carriage return at the end of a line.
  EXPECT_EQ(LoadTextLines(Write("list.txt", "a.png\r\nb.png\n\nc")), (Strings{"a.png\r", "b.png", "", "c"}));
  EXPECT_EQ(LoadTextLines(Write("list2.txt", "x\n")), Strings{"x"});
  Write("txt/Names.txt", "first\nsecond\n");
  // A reference has the form [file|line]. The second argument is the folder put before the file
  // name, and the line number starts at 1.
  EXPECT_EQ(ReadTextReference("[Names.txt|2]", root_ + "txt/"), "second");
  EXPECT_EQ(ReadTextReference("[Names.txt|9]", root_ + "txt/"), "");
  EXPECT_EQ(ExpandTextReference("[" + root_ + "txt/names.txt|1]"), "first");
  // Text that is not a complete reference, lacking the bar or either bracket, comes back
  // unchanged.
  for (const char* other : {"plain", "[Names.txt]", "[", "Names.txt|1]", ""})
    EXPECT_EQ(ExpandTextReference(other), other);
}

TEST_F(TextFilesTest, TaggedTexts) {
  TaggedTextsTable.clear();
  TaggedTextsLoaded = 0;
  // While TaggedTextsLoaded is 0, a lookup returns this fixed notice and not an empty string.
  EXPECT_EQ(GetTaggedText("hello"), "(Text Tags File not initiated!)");
  LoadTaggedTexts(root_);
  EXPECT_EQ(TaggedTextsLoaded, 0);
  EXPECT_EQ(LastReportedWarning(), "File '" + root_ + "txt/TaggedTexts.txt' not found! ");

  Write("txt/TaggedTexts.txt",
        "// comment\n"
        "{hello} Hello world\n"
        "   \n"
        "{A}x\n"
        "{B}\n"
        "{C}  two\n"
        "x\n"
        "{hello} second\n"
        "{NoClose rest\n"
        "{\xE9}\xE9t\xE9\n"  // Latin-1 bytes
        "  {late} two blanks\n"
        "{after} never read\n");
  LoadTaggedTexts(root_);
  EXPECT_EQ(TaggedTextsLoaded, 1);
  EXPECT_EQ(TaggedTextsTable.size(), 7u);
  struct Case {
    const char* tag;
    const char* text;
  } cases[] = {
      {"hello", "Hello world"}, {"HELLO", "Hello world"}, {"a", "x"},     {"B", ""},
      {"c", " two"},            {"NOCLOSE REST", ""},     {"\xC3\xA9", "t\xC3\xA9"},
      {"after", ""},            {"late", ""},             {"absent", ""},
  };
  // Tags match in any letter case. One blank after the closing brace is skipped, so "{C}  two"
  // keeps a single leading blank. A tag with no text and an unknown tag both give "", so a caller
  // can't tell them apart.
  for (const Case& c : cases) EXPECT_EQ(GetTaggedText(c.tag), c.text) << c.tag;
  const std::string prefix = "Syntax error in text file '" + root_ + "txt/TaggedTexts.txt', line ";
  EXPECT_EQ(ReportErrorCount(), 2);
  EXPECT_EQ(LastReportedError(), prefix + "11. Tag should start by '{'.");

  // A later load of a missing file keeps the table but reports the texts as not loaded.
  LoadTaggedTexts(root_ + "nowhere/");
  EXPECT_EQ(TaggedTextsTable.size(), 7u);
  // The entries are still in the table, but the failed load set the flag back to 0, and the flag
  // is what decides.
  EXPECT_EQ(GetTaggedText("hello"), "(Text Tags File not initiated!)");
  const std::string savedLocal = LocalFolder;
  LocalFolder = root_;
  // Without an argument the file is looked up under LocalFolder, which is why the global points at
  // the scratch folder for this one call.
  LoadTaggedTexts();
  LocalFolder = savedLocal;
  EXPECT_EQ(GetTaggedText("hello"), "Hello world");
  EXPECT_EQ(TaggedTextsFile, root_ + "txt/TaggedTexts.txt");
}

TEST(TextUtilTest, Explode) {
  // Separators between an open and a close mark do not split, and the marks themselves are
  // dropped: x,"a,b",y gives x, then a,b, then y. Empty pieces at the start or in the middle are
  // kept, but a separator at the very end adds none.
  struct Case {
    const char *text, *sep, *open, *close;
    Strings pieces;
  } cases[] = {
      {"x,\"a,b\",y", ",", "\"", "\"", {"x", "a,b", "y"}},
      {"1,2,", ",", "", "", {"1", "2"}},
      {"a,,b", ",", "", "", {"a", "", "b"}},
      {",a", ",", "", "", {"", "a"}},
      {"", ",", "", "", {}},
      {",", ",", "", "", {""}},
      {"a;;b;", ";;", "", "", {"a", "b;"}},  // a separator never runs past the end
      {"a::b::::c", "::", "", "", {"a", "b", "", "c"}},
      {"(a b) c", " ", "(", ")", {"a b", "c"}},
      {"a) b", " ", "(", ")", {"a", "b"}},  // a close mark outside is dropped too
      {"\"a b", " ", "\"", "\"", {"a b"}},  // never closed
      {"no marks \"here\"", " ", "", "", {"no", "marks", "\"here\""}},
      {"\xC3\xA9|\xC3\xA8", "|", "", "", {"\xC3\xA9", "\xC3\xA8"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Explode(c.text, c.sep, c.open, c.close), c.pieces) << c.text;
    // ExplodeQuoted must agree with Explode on every case in the table.
    EXPECT_EQ(ExplodeQuoted(c.text, c.sep, c.open, c.close), c.pieces) << c.text;
  }
  EXPECT_EQ(Explode("abc", ""), Strings{"abc"});  // an empty separator never matches
  // Pieces that are not numbers become 0, "$f" is read as hexadecimal 15, and the final comma adds
  // no element.
  EXPECT_EQ(ExplodeInts("1,x,-3,$f,", ","), (std::vector<int>{1, 0, -3, 15}));
}

TEST(TextUtilTest, ExplodeMultiKeepsQuotedSeparators) {
  // With no marks given, double quotes still protect the separator but stay in the piece. Explode,
  // by contrast, drops the marks it is given.
  EXPECT_EQ(ExplodeMulti("a=\"b,c\",d", ","), (Strings{"a=\"b,c\"", "d"}));
  EXPECT_EQ(ExplodeMulti("x,\"a,b\",y", ",", "\"", "\""), (Strings{"x", "a,b", "y"}));
  // Braces are the marks here and are dropped, while the quotes inside them are kept. The ";"
  // between 1 and 2 does not split.
  EXPECT_EQ(ExplodeMulti("{k=\"1;2\"};{j=3}", ";", "{", "}"), (Strings{"k=\"1;2\"", "j=3"}));
  // A quote that is never closed protects everything up to the end, so the text stays in one
  // piece.
  EXPECT_EQ(ExplodeMulti("\"open,end", ","), Strings{"\"open,end"});
}

TEST(TextUtilTest, CharacterSplits) {
  EXPECT_EQ(SplitToArray("a,,b,", ','), (Strings{"a", "", "b"}));
  EXPECT_EQ(SplitToList(",", ','), Strings{""});
  EXPECT_TRUE(SplitToArray("", ',').empty());
  // Two blanks in a row give an empty word between them. SplitAtBlanks, tested at the end, treats
  // such a run as one gap.
  EXPECT_EQ(SplitWords("one  two "), (Strings{"one", "", "two"}));
  EXPECT_EQ(SplitWordsToArray("w"), Strings{"w"});
  // Only "\n" splits lines, so a Windows line end leaves its "\r" on the piece.
  EXPECT_EQ(SplitLines("l1\nl2\r\n"), (Strings{"l1", "l2\r"}));
  EXPECT_EQ(SplitWordsAndLines("a b\nc"), (Strings{"a", "b", "c"}));
}

TEST(TextUtilTest, QuotesMarksAndJoins) {
  EXPECT_EQ(StripQuotes("\"a\" \"\"b"), "a b");
  // Strings made only of white space are dropped; the others are kept untrimmed.
  EXPECT_EQ(DropBlankStrings({"a", "  ", "", "\t\n", " b "}), (Strings{"a", " b "}));
  struct Case {
    const char* text;
    // Mode 0 honours marks wherever they stand, mode 1 ignores those inside double quotes, and
    // mode 2 finds none. In mode 1 the quoted "]" of [a"]"]b does not close the piece, which ends
    // at the next one.
    int mode;
    Strings pieces;
    const char* rest;
  } cases[] = {
      {"a[b]c[d]e[f", 0, {"b", "d"}, "ace[f"},
      {"[]", 0, {""}, ""},
      {"\"[x]\"[y]", 1, {"y"}, "\"[x]\""},
      {"\"[x]\"[y]", 0, {"x", "y"}, "\"\""},
      {"[a\"]\"]b", 1, {"a\"]\""}, "b"},
      {"a[b]c", 2, {}, "a[b]c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractMarked(c.text, "[", "]", c.mode), c.pieces) << c.text << " mode " << c.mode;
    // The two functions complement each other: one returns what stands between the marks, the
    // other the text without marks and contents. An opening mark that is never closed stays in the
    // rest.
    EXPECT_EQ(RemoveMarked(c.text, "[", "]", c.mode), c.rest) << c.text << " mode " << c.mode;
  }
  EXPECT_EQ(ExtractMarked("<<a>>b<<c>>", "<<", ">>", 0), (Strings{"a", "c"}));
  EXPECT_EQ(JoinList({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(JoinList({}, ","), "");
  EXPECT_EQ(JoinInts({1, -2, 3}, "|"), "1|-2|3");
}

TEST(TextUtilTest, NumberTexts) {
  // A whole number is written without decimals, and other values get eight.
  EXPECT_EQ(FloatToShortText(2.0f), "2");
  EXPECT_EQ(FloatToShortText(2.5f), "2.50000000");
  // Extra digits are cut off, not rounded: 0.999 with one digit is "0.9" and 123456.75 is
  // "123456.7". With no digits the point remains, as in "7.". Twelve digits of 0.1f show the value
  // the float really holds.
  struct Case {
    float value;
    int digits;
    const char* text;
  } cases[] = {
      {3.14159f, 2, "3.14"}, {2.5f, 3, "2.500"},         {0.1f, 12, "0.100000001490"}, {7, 0, "7."},
      {0.999f, 1, "0.9"},    {-1.25f, 1, "-1.2"},        {123456.75f, 1, "123456.7"},  {0, 2, "0.00"},
      {1e-3f, 2, "0.00"},    {16777216.0f, 1, "16777216.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToFixedText(c.value, c.digits), c.text) << c.value;
  // The length is 200 decimals plus "0.", so a large digit count is not shortened.
  EXPECT_EQ(FloatToFixedText(0.5f, 200).size(), 202u);
}

TEST(TextUtilTest, ValueTextTests) {
  struct Case {
    const char* text;
    // The kind is 0 for integers and for true or false, 1 for floats and 2 for anything else. The
    // tests look at the form of the text, so "", "-" and "." pass although they hold no digit, and
    // "1e5" fails because exponents are not accepted.
    int isInt, isFloat, isBool, kind;
  } cases[] = {
      {"12", 1, 0, 0, 0},     {" -12 ", 1, 0, 0, 0},  {"", 1, 0, 0, 0},       {"-", 1, 0, 0, 0},
      {"1-2", 0, 0, 0, 2},    {"1.5", 0, 1, 0, 1},    {"-.5", 0, 1, 0, 1},    {"1.2.3", 0, 0, 0, 2},
      {"true", 0, 0, 1, 0},   {"FaLsE", 0, 0, 1, 0},  {" true", 0, 0, 0, 2},  {"abc", 0, 0, 0, 2},
      {"1e5", 0, 0, 0, 2},    {".", 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsIntText(c.text), c.isInt) << c.text;
    EXPECT_EQ(IsFloatText(c.text), c.isFloat) << c.text;
    EXPECT_EQ(IsBoolText(c.text), c.isBool) << c.text;
    EXPECT_EQ(TextValueKind(c.text), c.kind) << c.text;
  }
  EXPECT_EQ(IsIntChar('7') + IsIntChar('-') + IsIntChar('.') + IsIntChar('a'), 2);
  EXPECT_EQ(IsNumberChar('.') + IsNumberChar('5') + IsNumberChar('+'), 2);
  EXPECT_EQ(IsDigitsOnly("0123"), 1);
  // An empty string passes because it contains nothing but digits, so callers that need a number
  // must check the length too.
  EXPECT_EQ(IsDigitsOnly(""), 1);
  EXPECT_EQ(IsDigitsOnly("-1"), 0);
}

TEST(TextUtilTest, Parsers) {
  // A number is returned as it is, so "7" gives 7 and not 1. Test the result against zero, not
  // against 1.
  const std::pair<const char*, int> bools[] = {{"0", 0}, {"false", 0}, {"1", 1},   {"True", 1},
                                               {"7", 7}, {"yes", 0},   {" 3", 3}, {"", 0}};
  for (const auto& [text, v] : bools) EXPECT_EQ(ParseBool(text), v) << text;
  // Names match in any letter case and give 1 to 5. Other text is read as a number, which is not
  // limited to that range, and unknown words give 0.
  const std::pair<const char*, int> blends[] = {{"MaskBlend", 1},  {"SOLIDBLEND", 2}, {"alphablend", 3},
                                                {"LIGHTBLEND", 4}, {"shadeblend", 5}, {"9", 9},
                                                {"other", 0}};
  for (const auto& [text, v] : blends) EXPECT_EQ(ParseBlend(text), v) << text;
  EXPECT_EQ(CapitalizeFirst("hello world"), "Hello world");
  EXPECT_EQ(CapitalizeFirst(""), "");
  // Only ASCII letters are capitalised; an accented first letter is left as it is.
  EXPECT_EQ(CapitalizeFirst("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(CapitalizeFirst("1a"), "1a");
  EXPECT_EQ(TrimText(" \t a b \r\n"), "a b");
  const std::string savedBase = BaseFolder;
  BaseFolder = "Data/";
  // Each complete marker is replaced, wherever it stands, while one without its closing bracket
  // stays as text.
  EXPECT_EQ(ReplaceBaseDir("[BDIR]a/[BDIR]b[BDIR"), "Data/a/Data/b[BDIR");
  BaseFolder = savedBase;
}

TEST(TextUtilTest, StringObjects) {
  StringObject s;
  s.Set("abc");
  s.Set("");  // an empty string leaves the text
  EXPECT_EQ(s.Get(), "abc");
  // A null pointer leaves the text alone, just like the empty string above.
  s.Set(std::shared_ptr<StringObject>());
  EXPECT_EQ(s.ToString(), "abc");
  StringObject empty;
  s.Set(empty);  // another object's text is taken even when empty
  EXPECT_EQ(s.Txt, "");
  s.SetInt(-5);
  EXPECT_EQ(s.Txt, "-5");
  s.SetFloat(2.5f);
  EXPECT_EQ(s.Txt, "2.50000000");
  auto a = NewStringObject("left");
  EXPECT_EQ(NewStringObject(*a)->Txt, "left");
  // Either side may be a plain string or an object, passed by shared pointer or by reference.
  EXPECT_EQ(ConcatStringObjects(a, "right")->Txt, "leftright");
  EXPECT_EQ(ConcatStringObjects("x", *a)->Txt, "xleft");
}

} // namespace

TEST(TextUtilSplitTest, SplitAtBlanksSkipsRunsOfBlanksAndTabs) {
  // Blanks and tabs in any mixture count as one gap, and those at the ends add no empty pieces.
  EXPECT_EQ(SplitAtBlanks("  a \t b  c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitAtBlanks(" \t ").empty());
  EXPECT_EQ(SplitAtBlanks("one"), (std::vector<std::string>{"one"}));
}
