// The frame loop, frame clock, suspension, exit, timed message lines, screenshots, reports.
#include "engine/core/runtime/MainLoop.h"

#include "engine/core/runtime/Engine.h"
#include "engine/core/files/Folders.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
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

std::vector<TDeltaTime*> DeltaTimeList;
std::shared_ptr<TDeltaTime> DeltaTime;
std::vector<TAppSpecialInfoPtr> SpecialInfoList;
int MainLoop::FPSCounterOn = 0;

namespace {

TMainLoopScreenHooks ScreenHooks;
TSoundHooks SoundHooks;
TConsoleHooks ConsoleHooks;
TLoopFunction ExitFunction;
TLoopFunction SuspendDrawFunction;
std::vector<TAtEndFunction> AtEndFunctionList;
std::vector<TAtEndFunction> FrameFunctionList;
std::vector<TInSystemFunction> SystemDrawFunctionList;
std::vector<TInSystemFunction> SystemFunctionList;
TSpecialInfoDrawer SpecialInfoDrawer;

int SystemMs() { return static_cast<int>(plat::GetClock().Millisecs()); }

// Wrapping differences of the 32-bit system clock.
int Diff(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

const TAppScreen* CurrentScreen() {
  return ScreenHooks.CurrentScreen ? ScreenHooks.CurrentScreen() : nullptr;
}

template <class List>
List Snapshot(const List& list) {
  return list;  // functions may register others while the list runs
}

} // namespace

// --- Frame clock ---

TDeltaTime::TDeltaTime() { DeltaTimeList.push_back(this); }

TDeltaTime::~TDeltaTime() {
  DeltaTimeList.erase(std::remove(DeltaTimeList.begin(), DeltaTimeList.end(), this),
                      DeltaTimeList.end());
}

std::shared_ptr<TDeltaTime> TDeltaTime::Create(float fps) {
  auto d = std::make_shared<TDeltaTime>();
  d->SetFPS(fps);
  return d;
}

void TDeltaTime::SetFPS(float fps) {
  dFps = fps;
  dDelta = fps > 0 ? 1000.0f / fps : 0.0f;
}

void TDeltaTime::Update() {
  CurrTime = SystemMs();
  // The first update has no previous time: one nominal frame, not the uptime.
  ElapsedTime = Started ? Diff(CurrTime, OldTime) : static_cast<int>(std::lround(dDelta));
  Started = true;
  OldTime = CurrTime;
  if (Diff(CurrTime, CheckTime) > 0) {
    CheckTime = static_cast<int>(static_cast<uint32_t>(CurrTime) + 1000u);
    CurrFps = FPSCounter;
    FPSCounter = 0;
  } else {
    FPSCounter++;
  }
}

void UpdateFrameDelta() {
  if (!DeltaTime) DeltaTime = TDeltaTime::Create(60);
  const bool first = !DeltaTime->Started;
  DeltaTime->Update();
  FrameDelta = first ? 1.0f : DeltaTime->CurrDelta();
  DeltaTime->TheDelta = FrameDelta;
}

void ResetFrameDelta() {
  for (int i = 0; i < 100; ++i) UpdateFrameDelta();
}

int CurrentFPS() { return DeltaTime ? DeltaTime->FPS() : 0; }

// --- Hooks ---

void SetMainLoopScreenHooks(TMainLoopScreenHooks hooks) { ScreenHooks = std::move(hooks); }
const TMainLoopScreenHooks& GetMainLoopScreenHooks() { return ScreenHooks; }
void SetMainLoopSoundHooks(TSoundHooks hooks) { SoundHooks = std::move(hooks); }
void SetMainLoopConsoleHooks(TConsoleHooks hooks) { ConsoleHooks = std::move(hooks); }

void SetExitFunction(TLoopFunction func) { ExitFunction = std::move(func); }
void SetSuspendDrawFunction(TLoopFunction func) { SuspendDrawFunction = std::move(func); }

void AddAtEndFunction(TLoopFunction func, const TAppScreen* screen) {
  TAtEndFunction f;
  f.ifScreen = screen;
  f.Func = std::move(func);
  AtEndFunctionList.push_back(std::move(f));
}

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
  if (SoundHooks.Update) SoundHooks.Update();
  Mouse::Update();
  AppMilliSecs();
  for (const TInSystemFunction& f : Snapshot(SystemFunctionList)) f.run();
}

void MainLoop::Update() {
  SystemUpdate();
  if (ScreenHooks.Update) ScreenHooks.Update();
  for (const TAtEndFunction& f : Snapshot(FrameFunctionList))
    if (f.Func) f.Func();
  if (ConsoleHooks.Update) ConsoleHooks.Update();
}

void MainLoop::Draw() {
  if (ScreenHooks.Draw) ScreenHooks.Draw();
  if (ConsoleHooks.Draw) ConsoleHooks.Draw();
  DrawSpecialInfo();
  DrawFPS();
  for (const TInSystemFunction& f : Snapshot(SystemDrawFunctionList)) f.run();
}

void MainLoop::Interface() {
  if (ScreenHooks.Interface) ScreenHooks.Interface();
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
  if (!ScreenHooks.IsMouseDrawed || ScreenHooks.IsMouseDrawed()) Mouse::Draw();
  plat::Flip();
  Interface();
  if (plat::AppSuspended() && !SuspendInsensitive) GoSuspend();
  if (MainLoopExitRequested()) GoExit();
  MainLoopAltToggles();
}

void MainLoop::Start() {
  for (;;) RunFrame();
}

void MainLoop::GoSuspend() {
  if (ScreenHooks.IsNotSuspentionAware && ScreenHooks.IsNotSuspentionAware()) return;
  if (SoundHooks.PauseAll) SoundHooks.PauseAll();
  RestartAppClock();
  // A close request or a terminate signal ends the wait: the window may never come back.
  while (plat::AppSuspended() && !plat::AppTerminate()) {
    plat::Cls();
    if (SuspendDrawFunction) SuspendDrawFunction();
    plat::Flip();
    UpdateFrameDelta();
  }
  if (SoundHooks.UnPauseAll) SoundHooks.UnPauseAll();
  Mouse::ResetVectors();
}

void MainLoop::GoExit() {
  if (ExitFunction) ExitFunction();
  // An exit function that returns still ends the program.
  CloseApp();
}

void CloseApp() {
  if (ScreenHooks.AppEnd) ScreenHooks.AppEnd();
  const TAppScreen* current = CurrentScreen();
  for (const TAtEndFunction& f : Snapshot(AtEndFunctionList))
    if (f.Func && (!f.ifScreen || f.ifScreen == current)) f.Func();
  plat::EndProgram(0);
}

void MainLoop::RegisterVariables() {
  RegisterIntVar(&FPSCounterOn, "FPSCounterOn");
}

void RegisterMainLoopVariables() { MainLoop::RegisterVariables(); }

// --- Timed message lines ---

void ShowSpecialInfo(const std::string& text, const TRGB& rgb) {
  auto line = std::make_shared<TAppSpecialInfo>();
  line->Text = text;
  line->RGB = rgb;
  line->Time = AppMilliSecs() + 35 * static_cast<int>(plat::Utf8Length(text)) + 1000;
  SpecialInfoList.insert(SpecialInfoList.begin(), line);
}

void SetSpecialInfoDrawer(TSpecialInfoDrawer drawer) { SpecialInfoDrawer = std::move(drawer); }

void MainLoop::DrawSpecialInfo() {
  float y = static_cast<float>(AppHeight() - 8);
  const int now = AppMilliSecs();
  for (const TAppSpecialInfoPtr& line : Snapshot(SpecialInfoList)) {
    if (line->Time < now) {
      SpecialInfoList.erase(std::remove(SpecialInfoList.begin(), SpecialInfoList.end(), line),
                            SpecialInfoList.end());
      continue;
    }
    if (SpecialInfoDrawer) y -= static_cast<float>(SpecialInfoDrawer(*line, y));
  }
}

// --- Screenshots ---

std::string MainLoop::GetScreenshotPath() {
  for (int i = 1; i <= 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Screenshot-%04d.jpg", i);
    if (plat::GetFileType(name) == plat::FileType::None) return name;
  }
  return "";
}

bool MainLoop::SaveScreenshot() {
  const std::string path = GetScreenshotPath();
  if (path.empty()) return false;
  plat::Pixels px;
  px.width = plat::GraphicsWidth();
  px.height = plat::GraphicsHeight();
  std::string jpeg;
  if (!plat::GrabPixels(0, 0, px.width, px.height, px.rgba) || !plat::EncodeJpeg(px, 75, jpeg) ||
      !plat::SaveBytesAtomic(path, jpeg)) {
    ReportError("Couldn't save the screenshot '" + path + "'!");
    return false;
  }
  return true;
}

// --- Reports ---

void ReportFileReadError(const std::string& file, const std::string& extra) {
  ReportError("Can't read '" + file + "' - File not found! " + extra);
}

void ReportTaggedTextSyntaxError(int line, const std::string& extra) {
  ReportError("Syntax error in text file '" + LocalFolder + "txt/TaggedTexts.txt', line " +
              std::to_string(line) + ". " + extra);
}

void ReportFileNotFound(const std::string& file, const std::string& extra) {
  ReportWarning("File '" + file + "' not found! " + extra);
}

void ReportGameObjectLoadFailure(const std::string& name) {
  ReportWarning("Couldn't load game object '" + name + "'!");
}

void FatalStartupError(const std::string& message) {
  plat::ShowMessageBox(plat::AppTitle(), message);
  plat::EndProgram(1);
}

void ResetMainLoopForTests() {
  ScreenHooks = {};
  SoundHooks = {};
  ConsoleHooks = {};
  ExitFunction = nullptr;
  SuspendDrawFunction = nullptr;
  AtEndFunctionList.clear();
  FrameFunctionList.clear();
  SystemDrawFunctionList.clear();
  SystemFunctionList.clear();
  SpecialInfoList.clear();
  SpecialInfoDrawer = nullptr;
  MainLoop::FPSCounterOn = 0;
  DeltaTime = TDeltaTime::Create(60);
  FrameDelta = 1.0f;
}
