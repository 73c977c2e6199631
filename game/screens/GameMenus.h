// The game-mode choice that starts a new game, the continue-or-new-game question of the title
// and the in-game menu of the play screen.
#pragma once
#include <memory>

#include "engine/presentation/widgets/UIButton.h"
#include "game/screens/GameScreen.h"

class TPickGameMode : public TPopUp {
  APP_CLASS(TPickGameMode)

 public:
  std::shared_ptr<TUILightButton> ModeEasy;    // "ButtonEasy"
  std::shared_ptr<TUILightButton> ModeHard;    // "ButtonHard"
  std::shared_ptr<TUILightButton> ButtonBack;  // "ButtonBack": back without starting a game

  void OnSetup() override;
  // Easy (E or Enter) or Hard (H) starts a new game; Back or Escape closes.
  void OnInterface() override;
  static void StartWithMode(int mode);
};

class TContinueGame : public TPopUp {
  APP_CLASS(TContinueGame)

 public:
  std::shared_ptr<TUILightButton> ButtonContinue;
  std::shared_ptr<TUILightButton> ButtonStartNew;
  std::shared_ptr<TUILightButton> ButtonMenu;  // "ButtonMainMenu"

  void OnSetup() override;
  // Continue (Enter), start new (N, asks first), main menu (Escape).
  void OnInterface() override;
  static void GoContinue();
  void GoStartNew();
  // Closes the continue pop-up and opens the game mode.
  static void CStartNewGame();
};

class TInGameMenu : public TPopUp {
  APP_CLASS(TInGameMenu)

 public:
  TUIButtonPtr ButtonResume;  // "ButtonContinue"
  std::shared_ptr<TUILightButton> ButtonRestart;
  std::shared_ptr<TUILightButton> ButtonSettings;
  std::shared_ptr<TUILightButton> ButtonMenu;  // "ButtonMainMenu"
  std::shared_ptr<TUILightButton> ButtonMap;

  void OnSetup() override;
  // Resume (Escape or Enter), restart (R), settings (O), map (M), main menu (T).
  void OnInterface() override;
  static void GoMapFunc();
  static void RestartLevelFunction();
};

extern std::shared_ptr<TPickGameMode> GameModeScreen;
extern std::shared_ptr<TContinueGame> ContinueGameScreen;
extern std::shared_ptr<TInGameMenu> InGameMenuScreen;

std::shared_ptr<TPickGameMode> CreateGameModeScreen();
std::shared_ptr<TContinueGame> CreateContinueGameScreen();
std::shared_ptr<TInGameMenu> CreateInGameMenuScreen();
