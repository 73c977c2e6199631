// The ships arranger's drags, turns and random placement.
#include "game/minigames/battleships/ShipsArrangement.h"

#include "engine/core/base/AppClock.h"

// Turns one frame of pointer and key input into moves of the player's ships on the game model.
// Update finds the ship under the pointer, then starts, follows or ends a drag, or passes a turn
// on to SwitchDir. A ship is lifted before CanPutShip tests it and is put down afterwards, at the
// new place or the old one. Prepare clears the selection and drag that these steps share.
void TShipsArrangement::Prepare() {
  over = holded = picked = -1;
  isOk = true;
}

bool TShipsArrangement::CanPutShip(int i) const {
  const TBattleship& s = game.Ships()[i];
  const TBattleshipField& f = game.Field(BattleshipPlayer);
  for (int k = 0; k < s.Size; ++k) {
    const TBattleshipCell p = s.Part(k);
    if (!f.IsTileOkForShipPart(p.r, p.c)) return false;
  }
  return true;
}

void TShipsArrangement::PickShip(int i) {
  picked = i;
  game.LiftShip(i);
}

void TShipsArrangement::Update(const TArrangerInput& in) {
  const auto& ships = game.Ships();
  over = -1;
  if (in.onCell) {
    for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
      if (ships[i].Side != BattleshipPlayer || !ships[i].Placed) continue;
      for (int k = 0; k < ships[i].Size; ++k) {
        if (ships[i].Part(k) == TBattleshipCell{in.r, in.c}) over = i;
      }
    }
  }
  if (holded >= 0) {
    // While no cell is under the pointer the ship keeps its last cell.
    if (in.down1) {
      if (in.onCell) {
        const TBattleship& s = ships[holded];
        // Moves by the pointer's step since the last frame, so the ship keeps the part it was
        // grabbed by: a ship at row 4 whose pointer goes from row 5 to 7 lands on row 6.
        game.SetShipPlace(holded, s.Rot, s.r + in.r - mouseR, s.c + in.c - mouseC);
        mouseR = in.r;
        mouseC = in.c;
      }
      isOk = CanPutShip(holded);
    } else {
      Drop();
    }
    return;
  }
  if (in.down1 && over >= 0) {
    holded = over;
    mouseR = in.r;
    mouseC = in.c;
    holdTime = AppMilliSecs();
    remR = ships[over].r;
    remC = ships[over].c;
    PickShip(over);
    isOk = CanPutShip(holded);
  } else if (in.hit2 && over >= 0) {
    picked = over;
    SwitchDir();
  } else if (in.space && picked >= 0) {
    SwitchDir();
  }
}

void TShipsArrangement::Drop() {
  const TBattleship& s = game.Ships()[holded];
  // Tests again at the moment of release. Drop leaves picked alone, so the ship stays selected for
  // turning.
  if (CanPutShip(holded)) {
    game.PutShip(holded, s.Rot, s.r, s.c);
  } else {
    game.PutShip(holded, s.Rot, remR, remC);
    ++wrongSounds;
  }
  holded = -1;
  isOk = true;
}

void TShipsArrangement::SwitchDir() {
  if (picked < 0 || holded >= 0) return;
  const TBattleship& s = game.Ships()[picked];
  // Copied before SetShipPlace changes the ship, so a refused turn can restore the old direction.
  const int r = s.r, c = s.c, rot = s.Rot;
  game.LiftShip(picked);
  game.SetShipPlace(picked, 1 - rot, r, c);
  if (CanPutShip(picked)) {
    game.PutShip(picked, 1 - rot, r, c);
  } else {
    game.PutShip(picked, rot, r, c);
    ++wrongSounds;
  }
}

void TShipsArrangement::RandomizeShips() {
  // Ends a running drag first, so that holded does not go on moving a ship the shuffle has just
  // placed.
  if (holded >= 0) Drop();
  game.RandomizeShips(BattleshipPlayer);
}

int TShipsArrangement::TakeWrongSounds() {
  const int n = wrongSounds;
  wrongSounds = 0;
  return n;
}
