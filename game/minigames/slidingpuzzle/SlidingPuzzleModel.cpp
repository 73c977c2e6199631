// Rules of the sliding puzzle and its picture choice.
#include "game/minigames/slidingpuzzle/SlidingPuzzleModel.h"

#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"

// Keeps the sliding puzzle's board as two views that must agree: a list of pieces, each knowing
// its own cell, and a grid of cells holding indexes into that list, with -1 for the hole. SetLevel
// fills both and mixes them, Click checks a player's slide and hands it to Move, and Update
// settles the offsets and glows and reports the win. The picture choice stands apart and steps an
// index over the loaded pictures.
std::string PuzzleImagePath(int i) { return "MiniGames/Mini_Puzzle/Image" + std::to_string(i) + ".jpg"; }

TSlidingPuzzleModel::TSlidingPuzzleModel() { Clear(); }

void TSlidingPuzzleModel::Clear() {
  pieces.clear();
  for (auto& row : cells) row.fill(-1);
  MovesDone = 0;
  isWin = 0;
  isGameActive = 1;
  WinFade = 0;
  hoverR = hoverC = -1;
}

void TSlidingPuzzleModel::SetLevel() {
  Clear();
  for (int r = 0; r < PuzzleRows; ++r) {
    for (int c = 0; c < PuzzleCols; ++c) {
      // The skipped cell keeps the -1 from Clear and so becomes the hole; cell (0, 1) gets piece 0
      // and cell (2, 3) piece 10.
      if (r == 0 && c == 0) continue;
      TPuzzlePiece p;
      p.TargetR = p.r = r;
      p.TargetC = p.c = c;
      cells[r][c] = static_cast<int>(pieces.size());
      pieces.push_back(p);
    }
  }
  RandomizeLevel();
}

// Mixes by legal slides only, so a board that starts in order can be solved by undoing them.
void TSlidingPuzzleModel::RandomizeLevel() {
  for (int i = 0; i < PuzzleRows * PuzzleCols; ++i) {
    std::vector<int> movable;
    int r, c;
    for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
      if (FreeNeighbour(p, r, c)) movable.push_back(p);
    }
    if (movable.empty()) return;
    Move(movable[Rand(0, static_cast<int>(movable.size()) - 1)], false);
  }
}

int TSlidingPuzzleModel::PieceAt(int r, int c) const {
  if (r < 0 || r >= PuzzleRows || c < 0 || c >= PuzzleCols) return -1;
  return cells[r][c];
}

bool TSlidingPuzzleModel::FreeNeighbour(int piece, int& r, int& c) const {
  if (piece < 0 || piece >= static_cast<int>(pieces.size())) return false;
  const TPuzzlePiece& p = pieces[piece];
  for (const auto& [dr, dc] : {std::pair{0, -1}, {-1, 0}, {0, 1}, {1, 0}}) {
    const int nr = p.r + dr, nc = p.c + dc;
    if (nr >= 0 && nr < PuzzleRows && nc >= 0 && nc < PuzzleCols && cells[nr][nc] < 0) {
      r = nr;
      c = nc;
      return true;
    }
  }
  return false;
}

void TSlidingPuzzleModel::Move(int piece, bool animate) {
  int r, c;
  if (!FreeNeighbour(piece, r, c)) return;
  TPuzzlePiece& p = pieces[piece];
  // Has to run before the cell changes below: a resting piece going from column 1 to column 0 gets
  // adx = 256 - 0 = 256, which draws it at its old place.
  if (animate) {
    // Starts from where it is drawn now, so a slide may follow another.
    p.adx = static_cast<float>(static_cast<int>(p.c * PuzzlePieceWidth + p.adx) - c * PuzzlePieceWidth);
    p.ady = static_cast<float>(static_cast<int>(p.r * PuzzlePieceHeight + p.ady) - r * PuzzlePieceHeight);
  }
  cells[p.r][p.c] = -1;
  cells[r][c] = piece;
  p.r = r;
  p.c = c;
}

bool TSlidingPuzzleModel::Click(int r, int c) {
  if (!isGameActive) return false;
  const int piece = PieceAt(r, c);
  int fr, fc;
  if (piece < 0 || pieces[piece].IsSliding() || !FreeNeighbour(piece, fr, fc)) return false;
  Move(piece, true);
  // Counted here and not in Move, so the mixing leaves MovesDone at 0.
  ++MovesDone;
  return true;
}

void TSlidingPuzzleModel::SetHover(int r, int c) {
  hoverR = r;
  hoverC = c;
}

void TSlidingPuzzleModel::CheatWin() {
  // Emptied before the loop, because a piece's old cell may already hold another piece when its
  // turn comes.
  for (auto& row : cells) row.fill(-1);
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
    pieces[p].r = pieces[p].TargetR;
    pieces[p].c = pieces[p].TargetC;
    cells[pieces[p].r][pieces[p].c] = p;
  }
}

bool TSlidingPuzzleModel::Solved() const {
  if (pieces.empty()) return false;
  for (const auto& p : pieces) {
    if (p.r != p.TargetR || p.c != p.TargetC) return false;
  }
  return true;
}

TMiniGameEvent TSlidingPuzzleModel::Update() {
  TMiniGameEvent event = TMiniGameEvent::None;
  if (isGameActive) {
    const int hover = PieceAt(hoverR, hoverC);
    int r, c;
    for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
      const bool movable = FreeNeighbour(p, r, c);
      pieces[p].dActive = movable ? 1.0f : 0.0f;
      pieces[p].dHover = (p == hover && movable && !pieces[p].IsSliding()) ? 1.0f : 0.0f;
    }
    // Looks at cells, not offsets, so the win can come while the last piece still slides; clearing
    // isGameActive keeps it from being reported again.
    if (Solved()) {
      for (auto& p : pieces) p.dActive = p.dHover = p.dLines = 0;
      isWin = 1;
      isGameActive = 0;
      event = TMiniGameEvent::Won;
    }
  }
  // Runs after the win too, so the last slide ends and the glows fade out.
  for (auto& p : pieces) {
    p.adx = MoveTowards(p.adx, 0, 5, -1);
    p.ady = MoveTowards(p.ady, 0, 5, -1);
    p.Active = MoveTowards(p.Active, p.dActive, 0.05f, -1);
    p.Hover = MoveTowards(p.Hover, p.dHover, 0.05f, -1);
    p.Lines = MoveTowards(p.Lines, p.dLines, 0.05f, -1);
  }
  if (isWin) WinFade = MoveTowards(WinFade, 1, 0.05f, -1);
  return event;
}

bool TSlidingPuzzleModel::CellAt(int px, int py, int& r, int& c) {
  // Tested before dividing, because -1 / 256 truncates to 0 and would hit the first cell.
  if (px < 0 || py < 0) return false;
  r = py / PuzzlePieceHeight;
  c = px / PuzzlePieceWidth;
  return r < PuzzleRows && c < PuzzleCols;
}

void TPuzzlePictureChoice::SetLoaded(const std::vector<bool>& loaded) {
  isLoaded = loaded;
  if (current >= static_cast<int>(isLoaded.size())) current = 0;
  if (!HasPicture()) Step(1);
}

bool TPuzzlePictureChoice::HasPicture() const {
  return current >= 0 && current < static_cast<int>(isLoaded.size()) && isLoaded[current];
}

void TPuzzlePictureChoice::Step(int dir) {
  const int n = static_cast<int>(isLoaded.size());
  if (n == 0) return;
  // The next loaded picture in that direction, wrapping; stays put when none is loaded.
  for (int i = 1; i <= n; ++i) {
    // Adding n handles steps back: from 0 with five pictures, -1 % 5 + 5 gives 4. The last turn, i
    // = n, comes round to the current picture.
    const int k = ((current + dir * i) % n + n) % n;
    if (isLoaded[k]) {
      current = k;
      return;
    }
  }
}

void TPuzzlePictureChoice::Prev() { Step(-1); }
void TPuzzlePictureChoice::Next() { Step(1); }

bool TPuzzlePictureChoice::Play() const {
  if (HasPicture()) return true;
  ReportError("Sliding puzzle: no picture could be loaded, nothing to play");
  return false;
}
