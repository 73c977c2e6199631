// The battleships start window's ships arranger: on the player's board, a ship is dragged to
// another place, a selected ship turned, or the whole fleet placed at random again. Every drop
// and turn keeps the rule that ships never touch, diagonals included; a refused one puts the
// ship back where it was and plays the refusal sound. No drawing.
#pragma once
#include <vector>

#include "game/minigames/battleships/BattleshipsModel.h"

// The pointer of one frame over the arranger: the cell under it (onCell false when none) and
// the buttons and keys.
struct TArrangerInput {
  bool onCell = false;
  int r = 0, c = 0;
  bool down1 = false;  // mouse button 1 held
  bool hit2 = false;   // mouse button 2 hit
  bool space = false;  // space key hit
};

class TShipsArrangement {
 public:
  explicit TShipsArrangement(TBattleshipsModel& game) : game(game) {}

  // The window's preparation: no selected and no dragged ship.
  void Prepare();
  // One frame: the ship under the pointer, a drag begun, followed or dropped, a right click or
  // the space key turning.
  void Update(const TArrangerInput& in);
  // The rotate button and the space key: turns the selected ship about its first part.
  void SwitchDir();
  // The random button: the player's whole fleet placed again.
  void RandomizeShips();

  // Whether ship i fits where it stands: every part on the board, free, no ship around it.
  bool CanPutShip(int i) const;
  // The rotate button is enabled only while a ship is selected.
  bool CanRotate() const { return picked >= 0; }

  int OverShip() const { return over; }
  int HoldedShip() const { return holded; }
  int PickedShip() const { return picked; }
  bool IsOk() const { return isOk; }
  // The refusal sounds since the last call.
  int TakeWrongSounds();

 private:
  void PickShip(int i);
  void Drop();

  TBattleshipsModel& game;
  int over = -1, holded = -1, picked = -1;
  int mouseR = 0, mouseC = 0;
  int remR = 0, remC = 0;
  int holdTime = 0;
  bool isOk = true;
  int wrongSounds = 0;
};
