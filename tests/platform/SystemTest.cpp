#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SystemTest, UserAppDataFolderFollowsXdgWithAHomeFallback) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/home/u", "/data/xdg"},
      {"/data/xdg/", "/home/u", "/data/xdg"},
      {"", "/home/u", "/home/u/.local/share"},
      {nullptr, "/home/u/", "/home/u/.local/share"},
      {"relative/path", "/home/u", "/home/u/.local/share"},  // ignored: not absolute
  };
  for (const Case& c : cases) {
    EnvGuard env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(plat::UserAppDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  EnvGuard env;
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("HOME", nullptr);
  const std::string noHome = plat::UserAppDataFolder();
  EXPECT_FALSE(noHome.empty());
  EXPECT_EQ(noHome[0], '/');  // never a path relative to the file-system root's user
}

TEST(SystemTest, MessageBoxAndEndAreInjectable) {
  std::string seen;
  plat::SetMessageBoxHandler([&](const std::string& t, const std::string& m) { seen = t + "|" + m; });
  plat::ShowMessageBox("Title", "Text");
  EXPECT_EQ(seen, "Title|Text");
  plat::SetMessageBoxHandler(nullptr);

  struct Ended {
    int code;
  };
  plat::SetEndHandler([](int code) { throw Ended{code}; });
  try {
    plat::EndProgram(3);
    FAIL() << "EndProgram returned";
  } catch (const Ended& e) {
    EXPECT_EQ(e.code, 3);
  }
  plat::SetEndHandler(nullptr);
}

TEST(SystemTest, HeadlessRunsNeverShowABlockingMessageBox) {
  EnvGuard env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  env.Set("DISPLAY", ":0");
  EXPECT_FALSE(plat::CanShowMessageBox());
  env.Set("SDL_VIDEODRIVER", nullptr);
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  EXPECT_FALSE(plat::CanShowMessageBox());
  plat::ShowMessageBox("Title", "goes to stderr only");  // returns at once
}

TEST(SystemTest, ListsThisProgramAmongTheRunningOnes) {
  const std::string exe = plat::ExecutablePath();
  ASSERT_FALSE(exe.empty());
  const std::string name = exe.substr(exe.rfind('/') + 1);
  EXPECT_EQ(plat::ExecutableFolder() + "/" + name, exe);
  bool found = false;
  for (const plat::ProcessInfo& p : plat::RunningProcesses()) {
    if (p.pid == ::getpid()) {
      found = true;
      EXPECT_EQ(p.exeName, name);
      EXPECT_EQ(p.parentPid, ::getppid());
      EXPECT_GE(p.threads, 1);
    }
  }
  EXPECT_TRUE(found);
}

TEST(SystemTest, TerminateSignalSetsTheQuitRequest) {
  plat::ResetInputForTests();
  plat::InstallTerminateHandler();
  EXPECT_FALSE(plat::AppTerminate());
  ::raise(SIGTERM);
  EXPECT_TRUE(plat::TerminateRequested());
  EXPECT_TRUE(plat::AppTerminate());
  plat::ResetInputForTests();
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
}

TEST(SystemTest, OpenUrlRefusesOptionLikeText) {
  EXPECT_FALSE(plat::OpenUrl(""));
  EXPECT_FALSE(plat::OpenUrl("--help"));
}

} // namespace
