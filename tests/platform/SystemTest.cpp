/*
 * Exercises the process-level services of the platform layer on a POSIX system: the user data
 * folder, message boxes, program end, the program's own path, signals and the opening of
 * addresses. The tests change real process state, so environment variables go back through
 * EnvGuard, while handlers and signal dispositions are reset by hand at the end of a test. Two
 * tests form a pair: one links the program deep into a folder tree and starts it there with a
 * filter that runs the other. The closed-stderr check also runs in a child process, so a fatal
 * signal there cannot take the whole run down.
 */
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    // Only the first Set of a name records the old value. Recording again on a second Set would
    // save the test's own value, and the destructor would then restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // Null removes the variable, while "" leaves it set but empty; the folder test below needs
    // both states.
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
  // The value before the test, by name; nullopt means the variable was not set at all.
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
    // One guard per case, so its destructor restores the environment before the next case starts.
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
  // The handler holds a reference to the local seen, so it has to be taken out again before this
  // test returns.
  plat::SetMessageBoxHandler([&](const std::string& t, const std::string& m) { seen = t + "|" + m; });
  plat::ShowMessageBox("Title", "Text");
  EXPECT_EQ(seen, "Title|Text");
  plat::SetMessageBoxHandler(nullptr);

  struct Ended {
    int code;
  };
  // Throwing carries control out of EndProgram without ending the test process; FAIL is reached
  // only if the call comes back normally.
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
  // A display is named here, so the dummy video driver alone has to cause the refusal. The second
  // half is the reverse: no driver set, but no display either.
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
  // Holds only if the folder comes without a trailing slash.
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

// Started by LongExecutablePathStillResolves from a copy of this program deep in folders.
TEST(SystemTest, LongExecutablePathChild) {
  // The variable name must match the one the parent sets: a skipped test also exits with 0, which
  // the parent would take for a pass.
  if (!std::getenv("LONG_PATH_CHILD")) GTEST_SKIP() << "run by LongExecutablePathStillResolves";
  EXPECT_EQ(plat::ExecutablePath().substr(plat::ExecutablePath().rfind('/') + 1), "prog");
  // The marker lies beside the linked program, so its bare name is found only once the working
  // folder has moved there.
  ASSERT_TRUE(plat::SetWorkingFolderToExecutable());
  EXPECT_TRUE(plat::FileExists("marker.txt"));
}

TEST(SystemTest, LongExecutablePathStillResolves) {
  // 20 folders of 250 characters: the program's path is over 5,000 bytes long.
  const std::string exe = plat::ExecutablePath();
  // The tree is made beside the program because a hard link works only within one file system.
  // mkdtemp writes over the X characters in place.
  std::string base = plat::ExecutableFolder() + "/long-path-XXXXXX";
  ASSERT_NE(::mkdtemp(base.data()), nullptr);
  // fds[0] is the base and fds[i] the folder i levels down. Each level is made relative to its
  // parent's descriptor, since the full path grows too long to pass to a system call.
  std::vector<int> fds{::open(base.c_str(), O_DIRECTORY | O_RDONLY)};
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) {
    names.push_back(std::string(249, 'd') + static_cast<char>('a' + i));
    ASSERT_EQ(::mkdirat(fds.back(), names.back().c_str(), 0700), 0);
    fds.push_back(::openat(fds.back(), names.back().c_str(), O_DIRECTORY | O_RDONLY));
    ASSERT_GE(fds.back(), 0);
  }
  ASSERT_EQ(::linkat(AT_FDCWD, exe.c_str(), fds.back(), "prog", 0), 0) << std::strerror(errno);
  const int marker = ::openat(fds.back(), "marker.txt", O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(marker, 0);
  ::close(marker);
  // Started from half-way down by a relative path, from a working folder elsewhere.
  std::string rest;
  // Joins names[10] to names[19]: 10 * 251 + 4 = 2,514 bytes, short enough for execl, starting
  // from fds[10].
  for (size_t i = 10; i < names.size(); ++i) rest += names[i] + "/";
  rest += "prog";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The exit codes tell a failed fchdir (3) from a failed execl (4). _exit leaves without
    // running the test program's own cleanup a second time.
    if (::fchdir(fds[10]) != 0) ::_exit(3);
    ::setenv("LONG_PATH_CHILD", "1", 1);
    ::execl(rest.c_str(), rest.c_str(), "--gtest_filter=SystemTest.LongExecutablePathChild", nullptr);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::unlinkat(fds.back(), "marker.txt", 0);
  ::unlinkat(fds.back(), "prog", 0);
  // Goes from the deepest folder up, because only an empty folder can be removed; fds[i] is the
  // parent of names[i].
  for (size_t i = names.size(); i-- > 0;) {
    ::close(fds[i + 1]);
    ::unlinkat(fds[i], names[i].c_str(), AT_REMOVEDIR);
  }
  ::close(fds[0]);
  ::rmdir(base.c_str());
}

TEST(SystemTest, ClosedStandardErrorDoesNotEndTheProgram) {
  // With the read end closed, a write to the pipe raises SIGPIPE, which by default kills the
  // process. Reaching _exit(0) shows that it was ignored.
  EXPECT_EXIT(
      {
        plat::IgnoreBrokenPipe();
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) ::_exit(2);
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], 2);
        std::fprintf(stderr, "nobody reads this\n");
        std::fflush(stderr);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SystemTest, TerminateSignalSetsTheQuitRequest) {
  plat::ResetInputForTests();
  plat::InstallTerminateHandler();
  EXPECT_FALSE(plat::AppTerminate());
  ::raise(SIGTERM);
  // raise returns only after the handler has run, so the request can be checked at once.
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
