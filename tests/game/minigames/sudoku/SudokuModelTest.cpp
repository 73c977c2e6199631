// Sudoku: the puzzles file parser, repeated digits marked, given cells fixed, the picker and the
// space key, the win, and the shipped puzzles each with exactly one solution.
#include "game/minigames/sudoku/SudokuModel.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/base/Report.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

// Checks the digit puzzle from text rows to the won grid. Row strings go through the parser into
// grids, StartPuzzle loads one into the model, and Put makes an edit in two steps: a click opens
// the picker, then a digit is picked. Marks can be read right after an edit, while a win is
// reported by the next Update. This solved grid is the base for many cases, which blank, change or
// repeat its rows.
const std::vector<std::string> kSolution = {
    "534678912", "672195348", "198342567", "859761423", "426853791", "713924856", "961537284", "287419635", "345286179",
};

// Gives the first puzzle parsed, or an empty grid when the rows make up no whole puzzle.
TSudokuGrid Grid(const std::vector<std::string>& rows) {
  auto puzzles = ParseSudokuLevels(rows);
  return puzzles.empty() ? TSudokuGrid{} : puzzles[0];
}

std::vector<std::string> Repeat(const std::vector<std::string>& rows, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

class SudokuTest : public MiniGameFixture {
 protected:
  TSudokuModel model;

  // 'x' marked, '.' not.
  std::vector<std::string> Marks() const {
    std::vector<std::string> rows(9, std::string(9, '.'));
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (model.Field(r, c).isError) rows[r][c] = 'x';
      }
    }
    return rows;
  }
  // The digit is picked only if the click opened the picker, so the result is false for a given
  // cell.
  bool Put(int r, int c, int d) { return model.ClickCell(r, c) && model.PickDigit(d); }
};

TEST_F(SudokuTest, ParserReadsRowsOfNineAndSkipsBlankLines) {
  std::vector<std::string> shortRows(9, "12");
  std::vector<std::string> longRows = kSolution;
  for (auto& row : longRows) row += "99\r";
  std::vector<std::string> withBlanks = kSolution;
  withBlanks.insert(withBlanks.begin() + 3, "");
  // The first insert has already moved the later rows down by one, so this line falls between rows
  // 3 and 4, counted from 0.
  withBlanks.insert(withBlanks.begin() + 5, " \t\r");
  // Nine characters, one per cell: only the 5 at index 3 and the 9 at index 7 survive. The space
  // inside the row takes up a cell too.
  std::vector<std::string> oddChars(9, "0a.5 ?#9-");
  std::vector<std::string> partial = kSolution;
  // Thirteen rows: one whole puzzle and four left over, which cost one warning.
  partial.insert(partial.end(), kSolution.begin(), kSolution.begin() + 4);
  const struct {
    const char* name;
    std::vector<std::string> lines;
    size_t count;
    std::string row0;  // row 0 of the first puzzle, '0' empty
    int warnings;
  } cases[] = {
      {"one puzzle", kSolution, 1, "534678912", 0},
      {"blank lines between rows", withBlanks, 1, "534678912", 0},
      {"two puzzles", Repeat(kSolution, 2), 2, "534678912", 0},
      {"short rows end in empty cells", shortRows, 1, "120000000", 0},
      {"characters past the ninth ignored", longRows, 1, "534678912", 0},
      {"non-digits and zeros are empty cells", oddChars, 1, "000500090", 0},
      {"at most 50 puzzles", Repeat(kSolution, 51), 50, "534678912", 0},
      {"a last puzzle with four rows is left out", partial, 1, "534678912", 1},
      {"empty file", {}, 0, "", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const int warnings = ReportWarningCount();
    const auto puzzles = ParseSudokuLevels(k.lines);
    // Compared as a difference, since the counter keeps running across the cases.
    EXPECT_EQ(ReportWarningCount() - warnings, k.warnings);
    ASSERT_EQ(puzzles.size(), k.count);
    if (k.count) {
      EXPECT_EQ(FormatSudokuGrid(puzzles[0])[0], k.row0);
    }
    if (k.count > 1) {
      // The last puzzle must also be whole; a parser that lost or gained a row on the way would
      // show it here.
      EXPECT_EQ(FormatSudokuGrid(puzzles.back()), kSolution);
    }
  }
}

TEST_F(SudokuTest, EveryOccurrenceOfARepeatIsMarked) {
  // Givens: 5 at (0, 0), 3 at (0, 1), 7 at (1, 4).
  const std::vector<std::string> givens = {"530000000", "000070000", "000000000", "000000000", "000000000",
                                           "000000000", "000000000", "000000000", "000000000"};
  // Each case aims at one rule. The 3 at (2, 2) shares only the top left box with the given 3 at
  // (0, 1), while the 7 at (2, 4) repeats the given at (1, 4) in both column and box. Givens are
  // marked like the player's own digits.
  const struct {
    const char* name;
    std::vector<std::array<int, 3>> edits;  // row, column, digit
    std::vector<std::string> marks;
  } cases[] = {
      {"no repeat",
       {{4, 4, 5}},
       {".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
        "........."}},
      {"row, with the given",
       {{0, 8, 5}},
       {"x.......x", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
        "........."}},
      {"column, three times",
       {{4, 4, 7}, {8, 4, 7}},
       {".........", "....x....", ".........", ".........", "....x....", ".........", ".........", ".........",
        "....x...."}},
      {"box only",
       {{2, 2, 3}},
       {".x.......", ".........", "..x......", ".........", ".........", ".........", ".........", ".........",
        "........."}},
      {"two repeats at once",
       {{0, 8, 3}, {2, 4, 7}},
       {".x......x", "....x....", "....x....", ".........", ".........", ".........", ".........", ".........",
        "........."}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh start for each case drops the edits and marks of the one before.
    model.StartPuzzle(Grid(givens));
    EXPECT_EQ(Marks(), std::vector<std::string>(9, "........."));
    for (const auto& [r, c, d] : k.edits) ASSERT_TRUE(Put(r, c, d));
    EXPECT_EQ(Marks(), k.marks);
    EXPECT_FALSE(model.IsWin());
  }
}

TEST_F(SudokuTest, GivenCellsIgnoreClicksAndTheSpaceKey) {
  model.StartPuzzle(Grid(kSolution));
  for (int i = 0; i < 81; ++i) {
    EXPECT_FALSE(model.ClickCell(i / 9, i % 9));
    EXPECT_FALSE(model.StepDown(i / 9, i % 9));
  }
  EXPECT_EQ(model.Field(0, 0).Number, 5);
  EXPECT_FALSE(model.IsPicking());
  // A full grid of givens is not tested until an edit: nothing won.
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
}

TEST_F(SudokuTest, SpaceKeyStepsTheDigitDown) {
  // An empty cell wraps to 9, and 1 steps to 0, which is empty again.
  const struct { int start, after; } cases[] = {{0, 9}, {1, 0}, {9, 8}, {5, 4}};
  for (const auto& k : cases) {
    model.StartPuzzle(TSudokuGrid{});
    // Picking 0 writes nothing, so the empty start needs no edit.
    if (k.start) {
      ASSERT_TRUE(Put(3, 3, k.start));
    }
    EXPECT_TRUE(model.StepDown(3, 3));
    EXPECT_EQ(model.Field(3, 3).Number, k.after);
  }
}

TEST_F(SudokuTest, PickerEditsOneCellAndClosesOnAnyClick) {
  model.StartPuzzle(TSudokuGrid{});
  EXPECT_TRUE(model.ClickCell(2, 5));
  EXPECT_TRUE(model.IsPicking());
  EXPECT_FALSE(model.ClickCell(4, 4));  // the grid waits for the picker
  EXPECT_FALSE(model.StepDown(4, 4));
  EXPECT_TRUE(model.PickDigit(0));  // a click beside the picker: closed, nothing written
  EXPECT_EQ(model.Field(2, 5).Number, 0);
  // The result tells whether a picker was open, not whether a digit was written: the 0 above
  // returned true and left the cell empty.
  EXPECT_FALSE(model.PickDigit(4));  // no picker open
  EXPECT_TRUE(Put(2, 5, 4));
  EXPECT_EQ(model.Field(2, 5).Number, 4);
  EXPECT_FALSE(model.IsPicking());
}

TEST_F(SudokuTest, FullGridWinsOnlyWithoutRepeats) {
  std::vector<std::string> oneFree = kSolution;
  oneFree[8][8] = '0';
  oneFree[0][0] = '0';
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    model.StartPuzzle(Grid(oneFree));
    ASSERT_TRUE(Put(0, 0, 5));
    EXPECT_EQ(model.Update(), TMiniGameEvent::None);  // one cell still empty
    // 9 is the right digit. 8 also fills the grid but already stands in the last row, at column 4,
    // so there is no win.
    ASSERT_TRUE(Put(8, 8, right ? 9 : 8));
    EXPECT_EQ(model.Update(), right ? TMiniGameEvent::Won : TMiniGameEvent::None);
    // The win is reported by one Update only, so a caller that pays on it pays once.
    EXPECT_EQ(model.Update(), TMiniGameEvent::None);
    // A full but wrong grid stays in play, so the player can still correct it.
    EXPECT_EQ(model.IsGameActive(), !right);
  }
  EXPECT_EQ(model.GetCash(), 300);
}

TEST_F(SudokuTest, PuzzlesAreDrawnFromThoseRead) {
  std::vector<TSudokuGrid> three;
  for (int i = 0; i < 3; ++i) {
    TSudokuGrid g{};
    // The digit in the corner names the grid: puzzle 0 holds 1, puzzle 2 holds 3. The field can
    // then be checked against the index drawn.
    g[0][0] = i + 1;
    three.push_back(g);
  }
  model.SetPuzzles(three);
  std::set<int> seen;
  // With even draws, the chance that 60 of them miss one of three puzzles is below one in a
  // billion.
  for (int i = 0; i < 60; ++i) {
    model.CreateGame();
    ASSERT_GE(model.PuzzleIndex(), 0);
    ASSERT_LT(model.PuzzleIndex(), 3);
    EXPECT_EQ(model.Field(0, 0).Number, model.PuzzleIndex() + 1);
    EXPECT_TRUE(model.Field(0, 0).isNumberLocked);
    seen.insert(model.PuzzleIndex());
  }
  EXPECT_EQ(seen.size(), 3u);

  // A missing file is reported; the game is an empty grid.
  const int before = ReportErrorCount() + ReportWarningCount();
  model.SetPuzzles(LoadSudokuLevels(std::string(TEST_FIXTURES) + "/NoSuchLevels.txt"));
  EXPECT_GT(ReportErrorCount() + ReportWarningCount(), before);
  model.CreateGame();
  // With no puzzles to draw from the index is -1, and none of the empty cells is locked, so the
  // grid still takes clicks.
  EXPECT_EQ(model.PuzzleIndex(), -1);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(model.Field(i / 9, i % 9).Number, 0);
  EXPECT_TRUE(model.ClickCell(0, 0));
}

TEST_F(SudokuTest, ShippedPuzzlesEachHaveOneSolutionThatWins) {
  const std::string path = std::string(TEST_DATA_FOLDER) + "/" + SudokuLevelsFile;
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const auto puzzles = LoadSudokuLevels(path);
  ASSERT_EQ(puzzles.size(), 50u);
  for (size_t i = 0; i < puzzles.size(); ++i) {
    SCOPED_TRACE(i);
    TSudokuGrid solution{};
    // A limit of 2 is enough to tell a single solution from several without counting them all.
    ASSERT_EQ(CountSudokuSolutions(puzzles[i], 2, &solution), 1);
    model.StartPuzzle(puzzles[i]);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        // Givens are passed over because Put fails on a locked cell.
        if (!puzzles[i][r][c]) {
          ASSERT_TRUE(Put(r, c, solution[r][c]));
        }
      }
    }
    EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
  }
}

TEST_F(SudokuTest, SolverCountsSolutions) {
  EXPECT_EQ(CountSudokuSolutions(Grid(kSolution), 5), 1);
  std::vector<std::string> oneFree = kSolution;
  oneFree[4][4] = '0';
  TSudokuGrid solution{};
  EXPECT_EQ(CountSudokuSolutions(Grid(oneFree), 5, &solution), 1);
  EXPECT_EQ(FormatSudokuGrid(solution), kSolution);
  EXPECT_EQ(CountSudokuSolutions(TSudokuGrid{}, 3), 3);  // counting stops at the limit
  std::vector<std::string> clash = kSolution;
  // Row 0 now has 3 at columns 0 and 1. No cell is empty, yet the count is 0, so the solver also
  // checks the digits it is given.
  clash[0][0] = '3';
  EXPECT_EQ(CountSudokuSolutions(Grid(clash), 2), 0);
}

TEST_F(SudokuTest, CellPositionsOverlapAndBoxesArePushedApart) {
  EXPECT_EQ(TSudokuModel::CellX(0), 2);
  EXPECT_EQ(TSudokuModel::CellX(1), 71);
  // Columns 0 and 1 lie 69 apart. Three such steps from 2 would give 209; the other 6 are the gap
  // between boxes.
  EXPECT_EQ(TSudokuModel::CellX(3), 215);
  int r = -1, c = -1;
  // (71, 71) lies in cells 0 and 1 of both axes; the last one counts.
  EXPECT_TRUE(TSudokuModel::CellAt(71, 71, r, c));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(c, 1);
  // The first cell starts at 2, so 1 is just outside the grid.
  EXPECT_FALSE(TSudokuModel::CellAt(1, 40, r, c));
}

}  // namespace
