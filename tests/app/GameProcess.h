// Test fixture that runs a copy of the real game headless in a temporary folder.
#pragma once
#include "engine/core/files/BlockFile.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/game-run-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    // Its own executable name (the folder's random part), so that other copies running here
    // do not count against its instance limit; the data folder beside it as in the build.
    exe_ = root_ + "/vg" + root_.substr(root_.size() - 6);
    std::string bytes;
    ASSERT_TRUE(plat::LoadBytes(std::string(TEST_BIN_DIR) + "/varnels", bytes)) << "build varnels first";
    ASSERT_TRUE(plat::SaveBytesAtomic(exe_, bytes));
    ASSERT_EQ(::chmod(exe_.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
    ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/Instances.dat", "1\n"));
  }
  void TearDown() override { plat::DeleteFolder(root_); }

  // Starts the game with its output in `log` and the extra environment variables `env`.
  pid_t Start(const std::string& log, const std::vector<std::pair<std::string, std::string>>& env = {}) {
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
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      if (::chdir("/") != 0) ::_exit(126);  // the game makes its own folder the working folder
      ::execl(exe_.c_str(), exe_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }

  // Waits up to `seconds` for the process; its wait status, or -1 when it still runs.
  static int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    do {
      if (::waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
  }

  // Ends the game with SIGTERM; its wait status, or -1 when it had to be killed.
  static int End(pid_t pid) {
    ::kill(pid, SIGTERM);
    const int status = WaitFor(pid, 20);
    if (status == -1) ::kill(pid, SIGKILL);
    return status;
  }

  static bool EndedCleanly(int status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

  // The switches of a scripted run: no splash, and the console (the input feed needs it).
  bool PrepareScriptedRun() {
    return plat::SaveBytesAtomic(root_ + "/NoLogos.txt", "") && plat::SaveBytesAtomic(root_ + "/console.txt", "");
  }

  // Runs the game with the input feed `feed` and the extra environment until it quits by itself
  // (up to `seconds`; then it is ended); true when it quit cleanly. Failures show its output.
  bool PlayFeedToQuit(const std::string& feed, const std::vector<std::pair<std::string, std::string>>& env,
                      double seconds) {
    const pid_t game = StartWithFeed(feed, env);
    const int status = WaitFor(game, seconds);
    if (status == -1) End(game);
    EXPECT_NE(status, -1) << "the game did not quit\n" << Read(root_ + "/game.log");
    EXPECT_TRUE(status == -1 || EndedCleanly(status)) << Read(root_ + "/game.log");
    return status != -1 && EndedCleanly(status);
  }

  // The saved profile `id` as a block file; null when it is missing or damaged.
  TBlockFilePtr SavedProfile(const std::string& id) const {
    std::string text;
    if (!plat::LoadText(UserDir() + id + ".Profile", text)) return nullptr;
    return ParseBlockFileText(text, "profile");
  }

  // The player's folder of the copy.
  std::string UserDir() const { return root_ + "/xdg/HeskPlovikVarnelsDromeli/"; }

  // One profile `name` with id `id`, current, whose "Data" block holds `data` (lines of
  // entries) and the profile file's other blocks `rest`.
  bool SaveFixtureProfile(const std::string& id, const std::string& name, const std::string& data,
                          const std::string& rest = "") {
    return plat::CreateFolders(UserDir()) &&
           plat::SaveText(UserDir() + "Profiles.dat",
                          "CurrProfile = \"" + id + "\"\nProfile{\n\tName = \"" + name + "\"\n\tId = \"" + id + "\"\n}\n") &&
           plat::SaveText(UserDir() + id + ".Profile", "Data{\n\tName = \"" + name + "\"\n" + data + "}\n" + rest);
  }

  // Starts the game with the input feed `feed` (kept in "feed.txt") and the extra environment,
  // its output in "game.log".
  pid_t StartWithFeed(const std::string& feed, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    EXPECT_TRUE(plat::SaveBytesAtomic(root_ + "/feed.txt", feed));
    std::vector<std::pair<std::string, std::string>> all = {{"APP_INPUT_FEED", root_ + "/feed.txt"}};
    all.insert(all.end(), env.begin(), env.end());
    const pid_t game = Start(root_ + "/game.log", all);
    EXPECT_GT(game, 0);
    return game;
  }

  // Runs the game with the input feed `feed` until `done` holds (asked every 30 ms, for up to
  // `seconds`), lets `afterMs` more pass, then ends it; true when it ended cleanly. A `done`
  // that never held fails the test with the game's output.
  bool PlayFeedUntil(const std::string& feed, const std::function<bool()>& done, double seconds = 100,
                     int afterMs = 0) {
    const pid_t game = StartWithFeed(feed);
    bool met = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!met && std::chrono::steady_clock::now() < end && WaitFor(game, 0) == -1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      met = done();
    }
    if (met && afterMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    const bool clean = EndedCleanly(End(game));
    EXPECT_TRUE(met) << Read(root_ + "/game.log");
    return clean;
  }

  static std::string Read(const std::string& path) {
    std::string text;
    plat::LoadBytes(path, text);
    return text;
  }

  std::string root_, exe_;
};
