// Battleships: the fleet, placement that never touches over many seeds and always ends, the
// turn's shots, the ring around a sunk ship, the computer's targeting, its last shots when the
// player's fleet is nearly gone, and a whole game won by the player through the pointer.
#include "game/minigames/battleships/BattleshipsModel.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "platform/Clock.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

// Plays the battleships model without a screen, on a fake clock that moves 20 ms with each frame.
// A test usually sets a seed, calls InitPlayerField for the player's fleet, may damage it directly
// with Hit, and then calls PrepareGame, which adds the computer's fleet and gives the player the
// first move. From there FrameOn clicks on the computer's board, while Frame and Land let time
// pass for balls in flight and the computer's turn. Results are read from the model's ships,
// cells, balls, sounds and returned events. The seed must be set before the fleets are placed, as
// placement draws on it.
class BattleshipsTest : public MiniGameFixture {
 protected:
  plat::FakeClock clock;
  TBattleshipsModel model;

  void SetUp() override {
    MiniGameFixture::SetUp();
    plat::SetClock(&clock);
  }
  void TearDown() override {
    // The clock is a member of this fixture, so the pointer to it must be taken back before the
    // fixture is destroyed.
    plat::SetClock(nullptr);
    MiniGameFixture::TearDown();
  }
  // One frame of 20 ms with the pointer on cell (r, c) of the computer's board.
  TMiniGameEvent FrameOn(int r, int c, bool hit) {
    clock.Advance(20);
    const TBattleshipField& f = model.Field(BattleshipComputer);
    // The column gives x and the row gives y; the 5 added pixels put the pointer inside the cell
    // and off its border.
    return model.Update({f.x + c * BattleshipTileSize + 5, f.y + r * BattleshipTileSize + 5, hit});
  }
  TMiniGameEvent Frame() {
    clock.Advance(20);
    return model.Update({});
  }
  // Frames until every ball has landed.
  TMiniGameEvent Land() {
    TMiniGameEvent e = TMiniGameEvent::None;
    // At most 200 frames, or 4 seconds of game time, so a ball that never lands ends the loop and
    // not the test run.
    for (int i = 0; i < 200 && !model.CannonBalls().empty(); ++i) {
      const TMiniGameEvent f = Frame();
      // Quiet frames do not wipe out an earlier event; of several events the last is returned.
      if (f != TMiniGameEvent::None) e = f;
    }
    return e;
  }
  int ShipOf(int side, int size, int nth = 0) const {
    for (int i = 0; i < static_cast<int>(model.Ships().size()); ++i) {
      const auto& s = model.Ships()[i];
      // nth goes down just for ships that match, as the tests before it stop the expression early.
      // So nth = 1 gives the second ship of that side and size, and -1 comes back when there are
      // too few.
      if (s.Side == side && s.Size == size && nth-- == 0) return i;
    }
    return -1;
  }
};

// Every ship of the side on its board, its cells naming it, no two ships touching.
void ExpectFleetPlacedWithoutTouching(const TBattleshipsModel& model, int side) {
  const TBattleshipField& f = model.Field(side);
  std::map<std::pair<int, int>, int> owner;
  int cells = 0;
  for (int i = 0; i < static_cast<int>(model.Ships().size()); ++i) {
    const TBattleship& s = model.Ships()[i];
    if (s.Side != side) continue;
    // A fatal check leaves just this helper; the calling test goes on.
    ASSERT_TRUE(s.Placed);
    for (int k = 0; k < s.Size; ++k) {
      const TBattleshipCell p = s.Part(k);
      ASSERT_TRUE(f.Valid(p.r, p.c));
      EXPECT_EQ(f.At(p.r, p.c)->Ship, i);
      // Parts are counted from 0 but ShipPoint from 1.
      EXPECT_EQ(f.At(p.r, p.c)->ShipPoint, k + 1);
      owner[{p.r, p.c}] = i;
      ++cells;
    }
  }
  int named = 0;
  // Counts the cells that name a ship. More of them than ship parts would mean that a cell still
  // names a ship from an earlier placement.
  for (const TBattleshipTile& t : f.Tiles) named += t.Ship >= 0;
  EXPECT_EQ(named, cells);
  for (const auto& [cell, i] : owner) {
    // Looks at the 3 by 3 block around the cell, so ships touching at a corner fail too. Cells of
    // the same ship are allowed.
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const auto it = owner.find({cell.first + dr, cell.second + dc});
        if (it != owner.end()) EXPECT_EQ(it->second, i) << "ships touch at " << cell.first << "," << cell.second;
      }
    }
  }
}

TEST_F(BattleshipsTest, FleetOfTwentyShipsLargestFirst) {
  const std::vector<int> ids = model.CreateShips(BattleshipPlayer);
  std::vector<int> sizes;
  for (const int i : ids) sizes.push_back(model.Ships()[i].Size);
  // Two ships of 4, four of 3, six of 2 and eight of 1: 20 ships covering 8 + 12 + 12 + 8 = 40
  // cells.
  EXPECT_EQ(sizes, (std::vector<int>{4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(BattleshipsTest, RandomPlacementNeverTouchesOverManySeeds) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRnd(seed);
    // The same model serves all the seeds, so this must also clear both fleets of the round
    // before; the count of 40 ships at the end would otherwise grow.
    model.InitPlayerField();
    model.PrepareGame();
    ExpectFleetPlacedWithoutTouching(model, BattleshipPlayer);
    ExpectFleetPlacedWithoutTouching(model, BattleshipComputer);
    ASSERT_EQ(model.Ships().size(), 40u);
  }
}

TEST_F(BattleshipsTest, RandomPlacementEndsOnABoardTooSmallForTheFleet) {
  model.CreateShips(BattleshipPlayer);
  // 5 by 6 gives 30 cells for a fleet that needs 40, so some ships are left over whatever the
  // seed.
  model.Field(BattleshipPlayer).Init(5, 6, BattleshipPlayer);
  const int before = ReportErrorCount();
  model.RandomizeShips(BattleshipPlayer);
  EXPECT_GT(ReportErrorCount(), before);
  // What found room does not touch; what did not is off the board and counts as sunk.
  const TBattleshipField& f = model.Field(BattleshipPlayer);
  int placed = 0;
  for (int i = 0; i < 20; ++i) {
    const auto& s = model.Ships()[i];
    if (!s.Placed) {
      // A ship without a place must count as sunk, or the opponent could never finish off the
      // fleet.
      EXPECT_TRUE(s.isDestroyed);
      continue;
    }
    ++placed;
    for (int k = 0; k < s.Size; ++k) {
      const auto p = s.Part(k);
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          // At gives null beyond the edge, which is why the cell is tested before use.
          const auto* t = f.At(p.r + dr, p.c + dc);
          if (t && t->Ship >= 0) EXPECT_EQ(t->Ship, i);
        }
      }
    }
  }
  // Without this the test would also pass if no ship had been placed.
  EXPECT_GT(placed, 0);
}

TEST_F(BattleshipsTest, ShotsAreTheWorkingGunsOfTheStrongestShip) {
  SeedRnd(2);
  model.InitPlayerField();
  const int big0 = ShipOf(BattleshipPlayer, 4, 0), big1 = ShipOf(BattleshipPlayer, 4, 1);
  // One part of each big ship is hit, at different ends, so both have three of four guns left and
  // the choice between them is a tie.
  const auto p0 = model.Ships()[big0].Part(3), p1 = model.Ships()[big1].Part(0);
  model.Hit(BattleshipPlayer, p0.r, p0.c);
  model.Hit(BattleshipPlayer, p1.r, p1.c);
  model.PrepareGame();
  EXPECT_TRUE(model.IsPlayerMove());
  EXPECT_EQ(model.MovesLeft(), 3);
  EXPECT_EQ(model.CurrShip(), big0);  // the first of equals
  // A cell under a flying ball is not offered again; the ball launches 200 ms later.
  (void)model.TakeSounds();
  // The shot is taken off the count at the click, not when the ball lands.
  FrameOn(0, 0, true);
  EXPECT_EQ(model.MovesLeft(), 2);
  TBattleshipCell cell;
  // The second click on the same cell costs no shot and adds no ball.
  FrameOn(0, 0, true);
  EXPECT_FALSE(model.CurrTile(cell));
  EXPECT_EQ(model.MovesLeft(), 2);
  EXPECT_EQ(model.CannonBalls().size(), 1u);
  EXPECT_TRUE(model.TakeSounds().empty());
  // The second click's frame was 20 ms after the first, and these eight bring it to 180 ms. The
  // ball starts with the next frame, at 200 ms.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_FALSE(model.CannonBalls()[0].isStarted);
  Frame();
  EXPECT_TRUE(model.CannonBalls()[0].isStarted);
  EXPECT_EQ(model.TakeSounds(), std::vector<TBattleshipsSound>{TBattleshipsSound::FireCannon});
  Land();
  EXPECT_TRUE(model.Field(BattleshipComputer).At(0, 0)->isHit);
}

TEST_F(BattleshipsTest, SunkShipGetsItsRingMarked) {
  SeedRnd(4);
  model.InitPlayerField();
  model.PrepareGame();
  const int small = ShipOf(BattleshipComputer, 1);
  const int two = ShipOf(BattleshipComputer, 2);
  const auto s = model.Ships()[small].Part(0);
  const auto t0 = model.Ships()[two].Part(0), t1 = model.Ships()[two].Part(1);
  // Three clicks in three frames: the balls are all ordered before the first of them starts, so no
  // ring is marked while the player is still aiming.
  FrameOn(s.r, s.c, true);
  FrameOn(t0.r, t0.c, true);
  FrameOn(t1.r, t1.c, true);
  (void)model.TakeSounds();
  Land();
  const auto sounds = model.TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), TBattleshipsSound::ShipDestroyed), 2);
  // The shot that sinks a ship sounds as a hit too: three hits, two of them sinking a ship.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), TBattleshipsSound::ShipHit), 3);
  const TBattleshipField& f = model.Field(BattleshipComputer);
  // Holds the ships' own cells as well as the water around them. A set is used because the blocks
  // of neighbouring parts overlap: a ship of two in open water gives 12 cells, not 18.
  std::set<std::pair<int, int>> ring;
  for (const auto& p : {s, t0, t1}) {
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if (f.Valid(p.r + dr, p.c + dc)) ring.insert({p.r + dr, p.c + dc});
      }
    }
  }
  int hit = 0;
  for (const TBattleshipTile& t : f.Tiles) {
    hit += t.isHit;
    if (ring.count({t.r, t.c})) EXPECT_TRUE(t.isHit);
  }
  // With each ring cell found hit above, equal counts mean that no cell outside the rings was hit.
  EXPECT_EQ(hit, static_cast<int>(ring.size()));
  EXPECT_TRUE(model.Ships()[small].isDestroyed);
  EXPECT_TRUE(model.Ships()[two].isDestroyed);
}

TEST_F(BattleshipsTest, ComputerAimsAroundOneHitThenAlongTheLine) {
  const struct {
    const char* name;
    int size;
    std::vector<int> hitParts;  // parts hit before the targeting
  } cases[] = {
      {"one hit on a ship of two", 2, {0}},
      {"one hit in the middle of a ship of four", 4, {2}},
      {"two hits in a line", 4, {1, 2}},
      {"two hits at one end", 3, {0, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The same seed for each case gives the same fleet, so a case does not depend on those before
    // it.
    SeedRnd(9);
    model.InitPlayerField();
    const int ship = ShipOf(BattleshipPlayer, k.size);
    const TBattleship& s = model.Ships()[ship];
    for (const int part : k.hitParts) model.Hit(BattleshipPlayer, s.Part(part).r, s.Part(part).c);
    // The cells the rules allow.
    std::set<std::pair<int, int>> allowed;
    const auto first = s.Part(k.hitParts[0]);
    // A single hit says nothing about the ship's direction, so the four cells beside it are all
    // candidates if they may still be fired on. Diagonals are not.
    if (k.hitParts.size() == 1) {
      const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
      for (int d = 0; d < 4; ++d) {
        if (model.CanTileBeFiredUpon(first.r + dr[d], first.c + dc[d]))
          allowed.insert({first.r + dr[d], first.c + dc[d]});
      }
    } else {
      // From the first hit, go each way along the ship to the nearest cell that can be fired on.
      // With parts 1 and 2 of four hit, one way stops at part 0; the other passes the hit part 2
      // and stops at part 3.
      for (const int sign : {-1, 1}) {
        for (int d = 1; d <= 3; ++d) {
          const TBattleshipCell c =
              s.Rot == 0 ? TBattleshipCell{first.r, first.c + sign * d} : TBattleshipCell{first.r + sign * d, first.c};
          if (model.CanTileBeFiredUpon(c.r, c.c)) {
            allowed.insert({c.r, c.c});
            break;
          }
        }
      }
    }
    ASSERT_FALSE(allowed.empty());
    std::set<std::pair<int, int>> seen;
    // The target is drawn at random, so many draws are needed to see each candidate; there are at
    // most four.
    for (int i = 0; i < 200; ++i) {
      TBattleshipCell target;
      ASSERT_TRUE(model.FindTarget(target));
      seen.insert({target.r, target.c});
    }
    // Equality checks both sides: no shot outside the allowed cells, and no allowed cell left out.
    EXPECT_EQ(seen, allowed);
  }
}

TEST_F(BattleshipsTest, AfterASinkingNoShotGoesIntoItsRingAndAFruitlessSearchShootsAtRandom) {
  SeedRnd(5);
  model.InitPlayerField();
  const int two = ShipOf(BattleshipPlayer, 2);
  const auto a = model.Ships()[two].Part(0), b = model.Ships()[two].Part(1);
  model.Hit(BattleshipPlayer, a.r, a.c);
  model.Hit(BattleshipPlayer, b.r, b.c);
  ASSERT_TRUE(model.Ships()[two].isDestroyed);
  for (int i = 0; i < 500; ++i) {
    TBattleshipCell t;
    ASSERT_TRUE(model.FindTarget(t));
    // A distance of at most 1 in both directions covers the part itself and its eight neighbours.
    EXPECT_FALSE(std::abs(t.r - a.r) <= 1 && std::abs(t.c - a.c) <= 1);
    EXPECT_FALSE(std::abs(t.r - b.r) <= 1 && std::abs(t.c - b.c) <= 1);
  }
  // A one-cell ship hit in a corner of water shots: no neighbour left, a random cell instead.
  model.InitPlayerField();
  const int one = ShipOf(BattleshipPlayer, 4);
  const auto p = model.Ships()[one].Part(1);
  model.Hit(BattleshipPlayer, p.r, p.c);
  for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
    model.Hit(BattleshipPlayer, p.r + dr, p.c + dc);
  // Part 1 and the cells on its four sides are hit, which takes in parts 0 and 2. Part 3 is whole,
  // so the ship is still afloat.
  ASSERT_FALSE(model.Ships()[one].isDestroyed);
  TBattleshipCell t;
  ASSERT_TRUE(model.FindTarget(t));
  EXPECT_TRUE(model.CanTileBeFiredUpon(t.r, t.c));
  // Every cell hit: no target at all.
  for (int r = 0; r < BattleshipRows; ++r) {
    for (int c = 0; c < BattleshipCols; ++c) model.Hit(BattleshipPlayer, r, c);
  }
  EXPECT_FALSE(model.FindTarget(t));
}

TEST_F(BattleshipsTest, ComputerSinkingTheLastShipWithShotsLeftLosesWithoutFiringAgain) {
  SeedRnd(6);
  model.InitPlayerField();
  // Counted from 0, this is the eighth and last ship of one cell.
  const int last = ShipOf(BattleshipPlayer, 1, 7);
  const auto keep = model.Ships()[last].Part(0);
  for (int r = 0; r < BattleshipRows; ++r) {
    for (int c = 0; c < BattleshipCols; ++c) {
      // Hits the whole board but one cell, leaving the player a single working gun and so a single
      // shot.
      if (r != keep.r || c != keep.c) model.Hit(BattleshipPlayer, r, c);
    }
  }
  model.PrepareGame();
  ASSERT_EQ(model.MovesLeft(), 1);
  // Uses up that shot, which hands the turn to the computer once the ball has landed.
  FrameOn(0, 0, true);
  Land();
  // The computer's turn: four guns, one cell left to shoot.
  int shots = 0, losses = 0;
  for (int i = 0; i < 300 && model.IsGameEnabled(); ++i) {
    const size_t before = model.CannonBalls().size();
    if (Frame() == TMiniGameEvent::Lost) ++losses;
    // Counts frames in which the number of balls grew, that is, shots fired by the computer.
    shots += model.CannonBalls().size() > before;
  }
  // A few frames after the end show that the loss is not reported twice.
  for (int i = 0; i < 5; ++i) losses += Frame() == TMiniGameEvent::Lost;
  EXPECT_FALSE(model.IsPlayerMove());
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(losses, 1);
  // The computer had four shots and fired one; the other three are not used once the fleet is
  // gone.
  EXPECT_EQ(model.MovesLeft(), 3);
  // The side passed in is the beaten one: true means that its fleet is sunk.
  EXPECT_TRUE(model.CheckVictory(BattleshipPlayer));
}

TEST_F(BattleshipsTest, PlayerSinkingTheWholeFleetWinsOnce) {
  SeedRnd(8);
  model.InitPlayerField();
  model.PrepareGame();
  std::vector<TBattleshipCell> targets;
  for (const auto& s : model.Ships()) {
    if (s.Side != BattleshipComputer) continue;
    // Reads the hidden fleet directly, so each of the player's 40 shots hits. At four shots a turn
    // that still takes at least ten turns, with the computer firing in between.
    for (int k = 0; k < s.Size; ++k) targets.push_back(s.Part(k));
  }
  size_t next = 0;
  int wins = 0, turns = 0, frames = 0;
  bool wasPlayer = true;
  for (; frames < 20000 && model.IsGameEnabled(); ++frames) {
    TMiniGameEvent e;
    // Clicks are made just when the model can take one, since next moves on after each click and a
    // refused shot would leave a ship afloat.
    if (model.IsPlayerMove() && model.MovesLeft() > 0 && next < targets.size()) {
      e = FrameOn(targets[next].r, targets[next].c, true);
      ++next;
    } else {
      e = Frame();
    }
    wins += e == TMiniGameEvent::Won;
    ASSERT_NE(e, TMiniGameEvent::Lost);
    // Counts each change of side, so the game is shown to pass back and forth.
    if (model.IsPlayerMove() != wasPlayer) ++turns;
    wasPlayer = model.IsPlayerMove();
  }
  // Further frames after the victory must not report it again, so wins stays at 1.
  for (int i = 0; i < 5; ++i) wins += Frame() == TMiniGameEvent::Won;
  EXPECT_EQ(wins, 1);
  EXPECT_GT(turns, 2);
  EXPECT_TRUE(model.CheckVictory(BattleshipComputer));
  EXPECT_EQ(model.GetCash(), 250);
}

}  // namespace
