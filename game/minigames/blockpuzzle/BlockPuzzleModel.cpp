// Block puzzle: pieces, fitting, placing, runs, goals and the lose test.
#include "game/minigames/blockpuzzle/BlockPuzzleModel.h"

#include <algorithm>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"

// Runs the puzzle as a loop of pieces. StartLevel copies a board into Tiles and draws two pieces;
// Update then moves the one in hand, marks the cells under it in MatchState, and on a put turns
// those marks into blocks, removes runs and brings up the next piece. The marks are thus both the
// preview and the input of PutBlock, so they must be fresh when it runs. Outcomes found while
// changing pieces wait in pending, and sounds queue up until TakeSounds.
void TBlockPuzzleModel::SetShapes(std::vector<TBlockShape> shapes) {
  Shapes = std::move(shapes);
  if (Shapes.empty()) Shapes = ParseBlockShapes({});
}

void TBlockPuzzleModel::LoadData(const std::string& shapesUrl, const std::string& levelsUrl) {
  SetShapes(LoadBlockShapes(shapesUrl));
  SetLevels(LoadBlockLevels(levelsUrl));
}

void TBlockPuzzleModel::Clear() {
  for (int r = 0; r < BlockRows; ++r) {
    for (int c = 0; c < BlockCols; ++c) Tiles[r][c] = TBlockTile{r, c, 0, 0, 0, 0, 0};
  }
  hasNext = false;
  Activated = 0;
  isMatching = 0;
  blocks = 0;
  pending = TMiniGameEvent::None;
}

void TBlockPuzzleModel::StartLevel(int level, int goalOption) {
  if (Shapes.empty()) SetShapes({});
  Clear();
  hasCurr = false;
  if (level >= 1 && level <= static_cast<int>(Levels.size())) {
    const TBlockLevel& l = Levels[level - 1];
    for (int r = 0; r < BlockRows; ++r) {
      for (int c = 0; c < BlockCols; ++c) {
        // Values 0 to 2 are the cell's state as it is; 3 to 6 mean a playable cell with a block on
        // it, so 5 gives isValid 1 and isPut 3.
        Tiles[r][c].isValid = l[r][c] < 3 ? l[r][c] : 1;
        Tiles[r][c].isPut = l[r][c] >= 3 ? l[r][c] - 2 : 0;
      }
    }
  } else {
    ReportWarning("Block puzzle: there is no level " + std::to_string(level));
  }
  if (goalOption < 0 || goalOption > 2) {
    ReportWarning("Block puzzle: goal option " + std::to_string(goalOption) + " is read as 0");
    goalOption = 0;
  }
  for (int k = 0; k < BlockColours; ++k) resource[k] = BlockPuzzleGoals[goalOption][k];
  // The amount GetCash returns is the first colour's goal, for example 60 with option 1.
  THeScores = resource[0];
  Activated = 1;
  // Clear has left hasNext false, so this call just fills Next. The second one moves that piece
  // into the hand, tests it and draws its successor.
  GetNextBlock();
  if (Activated) GetNextBlock();
}

// Needs at least one shape. The colour is drawn per block, so one piece can carry several colours.
TBlockPack TBlockPuzzleModel::RandomPiece() const {
  TBlockPack p;
  p.Ind = Rand(1, static_cast<int>(Shapes.size()));
  const TBlockShape& s = Shapes[p.Ind - 1];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) p.Colour[i][j] = s[i][j] ? Rand(1, BlockColours) : 0;
  }
  return p;
}

// Moves Next into the hand, if there is one, and draws a new Next. A piece that fits nowhere ends
// the game before a new one is drawn.
void TBlockPuzzleModel::GetNextBlock() {
  if (hasNext) {
    // The new piece takes over the old one's position, so it appears where the hand already is;
    // its pop-in starts again from 0.
    const int x = Curr.x, y = Curr.y;
    Curr = Next;
    Curr.x = x;
    Curr.y = y;
    Curr.Scale = 0;
    hasCurr = true;
    sounds.push_back(TBlockPuzzleSound::Pick);
    if (!IsAnyPlaceFor(Curr.Colour)) {
      hasNext = false;
      Activated = 0;
      // Update hands this out, in the same frame when the change of piece follows a put.
      pending = TMiniGameEvent::Lost;
      return;
    }
  }
  Next = PieceSource ? PieceSource() : RandomPiece();
  for (auto& row : Next.Colour) {
    // PieceSource can return any numbers. The colours later index resource and the tile images, so
    // they must stay within 0 to 4.
    for (int& v : row) v = std::clamp(v, 0, BlockColours);
  }
  Next.x = BlockNextX;
  Next.y = BlockNextY;
  Next.Scale = 0;
  Next.PickedA = 0;
  Next.isRotating = 0;
  Next.RotationPer = 0;
  hasNext = true;
  ClearMatching();
}

void TBlockPuzzleModel::ClearMatching() {
  for (auto& row : Tiles) {
    for (TBlockTile& t : row) t.MatchState = 0;
  }
}

bool TBlockPuzzleModel::CellNear(int x, int y, int& r, int& c) {
  bool found = false;
  // Slightly over half a cell, 32.64 for 64, so no gap is left between neighbours. At x = 32
  // columns 0 and 1 both qualify and the later one, 1, wins. r and c stay unchanged when nothing
  // is near.
  const float reach = 0.51f * BlockTileSize;
  for (int i = 0; i < BlockRows; ++i) {
    for (int j = 0; j < BlockCols; ++j) {
      if (std::abs(j * BlockTileSize - x) < reach && std::abs(i * BlockTileSize - y) < reach) {
        r = i;
        c = j;
        found = true;
      }
    }
  }
  return found;
}

TBlockShape TBlockPuzzleModel::Turned(const TBlockShape& s) {
  TBlockShape t{};
  for (int i = 0; i < 3; ++i) {
    // The old top left (0, 0) lands at (0, 2), the top right; the centre (1, 1) stays where it is.
    for (int j = 0; j < 3; ++j) t[i][j] = s[2 - j][i];
  }
  return t;
}

// The whole 3 × 3 frame around the centre must lie on the board, so a centre on an outer row
// or column never fits.
bool TBlockPuzzleModel::FitsAt(const TBlockShape& colour, int r, int c) const {
  const int a = r - 1, b = c - 1;
  // Leaves centres in rows 1 to 11 and columns 1 to 13.
  if (a < 0 || b < 0 || a + 2 >= BlockRows || b + 2 >= BlockCols) return false;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Empty cells of the piece may lie over blocked or filled cells, as long as they are on the
      // board.
      if (!colour[i][j]) continue;
      const TBlockTile& t = Tiles[a + i][b + j];
      if (t.isValid != 1 || t.isPut != 0) return false;
    }
  }
  return true;
}

bool TBlockPuzzleModel::IsAnyPlaceFor(const TBlockShape& colour) const {
  for (int r = 0; r < BlockRows; ++r) {
    for (int c = 0; c < BlockCols; ++c) {
      TBlockShape s = colour;
      for (int turn = 0; turn < 4; ++turn, s = Turned(s)) {
        if (FitsAt(s, r, c)) return true;
      }
    }
  }
  return false;
}

// Marks the cells under the piece in hand and sets isMatching if all its blocks can lie there.
// While the piece is turning there are no marks and no match, because Colour still holds the old
// turn.
void TBlockPuzzleModel::FindMatchingTiles() {
  isMatching = 0;
  ClearMatching();
  int r = 0, c = 0;
  if (!CellNear(Curr.x, Curr.y, r, c) || Curr.isRotating) return;
  const int a = r - 1, b = c - 1;
  // Past the top or left edge nothing is marked. Past the bottom or right edge the cells still on
  // the board are marked, but isMatching goes to 0.
  if (a < 0 || b < 0) return;
  isMatching = 1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int rr = a + i, cc = b + j;
      if (rr >= BlockRows || cc >= BlockCols) {
        isMatching = 0;
        continue;
      }
      const int k = Curr.Colour[i][j];
      if (!k) continue;
      TBlockTile& t = Tiles[rr][cc];
      if (t.isValid == 1 && t.isPut == 0) {
        // Shifted by one because 1 means a conflict: colour 2 is marked as 3, and PutBlock takes
        // the one off again.
        t.MatchState = k + 1;
      } else {
        t.MatchState = 1;
        isMatching = 0;
      }
    }
  }
}

// Call it only with isMatching set: a partly conflicting piece also has marks above 1, and those
// would be put down without the rest.
void TBlockPuzzleModel::PutBlock() {
  hasCurr = false;
  for (auto& row : Tiles) {
    for (TBlockTile& t : row) {
      if (t.MatchState > 1) t.isPut = t.MatchState - 1;
    }
  }
  sounds.push_back(TBlockPuzzleSound::TileOk);
  ++blocks;
  ClearMatching();
  CheckMatches();
  ClearMatching();
}

// Runs of three or more downwards and rightwards from every block; each run's blocks that are
// still there vanish and count down their colour's goal (never below 0).
void TBlockPuzzleModel::CheckMatches() {
  struct TRun {
    int colour;
    std::vector<std::pair<int, int>> cells;
  };
  // Runs are gathered first and removed afterwards, so a block shared by a row and a column counts
  // for both. Removing blocks moves nothing, so no new run can arise and one scan is enough.
  std::vector<TRun> runs;
  auto match = [this](int r, int c, int k) {
    return r >= 0 && r < BlockRows && c >= 0 && c < BlockCols && Tiles[r][c].isPut == k;
  };
  for (int r = 0; r < BlockRows; ++r) {
    for (int c = 0; c < BlockCols; ++c) {
      const TBlockTile& t = Tiles[r][c];
      if (t.isValid != 1 || !t.isPut) continue;
      const int k = t.isPut;
      TRun run{k, {}};
      // Counts from this cell downwards, then rightwards, itself included. A column of four gives
      // a run of 4 from its top and one of 3 from its second cell.
      int n = 0;
      while (match(r + n, c, k)) ++n;
      if (n >= 3) {
        for (int i = 0; i < n; ++i) run.cells.push_back({r + i, c});
      }
      n = 0;
      while (match(r, c + n, k)) ++n;
      if (n >= 3) {
        for (int i = 0; i < n; ++i) run.cells.push_back({r, c + i});
      }
      if (!run.cells.empty()) runs.push_back(std::move(run));
    }
  }
  for (const TRun& run : runs) {
    for (const auto& [r, c] : run.cells) {
      TBlockTile& t = Tiles[r][c];
      // Runs overlap, so a block may already be gone; this test makes it count once towards the
      // goal.
      if (t.isPut == run.colour) {
        int& left = resource[run.colour - 1];
        left = std::max(0, left - 1);
        // Keeps the colour for the fade, since isPut is cleared at once and the cell is free for
        // the next piece.
        t.Last = t.isPut;
        t.LastA = 1.0f;
        t.isPut = 0;
      }
      sounds.push_back(TBlockPuzzleSound::Match);
    }
  }
}

bool TBlockPuzzleModel::AllGoalsMet() const {
  return std::all_of(resource.begin(), resource.end(), [](int v) { return v == 0; });
}

TMiniGameEvent TBlockPuzzleModel::Update(const TBlockPuzzleInput& in) {
  TMiniGameEvent event = pending;
  pending = TMiniGameEvent::None;
  if (Activated) {
    ClearMatching();
    if (hasCurr) {
      if (Curr.isRotating) {
        // The grid turns when the animation has finished, in the frame after RotationPer reached
        // 1. With FrameDelta 1 that takes about 20 frames.
        if (Curr.RotationPer >= 1.0f) {
          Curr.Colour = Turned(Curr.Colour);
          Curr.isRotating = 0;
          Curr.RotationPer = 0;
        } else {
          Curr.RotationPer = std::min(1.0f, Curr.RotationPer + 0.05f * FrameDelta);
        }
      }
      Curr.x = in.x;
      Curr.y = in.y;
      if (Curr.Scale >= 1.0f) {
        // Must come before the put below, which relies on isMatching and the marks for this
        // frame's position.
        FindMatchingTiles();
        if (in.rotate) {
          // A second request during a turn does not restart it or queue another one.
          if (!Curr.isRotating) {
            Curr.isRotating = 1;
            Curr.RotationPer = 0;
          }
          sounds.push_back(TBlockPuzzleSound::Rotate);
        } else if (in.put) {
          if (isMatching) {
            PutBlock();
            sounds.push_back(TBlockPuzzleSound::Put);
            ClearMatching();
            if (AllGoalsMet()) {
              Activated = 0;
              // Returns before GetNextBlock, so a following piece that fits nowhere cannot turn
              // the win into a loss.
              return TMiniGameEvent::Won;
            }
            GetNextBlock();
          } else {
            sounds.push_back(TBlockPuzzleSound::PutImpossible);
          }
          ClearMatching();
        }
      } else {
        ClearMatching();
      }
    }
    if (Activated && AllGoalsMet()) {
      Activated = 0;
      event = TMiniGameEvent::Won;
    }
    // Picks up a loss that GetNextBlock stored during this call.
    if (pending != TMiniGameEvent::None) {
      event = pending;
      pending = TMiniGameEvent::None;
    }
  }
  // What the drawing pass advances: pop-in, held amount, vanishing blocks.
  const float d = FrameDelta;
  // These animations also run when the game is no longer active. The pop-in takes about 40 frames
  // at FrameDelta 1.
  if (hasCurr) {
    Curr.Scale = std::min(1.0f, Curr.Scale + 0.025f * d);
    Curr.PickedA = std::min(1.0f, Curr.PickedA + 0.05f * d);
  }
  if (hasNext) {
    Next.Scale = std::min(1.0f, Next.Scale + 0.025f * d);
    Next.PickedA = std::max(0.0f, Next.PickedA - 0.05f * d);
  }
  for (auto& row : Tiles) {
    for (TBlockTile& t : row) {
      if (!t.Last) continue;
      t.LastA -= 0.075f * d;
      // At FrameDelta 1 the fade ends in the 14th step; clearing Last stops the cell from being
      // drawn as vanishing.
      if (t.LastA <= 0) {
        t.Last = 0;
        t.LastA = 0;
      }
    }
  }
  return event;
}

std::vector<TBlockPuzzleSound> TBlockPuzzleModel::TakeSounds() {
  std::vector<TBlockPuzzleSound> out;
  // The swap empties the queue, so a sound is handed out once.
  out.swap(sounds);
  return out;
}
