// The game's screen globals and the level flow's seams.
#include "game/flow/GameScreens.h"

#include "engine/core/base/Report.h"
#include "engine/core/screens/ScreenRegistry.h"

TAppScreenPtr LoadingScreen, LogosScreen, TitleScreen, MainGameScreen, MapScreen, DiaryScreen, CreditsScreen;
int CheatsEnabled = 0;
// This and the two functions below may be empty, and calling an empty std::function throws, so
// test before each call.
std::function<void(const TVarnelsLevelPtr&)> SetPlayScreenLevel;
std::function<void(int, int)> ShowDiaryNewPicture;
std::function<std::shared_ptr<TAppImage>(int)> CharacterImageOf;

void ChangeGameScreen(const TAppScreenPtr& screen, std::function<void()> func) {
  if (!screen) {
    // func is dropped together with the screen change, so whatever it would have prepared does not
    // happen.
    ReportWarning("The game has no such screen yet; staying on '" + GetCurrScreenName() + "'.");
    return;
  }
  ChangeScreen(screen, std::move(func));
}

void ResetGameScreensForTests() {
  LoadingScreen = LogosScreen = TitleScreen = MainGameScreen = MapScreen = DiaryScreen = CreditsScreen = nullptr;
  // Empty again, which the profile code tests for before it calls.
  SetPlayScreenLevel = nullptr;
  ShowDiaryNewPicture = nullptr;
  CharacterImageOf = nullptr;
}
