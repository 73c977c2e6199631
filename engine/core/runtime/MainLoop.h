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
#include "engine/core/base/LoopHooks.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/base/Values.h"

class TAppScreen;

// --- The loop ---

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
// The Alt key combos, tested after each frame's input step; also called by tests.
// Returns true when the program is to end (close request or left Alt+F4).
bool MainLoopExitRequested();
void MainLoopAltToggles();

// Back to the state before start-up (tests): lists, hooks, functions, frame clock.
void ResetMainLoopForTests();
