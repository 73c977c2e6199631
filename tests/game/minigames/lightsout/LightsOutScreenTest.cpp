// The lights out screen on the shipped data through the real program and the mouse: entered from
// the chooser, lamps toggled by clicks where the scene draws them, the start undone by clicking
// its lamps again to a win that pays 500 once; the developer key and Replay.
#include "game/minigames/lightsout/LightsOutScreen.h"

#include <cstdlib>

#include "engine/core/base/Maths.h"
#include "engine/core/runtime/InputFeed.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

class LightsOutScreenTest : public GameProgramTest {
 protected:
  void TearDown() override {
    ::unsetenv(RandomSeedVariable);
    GameProgramTest::TearDown();
  }
  std::shared_ptr<TMini_LightsOut> Screen() { return std::dynamic_pointer_cast<TMini_LightsOut>(LightsOutScreen); }
  const TLightsOutModel& Model() { return Screen()->Game->Model; }
  // The middle of lamp (r, c) as the scene places the board.
  float LampX(int c) { return Screen()->Game->x + static_cast<float>(c * LightsTileSize + LightsTileSize / 2); }
  float LampY(int r) { return Screen()->Game->y + static_cast<float>(r * LightsTileSize + LightsTileSize / 2); }
  void ClickLamp(int r, int c) { Click(LampX(c), LampY(r)); }
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  std::vector<std::pair<int, int>> Lit() {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < LightsRows; ++r)
      for (int c = 0; c < LightsCols; ++c)
        if (Model().Tile(r, c).Light) out.emplace_back(r, c);
    return out;
  }
  // Into the game from the chooser, bought; the help offer answered with Cancel.
  void EnterFromChooser() {
    CurrentProfile->MiniGamesUnlocked[1] = 1;
    ShowPopUp(PickMiniGamesScreen);
    Frames(40);
    Click(960, 540 - 270 + 40 - 25);
    Settle();
    ASSERT_EQ(GetCurrScreen(), LightsOutScreen);
    EXPECT_EQ(question, "Would you like to see how to play?");
    if (questionCancel) questionCancel();
    question.clear();
    Frames(2);
  }
};

TEST_F(LightsOutScreenTest, ClicksToggleTheLampsWhereTheyAreDrawnAndUndoingTheStartWinsOnce) {
  // The seed switch of scripted runs: the start is the one the model deals from that seed.
  ::setenv(RandomSeedVariable, "5", 1);
  StartToTitle(false, 1000);
  EnterFromChooser();
  ::unsetenv(RandomSeedVariable);
  SeedRnd(5);
  TLightsOutModel expected;
  expected.StartGame();
  EXPECT_EQ(Model().StartClicks(), expected.StartClicks());
  EXPECT_GT(Model().LitCount(), 0);
  ASSERT_TRUE(Screen()->Game);
  EXPECT_EQ(Model().StartClicks().size(), 8u);
  EXPECT_TRUE(Model().IsGameActive());
  Look("lightsout");
  // Corner, edge and inner lamps toggle three, four and five lamps; a second click undoes it.
  const struct {
    int r, c;
    size_t toggled;
  } cases[] = {{0, 0, 3}, {5, 5, 3}, {0, 2, 4}, {3, 5, 4}, {2, 3, 5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.r) + "," + std::to_string(k.c));
    const auto before = Lit();
    ClickLamp(k.r, k.c);
    const auto after = Lit();
    size_t changed = 0;
    for (int r = 0; r < LightsRows; ++r)
      for (int c = 0; c < LightsCols; ++c) {
        const bool was = std::find(before.begin(), before.end(), std::pair{r, c}) != before.end();
        const bool is = std::find(after.begin(), after.end(), std::pair{r, c}) != after.end();
        if (was != is) {
          ++changed;
          EXPECT_LE(std::abs(r - k.r) + std::abs(c - k.c), 1) << r << "," << c;
        }
      }
    EXPECT_EQ(changed, k.toggled);
    // The lamp under the pointer glows.
    EXPECT_GT(Model().Tile(k.r, k.c).HoverA, 0.0f);
    ClickLamp(k.r, k.c);
    EXPECT_EQ(Lit(), before);
  }
  // A click beside the board changes nothing.
  const auto before = Lit();
  Click(LampX(0) - 200, LampY(0));
  EXPECT_EQ(Lit(), before);
  // The start's own clicks, once more each, put every lamp out (a part of them may already).
  for (const auto& [r, c] : Model().StartClicks()) {
    if (!Model().IsGameActive()) break;
    ClickLamp(r, c);
  }
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_FALSE(Model().IsGameActive());
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "Every light is off! Well done.");
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+500");
  EXPECT_EQ(CurrentProfile->Gold, 1500);
  Look("lightsout-win");
  // Back: to the title (entered from the chooser); the reward stays paid once.
  Click(960 + 64 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
  EXPECT_EQ(CurrentProfile->Gold, 1500);
}

TEST_F(LightsOutScreenTest, DeveloperKeyWinsAndReplayDealsANewStart) {
  StartToTitle(false, 0);
  CheatsEnabled = 1;
  CurrentProfile->MiniGamesTutorialQuestion[1] = 1;
  Go(LightsOutScreen);
  ASSERT_EQ(GetCurrScreen(), LightsOutScreen);
  // Replay asks first; OK deals a new start.
  const auto first = Model().StartClicks();
  Click(Screen()->ButtonReplay->x + 48, Screen()->ButtonReplay->y + 48);
  EXPECT_EQ(question, "Start the game again?");
  ASSERT_TRUE(questionOk);
  questionOk();
  Settle();
  EXPECT_EQ(GetCurrScreen(), LightsOutScreen);
  EXPECT_NE(Model().StartClicks(), first);
  Key('W');
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_EQ(CurrentProfile->Gold, 500);
  // A second W under the window pays nothing more.
  Key('W');
  Frames(5);
  EXPECT_EQ(CurrentProfile->Gold, 500);
  // Replay from the win window: a fresh game.
  Click(960 - 160 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), LightsOutScreen);
  EXPECT_TRUE(Model().IsGameActive());
}

}  // namespace
