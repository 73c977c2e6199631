// The tutorial on the real play screen in the frame loop: a new profile's first level shows its
// first tip with its text, refuses cells the tip does not name and moves on once they are done.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/GameScreen.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/MainGame.h"
#include "game/startup/Startup.h"
#include "game/tutorial/ColourHint.h"
#include "game/tutorial/TutorialDisplayer.h"
#include "game/tutorial/TutorialTips.h"
#include "platform/ImageCodec.h"
#include "tests/game/screens/PlayScreenFixture.h"

namespace {

class TutorialPlayScreenTest : public PlayScreenTest {
 protected:
  std::string ProfileName() const override { return "NEWCOMER"; }
  void ClickCell(int r, int c) {
    const TVarnelsTilePtr t = L().TileAt(L().CurrColor, r, c);
    MoveLetterboxMouse(t->x + t->Width() / 2.0f, t->y + t->Width() / 2.0f);
    Frame();
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1, 0, 0});
    Frame();
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1, 0, 0});
    Frame();
    for (int i = 0; i < 300 && (game->Logic->isCoverAnimating || game->isAnyTileAnimating()); ++i) Frame();
  }
  std::string TipName() const {
    return game->TutorialDisplayer && game->TutorialDisplayer->CurrTip ? game->TutorialDisplayer->CurrTip->Name : "";
  }
  // The pointer to a game position, then a press and a release over two frames.
  void ClickAt(float x, float y) {
    MoveLetterboxMouse(x, y);
    Frame();
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1, 0, 0});
    Frame();
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1, 0, 0});
    Frame();
    Frame();
  }
  void ClickObject(const std::shared_ptr<TGameObject>& obj) {
    ASSERT_TRUE(obj);
    ClickAt(obj->x + obj->Dim.w * obj->ScaleX / 2, obj->y + obj->Dim.h * obj->ScaleY / 2);
  }
  // Frames until no transition runs and the top pop-up (if any) stands still.
  void Settle() {
    for (int i = 0; i < 600; ++i) {
      auto* p = dynamic_cast<TPopUp*>(GetTopPopUp().get());
      if (GetCurrScreen() != ScreenCrosser && (!p || !p->isPopUpAnimating())) break;
      Frame();
    }
    Frame();
    Frame();
  }
  // The play screen of the given tutorial level, in play.
  void PlayLesson(int level) {
    CurrentProfile->TutorialLevel = level;
    CurrentProfile->FLOW_RestartLevel();
    WaitForPlay();
  }
  void WaitForPlay() {
    for (int frame = 0; frame < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frame)
      Frame();
    ASSERT_EQ(GetCurrScreen(), MainGameScreen);
    ASSERT_EQ(game->State, PLAY_GAME);
  }
  // The lesson button `name` is up and drawn: its holder and all above it enabled, opaque.
  bool ButtonShown(const std::string& name) {
    const auto button = game->FindGameObject(name);
    if (!button) return false;
    for (const TAppObj* o = button.get(); o; o = o->Parent)
      if (!o->isEnabled) return false;
    return button->Alpha > 0.99f;
  }
  // Clicks a lesson button and answers its question with OK or Cancel.
  void Answer(const std::string& button, bool ok) {
    ClickObject(game->FindGameObject(button));
    Settle();
    ASSERT_EQ(GetTopPopUp(), InfoScreen) << button;
    ClickObject(InfoScreen->FindGameObject(ok ? "Button_Ok" : "Button_Cancel"));
    Settle();
  }
  bool WaitForTip(const std::string& name) {
    for (int i = 0; i < 1500; ++i) {
      if (TipName() == name && game->TutorialDisplayer->CurrTip->isStarted()) return true;
      Frame();
    }
    return false;
  }
};

TEST_F(TutorialPlayScreenTest, FirstLevelTipsGateTheGridAndFollowEachOther) {
  CurrentProfile->TutorialLevel = 1;
  CurrentProfile->FLOW_RestartLevel();
  for (int frame = 0; frame < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frame)
    Frame();
  ASSERT_EQ(game->State, PLAY_GAME);
  ASSERT_TRUE(game->TutorialDisplayer);
  EXPECT_EQ(game->isColorChangingLocked(), 1);
  ASSERT_TRUE(WaitForTip("TLesson_1_FirstFive_Horizontal"));
  ASSERT_TRUE(game->TutorialDisplayer->Text);
  EXPECT_EQ(game->TutorialDisplayer->Text->CurrText, game->TutorialDisplayer->CurrTip->Text);
  EXPECT_FALSE(game->TutorialDisplayer->Text->CurrText.empty());
  for (int i = 0; i < 30; ++i) Frame();
  Look("tutorial-1-first-tip");
  ClickCell(2, 2);
  EXPECT_EQ(L().TileAt(0, 2, 2)->isUncovered, 0);
  for (int c = 0; c < 5; ++c) ClickCell(0, c);
  ASSERT_TRUE(WaitForTip("TLesson_1_FirstFive_Vertical"));
  EXPECT_EQ(CurrentProfile->TutorialState, 2);
  for (int i = 0; i < 30; ++i) Frame();
  Look("tutorial-1-second-tip");
}

// The arrows beside the grid point at the buttons their tips name: the arrow's head (56 px
// ahead of its middle) ends at the button's edge.
TEST_F(TutorialPlayScreenTest, ArrowsPointAtTheButtonsTheirTipsName) {
  CurrentProfile->TutorialLevel = 1;
  CurrentProfile->FLOW_RestartLevel();
  for (int frame = 0; frame < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frame)
    Frame();
  ASSERT_EQ(game->State, PLAY_GAME);
  const std::vector<std::pair<std::string, std::string>> aims = {{"TLesson_3_DestroyBefore3", "Tool_Hammer"},
                                                                 {"TLesson_3_ChangeToolBack", "Tool_Hand"},
                                                                 {"TLesson_4_ColorChangeToBlue", "Color2"},
                                                                 {"TLesson_4_DeleteOneTile", "Tool_Hammer"},
                                                                 {"TLesson_4_RestBlue", "Tool_Hand"}};
  for (const auto& [tipName, target] : aims) {
    const auto button = game->FindGameObject(target);
    ASSERT_TRUE(button) << target;
    const TTutorialArrow* arrow = nullptr;
    for (const auto& tip : TutorialTips)
      if (tip->Name == tipName)
        for (const auto& obj : tip->Objects)
          if (auto* a = dynamic_cast<const TTutorialArrow*>(obj.get())) arrow = a;
    ASSERT_TRUE(arrow) << tipName;
    const float rad = static_cast<float>(arrow->Rot) * 3.14159265f / 180.0f;
    const float headX = static_cast<float>(arrow->x) + std::cos(rad) * 56;
    const float headY = static_cast<float>(arrow->y) + std::sin(rad) * 56;
    const float w = button->Dim.w, h = button->Dim.h;
    EXPECT_GE(headX, button->x - 12) << tipName;
    EXPECT_LE(headX, button->x + w + 12) << tipName;
    EXPECT_GE(headY, button->y - 12) << tipName;
    EXPECT_LE(headY, button->y + h + 12) << tipName;
  }
}

// Previous is there from the second lesson on, next up to the third, skip always; outside the
// lessons none of them.
TEST_F(TutorialPlayScreenTest, LessonButtonsShowWhereTheyLead) {
  struct Case {
    int level;
    bool prev, next;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{3, true, true}, Case{4, true, false}}) {
    PlayLesson(c.level);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ButtonShown("But_Prev"), c.prev) << c.level;
    EXPECT_EQ(ButtonShown("But_Next"), c.next) << c.level;
    EXPECT_TRUE(ButtonShown("But_Skip")) << c.level;
    if (c.level == 1) Look("tutorial-buttons-lesson-1");
  }
  CurrentProfile->TutorialLevel = 0;
  CurrentProfile->FLOW_PlayFromMap();
  WaitForPlay();
  for (const char* name : {"But_Prev", "But_Next", "But_Skip"}) EXPECT_FALSE(ButtonShown(name)) << name;
  // Where the next button stood, a click does nothing.
  const auto next = game->FindGameObject("But_Next");
  ClickObject(next);
  Settle();
  EXPECT_EQ(GetTopPopUp(), nullptr);
}

// Each button asks first: Cancel keeps the lesson, OK goes on, back, or leaves for the map.
TEST_F(TutorialPlayScreenTest, LessonButtonsAskThenMoveThroughTheLessons) {
  PlayLesson(2);
  CurrentProfile->TutorialState = 3;
  Answer("But_Next", false);
  EXPECT_EQ(GetCurrScreen(), MainGameScreen);
  EXPECT_EQ(CurrentProfile->TutorialLevel, 2);
  EXPECT_EQ(CurrentProfile->TutorialState, 3);
  EXPECT_EQ(InfoScreen->Text->CurrText, game->GetTxt(10));

  Answer("But_Next", true);
  WaitForPlay();
  EXPECT_EQ(CurrentProfile->TutorialLevel, 3);
  EXPECT_EQ(CurrentProfile->TutorialState, 1);
  EXPECT_EQ(L().Rows, CurrentProfile->CurrLevel->Rows);
  ASSERT_TRUE(WaitForTip("TLesson_3_HorizontalThree"));

  Answer("But_Prev", true);
  WaitForPlay();
  EXPECT_EQ(CurrentProfile->TutorialLevel, 2);
  ASSERT_TRUE(WaitForTip("TLesson_2_Three_And_One"));

  Answer("But_Skip", false);
  EXPECT_EQ(CurrentProfile->TutorialLevel, 2);
  Answer("But_Skip", true);
  EXPECT_EQ(InfoScreen->Text->CurrText, game->GetTxt(11));
  for (int i = 0; i < 200 && GetCurrScreen() != MapScreen; ++i) Frame();
  EXPECT_EQ(GetCurrScreen(), MapScreen);
  EXPECT_EQ(CurrentProfile->TutorialLevel, 0);
}

}  // namespace

namespace {

// Outside the lessons the hint comes once per profile, after the first colour change, and a
// click puts it away.
TEST_F(TutorialPlayScreenTest, HintAfterTheFirstColourChangeComesOnceAndAClickHidesIt) {
  const auto tip = std::dynamic_pointer_cast<TSpecialTutorialTip>(game->FindGameObject("SpecialTutorialTip"));
  ASSERT_TRUE(tip);
  ASSERT_TRUE(tip->ArrowPoint && tip->CharImage);
  CurrentProfile->Stage = 1;
  CurrentProfile->Level = 2;
  CurrentProfile->FLOW_PlayFromMap();
  WaitForPlay();
  ASSERT_GE(L().Layers(), 2);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(tip->show, 0.0f);
  ClickObject(game->FindGameObject("Color1"));
  ASSERT_EQ(L().CurrColor, 1);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(tip->show, 1.0f);
  EXPECT_EQ(CurrentProfile->isSpecialTipShowed, 1);
  ASSERT_TRUE(tip->Arrow);
  EXPECT_EQ(tip->Arrow->Alpha, 1.0f);
  // The arrow points left at the colour buttons, its head at their right edge.
  const auto colors = game->FindGameObject("Color1");
  EXPECT_EQ(tip->Arrow->Rot, 180);
  EXPECT_NEAR(tip->Arrow->x - 56, colors->x + colors->Dim.w, 12);
  Look("special-hint");
  ClickAt(960, 1000);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(tip->show, 0.0f);

  // Played again, a colour change brings no hint.
  CurrentProfile->FLOW_RestartLevel();
  WaitForPlay();
  ClickObject(game->FindGameObject("Color1"));
  ASSERT_EQ(L().CurrColor, 1);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(tip->show, 0.0f);
}

// In the lessons the hint never comes, colour changes or not.
TEST_F(TutorialPlayScreenTest, HintNeverShowsInTheLessons) {
  const auto tip = std::dynamic_pointer_cast<TSpecialTutorialTip>(game->FindGameObject("SpecialTutorialTip"));
  ASSERT_TRUE(tip);
  // The lesson that unlocks the colours, from the start of the level's play.
  CurrentProfile->TutorialLevel = 4;
  CurrentProfile->FLOW_RestartLevel();
  for (int frame = 0; frame < 600 && GetCurrScreen() != MainGameScreen; ++frame) Frame();
  ASSERT_EQ(game->State, PLAY_BEGIN);
  CurrentProfile->TutorialState = 3;
  WaitForPlay();
  ASSERT_TRUE(WaitForTip("TLesson_4_ColorChangeToBlue"));
  ClickObject(game->FindGameObject("Color2"));
  ASSERT_EQ(L().CurrColor, 2);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(tip->show, 0.0f);
  EXPECT_EQ(CurrentProfile->isSpecialTipShowed, 0);
}

}  // namespace
