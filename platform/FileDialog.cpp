// The desktop's save-file dialog: zenity, started without a shell, the chosen path read
// from its output.
#include "platform/FileDialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Finds the dialog program, runs it as a child process with the filter turned into arguments, and
// collects what it prints through a pipe. SaveFileDialog blocks its caller until the child has
// closed its output and ended. The exit status is judged before the output, and a path is handed
// back only with Chosen. The program name is shared state that the test hook replaces; it is
// looked up afresh on every call.
extern char** environ;

namespace plat {

namespace {

std::string DialogProgram = "zenity";

// Empty pieces are kept, so "" gives one empty string and "a;" gives two pieces; callers deal with
// them.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The program's full path when it names an executable file directly or in $PATH; "" if none.
std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  for (const std::string& dir : Split(path ? path : "/usr/bin:/bin", ':')) {
    // An empty entry in PATH means the current folder.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

} // namespace

// "Text:txt,md;All:*" adds "--file-filter=Text | *.txt *.md" and "--file-filter=All | *". Groups
// without a colon or without extensions add nothing.
std::vector<std::string> SaveDialogArguments(const std::string& title, const std::string& filter) {
  std::vector<std::string> args = {"--file-selection", "--save", "--confirm-overwrite",
                                   "--title=" + title};
  for (const std::string& group : Split(filter, ';')) {
    const size_t colon = group.find(':');
    if (group.empty() || colon == std::string::npos) continue;
    std::string patterns;
    for (const std::string& ext : Split(group.substr(colon + 1), ',')) {
      if (ext.empty()) continue;
      if (!patterns.empty()) patterns += ' ';
      patterns += ext == "*" ? "*" : "*." + ext;
    }
    if (!patterns.empty()) args.push_back("--file-filter=" + group.substr(0, colon) + " | " + patterns);
  }
  return args;
}

DialogResult SaveFileDialog(const std::string& title, const std::string& filter, std::string& path) {
  path.clear();
  const std::string program = FindProgram(DialogProgram);
  if (program.empty() || !HasDisplay()) return DialogResult::Unavailable;

  int out[2];
  // Close-on-exec keeps both pipe ends out of the new program; the copy made on descriptor 1 lacks
  // the flag and stays open as its output.
  if (::pipe2(out, O_CLOEXEC) != 0) return DialogResult::Unavailable;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);

  std::vector<std::string> args = SaveDialogArguments(title, filter);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  // These pointers reach into the strings of `args`, which must stay unchanged until the spawn is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn returns the error number itself, with 0 for success.
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return DialogResult::Unavailable;
  }

  std::string output;
  char buf[4096];
  // End of file comes only when no write end is left open, which is why the parent closes its own
  // first.
  for (;;) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n > 0) {
      output.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  ::close(out[0]);
  int status = 0;
  // Waiting comes after reading: a child blocked on a full pipe would never exit. It also reaps
  // the child.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code to judge.
  if (!WIFEXITED(status)) return DialogResult::Unavailable;
  if (WEXITSTATUS(status) == 1) return DialogResult::Cancelled;
  if (WEXITSTATUS(status) != 0) return DialogResult::Unavailable;
  // The path, ended by a line feed.
  if (!output.empty() && output.back() == '\n') output.pop_back();
  // Success without a path counts as no choice.
  if (output.empty()) return DialogResult::Cancelled;
  path = output;
  return DialogResult::Chosen;
}

void SetFileDialogProgramForTests(const std::string& program) {
  DialogProgram = program.empty() ? "zenity" : program;
}

} // namespace plat
