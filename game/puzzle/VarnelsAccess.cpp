// The current puzzle logic and level, and the accessors the whole puzzle reaches them through.
#include "game/puzzle/VarnelsAccess.h"

#include "game/puzzle/VarnelsLevel.h"

namespace {

TVarnelsLogicPtr CurrentVarnelsLogic;
TVarnelsLevelPtr CurrentVarnelsLevel;

// The built-in tables answer while no logic exists.
const VarnelsSettings& Settings() {
  static VarnelsSettings builtIn = [] {
    VarnelsSettings s;
    s.SetupData();
    return s;
  }();
  return CurrentVarnelsLogic ? *CurrentVarnelsLogic : builtIn;
}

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

int GetVarnelsTileSize(int z) { return static_cast<int>(Settings().Get_TileSize(z)); }
TVarnelsNumberSize GetVarnelsNumberSize(int y) { return Settings().Get_NumberSize(y); }
int GetVarnelsGap() { return Settings().Get_5Distance(); }
float GetNumberAlphaWhenDone() { return Settings().NumberAlphaWhenDone; }
float GetNumberAlphaWhenAllDone() { return Settings().NumberAlphaWhenAllDone; }
float GetNumberDistanceMultiplier() { return Settings().NumberDistanceMultiplier; }
int IsZeroModeSensitive() { return Settings().isZeroModeSensitive; }

TVarnelsTilePtr GetVarnelsTile(int L, int r, int c) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->TileAt(L, r, c) : nullptr;
}
int GetVarnelsRows() { return CurrentVarnelsLevel ? CurrentVarnelsLevel->Rows : 0; }
int GetVarnelsCols() { return CurrentVarnelsLevel ? CurrentVarnelsLevel->Cols : 0; }

void ClearVarnelsRow(int r, int L) {
  if (CurrentVarnelsLevel) CurrentVarnelsLevel->ClearRow(LayerOrCurrent(L), r);
}
void ClearVarnelsColumn(int c, int L) {
  if (CurrentVarnelsLevel) CurrentVarnelsLevel->ClearColumn(LayerOrCurrent(L), c);
}
int IsVarnelsColorDone(int L) { return CurrentVarnelsLevel ? CurrentVarnelsLevel->isColorDone(L) : 0; }
int IsVarnelsRowUncovered(int r, int L) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->isRowUncovered(LayerOrCurrent(L), r) : 0;
}
int IsVarnelsColumnUncovered(int c, int L) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->isColUncovered(LayerOrCurrent(L), c) : 0;
}
int GetVarnelsRevealedLayer(int r, int c) {
  return CurrentVarnelsLevel ? CurrentVarnelsLevel->isTileColored(r, c) : -1;
}
int IsRowDoneInCurrentColor(int r) { return IsVarnelsRowUncovered(r, -1); }
int IsColumnDoneInCurrentColor(int c) { return IsVarnelsColumnUncovered(c, -1); }

int IsHardRules() { return CurrentVarnelsLogic && CurrentVarnelsLogic->isHard != 0 ? 1 : 0; }
int IsEasyRules() { return IsHardRules() ? 0 : 1; }

int IsDarkColor(const TRGBPtr& rgb) { return rgb && rgb->r < 60 && rgb->g < 60 && rgb->b < 60 ? 1 : 0; }
