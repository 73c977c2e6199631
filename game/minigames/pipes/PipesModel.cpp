// Pipes: board building from the maze, turning, the connection test and the light-up.
#include "game/minigames/pipes/PipesModel.h"

#include <algorithm>
#include <deque>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"

namespace {

// Openings are listed left, up, right, down. Each family starts with one shape and continues with
// its clockwise turns: 0-3 are corners, 4-5 straights, 6 the cross, 7-10 T pieces.
// PipePictureAngle and the picture loading rely on this order.
constexpr TPipeOpenings kTypes[PipeTypesCount] = {
    {0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 1, 0}, {0, 1, 0, 1},
    {1, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1},
};
constexpr TPipeOpenings kHub = {1, 1, 1, 1};
// Left, up, right, down as row and column steps.
constexpr int kDr[4] = {0, -1, 0, 1};
constexpr int kDc[4] = {-1, 0, 1, 0};

// C++ keeps the sign of a remainder, so -1 % 4 is -1; adding 4 and reducing again gives 3.
int Mod4(int v) { return ((v % 4) + 4) % 4; }

}  // namespace

const TPipeOpenings& PipeTypeOpenings(int n) { return n >= 0 && n < PipeTypesCount ? kTypes[n] : kHub; }

// Turning shifts the openings along the direction order. Type 0 opens right and down {0,0,1,1};
// with dir 1, entry 0 reads base[3] and entry 3 reads base[2], giving {1,0,0,1}, left and down.
TPipeOpenings PipeOpenings(int n, int dir) {
  const TPipeOpenings& base = PipeTypeOpenings(n);
  if (n < 0 || n >= PipeTypesCount) return base;
  TPipeOpenings out{};
  for (int k = 0; k < 4; ++k) out[k] = base[Mod4(k - dir)];
  return out;
}

// The types of a family share one picture, so the type's place in its family counts as extra
// quarter turns: type 2 with dir 1 is drawn at 270 degrees. Results may pass 360.
int PipePictureAngle(int n, int dir) {
  if (n >= 1 && n <= 3) return (dir + n) * 90;
  if (n >= 4 && n <= 5) return (dir + n - 4) * 90;
  if (n >= 7 && n <= 10) return (dir + n - 7) * 90;
  return dir * 90;
}

bool TPipesModel::CellAt(int px, int py, int& r, int& c) {
  // Integer division rounds toward zero, so without this test a point at -5 would land in cell 0.
  // When the result is false, r and c may be untouched or off the board, so callers must not use
  // them.
  if (px < 0 || py < 0) return false;
  r = py / PipeTileSize;
  c = px / PipeTileSize;
  return r < PipesRows && c < PipesCols;
}

void TPipesModel::AddBlock(int n, int r, int c) {
  TPipeTile& t = Field[r][c];
  t.HasBlock = true;
  t.Block = TPipeBlock{};
  t.Block.n = n;
}

// The first type whose openings face exactly the marked neighbours (0 when none does).
int TPipesModel::IdentifyBlock(int r, int c, const std::vector<char>& marked) const {
  TPipeOpenings want{};
  for (int d = 0; d < 4; ++d) {
    const int rr = r + kDr[d], cc = c + kDc[d];
    want[d] = rr >= 0 && rr < PipesRows && cc >= 0 && cc < PipesCols && marked[rr * PipesCols + cc] ? 1 : 0;
  }
  // The match must be exact: marked cells left and right give {1,0,1,0}, which is type 4.
  for (int n = 0; n < PipeTypesCount; ++n) {
    if (kTypes[n] == want) return n;
  }
  return 0;
}

void TPipesModel::NewGame() {
  for (int r = 0; r < PipesRows; ++r) {
    for (int c = 0; c < PipesCols; ++c) Field[r][c] = TPipeTile{r, c, false, {}, 0};
  }
  isGameActive = 1;
  LightA = 0;
  hoverR = hoverC = -1;
  maze = MakeMaze(PipesRows, PipesCols);
  std::vector<char> marked(PipesRows * PipesCols, 0);
  for (const TMazePoint& p : maze.Route) marked[p.r * PipesCols + p.c] = 1;
  // The hubs go down before the route pieces, so the HasBlock test below keeps them from being
  // overwritten.
  AddBlock(PipeSourceHub, maze.Entry.r, maze.Entry.c);
  AddBlock(PipeTargetHub, maze.Exit.r, maze.Exit.c);
  for (int r = 0; r < PipesRows; ++r) {
    for (int c = 0; c < PipesCols; ++c) {
      if (marked[r * PipesCols + c] && !Field[r][c].HasBlock) AddBlock(IdentifyBlock(r, c, marked), r, c);
    }
  }
  for (int r = 0; r < PipesRows; ++r) {
    for (int c = 0; c < PipesCols; ++c) {
      if (Field[r][c].HasBlock) continue;
      // Five times in six the piece is a corner or straight; otherwise any of the eleven types may
      // come, crosses and T pieces included.
      AddBlock(Rand(0, 5) != 0 ? Rand(0, 5) : Rand(0, 10), r, c);
    }
  }
  for (auto& row : Field) {
    for (TPipeTile& t : row) {
      if (t.Block.n < PipeTypesCount) t.Block.Dir = Rand(0, 3);
    }
  }
  // This needs the final turns and isGameActive already at 1, because a connected board moves on
  // to 2 here.
  CheckWin();
}

bool TPipesModel::Click(int r, int c, int steps) {
  if (isGameActive != 1 || r < 0 || r >= PipesRows || c < 0 || c >= PipesCols) return false;
  TPipeTile& t = Field[r][c];
  if (!t.HasBlock || t.Block.n >= PipeTypesCount || (steps != 1 && steps != -1)) return false;
  t.Block.Dir = Mod4(t.Block.Dir + steps);
  // The new direction counts at once, while Rot starts the picture at its old angle. A left click
  // from Dir 3 gives Dir 0 and Rot -90, which looks like the former 270 degrees.
  t.Block.Rot = static_cast<float>(steps * -90);
  sounds.push_back(TPipesSound::Rotate);
  CheckWin();
  return true;
}

void TPipesModel::SetHover(int r, int c) {
  hoverR = hoverC = -1;
  if (r < 0 || r >= PipesRows || c < 0 || c >= PipesCols) return;
  if (Field[r][c].Block.n >= PipeTypesCount) return;
  hoverR = r;
  hoverC = c;
}

bool TPipesModel::IsConnection(int r, int c, int r2, int c2) const {
  if (r2 < 0 || r2 >= PipesRows || c2 < 0 || c2 >= PipesCols) return false;
  const TPipeBlock& a = Field[r][c].Block;
  const TPipeBlock& b = Field[r2][c2].Block;
  const TPipeOpenings oa = PipeOpenings(a.n, a.Dir), ob = PipeOpenings(b.n, b.Dir);
  for (int d = 0; d < 4; ++d) {
    // Both sides must be open: (d + 2) % 4 is the opposite direction, so an opening to the right
    // (2) needs the neighbour's left (0).
    if (r + kDr[d] == r2 && c + kDc[d] == c2) return oa[d] && ob[(d + 2) % 4];
  }
  return false;
}

// Breadth first from the source through facing openings; reaching the target starts the
// light-up. Temp keeps each reached cell's distance for the light.
void TPipesModel::CheckWin() {
  for (auto& row : Field) {
    for (TPipeTile& t : row) t.Temp = 0;
  }
  std::deque<TMazePoint> queue{maze.Entry};
  Field[maze.Entry.r][maze.Entry.c].Temp = 1;
  while (!queue.empty()) {
    const TMazePoint p = queue.front();
    queue.pop_front();
    // Cells leave the queue in order of distance, so side branches nearer than the target are
    // already numbered and light up too.
    if (p == maze.Exit) {
      isGameActive = 2;
      LightA = 0;
      sounds.push_back(TPipesSound::Connected);
      return;
    }
    for (int d = 0; d < 4; ++d) {
      const int r = p.r + kDr[d], c = p.c + kDc[d];
      if (!IsConnection(p.r, p.c, r, c) || Field[r][c].Temp != 0) continue;
      Field[r][c].Temp = Field[p.r][p.c].Temp + 1;
      queue.push_back({r, c});
    }
  }
}

TMiniGameEvent TPipesModel::Update() {
  TMiniGameEvent event = TMiniGameEvent::None;
  if (isGameActive == 2) {
    // With a FrameDelta of 1 the light-up lasts about 200 updates. LightA stays at 2 afterwards,
    // so the pipes remain lit.
    LightA += 0.01f * FrameDelta;
    if (LightA > 2.0f) {
      LightA = 2.0f;
      isGameActive = 0;
      event = TMiniGameEvent::Won;
    }
  }
  for (auto& row : Field) {
    for (TPipeTile& t : row) {
      TPipeBlock& b = t.Block;
      b.Rot = MoveTowards(b.Rot, 0, 5.0f, -1);
      b.dHover = (t.r == hoverR && t.c == hoverC && isGameActive == 1) ? 1.0f : 0.0f;
      b.Hover = MoveTowards(b.Hover, b.dHover, 0.1f, -1);
      if (b.n < PipeTypesCount && t.Temp != 0 && LightA != 0) {
        b.Light = std::min(b.Light + 0.2f * FrameDelta, static_cast<float>(t.Temp));
      }
    }
  }
  return event;
}

std::vector<TPipesSound> TPipesModel::TakeSounds() {
  std::vector<TPipesSound> out;
  // The swap empties the member, so each sound is handed out once.
  out.swap(sounds);
  return out;
}
