// The collecting screen on the shipped data through the real program and input: a ball picked
// by a click follows the pointer's samples, absorbs a ball of its colour, is cashed in by a
// click for the score label; a wrong colour bursts it into the screen's particles, the balls
// fall and the win window names the level and pays a tenth of the score, at least 1, once.
#include "game/minigames/collecting/CollectingScreen.h"

#include <cmath>

#include "engine/core/base/Maths.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

class CollectingScreenTest : public GameProgramTest {
 protected:
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  TCollectingModel& Model() { return CollectingGameObject->Model; }
  void Hit() {
    Button1(true);
    Frames(1);
    Button1(false);
    Frames(1);
  }
  // The index of another ball of colour `colour` (same or not) than `skip`, -1 none.
  int FindBall(int skip, int colour, bool same) const {
    const auto& balls = CollectingGameObject->Model.Balls();
    for (size_t i = 0; i < balls.size(); ++i)
      if (static_cast<int>(i) != skip && (balls[i].Color == colour) == same) return static_cast<int>(i);
    return -1;
  }
  // A point where the carried ball touches nothing.
  bool FreePoint(float& px, float& py) {
    const TCollectBall* held = Model().Holded();
    for (int y = 150; y <= 880; y += 20) {
      for (int x = 150; x <= 1380; x += 20) {
        TCollectBall b = *held;
        b.x = static_cast<float>(x), b.y = static_cast<float>(y);
        bool free = true;
        for (const TCollectBall& o : Model().Balls()) free = free && !Model().Collide(b, o);
        if (free) {
          px = static_cast<float>(x), py = static_cast<float>(y);
          return true;
        }
      }
    }
    return false;
  }
};

TEST_F(CollectingScreenTest, CarriedBallAbsorbsItsColourScoresAndAWrongColourEndsTheGameWithItsReward) {
  StartToTitle(false, 5);
  CurrentProfile->MiniGamesTutorialQuestion[7] = 1;
  SeedRnd(3);
  Go(CollectingScreen);
  ASSERT_TRUE(CollectingGameObject);
  ASSERT_EQ(Model().Balls().size(), 16u);
  Frames(30);
  Look("collecting");
  auto* screen = dynamic_cast<TMini_Collecting*>(CollectingScreen.get());
  ASSERT_TRUE(screen);
  // Pick a ball up at its centre and carry it by pointer samples onto a ball of its colour.
  TCollectBall first = Model().Balls()[0];
  const int mate = FindBall(0, first.Color, true);
  ASSERT_GE(mate, 0);
  const TCollectBall target = Model().Balls()[mate];
  Pointer(first.x, first.y);
  Frames(2);
  EXPECT_EQ(Model().HoverIndex(), 0);
  Hit();
  ASSERT_TRUE(Model().Holded());
  EXPECT_EQ(Model().Balls().size(), 15u);
  Pointer(target.x, target.y);
  Frames(2);
  ASSERT_TRUE(Model().Holded());
  EXPECT_EQ(Model().Holded()->Counter, 2);
  EXPECT_EQ(Model().Balls().size(), 14u);
  float fx = 0, fy = 0;
  ASSERT_TRUE(FreePoint(fx, fy));
  Pointer(fx, fy);
  Frames(2);
  Look("collecting-carry");
  Hit();
  EXPECT_FALSE(Model().Holded());
  EXPECT_EQ(Model().Score(), 4);
  Frames(1);
  EXPECT_EQ(screen->ScoreLabel->CurrText, "4");
  EXPECT_EQ(screen->LevelLabel->CurrText, "1");
  // Another ball into a ball of another colour: the burst, the fall, the win window.
  first = Model().Balls()[0];
  const int other = FindBall(0, first.Color, false);
  ASSERT_GE(other, 0);
  Pointer(first.x, first.y);
  Frames(2);
  Hit();
  ASSERT_TRUE(Model().Holded());
  Pointer(Model().Balls()[other].x, Model().Balls()[other].y);
  Frames(2);
  EXPECT_TRUE(Model().IsLost());
  EXPECT_FALSE(Model().Holded());
  EXPECT_GT(screen->Particles->GetCounter(), 64);
  Frames(20);
  Look("collecting-burst");
  for (int i = 0; i < 400 && !IsOpen(MiniSummaryScreen); ++i) Frames(1);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  Frames(40);
  Look("collecting-win");
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "You reached level 1!");
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+1");
  EXPECT_EQ(CurrentProfile->Gold, 6);
  Frames(30);
  EXPECT_EQ(CurrentProfile->Gold, 6);
  // Back to the title; the next game starts at level 1 with score 0.
  Click(960 + 64 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
  Go(CollectingScreen);
  EXPECT_EQ(Model().Score(), 0);
  EXPECT_EQ(Model().CurrLevel(), 1);
  EXPECT_EQ(Model().Balls().size(), 16u);
  EXPECT_EQ(CurrentProfile->Gold, 6);
}

}  // namespace
