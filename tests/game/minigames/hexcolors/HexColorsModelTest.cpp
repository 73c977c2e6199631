// Hex colours: neighbours of odd and even columns, regions, the computer's choice, turns passing
// to the side that can move, the end of the game, and the start.
#include "game/minigames/hexcolors/HexColorsModel.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/minigames/MiniGameFixture.h"

namespace {

using TCell = std::pair<int, int>;

// A board of one colour with single hexes set: (row, column, colour).
struct TBoard {
  // Each character is a colour digit: '0' is the computer's hex, '1' the player's, and '2' to '5'
  // are free. Calls apply in order, so a Set after Rows punches a hex into the filled rows, while
  // a Rows after Set would wipe it out.
  std::vector<std::string> rows;
  explicit TBoard(char fill) : rows(HexRows, std::string(HexCols, fill)) {}
  TBoard& Set(int r, int c, char color) {
    rows[r][c] = color;
    return *this;
  }
  TBoard& Rows(int from, int to, char color) {
    for (int r = from; r <= to; ++r) rows[r] = std::string(HexCols, color);
    return *this;
  }
};

class HexColorsTest : public MiniGameFixture {
 protected:
  THexColorsModel model;

  // The pointers lead into the strings of board, so they hold only while board is alive and
  // unchanged. That is why the tests keep it in a local variable instead of passing a temporary.
  void Play(const TBoard& board, int state) {
    std::vector<const char*> rows;
    for (const auto& r : board.rows) rows.push_back(r.c_str());
    model.SetBoard(rows, state);
  }
  // The set drops order and duplicates, so a hex listed twice goes unnoticed here; where that
  // matters the size of the list is checked as well.
  static std::set<TCell> Cells(const std::vector<THexTile*>& list) {
    std::set<TCell> cells;
    for (const auto* h : list) cells.emplace(h->r, h->c);
    return cells;
  }
};

TEST_F(HexColorsTest, NeighboursOfOddAndEvenColumns) {
  const struct {
    const char* name;
    int r, c;
    // Side neighbours depend on the column's parity: an odd column has them in rows r and r + 1,
    // an even one in r - 1 and r. So (5, 3) meets (5, 2) and (6, 2) on its left, but (5, 4) meets
    // (4, 3) and (5, 3).
    std::set<TCell> neighbours;
  } cases[] = {
      {"odd column", 5, 3, {{4, 3}, {6, 3}, {5, 2}, {5, 4}, {6, 4}, {6, 2}}},
      {"even column", 5, 4, {{4, 4}, {6, 4}, {4, 3}, {4, 5}, {5, 5}, {5, 3}}},
      {"top-left corner", 0, 0, {{1, 0}, {0, 1}}},
      {"top of an odd column", 0, 1, {{1, 1}, {0, 0}, {0, 2}, {1, 2}, {1, 0}}},
      {"bottom-right corner", 17, 29, {{16, 29}, {17, 28}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::set<TCell> got;
    for (const auto* n : model.Hex(k.r, k.c).Pointer) {
      // A link that would leave the board is null.
      if (n) got.emplace(n->r, n->c);
    }
    EXPECT_EQ(got, k.neighbours);
  }
  // Every link goes both ways and joins two hexes that touch on the screen.
  for (int r = 0; r < HexRows; ++r) {
    for (int c = 0; c < HexCols; ++c) {
      int x, y;
      THexColorsModel::HexCenter(r, c, x, y);
      for (const auto* n : model.Hex(r, c).Pointer) {
        if (!n) continue;
        bool back = false;
        for (const auto* m : n->Pointer) back |= m == &model.Hex(r, c);
        EXPECT_TRUE(back) << r << "," << c;
        int nx, ny;
        THexColorsModel::HexCenter(n->r, n->c, nx, ny);
        // The distance catches what the check of the way back cannot: two hexes that point at each
        // other but lie apart.
        EXPECT_LT(std::hypot(nx - x, ny - y), 55.0) << r << "," << c;
      }
    }
  }
}

TEST_F(HexColorsTest, HexUnderAPoint) {
  const struct {
    float x, y;
    bool found;
    TCell cell;
  } cases[] = {
      {0, 0, true, {0, 0}},   {45, 27, true, {0, 1}}, {45, 3, true, {0, 1}},  // odd column sits lower
      {90, 54, true, {1, 2}}, {29, 0, true, {0, 0}},  {-31, 0, false, {}},
  };
  for (const auto& k : cases) {
    int r = -1, c = -1;
    EXPECT_EQ(THexColorsModel::HexAt(k.x, k.y, r, c), k.found) << k.x << "," << k.y;
    // The cell is compared only for a hit; the miss leaves its expected cell empty.
    if (k.found) {
      EXPECT_EQ(TCell(r, c), k.cell) << k.x << "," << k.y;
    }
  }
}

TEST_F(HexColorsTest, RegionsAreConnectedHexesOfOneColourTouchingTheSide) {
  TBoard board('0');
  // Its neighbours in rows 7 and 9 are all '0', so this row can be taken by the computer but not
  // by the player.
  board.Rows(8, 8, '2');                               // a row of 30
  board.Set(3, 3, '3').Set(3, 4, '3').Set(4, 4, '3');  // three hexes touching each other
  board.Set(12, 10, '4');                              // alone
  // The lone '1' gives the player one hex inside the computer's field, so the '5' directly above
  // it borders both sides.
  board.Set(15, 15, '1').Set(14, 15, '5');             // next to a player's hex
  // The turn stays with the player for the whole table, yet regions are asked for both sides:
  // MarkGroup goes by its side argument, not by whose turn it is.
  Play(board, HexPlayer);
  const struct {
    const char* name;
    int r, c, side;
    size_t listed;
    std::set<TCell> cells;
  } cases[] = {
      {"a row", 8, 17, HexComputer, 30, {}},
      {"not touching the player", 8, 0, HexPlayer, 0, {}},
      // (4, 4) is reached from both others: still listed once.
      {"three hexes around a corner", 3, 3, HexComputer, 3, {{3, 3}, {3, 4}, {4, 4}}},
      {"one hex", 12, 10, HexComputer, 1, {{12, 10}}},
      {"touching both sides, player", 14, 15, HexPlayer, 1, {{14, 15}}},
      {"touching both sides, computer", 14, 15, HexComputer, 1, {{14, 15}}},
      {"a side's own hex", 15, 15, HexPlayer, 0, {}},
      {"off the board", 18, 0, HexPlayer, 0, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto list = model.MarkGroup(k.r, k.c, k.side);
    EXPECT_EQ(list.size(), k.listed);
    // An empty set means the cells are not compared, not that none are expected; listed covers
    // those cases.
    if (!k.cells.empty()) {
      EXPECT_EQ(Cells(list), k.cells);
    }
  }
  // With the listed count of 30 above, 30 distinct cells show that no hex of the row is repeated.
  EXPECT_EQ(Cells(model.MarkGroup(8, 0, HexComputer)).size(), 30u);
}

TEST_F(HexColorsTest, ComputerTakesTheFirstLongestRegion) {
  const struct {
    const char* name;
    std::vector<std::array<int, 3>> hexes;  // row, column, colour
    std::set<TCell> choice;
  } cases[] = {
      {"first of two equal", {{2, 2, 2}, {2, 3, 2}, {6, 6, 3}, {6, 7, 3}}, {{2, 2}, {2, 3}}},
      {"a longer one later", {{2, 2, 2}, {10, 6, 3}, {10, 7, 3}}, {{10, 6}, {10, 7}}},
      {"same colour apart is two regions", {{2, 2, 4}, {9, 9, 4}, {9, 10, 4}}, {{9, 9}, {9, 10}}},
      {"none", {}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The field is all the computer's, so every region set below touches it and only length and
    // order decide. With two regions of two hexes, the one at (2, 2) must win over the one at (6,
    // 6).
    TBoard board('0');
    for (const auto& [r, c, color] : k.hexes) board.Set(r, c, static_cast<char>('0' + color));
    Play(board, HexComputer);
    EXPECT_EQ(Cells(model.ComputerChoice()), k.choice);
  }
}

TEST_F(HexColorsTest, PlayerMovesAgainWhileTheComputerCannot) {
  // The computer's two hexes are walled in by the player's.
  TBoard board('1');
  // (17, 29) and (17, 28) border only each other and the player's hexes, so the computer never has
  // a region to take and the turn comes straight back.
  board.Set(17, 29, '0').Set(17, 28, '0').Set(5, 5, '2').Set(9, 9, '3');
  Play(board, HexPlayer);
  model.SetHover(5, 5);
  EXPECT_EQ(Cells(model.HoverGroup()), (std::set<TCell>{{5, 5}}));
  EXPECT_TRUE(model.Click(5, 5));
  EXPECT_EQ(model.Hex(5, 5).Color, HexPlayer);
  EXPECT_EQ(model.Hex(5, 5).LastColor, 2);
  EXPECT_EQ(model.Hex(5, 5).ChangeA, 1.0f);
  EXPECT_EQ(model.State, HexPlayer);
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_FALSE(model.ComputerMoved());
  EXPECT_TRUE(model.Click(9, 9));
  // The click that takes the last free hex already ends the game; the result comes from the next
  // Update, and only once.
  EXPECT_FALSE(model.IsActivated());
  EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_FALSE(model.Click(0, 0));
  EXPECT_EQ(model.GetCash(), 150);
}

TEST_F(HexColorsTest, ComputerKeepsMovingOneMoveAFrameWhileThePlayerCannot) {
  TBoard board('0');
  // The player's only hex, in the corner, has nothing but the computer's hexes around it. The two
  // free hexes are regions of equal length, so (5, 5) goes first and (9, 9) in the second Update.
  board.Set(0, 0, '1').Set(5, 5, '2').Set(9, 9, '3');
  Play(board, HexComputer);
  EXPECT_FALSE(model.Click(5, 5));  // not the player's turn
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_TRUE(model.ComputerMoved());
  EXPECT_EQ(model.Hex(5, 5).Color, HexComputer);
  EXPECT_EQ(model.Hex(9, 9).Color, 3);
  EXPECT_EQ(model.State, HexComputer);  // the player has no move and passes
  // The computer's last move and the result come in the same Update, unlike a win by the player's
  // click.
  EXPECT_EQ(model.Update(), TMiniGameEvent::Lost);
  EXPECT_EQ(model.Hex(9, 9).Color, HexComputer);
  EXPECT_FALSE(model.IsActivated());
}

TEST_F(HexColorsTest, EqualCountsAtTheEndAreATie) {
  TBoard board('0');
  // Rows 0 to 8 are 9 * 30 = 270 hexes, half of the board's 540, and (8, 0) takes one of them from
  // the player.
  board.Rows(0, 8, '1').Set(8, 0, '2');  // 269 and 270; the player's last move evens them
  Play(board, HexPlayer);
  // A refused click must not use up the turn, or the next one would fail.
  EXPECT_FALSE(model.Click(12, 12));  // a computer's hex is no move
  EXPECT_TRUE(model.Click(8, 0));
  EXPECT_EQ(model.CountScore(HexPlayer), 270);
  EXPECT_EQ(model.CountScore(HexComputer), 270);
  EXPECT_EQ(model.Update(), TMiniGameEvent::Tie);
  EXPECT_FALSE(model.IsActivated());
}

TEST_F(HexColorsTest, ComputerAnswersThePlayersMoveInTheNextUpdate) {
  TBoard board('2');
  // Row 8 cuts the '2' field in two: rows 3 to 7 (150 hexes) touch the player, rows 9 to 14 (180)
  // the computer. After both moves row 8 is still free and borders both sides, so the game goes on
  // with the player's turn.
  board.Rows(0, 2, '1').Rows(15, 17, '0').Rows(8, 8, '3');
  Play(board, HexPlayer);
  // The player takes the big '2' region between the own rows and row 8.
  ASSERT_TRUE(model.Click(3, 0));
  EXPECT_EQ(model.State, HexComputer);
  model.SetHover(3, 0);
  EXPECT_TRUE(model.HoverGroup().empty());  // the player's own hexes now
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_TRUE(model.ComputerMoved());
  EXPECT_EQ(model.State, HexPlayer);
}

TEST_F(HexColorsTest, StartGivesTheCornersToTheSidesAndFreeColoursElsewhere) {
  SeedRnd(5);
  model.StartGame();
  // Each corner is a triangle of 4 + 3 + 2 + 1 = 10 hexes, and the cells checked below are its
  // long edge. A count of exactly 10 also shows that no hex elsewhere was given a side's colour.
  EXPECT_EQ(model.CountScore(HexPlayer), 10);
  EXPECT_EQ(model.CountScore(HexComputer), 10);
  for (const auto& [r, c] : {TCell{0, 3}, TCell{1, 2}, TCell{2, 1}, TCell{3, 0}}) {
    EXPECT_EQ(model.Hex(r, c).Color, HexPlayer);
  }
  for (const auto& [r, c] : {TCell{17, 26}, TCell{16, 27}, TCell{15, 28}, TCell{14, 29}}) {
    EXPECT_EQ(model.Hex(r, c).Color, HexComputer);
  }
  std::set<int> colors;
  for (int i = 0; i < HexRows * HexCols; ++i) colors.insert(model.Hex(i / HexCols, i % HexCols).Color);
  EXPECT_EQ(colors, (std::set<int>{0, 1, 2, 3, 4, 5}));
  // Either side may begin: over a few seeds both do.
  std::set<int> first;
  // The same model is started again each time, so StartGame must work on a board already in use.
  // The seeds are fixed, which keeps the outcome repeatable.
  for (uint32_t s = 1; s <= 20; ++s) {
    SeedRnd(s);
    model.StartGame();
    first.insert(model.State);
  }
  EXPECT_EQ(first, (std::set<int>{0, 1}));
}

}  // namespace
