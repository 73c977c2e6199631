// Starts the real game headless (SDL dummy video and audio), ends it with SIGTERM and checks
// the clean exit, the saved "Settings.txt" and the instance limit.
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
#include <vector>

namespace {

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/game-run-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    // A copy of the game under its own name, so that other copies running on this machine do
    // not count against its instance limit; the data folder beside it as in the build.
    exe_ = root_ + "/varnels-run-test";
    std::string bytes;
    ASSERT_TRUE(plat::LoadBytes(std::string(TEST_BIN_DIR) + "/varnels", bytes)) << "build varnels first";
    ASSERT_TRUE(plat::SaveBytesAtomic(exe_, bytes));
    ASSERT_EQ(::chmod(exe_.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/Instances.dat", "1\n"));
  }
  void TearDown() override { plat::DeleteFolder(root_); }

  // Starts the game with its output in `log`.
  pid_t Start(const std::string& log) {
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
      ::chdir("/");  // the game makes its own folder the working folder
      ::execl(exe_.c_str(), exe_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }

  // Waits up to `seconds` for the process; its wait status, or -1 when it still runs.
  static int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      const pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  static std::string Read(const std::string& path) {
    std::string text;
    plat::LoadBytes(path, text);
    return text;
  }

  std::string root_, exe_;
};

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
  ASSERT_EQ(::kill(game, SIGTERM), 0);
  const int status = WaitFor(game, 20);
  if (status == -1) ::kill(game, SIGKILL);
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
