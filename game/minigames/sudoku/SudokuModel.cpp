// Rules of sudoku.
#include "game/minigames/sudoku/SudokuModel.h"

#include "engine/core/base/Maths.h"

// Plays one sudoku game on a nine by nine grid of cells. StartPuzzle fills the grid, ClickCell
// opens the picker and blocks further clicks until PickDigit closes it, and StepDown edits a cell
// directly. Both edits run CheckGrid, which rebuilds the marks and the win flag. The next Update
// turns that flag into a single Won event.
TSudokuModel::TSudokuModel() {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) Grid[r][c].r = r, Grid[r][c].c = c;
  }
}

void TSudokuModel::CreateGame() {
  if (Puzzles.empty()) {
    StartPuzzle(TSudokuGrid{});
    puzzleIndex = -1;
    return;
  }
  const int i = Rand(0, static_cast<int>(Puzzles.size()) - 1);
  StartPuzzle(Puzzles[i]);
  // Written after StartPuzzle, which sets the index to -1.
  puzzleIndex = i;
}

void TSudokuModel::StartPuzzle(const TSudokuGrid& puzzle) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      TSudokuField& f = Grid[r][c];
      const int d = puzzle[r][c];
      f.Number = d >= 1 && d <= 9 ? d : 0;
      f.isNumberLocked = f.Number ? 1 : 0;
      f.isError = 0;
      f.HoverA = f.dHoverA = 0;
    }
  }
  puzzleIndex = -1;
  isWin = 0;
  isOver = 0;
  isGameActive = 1;
  pickR = pickC = -1;
}

static bool OnGrid(int r, int c) { return r >= 0 && r < 9 && c >= 0 && c < 9; }

bool TSudokuModel::ClickCell(int r, int c) {
  if (!isGameActive || !OnGrid(r, c) || Grid[r][c].isNumberLocked) return false;
  isGameActive = 0;
  pickR = r;
  pickC = c;
  return true;
}

bool TSudokuModel::PickDigit(int digit) {
  // pickR doubles as the open flag of the picker, so it must be back at -1 before the grid takes
  // clicks again.
  if (pickR < 0) return false;
  if (digit >= 1 && digit <= 9) Grid[pickR][pickC].Number = digit;
  pickR = pickC = -1;
  CheckGrid();
  isGameActive = 1;
  return true;
}

bool TSudokuModel::StepDown(int r, int c) {
  if (!isGameActive || !OnGrid(r, c) || Grid[r][c].isNumberLocked) return false;
  int& n = Grid[r][c].Number;
  n = n == 0 ? 9 : n - 1;
  CheckGrid();
  return true;
}

void TSudokuModel::Stop() {
  isOver = 1;
  isGameActive = 0;
  pickR = pickC = -1;
}

void TSudokuModel::SetHover(int r, int c) {
  hoverR = r;
  hoverC = c;
}

// Only sets marks, so CheckGrid clears them all first and a cell marked through its row stays
// marked when its box is clean.
void TSudokuModel::MarkRepeats(const std::array<TSudokuField*, 9>& group) {
  for (int d = 1; d <= 9; ++d) {
    int count = 0;
    for (const auto* f : group) count += f->Number == d;
    if (count < 2) continue;
    for (auto* f : group) {
      if (f->Number == d) f->isError = 1;
    }
  }
}

void TSudokuModel::CheckGrid() {
  isWin = 0;
  for (auto& row : Grid) {
    for (auto& f : row) f.isError = 0;
  }
  std::array<TSudokuField*, 9> group;
  for (int i = 0; i < 9; ++i) {
    for (int k = 0; k < 9; ++k) group[k] = &Grid[i][k];
    MarkRepeats(group);
    for (int k = 0; k < 9; ++k) group[k] = &Grid[k][i];
    MarkRepeats(group);
    // Box i, cell k: i = 4, k = 5 gives row 3 + 1 = 4 and column 3 + 2 = 5.
    for (int k = 0; k < 9; ++k) group[k] = &Grid[(i / 3) * 3 + k / 3][(i % 3) * 3 + k % 3];
    MarkRepeats(group);
  }
  for (const auto& row : Grid) {
    for (const auto& f : row) {
      if (f.Number == 0 || f.isError) return;
    }
  }
  isWin = 1;
}

TMiniGameEvent TSudokuModel::Update() {
  const bool hoverTaken = isGameActive && OnGrid(hoverR, hoverC) && !Grid[hoverR][hoverC].isNumberLocked;
  for (auto& row : Grid) {
    for (auto& f : row) {
      if (hoverTaken && f.r == hoverR && f.c == hoverC) {
        f.dHoverA = f.HoverA = 1;
      } else {
        f.dHoverA = 0;
        f.HoverA = MoveTowards(f.HoverA, 0, 0.05f, -1);
      }
    }
  }
  // isOver keeps the win from being reported twice, and after Stop from being reported at all.
  if (isWin && !isOver) {
    isOver = 1;
    isGameActive = 0;
    pickR = pickC = -1;
    return TMiniGameEvent::Won;
  }
  return TMiniGameEvent::None;
}

// Columns start at 2, 71, 142, 215 and so on.
int TSudokuModel::CellX(int c) { return c * (SudokuTileSize - 1) + (c % 3 == 0 ? 2 : 0); }

bool TSudokuModel::CellAt(int px, int py, int& r, int& c) {
  bool found = false;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      // Squares overlap and later ones win: px = 72 lies in columns 0 and 1 and gives 1.
      if (px >= CellX(j) && px < CellX(j) + SudokuTileSize && py >= CellY(i) && py < CellY(i) + SudokuTileSize) {
        r = i, c = j, found = true;
      }
    }
  }
  return found;
}
