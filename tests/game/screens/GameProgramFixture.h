// The whole game program headless on the shipped data, run through the splash and the loader to
// the title, with one fresh profile, questions of the message pop-up caught, the pointer and keys
// driven through input events, and a small test game screen for the mini-game frame.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ProfileStore.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/InfoQuestion.h"
#include "game/screens/map/Map.h"
#include "game/startup/Startup.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "tests/engine/core/runtime/StartupFixture.h"

// A game screen of the frame that the tests win, lose and replay by keys W, L and R.
class TTestMiniGame : public TMiniGameBase {
 public:
  int Cash = 120;
  int prepares = 0;
  int GetCash() override { return Cash; }
  int GameIndex() const override { return 0; }
  // Its scene lies in the test's working folder.
  std::string GetUrl() const override { return "TestGame/"; }
  void OnSetup() override { OnSetupGameBase(); }
  void OnPrepare() override {
    ++prepares;
    PrepareTime();
  }
  void OnUpdate() override { UpdateGameBase(); }
  void Interface() override {
    InterfaceGameBase([] { ChangeScreen(BlockPuzzleScreen); });
    if (plat::KeyHit('W')) ShowWin("Won");
    if (plat::KeyHit('L')) ShowLose("Lost");
  }
};

class GameProgramTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    ShowInfoHook = [this](const std::string& text, TInfoFunc ok, TInfoFunc cancel) {
      question = text;
      questionOk = std::move(ok);
      questionCancel = std::move(cancel);
    };
    ShowNoticeHook = [this](const std::string& text) { notice = text; };
  }
  void TearDown() override {
    testGame = nullptr;
    playLevel = nullptr;
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    logic = nullptr;
    questionOk = questionCancel = nullptr;
    ResetMapForTests();
    ResetMiniGameFrameForTests();
    ResetInfoQuestionForTests();
    ResetGameFlowForTests();
    ResetStartupForTests();
    StartupTest::TearDown();
  }

  // The program up to the title; the test game (the block puzzle's slot) when asked for; then
  // one profile with `gold`.
  void StartToTitle(bool withTestGame, int gold = 0) {
    PrepareGameProgram();
    if (withTestGame) {
      std::string scene = "Data{\n Type = 0\n Flags = \"1 0 0 0 1 0\"\n}\n";
      int id = 1;
      for (const char* name : {"Help", "Replay", "Menu"}) {
        scene += "Object{\n Type = 14, \"TUILightButton\"\n Base = \"" + std::string(name) + "\", " +
                 std::to_string(id) + "\n State = \"" + std::to_string(1500 + 100 * id) +
                 ",40,96,96\"\n Url = \"[BDIR]MiniGames/Common/Button" + name + ".png\"\n}\n";
        ++id;
      }
      Write("TestGame/Mini_Test.AppScreen", scene);
      testGame = std::make_shared<TTestMiniGame>();
      testGame->Init(206, "Mini_Test");
      BlockPuzzleScreen = testGame;
    }
    for (int frame = 0; frame < 3000 && GetCurrScreen() != TitleScreen; ++frame) MainLoop::RunFrame();
    ASSERT_EQ(GetCurrScreen(), TitleScreen);
    auto profile = std::make_shared<TProfile>();
    profile->Name = "Tester";
    profile->Gold = gold;
    ProfilesList = {profile};
    CurrentProfile = profile;
    MainGameScreen = playScreen = std::make_shared<TAppScreen>();
    playScreen->Init(1, "MainGame");
    SetPlayScreenLevel = [this](const TVarnelsLevelPtr& level) { playLevel = level; };
    // The play screen's puzzle logic, which the level files need.
    logic = NewVarnelsLogic();
    logic->Setup(BaseFolder + "MainGame/");
    logic->SetupData();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::RunFrame();
  }
  // Frames until no transition runs.
  void Settle() {
    for (int i = 0; i < 600 && GetCurrScreen() == ScreenCrosser; ++i) MainLoop::RunFrame();
    Frames(2);
  }
  void Go(const TAppScreenPtr& screen) {
    ChangeScreen(screen);
    Frames(1);
    Settle();
  }
  // Virtual (1920 x 1080) to window pixels.
  static int Px(float v) { return static_cast<int>(v * plat::GraphicsWidth() / 1920.0f); }
  static int Py(float v) { return static_cast<int>(v * plat::GraphicsHeight() / 1080.0f); }
  static void Pointer(float x, float y) { plat::PostInputEvent({plat::InputEvent::MouseMove, 0, Px(x), Py(y)}); }
  static void Button1(bool down) {
    plat::PostInputEvent({down ? plat::InputEvent::ButtonDown : plat::InputEvent::ButtonUp, 1});
  }
  static void Key(int code) {
    plat::PostInputEvent({plat::InputEvent::KeyDown, code});
    MainLoop::RunFrame();
    plat::PostInputEvent({plat::InputEvent::KeyUp, code});
  }
  // A click: pointer there, press, a frame, release, frames.
  void Click(float x, float y) {
    Pointer(x, y);
    Frames(2);
    Button1(true);
    Frames(2);
    Button1(false);
    Frames(3);
  }
  // With LOOK_DIR set, the frame is kept there as a picture for a look.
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

  std::shared_ptr<TTestMiniGame> testGame;
  TAppScreenPtr playScreen;
  TVarnelsLevelPtr playLevel;
  TVarnelsLogicPtr logic;
  std::string question, notice;
  TInfoFunc questionOk, questionCancel;
};
