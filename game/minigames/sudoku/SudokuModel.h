// Rules of sudoku: a puzzle drawn from those read; a click on a free cell opens the digit picker,
// the picker's choice (or the space key, one step down) edits the cell; every repeated digit of a
// row, column or box is marked; a full grid without marks wins. Given cells ignore input.
#pragma once
#include <array>
#include <vector>

#include "game/minigames/MiniGameEvent.h"
#include "game/minigames/sudoku/SudokuLevels.h"

constexpr int SudokuTileSize = 72;
constexpr int SudokuReward = 300;

struct TSudokuField {
  int r = 0, c = 0;
  int Number = 0;          // 0 empty, 1..9
  int isNumberLocked = 0;  // given
  int isError = 0;         // repeated in its row, column or box
  float HoverA = 0, dHoverA = 0;
};

class TSudokuModel {
 public:
  TSudokuModel();

  void SetPuzzles(std::vector<TSudokuGrid> puzzles) { Puzzles = std::move(puzzles); }
  // A new game: a puzzle drawn uniformly from those read (the one generator); an empty grid
  // when none was read.
  void CreateGame();
  // The same with the given puzzle (for fixtures).
  void StartPuzzle(const TSudokuGrid& puzzle);

  // A click on (r, c) while the grid takes clicks: opens the picker on a free cell. False when
  // nothing happened (given cell, off the grid, picker open, game over).
  bool ClickCell(int r, int c);
  // The picker's answer: digit 1..9 goes into the cell; 0 (a click beside the picker) only
  // closes it. The grid is checked either way. False when no picker is open.
  bool PickDigit(int digit);
  // The space key over (r, c): the digit steps down (empty to 9, 1 to empty). False for a
  // given cell or while the grid takes no clicks.
  bool StepDown(int r, int c);
  // The free cell under the mouse for the hover glow, or (-1, -1).
  void SetHover(int r, int c);
  // One frame: glows by FrameDelta; Won once after an edit completed the grid.
  TMiniGameEvent Update();

  // The game is over (won by other means): no more input, no win reported.
  void Stop();

  // Marks every repeated digit; the grid is won when full and without marks.
  void CheckGrid();

  // Cell positions relative to the grid's corner (one-pixel overlap, boxes pushed apart).
  static int CellX(int c);
  static int CellY(int r) { return CellX(r); }
  // The last cell whose square holds the point, or false.
  static bool CellAt(int px, int py, int& r, int& c);

  const TSudokuField& Field(int r, int c) const { return Grid[r][c]; }
  bool IsPicking() const { return pickR >= 0; }
  int PickerRow() const { return pickR; }
  int PickerCol() const { return pickC; }
  bool IsGameActive() const { return isGameActive != 0; }
  bool IsWin() const { return isWin != 0; }
  int PuzzleIndex() const { return puzzleIndex; }  // -1 for the empty grid
  int GetCash() const { return SudokuReward; }

  std::vector<TSudokuGrid> Puzzles;

 private:
  void MarkRepeats(const std::array<TSudokuField*, 9>& group);

  std::array<std::array<TSudokuField, 9>, 9> Grid{};
  int isGameActive = 0;  // the grid takes clicks
  int isWin = 0;
  int isOver = 0;
  int pickR = -1, pickC = -1;
  int hoverR = -1, hoverC = -1;
  int puzzleIndex = -1;
};
