// The tutorial on the real play screen in the frame loop: a new profile's first level shows its
// first tip with its text, refuses cells the tip does not name and moves on once they are done.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/MainGame.h"
#include "game/startup/Startup.h"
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

}  // namespace
