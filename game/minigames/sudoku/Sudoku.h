// The sudoku screen: the grid object that draws the cells and takes the clicks and the space key,
// the 3 x 3 digit picker, and the screen with its clock and the three digit sets.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/sudoku/SudokuModel.h"

constexpr int SudokuDigitSetsCount = 3;

// 0-2, the pictures the digits are drawn with; kept for the whole run.
extern int SudokuDigitSet;
// [set][0 the player's digits, 1 given digits][digit 1-9]; [..][..][0] unused.
extern std::array<std::array<std::array<TAppImagePtr, 10>, 2>, SudokuDigitSetsCount> SudokuDigitImages;
extern TAppImagePtr SudokuTileImage;

// The file of digit n's picture for a set (0-2), the player's (given = false) or given.
std::string SudokuDigitImageUrl(int set, bool given, int n);

// The grid, scene object "Game_Sudoku": 81 cells from the object's corner.
class TSudokuGameObject : public TGameObject {
  APP_CLASS(TSudokuGameObject)

 public:
  TSudokuModel Model;

  // A new puzzle drawn from those read.
  void CreateGame();
  // The top-left corner of cell (r, c) on the screen.
  int CellX(int c) const;
  int CellY(int r) const;

  void OnUpdate() override;
  void OnDraw() override;
};

// The digit picker, scene object "Picker": nine cells around the edited cell's corner.
class TSudokuPickNumber : public TGameObject {
  APP_CLASS(TSudokuPickNumber)

 public:
  int Hover = -1;  // 0-8, -1 none

  // Opens at (x, y) for the cell the grid opened it for.
  void ShowUp(int px, int py);
  void HideDown();
  // The digit cell (0-8) under the screen point, -1 for none.
  int CellAtPoint(int px, int py) const;

  void OnUpdate() override;
  void OnDraw() override;
};

class TMini_Sudoku : public TMiniGameBase {
  APP_CLASS(TMini_Sudoku)

 public:
  std::array<std::shared_ptr<TUIImage>, SudokuDigitSetsCount> PickedSetImage;
  std::array<std::shared_ptr<TUILightButton>, SudokuDigitSetsCount> SetButton;
  std::shared_ptr<TSudokuPickNumber> Picker;
  std::shared_ptr<TUILabel> TimeLabel;
  std::shared_ptr<TSudokuGameObject> Game;

  int GetCash() override { return SudokuReward; }
  // Reads the puzzles file.
  void SetupGrids();
  // Only the mark of the current digit set shows.
  void UpdateSetButtons();
  void Win();
  static void RestartGame();

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
};

extern std::shared_ptr<TMini_Sudoku> TheSudokuScreen;
extern std::shared_ptr<TSudokuGameObject> SudokuGameObject;

// Creates the screen (id 202, "Mini_Sudoku", also SudokuScreen).
std::shared_ptr<TMini_Sudoku> CreateSudokuScreen();

void RegisterSudokuClasses();
void ResetSudokuForTests();
