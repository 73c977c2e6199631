// The menus' classes with the class registry.
#include "game/screens/MenuScreens.h"

#include "engine/core/scene/ClassRegistry.h"
#include "game/screens/Credits.h"
#include "game/screens/GameMenus.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/Options.h"
#include "game/screens/ProfileScreens.h"
#include "game/screens/Title.h"

// Enters the menu classes in the class registry, each with its parent and, for some, the fields to
// be reached by name, then the named profile limits. The reset does not undo this; it only returns
// the menus' global state to its starting values between tests.
void RegisterMenuClasses() {
  RegisterClass<TInfoPopUp, TPopUp>();
  RegisterClass<TOptions, TPopUp>().Field("isHolded", &TOptions::isHolded);
  RegisterClass<TPickGameMode, TPopUp>();
  RegisterClass<TContinueGame, TPopUp>();
  RegisterClass<TInGameMenu, TPopUp>();
  RegisterClass<TEnterName, TPopUp>()
      .Field("TheEntryText", &TEnterName::TheEntryText)
      .Field("isCreatingNew", &TEnterName::isCreatingNew)
      .Field("isCreatingFirst", &TEnterName::isCreatingFirst)
      .Field("CurrChar", &TEnterName::CurrChar);
  RegisterClass<TProfileManager, TPopUp>();
  RegisterClass<TCredits, TPopUp>();
  RegisterClass<TCreditsObject, TGameObject>()
      .Field("Height", &TCreditsObject::Height)
      .Field("ClipTop", &TCreditsObject::ClipTop)
      .Field("ClipBottom", &TCreditsObject::ClipBottom);
  RegisterClass<TRectFrame, TGameObject>();
  RegisterClass<TTitleScreen, TGameScreen>()
      .Field("WasFirstTime", &TTitleScreen::WasFirstTime)
      .Field("isShowingStartEffect", &TTitleScreen::isShowingStartEffect);
  RegisterClass<TLogoPart, TGameObject>();
  RegisterProfileScreensVars();
}

// Dropping the pointers releases this module's hold on the screens. With OptionsRead back at 0,
// the next SaveOptions reads the file before it writes. The name entry and profile manager are
// cleared by ResetProfileScreensForTests.
void ResetMenusForTests() {
  InfoScreen = nullptr;
  OptionsScreen = nullptr;
  GameModeScreen = nullptr;
  ContinueGameScreen = nullptr;
  InGameMenuScreen = nullptr;
  isRightMouseAvailable = 1;
  OptionsRead = 0;
  OptionsMusicSwitchedHook = nullptr;
  ResetProfileScreensForTests();
  ResetCreditsForTests();
  ResetTitleForTests();
}
