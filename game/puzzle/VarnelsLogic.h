// The puzzle logic: reads the mouse and keys of the play screen, keeps the hover and the drag
// selection, and applies the current tool (hand or hammer) to the selected cells.
#pragma once
#include <memory>
#include <vector>

#include "game/puzzle/VarnelsCovers.h"
#include "game/puzzle/VarnelsHost.h"
#include "game/puzzle/VarnelsSettings.h"
#include "game/puzzle/VarnelsTile.h"

constexpr int VarnelsHand = 1;
constexpr int VarnelsHammer = 2;
// Combo window in ms; developer keys change it.
extern int ComboTime;

class TVarnelsLogic : public VarnelsSettings {
 public:
  TVarnelsLogic();

  std::shared_ptr<TVarnelsLevel> Level;
  TVarnelsTilePtr Over;       // tile of the current layer under the mouse this frame
  TVarnelsTilePtr LastOver;   // hover of the previous test
  TVarnelsTilePtr HoldStart;  // where the current hold began
  std::vector<TVarnelsTilePtr> HoldedList;  // tiles of the current hold, the start tile first
  int isHolded = 0;           // 0 none, 1 left press (or any press without right-button mode), 2 right press
  int WaitForRelease = 0;     // a hold was cancelled: buttons still down start nothing until all are up
  int CurrHand = VarnelsHand;
  int isHard = 0;             // rules used when no profile is current: non-zero = Hard
  int isCoverAnimating = 0;   // a tile of the current layer had an action cover this frame
  std::vector<TVarnelsTileCoverPtr> Covers_Tiles;      // prototypes: hold, hover, line highlight
  std::vector<TVarnelsNumberCoverPtr> Covers_Numbers;  // prototypes: done cross
  int CountSpecialCovers = 0;  // action covers running in the current layer this frame
  int VARNELS_EVENT_MistakeDone = 0;

  // The play screen that owns the logic (not owned); the defaults when none is set.
  void SetHost(TVarnelsHost* host);
  TVarnelsHost& Host() const;

  // Drag geometry.
  int FindDir(const TVarnelsTile& tile, int px, int py) const;
  std::vector<TVarnelsTilePtr> FindHoldedList(const TVarnelsTilePtr& start) const;
  TVarnelsTilePtr FindTileHorizontal(const TVarnelsTile& start, int px) const;
  TVarnelsTilePtr FindTileVertical(const TVarnelsTile& start, int py) const;

  // The frame.
  void UpdateOver();
  void UpdateHold();
  void UpdateTiles();
  void UpdateNumbers();
  void Update();

  // Makes the level current, sets up the tables, and attaches the level (images, covers,
  // clue border tiles, the clue backgrounds' colour).
  void SetLevel(const std::shared_ptr<TVarnelsLevel>& level);
  // A layer of the level becomes current; the hand is selected. Other values are ignored.
  void SetCurrColorByIndex(int L);
  void SwitchTool();
  void SetCurrHand(int tool) { CurrHand = tool; }
  // Sets that are not on disk are ignored.
  void SetCurrTileSet(int s);

  // 1 keep holding, -1 release now, 0 cancel.
  int isHoldedDifferent(int kind) const;
  int isTileHolded(const TVarnelsTile* tile) const;
  // The cell is coloured in some layer and resolved there.
  int isTileColoredUncovered(int r, int c) const;
  int isTileColored(int r, int c) const;
  // The tool the current hold applies: 0 without a hold.
  int GetHoldType() const;
  // Coloured, unresolved tiles of every layer (layer, row, column order) or of layer L.
  std::vector<TVarnelsTilePtr> GetAllUncoveredTiles() const;
  std::vector<TVarnelsTilePtr> GetAllUncoveredTilesForColor(int L) const;
  // 1-based position in the held list, 1 when absent.
  int GetTileHoldedNumber(const TVarnelsTile* tile) const;
  int GetCurrColor() const;

  void Varnels_Show();
  void Varnels_Brake();
  void ReleaseHand(int kind);
  void ClearHolded();
  void ClearMarks();
  void Clear();
  void ClearTilesCovers();
  void UncoverTilesAtPosition(int r, int c);
  int CatchEvent_MistakeMade();
  virtual void OnSpecialTileCoversFinished() {}

 private:
  TVarnelsHost* host_ = nullptr;
};

// A new logic with default settings; it becomes the current logic.
TVarnelsLogicPtr NewVarnelsLogic();
