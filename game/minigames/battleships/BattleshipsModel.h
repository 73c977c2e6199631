// Rules of battleships against the computer: two 17 × 17 boards, fleets of 20 ships that never
// touch (diagonals included). In a turn the side's ship with the most working guns fires one
// shot per working gun; shots fly as cannon balls and hit on arrival. A ship whose every cell is
// hit sinks and the ring around it is marked. Sinking the other fleet first wins. No drawing:
// the screen reads boards, ships and balls and passes the pointer each frame.
#pragma once
#include <vector>

#include "game/minigames/MiniGameEvent.h"

constexpr int BattleshipRows = 17;
constexpr int BattleshipCols = 17;
constexpr int BattleshipTileSize = 42;
constexpr int BattleshipsReward = 250;
constexpr int BattleshipsShipsMulti = 2;
constexpr int BattleshipComputer = 0;
constexpr int BattleshipPlayer = 1;
constexpr int BattleshipPlayerShotDelay = 200;  // ms from the click to the launch
constexpr int BattleshipEnemyGunX = 940, BattleshipEnemyGunY = 540;
// Random tries for one ship before the side's placement starts again, and the number of such
// new starts before the fleet is laid by a fixed first-fit scan.
constexpr int BattleshipMaxTriesPerShip = 2000;
constexpr int BattleshipMaxPlacements = 20;

struct TBattleshipTile {
  int r = 0, c = 0;
  int isHit = 0;       // fired upon, or marked around a sunk ship
  float HitAlpha = 0;  // fade-in of the hit mark
  int Ship = -1;       // index into the model's ships, -1 none
  int ShipPoint = 0;   // part of the ship, 1 first
};

struct TBattleshipCell {
  int r = 0, c = 0;
  bool operator==(const TBattleshipCell&) const = default;
};

class TBattleshipField {
 public:
  int x = 0, y = 0;  // top-left on the screen
  int Rows = 0, Cols = 0;
  int Side = BattleshipComputer;
  std::vector<TBattleshipTile> Tiles;

  void Init(int rows, int cols, int side);
  bool Valid(int r, int c) const { return r >= 0 && r < Rows && c >= 0 && c < Cols; }
  TBattleshipTile* At(int r, int c) { return Valid(r, c) ? &Tiles[r * Cols + c] : nullptr; }
  const TBattleshipTile* At(int r, int c) const { return Valid(r, c) ? &Tiles[r * Cols + c] : nullptr; }
  // On the board, no ship there and none of the eight neighbours holding one.
  bool IsTileOkForShipPart(int r, int c) const;
  bool IsNeighboringShip(int r, int c) const;  // one of the eight neighbours holds a ship
  // Every part cell of a ship of size along the row (dir 0) or down the column (dir 1) is ok.
  bool ShipCanMatch(int size, int dir, int r, int c) const;
  void ClearPointers();  // no ship on any cell
  // The cell under a point relative to the board's top-left corner, or false.
  bool CellAt(int px, int py, int& r, int& c) const;
};

struct TBattleship {
  int Size = 1;
  int Rot = 0;  // 0 horizontal (parts to the right), 1 vertical (parts down)
  int r = 0, c = 0;
  int Side = BattleshipComputer;
  int isDestroyed = 0;
  bool Placed = false;
  int n() const { return Size - 1; }  // image index
  TBattleshipCell Part(int i) const { return Rot == 0 ? TBattleshipCell{r, c + i} : TBattleshipCell{r + i, c}; }
};

struct TCannonBall {
  int TargetSide = 0;
  int r = 0, c = 0;  // target cell
  int Ship = -1, Gun = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  float x = 0, y = 0;
  float p = 0;
  float Scale = 1;
  float Rotation = 0;
  int WaitTime = 0;  // application clock time of the launch
  bool isStarted = false;
};

// The pointer of one frame in screen coordinates, and mouse button 1 hit.
struct TBattleshipsInput {
  int x = -10000, y = -10000;
  bool hit = false;
};

enum class TBattleshipsSound { FireCannon, BallInToWater, ShipHit, ShipDestroyed, Wrong };

class TBattleshipsModel {
 public:
  // Where the game object stands; the boards lie left (computer) and right (player) of it.
  void SetPlacement(int objX, int objY, int distanceBetween = 64);
  // The screen's preparation: both boards, all ships and balls cleared; the game off.
  void Reset();
  // The player's board made and the player's fleet placed at random (before the start window).
  void InitPlayerField();
  // The start window's play button: the computer's board and fleet, the player moves first.
  void PrepareGame();
  // One frame: the moving side's turn, then the balls fly and hit (the launch delay on the
  // application clock, the flight by FrameDelta). Won or Lost once.
  TMiniGameEvent Update(const TBattleshipsInput& in);
  // The developer keys: the game ends at once with this outcome.
  void EndGame(TMiniGameEvent outcome);

  // The fleet of a side (ShipsMulti × 1 of 4, × 2 of 3, × 3 of 2, × 4 of 1), appended to Ships.
  std::vector<int> CreateShips(int side);
  // The side's ships placed at random so that none touch; always ends.
  void RandomizeShips(int side);
  // Places ship i with its first part on (r, c) in direction dir; the caller checked the room.
  void PutShip(int i, int dir, int r, int c);
  // Takes ship i off its board (every cell naming it emptied).
  void LiftShip(int i);
  // Moves a lifted ship i: its direction and first part only, no cell is written.
  void SetShipPlace(int i, int dir, int r, int c);

  // A ball's arrival on cell (r, c) of a side's board: the cell is hit; a ship there sinks when
  // every part is hit, and the ring around it is marked.
  void Hit(int side, int r, int c);

  int CountWorkingGuns(int ship) const;
  bool CheckVictory(int side) const;            // no ship of that side still afloat
  bool CanTileBeFiredUpon(int r, int c) const;  // on the player's board and not hit
  // The computer's next target on the player's board, false when no cell is left.
  bool FindTarget(TBattleshipCell& out) const;
  bool FindTargetSingle(const TBattleshipCell& hit, TBattleshipCell& out) const;
  bool FindTargetInLine(int ship, TBattleshipCell& out) const;
  bool FindTargetRandom(TBattleshipCell& out) const;

  TBattleshipField& Field(int side) { return fields[side]; }
  const TBattleshipField& Field(int side) const { return fields[side]; }
  const std::vector<TBattleship>& Ships() const { return ships; }
  const std::vector<TCannonBall>& CannonBalls() const { return balls; }
  bool IsGameEnabled() const { return isGameEnabled; }
  bool IsPlayerMove() const { return isPlayerMove; }
  int MovesLeft() const { return movesLeft; }
  int CurrShip() const { return currShip; }
  // The computer board's cell under the pointer that can be fired upon this frame, or false.
  bool CurrTile(TBattleshipCell& out) const;
  int GetCash() const { return BattleshipsReward; }
  std::vector<TBattleshipsSound> TakeSounds();
  void PlaySound(TBattleshipsSound s) { sounds.push_back(s); }

 private:
  void PrepareMove();
  void ChangePlayer();
  void UpdatePlayerMove(const TBattleshipsInput& in);
  void UpdateEnemyMove();
  void LaunchBall(float x, float y, int side, const TBattleshipCell& target, int gun, int delay);
  void UpdateBalls();
  void CheckShipDestroyed(int ship);
  bool IsTargeted(int side, int r, int c) const;
  bool FirstFit(int ship);
  void End(TMiniGameEvent e);

  TBattleshipField fields[2];
  std::vector<TBattleship> ships;
  std::vector<TCannonBall> balls;
  int objX = 960, objY = 540, distance = 64;
  bool isGameEnabled = false;
  bool isPlayerMove = true;
  int movesLeft = 0;
  int currShip = -1;
  bool hasCurrTile = false;
  TBattleshipCell currTile;
  TMiniGameEvent pending = TMiniGameEvent::None;
  std::vector<TBattleshipsSound> sounds;
};
