// Loading of the puzzle's asset tables from its asset folder: which sets exist on disk, the
// palette, the image tables of every set and size, and the pixel size tables.
#include <algorithm>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/Loader.h"
#include "game/puzzle/VarnelsSettings.h"
#include "platform/Files.h"

namespace {

constexpr int kVarnelsImageFlags = 6;

bool AssetExists(const std::string& url) { return plat::FileExists(ResolveUrl(url)); }

std::string SetName(const char* prefix, int s) { return std::string(prefix) + std::to_string(s); }

// One image; a missing file gives a warning and null (drawing skips null images).
TAppImagePtr LoadVarnelsImage(const std::string& url, int lazy, bool centred, bool optional) {
  // Testing for the file first keeps a missing image apart from an unreadable one. `optional`
  // silences only the first warning.
  if (!AssetExists(url)) {
    if (!optional) ReportWarning("Puzzle image '" + url + "' is missing!");
    return nullptr;
  }
  TAppImagePtr image = LoadAppImage(url, kVarnelsImageFlags, lazy);
  if (!image) {
    ReportWarning("Puzzle image '" + url + "' could not be read!");
    return nullptr;
  }
  if (centred) MidHandleAppImage(image);
  // The queued function holds its own shared pointer, so the image lives at least until the
  // function is gone.
  if (lazy == 1) QueueAsset(url, [image] { image->Load(); });
  return image;
}

} // namespace

// Each counter becomes the highest set number found plus one, not the number of sets: with sets 0
// and 2 on disk it is 3, and loading set 1 then warns and stores nulls. A set is recognised by its
// first image alone.
void VarnelsSettings::SetupCounters() {
  TileSetsCounter = DotSetsCounter = XSetsCounter = NumberSetsCounter = EmptySetsCounter = 0;
  for (int s = 0; s < MaxTileSets; ++s) {
    const std::string set = Path + SetName("Set-", s);
    if (AssetExists(set + "-Tile-0.png")) TileSetsCounter = s + 1;
    if (AssetExists(set + "-Num-0-0.png")) NumberSetsCounter = s + 1;
    if (AssetExists(set + "-Dot-0.png")) DotSetsCounter = s + 1;
    // The X images load as "-X-"; the resolver finds files regardless of letter case.
    if (AssetExists(set + "-x-0.png")) XSetsCounter = s + 1;
    if (AssetExists(set + "-Empty-0.png")) EmptySetsCounter = s + 1;
  }
}

// Rebuilds the table as [set][size]. An image that fails to load keeps its place as null, so the
// indices always match the set and size numbers.
void VarnelsSettings::LoadTable(TVarnelsImageTable& table, int sets, const std::string& prefix,
                                const std::string& kind, int lazy, bool optional) {
  // A negative count would turn into a huge size_t, hence the max.
  table.assign(static_cast<size_t>(std::max(0, sets)), std::vector<TAppImagePtr>(TileSizesCount));
  for (int s = 0; s < sets; ++s) {
    for (int z = 0; z < TileSizesCount; ++z) {
      const std::string url = Path + prefix + std::to_string(s) + "-" + kind + "-" + std::to_string(z) + ".png";
      table[static_cast<size_t>(s)][static_cast<size_t>(z)] = LoadVarnelsImage(url, lazy, false, optional);
    }
  }
}

void VarnelsSettings::SetupTiles(int lazy) {
  LoadTable(TileImg, TileSetsCounter, "Set-", "Tile", lazy, false);
  // The cover images are optional but share the tile sets' count, so both tables take the same set
  // index.
  LoadTable(TileImgCover, TileSetsCounter, "Set-", "TileCover", lazy, true);
}

void VarnelsSettings::SetupEmpty(int lazy) { LoadTable(EmptyImg, EmptySetsCounter, "Set-", "Empty", lazy, false); }
void VarnelsSettings::SetupX(int lazy) { LoadTable(XImg, XSetsCounter, "Set-", "X", lazy, false); }

// The file names run crosswise to the tables: DotImg takes the "dot-only" files and DotBackImg the
// "Dot" files. SetupCounters looks for "Dot" alone, so a set without "dot-only" files is still
// counted and warns here.
void VarnelsSettings::SetupDot(int lazy) {
  LoadTable(DotImg, DotSetsCounter, "Set-", "dot-only", lazy, false);
  LoadTable(DotBackImg, DotSetsCounter, "Set-", "Dot", lazy, false);
}

// Fills NumberImg as [dark][set][size][number]. The count comes from the light "Set-" files, so
// each light set is expected to have its "Dark_Set-" twin; images missing there warn and stay
// null.
void VarnelsSettings::SetupNumbers(int lazy) {
  NumberImg.assign(2, {});
  for (int dark = 0; dark < 2; ++dark) {
    auto& sets = NumberImg[static_cast<size_t>(dark)];
    sets.assign(static_cast<size_t>(NumberSetsCounter), {});
    for (int s = 0; s < NumberSetsCounter; ++s) {
      auto& sizes = sets[static_cast<size_t>(s)];
      // One more than MaxClueNumber because 0 has an image too.
      sizes.assign(NumberSizesCount, std::vector<TAppImagePtr>(MaxClueNumber + 1));
      for (int y = 0; y < NumberSizesCount; ++y) {
        for (int n = 0; n <= MaxClueNumber; ++n) {
          const std::string url = Path + SetName(dark ? "Dark_Set-" : "Set-", s) + "-Num-" + std::to_string(y) + "-" +
                                  std::to_string(n) + ".png";
          sizes[static_cast<size_t>(y)][static_cast<size_t>(n)] = LoadVarnelsImage(url, lazy, true, false);
        }
      }
    }
  }
}

// Path must be set before the counters, which look for files under it, and the counters before the
// loaders, which size their tables by them. `path` is joined as it stands, so unless it is empty
// it has to end in a separator.
void VarnelsSettings::Setup(const std::string& path, int lazy) {
  Path = path + "VarnelsData/";
  SetupCounters();
  SetupRGBS();
  SetupTiles(lazy);
  SetupX(lazy);
  SetupDot(lazy);
  SetupEmpty(lazy);
  SetupNumbers(lazy);
}

// Meant to run after Setup, since it measures the loaded images; without them the built-in sizes
// stay. isLoaded makes the first result final, so images loaded later no longer change the sizes.
void VarnelsSettings::SetupData() {
  if (isLoaded) return;
  if (TileSize.empty()) {
    TileSize.assign(std::begin(VarnelsTileSizes), std::end(VarnelsTileSizes));
    for (int z = 0; z < TileSizesCount; ++z) {
      // Only set 0 is measured, and its width serves as the size for every set.
      const TAppImagePtr image = TileImg.empty() ? nullptr : TileImg[0][static_cast<size_t>(z)];
      const int w = AppImageWidth(image);
      if (w <= 0) continue;
      if (w != VarnelsTileSizes[z]) {
        ReportWarning("Tile image of size " + std::to_string(z) + " is " + std::to_string(w) + " pixels wide, not " +
                      std::to_string(VarnelsTileSizes[z]) + "!");
      }
      // The real width wins over the built-in one, even after the warning.
      TileSize[static_cast<size_t>(z)] = w;
    }
  }
  if (NumberImgSize.empty()) {
    NumberImgSize.assign(std::begin(VarnelsNumberSizes), std::end(VarnelsNumberSizes));
    for (int y = 0; y < NumberSizesCount; ++y) {
      // The image of the highest clue number sets the size for all numbers of its size index. Both
      // sides must be known, or the built-in pair stays.
      const TAppImagePtr image = Get_NumberImage(0, MaxClueNumber, y);
      const int w = AppImageWidth(image), h = AppImageHeight(image);
      if (w > 0 && h > 0) NumberImgSize[static_cast<size_t>(y)] = {w, h};
    }
  }
  isLoaded = 1;
}
