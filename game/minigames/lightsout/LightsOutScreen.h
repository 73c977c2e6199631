// The lights out screen: the board object "Game" that draws the lamps and takes the clicks, and
// the game screen around it (clock, buttons, the win window with its 500 gold).
#pragma once
#include <memory>

#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/lightsout/LightsOutModel.h"

class TLightsOutGame : public TGameObject {
  APP_CLASS(TLightsOutGame)

 public:
  TLightsOutModel Model;
  int HoverR = -1, HoverC = -1;  // the lamp under the mouse, -1 for none

  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  // A new random start (the seed switch applies).
  void StartGame();
  // The lamp under the mouse from the board's place on screen.
  void UpdateHover();
};

class TMini_LightsOut : public TMiniGameBase {
  APP_CLASS(TMini_LightsOut)

 public:
  std::shared_ptr<TLightsOutGame> Game;
  std::shared_ptr<TUILabel> TimeLabel;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  int GetCash() override { return LightsOutReward; }
  void Win();
  static void RestartGame();
};

// Creates the screen (id 213, "Mini_LightsOut") and sets LightsOutScreen.
std::shared_ptr<TMini_LightsOut> CreateLightsOutScreen();
void RegisterLightsOutClasses();
void ResetLightsOutForTests();
