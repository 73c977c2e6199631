// What the puzzle logic asks of the play screen that owns it: play state, the cash combo,
// stars, coins, sounds, statistics, tutorial permission and the profile's options. The
// defaults stand for a plain play with no profile and no tutorial; the play screen overrides them.
#pragma once
#include <string>

class TVarnelsTile;

// Profile statistics the rules count.
constexpr int VarnelsStatTilesUncovered = 3;
constexpr int VarnelsStatTilesDoted = 4;
constexpr int VarnelsStatMistakesDone = 5;

class TVarnelsHost {
 public:
  virtual ~TVarnelsHost() = default;

  // Only the play state takes puzzle input.
  virtual bool isPlayState() { return true; }

  // The cash combo counter and the time at which it decays next (ms).
  virtual int GetCounter() { return Counter; }
  virtual void SetCounter(int value) { Counter = value; }
  virtual void SetCounterTime(int ms) { CounterTime = ms; }
  // The level's score grows by n coins.
  virtual void AddCash(int /*n*/) {}
  // A flying coin from (x, y), starting after delayMs.
  virtual void AddCoinCaption(int /*x*/, int /*y*/, int /*delayMs*/) {}
  // A mistake was made: a star drops.
  virtual void OnMistakeDone() {}
  // "Tile_Ok" or "Tile_Wrong".
  virtual void PlayGameSound(const std::string& /*name*/) {}
  // Adds n to the current profile's statistic.
  virtual void AddProfileStat(int /*index*/, int /*n*/) {}

  // Tutorial permission for the hand and the hammer on a cell.
  virtual bool isTileAvailable_SHOW(int /*r*/, int /*c*/) { return true; }
  virtual bool isTileAvailable_BRAKE(int /*r*/, int /*c*/) { return true; }
  // The tutorial's light over a tile, drawn under its covers.
  virtual void DrawTutorialTileLighter(TVarnelsTile& /*tile*/) {}

  // The screen's widget state (no button reacts to a press that began a drag).
  virtual void ClearUIObjects() {}
  // The colour of the top and left clue backgrounds.
  virtual void SetClueBacksColor(int /*r*/, int /*g*/, int /*b*/) {}

  // Profile and options. Without a current profile the logic's own isHard decides the rules.
  virtual bool HasProfile() { return false; }
  virtual int ProfileMode() { return 0; }
  virtual int ProfileTutorialLevel() { return 0; }
  virtual void SetColorOnceChanged(int /*value*/) {}
  virtual bool isDrawDotsInsteadOfColors() { return false; }
  virtual bool isRightMouseAvailable() { return false; }

  int Counter = 0;
  int CounterTime = 0;
};
