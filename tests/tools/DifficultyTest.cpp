// The pass solver behind the difficulty measure, the combined score and the per-stage table.
#include <gtest/gtest.h>

#include <random>

#include "tools/leveltool/Difficulty.h"

namespace {

using namespace leveltool;

TVarnelsGrid Grid(const std::vector<std::string>& rows, const std::string& layers) {
  TVarnelsGrid g;
  g.Rows = static_cast<int>(rows.size());
  g.Cols = static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char ch : row) g.Cell.push_back(ch == '.' ? -1 : static_cast<int>(layers.find(ch)));
  }
  return g;
}

TEST(DifficultyTest, CountsPassesAndTheCellsTheFirstPassFixes) {
  struct TCase {
    std::vector<std::string> Rows;
    std::string Layers;
    int FirstPassFixed, Passes;
  };
  const std::vector<TCase> cases = {
      // Rows alone fix everything.
      {{"aaa", "a.a", "..."}, "a", 9, 1},
      // The columns of the first pass leave (1,2) and (2,2); the second pass's rows decide them.
      {{"aa.", "ab.", ".bb"}, "ab", 7, 2},
      // One cell.
      {{"a"}, "a", 1, 1},
  };
  for (const TCase& c : cases) {
    const TDifficulty d = MeasureDifficulty(BuildVarnelsClues(Grid(c.Rows, c.Layers), static_cast<int>(c.Layers.size())));
    EXPECT_TRUE(d.Solved) << c.Rows[0];
    EXPECT_EQ(d.Cells, static_cast<int>(c.Rows.size() * c.Rows[0].size())) << c.Rows[0];
    EXPECT_EQ(d.Colours, static_cast<int>(c.Layers.size())) << c.Rows[0];
    EXPECT_EQ(d.FirstPassFixed, c.FirstPassFixed) << c.Rows[0];
    EXPECT_EQ(d.Passes, c.Passes) << c.Rows[0];
    EXPECT_DOUBLE_EQ(d.Score, DifficultyScore(d.Cells, d.Colours, d.FirstPassShare(), d.Passes));
  }
  // A picture that needs a guess: nothing is fixed and it is not solved.
  const TDifficulty guess = MeasureDifficulty(BuildVarnelsClues(Grid({"a.", ".a"}, "a"), 1));
  EXPECT_FALSE(guess.Solved);
  EXPECT_EQ(guess.FirstPassFixed, 0);
  EXPECT_EQ(guess.Passes, 0);
  // Clues no picture fits, and clues of the wrong shape.
  TVarnelsClues bad = BuildVarnelsClues(Grid({"aa"}, "a"), 1);
  bad.RowRuns[0][0] = {3};
  EXPECT_FALSE(MeasureDifficulty(bad).Solved);
  bad.ColRuns[0].pop_back();
  const TDifficulty shape = MeasureDifficulty(bad);
  EXPECT_FALSE(shape.Solved);
  EXPECT_EQ(shape.Cells, 0);
}

// The passes reach the same end as the game's solver, which works its lines in another order.
TEST(DifficultyTest, SolvesExactlyThePicturesTheGameSolverSolves) {
  std::mt19937 rng(7);
  int solved = 0, unsolved = 0;
  for (int t = 0; t < 400; ++t) {
    TVarnelsGrid g;
    g.Rows = 2 + static_cast<int>(rng() % 7);
    g.Cols = 2 + static_cast<int>(rng() % 7);
    const int layers = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < g.Rows * g.Cols; ++i) g.Cell.push_back(static_cast<int>(rng() % (layers + 1)) - 1);
    const TVarnelsClues clues = BuildVarnelsClues(g, layers);
    const TVarnelsSolveResult game = SolveVarnelsClues(clues);
    const TDifficulty d = MeasureDifficulty(clues);
    ASSERT_EQ(d.Solved, game.Solved) << t;
    (d.Solved ? solved : unsolved) += 1;
    if (d.Solved) {
      EXPECT_GE(d.Passes, 1);
      EXPECT_EQ(d.Passes == 1, d.FirstPassFixed == d.Cells) << t;
    }
  }
  // Both kinds were tried.
  EXPECT_GT(solved, 20);
  EXPECT_GT(unsolved, 20);
}

TEST(DifficultyTest, ScoreGrowsWithSizeColoursPassesAndWhatTheFirstPassLeaves) {
  const double base = DifficultyScore(200, 2, 0.6, 3);
  EXPECT_GT(DifficultyScore(400, 2, 0.6, 3), base);
  EXPECT_GT(DifficultyScore(200, 3, 0.6, 3), base);
  EXPECT_GT(DifficultyScore(200, 2, 0.4, 3), base);
  EXPECT_GT(DifficultyScore(200, 2, 0.6, 5), base);
  EXPECT_GT(DifficultyScore(200, 2, 1.0, 1), 0.0);  // a one-pass picture still counts its size
  EXPECT_EQ(DifficultyScore(0, 2, 0.0, 3), 0.0);
}

TEST(DifficultyTest, TableGivesStageMediansAndTheirRankCorrelation) {
  EXPECT_EQ(Median({}), 0.0);
  EXPECT_EQ(Median({3, 1, 2}), 2.0);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);

  auto row = [](int stage, int level, double score) {
    TDifficultyRow r;
    r.Stage = stage;
    r.Level = level;
    r.Measure.Cells = 100;
    r.Measure.Colours = 2;
    r.Measure.FirstPassFixed = 50;
    r.Measure.Passes = 3;
    r.Measure.Score = score;
    return r;
  };
  // Medians 2, 5, 4: one swap among three stages. The tutorial (stage 0) is left out.
  const std::vector<TDifficultyRow> rows = {row(3, 1, 4), row(1, 1, 1), row(1, 2, 3), row(2, 1, 5),
                                            row(0, 1, 99)};
  EXPECT_DOUBLE_EQ(StageRankCorrelation(rows), 0.5);
  EXPECT_DOUBLE_EQ(StageRankCorrelation({row(1, 1, 1), row(2, 1, 2), row(3, 1, 3)}), 1.0);
  EXPECT_DOUBLE_EQ(StageRankCorrelation({row(1, 1, 3), row(2, 1, 2), row(3, 1, 1)}), -1.0);
  EXPECT_EQ(StageRankCorrelation({row(1, 1, 3)}), 0.0);

  const std::string table = DifficultyTable(rows);
  EXPECT_NE(table.find("\n  tut       1     100   100        2      50% ( 50%)     3.0        99.0    99.0  99.0\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\n    1       2     100   100        2      50% ( 50%)     3.0         1.0     2.0   3.0\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("rank correlation of the stage medians with the stage: 0.500\n"), std::string::npos) << table;
}

} // namespace
