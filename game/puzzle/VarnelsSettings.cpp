// The puzzle's settings and asset tables: palette, look-ups of images and pixel sizes.
#include "game/puzzle/VarnelsSettings.h"

#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"

// Loads the palette and looks up images and pixel sizes by set and size index. The getters share
// two helpers: CurrentSize turns a size of -1 into the current level's size, and Element checks
// each index, so a set or size that was not loaded gives a null image or a zero size instead of an
// access outside the table. Callers must therefore be ready for null images.
void VarnelsSettings::SetupRGBS() { RGBS = LoadRGBSPalette(Path + "RGBS.txt"); }

TRGBPtr VarnelsSettings::Get_RGB(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= RGBS.size()) return nullptr;
  return RGBS[static_cast<size_t>(i)];
}

namespace {

// Only -1 is replaced, other values pass through for the caller to check. The flag picks the
// level's tile size or number size, which are separate indexes. With no current level the result
// is index 0.
int CurrentSize(int z, bool tile) {
  if (z != -1) return z;
  const auto level = GetCurrentVarnelsLevel();
  return level ? (tile ? level->CurrTileSize : level->CurrNumberSize) : 0;
}

template <class T>
const T* Element(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

TAppImagePtr TableImage(const TVarnelsImageTable& table, int set, int z) {
  const auto* bySet = Element(table, set);
  const auto* image = bySet ? Element(*bySet, CurrentSize(z, true)) : nullptr;
  return image ? *image : nullptr;
}

} // namespace

// Each step narrows the table by one index and passes a null on, so the first missing level ends
// the search.
TAppImagePtr VarnelsSettings::Get_NumberImage(int dark, int n, int y) const {
  const auto* byDark = Element(NumberImg, dark);
  const auto* bySet = byDark ? Element(*byDark, CurrNumberSet) : nullptr;
  const auto* bySize = bySet ? Element(*bySet, CurrentSize(y, false)) : nullptr;
  const auto* image = bySize ? Element(*bySize, n) : nullptr;
  return image ? *image : nullptr;
}

TAppImagePtr VarnelsSettings::Get_TileImage(int z) const { return TableImage(TileImg, CurrTileSet, z); }
TAppImagePtr VarnelsSettings::Get_TileImageCover(int z) const { return TableImage(TileImgCover, CurrTileSet, z); }
TAppImagePtr VarnelsSettings::Get_DotImage(int z) const { return TableImage(DotImg, CurrDotSet, z); }
TAppImagePtr VarnelsSettings::Get_DotBackImage(int z) const { return TableImage(DotBackImg, CurrDotSet, z); }
TAppImagePtr VarnelsSettings::Get_XImage(int z) const { return TableImage(XImg, CurrXSet, z); }
TAppImagePtr VarnelsSettings::Get_EmptyImage(int z) const { return TableImage(EmptyImg, CurrEmptySet, z); }

float VarnelsSettings::Get_TileSize(int z) const {
  const int* size = Element(TileSize, CurrentSize(z, true));
  return size ? static_cast<float>(*size) : 0.0f;
}

TVarnelsNumberSize VarnelsSettings::Get_NumberSize(int y) const {
  const TVarnelsNumberSize* size = Element(NumberImgSize, CurrentSize(y, false));
  return size ? *size : TVarnelsNumberSize{0, 0};
}
