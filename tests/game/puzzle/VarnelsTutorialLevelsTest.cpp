// The shipped tutorial levels fit their lessons: the cells each tip lets the player touch, the
// screen points its arrows and curves use, and a win once the last tip is done.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"

namespace {

struct TCell {
  int r, c;
};

class VarnelsTutorialLevelsTest : public ::testing::Test {
 protected:
  TVarnelsLogicPtr logic;

  void SetUp() override {
    logic = NewVarnelsLogic();
    logic->Setup(std::string(TEST_DATA_FOLDER) + "/MainGame/");
    logic->SetupData();
  }
  void TearDown() override {
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
  }

  TVarnelsLevelPtr Load(int n) {
    const TVarnelsLevelPtr level = LoadVarnelsLevelFile(std::string(TEST_DATA_FOLDER) +
                                                        "/MainGame/Levels/Tutorial-Level-" + std::to_string(n) + ".vl");
    if (level) logic->SetLevel(level);
    return level;
  }

  // One play frame's clue updates (Easy rules, as in every tutorial level).
  static void Frame(TVarnelsLevel& level) {
    for (int L = 0; L < level.Layers(); ++L) {
      for (const auto& line : level.LeftNumbers[L]) line->Update();
      for (const auto& line : level.TopNumbers[L]) line->Update();
    }
  }

  // The hand on cells of layer L: each must be coloured there (no mistake), and it is resolved
  // in every layer.
  static void Reveal(TVarnelsLevel& level, int L, const std::vector<TCell>& cells) {
    for (const TCell& cell : cells) {
      ASSERT_TRUE(level.Tile[L][cell.r][cell.c]->isColor()) << "layer " << L << " cell " << cell.r << "," << cell.c;
      for (int k = 0; k < level.Layers(); ++k) level.Tile[k][cell.r][cell.c]->isUncovered = 1;
    }
    Frame(level);
  }

  // The hammer on a cell of layer L: it must not be coloured there.
  static void Break(TVarnelsLevel& level, int L, TCell cell) {
    ASSERT_FALSE(level.Tile[L][cell.r][cell.c]->isColor()) << "layer " << L << " cell " << cell.r << "," << cell.c;
    level.Tile[L][cell.r][cell.c]->isUncovered = 1;
    Frame(level);
  }

  static bool Won(const TVarnelsLevel& level) {
    for (int L = 0; L < level.Layers(); ++L) {
      if (!level.isColorDone(L)) return false;
    }
    return true;
  }

  // Screen centre of a cell.
  static int CenterX(const TVarnelsLevel& level, int c) {
    return level.Tile[0][0][c]->GetX() + level.GetCurrTileSize() / 2;
  }
  static int CenterY(const TVarnelsLevel& level, int r) {
    return level.Tile[0][r][0]->GetY() + level.GetCurrTileSize() / 2;
  }
  static void ExpectNear(int actual, int expected, int tolerance, const char* what) {
    EXPECT_LE(std::abs(actual - expected), tolerance) << what << ": " << actual << " for " << expected;
  }
};

TEST_F(VarnelsTutorialLevelsTest, Level1RowsAndColumnsOneAtATime) {
  const TVarnelsLevelPtr level = Load(1);
  ASSERT_TRUE(level);
  TVarnelsLevel& l = *level;
  // Arrows: left of row 0 and row 1, above columns 0 and 1.
  ExpectNear(CenterY(l, 0), 426, 6, "row 0");
  ExpectNear(CenterY(l, 1), 490, 8, "row 1");
  ExpectNear(CenterX(l, 0), 753, 2, "column 0");
  ExpectNear(CenterX(l, 1), 830, 8, "column 1");
  EXPECT_GT(l.TopNumbers[0][0]->GetMinY(), 270);
  Reveal(l, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  Reveal(l, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  Reveal(l, 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}});
  Reveal(l, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  EXPECT_FALSE(Won(l));
  Reveal(l, 0, {{2, 2}});
  Frame(l);
  EXPECT_TRUE(Won(l));
}

TEST_F(VarnelsTutorialLevelsTest, Level2OnePlacementPerRow) {
  const TVarnelsLevelPtr level = Load(2);
  ASSERT_TRUE(level);
  TVarnelsLevel& l = *level;
  // Curves from the row clues (x 680 nearest, 617, 557) to the runs, at the rows' height.
  const auto& row4 = l.LeftNumbers[0][4]->Numbers;
  ASSERT_EQ(l.LeftNumbers[0][4]->ToString(), "1 3 ");
  ExpectNear(row4[0]->x, 680, 2, "clue 1 of row 4");
  ExpectNear(row4[1]->x, 617, 2, "clue 3 of row 4");
  ExpectNear(row4[0]->y, 750, 2, "row 4");
  ExpectNear(l.LeftNumbers[0][3]->Numbers[0]->y, 675, 4, "row 3");
  ASSERT_EQ(l.LeftNumbers[0][3]->ToString(), "2 2 ");
  ASSERT_EQ(l.LeftNumbers[0][2]->ToString(), "1 1 1 ");
  ExpectNear(l.LeftNumbers[0][2]->Numbers[2]->x, 557, 2, "third clue of row 2");
  ExpectNear(CenterX(l, 1), 825, 2, "column 1");
  ExpectNear(CenterX(l, 4), 1042, 2, "column 4");
  ExpectNear(CenterX(l, 2), 897, 2, "column 2");
  Frame(l);  // the empty rows 0 and 1 clear at once
  EXPECT_EQ(l.isRowUncovered(0, 0), 1);
  EXPECT_EQ(l.isRowUncovered(0, 1), 1);
  Reveal(l, 0, {{4, 0}, {4, 1}, {4, 2}, {4, 4}});
  Reveal(l, 0, {{3, 0}, {3, 1}, {3, 3}, {3, 4}});
  EXPECT_FALSE(Won(l));
  Reveal(l, 0, {{2, 0}, {2, 2}, {2, 4}});
  Frame(l);
  EXPECT_TRUE(Won(l));
}

TEST_F(VarnelsTutorialLevelsTest, Level3PlacementsHammerAndTools) {
  const TVarnelsLevelPtr level = Load(3);
  ASSERT_TRUE(level);
  TVarnelsLevel& l = *level;
  // Row 1 is "2 1": the three placements the tip cycles through all hold (1,1).
  ASSERT_EQ(l.LeftNumbers[0][1]->ToString(), "1 2 ");
  ExpectNear(l.LeftNumbers[0][1]->Numbers[0]->x, 680, 2, "clue 1 of row 1");
  ExpectNear(l.LeftNumbers[0][1]->Numbers[1]->x, 618, 2, "clue 2 of row 1");
  ExpectNear(l.LeftNumbers[0][1]->Numbers[0]->y, 450, 2, "row 1");
  ExpectNear(CenterX(l, 3), 970, 3, "column 3");
  ExpectNear(CenterX(l, 4), 1040, 3, "column 4");
  Reveal(l, 0, {{1, 1}});
  Break(l, 0, {2, 0});
  Reveal(l, 0, {{2, 2}, {2, 3}, {2, 4}});
  Reveal(l, 0, {{1, 0}, {1, 1}, {1, 3}});
  Reveal(l, 0, {{2, 2}, {3, 2}, {4, 2}});
  EXPECT_FALSE(Won(l));
  Reveal(l, 0, {{0, 3}});
  Frame(l);
  EXPECT_TRUE(Won(l));
}

TEST_F(VarnelsTutorialLevelsTest, Level4ThreeColours) {
  const TVarnelsLevelPtr level = Load(4);
  ASSERT_TRUE(level);
  TVarnelsLevel& l = *level;
  ASSERT_EQ(l.Layers(), 3);
  ASSERT_EQ(l.Rows, 10);
  ASSERT_EQ(l.Cols, 10);
  // Colour 0: exactly the cells on or below the diagonal, which the tip allows.
  std::vector<TCell> yellow;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      EXPECT_EQ(l.Tile[0][r][c]->isColor(), r >= c ? 1 : 0) << r << "," << c;
      if (r >= c) yellow.push_back({r, c});
    }
  }
  Reveal(l, 0, yellow);
  EXPECT_TRUE(l.isColorDone(0));
  l.CurrColor = 1;
  Reveal(l, 1, {{0, 8}, {0, 7}, {0, 6}, {1, 8}, {1, 7}, {1, 6}, {2, 8}, {2, 7}, {2, 6}});
  l.CurrColor = 2;
  Reveal(l, 2, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
  Reveal(l, 2, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}});
  Break(l, 2, {1, 5});
  std::vector<TCell> blue;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      if (l.Tile[2][r][c]->isColor()) blue.push_back({r, c});
    }
  }
  Reveal(l, 2, blue);
  EXPECT_TRUE(l.isColorDone(2));
  EXPECT_FALSE(l.isColorDone(1));
  l.CurrColor = 1;
  std::vector<TCell> white;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      if (l.Tile[1][r][c]->isColor()) white.push_back({r, c});
    }
  }
  Reveal(l, 1, white);
  Frame(l);
  EXPECT_TRUE(Won(l));
  // The tip texts stand above the grid and its clues (bar from y 10 to 170).
  EXPECT_GT(static_cast<int>(l.CurrY) - l.NumbersHeight() - l.GetCurrTileSize(), 170);
}

} // namespace
