// Engine initialisation, the instance limit, application set-up and the start sequence.
#include "engine/core/runtime/Engine.h"

#include "engine/core/assets/Fonts.h"
#include "engine/core/assets/Sounds.h"

#include "engine/core/base/Colors.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Scrambler.h"
#include "engine/core/base/Strings.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/IniFile.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Console.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/scene/Prefabs.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/System.h"

#include <algorithm>


std::vector<TWinProcPtr> ProcessList;

namespace {

bool EngineInitialised = false;

int Marker(const char* name) { return plat::FileExists(name) ? 1 : 0; }

void ArrangeAll() {
  // Each arranged process takes its children out of the top level.
  for (size_t i = 0; i < ProcessList.size(); ++i) {
    const TWinProcPtr p = ProcessList[i];
    TWinProc::ArrangeProcess(p);
    // The list may have shrunk in front of this process; continue after it.
    const auto it = std::find(ProcessList.begin(), ProcessList.end(), p);
    if (it != ProcessList.end()) i = static_cast<size_t>(it - ProcessList.begin());
  }
}

} // namespace

// --- Processes ---

TWinProcPtr TWinProc::Create() {
  auto p = std::make_shared<TWinProc>();
  ProcessList.push_back(p);
  return p;
}

int TWinProc::GetProcesses() {
  ProcessList.clear();
  const std::vector<plat::ProcessInfo> procs = plat::RunningProcesses();
  if (procs.empty()) return 0;
  for (const plat::ProcessInfo& info : procs) {
    TWinProcPtr p = Create();
    p->th32ProcessID = info.pid;
    p->th32ParentProcessID = info.parentPid;
    p->cntThreads = info.threads;
    p->szExeFile = info.exeName;
  }
  ArrangeAll();
  return 1;
}

void TWinProc::ArrangeProcess(const TWinProcPtr& proc) {
  if (!proc) return;
  std::vector<TWinProcPtr> moved;
  for (auto it = ProcessList.begin(); it != ProcessList.end();) {
    if (*it != proc && (*it)->th32ParentProcessID == proc->th32ProcessID && proc->th32ProcessID != 0) {
      moved.push_back(*it);
      it = ProcessList.erase(it);
    } else {
      ++it;
    }
  }
  for (const TWinProcPtr& kid : moved) {
    proc->kids.push_back(kid);
    ArrangeProcess(kid);
  }
}

TWinProcPtr TWinProc::Find(const std::string& name, const std::vector<TWinProcPtr>* list) {
  for (const TWinProcPtr& p : list ? *list : ProcessList) {
    if (p->szExeFile == name) return p;
    if (TWinProcPtr k = Find(name, &p->kids)) return k;
  }
  return nullptr;
}

int TWinProc::Count(const std::string& name, const std::vector<TWinProcPtr>* list) {
  int n = 0;
  for (const TWinProcPtr& p : list ? *list : ProcessList) {
    if (p->szExeFile == name) ++n;
    n += Count(name, &p->kids);
  }
  return n;
}

std::string TWinProc::ToString() const {
  return "Name    : " + szExeFile + "\nUsage   : " + std::to_string(cntUsage) +
         "\nProc ID : " + std::to_string(th32ProcessID) +
         "\nHeap ID : " + std::to_string(th32DefaultHeapID) +
         "\nMod  ID : " + std::to_string(th32ModuleID) + "\nThreads : " + std::to_string(cntThreads) +
         "\nParent  : " + std::to_string(th32ParentProcessID) +
         "\nClasBas : " + std::to_string(pcProClassBase) + "\nFlags   : " + std::to_string(dwFlags);
}

void TWinProc::Free() {
  ProcessList.erase(std::remove_if(ProcessList.begin(), ProcessList.end(),
                                   [this](const TWinProcPtr& p) { return p.get() == this; }),
                    ProcessList.end());
}

void CheckInstancesLimit() {
  if (!plat::FileExists("Instances.dat")) return;
  std::string text;
  plat::LoadText("Instances.dat", text);
  // 0, a negative number or text that is no number allow one copy.
  const int limit = std::max(1, TextToInt(TrimText(text)));
  const std::string exe = plat::ExecutablePath();
  const std::string own = exe.substr(exe.rfind('/') + 1);
  if (TWinProc::Count(own) > limit) FatalStartupError("One instance of program is allready running!");
}

// --- Start-up ---

void InitAppEngine() {
  if (EngineInitialised) return;
  EngineInitialised = true;
  // 1. Platform modules, then the engine's classes.
  plat::InstallTerminateHandler();
  plat::IgnoreBrokenPipe();
  RegisterSceneClasses();
  InstallScreenHooks();
  // 2. Globals and lists.
  ConsoleEnabled = Marker("console.txt");
  // 3. The process list, then the instance limit.
  TWinProc::GetProcesses();
  CheckInstancesLimit();
  // 4. The trigger palettes are filled here once triggers exist.
  // 5. Tables of whole degrees.
  InitTrigTables();
  // 6. The scrambler's key (the tagged-texts table comes with tagged texts).
  InitScramblerKey();
  // 7. Marker files and the console's five commands.
  SuspendInsensitive = Marker("AppSuspendInsensitive.txt");
  CreateConsoleCommands();
  NoSounds = Marker("NoSounds.txt");
  // 8. Colours and the frame clock.
  InitEngineColors();
  DeltaTime = TDeltaTime::Create(60);
  DeltaTime->SetFPS(60);
}

void SetupAppFolders(const std::string& userSubfolder, const std::string& appIdentifier,
                     const std::string& languageCode, const std::string& dataFolderName) {
  InitFolders(userSubfolder, appIdentifier, languageCode, dataFolderName);
}

void SetAppTitle(const std::string& folder) {
  std::string title = "App Engine Application";
  std::string text;
  if (!folder.empty()) {
    plat::LoadText(folder + "AppName.txt", text);
    title = TrimText(text);
  } else if (plat::FileExists(LocalFolder + "txt/AppName.txt") &&
             plat::LoadText(LocalFolder + "txt/AppName.txt", text)) {
    title = TrimText(text);
  }
  plat::SetAppTitle(title);
}

std::function<void()> LoadTextStylesHook;
std::function<void()> LoadParticlesListStep;

void StartEngine() {
  // Strictly in this order; the steps of later subsystems join at their numbers.
  LoadAppIni();            // 1
  LoadUserSettings();      // 2
  InitGraphics();          // 3 reads "Graphics.ini" itself, then opens the window
  InstallDefaultTextDrawer();
  LoadFormats();                 // 4 text colour formats
  if (LoadTextStylesHook) LoadTextStylesHook();  // 5 text styles
  InitConsole();                 // 6
  CreateDefaultScreenCrosser();  // 7
  QueueAllScreensAndPopUps();    // 8
  RegisterMainLoopVariables();  // 9
  if (LoadParticlesListStep) LoadParticlesListStep();  // 10 particle image list
  InitGlobalAccess();            // 11
  InitSoundManager();            // 12 sound system
  LoadCursorImage();       // 13
  // 14 DeltaTime published to Lua; 15 tagged texts.
}

void RunApp() { MainLoop::Start(); }

void ResetEngineForTests() {
  EngineInitialised = false;
  LoadParticlesListStep = nullptr;
  ResetAppSwitchesForTests();
  ProcessList.clear();
}
