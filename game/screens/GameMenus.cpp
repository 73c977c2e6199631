// The game-mode, continue and in-game menu pop-ups.
#include "game/screens/GameMenus.h"

#include "engine/core/base/Report.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/MenuHelpers.h"
#include "game/screens/Options.h"
#include "platform/Input.h"

// Three pop-ups that turn clicks and keys into calls on the current profile, screen changes or
// further pop-ups. Each OnSetup finds the buttons by name, and each OnInterface tests them in one
// else-if chain, so a call takes at most one action. A new game asked for in the continue pop-up
// passes through a question to CStartNewGame, which swaps that pop-up for the game mode, where
// StartWithMode hands over to the profile. The Create functions only return a pop-up; they do not
// fill these shared pointers.
std::shared_ptr<TPickGameMode> GameModeScreen;
std::shared_ptr<TContinueGame> ContinueGameScreen;
std::shared_ptr<TInGameMenu> InGameMenuScreen;

namespace {

// shared_from_this needs an existing shared owner, which is why the Create functions use
// make_shared.
TAppPopUpPtr Self(TAppPopUp& p) { return std::static_pointer_cast<TAppPopUp>(p.shared_from_this()); }

}  // namespace

void TPickGameMode::OnSetup() {
  ModeEasy = FindMenuObject<TUILightButton>(*this, "ButtonEasy");
  ModeHard = FindMenuObject<TUILightButton>(*this, "ButtonHard");
  ButtonBack = FindMenuObject<TUILightButton>(*this, "ButtonBack");
}

void TPickGameMode::StartWithMode(int mode) {
  // The mode is stored in the profile, so without one no game can start. Being static, the method
  // closes the pop-up through GameModeScreen and not through Self.
  if (!CurrentProfile) {
    ReportError("A new game needs a player.");
    if (GameModeScreen) HidePopUp(GameModeScreen);
    return;
  }
  // 0 is easy and 1 is hard; stored before the flow starts, so the new game can read it.
  CurrentProfile->Mode = mode;
  CurrentProfile->FLOW_StartNewGame();
}

void TPickGameMode::OnInterface() {
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, ModeEasy) || MenuKeyHit('E') || MenuKeyHit(plat::Key::Enter)) {
    StartWithMode(0);
  } else if (WasClicked(clicked, ModeHard) || MenuKeyHit('H')) {
    StartWithMode(1);
  } else if (WasClicked(clicked, ButtonBack) || MenuKeyHit(plat::Key::Escape)) {
    HidePopUp(Self(*this));
  }
}

void TContinueGame::OnSetup() {
  ButtonContinue = FindMenuObject<TUILightButton>(*this, "ButtonContinue");
  ButtonStartNew = FindMenuObject<TUILightButton>(*this, "ButtonStartNew");
  ButtonMenu = FindMenuObject<TUILightButton>(*this, "ButtonMainMenu");
}

void TContinueGame::GoContinue() {
  if (CurrentProfile) CurrentProfile->FLOW_ContinueGame();
}

// Nothing changes until the question is answered. CStartNewGame is handed over as a plain
// function, so it is static and finds its pop-up through ContinueGameScreen.
void TContinueGame::GoStartNew() { ShowInfo(GetTxt(4), CStartNewGame, DoNothing); }

void TContinueGame::CStartNewGame() {
  // At once rather than through its exit, so that it does not stay under the game mode.
  if (ContinueGameScreen) ClosePopUp(ContinueGameScreen);
  if (GameModeScreen) ShowPopUp(GameModeScreen);
}

void TContinueGame::OnInterface() {
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, ButtonContinue) || MenuKeyHit(plat::Key::Enter)) {
    GoContinue();
  } else if (WasClicked(clicked, ButtonStartNew) || MenuKeyHit('N')) {
    GoStartNew();
  } else if (WasClicked(clicked, ButtonMenu) || MenuKeyHit(plat::Key::Escape)) {
    HidePopUp(Self(*this));
  }
}

void TInGameMenu::OnSetup() {
  // The name differs from the member, and this is a TUIButton where the other four are
  // TUILightButton.
  ButtonResume = FindMenuObject<TUIButton>(*this, "ButtonContinue");
  ButtonRestart = FindMenuObject<TUILightButton>(*this, "ButtonRestart");
  ButtonSettings = FindMenuObject<TUILightButton>(*this, "ButtonSettings");
  ButtonMenu = FindMenuObject<TUILightButton>(*this, "ButtonMainMenu");
  ButtonMap = FindMenuObject<TUILightButton>(*this, "ButtonMap");
}

void TInGameMenu::GoMapFunc() { ChangeGameScreen(MapScreen); }

void TInGameMenu::RestartLevelFunction() {
  if (CurrentProfile) CurrentProfile->FLOW_RestartLevel();
}

void TInGameMenu::OnInterface() {
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, ButtonResume) || MenuKeyHit(plat::Key::Escape) || MenuKeyHit(plat::Key::Enter)) {
    HidePopUp(Self(*this));
  } else if (WasClicked(clicked, ButtonRestart) || MenuKeyHit('R')) {
    ShowInfo(GetTxt(5), RestartLevelFunction, DoNothing);
  } else if (WasClicked(clicked, ButtonSettings) || MenuKeyHit('O')) {
    // This menu is not hidden, so it is still open when the options close.
    if (OptionsScreen) ShowPopUp(OptionsScreen);
  } else if (WasClicked(clicked, ButtonMap) || MenuKeyHit('M')) {
    // During the tutorial the map is refused with a message whose callback does nothing; otherwise
    // GoMapFunc is passed to a question first.
    if (CurrentProfile && CurrentProfile->TutorialLevel != 0) {
      ShowInfo(GetTxt(7), DoNothing, nullptr);
    } else {
      ShowInfo(GetTxt(6), GoMapFunc, DoNothing);
    }
  } else if (WasClicked(clicked, ButtonMenu) || MenuKeyHit('T')) {
    // Leaves at once, unlike restart and map, which go through ShowInfo.
    ChangeGameScreen(TitleScreen);
  }
}

std::shared_ptr<TPickGameMode> CreateGameModeScreen() {
  auto screen = std::make_shared<TPickGameMode>();
  screen->Init(107, "GameMode");
  return screen;
}

std::shared_ptr<TContinueGame> CreateContinueGameScreen() {
  auto screen = std::make_shared<TContinueGame>();
  screen->Init(108, "ContinueGame");
  return screen;
}

std::shared_ptr<TInGameMenu> CreateInGameMenuScreen() {
  auto screen = std::make_shared<TInGameMenu>();
  screen->Init(123, "InGameMenu");
  return screen;
}
