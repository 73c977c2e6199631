// Rules of the block puzzle: 3 × 3 pieces of coloured blocks are put on a 13 × 15 board; three
// or more blocks of one colour in a row or a column vanish and count down that colour's goal.
// Every goal at 0 wins; a piece in hand that fits nowhere in any turn loses. No drawing: the
// screen reads the cells and the pieces and passes the pointer and the clicks each frame.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/minigames/MiniGameEvent.h"
#include "game/minigames/blockpuzzle/BlockPuzzleFiles.h"

constexpr int BlockTileSize = 64;
constexpr int BlockNextX = 200;
constexpr int BlockNextY = 480;
constexpr int BlockColours = 4;
constexpr int BlockPuzzleLevels = 8;
// The start window's three goal options, one goal per colour.
constexpr int BlockPuzzleGoals[3][BlockColours] = {{40, 40, 40, 40}, {60, 60, 60, 60}, {80, 80, 80, 80}};

struct TBlockTile {
  int r = 0, c = 0;
  int isValid = 0;     // 0 blocked, 1 playable, 2 outside the board (not drawn)
  int isPut = 0;       // colour 1-4 of the block lying here, 0 none
  int MatchState = 0;  // 0 none, 1 conflict with the piece in hand, k + 1 it would put colour k here
  int Last = 0;        // colour of a block that just vanished
  float LastA = 0;     // its fade, 1 -> 0
};

// A piece: colours 1-4 on a 3 × 3 grid, 0 where empty; the middle cell is its centre.
struct TBlockPack {
  int Ind = 0;  // shape number, from 1
  TBlockShape Colour{};
  int x = 0, y = 0;   // centre, relative to the board's origin (the centre of cell (0, 0))
  float Scale = 0;    // pop-in 0 -> 1; the piece takes no action before 1
  float PickedA = 0;  // held amount, 0 -> 1 while in hand
  int isRotating = 0;
  float RotationPer = 0;  // rotation progress 0 -> 1
};

// The pointer and the hits of one frame; x, y relative to the board's origin.
struct TBlockPuzzleInput {
  int x = 0, y = 0;
  bool put = false;     // mouse button 1 hit
  bool rotate = false;  // mouse button 2 or the space key hit
};

enum class TBlockPuzzleSound { Pick, Rotate, Put, PutImpossible, TileOk, Match };

class TBlockPuzzleModel {
 public:
  // Read once at set-up; without shapes the single block is used.
  void SetShapes(std::vector<TBlockShape> shapes);
  void SetLevels(std::vector<TBlockLevel> levels) { Levels = std::move(levels); }
  // Both files from the data folder (urls with markers).
  void LoadData(const std::string& shapesUrl, const std::string& levelsUrl);

  // The screen's preparation: every cell blocked, no piece, not running.
  void Clear();
  // The start window's choice: board level (1 counts from the first) and goal option 0-2. A
  // level that was not read is reported and leaves every cell blocked, so the first piece fits
  // nowhere and the game is lost at once.
  void StartLevel(int level, int goalOption);
  // One frame: the piece in hand follows the pointer, fits, turns or is put; the animations
  // move by FrameDelta. Won or Lost once; a placement that meets every goal wins and the next
  // piece is not tested.
  TMiniGameEvent Update(const TBlockPuzzleInput& in);
  // Ends the game without an outcome (the developer keys decide it): nothing more is reported.
  void Stop() {
    Activated = 0;
    pending = TMiniGameEvent::None;
  }

  // Whether the piece fits with its centre on cell (r, c) as it is turned now.
  bool FitsAt(const TBlockShape& colour, int r, int c) const;
  // Whether the piece fits anywhere in any of its four turns.
  bool IsAnyPlaceFor(const TBlockShape& colour) const;
  // The cell whose centre is within 0.51 of a cell of (x, y) (the last in row order), or false.
  static bool CellNear(int x, int y, int& r, int& c);
  // A quarter turn clockwise: new (i, j) = old (2 - j, i).
  static TBlockShape Turned(const TBlockShape& s);

  const TBlockTile& Tile(int r, int c) const { return Tiles[r][c]; }
  const TBlockPack* CurrBlock() const { return hasCurr ? &Curr : nullptr; }
  const TBlockPack* NextBlock() const { return hasNext ? &Next : nullptr; }
  bool IsMatching() const { return isMatching != 0; }
  bool IsActivated() const { return Activated != 0; }
  const std::array<int, BlockColours>& Resource() const { return resource; }
  int Blocks() const { return blocks; }  // pieces put
  int GetCash() const { return THeScores; }
  int ShapeCount() const { return static_cast<int>(Shapes.size()); }
  std::vector<TBlockPuzzleSound> TakeSounds();

  // Where the next pieces come from: shape number (from 1) and block colours. By default a
  // random shape with a random colour 1-4 per block; tests install a fixed sequence.
  std::function<TBlockPack()> PieceSource;

 private:
  TBlockPack RandomPiece() const;
  void GetNextBlock();
  void ClearMatching();
  void FindMatchingTiles();
  void PutBlock();
  void CheckMatches();
  bool AllGoalsMet() const;

  std::vector<TBlockShape> Shapes;
  std::vector<TBlockLevel> Levels;
  std::array<std::array<TBlockTile, BlockCols>, BlockRows> Tiles{};
  std::array<int, BlockColours> resource{};
  TBlockPack Curr, Next;
  bool hasCurr = false, hasNext = false;
  int Activated = 0;
  int isMatching = 0;
  int blocks = 0;
  int THeScores = 0;
  TMiniGameEvent pending = TMiniGameEvent::None;
  std::vector<TBlockPuzzleSound> sounds;
};
