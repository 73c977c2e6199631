// The screen and pop-up registry, the current screen and its calls in each frame, and screen changes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/screens/PopUp.h"
#include "engine/core/screens/Screen.h"

extern TAppScreenPtr CurrScreen;
extern std::vector<TAppScreenPtr> ScreensList;  // registration order
extern std::vector<TAppPopUpPtr> PopUpsList;
extern TAppPopUpPtr InputPopUp;  // the pop-up the last input step served

// Registry and loader queue (called by Init).
void MainLoopAddScreen(const TAppScreenPtr& screen);
void MainLoopAddPopUp(const TAppPopUpPtr& popup);
// First screen, then first pop-up, whose name equals name ignoring case; null when none.
TAppScreenPtr FindScreen(const std::string& name);
TAppScreenPtr FindScreenId(int id);
inline TAppScreenPtr FindScreenByName(const std::string& name) { return FindScreen(name); }
inline TAppScreenPtr FindScreenById(int id) { return FindScreenId(id); }
// SaveScreen(0) on every screen, then every pop-up.
void SaveAllScreensAndPopUps();

// The current screen; it is started (once) when it becomes current.
void SetCurrScreen(const TAppScreenPtr& screen);
inline void SetScreen(const TAppScreenPtr& screen) { SetCurrScreen(screen); }
TAppScreenPtr GetCurrScreen();
// The top pop-up of the current screen, else the screen itself (null without one).
TAppScreenPtr GetCurrScreenPopUp();
inline TAppScreenPtr GetCurrScreenOrPopUp() { return GetCurrScreenPopUp(); }
TAppPopUpPtr GetTopPopUp();
std::string GetCurrScreenName();
void ShowPopUpNow(const TAppPopUpPtr& popup);
void HidePopUpNow(const TAppPopUpPtr& popup);

// Through the transition: the old screen darkens, is left with its pop-ups, func runs, the
// new screen is started and prepared and fades in. Called during a transition, the running
// one heads for the new screen instead and both functions run at the swap.
void ChangeScreen(const TAppScreenPtr& screen, std::function<void()> func = nullptr);
// At once: SetScreen, func, Prepare.
void ChangeScreenInstantly(const TAppScreenPtr& screen, std::function<void()> func = nullptr);

// The screen's part of each frame (the main loop calls them through its hooks).
void UpdateCurrentScreen();
void DrawCurrentScreen();
void InterfaceCurrentScreen();
// The OnAppEnd hooks of the current screen and of its pop-ups.
void AppEndCurrentScreen();

// Plugs the calls above into the main loop.
void InstallScreenHooks();
// Registers the scene classes of the engine core (TAppObj, TGameObject, screens, pop-ups, crosser).
void RegisterSceneClasses();

// Empty registry, no current screen, empty loader queues (tests).
void ResetScreensForTests();
