// Ships arranger: drags that fit move the ship, drops beside a ship or off the board put it back
// with the refusal sound, a pointer leaving the board keeps the ship's last cell, turns without
// room change nothing, the rotate button follows the selection, random placement again.
#include "game/minigames/battleships/ShipsArrangement.h"

#include <string>

#include "engine/core/base/Maths.h"
#include "platform/Clock.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

class ShipsArrangementTest : public MiniGameFixture {
 protected:
  plat::FakeClock clock;
  TBattleshipsModel game;
  TShipsArrangement arranger{game};

  void SetUp() override {
    MiniGameFixture::SetUp();
    plat::SetClock(&clock);
    SeedRnd(3);
    game.InitPlayerField();
    arranger.Prepare();
  }
  void TearDown() override {
    plat::SetClock(nullptr);
    MiniGameFixture::TearDown();
  }
  void At(int r, int c, bool down) { arranger.Update({true, r, c, down, false, false}); }
  void Off(bool down) { arranger.Update({false, 0, 0, down, false, false}); }
  const TBattleship& Ship(int i) const { return game.Ships()[i]; }

  // Whether ship i would fit with its first part on (r, c) in direction dir, its own cells
  // not counting.
  bool FitsIgnoring(int i, int dir, int r, int c) const {
    const TBattleshipField& f = game.Field(BattleshipPlayer);
    for (int k = 0; k < Ship(i).Size; ++k) {
      const int pr = dir == 0 ? r : r + k, pc = dir == 0 ? c + k : c;
      if (!f.Valid(pr, pc)) return false;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const TBattleshipTile* t = f.At(pr + dr, pc + dc);
          if (t && t->Ship >= 0 && t->Ship != i) return false;
        }
      }
    }
    return true;
  }
  void ExpectNoTouching() const {
    const TBattleshipField& f = game.Field(BattleshipPlayer);
    for (int i = 0; i < static_cast<int>(game.Ships().size()); ++i) {
      for (int k = 0; k < Ship(i).Size; ++k) {
        const auto p = Ship(i).Part(k);
        ASSERT_TRUE(f.Valid(p.r, p.c));
        EXPECT_EQ(f.At(p.r, p.c)->Ship, i);
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const TBattleshipTile* t = f.At(p.r + dr, p.c + dc);
            if (t && t->Ship >= 0) EXPECT_EQ(t->Ship, i);
          }
        }
      }
    }
  }
};

TEST_F(ShipsArrangementTest, DragToAFreePlaceMovesTheShip) {
  const int i = 0;  // a ship of four
  const int dir = Ship(i).Rot;
  int tr = -1, tc = -1;
  for (int r = 0; r < BattleshipRows && tr < 0; ++r) {
    for (int c = 0; c < BattleshipCols && tr < 0; ++c) {
      if ((r != Ship(i).r || c != Ship(i).c) && FitsIgnoring(i, dir, r, c)) tr = r, tc = c;
    }
  }
  ASSERT_GE(tr, 0);
  // Grab the ship by its second part; the ship follows the change of the cell under the pointer.
  const auto grab = Ship(i).Part(1);
  At(grab.r, grab.c, true);
  ASSERT_EQ(arranger.HoldedShip(), i);
  EXPECT_EQ(arranger.PickedShip(), i);
  const int gr = tr + (grab.r - Ship(i).r), gc = tc + (grab.c - Ship(i).c);
  At(gr, gc, true);
  EXPECT_EQ(Ship(i).r, tr);
  EXPECT_EQ(Ship(i).c, tc);
  EXPECT_TRUE(arranger.IsOk());
  At(gr, gc, false);
  EXPECT_EQ(arranger.HoldedShip(), -1);
  EXPECT_EQ(arranger.TakeWrongSounds(), 0);
  EXPECT_EQ(game.Field(BattleshipPlayer).At(tr, tc)->Ship, i);
  ExpectNoTouching();
}

TEST_F(ShipsArrangementTest, RefusedDropsGoBackWithTheRefusalSound) {
  enum Kind { kBesideAShip, kOffTheBoard };
  for (const Kind kind : {kBesideAShip, kOffTheBoard}) {
    SCOPED_TRACE(kind == kBesideAShip ? "beside a ship" : "off the board");
    arranger.Prepare();
    const int i = 0;
    const int r0 = Ship(i).r, c0 = Ship(i).c;
    At(r0, c0, true);
    int tr = 0, tc = 0;
    if (kind == kBesideAShip) {
      // Just below the last cell of another ship, diagonally touching it when it cannot fit there.
      const auto& other = Ship(5);
      tr = other.Part(other.Size - 1).r + 1;
      tc = other.Part(other.Size - 1).c + 1;
      if (!game.Field(BattleshipPlayer).Valid(tr, tc)) tr -= 2, tc -= 2;
    } else {
      tr = Ship(i).Rot == 0 ? r0 : BattleshipRows - 1;
      tc = Ship(i).Rot == 0 ? BattleshipCols - 1 : c0;
    }
    At(tr, tc, true);
    EXPECT_FALSE(arranger.IsOk());
    At(tr, tc, false);
    EXPECT_EQ(Ship(i).r, r0);
    EXPECT_EQ(Ship(i).c, c0);
    EXPECT_EQ(arranger.TakeWrongSounds(), 1);
    ExpectNoTouching();
  }
}

TEST_F(ShipsArrangementTest, PointerLeavingTheBoardKeepsTheShipsLastCell) {
  const int i = 12;  // a ship of one
  const int r0 = Ship(i).r, c0 = Ship(i).c;
  int tr = -1, tc = -1;
  for (int r = 0; r < BattleshipRows && tr < 0; ++r) {
    for (int c = 1; c < BattleshipCols && tr < 0; ++c) {
      if ((r != r0 || c != c0) && FitsIgnoring(i, 0, r, c)) tr = r, tc = c;
    }
  }
  ASSERT_GE(tr, 0);
  At(r0, c0, true);
  At(tr, tc, true);
  Off(true);
  Off(true);
  EXPECT_EQ(Ship(i).r, tr);
  EXPECT_EQ(Ship(i).c, tc);
  // Released off the board: dropped on its last cell.
  Off(false);
  EXPECT_EQ(arranger.HoldedShip(), -1);
  EXPECT_EQ(Ship(i).r, tr);
  EXPECT_EQ(Ship(i).c, tc);
  EXPECT_EQ(game.Field(BattleshipPlayer).At(tr, tc)->Ship, i);
  EXPECT_EQ(arranger.TakeWrongSounds(), 0);
  ExpectNoTouching();
}

TEST_F(ShipsArrangementTest, TurnsWithoutRoomChangeNothingAndTheButtonFollowsTheSelection) {
  EXPECT_FALSE(arranger.CanRotate());
  int blocked = -1, free = -1;
  for (int i = 0; i < 12; ++i) {  // ships of 2 cells and more
    const bool fits = FitsIgnoring(i, 1 - Ship(i).Rot, Ship(i).r, Ship(i).c);
    if (!fits && blocked < 0) blocked = i;
    if (fits && free < 0) free = i;
  }
  ASSERT_GE(blocked, 0);
  ASSERT_GE(free, 0);
  // A right click on a ship selects and turns it.
  const TBattleship before = Ship(blocked);
  arranger.Update({true, before.r, before.c, false, true, false});
  EXPECT_TRUE(arranger.CanRotate());
  EXPECT_EQ(Ship(blocked).Rot, before.Rot);
  EXPECT_EQ(Ship(blocked).r, before.r);
  EXPECT_EQ(Ship(blocked).c, before.c);
  EXPECT_EQ(arranger.TakeWrongSounds(), 1);
  ExpectNoTouching();
  // The rotate button on a ship that has room turns it about its first part; space turns back.
  const TBattleship f = Ship(free);
  At(f.r, f.c, true);
  At(f.r, f.c, false);
  EXPECT_EQ(arranger.PickedShip(), free);
  arranger.SwitchDir();
  EXPECT_EQ(Ship(free).Rot, 1 - f.Rot);
  EXPECT_EQ(Ship(free).r, f.r);
  EXPECT_EQ(Ship(free).c, f.c);
  ExpectNoTouching();
  arranger.Update({false, 0, 0, false, false, true});
  EXPECT_EQ(Ship(free).Rot, f.Rot);
  EXPECT_EQ(arranger.TakeWrongSounds(), 0);
  ExpectNoTouching();
  arranger.Prepare();
  EXPECT_FALSE(arranger.CanRotate());
}

TEST_F(ShipsArrangementTest, RandomPlacementReplacesTheFleetWithoutTouching) {
  std::vector<std::pair<int, int>> before;
  for (const auto& s : game.Ships()) before.push_back({s.r, s.c});
  for (int n = 0; n < 20; ++n) {
    arranger.RandomizeShips();
    ExpectNoTouching();
  }
  std::vector<std::pair<int, int>> after;
  for (const auto& s : game.Ships()) after.push_back({s.r, s.c});
  EXPECT_NE(before, after);
  EXPECT_EQ(game.Ships().size(), 20u);
}

}  // namespace
