// Rules of the sliding puzzle: a picture cut into 3 x 4 pieces, the top-left one left out as the
// hole, the rest mixed by 12 random slides; a click on a piece next to the hole slides it in;
// every piece on its own cell wins. Also the start window's choice among the pictures.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/minigames/MiniGameEvent.h"

constexpr int PuzzleRows = 3;
constexpr int PuzzleCols = 4;
constexpr int PuzzlePieceWidth = 256;
constexpr int PuzzlePieceHeight = 256;
constexpr int PuzzleReward = 250;
constexpr int PuzzleImageCount = 5;
// "MiniGames/Mini_Puzzle/Image" + i + ".jpg" for i 0..4.
std::string PuzzleImagePath(int i);

// A piece: the cell it belongs on (its rectangle of the picture is that cell's) and the cell it
// lies on; the slide offset still to run and the glows, for drawing.
struct TPuzzlePiece {
  int TargetR = 0, TargetC = 0;
  int r = 0, c = 0;
  float adx = 0, ady = 0;  // slide offset in pixels, runs to 0
  float Hover = 0, dHover = 0;
  float Active = 0, dActive = 0;  // glow of the movable pieces
  float Lines = 1, dLines = 1;    // bevel
  int SrcX() const { return TargetC * PuzzlePieceWidth; }
  int SrcY() const { return TargetR * PuzzlePieceHeight; }
  bool IsSliding() const { return adx != 0 || ady != 0; }
};

class TSlidingPuzzleModel {
 public:
  TSlidingPuzzleModel();

  // No pieces: the screen before the start window's choice.
  void Clear();
  // Cuts the picture into pieces and mixes them (the one generator).
  void SetLevel();
  // 12 slides, each of a piece drawn uniformly among the movable ones in list order.
  void RandomizeLevel();

  // The free cell next to the piece, searched left, up, right, down; false when none.
  bool FreeNeighbour(int piece, int& r, int& c) const;
  // A click on cell (r, c): its piece slides into the hole when movable and not sliding.
  // False when nothing happened; true means the screen plays the slide sound.
  bool Click(int r, int c);
  // The cell under the mouse for the hover glow, or (-1, -1).
  void SetHover(int r, int c);
  // Every piece onto its own cell (developer key); the next Update wins.
  void CheatWin();
  // One frame: slides and glows move by FrameDelta; Won once when solved.
  TMiniGameEvent Update();

  // The piece on cell (r, c), its index in Pieces, or -1 for the hole or off the board.
  int PieceAt(int r, int c) const;
  static bool CellAt(int px, int py, int& r, int& c);

  const std::vector<TPuzzlePiece>& Pieces() const { return pieces; }
  int MovesDone = 0;  // the player's slides only
  bool IsWin() const { return isWin != 0; }
  bool IsGameActive() const { return isGameActive != 0; }
  float WinFade = 0;  // the hole's fill-in after the win, 0..1
  int GetCash() const { return PuzzleReward; }

 private:
  void Move(int piece, bool animate);
  bool Solved() const;

  std::vector<TPuzzlePiece> pieces;
  std::array<std::array<int, PuzzleCols>, PuzzleRows> cells{};
  int isGameActive = 1;
  int isWin = 0;
  int hoverR = -1, hoverC = -1;
};

// The start window's picture choice. Prev and Next step over pictures that failed to load;
// Play needs a loaded picture.
class TPuzzlePictureChoice {
 public:
  // Which of the pictures loaded; the current one moves to the first loaded from it on.
  void SetLoaded(const std::vector<bool>& loaded);
  void Prev();
  void Next();
  int Current() const { return current; }
  bool HasPicture() const;
  // True when the current picture can be played; else reported and false.
  bool Play() const;

 private:
  void Step(int dir);
  std::vector<bool> isLoaded;
  int current = 0;
};
