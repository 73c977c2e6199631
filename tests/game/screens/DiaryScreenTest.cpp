// The diary and the awards pop-up in the running game (real start-up, shipped data, the frame
// loop and the pointer): a first win reveals its picture on its stage's page, the page buttons
// and Exit through clicks, and the awards pop-up's pages and styles. With LOOK_DIR set, frames
// are kept there as pictures.
#include <cstdlib>

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "engine/presentation/particles/Emitter.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/AwardToast.h"
#include "game/screens/AwardsScreen.h"
#include "game/screens/Diary.h"
#include "game/screens/GameScreen.h"
#include "game/startup/Startup.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "tests/engine/core/runtime/StartupFixture.h"

namespace {

class DiaryScreenTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    PrepareGameProgram();
    for (int frame = 0; frame < 3000 && GetCurrScreen() != TitleScreen; ++frame) MainLoop::RunFrame();
    ASSERT_EQ(GetCurrScreen(), TitleScreen);
    diary = std::dynamic_pointer_cast<TDiary>(DiaryScreen);
    ASSERT_TRUE(diary);
    profile = std::make_shared<TProfile>();
    profile->Name = "Ann";
    CurrentProfile = profile;
  }
  void TearDown() override {
    CurrentProfile = nullptr;
    profile = nullptr;
    diary = nullptr;
    ResetGameFlowForTests();
    ResetStartupForTests();
    StartupTest::TearDown();
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) MainLoop::RunFrame();
  }
  // Frames until no transition runs.
  void Settle() {
    for (int k = 0; k < 600 && (CurrScreen == ScreenCrosser || GetCurrScreen() == ScreenCrosser); ++k)
      MainLoop::RunFrame();
  }
  void Click(float x, float y) {
    MoveLetterboxMouse(x, y);
    Frames(2);
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
    Frames(1);
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
    Frames(2);
  }
  void Look(const std::string& name) {
    const char* dir = std::getenv("LOOK_DIR");
    if (!dir) return;
    const std::string path = MainLoop::GetScreenshotPath();
    std::string jpeg, png;
    plat::Pixels pixels;
    if (!MainLoop::SaveScreenshot() || !plat::LoadBytes(path, jpeg) || !plat::DecodeImage(jpeg, pixels)) return;
    if (plat::EncodePng(pixels, png)) plat::SaveBytesAtomic(std::string(dir) + "/" + name + ".png", png);
    plat::DeleteFile(path);
  }
  void Solve(int stage, int level) {
    const TProfileLevelPtr r = profile->GetLevelData(level, stage, 1);
    r->Played = 1;
    r->unlocked = 1;
  }

  TDiaryPtr diary;
  TProfilePtr profile;
};

TEST_F(DiaryScreenTest, AFirstWinRevealsItsPictureOnItsPageAndExitGoesOn) {
  for (int l = 1; l <= 6; ++l) Solve(1, l);
  for (int l = 1; l <= 3; ++l) Solve(2, l);
  profile->FLOW_UnlockLevel(2, 4);
  profile->Stage = 2;
  profile->Level = 3;
  // The summary's first win of stage 2 level 3.
  ASSERT_EQ(profile->FLOW_PlayFromSummary(1), 1);
  Settle();
  ASSERT_EQ(GetCurrScreen(), DiaryScreen);
  EXPECT_EQ(diary->Book.CurrSceneInd, 1);
  EXPECT_EQ(profile->Stage, 2);
  EXPECT_EQ(profile->Level, 3);
  ASSERT_TRUE(diary->SceneTitleLabel);
  EXPECT_EQ(diary->SceneTitleLabel->CurrText, "The Farm");
  EXPECT_EQ(diary->SceneNumberLabel->CurrText, "Page 2");
  const TDiaryPicState& pic = diary->Book.Pages[1].Pics[2];
  ASSERT_TRUE(diary->Book.Reveal.isAnimatingNow());
  const auto sparkles = std::dynamic_pointer_cast<TEmitter>(diary->Particles);
  ASSERT_TRUE(sparkles);
  EXPECT_EQ(sparkles->GetCounter(), 0);
  Frames(90);
  EXPECT_GT(sparkles->GetCounter(), 0);  // sparkles over the picture while its cells fly
  Look("diary-1-reveal");
  // Clicks are ignored while cells fly.
  Click(1560, 955);
  EXPECT_EQ(diary->Book.CurrSceneInd, 1);
  for (int k = 0; k < 400 && diary->Book.Reveal.isAnimatingNow(); ++k) Frames(1);
  EXPECT_FALSE(diary->Book.Reveal.isAnimatingNow());
  Frames(120);
  EXPECT_EQ(sparkles->GetCounter(), 0);
  EXPECT_EQ(pic.isNew, 0);
  for (int r = 0; r < pic.Pic.Rows; ++r)
    for (int c = 0; c < pic.Pic.Cols; ++c) EXPECT_TRUE(pic.Pic.At(r, c) == 0 || pic.Shown(r, c)) << r << "," << c;
  Look("diary-2-revealed");
  // Left shows the completed first page, right again the second.
  Click(842, 957);
  EXPECT_EQ(diary->Book.CurrSceneInd, 0);
  Frames(120);
  Look("diary-3-completed-page");
  Click(1562, 957);
  EXPECT_EQ(diary->Book.CurrSceneInd, 1);
  Click(1842, 76);
  Settle();
  EXPECT_EQ(GetCurrScreenName(), MapScreen ? "Map" : "Diary");
  EXPECT_EQ(profile->Stage, 2);
  EXPECT_EQ(profile->Level, 4);
}

TEST_F(DiaryScreenTest, AwardsPopUpPagesAndStylesFollowTheProfile) {
  const TAwardsScreenPtr awards = AwardsPopUp();
  ASSERT_TRUE(awards);
  profile->Awards = {GetAwardById(1), GetAwardById(14)};
  ShowPopUp(AwardsScreen);
  Frames(60);
  Look("awards-1-page");
  const auto& slots = awards->Slots[0];
  ASSERT_TRUE(slots[0].Title);
  EXPECT_EQ(slots[0].Title->CurrText, GetAwardById(1)->Name);
  EXPECT_EQ(slots[0].Title->Class, AwardTitleClasses[1]);
  EXPECT_EQ(slots[1].Title->Class, AwardTitleClasses[0]);
  // Prev from the first page wraps to the last.
  Click(-620 + 960 + 52, 250 + 540 + 52);
  EXPECT_EQ(awards->CurrPage, 7);
  Frames(40);
  Look("awards-2-last-page");
  EXPECT_EQ(awards->Slots[7][1].Title->Class, AwardTitleClasses[0]);
  EXPECT_EQ(awards->Slots[3][1].Title->Class, AwardTitleClasses[1]);  // award 14
  Click(516 + 960 + 52, 250 + 540 + 52);
  EXPECT_EQ(awards->CurrPage, 0);
  // OK closes; the page is kept for the next opening.
  Click(960, 540 + 300 + 45);
  Frames(60);
  EXPECT_FALSE(GetTopPopUp());
}

// Stands in for the play screen: the award step every frame, the shipped toast object loaded.
class TPlayStandIn : public TGameScreen {
 public:
  void OnUpdate() override { RunPlayAwards(); }
};

TEST_F(DiaryScreenTest, TheShippedToastShowsAnEarnedAwardAndLeaves) {
  auto play = std::make_shared<TPlayStandIn>();
  play->Init(1, "MainGame");
  MainGameScreen = play;
  const auto toast = std::dynamic_pointer_cast<TGiveAwardObject>(
      ImportGameObject(BaseFolder + "Awards/GiveAwardInfo.GameObject", play.get()));
  ASSERT_TRUE(toast);
  ChangeScreen(play);
  Settle();
  ASSERT_EQ(GetCurrScreen(), play);
  EXPECT_FALSE(toast->isEnabled);
  profile->Stats[STAT_TilesUncovered] = 1;
  Frames(40);
  ASSERT_TRUE(toast->isEnabled);
  ASSERT_TRUE(toast->Title && toast->SubTitle);
  EXPECT_EQ(toast->Title->CurrText, "First Stroke");
  EXPECT_EQ(toast->SubTitle->CurrText, "Uncover your first tile.");
  Look("toast-1-shown");
  Frames(60 * 5);
  EXPECT_FALSE(toast->isEnabled);
  EXPECT_EQ(profile->Awards.size(), 1u);
  EXPECT_TRUE(profile->AwaitingAwards.empty());
}

}  // namespace
