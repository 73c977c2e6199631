// The engine's one frame loop: frame clock and FrameDelta, the per-frame system update,
// suspension, exit, the Alt key combos, timed message lines, screenshots and the reports
// that name files. The current screen plugs in through TMainLoopScreenHooks.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Values.h"

class TAppScreen;

// --- Frame clock ---

// Measures frames on the system millisecond clock; every instance is in DeltaTimeList.
class TDeltaTime {
 public:
  float TheDelta = 0;   // copy of the last CurrDelta
  int OldTime = 0;      // system ms at the previous Update
  int ElapsedTime = 0;  // ms between the last two updates
  float dFps = 0;       // nominal frame rate
  float dDelta = 0;     // ms per nominal frame
  int CurrFps = 0;      // frames counted in the last full second
  int FPSCounter = 0;   // frames counted in the current second
  int CurrTime = 0;     // system ms at this Update
  int CheckTime = 0;    // end of the current one-second window
  bool Started = false;  // set by the first Update, which counts one nominal frame

  TDeltaTime();
  ~TDeltaTime();  // leaves DeltaTimeList
  TDeltaTime(const TDeltaTime&) = delete;
  TDeltaTime& operator=(const TDeltaTime&) = delete;
  static std::shared_ptr<TDeltaTime> Create(float fps);
  void Update();
  int FPS() const { return CurrFps; }
  float CurrDelta() const { return dDelta > 0 ? ElapsedTime / dDelta : 0.0f; }
  void SetFPS(float fps);
};
extern std::vector<TDeltaTime*> DeltaTimeList;
// The frame clock at 60 frames a second (made by InitAppEngine, or on first use).
extern std::shared_ptr<TDeltaTime> DeltaTime;

// DeltaTime.Update, then FrameDelta := DeltaTime.CurrDelta() (never clamped).
void UpdateFrameDelta();
// UpdateFrameDelta 100 times: a long operation does not reach the next frame as one delta.
void ResetFrameDelta();
int CurrentFPS();

// --- Hooks of the current screen (installed by the scene layer) ---

// What the frame loop asks of the current screen. Empty members mean "no current screen":
// nothing is updated, drawn or asked for input; the cursor is drawn; the loop suspends.
struct TMainLoopScreenHooks {
  std::function<void()> Update;     // the current screen, or only its top pop-up while shown
  std::function<void()> Draw;       // the screen unless a pop-up hides it, then every pop-up
  std::function<void()> Interface;  // input of the top pop-up or the screen unless locked, ResetUI
  std::function<bool()> IsMouseDrawed;          // the current screen draws the engine cursor
  std::function<bool()> IsNotSuspentionAware;   // the current screen keeps running while inactive
  std::function<void()> AppEnd;     // CloseApp: the OnAppEnd hooks of the screen and its pop-ups
  std::function<const TAppScreen*()> CurrentScreen;  // for AddAtEndFunction's screen filter
};
void SetMainLoopScreenHooks(TMainLoopScreenHooks hooks);
const TMainLoopScreenHooks& GetMainLoopScreenHooks();

// --- The loop ---

using TLoopFunction = std::function<void()>;

// A function run at the end, only when ifScreen is null or the current screen.
class TAtEndFunction {
 public:
  const TAppScreen* ifScreen = nullptr;
  TLoopFunction Func;
};
class TInSystemFunction {
 public:
  TLoopFunction f;
  void run() const {
    if (f) f();
  }
};

// The screen registry, ChangeScreen and FindScreen belong to the scene layer.
class MainLoop {
 public:
  // One pass per frame, for ever: clear, Update, Draw, cursor, Flip, Interface, suspension,
  // exit request or left Alt+F4, left Alt+Enter (full screen), left Alt+S (stretched).
  [[noreturn]] static void Start();
  // One pass of Start (tests drive the loop with it).
  static void RunFrame();
  static void Update();
  static void Draw();
  static void Interface();
  static void DrawSpecialInfo();
  static void DrawFPS() {}
  // While the window is inactive: pause sounds, hold the application clock, redraw with the
  // suspend draw function; returns when active again or when the program is asked to end.
  static void GoSuspend();
  // Runs the exit function, else CloseApp.
  [[noreturn]] static void GoExit();
  // "Screenshot-NNNN.jpg" in the working folder: the first free number 1 to 1000; "" when
  // all are taken.
  static std::string GetScreenshotPath();
  // Grabs the frame and saves it as JPEG of quality 75. False when nothing was written.
  static bool SaveScreenshot();
  static void ShowFPS() { FPSCounterOn = 1; }
  static void HideFPS() { FPSCounterOn = 0; }
  static void RegisterVariables();
  static int FPSCounterOn;
};
void RegisterMainLoopVariables();

void SetExitFunction(TLoopFunction func);
void SetSuspendDrawFunction(TLoopFunction func);
// Ends the program: the current screen's end hooks, the at-end functions, then the end.
[[noreturn]] void CloseApp();
void AddAtEndFunction(TLoopFunction func, const TAppScreen* screen = nullptr);
void AddFrameFunction(TLoopFunction func);
void AddUpdateFunction(TLoopFunction func);
void AddSystemDrawFunction(TLoopFunction func);
void AddSystemFunction(TLoopFunction func);

// Frame delta, sound manager, mouse sample (which pumps the system messages), application
// clock, then every system function.
void SystemUpdate();
// Sound manager steps, installed by the sound system: per frame, pause all, resume all.
struct TSoundHooks {
  TLoopFunction Update, PauseAll, UnPauseAll;
};
void SetMainLoopSoundHooks(TSoundHooks hooks);
// The developer console's frame steps, installed by the console: after the frame functions,
// and after the screen's drawing.
struct TConsoleHooks {
  TLoopFunction Update, Draw;
};
void SetMainLoopConsoleHooks(TConsoleHooks hooks);

// The Alt key combos, tested after each frame's input step; also called by tests.
// Returns true when the program is to end (close request or left Alt+F4).
bool MainLoopExitRequested();
void MainLoopAltToggles();

// --- Timed message lines ---

class TAppSpecialInfo {
 public:
  TRGB RGB;
  std::string Text;
  int Time = 0;  // application-clock ms after which the line goes
};
using TAppSpecialInfoPtr = std::shared_ptr<TAppSpecialInfo>;
extern std::vector<TAppSpecialInfoPtr> SpecialInfoList;  // newest first
// Adds a line shown for 35 ms per character plus 1000 ms.
void ShowSpecialInfo(const std::string& text, const TRGB& rgb);
// Draws one line with its bottom at y and returns its height; installed by the text layer
// (without it the lines are kept and timed but not drawn).
using TSpecialInfoDrawer = std::function<int(const TAppSpecialInfo& line, float y)>;
void SetSpecialInfoDrawer(TSpecialInfoDrawer drawer);

// --- Reports that name files (console lines, also on stderr) ---

void ReportFileReadError(const std::string& file, const std::string& extra);
void ReportTaggedTextSyntaxError(int line, const std::string& extra);
void ReportFileNotFound(const std::string& file, const std::string& extra);
void ReportGameObjectLoadFailure(const std::string& name);

// A fatal start-up failure: the message box with `message`, then the program ends (code 1).
[[noreturn]] void FatalStartupError(const std::string& message);

// Back to the state before start-up (tests): lists, hooks, functions, frame clock.
void ResetMainLoopForTests();
