// The play screen in the real frame loop on the shipped data: a fixture profile starts a level
// through the level flow, the pointer and buttons go through the input path. The intro, the
// clock, the combo, mistakes and the loss, the win, hints.
#include <algorithm>

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/MainGame.h"
#include "game/startup/Startup.h"
#include "platform/ImageCodec.h"
#include "tests/engine/core/runtime/StartupFixture.h"

namespace {

class MainGameTest : public StartupTest {
 protected:
  TMainGame* game = nullptr;

  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    PrepareGameProgram();
    for (int frame = 0; frame < 3000 && GetCurrScreen() != TitleScreen; ++frame) Frame();
    ASSERT_EQ(GetCurrScreen(), TitleScreen);
    game = dynamic_cast<TMainGame*>(MainGameScreen.get());
    ASSERT_TRUE(game);
    auto profile = std::make_shared<TProfile>();
    profile->Name = "TESTER";
    profile->Gold = 10;
    ProfilesList = {profile};
    CurrentProfile = profile;
  }
  void TearDown() override {
    game = nullptr;
    ResetGameFlowForTests();
    ResetStartupForTests();
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    StartupTest::TearDown();
  }
  static void Frame() {
    try {
      MainLoop::RunFrame();
    } catch (const ProgramEnded&) {
      FAIL() << "the program ended";
    }
  }
  // Plays (stage, level) from the map and runs the frames until the play starts.
  void StartLevel(int stage, int level) {
    CurrentProfile->FLOW_PlayLevelFromMap(stage, level);
    for (int frame = 0; frame < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frame)
      Frame();
    ASSERT_EQ(game->State, PLAY_GAME);
  }
  // With LOOK_DIR set, the frame is kept there as a picture for a look.
  static void Look(const std::string& name) {
    const char* dir = std::getenv("LOOK_DIR");
    if (!dir) return;
    const std::string path = MainLoop::GetScreenshotPath();
    std::string jpeg, png;
    plat::Pixels pixels;
    if (!MainLoop::SaveScreenshot() || !plat::LoadBytes(path, jpeg) || !plat::DecodeImage(jpeg, pixels)) return;
    if (plat::EncodePng(pixels, png)) plat::SaveBytesAtomic(std::string(dir) + "/" + name + ".png", png);
    plat::DeleteFile(path);
  }
  TVarnelsLevel& L() { return *game->Level; }
  void PointAt(int r, int c) {
    const TVarnelsTilePtr t = L().TileAt(L().CurrColor, r, c);
    MoveLetterboxMouse(t->x + t->Width() / 2.0f, t->y + t->Width() / 2.0f);
  }
  void Click(int button = 1) {
    plat::PostInputEvent({plat::InputEvent::ButtonDown, button, 0, 0});
    Frame();
    plat::PostInputEvent({plat::InputEvent::ButtonUp, button, 0, 0});
    Frame();
  }
  void ClickCell(int r, int c, int tool) {
    game->Logic->SetCurrHand(tool);
    PointAt(r, c);
    Frame();
    Click();
  }
  // Frames until no reveal animation runs.
  void Settle() {
    for (int i = 0; i < 300 && (game->Logic->isCoverAnimating || game->isAnyTileAnimating()); ++i) Frame();
  }
  // A cell of the current layer that is coloured (want = 1) or empty (want = 0) and hidden.
  bool FindHidden(int want, int& r, int& c) {
    for (r = 0; r < L().Rows; ++r)
      for (c = 0; c < L().Cols; ++c) {
        const auto t = L().TileAt(L().CurrColor, r, c);
        if (!t->isUncovered && t->isColor() == want && !IsVarnelsCellRevealedColor(r, c)) return true;
      }
    return false;
  }
};

TEST_F(MainGameTest, IntroThenPlayWithTheClockRunningOnlyInPlay) {
  CurrentProfile->FLOW_PlayLevelFromMap(1, 1);
  ASSERT_TRUE(game->Level);
  int frames = 0;
  for (; frames < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frames) {
    Frame();
    if (GetCurrScreen() == MainGameScreen && game->State == PLAY_BEGIN) {
      EXPECT_EQ(L().Seconds, 0);
      EXPECT_EQ(L().Minutes, 0);
    }
  }
  ASSERT_EQ(game->State, PLAY_GAME);
  EXPECT_TRUE(TileFantomList.empty());
  EXPECT_EQ(CurrentProfile->Screen, MainGameScreen);
  for (int i = 0; i < 200; ++i) Frame();  // a little over three seconds
  EXPECT_GE(L().Seconds, 2);
  EXPECT_LE(L().Seconds, 4);
}

TEST_F(MainGameTest, ComboPaysThenDecaysOverFramesToOne) {
  StartLevel(1, 1);
  EXPECT_EQ(game->Counter, 1);
  int r, c;
  ASSERT_TRUE(FindHidden(1, r, c));
  ClickCell(r, c, VarnelsHand);
  Settle();
  EXPECT_EQ(L().Score, 1);
  EXPECT_EQ(game->Counter, 3);
  // Each 7 s window without a reveal lowers it by one, down to 1.
  std::vector<int> seen;
  for (int i = 0; i < 60 * 25; ++i) {
    Frame();
    if (seen.empty() || seen.back() != game->Counter) seen.push_back(game->Counter);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  ASSERT_TRUE(FindHidden(1, r, c));
  ClickCell(r, c, VarnelsHand);
  Settle();
  EXPECT_EQ(L().Score, 2);
}

TEST_F(MainGameTest, MistakesUpToTheLimitGoOnAndOneMoreLoses) {
  StartLevel(1, 1);
  const int limit = L().MaxMistakes;
  int r, c;
  for (int m = 1; m <= limit + 1; ++m) {
    ASSERT_TRUE(FindHidden(0, r, c)) << m;
    ClickCell(r, c, VarnelsHand);
    EXPECT_EQ(L().Mistakes, m);
    Settle();
    Frame();
    if (m <= limit) EXPECT_EQ(game->State, PLAY_GAME) << m;
  }
  EXPECT_EQ(game->State, PLAY_LOSE);
  for (int i = 0; i < 40; ++i) Frame();
  Look("play-3-lose");
  EXPECT_EQ(L().StarsLost, limit + 1);
  // The loss animation runs to its end; no win follows.
  for (int i = 0; i < 600; ++i) {
    Frame();
    EXPECT_NE(game->State, PLAY_WIN);
  }
}

TEST_F(MainGameTest, SolvingEveryCellByClicksWinsAndNeverLoses) {
  StartLevel(1, 1);
  int r, c;
  for (int guard = 0; guard < 2000 && game->State == PLAY_GAME; ++guard) {
    if (guard == 6) Look("play-1");
    if (FindHidden(1, r, c)) {
      ClickCell(r, c, VarnelsHand);
    } else {
      Frame();  // the colour panel passes play to the next unfinished colour
    }
    EXPECT_NE(game->State, PLAY_LOSE);
  }
  EXPECT_EQ(game->State, PLAY_WIN);
  Look("play-2-win");
  EXPECT_EQ(L().Mistakes, 0);
  EXPECT_GT(L().Score, 0);
  for (int i = 0; i < 300; ++i) {
    Frame();
    EXPECT_NE(game->State, PLAY_LOSE);
  }
}

TEST_F(MainGameTest, HintsSendUpToTwoAndRevealOnArrival) {
  StartLevel(1, 1);
  struct Case {
    const char* name;
    int hints;
    int leaveHidden;  // coloured cells left hidden in all layers (-1: all)
    int flying;
  } cases[] = {{"plenty", 3, -1, 2}, {"no hints", 0, -1, 0}, {"one left", 1, 1, 1}, {"none left", 1, 0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    StartLevel(1, 1);
    L().Hints = k.hints;
    if (k.leaveHidden >= 0) {
      // Reveal all but leaveHidden coloured cells through the rules.
      std::vector<TVarnelsTilePtr> all = game->Logic->GetAllUncoveredTiles();
      for (size_t i = static_cast<size_t>(k.leaveHidden); i < all.size(); ++i) all[i]->ClearProperlyNice();
      Settle();
      Frame();
    }
    const int before = L().Hints;
    const auto hidden = game->Logic->GetAllUncoveredTiles().size();
    // The hint button, clicked as a player would.
    const auto button = game->ButtonHint;
    ASSERT_TRUE(button);
    MoveLetterboxMouse(button->x + 60, button->y + 60);
    Frame();
    Click();
    EXPECT_EQ(game->HintDisplayer->FlyingHints.size(), static_cast<size_t>(k.flying));
    EXPECT_EQ(L().Hints, before - (k.flying > 0 ? 1 : 0));
    EXPECT_EQ(game->State, k.flying ? PLAY_HINT : (k.leaveHidden == 0 ? game->State : PLAY_GAME));
    // Nothing is revealed before arrival; all of them after.
    EXPECT_EQ(game->Logic->GetAllUncoveredTiles().size(), hidden);
    for (int i = 0; i < 200 && game->State == PLAY_HINT; ++i) Frame();
    EXPECT_NE(game->State, PLAY_HINT);
    Settle();
    EXPECT_EQ(game->Logic->GetAllUncoveredTiles().size(), hidden - static_cast<size_t>(k.flying));
  }
}

}  // namespace
