// The mines screen: the field object "Game" that draws the cells and takes left clicks (uncover)
// and right clicks (flag), the game screen around it with its flag and move counters, and the
// start window that asks for the field's size before every game.
#pragma once
#include <array>
#include <memory>

#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/mines/MinesModel.h"

class TMineSweeperGame : public TGameObject {
  APP_CLASS(TMineSweeperGame)

 public:
  TMinesModel Model;
  int OverR = -1, OverC = -1;  // the covered cell under the mouse, -1 for none

  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  // Level 1-3: its size and mines, the field's place (the object's local position), a new field.
  void SetLevel(int level);
  void FreeGame();
};

class TMini_MineSweeper : public TMiniGameBase {
  APP_CLASS(TMini_MineSweeper)

 public:
  std::shared_ptr<TMineSweeperGame> Game;
  std::shared_ptr<TUILabel> MinesLabel, TimeLabel, MovesLabel;
  int isGameStarted = 0;  // the start window was shown since the last preparation

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  // Every flag pays, also flags left on cells uncovered later.
  int GetCash() override { return Game ? Game->Model.GetCash() : 0; }
  void Win();
  void Lose();
  static void RestartGame();

 private:
  void RefreshLabels();
};

// The start window: "Mode0", "Mode1", "Mode2" start a game of level 1, 2, 3.
class TPopUp_Mines : public TMiniGameWindow {
  APP_CLASS(TPopUp_Mines)

 public:
  std::array<std::shared_ptr<TUILightButton>, 3> Level;

  void OnSetup() override;
  void OnInterface() override;
  void SetLevel(int level);
  void GoPlay() {}
};

extern std::shared_ptr<TPopUp_Mines> MinesSetupScreen;

// Creates the screen (id 216, "Mini_Mines") and sets MineSweeperScreen.
std::shared_ptr<TMini_MineSweeper> CreateMineSweeperScreen();
// Creates the start window (id 501, "PopUp_Mines") and sets MinesSetupScreen.
std::shared_ptr<TPopUp_Mines> CreateMinesSetupScreen();
void RegisterMinesClasses();
void ResetMinesForTests();
