// The current puzzle logic and level, and the accessors the whole puzzle reaches them through.
#pragma once
#include <memory>

#include "game/puzzle/VarnelsLogic.h"
#include "game/puzzle/VarnelsSettings.h"
#include "game/puzzle/VarnelsTile.h"

void SetCurrentVarnelsLogic(const TVarnelsLogicPtr& logic);
TVarnelsLogicPtr GetCurrentVarnelsLogic();
void SetCurrentVarnelsLevel(const std::shared_ptr<TVarnelsLevel>& level);
std::shared_ptr<TVarnelsLevel> GetCurrentVarnelsLevel();

// Palette entry i of the current logic; nullptr outside the palette or without a logic.
TRGBPtr GetVarnelsRGB(int i);
TAppImagePtr GetVarnelsNumberImage(int dark, int number, int size);
// Images of tile size z (-1: the current level's) in the selected sets; nullptr when none.
TAppImagePtr GetVarnelsTileImage(int z);
TAppImagePtr GetVarnelsTileCoverImage(int z);
TAppImagePtr GetVarnelsDotImage(int z);
TAppImagePtr GetVarnelsDotBackImage(int z);
TAppImagePtr GetVarnelsXImage(int z);
TAppImagePtr GetVarnelsEmptyImage(int z);
// Pixel size of tile size z (-1: the current level's); the built-in table without a logic.
int GetVarnelsTileSize(int z);
// Pixel size of the clue number images of size y (-1: the current level's), as above.
TVarnelsNumberSize GetVarnelsNumberSize(int y);
int GetVarnelsGap();
int GetVarnelsLineMoveInterval();
float GetNumberAlphaWhenDone();
float GetNumberAlphaWhenAllDone();
float GetNumberDistanceMultiplier();
int IsZeroModeSensitive();

// Tile [L, r, c] of the current level; nullptr outside it.
TVarnelsTilePtr GetVarnelsTile(int L, int r, int c);
int GetVarnelsRows();
int GetVarnelsCols();
// The logic's hold type, the tile's position in the hold, the hovered tile.
int GetVarnelsHoldType();
int GetVarnelsHoldNumber(const TVarnelsTile* tile);
TVarnelsTilePtr GetVarnelsOverTile();
int IsVarnelsTileHeld(const TVarnelsTile* tile);
int IsAnyVarnelsTileHeld();
// Resolves the cell in every layer of the current level.
void UncoverVarnelsCell(int r, int c);
// Resolve every cell of a line in layer L of the current level; L < 0 is the current layer.
void ClearVarnelsRow(int r, int L);
void ClearVarnelsColumn(int c, int L);
int IsVarnelsColorDone(int L);
int IsVarnelsRowUncovered(int r, int L);
int IsVarnelsColumnUncovered(int c, int L);
// The current level's isTileColored: the layer whose colour is revealed there, else -1.
int GetVarnelsRevealedLayer(int r, int c);
// The cell's colour is revealed in some layer.
int IsVarnelsCellRevealedColor(int r, int c);
// Every tile of the line in the current layer is resolved.
int IsRowDoneInCurrentColor(int r);
int IsColumnDoneInCurrentColor(int c);

// With a current profile: Hard when its Mode is not 0 outside the tutorial. Without one: the
// current logic's isHard (Easy without a logic).
int IsHardRules();
int IsEasyRules();
// Red, green and blue all below 60.
int IsDarkColor(const TRGBPtr& rgb);
