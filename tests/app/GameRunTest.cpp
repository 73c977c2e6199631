// Starts the real game headless (SDL dummy video and audio), ends it with SIGTERM and checks
// the clean exit, the saved "Settings.txt" and the instance limit.
#include "tests/app/GameProcess.h"

namespace {

using GameRunTest = GameProcessTest;

TEST_F(GameRunTest, RunsHeadlessAndEndsCleanlyOnSigterm) {
  const pid_t game = Start(root_ + "/game.log");
  ASSERT_GT(game, 0);
  // Still running after a while: the window opened and the loop runs.
  ASSERT_EQ(WaitFor(game, 1.5), -1) << Read(root_ + "/game.log");

  // A second copy meets the instance limit of one and ends with the message.
  const pid_t second = Start(root_ + "/second.log");
  const int secondStatus = WaitFor(second, 20);
  if (secondStatus == -1) ::kill(second, SIGKILL);
  ASSERT_NE(secondStatus, -1);
  EXPECT_TRUE(WIFEXITED(secondStatus));
  EXPECT_EQ(WEXITSTATUS(secondStatus), 1);
  EXPECT_NE(Read(root_ + "/second.log").find("One instance of program is allready running!"),
            std::string::npos);

  EXPECT_EQ(WaitFor(game, 1.0), -1);
  const std::string settings = root_ + "/xdg/HeskPlovikVarnelsDromeli/Settings.txt";
  EXPECT_FALSE(plat::FileExists(settings));
  const int status = End(game);
  ASSERT_NE(status, -1) << "no end after SIGTERM";
  ASSERT_TRUE(WIFEXITED(status)) << Read(root_ + "/game.log");
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(root_ + "/game.log");

  // The exit saved the settings in the per-user folder.
  const std::string text = Read(settings);
  EXPECT_NE(text.find("FullScreen = 0"), std::string::npos) << text;
  EXPECT_NE(text.find("SoundVolume = 0.699999"), std::string::npos) << text;  // "Settings.ini"
  EXPECT_NE(text.find("CustomCursor = 1"), std::string::npos) << text;
}

} // namespace
