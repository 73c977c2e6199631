// The frame loop, frame clock, suspension, exit, timed message lines, screenshots, reports.
#include "engine/core/runtime/MainLoop.h"

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/RegVars.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Runs the program one frame at a time: clear, update, draw, flip, then the checks for suspension,
// exit and the Alt keys. Screens, sound and console are reached through optional hooks, so the
// loop also works when some are not set. Other code joins in by registering functions in the
// file-level lists, which are copied before each run. Start has no way out of its own; the program
// ends through CloseApp, which runs the at-end functions first.
int MainLoop::FPSCounterOn = 0;

namespace {

TLoopFunction ExitFunction;
TLoopFunction SuspendDrawFunction;
std::vector<TAtEndFunction> AtEndFunctionList;
std::vector<TAtEndFunction> FrameFunctionList;
std::vector<TInSystemFunction> SystemDrawFunctionList;
std::vector<TInSystemFunction> SystemFunctionList;

const TAppScreen* CurrentScreen() {
  return LoopScreenHooks().CurrentScreen ? LoopScreenHooks().CurrentScreen() : nullptr;
}

// Returns a copy, so a function that adds to the list can't invalidate the iteration going on.
// What it adds is first called on the next run of that list.
template <class List>
List Snapshot(const List& list) {
  return list;  // functions may register others while the list runs
}

} // namespace

// --- Hooks ---

void SetExitFunction(TLoopFunction func) { ExitFunction = std::move(func); }
void SetSuspendDrawFunction(TLoopFunction func) { SuspendDrawFunction = std::move(func); }

// With a null screen the function runs at every exit; otherwise only if that screen is the current
// one when CloseApp gets to it. The pointer is just compared, not followed.
void AddAtEndFunction(TLoopFunction func, const TAppScreen* screen) {
  TAtEndFunction f;
  f.ifScreen = screen;
  f.Func = std::move(func);
  AtEndFunctionList.push_back(std::move(f));
}

// Shares the at-end record type but leaves its screen unset; Update calls these functions whatever
// screen is current.
void AddFrameFunction(TLoopFunction func) {
  TAtEndFunction f;
  f.Func = std::move(func);
  FrameFunctionList.push_back(std::move(f));
}

void AddUpdateFunction(TLoopFunction func) { AddFrameFunction(std::move(func)); }
void AddSystemDrawFunction(TLoopFunction func) { SystemDrawFunctionList.push_back({std::move(func)}); }
void AddSystemFunction(TLoopFunction func) { SystemFunctionList.push_back({std::move(func)}); }

// --- The loop ---

void SystemUpdate() {
  UpdateFrameDelta();
  if (LoopSoundHooks().Update) LoopSoundHooks().Update();
  Mouse::Update();
  AppMilliSecs();
  for (const TInSystemFunction& f : Snapshot(SystemFunctionList)) f.run();
}

void MainLoop::Update() {
  SystemUpdate();
  if (LoopScreenHooks().Update) LoopScreenHooks().Update();
  for (const TAtEndFunction& f : Snapshot(FrameFunctionList))
    if (f.Func) f.Func();
  if (LoopConsoleHooks().Update) LoopConsoleHooks().Update();
}

// Later calls paint over earlier ones: the console covers the screen, message lines and the frame
// counter lie above the console, and system draw functions come on top. RunFrame adds the mouse
// pointer last.
void MainLoop::Draw() {
  if (LoopScreenHooks().Draw) LoopScreenHooks().Draw();
  if (LoopConsoleHooks().Draw) LoopConsoleHooks().Draw();
  DrawSpecialInfo();
  DrawFPS();
  for (const TInSystemFunction& f : Snapshot(SystemDrawFunctionList)) f.run();
}

void MainLoop::Interface() {
  if (LoopScreenHooks().Interface) LoopScreenHooks().Interface();
}

bool MainLoopExitRequested() {
  // Only a press of F4 made while left Alt was held counts, not an older hit.
  return plat::AppTerminate() || plat::KeyHitWithLeftAlt(plat::Key::F4) > 0;
}

void MainLoopAltToggles() {
  if (plat::KeyHitWithLeftAlt(plat::Key::Enter) > 0) ToggleFullScreen();
  if (plat::KeyHitWithLeftAlt(plat::Key::S) > 0) ToggleStretched();
}

void MainLoop::RunFrame() {
  plat::Cls();
  Update();
  Draw();
  // The pointer is drawn unless a hook is set and says no.
  if (!LoopScreenHooks().IsMouseDrawed || LoopScreenHooks().IsMouseDrawed()) Mouse::Draw();
  plat::Flip();
  Interface();
  // Suspension is handled before exit: a terminate request ends the wait in GoSuspend, and the
  // next check then leaves the program in this same frame.
  if (plat::AppSuspended() && !SuspendInsensitive) GoSuspend();
  if (MainLoopExitRequested()) GoExit();
  MainLoopAltToggles();
}

void MainLoop::Start() {
  for (;;) RunFrame();
}

void MainLoop::GoSuspend() {
  // When the hook answers true, nothing is paused and the loop goes on running frames while the
  // window is suspended.
  if (LoopScreenHooks().IsNotSuspentionAware && LoopScreenHooks().IsNotSuspentionAware()) return;
  if (LoopSoundHooks().PauseAll) LoopSoundHooks().PauseAll();
  RestartAppClock();
  // A close request or a terminate signal ends the wait: the window may never come back.
  while (plat::AppSuspended() && !plat::AppTerminate()) {
    plat::Cls();
    if (SuspendDrawFunction) SuspendDrawFunction();
    plat::Flip();
    // Stepped during the wait too, so the first update after it doesn't follow a gap as long as
    // the whole suspension.
    UpdateFrameDelta();
  }
  if (LoopSoundHooks().UnPauseAll) LoopSoundHooks().UnPauseAll();
  Mouse::ResetVectors();
}

void MainLoop::GoExit() {
  if (ExitFunction) ExitFunction();
  // An exit function that returns still ends the program.
  CloseApp();
}

void CloseApp() {
  if (LoopScreenHooks().AppEnd) LoopScreenHooks().AppEnd();
  // Read after the AppEnd hook has run, so the at-end functions are matched against whatever
  // screen is current by then.
  const TAppScreen* current = CurrentScreen();
  for (const TAtEndFunction& f : Snapshot(AtEndFunctionList))
    if (f.Func && (!f.ifScreen || f.ifScreen == current)) f.Func();
  plat::EndProgram(0);
}

void MainLoop::RegisterVariables() {
  // Registers the variable's address, which stays valid for the whole run because the member is
  // static.
  RegisterIntVar(&FPSCounterOn, "FPSCounterOn");
}

void RegisterMainLoopVariables() { MainLoop::RegisterVariables(); }

// --- Timed message lines ---

void MainLoop::DrawSpecialInfo() {
  // Lines stack upwards from 8 above the bottom edge, first entry lowest. With a height of 600 the
  // first is drawn at 592; if the drawer returns 20, the next goes to 572.
  float y = static_cast<float>(AppHeight() - 8);
  const int now = AppMilliSecs();
  for (const TAppSpecialInfoPtr& line : Snapshot(SpecialInfoList)) {
    // Time is the last moment a line is shown: it is still drawn when equal to now. Erasing from
    // the real list is possible here because the loop walks a copy, and lines expire even without
    // a drawer.
    if (line->Time < now) {
      SpecialInfoList.erase(std::remove(SpecialInfoList.begin(), SpecialInfoList.end(), line),
                            SpecialInfoList.end());
      continue;
    }
    if (const TSpecialInfoDrawer& draw = GetSpecialInfoDrawer()) y -= static_cast<float>(draw(*line, y));
  }
}

// --- Screenshots ---

std::string MainLoop::GetScreenshotPath() {
  for (int i = 1; i <= 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Screenshot-%04d.jpg", i);
    // Takes the lowest free number, so a gap left by a deleted picture is filled first. With all
    // 1000 names in use the result is empty.
    if (plat::GetFileType(name) == plat::FileType::None) return name;
  }
  return "";
}

bool MainLoop::SaveScreenshot() {
  const std::string path = GetScreenshotPath();
  // Running out of names fails without a report, unlike the errors below.
  if (path.empty()) return false;
  plat::Pixels px;
  px.width = plat::GraphicsWidth();
  px.height = plat::GraphicsHeight();
  std::string jpeg;
  // Each stage needs the result of the one before, and the short-circuit stops at the first that
  // fails; all three share one error message.
  if (!plat::GrabPixels(0, 0, px.width, px.height, px.rgba) || !plat::EncodeJpeg(px, 75, jpeg) ||
      !plat::SaveBytesAtomic(path, jpeg)) {
    ReportError("Couldn't save the screenshot '" + path + "'!");
    return false;
  }
  return true;
}

// These lists and hooks are globals that outlive a single test, so functions left registered would
// run in the next one.
void ResetMainLoopForTests() {
  ResetLoopHooksForTests();
  ExitFunction = nullptr;
  SuspendDrawFunction = nullptr;
  AtEndFunctionList.clear();
  FrameFunctionList.clear();
  SystemDrawFunctionList.clear();
  SystemFunctionList.clear();
  ResetSpecialInfoForTests();
  MainLoop::FPSCounterOn = 0;
  ResetFrameDeltaForTests();
}
