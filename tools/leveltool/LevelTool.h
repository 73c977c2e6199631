// Shared code of levelmake and levelcheck: layout choice, shipped level files, the diary's
// picture file, and the checks every level passes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/solver/VarnelsPicture.h"
#include "game/puzzle/solver/VarnelsSolver.h"

namespace leveltool {

constexpr int kStages = 20;
constexpr int kLevelsPerStage = 6;
constexpr int kTutorialLevels = 4;

struct TLayout {
  int Size = 0;        // tile size index
  int NumberSize = 0;  // clue number size index
  int X = 0, Y = 0;    // grid corner ("Position")
};

// Screen rectangle taken by the grid, its clues and the clue backgrounds.
struct TExtent {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Extent for a grid with the given longest clue lists, with the grid corner at (0, 0).
TExtent LayoutExtent(int rows, int cols, int maxLeftClues, int maxTopClues, int size, int numberSize);
// Extent of a laid-out level, from the model's own positions.
TExtent LevelExtent(const TVarnelsLevel& level);
bool InsidePlayArea(const TExtent& e);
std::string ExtentText(const TExtent& e);

// Chooses the largest tile size (and a number size that suits it) at which the picture and its
// clues fit the play area, and centres it there; sizes and a position the picture fixes are
// kept. False, with the reason, when it cannot fit.
bool ChooseLayout(const TVarnelsPicture& picture, const TVarnelsClues& clues, TLayout& out, std::string& error);

// The shipped level file of a picture, as a root named `path`.
TBlockFilePtr ShippedLevelFile(const TVarnelsPicture& picture, const TLayout& layout, const std::string& path);

// The runs of a loaded level, in grid order.
TVarnelsClues CluesOfLevel(const TVarnelsLevel& level);
// One line per layer and column, then per row: "L0 C3: 1 2" (nearest the grid first).
std::string ClueLinesText(const TVarnelsLevel& level);
// Empty when line logic alone decides every cell; else why not, with the undecided cells.
std::string SolvabilityProblem(const TVarnelsClues& clues);

// "Diary/LevelPics.dat": 120 records of rows, cols and the palette numbers of the cells, as
// little-endian 32-bit ints. A level without a picture is a 1 x 1 record of one empty cell.
std::string LevelPicsBytes(const std::vector<std::optional<TVarnelsPicture>>& levels);

// File names in the data folder.
std::string LevelFileName(int stage, int level);  // "MainGame/Levels/Level-S-L.vl"
std::string TutorialFileName(int level);          // "MainGame/Levels/Tutorial-Level-N.vl"

} // namespace leveltool
