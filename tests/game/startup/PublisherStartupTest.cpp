// The publisher's start-up steps in the game's start-up program: with a launcher package in a
// copy of the data folder the launcher runs before the splash and its play button goes on to
// the game; the shipped data has neither the launcher nor the newsletter offer.
#include <sys/stat.h>

#include "engine/core/runtime/MainLoop.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/startup/Startup.h"
#include "platform/ImageCodec.h"
#include "publisher/Launcher.h"
#include "publisher/Newsletter.h"
#include "tests/engine/core/runtime/StartupFixture.h"

namespace {

std::string Picture(int w, int h, uint8_t shade, bool jpeg = false) {
  plat::Pixels pixels;
  pixels.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pixels.At(x, y);
      p[0] = shade;
      p[1] = static_cast<uint8_t>(255 - shade);
      p[2] = static_cast<uint8_t>((x + y) & 255);
      p[3] = 255;
    }
  }
  std::string out;
  if (jpeg) plat::EncodeJpeg(pixels, 90, out);
  else plat::EncodePng(pixels, out);
  return out;
}

class PublisherStartupTest : public StartupTest {
 protected:
  void TearDown() override {
    ResetGameFlowForTests();
    ResetStartupForTests();
    StartupTest::TearDown();
  }
  // The frame loop goes on to the splash.
  static bool ReachesTheSplash() {
    for (int frame = 0; frame < 300; ++frame) {
      if (GetCurrScreen() == LogosScreen) return true;
      MainLoop::RunFrame();
    }
    return false;
  }
  // "DataFolder": the shipped one's entries linked, with a "Branding" folder of its own.
  void DataFolderCopy() {
    ASSERT_TRUE(plat::CreateFolders("DataFolder/Branding"));
    for (const std::string& name : plat::ListFolder(TEST_DATA_FOLDER)) {
      if (name == "Branding") continue;
      ASSERT_EQ(::symlink((std::string(TEST_DATA_FOLDER) + "/" + name).c_str(), ("DataFolder/" + name).c_str()), 0);
    }
    for (const std::string& name : plat::ListFolder(std::string(TEST_DATA_FOLDER) + "/Branding")) {
      const std::string from = std::string(TEST_DATA_FOLDER) + "/Branding/" + name;
      ASSERT_EQ(::symlink(from.c_str(), ("DataFolder/Branding/" + name).c_str()), 0);
    }
  }
};

TEST_F(PublisherStartupTest, LauncherRunsBeforeTheSplashAndPlayGoesOnToTheGame) {
  DataFolderCopy();
  const std::string art = "DataFolder/Branding/Launcher/";
  Write(art + "left.png", Picture(40, 60, 10));
  Write(art + "right.png", Picture(40, 60, 20));
  Write(art + "play.png", Picture(200, 80, 30));
  Write(art + "back.png", Picture(200, 80, 40));
  Write(art + "background.jpg", Picture(1366, 768, 50, true));
  Write(art + "moreGames.png", Picture(300, 30, 60));
  Write(art + "package/icon.png", Picture(100, 100, 70));
  Write(art + "package/launcher.dat",
        "<HEADER>\nHEADERVARS|3\nICONVARS|3\nVERSION|1\n<ICON>\nAPPID|other\nURL|https://example.org/\nGFX|icon.png\n");
  int frames = 0, launcherSize = 0;
  std::string screenDuringLauncher = "none";
  SetLauncherFrameHook([&](int frame) {
    ++frames;
    if (frame == 5) {
      launcherSize = plat::GraphicsWidth() * 10000 + plat::GraphicsHeight();
      screenDuringLauncher = GetCurrScreen() ? GetCurrScreenName() : "";
    }
    if (frame == 40) plat::PostInputEvent({plat::InputEvent::MouseMove, 0, 512, 548});
    if (frame == 41) plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
    if (frame == 42) plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
  });
  LauncherFrameLimit = 600;
  PrepareGameProgram();
  EXPECT_EQ(LauncherEnabled, 1);
  ASSERT_TRUE(LauncherInstance);
  EXPECT_EQ(LauncherInstance->corrupted, 0) << LauncherInstance->error;
  EXPECT_GT(frames, 42);
  EXPECT_LT(frames, 600);  // ended by the play button, not by the limit
  EXPECT_EQ(launcherSize, 1024 * 10000 + 768);
  EXPECT_EQ(screenDuringLauncher, "");  // before the splash
  EXPECT_TRUE(ReachesTheSplash());
  EXPECT_NE(plat::GraphicsHeight(), 768);  // the engine's own display again
  // The player's copy of the package was made on this first run.
  EXPECT_TRUE(plat::FileExists(UserDataFolder + "launcher/package/launcher.dat"));
}

TEST_F(PublisherStartupTest, ShippedDataHasNoLauncherAndNoNewsletterOffer) {
  ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
  int frames = 0;
  SetLauncherFrameHook([&](int) { ++frames; });
  PrepareGameProgram();
  EXPECT_EQ(LauncherEnabled, 0);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(NewsletterEnabled, 0);
  EXPECT_TRUE(ReachesTheSplash());
}

}  // namespace
