// Starts the real game headless with "console.txt" beside it, opens the console with the
// tilde key, types commands through the input feed and reads the log that ExtractLog wrote.
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class ConsoleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/console-run-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    // Its own short executable name (the folder's random part), so that other copies running
    // here, this file's other test included, do not count against its instance limit.
    exe_ = root_ + "/vc" + root_.substr(root_.size() - 6);
    std::string bytes;
    ASSERT_TRUE(plat::LoadBytes(std::string(TEST_BIN_DIR) + "/varnels", bytes)) << "build varnels first";
    ASSERT_TRUE(plat::SaveBytesAtomic(exe_, bytes));
    ASSERT_EQ(::chmod(exe_.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/Instances.dat", "1\n"));
  }
  void TearDown() override { plat::DeleteFolder(root_); }

  pid_t Start(const std::string& feed) {
    const std::string log = root_ + "/game.log";
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_RENDER_DRIVER", "software", 1);
      ::setenv("XDG_DATA_HOME", (root_ + "/xdg").c_str(), 1);
      ::setenv("APP_INPUT_FEED", feed.c_str(), 1);
      ::chdir("/");  // the game makes its own folder the working folder
      ::execl(exe_.c_str(), exe_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }

  static int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (::waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  // Ends the game with SIGTERM; true when it ended cleanly.
  static bool End(pid_t pid) {
    ::kill(pid, SIGTERM);
    const int status = WaitFor(pid, 20);
    if (status == -1) ::kill(pid, SIGKILL);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  static std::string Read(const std::string& path) {
    std::string text;
    plat::LoadBytes(path, text);
    return text;
  }

  std::string root_, exe_;
};

TEST_F(ConsoleRunTest, TildeOpensTheConsoleAndCommandsAnswer) {
  ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/console.txt", ""));
  const std::string out = root_ + "/extracted.txt";
  const std::string feed = root_ + "/feed.txt";
  // One typed character is taken a frame; the key's own character is flushed on opening.
  ASSERT_TRUE(plat::SaveBytesAtomic(feed, "wait 60\nkey 192\nchar 96\nwait 2\n"
                                          "text SetGlobalVar FPSCounterOn 1\nchar 13\n"
                                          "text fps\nchar 13\n"
                                          "text ExtractLog " + out + "\nchar 13\n"));
  const pid_t game = Start(feed);
  ASSERT_GT(game, 0);
  for (int i = 0; i < 1000 && !plat::FileExists(out) && WaitFor(game, 0) == -1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const bool clean = End(game);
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
  const pid_t game = Start(feed);
  ASSERT_GT(game, 0);
  ASSERT_EQ(WaitFor(game, 3.0), -1) << Read(root_ + "/game.log");
  EXPECT_TRUE(End(game)) << Read(root_ + "/game.log");
  EXPECT_FALSE(plat::FileExists(out));
}

} // namespace
