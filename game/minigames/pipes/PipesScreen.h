// The pipes game's screen: the board object that draws the cells and pieces, turns the piece
// under a click and runs the light-up, and the game screen with its clock.
#pragma once
#include <memory>

#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/pipes/PipesModel.h"

class TPipesGame : public TGameObject {
  APP_CLASS(TPipesGame)

 public:
  TPipesModel Model;

  // Each preparation of the screen builds a new board.
  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  // The top-left corner of cell (r, c) on the screen.
  int CellX(int c) const;
  int CellY(int r) const;
};
using TPipesGamePtr = std::shared_ptr<TPipesGame>;

class TMini_Pipes : public TMiniGameBase {
  APP_CLASS(TMini_Pipes)

 public:
  TPipesGamePtr Game;
  std::shared_ptr<TUILabel> TimeLabel;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  int GetCash() override { return PipesReward; }
  void Win();
  static void RestartGame();
};

extern TPipesGamePtr PipesGameObject;

// Screen "Mini_Pipes" (215).
std::shared_ptr<TMini_Pipes> CreatePipesScreen();
void RegisterPipesScreenClasses();
void ResetPipesScreenForTests();
