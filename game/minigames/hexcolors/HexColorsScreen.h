// The hex colours screen: the board object "Game" that draws the hexes, shows the region under
// the mouse and takes the player's clicks while the computer answers, and the game screen with
// both sides' counts.
#pragma once
#include <memory>

#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/hexcolors/HexColorsModel.h"

class THexColorsGame : public TGameObject {
  APP_CLASS(THexColorsGame)

 public:
  THexColorsModel Model;

  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  // A new random board (the seed switch applies).
  void StartGame();
};

class TMini_HexColors : public TMiniGameBase {
  APP_CLASS(TMini_HexColors)

 public:
  std::shared_ptr<THexColorsGame> Game;
  std::shared_ptr<TUILabel> Label_White, Label_Black, TimeLabel;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  int GetCash() override { return HexColorsReward; }
  void Win();
  void Lose();
  // Equal counts: only a message box, no window and no reward.
  void Tie();
  static void RestartGame();

 private:
  void RefreshLabels();
};

// Creates the screen (id 212, "Mini_HexColors") and sets HexColorsScreen.
std::shared_ptr<TMini_HexColors> CreateHexColorsScreen();
void RegisterHexColorsClasses();
void ResetHexColorsForTests();
