// Covers of tiles and clue numbers: when each shows, the shared highlight pulse, the timed
// action covers and their creation.
#include "game/puzzle/VarnelsCovers.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"

// Pulse and target start equal, so the first update turns the target to 1 and the rise begins.
float TVarnelsTileCover::TileCoverPulse = 0.0f;
float TVarnelsTileCover::TileCoverPulseTarget = 0.0f;

void TVarnelsTileCover::UpdateTileCoverA() {
  // The comparison is exact and relies on MoveTowards stopping on the target instead of passing
  // it.
  if (TileCoverPulse == TileCoverPulseTarget) TileCoverPulseTarget = TileCoverPulseTarget == 0.0f ? 1.0f : 0.0f;
  TileCoverPulse = MoveTowards(TileCoverPulse, TileCoverPulseTarget, 0.02f, -1);
}

void TVarnelsTileCover_Over::OnUpdate() {
  const TVarnelsTilePtr over = GetVarnelsOverTile();
  isVisible = Tile && !IsAnyVarnelsTileHeld() && over.get() == Tile ? 1 : 0;
}

void TVarnelsTileCover_OverLine::OnUpdate() {
  const TVarnelsTilePtr over = GetVarnelsOverTile();
  isVisible = Tile && over && over.get() != Tile && (over->r == Tile->r || over->c == Tile->c) &&
                      !(Tile->isColor() && Tile->isUncovered)
                  ? 1
                  : 0;
}

void TVarnelsTileCover_Hold::OnUpdate() { isVisible = Tile && IsVarnelsTileHeld(Tile) ? 1 : 0; }

void TVarnelsTileCover_Action::OnUpdate() {
  // While it waits, Per is 0 and the empty image is drawn at full alpha, so the tile's new look
  // stays hidden until the delay is over.
  if (AppMilliSecs() < WaitTime) return;
  if (Per != 1.0f) {
    // The clamp makes Per reach exactly 1, which the test above needs. At pSpeed 0.1 and
    // FrameDelta 1 this takes about ten updates, and the cover is removed in the one after.
    Per = std::min(1.0f, Per + pSpeed * FrameDelta);
    return;
  }
  // OnFinish runs while Tile is still set; Free clears it last.
  OnFinish();
  TVarnelsTile* tile = Tile;
  // The tile's list held this cover; its caller keeps it alive until the update returns.
  if (tile) tile->RemoveCover(this);
  Free();
}

void TVarnelsNumberCover_Done::OnUpdate() {
  isVisible = Number && Number->isDone() ? 1 : 0;
  // Only the target is set; TVarnelsNumber::UpdateAlpha moves the alpha there in steps.
  if (isVisible) Number->dAlpha = GetNumberAlphaWhenDone();
}

namespace {

template <class Cover>
void AddActionCover(TVarnelsTile& tile, int delayMs) {
  auto cover = std::make_shared<Cover>();
  cover->isVisible = 1;
  // An absolute time: a delay of 300 added at clock 5000 starts the fade at 5300.
  cover->WaitTime = delayMs + AppMilliSecs();
  cover->SetTile(&tile);
  tile.AddCover(cover);
}

} // namespace

void AddShowOKCover(TVarnelsTile& tile, int delayMs) { AddActionCover<TVarnelsTileCover_Show_OK>(tile, delayMs); }
void AddShowXCover(TVarnelsTile& tile, int delayMs) { AddActionCover<TVarnelsTileCover_Show_X>(tile, delayMs); }
void AddBrakeOKCover(TVarnelsTile& tile, int delayMs) { AddActionCover<TVarnelsTileCover_Brake_OK>(tile, delayMs); }
void AddBrakeXCover(TVarnelsTile& tile, int delayMs) { AddActionCover<TVarnelsTileCover_Brake_X>(tile, delayMs); }
