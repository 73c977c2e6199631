// Rules of lights out.
#include "game/minigames/lightsout/LightsOutModel.h"

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"

// Holds the lamps and separates their real state from what is shown: Toggle flips Light at once,
// while Update moves the fades after it and reports the win. The row and column stored here let
// Update match a lamp to the hover.
TLightsOutModel::TLightsOutModel() {
  for (int r = 0; r < LightsRows; ++r) {
    for (int c = 0; c < LightsCols; ++c) {
      Tiles[r][c].r = r;
      Tiles[r][c].c = c;
    }
  }
}

void TLightsOutModel::StartGame() {
  for (auto& row : Tiles) {
    for (auto& t : row) t.Light = 0, t.a = 0, t.HoverA = 0, t.dHoverA = 0;
  }
  startClicks.clear();
  // The start can always be solved: two toggles of a lamp cancel and order does not matter, so
  // repeating these clicks darkens the board.
  for (int i = 0; i < LightsOutStartClicks; ++i) {
    const int r = Rand(0, LightsRows - 1);
    const int c = Rand(0, LightsCols - 1);
    startClicks.emplace_back(r, c);
    Toggle(r, c);
  }
  for (auto& row : Tiles) {
    for (auto& t : row) t.a = t.Light ? 1.0f : 0.0f;
  }
  isGameActive = 1;
}

void TLightsOutModel::SetLight(int r, int c) {
  // Toggle relies on this at the edges: a corner click flips three lamps.
  if (r < 0 || r >= LightsRows || c < 0 || c >= LightsCols) return;
  Tiles[r][c].Light = 1 - Tiles[r][c].Light;
}

void TLightsOutModel::Toggle(int r, int c) {
  SetLight(r - 1, c);
  SetLight(r + 1, c);
  SetLight(r, c - 1);
  SetLight(r, c + 1);
  SetLight(r, c);
}

bool TLightsOutModel::Click(int r, int c) {
  if (!isGameActive || r < 0 || r >= LightsRows || c < 0 || c >= LightsCols) return false;
  Toggle(r, c);
  return true;
}

void TLightsOutModel::SetHover(int r, int c) {
  const bool on = r >= 0 && r < LightsRows && c >= 0 && c < LightsCols;
  hoverR = on ? r : -1;
  hoverC = on ? c : -1;
}

TMiniGameEvent TLightsOutModel::Update() {
  for (auto& row : Tiles) {
    for (auto& t : row) {
      t.dHoverA = (isGameActive && t.r == hoverR && t.c == hoverC) ? 1.0f : 0.0f;
      t.HoverA = MoveTowards(t.HoverA, t.dHoverA, 0.1f, -1);
      t.a = MoveTowards(t.a, t.Light ? 1.0f : 0.0f, 0.1f, -1);
    }
  }
  // Light is tested, not the fade, so the win comes while the last lamps still glow.
  if (isGameActive && LitCount() == 0) {
    isGameActive = 0;
    return TMiniGameEvent::Won;
  }
  return TMiniGameEvent::None;
}

bool TLightsOutModel::CellAt(int px, int py, int& r, int& c) {
  // Tested before dividing, as -5 / 128 is 0 and would hit the first row or column.
  if (px < 0 || py < 0) return false;
  r = py / LightsTileSize;
  c = px / LightsTileSize;
  return r < LightsRows && c < LightsCols;
}

int TLightsOutModel::LitCount() const {
  int n = 0;
  for (const auto& row : Tiles) {
    for (const auto& t : row) n += t.Light;
  }
  return n;
}
