// The console in the engine's start: commands made at initialisation, reports and the
// frame loop's steps after StartEngine, with the shipped data.
#include "engine/core/runtime/TestReset.h"
#include "tests/engine/core/runtime/StartupFixture.h"

#include "engine/core/runtime/Console.h"

namespace {

class ConsoleStartTest : public StartupTest {
 protected:
  void TearDown() override {
    ResetEngineCoreForTests();
    StartupTest::TearDown();
  }
};

TEST_F(ConsoleStartTest, StartEngineHooksTheConsoleIntoReportsAndTheFrameLoop) {
  Write("console.txt", "");
  ASSERT_EQ(::symlink(TEST_DATA_FOLDER, "DataFolder"), 0);
  InitAppEngine();
  EXPECT_EQ(ConsoleEnabled, 1);
  std::string names;
  for (const auto& c : Console::ConsoleCommands) names += c->Name + " ";
  EXPECT_EQ(names, "CLS FPS SHOWGLOBALVARS EXTRACTLOG SETGLOBALVAR ");
  SetUpGameFolders();
  SetAppTitle("");
  StartEngine();
  ReportWarning("after the start");
  EXPECT_EQ(Console::GetLogFile(), "WARNING: after the start \n");

  // The tilde key in the frame's update opens it; the frame's drawing shows it.
  plat::PostInputEvent({plat::InputEvent::KeyDown, plat::Key::Tilde});
  plat::PostInputEvent({plat::InputEvent::KeyUp, plat::Key::Tilde});
  MainLoop::Update();
  EXPECT_EQ(Console::ConsoleOpen, 1);
  plat::Cls();
  MainLoop::Draw();
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(plat::GraphicsWidth() / 2, plat::GraphicsHeight() / 4, 1, 1, px));
  EXPECT_EQ(px[0], 147);  // 155 at alpha 0.95 over black
  ASSERT_TRUE(plat::GrabPixels(plat::GraphicsWidth() / 2, plat::GraphicsHeight() * 3 / 4, 1, 1, px));
  EXPECT_EQ(px[0], 0);
}

} // namespace
