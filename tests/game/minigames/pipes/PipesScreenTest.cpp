// The pipes screen on the shipped data through the real program and input: a left click turns
// the piece under the pointer clockwise, a right click back, a hub does not turn; turning the
// route's pieces into place lights the pipes up and the win window pays 100 once.
#include "game/minigames/pipes/PipesScreen.h"

#include "engine/core/base/Maths.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

class PipesScreenTest : public GameProgramTest {
 protected:
  void Enter() {
    CurrentProfile->MiniGamesTutorialQuestion[6] = 1;
    Go(PipesScreen);
    ASSERT_EQ(GetCurrScreen(), PipesScreen);
    ASSERT_TRUE(PipesGameObject);
  }
  TPipesModel& Model() { return PipesGameObject->Model; }
  float CellCentreX(int c) const { return static_cast<float>(PipesGameObject->CellX(c) + PipeTileSize / 2); }
  float CellCentreY(int r) const { return static_cast<float>(PipesGameObject->CellY(r) + PipeTileSize / 2); }
  void ClickCell(int r, int c, int button = 1) {
    Pointer(CellCentreX(c), CellCentreY(r));
    Frames(2);
    plat::PostInputEvent({plat::InputEvent::ButtonDown, button});
    Frames(1);
    plat::PostInputEvent({plat::InputEvent::ButtonUp, button});
    Frames(1);
  }
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
};

TEST_F(PipesScreenTest, ClicksTurnThePieceUnderThePointerAndHubsStay) {
  StartToTitle(false, 0);
  SeedRnd(11);
  Enter();
  ASSERT_EQ(Model().GameState(), 1);
  Look("pipes");
  const TMazePoint entry = Model().Maze().Entry;
  // A piece of the route next to the source.
  const TMazePoint p = Model().Maze().Route[1];
  const int dir = Model().Tile(p.r, p.c).Block.Dir;
  ClickCell(p.r, p.c, 1);
  EXPECT_EQ(Model().Tile(p.r, p.c).Block.Dir, (dir + 1) % 4);
  EXPECT_GT(Model().Tile(p.r, p.c).Block.Rot, -90.0f);  // the picture turns back into place
  ClickCell(p.r, p.c, 2);
  EXPECT_EQ(Model().Tile(p.r, p.c).Block.Dir, dir);
  // Hovered pieces glow; a hub neither glows nor turns.
  EXPECT_GT(Model().Tile(p.r, p.c).Block.Hover, 0.0f);
  ClickCell(entry.r, entry.c, 1);
  EXPECT_EQ(Model().Tile(entry.r, entry.c).Block.Dir, 0);
  EXPECT_EQ(Model().Tile(entry.r, entry.c).Block.Hover, 0.0f);
  // A click beside the board turns nothing.
  Pointer(20, 600);
  Frames(2);
  Button1(true);
  Frames(1);
  Button1(false);
  Frames(1);
  EXPECT_EQ(Model().GameState(), 1);
}

TEST_F(PipesScreenTest, TurningTheRouteIntoPlaceLightsThePipesAndPays100Once) {
  StartToTitle(false, 50);
  SeedRnd(5);
  Enter();
  const auto route = Model().Maze().Route;
  for (size_t i = 1; i + 1 < route.size() && Model().GameState() == 1; ++i) {
    const TMazePoint p = route[i];
    // One right click for a quarter too far, else left clicks.
    if (Model().Tile(p.r, p.c).Block.Dir == 1) ClickCell(p.r, p.c, 2);
    while (Model().Tile(p.r, p.c).Block.Dir != 0 && Model().GameState() == 1) ClickCell(p.r, p.c, 1);
  }
  ASSERT_EQ(Model().GameState(), 2);
  EXPECT_FALSE(IsOpen(MiniSummaryScreen));
  Frames(100);
  Look("pipes-light");
  // No turning while the light runs.
  const int dir = Model().Tile(route[1].r, route[1].c).Block.Dir;
  ClickCell(route[1].r, route[1].c, 1);
  EXPECT_EQ(Model().Tile(route[1].r, route[1].c).Block.Dir, dir);
  for (int i = 0; i < 300 && !IsOpen(MiniSummaryScreen); ++i) Frames(1);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  Frames(40);
  Look("pipes-win");
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+100");
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, PipesScreen->GetTxt(3));
  EXPECT_EQ(CurrentProfile->Gold, 150);
  Frames(60);
  EXPECT_EQ(CurrentProfile->Gold, 150);
  // Replay builds a new board.
  Click(960 - 160 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), PipesScreen);
  EXPECT_EQ(Model().GameState(), 1);
  EXPECT_EQ(CurrentProfile->Gold, 150);
}

}  // namespace
