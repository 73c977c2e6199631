// The puzzle's settings and asset tables: palette, tile, dot, X, empty and clue number images
// of every set and size, tile and number pixel sizes, spacing and clue alphas.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"
#include "game/puzzle/VarnelsSizes.h"

class TAppImage;
class TVarnelsLevel;
class TVarnelsLogic;
using TAppImagePtr = std::shared_ptr<TAppImage>;
using TRGBPtr = std::shared_ptr<TRGB>;
using TVarnelsLogicPtr = std::shared_ptr<TVarnelsLogic>;

constexpr int MaxTileSets = 5;  // set numbers probed on disk

// Images of one kind: [set][size].
using TVarnelsImageTable = std::vector<std::vector<TAppImagePtr>>;

class VarnelsSettings {
 public:
  virtual ~VarnelsSettings() = default;

  std::string Path;                        // asset folder, ending in "/"
  std::vector<TRGBPtr> RGBS;               // the palette
  // Clue number images [dark 0/1][number set][number size][number 0-25]; empty until loaded.
  std::vector<std::vector<std::vector<std::vector<TAppImagePtr>>>> NumberImg;
  TVarnelsImageTable TileImg;       // tile images
  TVarnelsImageTable TileImgCover;  // optional overlay of revealed tiles (null where a set has none)
  TVarnelsImageTable DotImg;        // the dot, drawn in a colour
  TVarnelsImageTable DotBackImg;    // the dot's background
  TVarnelsImageTable XImg;          // the mistake X
  TVarnelsImageTable EmptyImg;      // a hidden cell
  std::vector<int> TileSize;                     // pixel size of each tile size index
  std::vector<TVarnelsNumberSize> NumberImgSize;  // pixel size of the number images of each size
  int CurrNumberSet = 0;
  int CurrTileSet = 0;
  int CurrDotSet = 0;
  int CurrXSet = 0;
  int CurrEmptySet = 0;
  int Dist5 = VarnelsDist5;
  int LineMoveTimeInterval = 0;
  float NumberAlphaWhenDone = 0.5f;
  float NumberAlphaWhenAllDone = 0.1f;
  float NumberDistanceMultiplier = VarnelsNumberDistanceMultiplier;
  // Sets found on disk: the highest set number found plus one.
  int TileSetsCounter = 0;
  int DotSetsCounter = 0;
  int XSetsCounter = 0;
  int NumberSetsCounter = 0;
  int EmptySetsCounter = 0;
  int isZeroModeSensitive = 0;
  int isLoaded = 0;

  // Probes "Set-<s>-Tile-0.png" and the like under Path for s = 0 .. MaxTileSets-1.
  void SetupCounters();
  // RGBS = the palette of Path + "RGBS.txt".
  void SetupRGBS();
  // The image tables of every set found and every size (flags 6); lazy 1 also queues them
  // for the incremental loader. Number images get a centred handle.
  void SetupNumbers(int lazy);
  void SetupTiles(int lazy);
  void SetupEmpty(int lazy);
  void SetupX(int lazy);
  void SetupDot(int lazy);
  // Path = path + "VarnelsData/", then counters, palette and every image table.
  void Setup(const std::string& path, int lazy = 0);
  // Once: the pixel size tables. A tile size is the width of set 0's tile image when it is
  // loaded, else the built-in size; tables filled before (tests) are kept.
  void SetupData();

  // Palette entry i; nullptr when i is outside the palette.
  TRGBPtr Get_RGB(int i) const;
  // NumberImg[dark, CurrNumberSet, y, n]; y = -1 is the current level's number size. nullptr
  // when there is no such image.
  TAppImagePtr Get_NumberImage(int dark, int n, int y) const;
  // The image of size z in the selected set of its kind; z = -1 is the current level's tile
  // size. nullptr when there is none.
  TAppImagePtr Get_TileImage(int z) const;
  TAppImagePtr Get_TileImageCover(int z) const;
  TAppImagePtr Get_DotImage(int z) const;
  TAppImagePtr Get_DotBackImage(int z) const;
  TAppImagePtr Get_XImage(int z) const;
  TAppImagePtr Get_EmptyImage(int z) const;
  // Pixel size of tile size z; z = -1 is the current level's tile size. 0 outside the table.
  float Get_TileSize(int z) const;
  // Pixel size of the number images of size y; y = -1 as above. {0, 0} outside the table.
  TVarnelsNumberSize Get_NumberSize(int y) const;
  int Get_5Distance() const { return Dist5; }

 private:
  void LoadTable(TVarnelsImageTable& table, int sets, const std::string& prefix, const std::string& kind, int lazy,
                 bool optional);
};
