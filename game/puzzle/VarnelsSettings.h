// The puzzle's settings and tables (palette, tile and number pixel sizes, spacing) and the
// logic that owns them; the current logic and level are reached through VarnelsAccess.h.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Values.h"
#include "game/puzzle/VarnelsSizes.h"

class TAppImage;
class TVarnelsLevel;
using TAppImagePtr = std::shared_ptr<TAppImage>;
using TRGBPtr = std::shared_ptr<TRGB>;

class VarnelsSettings {
 public:
  virtual ~VarnelsSettings() = default;

  std::string Path;                        // asset folder, ending in "/"
  std::vector<TRGBPtr> RGBS;               // the palette
  // Clue number images [dark 0/1][number set][number size][number 0-25]; empty until loaded.
  std::vector<std::vector<std::vector<std::vector<TAppImagePtr>>>> NumberImg;
  std::vector<int> TileSize;                     // pixel size of each tile size index
  std::vector<TVarnelsNumberSize> NumberImgSize;  // pixel size of the number images of each size
  int CurrNumberSet = 0;
  int CurrTileSet = 0;
  int Dist5 = VarnelsDist5;
  int LineMoveTimeInterval = 0;
  float NumberAlphaWhenDone = 0.5f;
  float NumberAlphaWhenAllDone = 0.1f;
  float NumberDistanceMultiplier = VarnelsNumberDistanceMultiplier;
  int isZeroModeSensitive = 0;
  int isLoaded = 0;

  // Path = path + "VarnelsData/", then the palette.
  void Setup(const std::string& path);
  // RGBS = the palette of Path + "RGBS.txt".
  void SetupRGBS();
  // Once: the pixel size tables (left as they are when already filled, so tests can inject them).
  void SetupData();

  // Palette entry i; nullptr when i is outside the palette.
  TRGBPtr Get_RGB(int i) const;
  // NumberImg[dark, CurrNumberSet, y, n]; y = -1 is the current level's number size. nullptr
  // when there is no such image.
  TAppImagePtr Get_NumberImage(int dark, int n, int y) const;
  // Pixel size of tile size z; z = -1 is the current level's tile size. 0 outside the table.
  float Get_TileSize(int z) const;
  // Pixel size of the number images of size y; y = -1 as above. {0, 0} outside the table.
  TVarnelsNumberSize Get_NumberSize(int y) const;
  int Get_5Distance() const { return Dist5; }
};

// The puzzle logic: the settings and the level being played.
class TVarnelsLogic : public VarnelsSettings {
 public:
  std::shared_ptr<TVarnelsLevel> Level;
  int CurrHand = 1;  // 1 hand, 2 hammer
  int isHard = 0;    // rules without a profile: non-zero = Hard

  // Makes the level current, sets up the tables, and attaches the level (clue border tiles).
  void SetLevel(const std::shared_ptr<TVarnelsLevel>& level);
};
using TVarnelsLogicPtr = std::shared_ptr<TVarnelsLogic>;

// A new logic with default settings; it becomes the current logic.
TVarnelsLogicPtr NewVarnelsLogic();
