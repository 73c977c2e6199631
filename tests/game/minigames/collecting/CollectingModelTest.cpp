// Collecting: seeded placement of pairs without overlap, the next level's pairs, absorbing one
// ball a frame, cashing in for the square of the count, the burst on a wrong colour, the fall
// and the win, the reward, and the bounded placement with a ball image too large for a level.
#include "game/minigames/collecting/CollectingModel.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

class CollectingTest : public MiniGameFixture {
 protected:
  TCollectingModel model;

  TMiniGameEvent Frame(float x, float y, float mx, float my, bool hit) { return model.Update({x, y, mx, my, hit}); }
  // Pointer on the ball's centre and a click: it is carried.
  void PickUp(size_t i) {
    const TCollectBall b = model.Balls()[i];
    Frame(b.x, b.y, 0, 0, true);
    ASSERT_TRUE(model.Holded());
  }
  TMiniGameEvent MoveHeldTo(float x, float y) {
    const TCollectBall* h = model.Holded();
    return Frame(x, y, x - h->x, y - h->y, false);
  }
  TMiniGameEvent CashIn() {
    const TCollectBall* h = model.Holded();
    return Frame(h->x, h->y, 0, 0, true);
  }
  // Every ball picked up and cashed in alone, then the frame that brings the next level.
  void ClearLevel() {
    while (!model.Balls().empty()) {
      PickUp(model.Balls().size() - 1);
      CashIn();
      ASSERT_FALSE(model.Holded());
    }
    Frame(0, 0, 0, 0, false);
  }
  void ExpectPairsWithoutOverlap(int pairs) {
    const auto& balls = model.Balls();
    ASSERT_EQ(balls.size(), static_cast<size_t>(2 * pairs));
    std::array<int, 4> colours{};
    for (size_t i = 0; i < balls.size(); ++i) {
      EXPECT_GE(balls[i].x, CollectMinX);
      EXPECT_LE(balls[i].x, CollectMaxX);
      EXPECT_GE(balls[i].y, CollectMinY);
      EXPECT_LE(balls[i].y, CollectMaxY);
      EXPECT_EQ(balls[i].Counter, 1);
      EXPECT_FLOAT_EQ(balls[i].Size, CollectStartSize);
      ++colours[balls[i].Color];
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(model.Collide(balls[i], balls[j]));
    }
    for (const int n : colours) EXPECT_EQ(n % 2, 0);
  }
  // Indices of the balls of a colour.
  std::vector<size_t> OfColour(int colour) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < model.Balls().size(); ++i) {
      if (model.Balls()[i].Color == colour) out.push_back(i);
    }
    return out;
  }
};

TEST_F(CollectingTest, EveryLevelStartsWithItsPairsWithoutOverlap) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRnd(seed);
    model.NewGame();
    EXPECT_EQ(model.CurrLevel(), 1);
    ExpectPairsWithoutOverlap(CollectStartPairs);
  }
  // Clearing a board by cashing in every ball brings three more pairs, up to level 8.
  SeedRnd(5);
  model.NewGame();
  int expectedScore = 0;
  for (int level = 1; level < 8; ++level) {
    expectedScore += static_cast<int>(model.Balls().size());
    ClearLevel();
    ASSERT_EQ(model.CurrLevel(), level + 1);
    ExpectPairsWithoutOverlap(CollectStartPairs + CollectMorePairs * level);
    EXPECT_EQ(model.Score(), expectedScore);
    EXPECT_EQ(model.TakeSounds().back(), TCollectSound::SceneShow);
  }
}

TEST_F(CollectingTest, CashingInScoresTheSquareOfTheCount) {
  const struct { int absorbed, score; } cases[] = {{0, 1}, {1, 4}, {2, 9}, {4, 25}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.absorbed);
    // A seed whose first level has five balls of one colour.
    int colour = -1;
    for (uint32_t seed = 1; colour < 0 && seed < 200; ++seed) {
      SeedRnd(seed);
      model.NewGame();
      for (int c = 0; c < 4 && colour < 0; ++c) {
        if (OfColour(c).size() >= 5) colour = c;
      }
    }
    ASSERT_GE(colour, 0);
    PickUp(OfColour(colour)[0]);
    for (int i = 0; i < k.absorbed; ++i) {
      const TCollectBall target = model.Balls()[OfColour(colour)[0]];
      EXPECT_EQ(MoveHeldTo(target.x, target.y), TMiniGameEvent::None);
      ASSERT_TRUE(model.Holded());
    }
    EXPECT_EQ(model.Holded()->Counter, k.absorbed + 1);
    EXPECT_FLOAT_EQ(model.Holded()->Size, CollectStartSize + CollectGrowth * k.absorbed);
    EXPECT_EQ(model.Balls().size(), static_cast<size_t>(2 * CollectStartPairs - 1 - k.absorbed));
    CashIn();
    EXPECT_FALSE(model.Holded());
    EXPECT_EQ(model.Score(), k.score);
    ASSERT_EQ(model.Captions().size(), 1u);
    EXPECT_EQ(model.Captions()[0].v, k.score);
    // The caption rises and fades over 100 frames, then goes.
    for (int f = 0; f < 101; ++f) Frame(0, 0, 0, 0, false);
    EXPECT_TRUE(model.Captions().empty());
  }
}

TEST_F(CollectingTest, TouchingTwoBallsOfTheColourAbsorbsOneAFrame) {
  // Large balls, so that two of one colour lie close enough to be touched at once.
  model.SetBallImageWidth(1000);
  bool found = false;
  for (uint32_t seed = 1; !found && seed < 500; ++seed) {
    SeedRnd(seed);
    model.NewGame();
    const auto& balls = model.Balls();
    for (int colour = 0; colour < 4 && !found; ++colour) {
      const auto idx = OfColour(colour);
      if (idx.size() < 3) continue;
      const TCollectBall &b = balls[idx[1]], &c = balls[idx[2]];
      const float px = (b.x + c.x) / 2, py = (b.y + c.y) / 2;
      TCollectBall probe = balls[idx[0]];
      probe.x = px, probe.y = py;
      int touching = 0;
      bool otherColour = false;
      for (const auto& o : balls) {
        if (&o == &balls[idx[0]] || !model.Collide(probe, o)) continue;
        ++touching;
        otherColour |= o.Color != colour;
      }
      if (touching != 2 || otherColour) continue;
      found = true;
      PickUp(idx[0]);
      MoveHeldTo(px, py);
      EXPECT_EQ(model.Holded()->Counter, 2);
      Frame(px, py, 0, 0, false);
      EXPECT_EQ(model.Holded()->Counter, 3);
      Frame(px, py, 0, 0, false);
      EXPECT_EQ(model.Holded()->Counter, 3);
      EXPECT_EQ(model.Balls().size(), static_cast<size_t>(2 * CollectStartPairs - 3));
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(CollectingTest, WrongColourBurstsAndTheGameIsWonWhenTheLastBallHasFallen) {
  SeedRnd(11);
  model.NewGame();
  const auto& balls = model.Balls();
  size_t other = 1;
  while (balls[other].Color == balls[0].Color) ++other;
  const TCollectBall target = balls[other];
  PickUp(0);
  const float radius = model.Radius(*model.Holded());
  (void)model.TakeSounds();
  EXPECT_EQ(MoveHeldTo(target.x, target.y), TMiniGameEvent::None);
  EXPECT_FALSE(model.Holded());
  EXPECT_TRUE(model.IsLost());
  const auto bursts = model.TakeBursts();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].x, static_cast<int>(target.x));
  EXPECT_EQ(bursts[0].y, static_cast<int>(target.y));
  EXPECT_FLOAT_EQ(bursts[0].radius, radius);
  EXPECT_EQ(model.TakeSounds(), std::vector<TCollectSound>{TCollectSound::WrongBall});
  for (const auto& b : model.Balls()) {
    EXPECT_GE(b.ax, -2.0f);
    EXPECT_LE(b.ax, 2.0f);
    EXPECT_LE(b.ay, -1.0f + 0.5f);  // a hop upward, then gravity of the same frame
  }
  // Nothing ends the game while a ball is still above y 1300; the win comes once.
  int frames = 0, wins = 0;
  for (; frames < 1000 && model.IsGameActive(); ++frames) {
    const bool anyLeft = !model.Balls().empty();
    if (Frame(-100, -100, 0, 0, false) == TMiniGameEvent::Won) {
      ++wins;
      EXPECT_FALSE(anyLeft && !model.Balls().empty());
    }
  }
  EXPECT_EQ(wins, 1);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(model.Score(), 0);
  EXPECT_EQ(model.GetCash(), 1);
  EXPECT_TRUE(model.TakeBursts().empty());
}

TEST_F(CollectingTest, FallingBallCanStillBeTakenAndCashedIn) {
  SeedRnd(11);
  model.NewGame();
  size_t other = 1;
  while (model.Balls()[other].Color == model.Balls()[0].Color) ++other;
  const TCollectBall target = model.Balls()[other];
  PickUp(0);
  MoveHeldTo(target.x, target.y);
  ASSERT_TRUE(model.IsLost());
  // The last ball, a few frames into its fall.
  Frame(-100, -100, 0, 0, false);
  const TCollectBall b = model.Balls().back();
  Frame(b.x, b.y, 0, 0, true);
  ASSERT_TRUE(model.Holded());
  CashIn();
  EXPECT_EQ(model.Score(), 1);
}

TEST(CollectingReward, TenthOfTheScoreAtLeastOneAndTheLevelInTheWinText) {
  const struct {
    int score, cash;
  } cases[] = {{0, 1}, {1, 1}, {19, 1}, {20, 2}, {25, 2}, {99, 9}, {100, 10}, {12345, 1234}};
  for (const auto& k : cases) EXPECT_EQ(TCollectingModel::CashFor(k.score), k.cash) << k.score;
  TCollectingModel m;
  EXPECT_EQ(m.WinText("You reached level #LEVEL#! #LEVEL#"), "You reached level 1! 1");
}

TEST_F(CollectingTest, PlacementIsBoundedWhenTheBallsDoNotFit) {
  model.SetBallImageWidth(6000);  // radius 300 at the start size: only a few fit
  const int before = ReportWarningCount();
  model.NewGame();
  EXPECT_EQ(ReportWarningCount() - before, 1);
  const auto& balls = model.Balls();
  EXPECT_LT(balls.size(), static_cast<size_t>(2 * CollectStartPairs));
  EXPECT_EQ(balls.size() % 2, 0u);
  for (size_t i = 0; i < balls.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(model.Collide(balls[i], balls[j]));
  }
  // Levels go on: each board is still cleared and followed by the next.
  for (int level = 1; level < 4; ++level) {
    ClearLevel();
    EXPECT_EQ(model.CurrLevel(), level + 1);
    EXPECT_EQ(model.Balls().size() % 2, 0u);
  }
}

}  // namespace
