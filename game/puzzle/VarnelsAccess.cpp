// The current puzzle logic and level, and the accessors the whole puzzle reaches them through.
#include "game/puzzle/VarnelsAccess.h"

#include "game/puzzle/VarnelsLevel.h"

namespace {

// Logic and level are set independently of each other, so one may exist while the other is null.
// The accessors below test the one they need and otherwise give a neutral answer such as 0,
// nullptr or -1. Both are shared owners: the level stays alive at least until another one, or
// null, is set in its place.
TVarnelsLogicPtr CurrentVarnelsLogic;
TVarnelsLevelPtr CurrentVarnelsLevel;

// The built-in tables answer while no logic exists.
const VarnelsSettings& Settings() {
  // Built on the first call, whether or not a logic exists, and kept from then on, so SetupData
  // fills this table once. The logic is itself a VarnelsSettings, and either one is returned by
  // reference, without a copy.
  static VarnelsSettings builtIn = [] {
    VarnelsSettings s;
    s.SetupData();
    return s;
  }();
  return CurrentVarnelsLogic ? *CurrentVarnelsLogic : builtIn;
}

// Maps a negative layer to the one being played. The four callers test the level before they come
// here, so the 0 for a missing level is only a last resort.
int LayerOrCurrent(int L) {
  if (L >= 0) return L;
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->CurrColor : 0;
}

} // namespace

void SetCurrentVarnelsLogic(const TVarnelsLogicPtr& logic) { CurrentVarnelsLogic = logic; }
TVarnelsLogicPtr GetCurrentVarnelsLogic() { return CurrentVarnelsLogic; }
void SetCurrentVarnelsLevel(const TVarnelsLevelPtr& level) { CurrentVarnelsLevel = level; }
TVarnelsLevelPtr GetCurrentVarnelsLevel() { return CurrentVarnelsLevel; }

TRGBPtr GetVarnelsRGB(int i) { return Settings().Get_RGB(i); }

TAppImagePtr GetVarnelsNumberImage(int dark, int number, int size) {
  return Settings().Get_NumberImage(dark, number, size);
}
TAppImagePtr GetVarnelsTileImage(int z) { return Settings().Get_TileImage(z); }
TAppImagePtr GetVarnelsTileCoverImage(int z) { return Settings().Get_TileImageCover(z); }
TAppImagePtr GetVarnelsDotImage(int z) { return Settings().Get_DotImage(z); }
TAppImagePtr GetVarnelsDotBackImage(int z) { return Settings().Get_DotBackImage(z); }
TAppImagePtr GetVarnelsXImage(int z) { return Settings().Get_XImage(z); }
TAppImagePtr GetVarnelsEmptyImage(int z) { return Settings().Get_EmptyImage(z); }

int GetVarnelsTileSize(int z) { return static_cast<int>(Settings().Get_TileSize(z)); }
TVarnelsNumberSize GetVarnelsNumberSize(int y) { return Settings().Get_NumberSize(y); }
int GetVarnelsGap() { return Settings().Get_5Distance(); }
int GetVarnelsLineMoveInterval() { return Settings().LineMoveTimeInterval; }
float GetNumberAlphaWhenDone() { return Settings().NumberAlphaWhenDone; }
float GetNumberAlphaWhenAllDone() { return Settings().NumberAlphaWhenAllDone; }
float GetNumberDistanceMultiplier() { return Settings().NumberDistanceMultiplier; }
int IsZeroModeSensitive() { return Settings().isZeroModeSensitive; }

TVarnelsTilePtr GetVarnelsTile(int L, int r, int c) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->TileAt(L, r, c) : nullptr;
}
int GetVarnelsRows() { return CurrentVarnelsLevel ? CurrentVarnelsLevel->Rows : 0; }
int GetVarnelsCols() { return CurrentVarnelsLevel ? CurrentVarnelsLevel->Cols : 0; }

int GetVarnelsHoldType() { return CurrentVarnelsLogic ? CurrentVarnelsLogic->GetHoldType() : 0; }
int GetVarnelsHoldNumber(const TVarnelsTile* tile) {
  return CurrentVarnelsLogic ? CurrentVarnelsLogic->GetTileHoldedNumber(tile) : 1;
}
TVarnelsTilePtr GetVarnelsOverTile() { return CurrentVarnelsLogic ? CurrentVarnelsLogic->Over : nullptr; }
int IsVarnelsTileHeld(const TVarnelsTile* tile) {
  return CurrentVarnelsLogic ? CurrentVarnelsLogic->isTileHolded(tile) : 0;
}
int IsAnyVarnelsTileHeld() { return CurrentVarnelsLogic && !CurrentVarnelsLogic->HoldedList.empty() ? 1 : 0; }

// The logic does the work when there is one. A level without a logic can still be resolved: its
// tiles at the cell are then cleared directly, layer by layer.
void UncoverVarnelsCell(int r, int c) {
  if (CurrentVarnelsLogic) {
    CurrentVarnelsLogic->UncoverTilesAtPosition(r, c);
  } else if (CurrentVarnelsLevel) {
    for (int L = 0; L < CurrentVarnelsLevel->Layers(); ++L)
      if (const TVarnelsTilePtr t = CurrentVarnelsLevel->TileAt(L, r, c)) t->ClearProperly();
  }
}

void ClearVarnelsRow(int r, int L) {
  if (CurrentVarnelsLevel) CurrentVarnelsLevel->ClearRow(LayerOrCurrent(L), r);
}
void ClearVarnelsColumn(int c, int L) {
  if (CurrentVarnelsLevel) CurrentVarnelsLevel->ClearColumn(LayerOrCurrent(L), c);
}
// L goes through unchanged here, unlike in the line accessors: -1 does not mean the current layer,
// and isColorDone answers 0 for it.
int IsVarnelsColorDone(int L) { return CurrentVarnelsLevel ? CurrentVarnelsLevel->isColorDone(L) : 0; }
int IsVarnelsRowUncovered(int r, int L) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->isRowUncovered(LayerOrCurrent(L), r) : 0;
}
int IsVarnelsColumnUncovered(int c, int L) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->isColUncovered(LayerOrCurrent(L), c) : 0;
}
// -1 covers three cases: no level, a cell without colour, and a coloured cell that is still
// hidden.
int GetVarnelsRevealedLayer(int r, int c) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->isTileColored(r, c) : -1;
}
int IsVarnelsCellRevealedColor(int r, int c) { return GetVarnelsRevealedLayer(r, c) >= 0 ? 1 : 0; }
int IsRowDoneInCurrentColor(int r) { return IsVarnelsRowUncovered(r, -1); }
int IsColumnDoneInCurrentColor(int c) { return IsVarnelsColumnUncovered(c, -1); }

// The host is reached through the logic, so without a logic the answer is Easy. A profile
// overrides the logic's isHard: mode 1 with tutorial level 0 is Hard, while mode 1 with tutorial
// level 2 is Easy.
int IsHardRules() {
  if (!CurrentVarnelsLogic) return 0;
  TVarnelsHost& host = CurrentVarnelsLogic->Host();
  if (!host.HasProfile()) return CurrentVarnelsLogic->isHard != 0 ? 1 : 0;
  return host.ProfileMode() != 0 && host.ProfileTutorialLevel() == 0 ? 1 : 0;
}
int IsEasyRules() { return IsHardRules() ? 0 : 1; }

// The limit is strict: 59, 59, 59 is dark, 60, 0, 0 is not. A missing colour counts as not dark.
int IsDarkColor(const TRGBPtr& rgb) { return rgb && rgb->r < 60 && rgb->g < 60 && rgb->b < 60 ? 1 : 0; }
