// Rules of pipes: a 9 × 13 board of pipe pieces with a source hub in the first column and a
// target hub in the last. Clicks turn pieces a quarter (left clockwise, right anticlockwise);
// a chain of facing openings from source to target wins, then the pipes light up from the
// source outward before the win is reported. No drawing: the screen reads the cells.
#pragma once
#include <array>
#include <vector>

#include "game/minigames/MiniGameEvent.h"
#include "game/minigames/pipes/MazeGenerator.h"

constexpr int PipesRows = 9;
constexpr int PipesCols = 13;
constexpr int PipeTileSize = 90;
constexpr int PipesReward = 100;
constexpr int PipeTypesCount = 11;  // 0-10 pipes; 11 source hub, 12 target hub
constexpr int PipeSourceHub = 11;
constexpr int PipeTargetHub = 12;

// Directions: 0 left, 1 up, 2 right, 3 down.
using TPipeOpenings = std::array<int, 4>;
// The openings of type n (0-10) unturned; hubs are open on every side.
const TPipeOpenings& PipeTypeOpenings(int n);
// Entry k is open when the type's entry (k - dir) mod 4 is: each clockwise quarter turn moves
// every opening one direction on. dir may be any whole number.
TPipeOpenings PipeOpenings(int n, int dir);
// The picture's rotation in degrees for the type's shared image (corner, straight, T, cross).
int PipePictureAngle(int n, int dir);

struct TPipeBlock {
  int n = 0;        // type 0-12
  int Dir = 0;      // quarter turns clockwise, 0-3
  float Rot = 0;    // degrees still to animate toward 0
  float Hover = 0;  // hover glow, follows dHover
  float dHover = 0;
  float Light = 0;  // light progress after the win, rises to Temp
};

struct TPipeTile {
  int r = 0, c = 0;
  bool HasBlock = false;
  TPipeBlock Block;
  int Temp = 0;  // distance from the source + 1 found by the last connection test, 0 not reached
};

enum class TPipesSound { Rotate, Connected };

class TPipesModel {
 public:
  // A new board: a maze, its route laid with matching pieces, random pieces elsewhere, every
  // piece but the hubs turned at random. A board that happens to connect is won at once.
  void NewGame();
  // A click on (r, c): steps +1 (left button) or -1 (right button). False when nothing turned
  // (off the board, a hub, not playing).
  bool Click(int r, int c, int steps);
  // The piece under the mouse for the glow, or (-1, -1); hubs get none.
  void SetHover(int r, int c);
  // One frame: turn, glow and light animations by FrameDelta; Won once when the light has run.
  TMiniGameEvent Update();

  // The cell at a point relative to the board's top-left corner, or false.
  static bool CellAt(int px, int py, int& r, int& c);

  // Whether the pieces on two orthogonally neighbouring cells face each other with open ends.
  bool Connects(int r, int c, int r2, int c2) const { return IsConnection(r, c, r2, c2); }

  const TPipeTile& Tile(int r, int c) const { return Field[r][c]; }
  const TMaze& Maze() const { return maze; }
  // 1 playing, 2 lighting up after the connecting turn, 0 over.
  int GameState() const { return isGameActive; }
  float LightProgress() const { return LightA; }
  int GetCash() const { return PipesReward; }
  // Sounds since the last call (the screen plays them).
  std::vector<TPipesSound> TakeSounds();

 private:
  void AddBlock(int n, int r, int c);
  int IdentifyBlock(int r, int c, const std::vector<char>& marked) const;
  bool IsConnection(int r, int c, int r2, int c2) const;
  void CheckWin();

  std::array<std::array<TPipeTile, PipesCols>, PipesRows> Field{};
  TMaze maze;
  int isGameActive = 0;
  float LightA = 0;
  int hoverR = -1, hoverC = -1;
  std::vector<TPipesSound> sounds;
};
