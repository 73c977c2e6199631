// A game set-up for the level flow: the shipped data folder, a temporary per-user folder, the
// puzzle palette, the flow's screens registered by name, the headless display and the frame loop.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "game/flow/Awards.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "tests/engine/core/runtime/StartupFixture.h"

class FlowTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    SetUpGameFolders();
    ASSERT_TRUE(plat::OpenHeadlessGraphics(320, 180));
    InstallScreenHooks();
    logic = NewVarnelsLogic();
    logic->Setup(BaseFolder + "MainGame/");
    logic->SetupData();
    ASSERT_FALSE(logic->RGBS.empty());
    TitleScreen = MakeScreen(0, "Title");
    MainGameScreen = MakeScreen(1, "MainGame");
    MapScreen = MakeScreen(2, "Map");
    DiaryScreen = MakeScreen(101, "Diary");
    CreditsScreen = MakeScreen(9889, "Credits");
    SetPlayScreenLevel = [this](const TVarnelsLevelPtr& level) { playLevel = level; };
    ShowDiaryNewPicture = [this](int stage, int level) {
      diaryStage = stage;
      diaryLevel = level;
    };
    SetScreen(TitleScreen);
  }
  void TearDown() override {
    playLevel = nullptr;
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    logic = nullptr;
    ResetGameFlowForTests();
    StartupTest::TearDown();
  }

  static TAppScreenPtr MakeScreen(int id, const std::string& name) {
    auto s = std::make_shared<TAppScreen>();
    s->Init(id, name);
    return s;
  }

  // Frames of the real loop until no transition runs (at most ten seconds of them).
  void RunFrames() {
    for (int i = 0; i < 600; ++i) {
      clock_.Advance(16);
      MainLoop::RunFrame();
      if (CurrScreen != ScreenCrosser) return;
    }
    FAIL() << "the transition never ended";
  }

  TVarnelsLogicPtr logic;
  TVarnelsLevelPtr playLevel;
  int diaryStage = 0, diaryLevel = 0;
};
