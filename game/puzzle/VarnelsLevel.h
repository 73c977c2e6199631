// Puzzle level model: colour layers of tiles, clue lines and clues, layout, done tests, the
// level file (shipped and saved form) and the palette reader.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "game/puzzle/VarnelsCovers.h"
#include "game/puzzle/VarnelsSettings.h"
#include "game/puzzle/VarnelsTile.h"

// One clue: one run of consecutive cells of a layer in a row or column.
class TVarnelsNumber {
 public:
  int rc = 0;            // index of its row or column
  int CurrSize = 0;      // number size index
  int ColorInd = 0;      // its layer
  int isHorizontal = 0;  // 1 row clue (left of the grid), 0 column clue (above it)
  int x = 0, y = 0;      // centre of the number on screen
  std::vector<TVarnelsTilePtr> Tiles;  // the run in grid order; empty for the "0" clue
  TVarnelsTilePtr BorderTile[2];       // cell before and after the run; nullptr at the edge
  std::string NumString;
  int NumIndex = 0;  // run length
  TRGBPtr Color;
  TAppImagePtr Image;
  float Alpha = 1.0f, dAlpha = 1.0f;
  float Scale = 1.0f, Rotation = 0.0f;
  std::vector<TVarnelsNumberCoverPtr> Covers;

  // Backgrounds of the hovered clue line: [0] column, [1] row.
  static TAppImagePtr NumberBackImages[2];

  // Unhooks its covers and empties its lists.
  void Free();
  void Init();
  void InitPointers();
  // Frees and drops its covers, then one new cover of each prototype's class, given this clue.
  void InitCovers(const std::vector<TVarnelsNumberCoverPtr>& prototypes);
  // Alpha towards its target, the image (and its light copy on dark layers), the covers.
  void Draw();
  // Moves Alpha towards dAlpha by 0.025 x FrameDelta without overshooting.
  void UpdateAlpha();
  void Update() {}
  void SetPosition(int px, int py) {
    x = px;
    y = py;
  }
  int is0Done() const;
  int isDone() const;
  int isDoneTileOnly() const;
  int isBorderTileDone(int i) const;
  // Red < 160, green < 160, blue < 200 (drawing).
  int isDark() const;
  void OnPrepare();
  void OnMouseEnter();
  void OnMouseLeave();
  void OnMouseHover();
};
using TVarnelsNumberPtr = std::shared_ptr<TVarnelsNumber>;

// The clues of one row or column of one layer, nearest the grid first.
class TVarnelsNumberLine {
 public:
  int isHorizontal = 0;
  int rc = 0;
  std::vector<TVarnelsNumberPtr> Numbers;
  int CurrSize = 0;
  TRGBPtr Color;
  int ColorInd = 0;
  int isDoneNow = 0;
  int isHover = 0;

  // Every clue's NumString followed by " ".
  std::string ToString() const;
  void Free();
  // Copies the line's values into every clue, then each clue's Init.
  void Init();
  void InitPointers();
  void InitInstances(const std::vector<TVarnelsNumberCoverPtr>& prototypes);
  // The hover background (while isHover), then every clue.
  void DrawColumnBack();
  void DrawRowBack();
  void DrawBack();
  void Draw();
  void OnPrepare();
  int GetMinX() const;
  int GetMinY() const;
  // Places the clues outwards from (x, y); the size argument is not used.
  void SetPosition(int size, int px, int py);
  void Update();
  int isDone() const { return isDoneNow; }
  void Clear();
};
using TVarnelsNumberLinePtr = std::shared_ptr<TVarnelsNumberLine>;

class TVarnelsLevel {
 public:
  int CurrTileSize = 0;
  int CurrNumberSize = 0;
  int CurrColor = 0;
  int Mistakes = 0;
  int MaxMistakes = DefaultMaxMistakes;
  int Minutes = 0, Seconds = 0;
  int SecondsForStars = 0;
  int Score = 0;
  int Hints = 0;
  int StarsLost = 0;
  float CurrX = 0, CurrY = 0;
  float Width = 0, Height = 0;
  int Rows = 0, Cols = 0;
  std::vector<std::vector<std::vector<TVarnelsTilePtr>>> Tile;  // [layer][row][column]
  std::vector<TRGBPtr> Colors;                                  // palette entry of each layer
  std::vector<int> ColorsIndex;                                 // palette number of each layer
  std::vector<std::vector<TVarnelsNumberLinePtr>> TopNumbers;   // [layer][column]
  std::vector<std::vector<TVarnelsNumberLinePtr>> LeftNumbers;  // [layer][row]

  int Layers() const { return static_cast<int>(ColorsIndex.size()); }
  // Tile [L, r, c]; nullptr outside the level.
  TVarnelsTilePtr TileAt(int L, int r, int c) const;

  void Free();
  // Every layer: a coloured tile gets the hand (its action covers jump to their end), any
  // other the hammer.
  void CheatResolve(int r, int c);
  void AddMistake() { ++Mistakes; }
  void InitColors(int n);
  void InitTileArray();
  void InitNumbersArrays();
  // Border tiles of every clue (this level must be the current level).
  void InitNumbersPointers();
  // Every tile's covers from the logic's tile cover prototypes, every clue's from its number ones.
  void InitInstances(const TVarnelsLogic& logic);
  void SetSettings(int tileSize, int numberSize, int rows, int cols);
  void SetPosition(float x, float y);
  void SetSize(int k);
  void SetNumberSize(int k);
  void CalculatePosition();
  int GetFirstTileX() const;
  int GetFirstTileY() const;
  int GetCurrTileSize() const;
  int GetTileColorIndex(int r, int c) const;
  TRGBPtr GetCurrColorRGB() const;
  TRGBPtr GetColorRGB(int L) const;
  // Drawing colour = the current layer's colour.
  void SetColorToCurrent() const;
  // The layer with palette number n: 0 (GetColorArrayIndex) or -1 (GetColorNumberByIndex) when none.
  int GetColorArrayIndex(int n) const;
  int GetColorNumberByIndex(int n) const;
  int NumbersWidth() const;
  int NumbersHeight() const;
  void ClearRow(int L, int r);
  void ClearColumn(int L, int c);
  void BuildTopNumbers(int L);
  void BuildLeftNumbers(int L);
  void BuildNumberLines(int L, int isHorizontal);
  void BuildNumbers();
  void Prepare();
  // The tile of the current layer under the point: the tile that contains it, else the first
  // (rows from the top, columns from the left) whose hit box with its tolerance does; nullptr if none.
  TVarnelsTilePtr FindHoverTile(int px, int py) const;
  int isRowUncovered(int L, int r) const;
  int isColUncovered(int L, int c) const;
  int isTileColored(int r, int c) const;
  int isColorDone(int L) const;
  int isColorIndexCurrentColor(int n) const;
  int isTileColorCurrentColor(int r, int c) const;

  void SaveColors(const TBlockFilePtr& block) const;
  void SaveData(const TBlockFilePtr& block) const;
  void SaveTiles(const TBlockFilePtr& block) const;
  void Save(const TBlockFilePtr& root) const;
  void LoadColors(const std::string& text);
  void LoadData(const TBlockFilePtr& block);
  void LoadSavedTiles(const TBlockFilePtr& block);
  void LoadTiles(const TBlockFilePtr& block);
  void Load(const TBlockFilePtr& root);
};
using TVarnelsLevelPtr = std::shared_ptr<TVarnelsLevel>;

// Problems that make a level file unplayable (empty when it is sound): Dims 1-25 each, 1-4
// distinct layers within a palette of `paletteCount` colours, size indices in their tables,
// every row of the right length with numbers of the level's layers, and in the saved form
// each tile's colour index -1 or its layer's and every cell coloured in at most one layer.
std::vector<std::string> ValidateVarnelsLevelFile(const TBlockFilePtr& root, int paletteCount);

// Reads a parsed level file into a new level and makes it current; nullptr, with the problems
// reported (and added to `problems` when given), when it is unplayable or no palette is loaded.
TVarnelsLevelPtr LoadVarnelsLevel(const TBlockFilePtr& root, const std::string& name,
                                  std::vector<std::string>* problems = nullptr);
// Loads a level file and makes the level current. nullptr, with the problems reported (and
// added to `problems` when given), when the file is missing or unplayable or no palette is loaded.
TVarnelsLevelPtr LoadVarnelsLevelFile(const std::string& url,
                                      std::vector<std::string>* problems = nullptr);
// Writes the level in its saved form, atomically. False (reported) when it cannot be written.
bool SaveVarnelsLevelFile(const TVarnelsLevel& level, const std::string& url);
// Reads a palette file; entries missing in it are black. Empty (reported) when unreadable.
std::vector<TRGBPtr> LoadRGBSPalette(const std::string& url);
// A 15 x 15 test level of nested frames in palette indices 1, 2 and 4.
TVarnelsLevelPtr BuildTestVarnelsLevel();
