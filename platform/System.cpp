// System services on POSIX and SDL2: message box, program end, xdg-open, XDG folders,
// /proc process list and the terminate signal.
#include "platform/System.h"

#include "platform/Files.h"

#include <SDL.h>
#include <dirent.h>
#include <pwd.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace plat {

namespace {

MessageBoxHandler g_messageHandler;
EndHandler g_endHandler;
std::vector<std::function<void()>> g_cleanups;
volatile sig_atomic_t g_terminate = 0;

bool IsHeadlessDriver(const char* name) {
  return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadLink(const std::string& path) {
  // Links may name paths longer than any fixed buffer: grow it until the target fits.
  std::string buf(4096, '\0');
  ssize_t n = 0;
  while ((n = ::readlink(path.c_str(), buf.data(), buf.size())) >= 0 && static_cast<size_t>(n) == buf.size()) {
    if (buf.size() >= (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
  if (n <= 0) return "";
  std::string s = buf.substr(0, static_cast<size_t>(n));
  // A replaced executable is reported with this suffix.
  const std::string deleted = " (deleted)";
  if (s.size() > deleted.size() && s.compare(s.size() - deleted.size(), deleted.size(), deleted) == 0)
    s.resize(s.size() - deleted.size());
  return s;
}

// The path the program was started by, when it names the running executable: the kernel
// cannot name an executable whose full path exceeds a memory page.
std::string StartedAsPath() {
  const char* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (!started || !*started) return "";
  struct stat a, b;
  if (::stat(started, &a) != 0 || ::stat("/proc/self/exe", &b) != 0) return "";
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? std::string(started) : "";
}

void OnTerminateSignal(int) { g_terminate = 1; }

} // namespace

bool CanShowMessageBox() {
  if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO) && IsHeadlessDriver(SDL_GetCurrentVideoDriver())) return false;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void ShowMessageBox(const std::string& title, const std::string& text) {
  if (g_messageHandler) {
    g_messageHandler(title, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  if (CanShowMessageBox())
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { g_messageHandler = std::move(handler); }

void EndProgram(int code) {
  if (g_endHandler) {
    g_endHandler(code);
    // A handler that returns does not stop the end.
  }
  while (!g_cleanups.empty()) {
    auto f = std::move(g_cleanups.back());
    g_cleanups.pop_back();
    if (f) f();
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

void SetEndHandler(EndHandler handler) { g_endHandler = std::move(handler); }

void AddEndCleanup(std::function<void()> cleanup) { g_cleanups.push_back(std::move(cleanup)); }

bool OpenUrl(const std::string& url) {
  if (url.empty() || url[0] == '-') return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The grandchild runs xdg-open; the child ends at once so nothing waits for the browser.
    const pid_t grand = ::fork();
    if (grand == 0) {
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      ::execvp("xdg-open", argv);
      ::_exit(127);
    }
    ::_exit(grand < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string UserAppDataFolder() {
  auto trimmed = [](std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return trimmed(xdg);
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') home = h;
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
      home = pw->pw_dir;
  }
  if (home.empty()) {
    char buf[4096];
    home = ::getcwd(buf, sizeof buf) ? buf : "/tmp";
  }
  home = trimmed(home);
  return (home == "/" ? "" : home) + "/.local/share";
}

std::string ExecutablePath() {
  const std::string path = ReadLink("/proc/self/exe");
  if (!path.empty()) return path;
  // Taken once, at the first call (before the working folder changes): it may be relative.
  static const std::string startedAs = StartedAsPath();
  return startedAs;
}

std::string ExecutableFolder() {
  const std::string exe = ExecutablePath();
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

bool SetWorkingFolderToExecutable() {
  const std::string folder = ExecutableFolder();
  return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

std::vector<ProcessInfo> RunningProcesses() {
  std::vector<ProcessInfo> list;
  DIR* proc = ::opendir("/proc");
  if (!proc) return list;
  while (dirent* e = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(e->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::string dir = std::string("/proc/") + e->d_name;
    ProcessInfo p;
    p.pid = static_cast<int>(pid);
    // "pid (comm) state ppid ...": the command may hold blanks and parentheses.
    std::string stat;
    if (!LoadBytes(dir + "/stat", stat)) continue;  // the process has ended
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::string comm = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    long fields[18] = {};
    rest >> state;
    for (long& f : fields) rest >> f;
    p.parentPid = static_cast<int>(fields[0]);
    p.threads = static_cast<int>(fields[16]);
    struct stat owner;
    if (::stat(dir.c_str(), &owner) == 0) p.uid = static_cast<int>(owner.st_uid);
    p.exeName = BaseName(ReadLink(dir + "/exe"));
    if (p.exeName.empty()) p.exeName = comm;  // another user's process, or a kernel thread
    list.push_back(std::move(p));
  }
  ::closedir(proc);
  return list;
}

int CurrentUserId() { return static_cast<int>(::getuid()); }

void InstallTerminateHandler() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnTerminateSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
}

void IgnoreBrokenPipe() { ::signal(SIGPIPE, SIG_IGN); }

bool TerminateRequested() { return g_terminate != 0; }

void ClearTerminateRequestForTests() { g_terminate = 0; }

} // namespace plat
