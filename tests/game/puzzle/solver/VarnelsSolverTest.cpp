// Line-logic solver: solved, undecided, layered and contradictory pictures.
#include "game/puzzle/solver/VarnelsSolver.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Rows of '.' (empty) and 'a', 'b', ... (layers 0, 1, ...).
TVarnelsGrid Grid(const std::vector<std::string>& rows) {
  // Needs at least one row, and rows as long as the first, because Cols comes from rows[0] alone.
  // "ab." becomes 0, 1, -1.
  TVarnelsGrid g;
  g.Rows = static_cast<int>(rows.size());
  g.Cols = static_cast<int>(rows[0].size());
  for (const auto& row : rows) {
    for (char ch : row) g.Cell.push_back(ch == '.' ? -1 : ch - 'a');
  }
  return g;
}

TEST(VarnelsSolver, BuildsRunsInGridOrder) {
  // Column 0 top to bottom: a, a, empty, a.
  const TVarnelsClues clues = BuildVarnelsClues(Grid({"a.", "ab", "..", "ab"}), 2);
  // The first index is the layer, the second the line. The gap in row 2 splits column 0 into runs
  // of 2 and 1.
  EXPECT_EQ(clues.ColRuns[0][0], (TVarnelsRuns{2, 1}));
  EXPECT_EQ(clues.ColRuns[1][1], (TVarnelsRuns{1, 1}));
  // A line without cells of the layer has an empty run list, not a single 0.
  EXPECT_EQ(clues.RowRuns[1][0], TVarnelsRuns{});
  EXPECT_EQ(clues.RowRuns[0][1], TVarnelsRuns{1});
}

TEST(VarnelsSolver, SolvesPicturesThatFollowFromTheirClues) {
  const std::vector<std::vector<std::string>> pictures = {
      {".a.", "aaa", ".a."},
      {"aab"},                      // row alone: a's 2 overlaps, columns finish it
      {"ba", ".b"},                 // layer b alone is ambiguous; layer a decides it
      {"aaaaa", "abbba", "abbba", "aaaaa"},
      {"a"},
      {"."},
  };
  for (const auto& rows : pictures) {
    const TVarnelsGrid g = Grid(rows);
    int layers = 0;
    // The highest layer index plus one. The picture "." gives 0 layers, so the solver must also
    // cope with clues that have none.
    for (int v : g.Cell) layers = std::max(layers, v + 1);
    const TVarnelsSolveResult res = SolveVarnelsClues(BuildVarnelsClues(g, layers));
    EXPECT_TRUE(res.Solved) << rows[0] << ": " << DescribeUndecided(res);
    EXPECT_FALSE(res.Contradiction);
    EXPECT_EQ(res.Grid.Cell, g.Cell) << rows[0];
  }
}

TEST(VarnelsSolver, ListsTheCellsAGuessWouldDecide) {
  // Both diagonals of the upper left 2 x 2 block give the same clues, so line logic cannot choose
  // between them and those four cells stay open.
  const TVarnelsSolveResult res =
      SolveVarnelsClues(BuildVarnelsClues(Grid({"a..", ".a.", "..."}), 1));
  EXPECT_FALSE(res.Solved);
  EXPECT_FALSE(res.Contradiction);
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  EXPECT_EQ(res.Undecided, expected);
  EXPECT_EQ(DescribeUndecided(res), "(0,0) (0,1) (1,0) (1,1)");
  // The second argument caps the cells listed: 1 of 4 is written, the other 3 are counted.
  EXPECT_EQ(DescribeUndecided(res, 1), "(0,0) ... and 3 more");
  EXPECT_EQ(res.Grid.At(2, 2), -1);  // the empty row and column are decided
  // -2 marks an undecided cell, as distinct from -1, a cell known to be empty.
  EXPECT_EQ(res.Grid.At(0, 0), -2);
}

TEST(VarnelsSolver, ReportsCluesThatNoPictureFits) {
  TVarnelsClues clues = BuildVarnelsClues(Grid({"aa", ".."}), 1);
  clues.RowRuns[0][1] = {3};  // longer than the line
  EXPECT_TRUE(SolveVarnelsClues(clues).Contradiction);
  clues = BuildVarnelsClues(Grid({"aa", ".."}), 1);
  // Each line can still be filled on its own; the conflict shows only where row 0, a run of 2,
  // crosses column 0.
  clues.ColRuns[0][0] = {};  // rows need a cell that the column forbids
  const TVarnelsSolveResult res = SolveVarnelsClues(clues);
  EXPECT_TRUE(res.Contradiction);
  EXPECT_FALSE(res.Solved);
  TVarnelsClues wrongShape = clues;
  wrongShape.RowRuns.pop_back();
  EXPECT_TRUE(SolveVarnelsClues(wrongShape).Contradiction);
}

TEST(VarnelsSolver, NeverDecidesACellAgainstThePicture) {
  // The fixed seed and plain modulo draws, instead of library distributions, keep the 60 pictures
  // the same on every run and platform.
  std::mt19937 rng(12345);
  int solved = 0;
  for (int round = 0; round < 60; ++round) {
    TVarnelsGrid g;
    // rng() % 21 is 0 to 20, so each side is 5 to 25 cells.
    g.Rows = 5 + static_cast<int>(rng() % 21);
    g.Cols = 5 + static_cast<int>(rng() % 21);
    const int layers = 1 + static_cast<int>(rng() % 4);
    const int fill = 30 + static_cast<int>(rng() % 60);  // percent of coloured cells
    for (int i = 0; i < g.Rows * g.Cols; ++i) {
      g.Cell.push_back(static_cast<int>(rng() % 100) < fill ? static_cast<int>(rng() % layers) : -1);
    }
    const TVarnelsSolveResult res = SolveVarnelsClues(BuildVarnelsClues(g, layers));
    // The clues come from a real picture, so at least one solution exists and a contradiction
    // would be a wrong deduction.
    ASSERT_FALSE(res.Contradiction);
    for (size_t i = 0; i < g.Cell.size(); ++i) {
      // Random pictures may be ambiguous, so open cells are skipped. A decided cell must match,
      // because the source picture is itself one of the solutions.
      if (res.Grid.Cell[i] != -2) {
        ASSERT_EQ(res.Grid.Cell[i], g.Cell[i]) << "round " << round;
      }
    }
    EXPECT_EQ(res.Solved, res.Undecided.empty());
    solved += res.Solved ? 1 : 0;
  }
  // Without this, a solver that left every cell at -2 would pass all the rounds.
  EXPECT_GT(solved, 0);
}

} // namespace
