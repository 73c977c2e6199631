// Rules of mines: a field in one of three sizes; left click uncovers (a cell without
// neighbouring mines opens its orthogonal neighbours, spreading through such cells), right click
// toggles a flag. A mine uncovered loses; every mine flagged and every other cell uncovered wins.
#pragma once
#include <string>
#include <vector>

#include "game/minigames/MiniGameEvent.h"

constexpr int MinesTileSize = 48;
constexpr int MinesRewardPerFlag = 10;

// One size of the start window ("Mode0".."Mode2" give levels 1..3).
struct TMinesLevel {
  int Rows, Cols, Mines;
  int PosX, PosY;  // the board's place on the screen
};
// The sizes of levels 1..3, or nullptr for another level.
const TMinesLevel* MinesLevelInfo(int level);

struct TMSTile {
  int r = 0, c = 0;
  int Counter = 0;  // neighbouring mines (0 for a mine)
  int isMine = 0;
  int isUncovered = 0;
  int isError = 0;  // the mine that was hit
  int isFlaged = 0;
  int isTemp = 0;  // already spread from in the current move
  float Over = 0;  // hover glow, follows dOver
  float dOver = 0;
};

class TMinesModel {
 public:
  // A new random field of level 1..3; another level is reported and leaves the board empty.
  void SetLevel(int level);
  // A field from rows of text, '*' a mine and any other character a free cell (for fixtures).
  void SetBoard(const std::vector<std::string>& rows);
  // Back to no board (the screen before the start window's choice).
  void FreeGame();

  // Left click on (r, c): uncovers a covered cell, flagged or not. False when nothing happened
  // (off the board, uncovered, no board, game over).
  bool Uncover(int r, int c);
  // Right click on (r, c): toggles the flag of a covered cell. False when nothing happened.
  bool ToggleFlag(int r, int c);
  // The covered cell under the mouse for the glow, or (-1, -1).
  void SetHover(int r, int c);
  // One frame: counts the flags, moves the glows by FrameDelta; Won or Lost once.
  TMiniGameEvent Update();

  // The cell at a point relative to the board's top-left corner, or false.
  bool CellAt(int px, int py, int& r, int& c) const;

  bool HasBoard() const { return !Tiles.empty(); }
  const TMSTile& Tile(int r, int c) const { return Tiles[r * Cols + c]; }
  bool IsGameActive() const { return isGameActive != 0; }
  int Rows = 0, Cols = 0, Mines = 0;
  int MarkedMines = 0;  // flags set, also on cells uncovered since
  int Moves = 0;        // left clicks on covered cells
  // Every flag pays, also flags on cells uncovered later.
  int GetCash() const { return MarkedMines * MinesRewardPerFlag; }

 private:
  void NewGame(int mines);
  void InitNumbers();
  bool IsMineAt(int r, int c) const;
  TMSTile* At(int r, int c);
  bool IsComplete() const;
  void MakeError(TMSTile& t);

  std::vector<TMSTile> Tiles;
  int isGameActive = 1;
  int hoverR = -1, hoverC = -1;
  TMiniGameEvent pending = TMiniGameEvent::None;
};
