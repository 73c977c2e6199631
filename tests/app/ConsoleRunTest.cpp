// Starts the real game headless with "console.txt" beside it, opens the console with the
// tilde key, types commands through the input feed and reads the log that ExtractLog wrote.
#include "tests/app/GameProcess.h"

namespace {

class ConsoleRunTest : public GameProcessTest {
 protected:
  pid_t StartWithFeed(const std::string& feed) { return Start(root_ + "/game.log", {{"APP_INPUT_FEED", feed}}); }
};

TEST_F(ConsoleRunTest, TildeOpensTheConsoleAndCommandsAnswer) {
  ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/console.txt", ""));
  // No splash, and the typing waits for the title: keys typed while the loading screen runs
  // are not all seen by the console.
  ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/NoLogos.txt", ""));
  const std::string out = root_ + "/extracted.txt";
  const std::string feed = root_ + "/feed.txt";
  // One typed character is taken a frame; the key's own character is flushed on opening.
  ASSERT_TRUE(plat::SaveBytesAtomic(feed, "wait 240\nkey 192\nchar 96\nwait 2\n"
                                          "text SetGlobalVar FPSCounterOn 1\nchar 13\n"
                                          "text fps\nchar 13\n"
                                          "text ExtractLog " + out + "\nchar 13\n"));
  const pid_t game = StartWithFeed(feed);
  ASSERT_GT(game, 0);
  for (int i = 0; i < 1000 && !plat::FileExists(out) && WaitFor(game, 0) == -1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const bool clean = EndedCleanly(End(game));
  const std::string log = Read(out);
  ASSERT_FALSE(log.empty()) << Read(root_ + "/game.log");
  EXPECT_TRUE(clean) << Read(root_ + "/game.log");

  // Oldest line first; the export itself is the last line.
  const std::string expected = "SetGlobalVar FPSCounterOn 1 \nFPSCOUNTERON = 1 \nfps \n"
                               "ERROR: Function 'FPS' needs 1  parameters instead of 0 ! \n"
                               "ExtractLog " + out + " \n";
  ASSERT_GE(log.size(), expected.size()) << log;
  EXPECT_EQ(log.substr(log.size() - expected.size()), expected) << log;
}

TEST_F(ConsoleRunTest, WithoutConsoleFileNothingIsTypedOrWritten) {
  const std::string out = root_ + "/extracted.txt";
  const std::string feed = root_ + "/feed.txt";
  ASSERT_TRUE(plat::SaveBytesAtomic(feed, "wait 30\nkey 192\nwait 2\ntext ExtractLog " + out + "\nchar 13\n"));
  const pid_t game = StartWithFeed(feed);
  ASSERT_GT(game, 0);
  ASSERT_EQ(WaitFor(game, 3.0), -1) << Read(root_ + "/game.log");
  EXPECT_TRUE(EndedCleanly(End(game))) << Read(root_ + "/game.log");
  EXPECT_FALSE(plat::FileExists(out));
}

} // namespace
