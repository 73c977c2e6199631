// The sliding puzzle's screen: the board object that draws the pieces and takes the clicks, the
// screen with its clock and move count, and the start window that chooses the picture.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/slidingpuzzle/SlidingPuzzleModel.h"
#include "platform/Image.h"

// The board, scene object "Game": the picture's pieces at 256 x 256 from the object's corner.
class TPuzzleGame : public TGameObject {
  APP_CLASS(TPuzzleGame)

 public:
  TSlidingPuzzleModel Model;
  plat::ImagePtr Picture;  // the picture being played, null before the start window's choice

  // No pieces, no picture.
  void Clear();
  // Cuts the picture into pieces and mixes them.
  void SetLevel(const plat::ImagePtr& picture);
  void CheatWin() { Model.CheatWin(); }
  int MovesDone() const { return Model.MovesDone; }
  // The top-left corner of cell (r, c) on the screen.
  int CellX(int c) const;
  int CellY(int r) const;

  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;

 private:
  void DrawTiles();
  void DrawPiece(const TPuzzlePiece& piece);
};

class TMini_Puzzle : public TMiniGameBase {
  APP_CLASS(TMini_Puzzle)

 public:
  std::shared_ptr<TPuzzleGame> Game;
  int isGameStarted = 0;
  std::shared_ptr<TUILabel> TimeLabel, MovesLabel;

  int GetCash() override { return PuzzleReward; }
  void Win();
  static void RestartGame();

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
};

// The start window's picture, scene object "Picker": the five pictures, of which those that
// loaded can be chosen; the current one drawn at the object's place, scale and alpha.
class TPuzzleImagePicker : public TGameObject {
  APP_CLASS(TPuzzleImagePicker)

 public:
  plat::ImagePtr CurrImg;
  int CurrInd = 0;
  std::array<plat::ImagePtr, PuzzleImageCount> Pictures;
  TPuzzlePictureChoice Choice;
  float PictureScale = 0.6f;  // of the picture's size, at the object's own scale 1

  void PickPrev();
  void PickNext();
  // Loads the pictures not loaded yet (each failure reported) and picks a loaded one.
  void LoadCurrImage();

  void OnPrepare() override;
  void OnDraw() override;

 private:
  void UseChoice();
};

class TPopUp_Puzzle : public TMiniGameWindow {
  APP_CLASS(TPopUp_Puzzle)

 public:
  std::shared_ptr<TPuzzleImagePicker> PuzzlePicker;
  std::shared_ptr<TUILightButton> PrevButton, NextButton, PlayButton, CloseButton;

  // Starts the game with the chosen picture; ignored (reported) while none loaded.
  void GoPlay();

  void OnSetup() override;
  void OnInterface() override;
};

extern std::shared_ptr<TMini_Puzzle> ThePuzzleScreen;
extern std::shared_ptr<TPopUp_Puzzle> PuzzleSetupScreen;
extern std::shared_ptr<TPuzzleGame> PuzzleGameObject;

// Create the screen (id 217, "Mini_Puzzle", also PuzzleScreen) and the start window (id 0,
// "PopUp_Puzzle").
std::shared_ptr<TMini_Puzzle> CreatePuzzleScreen();
std::shared_ptr<TPopUp_Puzzle> CreatePuzzleSetupScreen();

void RegisterSlidingPuzzleClasses();
void ResetSlidingPuzzleForTests();
