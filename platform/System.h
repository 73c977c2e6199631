// System services: message box, program end, opening a URL in the browser, the per-user
// application-data folder, the executable's path, running programs and the terminate signal.
// The message box and the program end are injectable so that tests never block or exit.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {

// Shows a message to the user. A handler installed by a test receives it instead; without a
// display (or with SDL's dummy or offscreen video driver) it only goes to stderr, so a
// headless run never waits for a click.
void ShowMessageBox(const std::string& title, const std::string& text);
using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);  // empty: the real message box
// True when a message box would be shown on a display.
bool CanShowMessageBox();

// Ends the program with `code`. A handler installed by a test runs instead (it must not
// return: it throws to unwind the test). Without one, registered clean-ups run, then exit.
[[noreturn]] void EndProgram(int code);
using EndHandler = std::function<void(int code)>;
void SetEndHandler(EndHandler handler);  // empty: really end
// Run by EndProgram before the process ends, last registered first (closing the display).
void AddEndCleanup(std::function<void()> cleanup);

// Opens a web address with xdg-open, started without a shell and not waited for.
// Refuses text that xdg-open would read as an option. False when nothing was started.
bool OpenUrl(const std::string& url);

// The per-user application-data folder without a trailing "/": $XDG_DATA_HOME when it is an
// absolute path, else the home folder's ".local/share". Never empty: without a home folder
// it is the current folder's absolute path.
std::string UserAppDataFolder();

// Absolute path of the running executable; its folder (no trailing "/"). Where the system
// cannot name it (a path longer than a memory page), the path it was started by, which may be
// relative to the working folder of the start.
std::string ExecutablePath();
std::string ExecutableFolder();
// Makes the executable's folder the working folder. False when that fails.
bool SetWorkingFolderToExecutable();

// One running process.
struct ProcessInfo {
  int pid = 0;
  int parentPid = 0;
  int threads = 0;
  std::string exeName;  // executable file name without folder
  int uid = -1;         // owner (user id); -1 when it cannot be read
};
// Every process that /proc lists (those of other users by their command name).
std::vector<ProcessInfo> RunningProcesses();
// The user id this program runs as.
int CurrentUserId();

// SIGTERM (and SIGINT) set a flag instead of killing the process; the main loop reads it.
void InstallTerminateHandler();
bool TerminateRequested();
// Writes to a closed pipe (a closed standard error) fail instead of ending the process.
void IgnoreBrokenPipe();
void ClearTerminateRequestForTests();

} // namespace plat
