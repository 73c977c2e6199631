// Mines: counts of fixture boards, the spreading through empty cells, losing on a mine, the win
// rule and the reward per flag, the random fields of the three sizes.
#include "game/minigames/mines/MinesModel.h"

#include <string>
#include <vector>

#include "engine/core/base/Report.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

// '*' mines.
const std::vector<std::string> kBoard = {
    "*..*.",
    ".....",
    "..*..",
    ".....",
};
// One mine in a corner: a click far from it opens everything else.
const std::vector<std::string> kOpen = {
    "*....",
    ".....",
    ".....",
    ".....",
};

class MinesTest : public MiniGameFixture {
 protected:
  TMinesModel model;

  // 'u' uncovered, '.' covered.
  std::vector<std::string> Uncovered() const {
    std::vector<std::string> rows(model.Rows, std::string(model.Cols, '.'));
    for (int r = 0; r < model.Rows; ++r) {
      for (int c = 0; c < model.Cols; ++c) {
        if (model.Tile(r, c).isUncovered) rows[r][c] = 'u';
      }
    }
    return rows;
  }
};

TEST_F(MinesTest, CountsOfFixtureBoards) {
  const struct {
    std::vector<std::string> board, counts;  // '*' for a mine
  } cases[] = {
      {kBoard, {"*11*1", "12221", "01*10", "01110"}},
      {{"***", "*.*", "***"}, {"***", "*8*", "***"}},
      {{".*", ".."}, {"1*", "11"}},
  };
  for (const auto& k : cases) {
    model.SetBoard(k.board);
    std::vector<std::string> got(model.Rows, std::string(model.Cols, ' '));
    for (int r = 0; r < model.Rows; ++r) {
      for (int c = 0; c < model.Cols; ++c) {
        got[r][c] = model.Tile(r, c).isMine ? '*' : static_cast<char>('0' + model.Tile(r, c).Counter);
      }
    }
    EXPECT_EQ(got, k.counts);
  }
}

TEST_F(MinesTest, UncoveringSpreadsThroughEmptyCellsToTheirOrthogonalNeighbours) {
  const struct {
    const char* name;
    std::vector<std::string> board;
    int r, c;
    std::vector<std::string> uncovered;
  } cases[] = {
      {"numbered cell opens alone", kBoard, 1, 1, {".....", ".u...", ".....", "....."}},
      // The numbered cell (1, 1), diagonal to the opened area, stays covered.
      {"empty cell opens its neighbours", kBoard, 3, 0, {".....", "u....", "uu...", "uu..."}},
      {"spread through every empty cell", kOpen, 3, 4, {".uuuu", "uuuuu", "uuuuu", "uuuuu"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    model.SetBoard(k.board);
    EXPECT_TRUE(model.Uncover(k.r, k.c));
    EXPECT_EQ(Uncovered(), k.uncovered);
    EXPECT_EQ(model.Moves, 1);
    EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  }
}

TEST_F(MinesTest, FlaggedMineClickedLoses) {
  model.SetBoard(kBoard);
  EXPECT_TRUE(model.ToggleFlag(0, 0));
  EXPECT_TRUE(model.Uncover(0, 0));  // a flag does not protect the cell
  EXPECT_EQ(model.Update(), TMiniGameEvent::Lost);
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_TRUE(model.Tile(0, 0).isError);
  EXPECT_FALSE(model.Tile(0, 3).isError);
  // Every mine shows; nothing else opens, and the game takes no more clicks.
  EXPECT_EQ(Uncovered(), (std::vector<std::string>{"u..u.", ".....", "..u..", "....."}));
  EXPECT_FALSE(model.IsGameActive());
  EXPECT_FALSE(model.Uncover(3, 0));
  EXPECT_FALSE(model.ToggleFlag(3, 0));
  EXPECT_EQ(model.Moves, 1);
}

TEST_F(MinesTest, WinNeedsEveryMineFlaggedAndEveryOtherCellUncovered) {
  enum Step { kOpenAll, kFlagMine, kFlagAll, kFlagSafeThenOpen };
  const struct {
    const char* name;
    std::vector<Step> steps;
    TMiniGameEvent event;
    int flags;
  } cases[] = {
      {"mine not flagged", {kOpenAll}, TMiniGameEvent::None, 0},
      {"safe cell still covered", {kFlagMine}, TMiniGameEvent::None, 1},
      {"every cell flagged, safe cells covered", {kFlagAll}, TMiniGameEvent::None, 20},
      {"complete", {kOpenAll, kFlagMine}, TMiniGameEvent::Won, 1},
      // The flag stays on the cell that was opened under it and still pays.
      {"flag on a safe cell opened afterwards", {kFlagSafeThenOpen, kFlagMine}, TMiniGameEvent::Won, 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    model.SetBoard(kOpen);
    for (const Step s : k.steps) {
      switch (s) {
        case kOpenAll:
          model.Uncover(3, 4);
          break;
        case kFlagMine:
          model.ToggleFlag(0, 0);
          break;
        case kFlagAll:
          for (int i = 0; i < 20; ++i) model.ToggleFlag(i / 5, i % 5);
          break;
        case kFlagSafeThenOpen:
          model.ToggleFlag(3, 4), model.Uncover(3, 4);
          break;
      }
    }
    EXPECT_EQ(model.Update(), k.event);
    EXPECT_EQ(model.MarkedMines, k.flags);
    EXPECT_EQ(model.GetCash(), 10 * k.flags);
  }
}

TEST_F(MinesTest, FlagsToggleOnCoveredCellsOnly) {
  model.SetBoard(kBoard);
  model.Uncover(1, 1);
  EXPECT_FALSE(model.ToggleFlag(1, 1));  // uncovered
  EXPECT_FALSE(model.ToggleFlag(4, 0));  // off the board
  EXPECT_FALSE(model.Uncover(1, 1));     // already open: no move counted
  EXPECT_TRUE(model.ToggleFlag(2, 0));
  model.Update();
  EXPECT_EQ(model.MarkedMines, 1);
  EXPECT_TRUE(model.ToggleFlag(2, 0));
  model.Update();
  EXPECT_EQ(model.MarkedMines, 0);
  EXPECT_EQ(model.Moves, 1);
}

TEST_F(MinesTest, RandomFieldsOfTheThreeSizes) {
  const struct { int level, rows, cols, mines; } cases[] = {{1, 12, 12, 20}, {2, 18, 18, 40}, {3, 20, 25, 60}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.level);
    model.SetLevel(k.level);
    ASSERT_EQ(model.Rows, k.rows);
    ASSERT_EQ(model.Cols, k.cols);
    int mines = 0;
    for (int r = 0; r < model.Rows; ++r) {
      for (int c = 0; c < model.Cols; ++c) mines += model.Tile(r, c).isMine;
    }
    EXPECT_EQ(mines, k.mines);
    EXPECT_TRUE(model.IsGameActive());
  }
  // The same seed gives the same field.
  SeedRnd(9);
  model.SetLevel(1);
  std::vector<int> first;
  for (int i = 0; i < 144; ++i) first.push_back(model.Tile(i / 12, i % 12).isMine);
  SeedRnd(9);
  model.SetLevel(1);
  for (int i = 0; i < 144; ++i) EXPECT_EQ(model.Tile(i / 12, i % 12).isMine, first[i]);

  const int errors = ReportErrorCount();
  model.SetLevel(4);
  EXPECT_EQ(ReportErrorCount(), errors + 1);
  EXPECT_FALSE(model.HasBoard());
  EXPECT_FALSE(model.Uncover(0, 0));
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
}

}  // namespace
