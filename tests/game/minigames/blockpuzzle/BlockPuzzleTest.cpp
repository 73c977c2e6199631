// Block puzzle: the shape and board readers, fitting, runs and goals, turning, the lose test
// (also with a piece that fits only turned), the win that comes with the last placement, and
// the shipped data.
#include "game/minigames/blockpuzzle/BlockPuzzleModel.h"

#include <deque>
#include <string>
#include <vector>

#include "engine/core/base/Report.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

// Turns three digit strings into a 3x3 shape by subtracting '0', with no length or range check, so
// a string must have at least three characters. Digits are colours here, and 0 is an empty cell.
TBlockShape Shape(const char* a, const char* b, const char* c) {
  TBlockShape s{};
  const char* rows[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) s[i][j] = rows[i][j] - '0';
  }
  return s;
}

// A board of `fill` with the given rows written over it from row `from`.
TBlockLevel Board(char fill, int from = 0, const std::vector<std::string>& rows = {}) {
  TBlockLevel l{};
  for (int r = 0; r < BlockRows; ++r) {
    for (int c = 0; c < BlockCols; ++c) l[r][c] = fill - '0';
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t c = 0; c < rows[i].size() && c < BlockCols; ++c) l[from + i][c] = rows[i][c] - '0';
  }
  return l;
}

// Feeds the model a scripted run of pieces and drives it frame by frame through Update, as the
// game would. A test fills pieces first, then calls Start, then Hold or PutAt.
class BlockPuzzleTest : public MiniGameFixture {
 protected:
  TBlockPuzzleModel model;
  std::deque<TBlockPack> pieces;

  void SetUp() override {
    MiniGameFixture::SetUp();
    model.SetShapes({Shape("000", "010", "000")});
    // The front of the queue comes to hand first. Once the queue is empty the source goes on with
    // single blocks of colour 1, so a test need only script the pieces it cares about.
    model.PieceSource = [this] {
      if (pieces.empty()) return Piece(Shape("000", "010", "000"));
      TBlockPack p = pieces.front();
      pieces.pop_front();
      return p;
    };
  }
  static TBlockPack Piece(const TBlockShape& colours) {
    TBlockPack p;
    p.Ind = 1;
    p.Colour = colours;
    return p;
  }
  // Level numbers count from 1, so the one board given is level 1. StartLevel already draws from
  // PieceSource, so pieces has to be filled before this call.
  void Start(const TBlockLevel& level, int option = 0) {
    model.SetLevels({level});
    model.StartLevel(1, option);
  }
  // Frames with the pointer on the centre of cell (r, c) until the piece has popped in.
  TMiniGameEvent Hold(int r, int c) {
    TMiniGameEvent e = TMiniGameEvent::None;
    // The cap of 60 frames keeps a piece that never reaches full scale from hanging the test. With
    // a piece already at full scale the loop sends no update at all, so the pointer does not move.
    for (int i = 0; i < 60 && model.CurrBlock() && model.CurrBlock()->Scale < 1.0f; ++i) {
      const TMiniGameEvent f = model.Update({c * BlockTileSize, r * BlockTileSize, false, false});
      if (f != TMiniGameEvent::None) e = f;
    }
    return e;
  }
  // An event during the wait, such as a loss, is returned without clicking. Otherwise the click
  // carries its own pointer position, which matters when Hold had nothing to wait for.
  TMiniGameEvent PutAt(int r, int c) {
    const TMiniGameEvent e = Hold(r, c);
    if (e != TMiniGameEvent::None) return e;
    return model.Update({c * BlockTileSize, r * BlockTileSize, true, false});
  }
  // Digits here are put colours 0 to 4, two lower than the same blocks in Board: a 3 on the board
  // reads as 1.
  std::string Row(int r) const {
    std::string s;
    for (int c = 0; c < BlockCols; ++c) s += char('0' + model.Tile(r, c).isPut);
    return s;
  }
};

TEST(BlockPuzzleFiles, ShapesReader) {
  const TBlockShape single = Shape("000", "010", "000");
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<TBlockShape> shapes;
    // Warnings are counted per shape, not per surplus row: five rows in one shape still give one.
    // A file without shapes also warns once, as it falls back to the single block.
    int warnings;
  } cases[] = {
      {"two shapes", {"110", "010", "", "111", "END"}, {Shape("110", "010", "000"), Shape("111", "000", "000")}, 0},
      {"separators in a row and at the end skipped",
       {"", "END", "010", "end", "", " ", "\t"},
       {Shape("010", "000", "000")},
       0},
      {"last shape without a separator kept", {"1", "11"}, {Shape("100", "110", "000")}, 0},
      {"all-zero shape skipped", {"000", "", "001"}, {Shape("001", "000", "000")}, 0},
      {"non-digits are empty, the line is not trimmed", {" 1x", "a2 "}, {Shape("010", "020", "000")}, 0},
      {"rows past the third ignored",
       {"1", "1", "1", "1", "1", "", "01"},
       {Shape("100", "100", "100"), Shape("010", "000", "000")},
       1},
      {"characters past the third ignored", {"1111"}, {Shape("111", "000", "000")}, 1},
      {"trailing blanks are not extra characters", {"111   "}, {Shape("111", "000", "000")}, 0},
      {"no shape: the single block", {"", "END"}, {single}, 1},
      {"empty file: the single block", {}, {single}, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The counter runs on through the whole program, so a case can only compare the difference.
    const int before = ReportWarningCount();
    EXPECT_EQ(ParseBlockShapes(k.lines), k.shapes);
    EXPECT_EQ(ReportWarningCount() - before, k.warnings);
  }
}

TEST(BlockPuzzleFiles, LevelsReader) {
  const std::string full(BlockCols, '1');
  std::vector<std::string> thirteen(BlockRows, full);
  std::vector<std::string> fourteen = thirteen;
  // The surplus row is all 3s, so the 1 expected in row 12 shows that it did not overwrite the
  // last real row.
  fourteen.push_back(std::string(BlockCols, '3'));
  std::vector<std::string> two = thirteen;
  // The blank line straight after END must not add a board of its own: the count stays 2 and
  // "3456" is the last board.
  two.push_back("END");
  two.push_back("");
  two.push_back("3456");
  const struct {
    const char* name;
    std::vector<std::string> lines;
    size_t count;
    int r, c, value;  // one cell of the last board read
    // Bad values warn one by one, unlike surplus rows: "0789" gives three warnings, for 7, 8 and
    // 9.
    int warnings;
  } cases[] = {
      {"full board", thirteen, 1, 12, 14, 1, 0},
      {"short rows and missing rows blocked", {"12"}, 1, 0, 2, 0, 0},
      {"colours kept", two, 2, 0, 3, 6, 0},
      {"rows past the 13th ignored", fourteen, 1, 12, 0, 1, 1},
      {"characters past the 15th ignored", {full + "9"}, 1, 0, 14, 1, 1},
      {"value above 6 reads as 1", {"0789"}, 1, 0, 2, 1, 3},
      {"boards with no rows skipped", {"", "END", "", "2"}, 1, 0, 0, 2, 0},
      {"nothing", {"", ""}, 0, 0, 0, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const int before = ReportWarningCount();
    const auto levels = ParseBlockLevels(k.lines);
    ASSERT_EQ(levels.size(), k.count);
    // With no boards read there is no last one, and back() on an empty vector is undefined.
    if (k.count) EXPECT_EQ(levels.back()[k.r][k.c], k.value);
    EXPECT_EQ(ReportWarningCount() - before, k.warnings);
  }
}

TEST(BlockPuzzleFiles, ShippedDataHasShapesAndEightPlayableBoards) {
  const std::string folder = std::string(TEST_DATA_FOLDER) + "/";
  const int before = ReportWarningCount();
  const auto shapes = LoadBlockShapes(folder + BlockPuzzleShapesFile);
  const auto levels = LoadBlockLevels(folder + BlockPuzzleLevelsFile);
  EXPECT_EQ(ReportWarningCount(), before);
  EXPECT_GE(shapes.size(), 5u);
  ASSERT_EQ(levels.size(), static_cast<size_t>(BlockPuzzleLevels));
  // Every board starts with room for every shape.
  TBlockPuzzleModel model;
  // No PieceSource is set here, so the model draws its pieces from these shapes; they have to be
  // in place before StartLevel.
  model.SetShapes(shapes);
  model.SetLevels(levels);
  for (int l = 1; l <= BlockPuzzleLevels; ++l) {
    model.StartLevel(l, 0);
    for (const auto& s : shapes) EXPECT_TRUE(model.IsAnyPlaceFor(s)) << "level " << l;
  }
}

TEST_F(BlockPuzzleTest, FitNeedsTheWholeFrameOnTheBoardAndFreePlayableCellsUnderBlocks) {
  const TBlockShape low = Shape("000", "010", "111");  // top row empty
  const TBlockShape dot = Shape("000", "010", "000");
  const TBlockLevel open = Board('1');
  // Row 6 holds a blocked cell in column 4, an outside cell in column 6 and a block of colour 1 in
  // column 9.
  const TBlockLevel marked = Board('1', 5, {"111111111111111", "111101211311111", "111111111111111"});
  const struct {
    const char* name;
    TBlockLevel level;
    TBlockShape shape;
    // Centre of the 3x3 frame. On a board of 13 by 15 it can lie in rows 1 to 11 and columns 1 to
    // 13, even when the piece's outer cells are empty. At (5, 5) on the marked board the frame
    // covers the blocked and outside cells of row 6, but the dot itself needs only (5, 5).
    int r, c;
    bool fits;
  } cases[] = {
      {"middle", open, low, 6, 7, true},
      {"top row, top of the piece empty", open, low, 0, 7, false},
      {"left column", open, dot, 6, 0, false},
      {"second row and column", open, low, 1, 1, true},
      {"last row", open, dot, 12, 7, false},
      {"last column", open, dot, 6, 14, false},
      {"next to the last corner", open, low, 11, 13, true},
      {"over a blocked cell", marked, dot, 6, 4, false},
      {"over an outside cell", marked, dot, 6, 6, false},
      {"over a block", marked, dot, 6, 9, false},
      {"empty piece cells over blocked and outside cells", marked, dot, 5, 5, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    pieces = {Piece(k.shape), Piece(k.shape)};
    Start(k.level);
    // The same answer is asked for twice, directly by cell and then through the pointer, so the
    // conversion from pixels to cells is tested as well.
    EXPECT_EQ(model.FitsAt(k.shape, k.r, k.c), k.fits);
    Hold(k.r, k.c);
    EXPECT_EQ(model.Update({k.c * BlockTileSize, k.r * BlockTileSize, false, false}), TMiniGameEvent::None);
    EXPECT_EQ(model.IsMatching(), k.fits);
    // The pointer within half a cell still picks the same centre.
    model.Update({k.c * BlockTileSize + 31, k.r * BlockTileSize - 31, false, false});
    EXPECT_EQ(model.IsMatching(), k.fits);
  }
}

TEST_F(BlockPuzzleTest, RunsOfThreeOrMoreVanishAndCountEachBlockOnce) {
  const struct {
    const char* name;
    std::vector<std::string> rows;  // from row 5, colour values 3-6 (colour 1-4)
    TBlockShape piece;              // put with its centre on (6, 7)
    // Every goal starts at 40, from option 0. In the crossing case a row of three and a column of
    // three meet in (6, 7), so five blocks go, not six, and 35 are left.
    std::vector<int> left;          // goals left
    std::string row6;               // blocks left in row 6
  } cases[] = {
      {"pair stays",
       {"111111111111111", "111113111111111", "111111111111111"},
       Shape("000", "010", "000"),
       {40, 40, 40, 40},
       "000001010000000"},
      {"row of three",
       {"111111111111111", "111113311111111", "111111111111111"},
       Shape("000", "010", "000"),
       {37, 40, 40, 40},
       "000000000000000"},
      {"row of five",
       {"111111111111111", "111113313311111", "111111111111111"},
       Shape("000", "010", "000"),
       {35, 40, 40, 40},
       "000000000000000"},
      {"column of four",
       {"111111131111111", "111111111111111", "111111111111111", "111111131111111"},
       Shape("000", "010", "010"),
       {36, 40, 40, 40},
       "000000000000000"},
      {"crossing runs share a cell",
       {"111111141111111", "111114411111111", "111111111111111"},
       Shape("000", "020", "020"),
       {40, 35, 40, 40},
       "000000000000000"},
      {"other colour breaks the run",
       {"111111111111111", "111115311111111", "111111111111111"},
       Shape("000", "010", "000"),
       {40, 40, 40, 40},
       "000003110000000"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    pieces = {Piece(k.piece)};
    Start(Board('1', 5, k.rows));
    (void)model.TakeSounds();
    EXPECT_EQ(PutAt(6, 7), TMiniGameEvent::None);
    // Blocks counts placements, not cells: the pieces of two cells also give 1.
    EXPECT_EQ(model.Blocks(), 1);
    EXPECT_EQ(std::vector<int>(model.Resource().begin(), model.Resource().end()), k.left);
    EXPECT_EQ(Row(6), k.row6);
  }
}

TEST_F(BlockPuzzleTest, GoalsNeverGoBelowZeroAndTheLastPlacementWinsAtOnce) {
  // Only row 6 is free: each horizontal three of one colour vanishes when put. After 56 puts
  // every goal of 40 is met; the piece after them fits nowhere, which must not lose the won game.
  const TBlockLevel row = Board('0', 6, {"111111111111111"});
  const TBlockShape square = Shape("111", "111", "111");
  // A goal of 40 needs 14 runs of three, as 13 make only 39, so four colours need 56 puts. After
  // 55 the fourth colour has had 13 and still lacks 1.
  const struct {
    int puts;
    TMiniGameEvent last;
  } cases[] = {{55, TMiniGameEvent::Lost}, {56, TMiniGameEvent::Won}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.puts);
    pieces.clear();
    for (int i = 0; i < k.puts; ++i) {
      const int colour = i % 4 + 1;
      pieces.push_back(Piece(Shape("000", "111", "000")));
      // Recolours the middle row, so consecutive puts go through colours 1 to 4 in turn.
      for (int& v : pieces.back().Colour[1]) v = colour;
    }
    // Needs nine free cells in a square, which a board with one free row can't give in any turn.
    pieces.push_back(Piece(square));
    Start(row);
    TMiniGameEvent e = TMiniGameEvent::None;
    // Stops at the first event, so a game that ends too early shows up in the count of Blocks
    // below.
    for (int i = 0; i < k.puts && e == TMiniGameEvent::None; ++i) e = PutAt(6, 7);
    EXPECT_EQ(e, k.last);
    EXPECT_EQ(model.Blocks(), k.puts);
    EXPECT_FALSE(model.IsActivated());
    // Colour 1 has lost 14 runs, 42 blocks, so a goal without a floor would stand at -2.
    EXPECT_EQ(model.Resource()[0], 0);
    EXPECT_EQ(model.Resource()[3], k.puts == 56 ? 0 : 1);
    // The end is reported once; later clicks and turns give no further event.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model.Update({0, 0, true, true}), TMiniGameEvent::None);
  }
}

TEST_F(BlockPuzzleTest, TurningTakesTwentyFramesAndIgnoresATurnDuringATurn) {
  const TBlockShape l = Shape("100", "234", "000");
  // The left column read upwards becomes the top row: 0, 2, 1.
  EXPECT_EQ(TBlockPuzzleModel::Turned(l), Shape("021", "030", "040"));  // a quarter clockwise
  EXPECT_EQ(
      TBlockPuzzleModel::Turned(TBlockPuzzleModel::Turned(TBlockPuzzleModel::Turned(TBlockPuzzleModel::Turned(l)))), l);
  pieces = {Piece(l)};
  Start(Board('1'));
  Hold(6, 7);
  (void)model.TakeSounds();
  model.Update({7 * 64, 6 * 64, false, true});
  ASSERT_TRUE(model.CurrBlock()->isRotating);
  int frames = 0;
  // The limit of 100 ends the loop if the turn never finishes.
  while (model.CurrBlock()->isRotating && frames < 100) {
    model.Update({7 * 64, 6 * 64, false, frames == 5});  // a second turn half way is ignored
    if (frames == 0) EXPECT_FALSE(model.IsMatching());   // no fit while turning
    ++frames;
  }
  // Counts the updates after the one that began the turn. The request at frame 5 neither restarts
  // nor lengthens it.
  EXPECT_EQ(frames, 21);
  EXPECT_EQ(model.CurrBlock()->Colour, TBlockPuzzleModel::Turned(l));
  EXPECT_EQ(model.TakeSounds().size(), 2u);
  EXPECT_EQ(PutAt(6, 7), TMiniGameEvent::None);
  // The turned piece lies in rows 5 to 7, columns 6 to 8. Its four blocks have different colours,
  // so no run forms and the whole piece can be read back.
  EXPECT_EQ(Row(5).substr(6, 3) + Row(6).substr(6, 3) + Row(7).substr(6, 3), "021030040");
}

TEST_F(BlockPuzzleTest, LoseTestTriesEveryTurnAndLosesWhenThePieceInHandFitsNowhere) {
  // Free cells: (2, 2) and a row of three at (6, 6..8). A column of three fits only turned.
  const TBlockLevel level = Board('0', 2, {"001", "", "", "", "000000111"});
  const TBlockShape column = Shape("010", "010", "010");
  pieces = {Piece(Shape("000", "010", "000")), Piece(Shape("000", "030", "000")), Piece(Shape("010", "020", "030")),
            Piece(column)};
  Start(level);
  EXPECT_TRUE(model.IsAnyPlaceFor(column));
  // FitsAt tests the shape as given, and upright the column would need the blocked cells (5, 7)
  // and (7, 7). IsAnyPlaceFor also tries the turns, which is why it finds a place.
  EXPECT_FALSE(model.FitsAt(column, 6, 7));
  EXPECT_TRUE(model.FitsAt(TBlockPuzzleModel::Turned(column), 6, 7));
  EXPECT_EQ(PutAt(2, 2), TMiniGameEvent::None);  // the column comes to hand and has a place
  ASSERT_TRUE(model.CurrBlock());
  Hold(6, 7);
  model.Update({7 * 64, 6 * 64, false, true});
  // A turn needs 21 further updates to finish, and a piece does not match while turning.
  for (int i = 0; i < 21; ++i) model.Update({7 * 64, 6 * 64, false, false});
  ASSERT_FALSE(model.CurrBlock()->isRotating);
  // The next column finds no room at all, turned or not.
  EXPECT_EQ(PutAt(6, 7), TMiniGameEvent::Lost);
  EXPECT_FALSE(model.IsActivated());
  EXPECT_EQ(model.Update({0, 0, true, false}), TMiniGameEvent::None);
}

TEST_F(BlockPuzzleTest, RewardIsTheChosenGoalAndAMissingLevelLosesAtOnce) {
  for (int option = 0; option < 3; ++option) {
    Start(Board('1'), option);
    EXPECT_EQ(model.GetCash(), 40 + 20 * option);
    EXPECT_EQ(model.Resource()[3], 40 + 20 * option);
  }
  model.SetLevels({});
  const int before = ReportWarningCount();
  model.StartLevel(3, 1);
  EXPECT_EQ(ReportWarningCount() - before, 1);
  // StartLevel itself only warns; the loss comes with the next Update, and just once.
  EXPECT_EQ(model.Update({}), TMiniGameEvent::Lost);
  EXPECT_EQ(model.Update({}), TMiniGameEvent::None);
}

TEST_F(BlockPuzzleTest, RefusedPutKeepsThePieceAndRandomPiecesUseTheShapes) {
  Start(Board('1'));
  (void)model.TakeSounds();
  // The frame around (0, 0) hangs over the top and left edges, so even a single block is refused
  // there.
  Hold(0, 0);
  EXPECT_EQ(model.Update({0, 0, true, false}), TMiniGameEvent::None);
  EXPECT_TRUE(model.CurrBlock());
  EXPECT_EQ(model.TakeSounds(), std::vector<TBlockPuzzleSound>{TBlockPuzzleSound::PutImpossible});
  // The default source: a shape of the list, every block with a colour 1-4.
  model.PieceSource = nullptr;
  // The two shapes have 2 and 9 blocks, so the block count shows whether Ind, counted from 1,
  // names the shape that was really used.
  model.SetShapes({Shape("110", "000", "000"), Shape("111", "111", "111")});
  for (int i = 0; i < 50; ++i) {
    // Each start draws afresh, which gives 50 random samples.
    model.StartLevel(1, 0);
    const TBlockPack* p = model.NextBlock();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->Ind == 1 || p->Ind == 2);
    int blocks = 0;
    for (const auto& row : p->Colour) {
      for (const int v : row) {
        EXPECT_LE(v, 4);
        blocks += v > 0;
      }
    }
    EXPECT_EQ(blocks, p->Ind == 1 ? 2 : 9);
  }
}

}  // namespace
