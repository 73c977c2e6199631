// Level model and level file: clues, layout, done tests, shipped and saved form, palette.
#include "engine/core/runtime/TestReset.h"
#include "game/puzzle/VarnelsLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own logic with small injected tables and its own temporary
// folder. Tests write level text there and load it back; the loader takes no logic argument, so
// palette and sizes come from the current logic, and a level that loads becomes the current level.
class VarnelsLevelTest : public ::testing::Test {
 protected:
  TVarnelsLogicPtr logic;
  fs::path dir;

  void SetUp() override {
    logic = NewVarnelsLogic();
    // Injected tables: 28 colours (colour k has red k), tile sizes 10, 20, ..., number sizes.
    for (int k = 0; k < 28; ++k) logic->RGBS.push_back(NewRGB(k, 100, 100, 1, 1, k));
    // The index i stands for 10 * (i + 1) pixels, so the "Size = 1" that Shipped writes means 20
    // px tiles. The layout test computes its positions from this.
    logic->TileSize = {10, 20, 30, 40, 50, 60, 70};
    // Width, then height. "NumberSize = 2" in Shipped picks 20 x 16, and clue steps follow from
    // it: 1.3 * 20 = 26 px sideways.
    logic->NumberImgSize = {{8, 6}, {10, 8}, {20, 16}, {24, 20}, {30, 24}, {40, 30}};
    // Set by hand because the tables above are filled directly instead of by Setup.
    logic->isLoaded = 1;
    // The test's name is part of the path, so tests of this fixture don't share files; a folder
    // left by an earlier run is removed before it is created again.
    dir = fs::path(::testing::TempDir()) /
          ("varnels_level_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ResetEngineCoreForTests();
  }
  void TearDown() override {
    // The current logic and level are global and would outlive the fixture, so both are cleared
    // before the next test starts.
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    fs::remove_all(dir);
  }

  // Writes in binary mode so line ends stay as given on every platform. The temporary stream
  // closes at the end of its statement, so the file is complete before the path is returned. A
  // second call with the same name replaces the file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A shipped level: rows of palette numbers separated by blanks.
  static std::string Shipped(const std::string& colors, int rows, int cols, const std::vector<std::string>& grid,
                             const std::string& extra = "Mistakes = 0, 5\n") {
    // Dims comes from the arguments and not from the grid, which lets the failure cases write a
    // size that disagrees with the rows. The extra text lands inside the Data block, so it can
    // replace the default Mistakes line or add further entries.
    std::string s = "Data{\nColors = \"" + colors + "\"\nSize = 1\nNumberSize = 2\nDims = " + std::to_string(rows) +
                    ", " + std::to_string(cols) + "\nPosition = 100, 50\n" + extra + "}\nRows{\n";
    for (size_t r = 0; r < grid.size(); ++r) s += "Row" + std::to_string(r) + " = \"" + grid[r] + "\"\n";
    return s + "}\n";
  }

  TVarnelsLevelPtr LoadShipped(const std::vector<std::string>& grid, const std::string& colors = "1 3 ") {
    // Counts cells by text length, which holds only for one-digit palette numbers with single
    // blanks: "1 1 0 3" has 7 characters, (7 + 1) / 2 = 4 columns. An empty grid gives 0 columns.
    const int cols = static_cast<int>(grid.empty() ? 0 : (grid[0].size() + 1) / 2);
    const std::string path = Write("level.vl", Shipped(colors, static_cast<int>(grid.size()), cols, grid));
    return LoadVarnelsLevelFile(path);
  }

  // Keeps the list order, in which the clue nearest the grid comes first; that is the reverse of
  // reading order, so "xx.x" gives 1, 2.
  static std::vector<int> Clues(const TVarnelsNumberLinePtr& line) {
    std::vector<int> v;
    for (const auto& n : line->Numbers) v.push_back(n->NumIndex);
    return v;
  }
};

TEST_F(VarnelsLevelTest, BuildsCluesNearestTheGridFirst) {
  // Line pattern (x coloured) -> clues in list order.
  const struct {
    std::string line;
    std::vector<int> clues;
  } cases[] = {
      {"xx.x", {1, 2}},     // 2 is drawn above / left of 1; 1 stands next to the grid
      {"....", {0}},        // the one "0" clue
      {"x.x.", {1, 1}},     // one empty cell between runs: two clues
      {"..xx", {2}},        // a run reaching the last cell
      {"xxxx", {4}},
      {"x..xx.xxx", {3, 2, 1}},
  };
  for (const auto& tc : cases) {
    const int n = static_cast<int>(tc.line.size());
    // The same pattern is tried both ways: as a column with one cell per row, and as a single row
    // with blanks between cells. "xx.x" becomes four rows 1, 1, 0, 1 and the one row "1 1 0 1".
    std::vector<std::string> column, row(1);
    for (char ch : tc.line) {
      column.push_back(ch == 'x' ? "1" : "0");
      row[0] += std::string(row[0].empty() ? "" : " ") + (ch == 'x' ? "1" : "0");
    }
    // With a single colour there is one layer, so its clues sit at layer index 0.
    const TVarnelsLevelPtr asColumn = LoadShipped(column, "1 ");
    ASSERT_TRUE(asColumn) << tc.line;
    EXPECT_EQ(Clues(asColumn->TopNumbers[0][0]), tc.clues) << tc.line;
    const TVarnelsLevelPtr asRow = LoadShipped(row, "1 ");
    ASSERT_TRUE(asRow) << tc.line;
    EXPECT_EQ(Clues(asRow->LeftNumbers[0][0]), tc.clues) << tc.line;
    EXPECT_EQ(asRow->LeftNumbers[0][0]->isHorizontal, 1);
    EXPECT_EQ(static_cast<int>(asRow->TopNumbers[0].size()), n);
  }
  // Run tiles in grid order, the "0" clue without tiles, texts and border tiles.
  const TVarnelsLevelPtr level = LoadShipped({"1", "1", "0", "1"}, "1 ");
  ASSERT_TRUE(level);
  // Clue values are there right after loading. The tests make this call before they read border
  // tiles or update lines.
  level->InitNumbersPointers();
  const auto& numbers = level->TopNumbers[0][0]->Numbers;
  ASSERT_EQ(numbers.size(), 2u);
  // The column is 1, 1, 0, 1, so entry 1 is the run of two in rows 0-1 and entry 0 the single cell
  // in row 3. Within a run the tiles still go from top to bottom.
  EXPECT_EQ(numbers[1]->Tiles[0]->r, 0);
  EXPECT_EQ(numbers[1]->Tiles[1]->r, 1);
  EXPECT_EQ(level->TopNumbers[0][0]->ToString(), "1 2 ");
  // Index 0 is the cell before the run and 1 the cell after it, null where the run touches the
  // grid's edge. The empty cell in row 2 is border to both runs: after the upper one, before the
  // lower one.
  EXPECT_EQ(numbers[1]->BorderTile[0], nullptr);
  EXPECT_EQ(numbers[1]->BorderTile[1], level->Tile[0][2][0]);
  EXPECT_EQ(numbers[0]->BorderTile[0], level->Tile[0][2][0]);
  EXPECT_EQ(numbers[0]->BorderTile[1], nullptr);
  EXPECT_EQ(numbers[0]->Color, logic->RGBS[0]);
  EXPECT_TRUE(level->LeftNumbers[0][2]->Numbers[0]->Tiles.empty());
  EXPECT_EQ(level->LeftNumbers[0][2]->ToString(), "0 ");
}

TEST_F(VarnelsLevelTest, LoadsTheShippedFormWithItsDefaults) {
  const TVarnelsLevelPtr level = LoadShipped({"1 1 0 3", "0 3 3 0", "1 0 0 0"});
  ASSERT_TRUE(level);
  EXPECT_EQ(GetCurrentVarnelsLevel(), level);
  EXPECT_EQ(level->Layers(), 2);  // "1 3 " with its trailing blank
  EXPECT_EQ(level->ColorsIndex, (std::vector<int>{1, 3}));
  EXPECT_EQ(level->Colors[1], logic->RGBS[2]);
  EXPECT_EQ(level->Rows, 3);
  EXPECT_EQ(level->Cols, 4);
  EXPECT_EQ(level->Hints, 3);  // no "Hints"
  EXPECT_EQ(level->MaxMistakes, 5);
  // Each colour has its own full layer of tiles. ColorIndex is the palette number minus 1 in the
  // layer of that colour and -1 in the others: the 3 at row 0, column 3 is 2 in layer 1.
  EXPECT_EQ(level->Tile[0][0][0]->ColorIndex, 0);
  EXPECT_EQ(level->Tile[1][0][0]->ColorIndex, -1);
  EXPECT_EQ(level->Tile[1][0][3]->ColorIndex, 2);
  // Looks across the layers: cell (1,1) holds palette number 3, so the result is 2, and -1 means
  // that no layer colours the cell.
  EXPECT_EQ(level->GetTileColorIndex(1, 1), 2);
  EXPECT_EQ(level->GetTileColorIndex(1, 0), -1);
  EXPECT_EQ(level->GetColorArrayIndex(3), 1);
  // An unknown palette number gives 0, the same result as the first layer, so 0 alone doesn't
  // prove that the level has the colour. The lookup by index below does tell them apart with -1.
  EXPECT_EQ(level->GetColorArrayIndex(7), 0);
  EXPECT_EQ(level->GetColorNumberByIndex(7), -1);
  EXPECT_EQ(level->GetColorRGB(1), logic->RGBS[2]);
  EXPECT_EQ(level->GetColorRGB(2), nullptr);

  // One "Mistakes" value gives MaxMistakes 0; "Hints" 0 stays 0.
  const std::string path =
      Write("one.vl", Shipped("1 ", 1, 1, {"1"}, "Mistakes = 2\nHints = 0\nTime = 4, 5\nScore = 7\nStarsLost = 1\n"));
  const TVarnelsLevelPtr one = LoadVarnelsLevelFile(path);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Mistakes, 2);
  EXPECT_EQ(one->MaxMistakes, 0);
  EXPECT_EQ(one->Hints, 0);
  EXPECT_EQ(one->Minutes, 4);
  EXPECT_EQ(one->Seconds, 5);
  EXPECT_EQ(one->Score, 7);
  EXPECT_EQ(one->StarsLost, 1);
}

TEST_F(VarnelsLevelTest, LaysOutTilesAndCluesWithGapsEveryFifthLine) {
  // Six rows and seven columns are just enough to pass the second gap, which comes before row 5
  // and column 5.
  std::vector<std::string> grid(6, "1 0 1 0 1 0 1");
  const TVarnelsLevelPtr level = LoadShipped(grid, "1 ");
  ASSERT_TRUE(level);
  // Tile size index 1 = 20 px, a 2 px gap before rows and columns 0 and 5.
  EXPECT_EQ(level->GetCurrTileSize(), 20);
  EXPECT_FLOAT_EQ(level->Tile[0][0][0]->x, 102);
  EXPECT_FLOAT_EQ(level->Tile[0][0][0]->y, 52);
  EXPECT_FLOAT_EQ(level->Tile[0][0][4]->x, 102 + 80);
  // Two gaps precede column 5: 100 + 2 * 2 + 5 * 20 = 204. Column 4 has only the first gap: 100 +
  // 2 + 4 * 20 = 182.
  EXPECT_FLOAT_EQ(level->Tile[0][0][5]->x, 104 + 100);
  EXPECT_FLOAT_EQ(level->Tile[0][5][6]->y, 54 + 100);
  EXPECT_EQ(level->GetFirstTileX(), 102);
  // From the level's position to the right edge of the last tile, leading gap included: 204 + 20 +
  // 20 - 100 = 144.
  EXPECT_FLOAT_EQ(level->Width, 104 + 120 + 20 - 100);
  EXPECT_FLOAT_EQ(level->Height, 154 + 20 - 50);
  // Row 0 has clues 1 1 1 1: from half a tile left of the grid, 26 px apart (1.3 x 20 wide).
  const auto& row = level->LeftNumbers[0][0]->Numbers;
  ASSERT_EQ(row.size(), 4u);
  // Clues are placed by centre line: the first tile starts at 102, half a tile is 10, so x = 92,
  // and y = 52 + 10 = 62 is the middle of the row.
  EXPECT_EQ(row[0]->x, 92);
  EXPECT_EQ(row[0]->y, 62);
  EXPECT_EQ(row[3]->x, 92 - 3 * 26);
  // Column 0 has the clue 6 only; column 1 the clue 0. Steps of 1.3 x 16 high = 20.
  EXPECT_EQ(level->TopNumbers[0][0]->Numbers[0]->x, 112);
  EXPECT_EQ(level->TopNumbers[0][0]->Numbers[0]->y, 42);
  // The space the clues take beyond the level's position, measured to the farthest one: row 0
  // reaches x = 14, so 100 - 14 = 86.
  EXPECT_EQ(level->NumbersWidth(), 100 - (92 - 78));
  EXPECT_EQ(level->NumbersHeight(), 50 - 42);
  // Moving the level moves everything; a position comes back truncated to whole pixels.
  level->SetPosition(10.75f, 20.5f);
  EXPECT_FLOAT_EQ(level->Tile[0][0][0]->x, 12.75f);
  EXPECT_EQ(row[0]->x, 2);
  level->SetNumberSize(5);
  // Number size 5 is 40 wide, and 1.3 * 40 = 52 px between neighbours; the clues move at once
  // without a reload.
  EXPECT_EQ(level->LeftNumbers[0][0]->Numbers[1]->x, level->LeftNumbers[0][0]->Numbers[0]->x - 52);
  level->SetSize(3);
  EXPECT_EQ(level->Tile[0][0][0]->Size, 3);
  EXPECT_FLOAT_EQ(level->Tile[0][0][1]->x, 12.75f + 40);
}

TEST_F(VarnelsLevelTest, EasyRulesClearALineOnceEveryRunIsRevealed) {
  const TVarnelsLevelPtr level = LoadShipped({"1 1 0 3", "0 0 0 0", "1 0 3 0"});
  ASSERT_TRUE(level);
  level->InitNumbersPointers();
  const auto row0 = level->LeftNumbers[0][0];
  // Nothing is revealed yet, so the update must not resolve anything in a line that has a run.
  row0->Update();
  EXPECT_EQ(row0->isDone(), 0);
  // The "0" line of row 1 is done and resolved at once.
  level->LeftNumbers[0][1]->Update();
  EXPECT_EQ(level->LeftNumbers[0][1]->isDone(), 1);
  EXPECT_EQ(level->isRowUncovered(0, 1), 1);
  EXPECT_EQ(level->isRowUncovered(1, 1), 0);  // only in its own layer
  // Revealing the run: the clue's tiles are done, the border tile (0,2) not yet.
  level->Tile[0][0][0]->isUncovered = 1;
  level->Tile[0][0][1]->isUncovered = 1;
  EXPECT_EQ(row0->Numbers[0]->isDoneTileOnly(), 1);
  // The run starts at column 0 and has no cell before it; a missing border tile counts as done,
  // otherwise runs at the edge could never finish.
  EXPECT_EQ(row0->Numbers[0]->isBorderTileDone(0), 1);
  EXPECT_EQ(row0->Numbers[0]->isBorderTileDone(1), 0);
  EXPECT_EQ(row0->Numbers[0]->isDone(), 0);
  row0->Update();  // the next update resolves the rest of the line
  EXPECT_EQ(row0->isDone(), 1);
  EXPECT_EQ(level->isRowUncovered(0, 0), 1);
  // Clearing row 0 of layer 0 resolves cell (0,3) there, but the same cell in layer 1 holds a
  // colour still to be found and stays covered.
  EXPECT_EQ(level->Tile[1][0][3]->isUncovered, 0);
  EXPECT_EQ(row0->Numbers[0]->isDone(), 1);
  // A layer is done when all its lines are done after their update.
  EXPECT_EQ(level->isColorDone(1), 0);
  // These are the two coloured cells of layer 1. Rows and columns are both updated afterwards,
  // since each line clears its own empty cells and the layer counts as done only through its
  // lines.
  level->Tile[1][0][3]->isUncovered = 1;
  level->Tile[1][2][2]->isUncovered = 1;
  for (const auto* lines : {&level->LeftNumbers[1], &level->TopNumbers[1]}) {
    for (const auto& line : *lines) line->Update();
  }
  EXPECT_EQ(level->isColorDone(1), 1);
  EXPECT_EQ(IsVarnelsColorDone(1), 1);
  EXPECT_EQ(level->isColorDone(2), 0);
  EXPECT_EQ(level->isTileColored(0, 3), 1);
  EXPECT_EQ(level->isTileColored(2, 0), -1);  // coloured, not resolved
  // Row 1 was resolved in layer 0 above, yet the cell carries no colour and so still gives -1.
  EXPECT_EQ(level->isTileColored(1, 1), -1);  // empty
}

TEST_F(VarnelsLevelTest, HardRulesNeedEveryCellOfALineResolved) {
  logic->isHard = 1;
  const TVarnelsLevelPtr level = LoadShipped({"1 1 0 0", "0 0 0 0"}, "1 ");
  ASSERT_TRUE(level);
  level->InitNumbersPointers();
  const auto row0 = level->LeftNumbers[0][0];
  level->Tile[0][0][0]->isUncovered = 1;
  level->Tile[0][0][1]->isUncovered = 1;
  row0->Update();
  EXPECT_EQ(row0->isDone(), 0);  // no auto-clearing of a revealed run
  // The run's own tiles are revealed, but the border cell (0,2) isn't, and under these rules the
  // player has to resolve it.
  EXPECT_EQ(row0->Numbers[0]->isDone(), 0);
  EXPECT_EQ(level->Tile[0][0][2]->isUncovered, 0);
  level->Tile[0][0][2]->isUncovered = 1;
  level->Tile[0][0][3]->isUncovered = 1;
  row0->Update();
  EXPECT_EQ(row0->isDone(), 1);
  EXPECT_EQ(row0->Numbers[0]->isDone(), 1);
  // "0" lines are still resolved automatically.
  level->LeftNumbers[0][1]->Update();
  EXPECT_EQ(level->LeftNumbers[0][1]->isDone(), 1);
  EXPECT_EQ(level->isRowUncovered(0, 1), 1);
}

TEST_F(VarnelsLevelTest, SavedLevelReloadsWithIdenticalData) {
  const TVarnelsLevelPtr level = LoadShipped({"1 1 0 3", "0 3 3 0", "1 0 0 0"});
  ASSERT_TRUE(level);
  level->Tile[0][0][0]->isUncovered = 1;
  level->Tile[1][1][2]->isX = 1;
  level->Tile[1][2][3]->isDot = 1;
  level->Mistakes = 2;
  level->MaxMistakes = 4;
  // Zero differs from the 3 that a file without "Hints" gets, so this shows that the value is
  // really written and read.
  level->Hints = 0;
  level->Score = 12;
  level->Minutes = 3;
  level->Seconds = 59;
  level->SecondsForStars = 17;
  level->StarsLost = 2;
  // The fractions are dropped on the way through the file: the position comes back as 100, 50.
  level->SetPosition(100.9f, 50.2f);
  const std::string path = (dir / "save.Level").string();
  ASSERT_TRUE(SaveVarnelsLevelFile(*level, path));
  const TVarnelsLevelPtr back = LoadVarnelsLevelFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ColorsIndex, level->ColorsIndex);
  EXPECT_EQ(back->Rows, level->Rows);
  EXPECT_EQ(back->Cols, level->Cols);
  for (int L = 0; L < 2; ++L) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(back->Tile[L][r][c]->Save(), level->Tile[L][r][c]->Save()) << L << r << c;
      }
    }
    // The saved text holds tiles but no clues, so equal clues mean that loading rebuilt them from
    // the tiles.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(back->TopNumbers[L][c]->ToString(), level->TopNumbers[L][c]->ToString());
  }
  EXPECT_EQ(back->Mistakes, 2);
  EXPECT_EQ(back->MaxMistakes, 4);
  EXPECT_EQ(back->Hints, 0);
  EXPECT_EQ(back->Score, 12);
  EXPECT_EQ(back->Minutes, 3);
  EXPECT_EQ(back->Seconds, 59);
  EXPECT_EQ(back->SecondsForStars, 17);
  EXPECT_EQ(back->StarsLost, 2);
  EXPECT_EQ(back->CurrTileSize, 1);
  EXPECT_EQ(back->CurrNumberSize, 2);
  EXPECT_FLOAT_EQ(back->CurrX, 100);
  EXPECT_FLOAT_EQ(back->CurrY, 50);
  // Saving again over the file replaces it whole.
  back->Score = 13;
  ASSERT_TRUE(SaveVarnelsLevelFile(*back, path));
  EXPECT_EQ(LoadVarnelsLevelFile(path)->Score, 13);
  // Saving doesn't create missing folders; it returns false.
  EXPECT_FALSE(SaveVarnelsLevelFile(*back, (dir / "missing" / "x.Level").string()));
}

TEST_F(VarnelsLevelTest, WriterTextIsTheSavedForm) {
  const TVarnelsLevelPtr level = LoadShipped({"1 0", "3 1"});
  ASSERT_TRUE(level);
  level->Tile[1][1][0]->isUncovered = 1;
  level->Tile[0][0][1]->isX = 1;
  const std::string path = (dir / "golden.Level").string();
  ASSERT_TRUE(SaveVarnelsLevelFile(*level, path));
  std::string text;
  ASSERT_TRUE(plat::LoadText(path, text));
  // Pins the exact text, including tabs, entry order and the empty last line. In a tile the first
  // number is the colour index, the second isUncovered and the third isX: the tile revealed above
  // reads "2|1|0|0", the crossed one "-1|0|1|0".
  EXPECT_EQ(text,
            "Data{\n"
            "\tColors = \"1 3 \"\n"
            "\tSize = 1\n"
            "\tNumberSize = 2\n"
            "\tDims = 2, 2\n"
            "\tScore = 0\n"
            "\tMistakes = 0, 5\n"
            "\tPosition = 100, 50\n"
            "\tHints = 3\n"
            "\tSecondsForStars = 0\n"
            "\tTime = 0, 0\n"
            "\tStarsLost = 0\n"
            "}\n"
            "rows{\n"
            "\tWasSaved = 1\n"
            "\tColor0{\n"
            "\t\tRow0 = \"0|0|0|0 -1|0|1|0\"\n"
            "\t\tRow1 = \"-1|0|0|0 0|0|0|0\"\n"
            "\t}\n"
            "\tColor1{\n"
            "\t\tRow0 = \"-1|0|0|0 -1|0|0|0\"\n"
            "\t\tRow1 = \"2|1|0|0 -1|0|0|0\"\n"
            "\t}\n"
            "}\n"
            "\n");
}

TEST_F(VarnelsLevelTest, UnplayableFilesDoNotLoad) {
  // A saved level of one row and two columns in two layers; the two marks are replaced by the row
  // text of layer 0 and layer 1, not by printf.
  const std::string saved2x1 =
      "Data{\nColors = \"1 3 \"\nDims = 1, 2\n}\nrows{\nWasSaved = 1\nColor0{\nRow0 = \"%s\"\n}\nColor1{\nRow0 = "
      "\"%t\"\n}\n}\n";
  auto saved = [&](const std::string& a, const std::string& b) {
    std::string s = saved2x1;
    s.replace(s.find("%s"), 2, a);
    s.replace(s.find("%t"), 2, b);
    return s;
  };
  // Holds 26 cells, so the row agrees with "Dims 1 x 26" and the size limit of 25 is what fails.
  const std::string row25 = [] {
    std::string s = "1";
    for (int i = 1; i < 26; ++i) s += " 1";
    return s;
  }();
  // The second text is only a part of the expected message, searched for in everything the load
  // reported, so a case may produce other problems as well.
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {"", "no block \"Data\""},
      {"Data{\nColors = \"\"\nDims = 1, 1\n}\nRows{\nRow0 = \"0\"\n}\n", "1 to 4 colours, this one 0"},
      {Shipped("1 2 3 4 5 ", 1, 1, {"1"}), "1 to 4 colours, this one 5"},
      {Shipped("1 1 ", 1, 1, {"1"}), "palette number 1 is given twice"},
      {Shipped("29 ", 1, 1, {"29"}), "palette number 29 is outside the palette (1-28)"},
      {Shipped("x ", 1, 1, {"0"}), "colour \"x\" is not a palette number"},
      {Shipped("1 ", 0, 1, {}), "Dims 0 x 1 is outside 1-25"},
      {Shipped("1 ", 1, 26, {row25}), "Dims 1 x 26"},
      {"Data{\nColors = \"1\"\nDims = 1, 1\nSize = 7\n}\nRows{\nRow0 = \"1\"\n}\n", "Size 7 is not a tile size"},
      {"Data{\nColors = \"1\"\nDims = 1, 1\nNumberSize = -1\n}\nRows{\nRow0 = \"1\"\n}\n", "NumberSize -1"},
      {"Data{\nColors = \"1\"\nDims = 1, 1\n}\n", "no block \"Rows\""},
      {Shipped("1 ", 2, 2, {"1 0"}), "no entry \"Row1\""},
      {Shipped("1 ", 1, 2, {"1"}), "Row0 has 1 cells, not 2"},
      {Shipped("1 ", 1, 2, {"1 0 1"}), "Row0 has 3 cells, not 2"},
      {Shipped("1 ", 1, 2, {"1 4"}), "row 0 column 1: \"4\" is neither 0 nor a palette number of the level"},
      {Shipped("1 ", 1, 2, {"1 a"}), "\"a\" is neither"},
      {saved("0|1|0|0 -1|0|0|0", "-1|0|0|0"), "Color1 Row0 has 1 cells, not 2"},
      {saved("0|1|0|0 2|0|0|0", "-1|0|0|0 2|0|0|0"), "Color0 row 0 column 1: tile \"2|0|0|0\" has a colour index"},
      {saved("0|1|0|0 x|0|0|0", "-1|0|0|0 2|0|0|0"), "tile \"x|0|0|0\""},
      {saved("0|1|0|0 0|0|0|0", "2|0|0|0 -1|0|0|0"), "row 0 column 0 is coloured in layers 0 and 1"},
      {"Data{\nColors = \"1 3\"\nDims = 1, 1\n}\nrows{\nWasSaved = 1\nColor0{\nRow0 = \"0\"\n}\n}\n",
       "no block \"Color1\""},
  };
  // A level that loads properly first, so each failed load below can be shown to leave the current
  // level alone.
  const TVarnelsLevelPtr before = LoadShipped({"1"}, "1 ");
  ASSERT_TRUE(before);
  for (const auto& tc : cases) {
    // Counters start from zero for each case, so the error checked below belongs to this load and
    // not to an earlier one.
    ResetReportsForTests();
    std::vector<std::string> problems;
    EXPECT_EQ(LoadVarnelsLevelFile(Write("bad.vl", tc.text), &problems), nullptr) << tc.text;
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(tc.problem), std::string::npos) << tc.text << "\ngave: " << all;
    EXPECT_GT(ReportErrorCount(), 0);
    EXPECT_EQ(GetCurrentVarnelsLevel(), before);
  }
  std::vector<std::string> problems;
  EXPECT_EQ(LoadVarnelsLevelFile((dir / "none.vl").string(), &problems), nullptr);
  EXPECT_EQ(problems, std::vector<std::string>{"file not found"});
  // The level text itself is fine this time; without palette colours it still can't load.
  logic->RGBS.clear();
  problems.clear();
  EXPECT_EQ(LoadVarnelsLevelFile(Write("ok.vl", Shipped("1 ", 1, 1, {"1"})), &problems), nullptr);
  EXPECT_EQ(problems, std::vector<std::string>{"no puzzle palette is loaded"});
}

TEST_F(VarnelsLevelTest, ReadsThePalette) {
  const std::string path =
      Write("RGBS.txt", "RGBS{\n\ti = 4\n\tRGB1 = 200, 40, 40\n\tRGB2 = 1, 2\n\tRGB4 = 9, 8, 7\n}\n");
  // Entries are numbered from 1 and stored from 0, and "i" sets the count: RGB4 lands at index 3,
  // and the absent RGB3 still takes its place, which keeps later colours at their numbers. The
  // last value of the text form is that index.
  const std::vector<TRGBPtr> palette = LoadRGBSPalette(path);
  ASSERT_EQ(palette.size(), 4u);
  EXPECT_EQ(palette[0]->ToString(), "200,40,40,1,1,0");
  EXPECT_EQ(palette[1]->ToString(), "1,2,0,1,1,1");  // a missing value reads as 0
  EXPECT_EQ(palette[2]->ToString(), "0,0,0,1,1,2");  // a missing entry is black
  EXPECT_EQ(palette[3]->ToString(), "9,8,7,1,1,3");
  // The count comes from the file, so it is capped; two billion must not turn into an allocation
  // of that size.
  EXPECT_TRUE(LoadRGBSPalette(Write("huge.txt", "RGBS{\ni = 2000000000\n}\n")).size() <= 4096u);
  EXPECT_GT(ReportWarningCount(), 0);
  EXPECT_TRUE(LoadRGBSPalette((dir / "none.txt").string()).empty());
  EXPECT_GT(ReportErrorCount(), 0);

  // The shipped palette: 28 colours, each distinct.
  logic->Setup(std::string(TEST_DATA_FOLDER) + "/MainGame/");
  // Still 28 and not 56: Setup replaces the injected colours instead of adding to them.
  ASSERT_EQ(logic->RGBS.size(), 28u);
  EXPECT_EQ(logic->RGBS[27]->ToString(), "120,210,160,1,1,27");
  EXPECT_EQ(GetVarnelsRGB(28), nullptr);
  EXPECT_EQ(GetVarnelsRGB(-1), nullptr);
}

TEST_F(VarnelsLevelTest, AccessorsUseTheCurrentLogicOrTheBuiltInTables) {
  EXPECT_EQ(GetVarnelsTileSize(2), 30);
  // Valid indexes are 0-6; beyond the table the size is 0.
  EXPECT_EQ(GetVarnelsTileSize(7), 0);
  EXPECT_EQ(GetVarnelsNumberSize(1).w, 10);
  EXPECT_EQ(GetVarnelsNumberImage(0, 3, 1), nullptr);  // no images loaded
  SetCurrentVarnelsLogic(nullptr);
  EXPECT_EQ(GetVarnelsTileSize(6), VarnelsTileSizes[6]);
  EXPECT_EQ(GetVarnelsNumberSize(5).h, VarnelsNumberSizes[5].h);
  // Sizes fall back to built-in tables when there is no logic, but the palette has no such
  // fallback and gives null.
  EXPECT_EQ(GetVarnelsRGB(0), nullptr);
  EXPECT_EQ(IsHardRules(), 0);
  EXPECT_EQ(GetVarnelsTile(0, 0, 0), nullptr);
  ClearVarnelsRow(0, 0);  // no level: nothing happens
  EXPECT_EQ(IsDarkColor(NewRGB(59, 59, 59)), 1);
  // A single channel at 60 is enough to be not dark, even though the mean here is below 27; the
  // brightness is not averaged.
  EXPECT_EQ(IsDarkColor(NewRGB(60, 10, 10)), 0);
  EXPECT_EQ(IsDarkColor(nullptr), 0);
}

TEST_F(VarnelsLevelTest, ClueAlphaMovesTowardsItsTargetWithoutOvershoot) {
  TVarnelsNumber n;
  n.dAlpha = 0.5f;
  // FrameDelta is global, so it is put back at the end for the tests that follow.
  const float saved = FrameDelta;
  FrameDelta = 12.0f;  // 0.3 a step
  n.UpdateAlpha();
  EXPECT_FLOAT_EQ(n.Alpha, 0.7f);
  n.UpdateAlpha();
  // A full step would reach 0.7 - 0.3 = 0.4; the value stops at the target 0.5 instead.
  EXPECT_FLOAT_EQ(n.Alpha, 0.5f);
  n.dAlpha = 1.0f;
  FrameDelta = 1.0f;
  n.UpdateAlpha();
  EXPECT_FLOAT_EQ(n.Alpha, 0.525f);
  FrameDelta = saved;
}

TEST_F(VarnelsLevelTest, BuildsTheTestLevel) {
  const TVarnelsLevelPtr level = BuildTestVarnelsLevel();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Layers(), 3);
  EXPECT_EQ(level->ColorsIndex, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(level->GetTileColorIndex(0, 0), 1);
  EXPECT_EQ(level->GetTileColorIndex(1, 1), 2);
  // The level is made of nested one-cell frames that take the three layers in turn: 7 % 3 = 1, the
  // layer of palette number 3, whose colour index is 2.
  EXPECT_EQ(level->GetTileColorIndex(7, 7), 2);  // frame 7 is layer 1
  EXPECT_EQ(level->LeftNumbers[0][0]->ToString(), "15 ");
  EXPECT_EQ(level->LeftNumbers[1][1]->ToString(), "13 ");
  // Row 2 meets frame 1 only at its left and right sides, hence two single cells, while row 1 runs
  // along its whole top edge of 13.
  EXPECT_EQ(level->LeftNumbers[1][2]->ToString(), "1 1 ");
}

} // namespace
