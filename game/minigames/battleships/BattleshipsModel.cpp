// Battleships: boards, fleets and their placement, turns, the computer's targeting, cannon
// balls, hits, sinking and the end of the game.
#include "game/minigames/battleships/BattleshipsModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"

// Plays Battleships on two boards, with both fleets in one list that the tiles refer to by index.
// Update is the frame step: the side to move may launch a ball, then UpdateBalls flies the balls
// and marks hits on arrival, which may sink ships. A turn grants as many shots as its best ship
// has working guns, and passes on once these are spent and no ball is in the air. The outcome
// waits in `pending` until Update returns it. InitPlayerField must run before PrepareGame, which
// adds the second fleet.
void TBattleshipField::Init(int rows, int cols, int side) {
  Rows = rows;
  Cols = cols;
  Side = side;
  Tiles.assign(rows * cols, TBattleshipTile{});
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      Tiles[r * cols + c].r = r;
      Tiles[r * cols + c].c = c;
    }
  }
}

// Neighbours off the board come back as null and count as free, so a ship may lie along the edge.
bool TBattleshipField::IsNeighboringShip(int r, int c) const {
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const TBattleshipTile* t = At(r + dr, c + dc);
      if (t && t->Ship >= 0) return true;
    }
  }
  return false;
}

// Diagonal neighbours count too, so ships placed by this rule never touch, even at a corner.
// CheckShipDestroyed relies on that when it marks the cells around a wreck.
bool TBattleshipField::IsTileOkForShipPart(int r, int c) const {
  const TBattleshipTile* t = At(r, c);
  return t && t->Ship < 0 && !IsNeighboringShip(r, c);
}

// Direction 0 runs along the row, the other down the column. A ship still on the board blocks
// itself, so it has to be lifted before a place overlapping or next to its old one is tested.
bool TBattleshipField::ShipCanMatch(int size, int dir, int r, int c) const {
  for (int i = 0; i < size; ++i) {
    if (!IsTileOkForShipPart(dir == 0 ? r : r + i, dir == 0 ? c + i : c)) return false;
  }
  return true;
}

void TBattleshipField::ClearPointers() {
  for (TBattleshipTile& t : Tiles) {
    t.Ship = -1;
    t.ShipPoint = 0;
  }
}

bool TBattleshipField::CellAt(int px, int py, int& r, int& c) const {
  // Integer division rounds toward zero, so without this test a point just left of or above the
  // board would land in column or row 0.
  if (px < 0 || py < 0) return false;
  r = py / BattleshipTileSize;
  c = px / BattleshipTileSize;
  return Valid(r, c);
}

void TBattleshipsModel::SetPlacement(int x, int y, int distanceBetween) {
  objX = x;
  objY = y;
  distance = distanceBetween;
  for (int side = 0; side < 2; ++side) {
    TBattleshipField& f = fields[side];
    // A board that has not been set up has no size yet; the standard size stands in, so it can be
    // positioned already.
    const int rows = f.Rows ? f.Rows : BattleshipRows, cols = f.Cols ? f.Cols : BattleshipCols;
    // The two boards face each other across the gap: with objX 500 and distance 40 the computer's
    // board ends at 480 and the player's starts at 520.
    f.x = side == BattleshipComputer ? objX - distance / 2 - cols * BattleshipTileSize : objX + distance / 2;
    f.y = objY - rows * BattleshipTileSize / 2;
  }
}

void TBattleshipsModel::Reset() {
  for (int side = 0; side < 2; ++side) fields[side].Init(0, 0, side);
  ships.clear();
  balls.clear();
  isGameEnabled = false;
  isPlayerMove = true;
  movesLeft = 0;
  currShip = -1;
  hasCurrTile = false;
  pending = TMiniGameEvent::None;
}

void TBattleshipsModel::InitPlayerField() {
  Reset();
  fields[BattleshipPlayer].Init(BattleshipRows, BattleshipCols, BattleshipPlayer);
  SetPlacement(objX, objY, distance);
  CreateShips(BattleshipPlayer);
  RandomizeShips(BattleshipPlayer);
}

void TBattleshipsModel::PrepareGame() {
  isGameEnabled = true;
  fields[BattleshipComputer].Init(BattleshipRows, BattleshipCols, BattleshipComputer);
  SetPlacement(objX, objY, distance);
  // The new ships go behind the player's in the list, so the indexes already held by the player's
  // tiles stay valid.
  CreateShips(BattleshipComputer);
  RandomizeShips(BattleshipComputer);
  isPlayerMove = true;
  PrepareMove();
}

std::vector<int> TBattleshipsModel::CreateShips(int side) {
  std::vector<int> out;
  // Pairs of size and count: for a multiplier of 1 that makes 10 ships covering 20 cells. Largest
  // first matters, as RandomizeShips places them in this order and long ships need the most room.
  const int sizes[4][2] = {{4, 1}, {3, 2}, {2, 3}, {1, 4}};
  for (const auto& [size, count] : sizes) {
    for (int i = 0; i < count * BattleshipsShipsMulti; ++i) {
      TBattleship s;
      s.Size = size;
      s.Side = side;
      ships.push_back(s);
      out.push_back(static_cast<int>(ships.size()) - 1);
    }
  }
  return out;
}

// Changes only the ship's record; the tiles keep their old contents until LiftShip and PutShip are
// called.
void TBattleshipsModel::SetShipPlace(int i, int dir, int r, int c) {
  TBattleship& s = ships[i];
  s.Rot = dir;
  s.r = r;
  s.c = c;
}

// Does not test the place or clear an earlier one: callers check with ShipCanMatch and lift the
// ship first.
void TBattleshipsModel::PutShip(int i, int dir, int r, int c) {
  SetShipPlace(i, dir, r, c);
  TBattleship& s = ships[i];
  TBattleshipField& f = fields[s.Side];
  s.Placed = true;
  for (int k = 0; k < s.Size; ++k) {
    const TBattleshipCell p = s.Part(k);
    if (TBattleshipTile* t = f.At(p.r, p.c)) {
      t->Ship = i;
      // Counted from 1, because 0 marks a tile without a ship part.
      t->ShipPoint = k + 1;
    }
  }
}

// Searches the whole board for the index instead of using the ship's parts, so it still works
// after SetShipPlace has changed the ship's position.
void TBattleshipsModel::LiftShip(int i) {
  for (TBattleshipTile& t : fields[ships[i].Side].Tiles) {
    if (t.Ship == i) {
      t.Ship = -1;
      t.ShipPoint = 0;
    }
  }
}

// The fleet in order, largest first: random tries per ship, a new start of the whole side when
// a ship finds no room, and after BattleshipMaxPlacements starts the fixed first-fit scan.
void TBattleshipsModel::RandomizeShips(int side) {
  TBattleshipField& f = fields[side];
  std::vector<int> mine;
  for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
    if (ships[i].Side == side) mine.push_back(i);
  }
  for (int start = 0; start < BattleshipMaxPlacements; ++start) {
    f.ClearPointers();
    bool all = true;
    for (const int i : mine) {
      TBattleship& s = ships[i];
      s.Placed = false;
      for (int tries = 0; tries < BattleshipMaxTriesPerShip && !s.Placed; ++tries) {
        const int dir = Rand(0, 1);
        // The range leaves room for the whole ship: with 10 columns and size 4, c is 0 to 6, and a
        // ship starting at 6 ends in column 9.
        const int c = dir == 0 ? Rand(0, f.Cols - s.Size) : Rand(0, f.Cols - 1);
        const int r = dir == 0 ? Rand(0, f.Rows - 1) : Rand(0, f.Rows - s.Size);
        if (f.ShipCanMatch(s.Size, dir, r, c)) PutShip(i, dir, r, c);
      }
      if (!s.Placed) {
        all = false;
        break;
      }
    }
    if (all) return;
  }
  f.ClearPointers();
  int left = 0;
  for (const int i : mine) {
    if (FirstFit(i)) continue;
    ships[i].Placed = false;
    // Counting the ship as sunk keeps it out of CheckVictory; otherwise its side could never lose,
    // since no shot can reach a ship that is not on the board.
    ships[i].isDestroyed = 1;
    ++left;
  }
  if (left) ReportError("Battleships: no room on the board for " + std::to_string(left) + " ships");
}

// Takes the first free place by row, then column, trying across before down. It uses no random
// numbers and does not move ships placed earlier, so it always finishes but may find no room.
bool TBattleshipsModel::FirstFit(int i) {
  const TBattleshipField& f = fields[ships[i].Side];
  for (int r = 0; r < f.Rows; ++r) {
    for (int c = 0; c < f.Cols; ++c) {
      for (int dir = 0; dir < 2; ++dir) {
        if (f.ShipCanMatch(ships[i].Size, dir, r, c)) {
          PutShip(i, dir, r, c);
          return true;
        }
      }
    }
  }
  return false;
}

int TBattleshipsModel::CountWorkingGuns(int i) const {
  const TBattleship& s = ships[i];
  // Without a place on the board the ship's coordinates mean nothing, so its parts must not be
  // looked up.
  if (!s.Placed) return 0;
  int n = 0;
  for (int k = 0; k < s.Size; ++k) {
    const TBattleshipCell p = s.Part(k);
    const TBattleshipTile* t = fields[s.Side].At(p.r, p.c);
    n += t && !t->isHit;
  }
  return n;
}

// True when the given side has no ship left afloat, so it is the other side that has won. A side
// without ships counts as beaten.
bool TBattleshipsModel::CheckVictory(int side) const {
  return std::none_of(ships.begin(), ships.end(),
                      [side](const TBattleship& s) { return s.Side == side && !s.isDestroyed; });
}

void TBattleshipsModel::PrepareMove() {
  const int side = isPlayerMove ? BattleshipPlayer : BattleshipComputer;
  currShip = -1;
  movesLeft = 0;
  for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
    if (ships[i].Side != side) continue;
    const int guns = CountWorkingGuns(i);
    // The strict comparison keeps the earlier ship on a tie: working guns of 2, 3 and 3 give three
    // shots to the second ship.
    if (guns > movesLeft) {
      movesLeft = guns;
      currShip = i;
    }
  }
}

void TBattleshipsModel::ChangePlayer() {
  isPlayerMove = !isPlayerMove;
  PrepareMove();
}

bool TBattleshipsModel::CanTileBeFiredUpon(int r, int c) const {
  const TBattleshipTile* t = fields[BattleshipPlayer].At(r, c);
  return t && !t->isHit;
}

bool TBattleshipsModel::FindTargetSingle(const TBattleshipCell& hit, TBattleshipCell& out) const {
  const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
  std::vector<TBattleshipCell> cands;
  for (int d = 0; d < 4; ++d) {
    if (CanTileBeFiredUpon(hit.r + dr[d], hit.c + dc[d])) cands.push_back({hit.r + dr[d], hit.c + dc[d]});
  }
  if (cands.empty()) return false;
  out = cands[Rand(0, static_cast<int>(cands.size()) - 1)];
  return true;
}

// Walks both ways from the first hit part, passing over cells already fired upon, and tosses a
// coin when both ways offer a cell. A ship across columns 3 to 6 with hits at 4 and 5 gives 3 on
// the low side and 6 on the high side.
bool TBattleshipsModel::FindTargetInLine(int i, TBattleshipCell& out) const {
  const TBattleship& s = ships[i];
  const TBattleshipField& f = fields[s.Side];
  int first = -1;
  for (int k = 0; k < s.Size && first < 0; ++k) {
    const TBattleshipCell p = s.Part(k);
    if (f.At(p.r, p.c) && f.At(p.r, p.c)->isHit) first = k;
  }
  if (first < 0) return false;
  const TBattleshipCell from = s.Part(first);
  auto along = [&](int sign, TBattleshipCell& cell) {
    // Three steps reach the far end of the largest ship, which has four parts.
    for (int d = 1; d <= 3; ++d) {
      cell = s.Rot == 0 ? TBattleshipCell{from.r, from.c + sign * d} : TBattleshipCell{from.r + sign * d, from.c};
      if (CanTileBeFiredUpon(cell.r, cell.c)) return true;
    }
    return false;
  };
  TBattleshipCell low, high;
  const bool hasLow = along(-1, low), hasHigh = along(1, high);
  if (hasLow && hasHigh) {
    out = Rand(0, 1) == 0 ? low : high;
  } else if (hasLow || hasHigh) {
    out = hasLow ? low : high;
  } else {
    return false;
  }
  return true;
}

// Gathers the open cells first and draws once, so the cost does not grow as the board fills up. It
// fails only when no open cell is left.
bool TBattleshipsModel::FindTargetRandom(TBattleshipCell& out) const {
  std::vector<TBattleshipCell> cands;
  for (const TBattleshipTile& t : fields[BattleshipPlayer].Tiles) {
    if (!t.isHit) cands.push_back({t.r, t.c});
  }
  if (cands.empty()) return false;
  out = cands[Rand(0, static_cast<int>(cands.size()) - 1)];
  return true;
}

// The first player ship afloat with hit parts is followed up: around its one hit, or along its
// line after two; a follow-up that finds nothing falls back to a random cell.
bool TBattleshipsModel::FindTarget(TBattleshipCell& out) const {
  for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
    const TBattleship& s = ships[i];
    if (s.Side != BattleshipPlayer || s.isDestroyed || !s.Placed) continue;
    int hits = 0;
    TBattleshipCell one;
    for (int k = 0; k < s.Size; ++k) {
      const TBattleshipCell p = s.Part(k);
      // There is no null test here, so a ship marked Placed must lie wholly on the board.
      if (fields[BattleshipPlayer].At(p.r, p.c)->isHit) {
        if (hits++ == 0) one = p;
      }
    }
    if (hits == 0) continue;
    if (hits == 1 ? FindTargetSingle(one, out) : FindTargetInLine(i, out)) return true;
    break;
  }
  return FindTargetRandom(out);
}

// A cell is marked hit only when its ball arrives; this covers the time in flight, so that the
// player cannot spend two shots on one cell.
bool TBattleshipsModel::IsTargeted(int side, int r, int c) const {
  return std::any_of(balls.begin(), balls.end(),
                     [&](const TCannonBall& b) { return b.TargetSide == side && b.r == r && b.c == c; });
}

bool TBattleshipsModel::CurrTile(TBattleshipCell& out) const {
  if (hasCurrTile) out = currTile;
  return hasCurrTile;
}

void TBattleshipsModel::LaunchBall(float x, float y, int side, const TBattleshipCell& target, int gun, int delay) {
  const TBattleshipField& f = fields[side];
  TCannonBall b;
  b.TargetSide = side;
  b.r = target.r;
  b.c = target.c;
  b.Ship = currShip;
  b.Gun = gun;
  b.x = b.x1 = x;
  b.y = b.y1 = y;
  b.x2 = static_cast<float>(f.x + target.c * BattleshipTileSize + 21);
  b.y2 = static_cast<float>(f.y + target.r * BattleshipTileSize + 21);
  const float xm = (b.x1 + b.x2) / 2, ym = (b.y1 + b.y2) / 2;
  const float t = std::atan2(ym, xm) - std::numbers::pi_v<float> / 2;
  b.mx = xm + 32 * std::cos(t);
  b.my = ym + 32 * std::sin(t);
  // An absolute clock time; UpdateBalls leaves the ball alone until it is reached.
  b.WaitTime = AppMilliSecs() + delay;
  balls.push_back(b);
}

void TBattleshipsModel::UpdatePlayerMove(const TBattleshipsInput& in) {
  hasCurrTile = false;
  if (movesLeft > 0) {
    const TBattleshipField& f = fields[BattleshipComputer];
    int r = 0, c = 0;
    // CellAt has to come first: it fills r and c, and only its success makes the tile lookup after
    // it valid.
    if (f.CellAt(in.x - f.x, in.y - f.y, r, c) && !f.At(r, c)->isHit && !IsTargeted(BattleshipComputer, r, c)) {
      hasCurrTile = true;
      currTile = {r, c};
    }
    // Balls from earlier shots may have sunk the last ship while shots remain, so the win is
    // tested before another is fired.
    if (CheckVictory(BattleshipComputer)) {
      End(TMiniGameEvent::Won);
      return;
    }
    if (in.hit && hasCurrTile && currShip >= 0) {
      const TBattleship& s = ships[currShip];
      // The firing part counts down with the shots: with three left the balls leave from parts 2,
      // 1 and 0.
      const TBattleshipCell from = s.Part(movesLeft - 1);
      const TBattleshipField& pf = fields[BattleshipPlayer];
      LaunchBall(static_cast<float>(pf.x + from.c * BattleshipTileSize + 21),
                 static_cast<float>(pf.y + from.r * BattleshipTileSize + 21), BattleshipComputer, currTile,
                 movesLeft - 1, BattleshipPlayerShotDelay);
      --movesLeft;
      hasCurrTile = false;
    }
  } else if (balls.empty()) {
    // Reached only when the shots are spent and the last ball has landed, so a ship sunk by that
    // ball counts before the turn can pass on.
    if (CheckVictory(BattleshipPlayer)) {
      End(TMiniGameEvent::Lost);
    } else if (CheckVictory(BattleshipComputer)) {
      End(TMiniGameEvent::Won);
    } else {
      ChangePlayer();
    }
  }
}

// The loss is tested before each shot, and a turn that finds no target ends.
void TBattleshipsModel::UpdateEnemyMove() {
  hasCurrTile = false;
  // Unlike the player, the computer has one ball in the air at a time, so FindTarget already knows
  // the result of the previous shot.
  if (balls.empty()) {
    if (CheckVictory(BattleshipComputer)) {
      End(TMiniGameEvent::Won);
      return;
    }
    if (CheckVictory(BattleshipPlayer)) {
      End(TMiniGameEvent::Lost);
      return;
    }
    if (movesLeft > 0) {
      TBattleshipCell target;
      if (FindTarget(target)) {
        LaunchBall(BattleshipEnemyGunX, BattleshipEnemyGunY, BattleshipPlayer, target, movesLeft - 1, 0);
        --movesLeft;
      } else {
        // The next frame then finds no shots left and changes sides.
        movesLeft = 0;
      }
    } else {
      ChangePlayer();
    }
  }
}

void TBattleshipsModel::Hit(int side, int r, int c) {
  TBattleshipTile* t = fields[side].At(r, c);
  if (!t) return;
  t->isHit = 1;
  if (t->Ship < 0) {
    sounds.push_back(TBattleshipsSound::BallInToWater);
    return;
  }
  sounds.push_back(TBattleshipsSound::ShipHit);
  CheckShipDestroyed(t->Ship);
}

void TBattleshipsModel::CheckShipDestroyed(int i) {
  TBattleship& s = ships[i];
  // Hit parts no longer count as working guns, so the ship sinks with its last one.
  if (s.isDestroyed || CountWorkingGuns(i) > 0) return;
  sounds.push_back(TBattleshipsSound::ShipDestroyed);
  s.isDestroyed = 1;
  TBattleshipField& f = fields[s.Side];
  for (int k = 0; k < s.Size; ++k) {
    const TBattleshipCell p = s.Part(k);
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        // Opens the ring around the wreck as well, a block of 3 by 6 cells for a four-part ship
        // away from the edge. No ship can lie there, so neither side needs to spend shots on it.
        if (TBattleshipTile* t = f.At(p.r + dr, p.c + dc)) t->isHit = 1;
      }
    }
  }
}

// The drawing pass's flight: a ball waits for its launch time, then flies along its curve and
// hits on arrival. Landed balls leave the list after the walk.
void TBattleshipsModel::UpdateBalls() {
  const int now = AppMilliSecs();
  std::vector<size_t> landed;
  for (size_t i = 0; i < balls.size(); ++i) {
    TCannonBall& b = balls[i];
    if (now < b.WaitTime) continue;
    if (!b.isStarted) {
      b.isStarted = true;
      sounds.push_back(TBattleshipsSound::FireCannon);
    }
    if (b.p < 1.0f) {
      // With a FrameDelta of 1 the flight takes about 40 frames. Because p is capped at 1, the
      // ball is drawn exactly on its target before a later frame lands it.
      b.p = std::min(1.0f, b.p + 0.025f * FrameDelta);
      b.Rotation += 5.0f * FrameDelta;
      b.x = static_cast<float>(BezierQuad(b.x1, b.x2, b.mx, b.p));
      b.y = static_cast<float>(BezierQuad(b.y1, b.y2, b.my, b.p));
      // The size swells from 1 to 1.2 at mid-flight and is back to 1 on landing.
      b.Scale = 1.0f + 0.2f * std::sin(std::numbers::pi_v<float> * b.p);
    } else {
      landed.push_back(i);
    }
  }
  for (const size_t i : landed) Hit(balls[i].TargetSide, balls[i].r, balls[i].c);
  // Erasing from the back keeps the remaining smaller indexes valid; with 0 and 2 landed, removing
  // 0 first would shift ball 2 to index 1.
  for (auto it = landed.rbegin(); it != landed.rend(); ++it) balls.erase(balls.begin() + static_cast<long>(*it));
}

// Clearing isGameEnabled stops both move routines, so the end is not found again on the next
// frame.
void TBattleshipsModel::End(TMiniGameEvent e) {
  isGameEnabled = false;
  hasCurrTile = false;
  pending = e;
}

// Ends the game from outside. Once it is over the call is ignored, so an outcome already set is
// not replaced.
void TBattleshipsModel::EndGame(TMiniGameEvent outcome) {
  if (isGameEnabled) End(outcome);
}

TMiniGameEvent TBattleshipsModel::Update(const TBattleshipsInput& in) {
  if (isGameEnabled) {
    if (isPlayerMove) {
      UpdatePlayerMove(in);
    } else {
      UpdateEnemyMove();
    }
  }
  // Runs even after the game has ended, so balls still in the air finish their flight and hit
  // marks go on fading in.
  UpdateBalls();
  for (auto& f : fields) {
    for (TBattleshipTile& t : f.Tiles) {
      if (t.isHit) t.HitAlpha = std::min(1.0f, t.HitAlpha + 0.04f * FrameDelta);
    }
  }
  // Read last, so an end found in this frame is returned at once; clearing it makes sure it is
  // reported a single time.
  const TMiniGameEvent e = pending;
  pending = TMiniGameEvent::None;
  return e;
}

std::vector<TBattleshipsSound> TBattleshipsModel::TakeSounds() {
  std::vector<TBattleshipsSound> out;
  // The swap leaves the queue empty, so each sound is handed out once.
  out.swap(sounds);
  return out;
}
