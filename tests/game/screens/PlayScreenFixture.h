// The game program on the shipped data, run to its title with the play screen at hand and one
// fixture profile: the base of the tests that play levels in the real frame loop.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/MainGame.h"
#include "game/startup/Startup.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "tests/engine/core/runtime/StartupFixture.h"

class PlayScreenTest : public StartupTest {
 protected:
  TMainGame* game = nullptr;

  // The name and gold of the fixture profile.
  virtual std::string ProfileName() const { return "TESTER"; }
  virtual int ProfileGold() const { return 0; }

  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    PrepareGameProgram();
    for (int frame = 0; frame < 3000 && GetCurrScreen() != TitleScreen; ++frame) Frame();
    ASSERT_EQ(GetCurrScreen(), TitleScreen);
    game = dynamic_cast<TMainGame*>(MainGameScreen.get());
    ASSERT_TRUE(game);
    auto profile = std::make_shared<TProfile>();
    profile->Name = ProfileName();
    profile->Gold = ProfileGold();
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
};
