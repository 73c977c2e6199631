// Picture sources: the grid, the colour line, the optional layout keys and every rejection.
#include "game/puzzle/solver/VarnelsPicture.h"

#include <gtest/gtest.h>

namespace {

// Mixes CRLF and LF line ends, trailing blanks, a capitalised key, a comment and a blank line in
// one source, so a parser that stops tolerating one of them fails here.
TEST(VarnelsPicture, ReadsGridColoursAndLayoutKeys) {
  const std::string text =
      "# a comment\r\n"
      "title: Apple  \r\n"
      "colors: R=1 G=9\r\n"
      "Size: 6\n"
      "numbersize: 5\n"
      "position: 714, 388\n"
      "\n"
      "..G\n"
      "RR.\n";
  TVarnelsPicture p;
  std::vector<std::string> errors;
  // The message is built only when the parse fails, so errors[0] relies on a failed parse leaving
  // at least one error.
  ASSERT_TRUE(ParseVarnelsPicture(text, 28, p, errors)) << errors[0];
  EXPECT_EQ(p.Title, "Apple");
  EXPECT_EQ(p.ColorChars, "RG");
  EXPECT_EQ(p.ColorNumbers, (std::vector<int>{1, 9}));
  EXPECT_EQ(p.Grid.Rows, 2);
  EXPECT_EQ(p.Grid.Cols, 3);
  // Cells run row by row and hold the index into ColorChars, with -1 for '.': "..G" gives -1, -1,
  // 1 and "RR." gives 0, 0, -1.
  EXPECT_EQ(p.Grid.Cell, (std::vector<int>{-1, -1, 1, 0, 0, -1}));
  // Cell (0,2) holds index 1, and ColorNumbers[1] is 9. An empty cell gives 0, which no colour can
  // have because palette numbers start at 1.
  EXPECT_EQ(p.PaletteNumberAt(0, 2), 9);
  EXPECT_EQ(p.PaletteNumberAt(0, 0), 0);
  EXPECT_EQ(p.Size, 6);
  EXPECT_EQ(p.NumberSize, 5);
  EXPECT_TRUE(p.HasPosition);
  EXPECT_EQ(p.PositionX, 714);
  EXPECT_EQ(p.PositionY, 388);

  // Reuses the filled p on purpose: size 6 and the position from the first source must not survive
  // a source without those keys. -1 means "not given", since 0 is a valid size.
  ASSERT_TRUE(ParseVarnelsPicture("colors: a=2\na\n", 28, p, errors));
  EXPECT_EQ(p.Size, -1);
  EXPECT_FALSE(p.HasPosition);
}

TEST(VarnelsPicture, RejectsMalformedSources) {
  const std::string row25(25, 'a'), row26(26, 'a');
  std::string rows26;
  for (int i = 0; i < 26; ++i) rows26 += "a\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"title: x\naa\n", "no \"colors:\" line"},
      {"colors: a=1\n", "no grid"},
      {"colors: a=29\na\n", "line 1: palette number 29 is outside the palette (1-28)"},
      {"colors: a=0\na\n", "outside the palette"},
      {"colors: a=1 a=2\na\n", "character 'a' is given twice"},
      {"colors: a=1 b=1\nab\n", "palette number 1 is given twice"},
      {"colors: a=1 b=2 c=3 d=4 e=5\nabcde\n", "1 to 4 colours, this one 5"},
      {"colors: a1\na\n", "is not CHARACTER=NUMBER"},
      {"colors: .=1\na\n", "is not CHARACTER=NUMBER"},
      {"colors: a=x\na\n", "is not CHARACTER=NUMBER"},
      {"colors: a=1\naa\na\n", "line 3: row has 1 cells, the first row 2"},
      {"colors: a=1\na.\naX\n", "line 3: column 2: character 'X' is not in the colors line"},
      {"colors: a=1 b=2\naa\n", "colour 'b' is not used"},
      {"colors: a=1\n" + row26 + "\n", "26 columns, at most 25 fit"},
      {"colors: a=1\n" + rows26, "26 rows, at most 25 fit"},
      {"colors: a=1\na\ntitle: late\n", "line 3: key \"title\" after the grid"},
      {"colors: a=1\ncolour: 3\na\n", "line 2: unknown key \"colour\""},
      {"colors: a=1\nsize: 7\na\n", "size must be 0 to 6"},
      {"colors: a=1\nnumbersize: -1\na\n", "numbersize must be 0 to 5"},
      {"colors: a=1\nposition: 3\na\n", "position must be two whole numbers"},
      {"colors: a=1\nposition: 3, 4, 5\na\n", "position must be two whole numbers"},
      {"colors: a=1\ncolors: a=1\na\n", "second \"colors:\" line"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by one source cannot satisfy the next.
    TVarnelsPicture p;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseVarnelsPicture(c.text, 28, p, errors)) << c.text;
    std::string all;
    // A source may report several errors; the expected text may stand in whichever of them.
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.error), std::string::npos) << c.text << "gave:\n" << all;
  }
  TVarnelsPicture p;
  std::vector<std::string> errors;
  // The limit itself is allowed: 25 columns pass where 26 failed above.
  EXPECT_TRUE(ParseVarnelsPicture("colors: a=1\n" + row25 + "\n", 28, p, errors));
}

} // namespace
