// Rules of mines.
#include "game/minigames/mines/MinesModel.h"

#include <algorithm>
#include <deque>

#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"

namespace {
// Keeps the mine field as one row-major vector, with cell (r, c) at r * Cols + c. SetLevel and
// SetBoard clear the old field, set the size, have NewGame lay the tiles and count neighbours once
// the mines stand. Clicks then change cells, and Update hands out the result: a loss waits in
// pending, a win is found by checking the field.
const TMinesLevel kLevels[] = {{12, 12, 20, -115, 48}, {18, 18, 40, -266, -108}, {20, 25, 60, -447, -156}};
}  // namespace

const TMinesLevel* MinesLevelInfo(int level) { return level >= 1 && level <= 3 ? &kLevels[level - 1] : nullptr; }

void TMinesModel::FreeGame() {
  Tiles.clear();
  Rows = Cols = 0;
  MarkedMines = Moves = 0;
  // Active even without tiles: At then returns null and Update tests for an empty field, so
  // nothing can be uncovered or won.
  isGameActive = 1;
  hoverR = hoverC = -1;
  pending = TMiniGameEvent::None;
}

void TMinesModel::SetLevel(int level) {
  FreeGame();
  const TMinesLevel* info = MinesLevelInfo(level);
  if (!info) {
    ReportError("Mines: no level " + std::to_string(level));
    return;
  }
  Rows = info->Rows;
  Cols = info->Cols;
  NewGame(info->Mines);
}

void TMinesModel::NewGame(int mines) {
  Tiles.assign(static_cast<size_t>(Rows) * Cols, TMSTile{});
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) Tiles[r * Cols + c].r = r, Tiles[r * Cols + c].c = c;
  }
  // Never more mines than cells, so the draw below ends.
  Mines = std::min(mines, Rows * Cols);
  MarkedMines = Moves = 0;
  for (int i = 0; i < Mines; ++i) {
    TMSTile* t;
    // Draws again while the cell already has a mine, so the field gets exactly Mines different
    // ones.
    do {
      const int r = Rand(0, Rows - 1);
      const int c = Rand(0, Cols - 1);
      t = At(r, c);
    } while (t->isMine);
    t->isMine = 1;
  }
  InitNumbers();
}

void TMinesModel::SetBoard(const std::vector<std::string>& rows) {
  FreeGame();
  Rows = static_cast<int>(rows.size());
  Cols = 0;
  // The longest row sets the width; shorter rows are filled up with free cells.
  for (const auto& s : rows) Cols = std::max(Cols, static_cast<int>(s.size()));
  if (Rows == 0 || Cols == 0) {
    FreeGame();
    return;
  }
  // Lays blank tiles and sets Mines to 0, which the loop below counts up from.
  NewGame(0);
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      if (rows[r][c] == '*') At(r, c)->isMine = 1, ++Mines;
    }
  }
  // The count inside NewGame ran before these mines were placed, so it is repeated.
  InitNumbers();
}

void TMinesModel::InitNumbers() {
  for (auto& t : Tiles) {
    t.Counter = 0;
    if (t.isMine) continue;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dr || dc) && IsMineAt(t.r + dr, t.c + dc)) ++t.Counter;
      }
    }
  }
}

TMSTile* TMinesModel::At(int r, int c) {
  if (r < 0 || r >= Rows || c < 0 || c >= Cols || Tiles.empty()) return nullptr;
  return &Tiles[r * Cols + c];
}

bool TMinesModel::IsMineAt(int r, int c) const {
  if (r < 0 || r >= Rows || c < 0 || c >= Cols) return false;
  return Tiles[r * Cols + c].isMine != 0;
}

bool TMinesModel::Uncover(int r, int c) {
  TMSTile* start = At(r, c);
  if (!start || !isGameActive || start->isUncovered) return false;
  ++Moves;
  if (start->isMine) {
    MakeError(*start);
    return true;
  }
  // Marks from an earlier move would stop the spread at cells it has to pass through again.
  for (auto& t : Tiles) t.isTemp = 0;
  std::deque<TMSTile*> queue{start};
  while (!queue.empty()) {
    TMSTile* t = queue.front();
    queue.pop_front();
    t->isUncovered = 1;  // a flag on it stays set
    // A cell can be queued by several neighbours before its turn; the mark lets it spread once. No
    // mine is reached this way, since a cell with Counter 0 has none beside it.
    if (t->Counter == 0 && !t->isTemp) {
      for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        TMSTile* n = At(t->r + dr, t->c + dc);
        if (n && !n->isTemp) queue.push_back(n);
      }
    }
    t->isTemp = 1;
  }
  return true;
}

void TMinesModel::MakeError(TMSTile& hit) {
  hit.isError = 1;
  isGameActive = 0;
  for (auto& t : Tiles) {
    if (t.isMine) t.isUncovered = 1;
  }
  // Kept for the next Update, as the click itself returns only whether something happened.
  pending = TMiniGameEvent::Lost;
}

bool TMinesModel::ToggleFlag(int r, int c) {
  TMSTile* t = At(r, c);
  if (!t || !isGameActive || t->isUncovered) return false;
  t->isFlaged = 1 - t->isFlaged;
  return true;
}

void TMinesModel::SetHover(int r, int c) {
  hoverR = r;
  hoverC = c;
}

bool TMinesModel::IsComplete() const {
  for (const auto& t : Tiles) {
    // A flag on a free cell does not count: that cell must still be uncovered.
    if (!t.isUncovered && !(t.isFlaged && t.isMine)) return false;
  }
  return true;
}

TMiniGameEvent TMinesModel::Update() {
  // Recounted from the tiles, so GetCash follows the flags as of the last Update.
  MarkedMines = 0;
  for (auto& t : Tiles) {
    MarkedMines += t.isFlaged;
    t.dOver = (isGameActive && !t.isUncovered && t.r == hoverR && t.c == hoverC) ? 1.0f : 0.0f;
    t.Over = MoveTowards(t.Over, t.dOver, 0.05f, -1);
  }
  // Cleared before it is returned, so the loss is reported once.
  if (pending != TMiniGameEvent::None) {
    const TMiniGameEvent e = pending;
    pending = TMiniGameEvent::None;
    return e;
  }
  if (isGameActive && !Tiles.empty() && IsComplete()) {
    isGameActive = 0;
    return TMiniGameEvent::Won;
  }
  return TMiniGameEvent::None;
}

bool TMinesModel::CellAt(int px, int py, int& r, int& c) const {
  if (px < 0 || py < 0) return false;
  r = py / MinesTileSize;
  c = px / MinesTileSize;
  return r < Rows && c < Cols;
}
