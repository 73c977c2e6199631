// The screen and pop-up registry, the current screen and its calls in each frame, and screen changes.
#include "engine/core/screens/ScreenRegistry.h"

#include "engine/core/base/LoopHooks.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/Transition.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

// Keeps the registered screens and pop-ups and passes the main loop's calls to the current screen
// or its pop-ups. InstallScreenHooks hands those calls to the loop. ChangeScreen makes
// ScreenCrosser, itself a screen, current while a transition runs, whereas ChangeScreenInstantly
// goes straight to the target.
TAppScreenPtr CurrScreen;
std::vector<TAppScreenPtr> ScreensList;
std::vector<TAppPopUpPtr> PopUpsList;
TAppPopUpPtr InputPopUp;

void MainLoopAddScreen(const TAppScreenPtr& screen) {
  if (!screen) return;
  ScreensList.push_back(screen);
  Loader::AddScreen(screen);
}

void MainLoopAddPopUp(const TAppPopUpPtr& popup) {
  if (!popup) return;
  PopUpsList.push_back(popup);
  Loader::AddPopUp(popup);
}

TAppScreenPtr FindScreen(const std::string& name) {
  // Screens are searched before pop-ups and the first match wins, so a pop-up sharing a screen's
  // name is not found here.
  for (const auto& s : ScreensList)
    if (plat::EqualsIgnoreCase(s->Name, name)) return s;
  for (const auto& p : PopUpsList)
    if (plat::EqualsIgnoreCase(p->Name, name)) return p;
  return nullptr;
}

TAppScreenPtr FindScreenId(int id) {
  for (const auto& s : ScreensList)
    if (s->Id == id) return s;
  for (const auto& p : PopUpsList)
    if (p->Id == id) return p;
  return nullptr;
}

void SaveAllScreensAndPopUps() {
  for (const auto& s : ScreensList) s->SaveScreen(0);
  for (const auto& p : PopUpsList) p->SaveScreen(0);
}

void SetCurrScreen(const TAppScreenPtr& screen) {
  // Set before Start, so code run by Start already sees the new current screen.
  CurrScreen = screen;
  if (screen) screen->Start();
}

TAppScreenPtr GetCurrScreen() { return CurrScreen; }

TAppScreenPtr GetCurrScreenPopUp() {
  if (!CurrScreen) return nullptr;
  if (!CurrScreen->PopUps.empty()) return CurrScreen->PopUps.back();
  return CurrScreen;
}

TAppPopUpPtr GetTopPopUp() {
  if (!CurrScreen || CurrScreen->PopUps.empty()) return nullptr;
  return CurrScreen->PopUps.back();
}

std::string GetCurrScreenName() { return CurrScreen ? CurrScreen->Name : std::string(); }

void ShowPopUpNow(const TAppPopUpPtr& popup) {
  if (CurrScreen) CurrScreen->AddPopUp(popup);
}

void HidePopUpNow(const TAppPopUpPtr& popup) {
  if (CurrScreen) CurrScreen->RemovePopUp(popup);
}

void ChangeScreen(const TAppScreenPtr& screen, std::function<void()> func) {
  CreateDefaultScreenCrosser();
  plat::FlushKeys();
  if (CurrScreen && CurrScreen == ScreenCrosser) {
    // A transition is running: it must never become its own old screen.
    TAppScreenCrosser& c = *ScreenCrosser;
    if (screen) {
      screen->ResetUI();
      screen->ClearUIObjects();
    }
    if (c.State == 0) {
      std::function<void()> first = c.Func;
      // In state 0 the running transition simply gets a new target. After a change to B with f, a
      // change to C with g leads to C and calls f, then g, so the first caller's function is not
      // lost.
      c.Screen[1] = screen;
      if (first && func)
        c.Func = [first, func] {
          first();
          func();
        };
      else if (func)
        c.Func = func;
      return;
    }
    // In other states the screen being entered becomes the old screen of a new transition: A to B,
    // interrupted by C, goes on as B to C.
    const TAppScreenPtr entering = c.Screen[1];
    c.SetData(entering, screen, std::move(func));
    return;
  }
  if (CurrScreen) {
    CurrScreen->ClearUIObjects();
    CurrScreen->ResetUI();
  }
  if (screen) {
    screen->ResetUI();
    screen->ClearUIObjects();
  }
  // Must come before SetScreen, while CurrScreen is still the screen being left.
  ScreenCrosser->SetData(CurrScreen, screen, std::move(func));
  SetScreen(ScreenCrosser);
}

void ChangeScreenInstantly(const TAppScreenPtr& screen, std::function<void()> func) {
  SetScreen(screen);
  // Runs before Prepare, so it can set up what the screen needs on entry.
  if (func) func();
  if (screen) screen->Prepare();
}

void UpdateCurrentScreen() {
  // The copy keeps the screen alive if its own update changes CurrScreen.
  const TAppScreenPtr s = CurrScreen;
  if (!s) return;
  // An open pop-up pauses the screen below, including the check that ends a timed lock.
  if (s->isPopUpShowed())
    s->UpdatePopUps();
  else
    s->UpdateScreen();
}

void DrawCurrentScreen() {
  const TAppScreenPtr s = CurrScreen;
  if (!s) return;
  if (!s->isAnyPopUpHidingScreen()) s->DrawScreen();
  s->DrawPopUps();
}

void InterfaceCurrentScreen() {
  const TAppScreenPtr s = CurrScreen;
  if (!s) return;
  if (!s->PopUps.empty()) {
    InputPopUp = s->PopUps.back();
    // Interface may close the pop-up or replace InputPopUp, so the calls below use a copy.
    const TAppPopUpPtr p = InputPopUp;
    if (p->isLocked) return;
    p->Interface();
    p->ResetUI();
    return;
  }
  if (s->isLocked) return;
  s->Interface();
  // Hits are dropped once handled, so they are not acted on again.
  s->ResetUI();
}

void AppEndCurrentScreen() {
  const TAppScreenPtr s = CurrScreen;
  if (!s) return;
  s->AppEndObj();
  // Copied so that the loop holds if an AppEndObj call changes the stack.
  const auto popups = s->PopUps;
  for (const auto& p : popups) p->AppEndObj();
}

void InstallScreenHooks() {
  TMainLoopScreenHooks h;
  h.Update = UpdateCurrentScreen;
  h.Draw = DrawCurrentScreen;
  h.Interface = InterfaceCurrentScreen;
  h.IsMouseDrawed = [] { return !CurrScreen || CurrScreen->isMouseDrawed != 0; };
  h.IsNotSuspentionAware = [] { return CurrScreen && CurrScreen->isNotSuspentionAware != 0; };
  h.AppEnd = AppEndCurrentScreen;
  h.CurrentScreen = []() -> const TAppScreen* { return CurrScreen.get(); };
  SetMainLoopScreenHooks(std::move(h));
}

void RegisterSceneClasses() {
  RegisterGameObjectClasses();
  RegisterClass<TAppScreen, TAppObj>();
  RegisterClass<TAppPopUp, TAppScreen>();
  RegisterClass<TAppScreenCrosser, TAppScreen>();
}

void ResetScreensForTests() {
  CurrScreen.reset();
  ScreensList.clear();
  PopUpsList.clear();
  InputPopUp.reset();
  // Dropped too, so the next ChangeScreen does not continue a transition from an earlier test.
  ScreenCrosser.reset();
  ResetLoaderForTests();
}
