// The battleships screen and its start window: the game object that draws both seas, ships, guns,
// hit marks and flying cannon balls over the rules model; the whose-turn captions; the fleet
// lists; the screen on the mini-game frame; and the start window with its ships arranger (drag,
// turn, random placement).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/minigames/battleships/BattleshipsModel.h"
#include "game/minigames/battleships/ShipsArrangement.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/screens/GameScreen.h"

class TBattleshipsCaption : public TGameObject {
  APP_CLASS(TBattleshipsCaption)

 public:
  float Show = 0, dShow = 0;

  void OnPrepare() override;
  void OnDraw() override;
  void CalculateShow();
  void ShowCap() { dShow = 1; }
  void HideCap() { dShow = 0; }
};

// The scene object "Game": the rules of both sides, drawn at the object's position (the
// computer's sea left of it, the player's right, DistanceBetween apart).
class TBattleshipsGame : public TGameObject {
  APP_CLASS(TBattleshipsGame)

 public:
  TBattleshipsModel Model;
  std::array<std::shared_ptr<TBattleshipsCaption>, 2> PlayerCaption;
  int DistanceBetween = 64;

  void OnRegisterFields() override;
  void OnUpdate() override;
  void OnDraw() override;
  void OnFree() override;
  // The player's sea and fleet at random, before the start window.
  void InitPlayerField();
  // The start window's play button: the computer's fleet, the player moves first.
  void PrepareGame();
  // Both seas, all ships and balls gone; the game off.
  void ClearGame();

 private:
  void Place();
  void DrawField(const TBattleshipField& f);
  void DrawShip(int i);
  void DrawHits(TBattleshipField& f);
  void PlaySounds();
};
using TBattleshipsGamePtr = std::shared_ptr<TBattleshipsGame>;

// The scene object "ShipsDisplayer": both fleets as small pictures, sunk ships in red.
class TBattleshipsDisplayer : public TGameObject {
  APP_CLASS(TBattleshipsDisplayer)

 public:
  int PlayerY = 0, EnemyY = 0;

  void OnDraw() override;
  void DrawShip(const TBattleship& ship, float dx, float dy, float scale);
};

class TMini_Battleships : public TMiniGameBase {
  APP_CLASS(TMini_Battleships)

 public:
  TBattleshipsGamePtr Game;
  std::shared_ptr<TBattleshipsDisplayer> Displayer;
  std::shared_ptr<TUILabel> MovesLabel;
  int isGameStarted = 0;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  int GetCash() override { return BattleshipsReward; }
  void Win();
  void Lose();
  void RestartGame();
};

// The scene object "TheField" of the start window: the player's sea at the object's position,
// where ships are dragged, turned and placed at random again.
class TShipsArranger : public TGameObject {
  APP_CLASS(TShipsArranger)

 public:
  TGameObjectPtr Ships;

  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  void SwitchDir();
  void RandomizeShips();
  // The rotate button is enabled only while a ship is selected.
  bool CanRotate();
  // The arrangement of the current game's player fleet (null before a game exists).
  TShipsArrangement* Arrangement();
  // The cell under the pointer, false when none.
  bool GetHoverTile(int& r, int& c) const;

 private:
  void DrawSingleShip(const TBattleship& ship, int blend, int red, int green, int blue, float alpha);
  TBattleshipsGamePtr game_;
  std::unique_ptr<TShipsArrangement> arrangement_;
};

class TPopUp_Battleships : public TPopUp {
  APP_CLASS(TPopUp_Battleships)

 public:
  std::shared_ptr<TShipsArranger> Arranger;
  std::shared_ptr<TUILightButton> ButtonPlay, ButtonRandomize, ButtonRotate;

  std::string GetUrl() const override;
  void OnSetup() override;
  void OnPrepare() override;
  void OnInterface() override;
  void RandomizeShips();
  void GoPlay();
};

// The game object of the battleships screen, set at its set-up.
extern TBattleshipsGamePtr CurrentBattleshipsGame;
extern std::shared_ptr<TShipsArranger> CurrentShipsArranger;
extern std::shared_ptr<TMini_Battleships> TheBattleshipsScreen;
extern std::shared_ptr<TPopUp_Battleships> BattleshipsSetupScreen;
// Pulses between 0 and 1 on the selected ship of the start window.
extern float PickedAlpha;
// The screen's pictures: "Tile.png", "HitMark.png", "Target.png", "Cannon.png", "Ball.png", and
// "Ship_0.png" to "Ship_3.png" for ships of one to four cells (vertical, bow up).
extern TAppImagePtr BattleshipTileImage, HitMarkImage, TargetImage, CannonImage, CannonBallImage;
extern std::array<TAppImagePtr, 4> ShipImages;

// "Mini_Battleships", id 211; also becomes BattleshipsScreen.
std::shared_ptr<TMini_Battleships> CreateBattleshipsScreen();
// "PopUp_Battleships", id 501.
std::shared_ptr<TPopUp_Battleships> CreateBattleshipsSetupScreen();
void RegisterBattleshipsClasses();
void ResetBattleshipsForTests();
