// The block puzzle's screen: the board object that draws the cells and the pieces and passes the
// pointer to the rules each frame, the game screen with its clock and goal labels, and the start
// window that chooses the board and the goal.
#pragma once
#include <array>
#include <memory>

#include "engine/presentation/particles/Emitter.h"
#include "game/minigames/blockpuzzle/BlockPuzzleModel.h"
#include "game/minigames/frame/MiniGames.h"

// Pointer rows at or below this line belong to the panels under the board: the piece in hand is
// not drawn there and a refused put makes no sound.
constexpr int BlockPuzzlePanelY = 960;

class TBlockPuzzleGameObject : public TGameObject {
  APP_CLASS(TBlockPuzzleGameObject)

 public:
  TBlockPuzzleModel Model;
  TGameObjectPtr NextPoint;

  void OnSetup() override;
  void OnUpdate() override;
  void OnDraw() override;
  // The centre of cell (r, c) on the screen.
  float CellX(int c) const { return x + static_cast<float>(c * BlockTileSize); }
  float CellY(int r) const { return y + static_cast<float>(r * BlockTileSize); }
};
using TBlockPuzzleGameObjectPtr = std::shared_ptr<TBlockPuzzleGameObject>;

class TMini_BlockPuzzle : public TMiniGameBase {
  APP_CLASS(TMini_BlockPuzzle)

 public:
  std::shared_ptr<TParticleSystemEmitter> Particles;
  TBlockPuzzleGameObjectPtr Game;
  int Level = 1;
  int isGameStarted = 0;
  std::shared_ptr<TUILabel> TimeLabel;
  std::array<std::shared_ptr<TUILabel>, BlockColours> ResLabel;
  std::array<TGameObjectPtr, BlockColours> ResPoint;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  int GetCash() override { return Game ? Game->Model.GetCash() : 0; }
  // The start window's choice: board 1-8 and goal option 0-2.
  void SetLevel(int level, int goalOption);
  void Win();
  void Lose();
  static void RestartGame();
};

class TPopUp_BlockPuzzles : public TMiniGameWindow {
  APP_CLASS(TPopUp_BlockPuzzles)

 public:
  std::shared_ptr<TUILightButton> ButtonOk;
  std::array<std::shared_ptr<TUILightButton>, 3> CollectOption;
  std::array<TGameObjectPtr, 3> CollectPicked;
  std::array<std::shared_ptr<TUILightButton>, BlockPuzzleLevels> Level;
  std::array<TGameObjectPtr, BlockPuzzleLevels> LevelPicked;
  int CurrOption = 0;
  int CurrLevel = 0;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnInterface() override;
  void UpdateOptions();
  void UpdateLevels();
  void SelectLevel(int level);
  void GoPlay();
};

extern std::shared_ptr<TPopUp_BlockPuzzles> BlockPuzzlesSetupScreen;
// The board object of the screen (drawing reads it).
extern TBlockPuzzleGameObjectPtr BlockPuzzleGameObject;

// Screen "Mini_BlockPuzzle" (206) and the start window "PopUp_BlockPuzzles" (501).
std::shared_ptr<TMini_BlockPuzzle> CreateBlockPuzzleScreen();
std::shared_ptr<TPopUp_BlockPuzzles> CreateBlockPuzzlesSetupScreen();
void RegisterBlockPuzzleScreenClasses();
void ResetBlockPuzzleScreenForTests();
