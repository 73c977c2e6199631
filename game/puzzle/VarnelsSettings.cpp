// The puzzle's settings and tables (palette, tile and number pixel sizes, spacing) and the
// logic that owns them; the current logic and level are reached through VarnelsAccess.h.
#include "game/puzzle/VarnelsSettings.h"

#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"

void VarnelsSettings::Setup(const std::string& path) {
  Path = path + "VarnelsData/";
  SetupRGBS();
}

void VarnelsSettings::SetupRGBS() { RGBS = LoadRGBSPalette(Path + "RGBS.txt"); }

void VarnelsSettings::SetupData() {
  if (isLoaded) return;
  if (TileSize.empty()) TileSize.assign(std::begin(VarnelsTileSizes), std::end(VarnelsTileSizes));
  if (NumberImgSize.empty()) NumberImgSize.assign(std::begin(VarnelsNumberSizes), std::end(VarnelsNumberSizes));
  isLoaded = 1;
}

TRGBPtr VarnelsSettings::Get_RGB(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= RGBS.size()) return nullptr;
  return RGBS[static_cast<size_t>(i)];
}

namespace {

int CurrentSize(int z, bool tile) {
  if (z != -1) return z;
  const auto level = GetCurrentVarnelsLevel();
  return level ? (tile ? level->CurrTileSize : level->CurrNumberSize) : 0;
}

template <class T>
const T* Element(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

} // namespace

TAppImagePtr VarnelsSettings::Get_NumberImage(int dark, int n, int y) const {
  const auto* byDark = Element(NumberImg, dark);
  const auto* bySet = byDark ? Element(*byDark, CurrNumberSet) : nullptr;
  const auto* bySize = bySet ? Element(*bySet, CurrentSize(y, false)) : nullptr;
  const auto* image = bySize ? Element(*bySize, n) : nullptr;
  return image ? *image : nullptr;
}

float VarnelsSettings::Get_TileSize(int z) const {
  const int* size = Element(TileSize, CurrentSize(z, true));
  return size ? static_cast<float>(*size) : 0.0f;
}

TVarnelsNumberSize VarnelsSettings::Get_NumberSize(int y) const {
  const TVarnelsNumberSize* size = Element(NumberImgSize, CurrentSize(y, false));
  return size ? *size : TVarnelsNumberSize{0, 0};
}

void TVarnelsLogic::SetLevel(const std::shared_ptr<TVarnelsLevel>& level) {
  SetCurrentVarnelsLevel(level);
  SetupData();
  Level = level;
  if (!level) return;
  level->Prepare();
  level->InitNumbersPointers();
}

TVarnelsLogicPtr NewVarnelsLogic() {
  auto logic = std::make_shared<TVarnelsLogic>();
  SetCurrentVarnelsLogic(logic);
  return logic;
}
