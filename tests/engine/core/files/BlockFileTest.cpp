/*
 * Tests a text format of nested blocks and named value lists: tokenizing, parsing, lookup by path,
 * changing values, writing and storing on disk. Many tests parse a text and compare what the
 * writer saves for it, so one expected string covers the tree, the value types and the layout.
 * Syntax errors go to standard error and a counter, while file errors and mended strings go to the
 * report counters. The file tests work in a temporary folder that is removed afterwards.
 */
#include "engine/core/base/Report.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/runtime/TestReset.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <cfloat>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Parses text and returns the text the writer saves for it.
std::string Resave(const std::string& text) { return BlockFileText(ParseBlockFileText(text, "t")); }

// Gives each test its own new folder. The path ends in "/", so tests append file names directly.
class TempFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/blockfile-test-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    root_ += "/";
    ResetEngineCoreForTests();
  }
  void TearDown() override { plat::DeleteFolder(root_); }
  std::string root_;
};

// The root's own name is not written, only its children. The seventh line is the empty one that
// ends the saved text.
TEST(BlockFileWriter, SavesThePlayerExampleAsSevenLines) {
  auto root = NewBlockFile("x");
  auto player = NewBlockFile("PLAYER", root);
  SetBlockString(player, "name", "apple");
  SetBlockInt(player, "pos", 3, 0);
  SetBlockInt(player, "pos", 4, 1);
  NewBlockFile("ITEMS", player);
  EXPECT_EQ(BlockFileText(root), "PLAYER{\n\tname = \"apple\"\n\tpos = 3, 4\n\tITEMS{\n\t}\n}\n\n");
}

// The type given to AddEntry decides the form, not the text. Floats get nine significant digits
// with zeros kept, so 1.5 becomes 1.50000000 and 100 becomes 100.000000. Ints are converted,
// turning 007 into 7, bools keep their spelling, and 12 stored as a string is quoted.
TEST(BlockFileWriter, WritesEachTypeInItsForm) {
  auto root = NewBlockFile("x");
  auto e = AddBlockEntry(root, "v");
  e->AddEntry("1.5", 0, BLOCK_FLOAT);
  e->AddEntry("100", 1, BLOCK_FLOAT);
  e->AddEntry("007", 2, BLOCK_INT);
  e->AddEntry("TRUE", 3, BLOCK_BOOL);
  e->AddEntry("12", 4, BLOCK_STRING);
  AddBlockEntry(root, "empty");  // no values: dropped
  EXPECT_EQ(BlockFileText(root), "v = 1.50000000, 100.000000, 7, TRUE, \"12\"\n\n");
  // A second argument of 1 asks for the scrambled form, which starts with this mark.
  EXPECT_EQ(BlockFileText(root, 1).substr(0, 2), "%%");
}

// The format has no escape for a quote, so one inside a string would end it early. The writer puts
// an apostrophe for the quote and a space for the line break, with a single warning for both.
TEST(BlockFileWriter, MendsQuotesAndLineBreaksInStringsWithAWarning) {
  ResetReportsForTests();
  auto root = NewBlockFile("x");
  SetBlockString(root, "say", "he said \"hi\"\nbye");
  const std::string text = BlockFileText(root);
  EXPECT_EQ(text, "say = \"he said 'hi' bye\"\n\n");
  EXPECT_EQ(ReportWarningCount(), 1);
  EXPECT_EQ(GetBlockString(ParseBlockFileText(text, "t"), "say", 0), "he said 'hi' bye");
}

TEST(BlockFileWriter, DeepTreesParseWriteAndFreeWithoutRecursion) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "a{\n";
    return text + "v = 1\n";
  };
  // 300000 open blocks would exhaust the stack if parsing, copying or freeing called itself once
  // per level. None of them is closed in the text, which the parser accepts. The resets below test
  // the freeing.
  auto deep = ParseBlockFileText(nested(300000), "deep");
  EXPECT_EQ(deep->SubFiles.size(), 1u);
  auto copy = CopyBlockFile(*deep);
  EXPECT_EQ(copy->SubFiles.size(), 1u);
  deep.reset();
  copy.reset();
  const size_t d = 3000;  // the text grows with the square of the depth (indents)
  const std::string out = BlockFileText(ParseBlockFileText(nested(static_cast<int>(d)), "t"));
  // Level i takes i + 3 characters to open and i + 2 to close, which sums to d * (d - 1) + 5 * d.
  // The value line adds d tabs and 6 characters, the final line feed 1. For d = 3000 that is
  // 9015007.
  EXPECT_EQ(out.size(), d * (d - 1) + 6 * d + 7);
  EXPECT_EQ(out.substr(0, 6), "A{\n\tA{");
}

TEST(BlockFileCopy, CopiesAreIndependentAndKeepOrderAndTypes) {
  const auto root = ParseBlockFileText("A{\n\tx = 1, \"s\"\n\tB{\n\t\ty = 2.5\n\t}\n\tz = true\n}\n", "r");
  const auto copy = CopyBlockFile(*root);
  EXPECT_EQ(BlockFileText(copy), BlockFileText(root));
  // Changes the copy alone: the original still reads 2.5 as the int 2, so the two trees share no
  // entry.
  SetBlockInt(GetBlockByPath(copy, "A::B"), "y", 9, 0, 0);
  EXPECT_EQ(GetBlockInt(root, "A::B::y", 0), 2);
  EXPECT_EQ(GetBlockInt(copy, "A::B::y", 0), 9);
}

// What a text reads as, shown by what the writer saves back.
TEST(BlockFileParser, ReadsTheFormatAsWritten) {
  struct Case {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"empty file", "", "\n"},
      {"no final line feed", "A{\nv = 5\n}", "A{\n\tv = 5\n}\n\n"},
      {"last value without line feed", "v = 5", "v = 5\n\n"},
      {"leading blanks and lines", "\n\n   A {\n}\n", "A{\n}\n\n"},
      {"names: blocks upper, entries lower", "Blk{ KeY = 1 }", "BLK{\n\tkey = 1\n}\n\n"},
      {"quoted 12 is an int", "v = \"12\"", "v = 12\n\n"},
      {"1.5 and 007", "v = 1.5, 007", "v = 1.50000000, 7\n\n"},
      {"bools as stored", "v = true, FALSE", "v = true, FALSE\n\n"},
      {"two entries on one line", "a = 1; b = 2", "a = 1\nb = 2\n\n"},
      {"two values without comma", "v = 1 2", "v = 1\n\n"},
      {"quoted blanks are no value", "v = \"  \", 3", "v = \"\", 3\n\n"},
      {"quoted only blanks", "v = \"  \"", "\n"},
      {"string with separators", "v = \"a b=c{d}e,f;g\"", "v = \"a b=c{d}e,f;g\"\n\n"},
      {"negative and odd numbers", "v = -3, 1.2.3, -, 5-", "v = -3, 1.20000005, 0, \"5-\"\n\n"},
      {"backslash is a text token", "v = \\", "v = \"\\\"\n\n"},
      {"closing brace ends the file", "}\nv = 1", "v = 1\n\n"},
      {"top-level brace ignores the rest", "A{\n}\n}\nv = 1", "A{\n}\n\n"},
      {"brace after a value closes the block", "A{ v = 5 }\nw = 6", "A{\n\tv = 5\n}\nw = 6\n\n"},
      // An unquoted "}" in a value's place is a value and the block stays open.
      {"unquoted brace value", "A{\nv = }\nw = 6\n}\n", "A{\n\tv = \"}\"\n\tw = 6\n}\n\n"},
      {"quoted brace value", "A{\nv = \"}\"\nw = 6\n}\n", "A{\n\tv = \"}\"\n\tw = 6\n}\n\n"},
      // A block name must be on the line of its "{".
      {"brace on the next line", "A\n{\nv = 1\n}\n", "\n{\n\tv = 1\n}\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Resave(c.in), c.out) << c.name;
}

// Quoted text is always text: a player's ";" or "," survives a save and reload.
TEST(BlockFileParser, QuotedSeparatorsStayValues) {
  for (const std::string v : {";", ",", "=", "{", "}", "a;b", "x = y", "\\"}) {
    auto root = NewBlockFile("x");
    auto blk = NewBlockFile("B", root);
    SetBlockString(blk, "name", v);
    // Written after the tested value to show that nothing leaked: a "}" taken as syntax would
    // close B early and B::after would not be found.
    SetBlockInt(blk, "after", 7);
    auto back = ParseBlockFileText(BlockFileText(root), "t");
    EXPECT_EQ(GetBlockString(back, "B::name", 0), v);
    EXPECT_EQ(GetBlockInt(back, "B::after", 0), 7) << v;
    EXPECT_EQ(back->SubFiles.size(), 1u) << v;
  }
}

TEST(BlockFileParser, CarriageReturnsStayInUnquotedValues) {
  auto r = ParseBlockFileText("a = 5\r\nb = \"x\"\r\nc = yes\r\n", "t");
  // The carriage return stays in the text, yet the value still counts as an int, since typing
  // ignores it. After a quoted value it adds no second value, hence the size of 1 for b.
  EXPECT_EQ(GetBlockString(r, "a", 0), "5\r");
  EXPECT_EQ(GetBlockInt(r, "a", 0), 5);
  EXPECT_EQ(r->SubFiles[0]->typ[0], BLOCK_INT);
  EXPECT_EQ(GetBlockString(r, "b", 0), "x");
  EXPECT_EQ(r->SubFiles[1]->GetSize(), 1);
  EXPECT_EQ(GetBlockString(r, "c", 0), "yes\r");
}

// An error costs the rest of its entry and not the file: "a = 1 = 2" keeps a = 1, and b on the
// next line is read. An entry left without values is not saved. Char is a running count and not
// the plain column: in "v = 1,,2" the second comma is the seventh character and is reported as 12.
TEST(BlockFileParser, ReportsSyntaxErrorsOnStandardErrorNamingTheFile) {
  struct Case {
    std::string in, lines, out;
  } cases[] = {
      {"v = 1,,2\n", "ERROR in 't' (Line 1 Char 12): Coma (',') before data entry!!\n", "v = 1\n\n"},
      {"v = , 2\n", "ERROR in 't' (Line 1 Char 9): Coma (',') before data entry!!\n", "\n"},
      {"a = 1 = 2\nb = 3\n",
       "ERROR in 't' (Line 1 Char 12): Character '=' found again in the same entry!\n", "a = 1\nb = 3\n\n"},
      {"x\n  a = = 3\n", "ERROR in 't' (Line 2 Char 13): Character '=' found again in the same entry!\n", "\n"},
  };
  for (const auto& c : cases) {
    // The counter keeps running through the process, so the check looks at the increase.
    const int before = BlockParseErrorCount();
    CaptureStdout();
    CaptureStderr();
    const std::string out = Resave(c.in);
    EXPECT_EQ(GetCapturedStderr(), c.lines) << c.in;
    EXPECT_EQ(GetCapturedStdout(), "") << c.in;
    EXPECT_EQ(out, c.out) << c.in;
    EXPECT_EQ(BlockParseErrorCount(), before + 1);
  }
  // A loaded file is named by its path.
  char tmpl[] = "/tmp/blockfile-errors-XXXXXX";
  // This test has no fixture, so it makes its own folder and deletes it at the end.
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "Broken.txt", "ok = 1\nv = , 2\n"));
  CaptureStderr();
  const TBlockFilePtr root = LoadBlockFile(dir + "Broken.txt");
  EXPECT_EQ(GetCapturedStderr(), "ERROR in '" + dir + "Broken.txt' (Line 2 Char 9): Coma (',') before data entry!!\n");
  EXPECT_EQ(GetBlockInt(root, "ok"), 1);
  plat::DeleteFolder(dir);
}

TEST(BlockFileParser, HostileInputNeverHangsOrCrashes) {
  // Many unquoted "}" values keep the queue behind the visited token.
  std::string text = "A{\nv = }";
  for (int i = 0; i < 1000; ++i) text += ", }";
  text += "\n";
  auto r = ParseBlockFileText(text, "t");
  ASSERT_EQ(r->SubFiles.size(), 1u);
  // One value comes before the loop and 1000 in it, so index 1000 is the last.
  EXPECT_EQ(GetBlockString(r, "A::v", 1000), "}");
  // An unterminated quote runs to the end.
  EXPECT_EQ(GetBlockString(ParseBlockFileText("v = \"abc\nw = 1", "t"), "v", 0), "abc");
  // The explicit length keeps the two zero characters, which would otherwise end the string at
  // once.
  EXPECT_EQ(Resave(std::string("\0\0{\"", 4)), "\n");
}

// The twelve tokens include the line feeds and both quote marks; blanks outside quotes give none.
// A name's type depends on what follows it: B stands before "{" and gets 2, ab before "=" gets 1.
// The text inside the quotes is one token marked Quoted, so its blank does not split it.
TEST(BlockFileTokenizer, TypesTokensAndCountsColumns) {
  const auto tokens = TokenCreator::CreateTokens("B {\n\tab = \"c d\", 1\n}");
  ASSERT_EQ(tokens.size(), 12u);
  EXPECT_EQ(tokens[0].ToString(), "<LINE 1 CHAR 2 TYPE = 2 > B");
  EXPECT_EQ(tokens[1].ToString(), "<LINE 1 CHAR 5 TYPE = 3 > {");
  EXPECT_EQ(tokens[2].MyType, 5);
  EXPECT_EQ(tokens[3].ToString(), "<LINE 2 CHAR 4 TYPE = 1 > ab");
  EXPECT_EQ(tokens[4].MyType, 6);
  EXPECT_EQ(tokens[5].MyType, 7);
  EXPECT_EQ(tokens[6].T, "c d");
  EXPECT_TRUE(tokens[6].Quoted);
  EXPECT_EQ(tokens[7].MyType, 7);
  EXPECT_EQ(tokens[8].MyType, 8);
  EXPECT_EQ(tokens[9].T, "1");
  EXPECT_EQ(tokens[10].MyType, 5);
  EXPECT_EQ(tokens[11].ToString(), "<LINE 3 CHAR 2 TYPE = 4 > }");
  // Columns count characters, not bytes.
  EXPECT_EQ(TokenCreator::CreateTokens("\xC3\xA9\xC3\xA9 x")[1].Char, 6);
}

// The results are 0 for text, 1 for int, 2 for float and 3 for bool. Blanks around the text are
// ignored. Only a leading minus and digits make an int, and a dot makes a float, so "+5" and "1e5"
// stay text even though TextToInt and TextToFloat accept such forms.
TEST(BlockFileTokenizer, EntryTypeFromTheText) {
  struct Case {
    const char* text;
    int type;
  } cases[] = {{"", 0},     {"  ", 0},     {"true", 3},  {" FaLsE ", 3}, {"12", 1},  {"-12", 1}, {"1-2", 0},
               {"1.5", 2},  {".", 2},      {"-", 1},     {"1 2", 0},     {"5\r", 1}, {"abc", 0}, {"1e5", 0},
               {"\t5", 1},  {"+5", 0},     {"\xC3\xA9", 0}};
  for (const auto& c : cases) EXPECT_EQ(TToken::EntryTypeOf(c.text), c.type) << c.text;
}

TEST(BlockFileTree, LooksUpPathsIgnoringCase) {
  // Equal names are allowed, also when they differ in case. A path follows the first match at each
  // level, so A::B::v reads 1 and not the 9 in b, while the list functions return both.
  auto r = ParseBlockFileText("A{\n\tB{\n\t\tv = 1, \"two\", 3.5\n\t}\n\tb{ v = 9 }\n\tx = 1\n\tx = 2\n}\nA{\n}\n", "t");
  EXPECT_EQ(GetBlockInt(r, "a::b::V", 0), 1);
  EXPECT_EQ(GetBlockString(r, " A :: B :: v ", 1), "two");
  EXPECT_FLOAT_EQ(GetBlockFloat(r, "A::B::v", 2), 3.5f);
  EXPECT_FLOAT_EQ(GetBlockFloat2(r, "A::B::v", 2), 3.5f);
  EXPECT_EQ(GetBlockString(r, "A::B::v", 3), "");
  EXPECT_EQ(GetBlockString(r, "A::x", 0), "1");  // first of equal names
  EXPECT_EQ(GetBlockString(r, "Nope::v", 0), "");
  EXPECT_EQ(GetBlockInt(r, "A::Nope::v", 0), 0);
  EXPECT_EQ(GetBlockString(nullptr, "A", 0), "");
  EXPECT_EQ(GetBlocksNamed(r, "a").size(), 2u);
  EXPECT_EQ(GetBlocksNamed(GetBlockByPath(r, "A"), "B").size(), 2u);
  EXPECT_EQ(GetEntriesNamed(GetBlockByPath(r, "A"), "X").size(), 2u);
  // An empty name matches every entry of the block, here both x, but not its child blocks.
  EXPECT_EQ(GetEntriesNamed(GetBlockByPath(r, "A"), "").size(), 2u);
  EXPECT_EQ(GetChildBlocks(r).size(), 2u);
  EXPECT_EQ(HasBlockPath(r, "A::B::v"), 1);
  EXPECT_EQ(HasBlockPath(r, "A::C"), 0);
  EXPECT_EQ(HasChildBlock(r, "a"), 1);
  EXPECT_EQ(HasChildBlock(r, "B"), 0);
  // FindBlockByPath answers a missing path with null; GetBlockByPath gives an empty node instead,
  // which callers can read without a check.
  EXPECT_EQ(FindBlockByPath(r, "A::C::D"), nullptr);
  // A missing level gives a detached empty node.
  auto missing = GetBlockByPath(r, "A::C::D");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->SubFiles.empty());
  EXPECT_EQ(r->GetBlock("zz")->name, "");
  // The failed lookups above must not have added anything to the tree.
  EXPECT_EQ(r->SubFiles.size(), 2u);
}

TEST(BlockFileTree, SplitsPaths) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitBlockPath(""), V{""});
  EXPECT_EQ(SplitBlockPath(":"), V{":"});
  EXPECT_EQ(SplitBlockPath("AB"), V{"AB"});
  // Only the first "::" splits, and the rest stays whole for the next level. The parentheses keep
  // the macro from taking the comma inside the braces as an argument separator.
  EXPECT_EQ(SplitBlockPath("A::B::C"), (V{"A", "B::C"}));
  EXPECT_EQ(SplitBlockPath("A::"), (V{"A", ""}));
}

TEST(BlockFileTree, SetsValues) {
  auto root = NewBlockFile("x");
  // Setting index 2 of a new entry fills 0 and 1 with empty text values. The name keeps the case
  // of its first use, so the later "key" changes this same entry.
  SetBlockInt(root, "Key", 4, 2);
  const auto key = root->isBlock("KEY");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->name, "Key");
  EXPECT_EQ(key->Value, (std::vector<std::string>{"", "", "4"}));
  EXPECT_EQ(key->typ, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(BlockFileText(root), "Key = \"\", \"\", 4\n\n");

  SetBlockString(root, "key", "s", 0);  // same entry, ignoring case
  SetBlockFloat(root, "f", 0.5f);
  SetBlockBool(root, "b", 1);
  SetBlockBool(root, "b", 0, 1);
  // The last argument asks for a new entry even if the name exists, which is why item appears
  // twice.
  SetBlockInt(root, "item", 1, 0, 1);
  SetBlockInt(root, "item", 2, 0, 1);
  EXPECT_EQ(BlockFileText(root),
            "Key = \"s\", \"\", 4\nf = 0.500000000\nb = true, false\nitem = 1\nitem = 2\n\n");
  EXPECT_EQ(GetBlockBool(root, "b", 0), 1);
  EXPECT_EQ(GetEntriesNamed(root, "ITEM").size(), 2u);
  // A null block or a negative index is refused with 0 and changes nothing.
  EXPECT_EQ(SetBlockInt(nullptr, "k", 1), 0);
  EXPECT_EQ(SetBlockInt(root, "k", 1, -1), 0);

  // An existing block of that name becomes an entry.
  NewBlockFile("Blk", root);
  SetBlockInt(root, "blk", 3);
  EXPECT_EQ(root->isBlock("blk")->MyType, 1);
}

TEST(BlockFileTree, ReadsValuesByIndex) {
  TBlockFile e;
  e.AddEntry(" true ", 0, BLOCK_BOOL);
  e.AddEntry("False", 1, BLOCK_BOOL);
  e.AddEntry("12abc", 2, BLOCK_STRING);
  e.AddEntry("2.75", 3, BLOCK_FLOAT);
  EXPECT_EQ(e.GetBool(0), 1);
  EXPECT_EQ(e.GetBool(1), 0);
  // Text that is neither true nor false is read as a number, so the result can be something other
  // than 0 or 1. Indexes outside the list give 0 or "".
  EXPECT_EQ(e.GetBool(2), 12);
  EXPECT_EQ(e.GetBool(9), 0);
  EXPECT_EQ(e.GetInt(2), 12);
  EXPECT_EQ(e.GetInt(3), 2);
  EXPECT_FLOAT_EQ(e.GetFloat(3), 2.75f);
  EXPECT_EQ(e.GetString(-1), "");
  EXPECT_EQ(e.isIndex(3), 1);
  EXPECT_EQ(e.isIndex(4), 0);
  EXPECT_EQ(e.isABlock(), 0);
  // Shortening has to cut values and types together, as they are parallel lists.
  e.Resize(1);
  EXPECT_EQ(e.GetSize(), 1);
  EXPECT_EQ(e.typ.size(), 1u);
  std::ostringstream dump;
  EXPECT_EQ(e.SaveData(dump), 1);
  EXPECT_NE(dump.str().find("#}#"), std::string::npos);
}

// "$" starts hexadecimal and "%" binary, and reading stops at the first character that does not
// fit: "%102" uses "10" and gives 2. Decimal values beyond the range stop at INT_MAX or INT_MIN,
// whereas hexadecimal keeps the low 32 bits, so $1FFFFFFFF is -1.
TEST(Convert, TextToIntFollowsTheGrammar) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"42", 42},          {"  -17x", -17},    {"+8", 8},           {"$ff", 255},
               {"-$10", -16},       {"%101", 5},        {"%102", 2},         {"$", 0},
               {"", 0},             {"abc", 0},         {"1.9", 1},          {"\t\n 3", 3},
               {"$FFFFFFFF", -1},   {"$1FFFFFFFF", -1}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
               {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"- 5", 0}, {"0x10", 0}};
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
}

// The longest numeric start counts, so "1e" is 1 and "1,5" is 1. Words such as nan and inf and
// hexadecimal floats give 0, unlike with strtod. Too large values stop at FLT_MAX and too small
// ones become 0.
TEST(Convert, TextToFloatFollowsTheGrammar) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"1.5", 1.5f},    {" -2.25e1x", -22.5f}, {"+.5", 0.5f},   {"7.", 7.0f},   {"1e", 1.0f},
               {"1e+", 1.0f},    {"e5", 0.0f},          {".", 0.0f},     {"-", 0.0f},    {"nan", 0.0f},
               {"inf", 0.0f},    {"0x1p3", 0.0f},       {"1,5", 1.0f},   {"", 0.0f},     {"1e-50", 0.0f},
               {"1e999", FLT_MAX}, {"-1e999", -FLT_MAX}, {"3E2", 300.0f}};
  for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << c.text;
}

// Nine significant digits are enough to restore any float exactly, which the second check relies
// on. The "#" in the format keeps the point and trailing zeros. The text comparison also catches a
// lost sign on -0.0, which == treats as equal to 0.
TEST(Convert, FloatToText9MatchesPrintf) {
  for (float f : {0.0f, -0.0f, 1.5f, 100.0f, 0.1f, 1e-5f, 123456789.0f, 1e9f, -3.25e-7f, FLT_MAX, 1e-40f}) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(f));
    EXPECT_EQ(FloatToText9(f), buf);
    EXPECT_EQ(TextToFloat(FloatToText9(f)), f);
  }
}

TEST_F(TempFolder, SavesAndLoadsFiles) {
  auto root = NewBlockFile(root_ + "Sub/File.BlockFile");
  ASSERT_TRUE(plat::CreateFolders(root_ + "Sub"));
  auto b = NewBlockFile("Data", root);
  SetBlockString(b, "latin", "caf\xC3\xA9");
  ASSERT_EQ(SaveBlockFile(root), 1);
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(root_ + "Sub/File.BlockFile", bytes));
  EXPECT_EQ(bytes, "Data{\n\tlatin = \"caf\xE9\"\n}\n\n");  // Latin-1, one byte per character

  // Loaded ignoring case; the root's name is the upper-cased resolved path.
  auto back = LoadBlockFile(root_ + "sub/file.blockfile");
  EXPECT_EQ(back->name, plat::UpperAscii(root_ + "Sub/File.BlockFile"));
  EXPECT_EQ(GetBlockString(back, "data::latin", 0), "caf\xC3\xA9");
  // Saving the loaded root writes over the same file.
  SetBlockInt(GetBlockByPath(back, "DATA"), "n", 1);
  ASSERT_EQ(SaveBlockFile(back), 1);
  // A single name shows that the upper-cased path led back to the existing file and that no second
  // or temporary file was left behind.
  EXPECT_EQ(plat::ListFolder(root_ + "Sub"), std::vector<std::string>{"File.BlockFile"});
  EXPECT_EQ(GetBlockInt(LoadBlockFile(root_ + "Sub/File.BlockFile"), "Data::n", 0), 1);
}

// One character above 255 moves the whole file to UTF-16 with its byte order mark FF FE, after
// which "n" takes two bytes, low byte first.
TEST_F(TempFolder, SavesCharactersAbove255AsUtf16) {
  auto root = NewBlockFile(root_ + "wide.txt");
  SetBlockString(root, "name", "\xC5\x81\xC3\xB3\xC5\xBA");  // Łóź
  ASSERT_EQ(SaveBlockFile(root), 1);
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(root_ + "wide.txt", bytes));
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFEn\0", 4));
  EXPECT_EQ(GetBlockString(LoadBlockFile(root_ + "wide.txt"), "name", 0), "\xC5\x81\xC3\xB3\xC5\xBA");
}

TEST_F(TempFolder, UnreadableFileGivesAnEmptyRootAndAnError) {
  // A folder can't be read as a file either, so both paths must give the same error.
  for (const std::string& path : {root_ + "missing.txt", root_}) {
    ResetReportsForTests();
    auto r = LoadBlockFile(path);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->SubFiles.empty());
    EXPECT_EQ(ReportErrorCount(), 1);
    EXPECT_NE(LastReportedError().find("Can't read '"), std::string::npos);
  }
}

// Saving does not create missing folders. It returns 0 and reports the path.
TEST_F(TempFolder, FailedSaveIsReported) {
  auto root = NewBlockFile(root_ + "no/such/folder/x.txt");
  SetBlockInt(root, "a", 1);
  EXPECT_EQ(SaveBlockFile(root), 0);
  EXPECT_EQ(ReportErrorCount(), 1);
  EXPECT_NE(LastReportedError().find("x.txt"), std::string::npos);
  EXPECT_EQ(SaveBlockFile(nullptr), 0);
}

TEST_F(TempFolder, ScrambledFilesLoadBack) {
  auto root = NewBlockFile(root_ + "s.AppScreen");
  SetBlockString(NewBlockFile("Screen", root), "title", "Hello, World; =}");
  ASSERT_EQ(SaveBlockFile(root, 1), 1);
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(root_ + "s.AppScreen", bytes));
  EXPECT_EQ(bytes.substr(0, 2), "%%");
  EXPECT_EQ(bytes.find("Hello"), std::string::npos);
  // Loading needs no flag: the "%%" at the start tells it to descramble.
  EXPECT_EQ(GetBlockString(LoadBlockFile(root_ + "s.AppScreen"), "screen::title", 0), "Hello, World; =}");
  // Three characters or fewer are never descrambled.
  EXPECT_EQ(GetBlockString(ParseBlockFileText("%%a", "t"), "a", 0), "");
  EXPECT_EQ(ParseBlockFileText("%%{", "t")->SubFiles.at(0)->name, "%%");
}

} // namespace
