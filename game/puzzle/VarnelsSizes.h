// Pixel sizes of tiles and clue numbers, and the play area the grid and its clues fit in.
// The puzzle's images are drawn at these sizes; the level tool lays levels out with them.
#pragma once

constexpr int TileSizesCount = 7;
constexpr int NumberSizesCount = 6;
constexpr int MaxClueNumber = 25;  // highest clue number with an image; also the largest grid side
constexpr int DefaultMaxMistakes = 5;

// Tile image width and height of each tile size index.
constexpr int VarnelsTileSizes[TileSizesCount] = {24, 30, 36, 44, 52, 62, 72};

// Every clue number image (0 to 25) of one number size index has this width and height.
struct TVarnelsNumberSize {
  int w;
  int h;
};
constexpr TVarnelsNumberSize VarnelsNumberSizes[NumberSizesCount] = {
    {16, 13}, {20, 16}, {24, 19}, {30, 24}, {38, 30}, {48, 38}};

constexpr int VarnelsDist5 = 2;                             // gap before every fifth row and column
constexpr float VarnelsNumberDistanceMultiplier = 1.3f;     // clue spacing per number image

// Where the grid, its clues and their backgrounds go on the 1920 x 1080 play screen; the
// panels stand right of it.
struct TVarnelsArea {
  int x;
  int y;
  int w;
  int h;
};
constexpr TVarnelsArea VarnelsPlayArea = {30, 30, 1460, 1020};
