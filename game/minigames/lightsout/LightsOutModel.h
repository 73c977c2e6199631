// Rules of lights out: a 6 x 6 board of lamps; a click toggles a lamp and its four orthogonal
// neighbours; every lamp dark wins. No drawing: the screen reads the lamps and their fades.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "game/minigames/MiniGameEvent.h"

constexpr int LightsRows = 6;
constexpr int LightsCols = 6;
constexpr int LightsTileSize = 128;
constexpr int LightsOutReward = 500;
constexpr int LightsOutStartClicks = 8;

struct TLightsTile {
  int r = 0, c = 0;
  int Light = 0;      // 1 lit, 0 dark
  float a = 0;        // shown light, 0..1, follows Light
  float HoverA = 0;   // shown hover, 0..1
  float dHoverA = 0;  // hover target
};

class TLightsOutModel {
 public:
  TLightsOutModel();

  // A new start: every lamp cleared, then 8 clicks on random lamps (the one generator); the lit
  // lamps show at once.
  void StartGame();
  // A click on the lamp at (r, c): toggles it and its neighbours. False (nothing done) off the
  // board or once the game is over; true means the screen plays the click sound.
  bool Click(int r, int c);
  // The lamp under the mouse for the hover glow, or (-1, -1).
  void SetHover(int r, int c);
  // One frame: the fades move by FrameDelta; Won once when no lamp is lit.
  TMiniGameEvent Update();

  // The lamp at a point relative to the board's top-left corner, or false.
  static bool CellAt(int px, int py, int& r, int& c);

  const TLightsTile& Tile(int r, int c) const { return Tiles[r][c]; }
  int LitCount() const;
  bool IsGameActive() const { return isGameActive != 0; }
  // Ends the game without a win event (the screen won by other means).
  void Stop() { isGameActive = 0; }
  int GetCash() const { return LightsOutReward; }
  // The lamps the last start clicked, in order (row, column).
  const std::vector<std::pair<int, int>>& StartClicks() const { return startClicks; }

 private:
  void SetLight(int r, int c);
  void Toggle(int r, int c);

  std::array<std::array<TLightsTile, LightsCols>, LightsRows> Tiles{};
  int isGameActive = 1;
  int hoverR = -1, hoverC = -1;
  std::vector<std::pair<int, int>> startClicks;
};
