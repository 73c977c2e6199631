// The engine's own start: one-time initialisation (tables, colours, marker files, the
// instance limit), the application set-up calls the game makes, "App.ini" and StartEngine.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/AppSwitches.h"

// One running process, arranged in a tree by parent.
class TWinProc;
using TWinProcPtr = std::shared_ptr<TWinProc>;
class TWinProc {
 public:
  int dwSize = 296;
  int cntUsage = 0, th32ProcessID = 0, th32DefaultHeapID = 0, th32ModuleID = 0, cntThreads = 0,
      th32ParentProcessID = 0, pcProClassBase = 0, dwFlags = 0;
  std::string szExeFile;
  std::vector<TWinProcPtr> kids;

  // A new process record, appended to ProcessList.
  static TWinProcPtr Create();
  // Fills ProcessList from the system's process list and arranges it; 0 when none can be read.
  static int GetProcesses();
  // Moves the processes of ProcessList whose parent is `proc` into its kids, recursively.
  static void ArrangeProcess(const TWinProcPtr& proc);
  // First process named `name` (exact), depth first; null list: ProcessList.
  static TWinProcPtr Find(const std::string& name, const std::vector<TWinProcPtr>* list = nullptr);
  // Processes named `name` in the list and all their kids.
  static int Count(const std::string& name, const std::vector<TWinProcPtr>* list = nullptr);
  std::string ToString() const;
  void Free();  // leaves ProcessList
};
extern std::vector<TWinProcPtr> ProcessList;

// Once per run (later calls return at once): marker files, process list and instance limit,
// the sine and cosine tables (Maths.h), the colours (Colors.h), DeltaTime.
void InitAppEngine();
// "Instances.dat" in the working folder: more running copies of this executable than the
// number in it (below 1 counts as 1) end the program with a message.
void CheckInstancesLimit();
// The game's set-up calls, in this order: SetupAppFolders, SetAppTitle, StartEngine, RunApp.
void SetupAppFolders(const std::string& userSubfolder, const std::string& appIdentifier,
                     const std::string& languageCode, const std::string& dataFolderName);
// The window title: the file `folder` + "AppName.txt" when a folder is given, else
// LocalFolder + "txt/AppName.txt", else "App Engine Application".
void SetAppTitle(const std::string& folder);
void StartEngine();
// Step 5 of StartEngine: the text styles, loaded by the presentation layer (set by its start-up).
extern std::function<void()> LoadTextStylesHook;
// Step 10 of StartEngine, set by the particle layer at start-up: reads the particle image list.
extern std::function<void()> LoadParticlesListStep;
[[noreturn]] void RunApp();

// Back to the state before InitAppEngine (tests).
void ResetEngineForTests();
