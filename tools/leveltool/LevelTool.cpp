// Shared code of levelmake and levelcheck: layout choice, shipped level files, the diary's
// picture file, and the checks every level passes.
#include "tools/leveltool/LevelTool.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/base/Convert.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsSizes.h"

namespace leveltool {

namespace {

// The longest list over all layers together, because LayoutExtent reserves one clue depth for the
// whole side of the grid.
int LongestList(const std::vector<std::vector<TVarnelsRuns>>& lines) {
  size_t longest = 1;  // an empty line still shows its "0"
  for (const auto& layer : lines) {
    for (const auto& runs : layer) longest = std::max(longest, runs.size());
  }
  return static_cast<int>(longest);
}

// The number size drawn with a tile size: the largest whose images are at most 2/3 of a tile wide.
int PairedNumberSize(int size) {
  // Comparing w * 3 with w * 2 keeps the 2/3 test in whole numbers: a 30 pixel tile takes numbers
  // up to 20 wide (60 <= 60), not 21. The last index that fits wins, so the result is the largest
  // only while widths grow with the index. When none fits, size 0 is used.
  const int w = GetVarnelsTileSize(size);
  int best = 0;
  for (int n = 0; n < NumberSizesCount; ++n) {
    if (GetVarnelsNumberSize(n).w * 3 <= w * 2) best = n;
  }
  return best;
}

// Writes the low byte first whatever the byte order of the machine: 258 becomes 2, 1, 0, 0. The
// unsigned copy keeps the shifts well defined for negative values.
void AppendInt(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

} // namespace

TExtent LayoutExtent(int rows, int cols, int maxLeftClues, int maxTopClues, int size, int numberSize) {
  const int w = GetVarnelsTileSize(size);
  const int half = w / 2;
  const int gap = GetVarnelsGap();
  const TVarnelsNumberSize number = GetVarnelsNumberSize(numberSize);
  const float mult = GetNumberDistanceMultiplier();
  const int stepH = static_cast<int>(mult * static_cast<float>(number.w));
  const int stepV = static_cast<int>(mult * static_cast<float>(number.h));
  // With a 30 pixel tile, a gap of 2, a step of 20 and 3 left clues, Left is 2 - 15 - 40 - 30 =
  // -83. Left and Top are normally negative, as the clues lie before the corner.
  TExtent e;
  // The clue backgrounds reach one tile beyond the outermost clue centre.
  e.Left = gap - half - (maxLeftClues - 1) * stepH - w;
  e.Top = gap - half - (maxTopClues - 1) * stepV - w;
  // One gap is counted for each started block of five: 10 columns give 9 / 5 + 1 = 2 gaps, 11
  // columns give 3.
  e.Right = gap * ((cols - 1) / 5 + 1) + cols * w;
  e.Bottom = gap * ((rows - 1) / 5 + 1) + rows * w;
  return e;
}

TExtent LevelExtent(const TVarnelsLevel& level) {
  // In doubles, clamped to the int range: a position of any size lands far outside the area.
  const double w = level.GetCurrTileSize();
  const double x = level.CurrX, y = level.CurrY;
  TExtent e;
  // The extra tile is the reach of the clue backgrounds, as in LayoutExtent; the two must agree,
  // or a level placed by ChooseLayout could fail the check on the loaded level.
  e.Left = TruncToInt(x - level.NumbersWidth() - w);
  e.Top = TruncToInt(y - level.NumbersHeight() - w);
  e.Right = TruncToInt(x + level.Width);
  e.Bottom = TruncToInt(y + level.Height);
  return e;
}

// Touching the border counts as inside, on all four sides.
bool InsidePlayArea(const TExtent& e) {
  const TVarnelsArea& a = VarnelsPlayArea;
  return e.Left >= a.x && e.Top >= a.y && e.Right <= a.x + a.w && e.Bottom <= a.y + a.h;
}

std::string ExtentText(const TExtent& e) {
  return std::to_string(e.Left) + "," + std::to_string(e.Top) + " - " + std::to_string(e.Right) + "," +
         std::to_string(e.Bottom);
}

// Sizes are tried from the largest down and the first fit is taken. `out` is written only on
// success and `error` only on failure.
bool ChooseLayout(const TVarnelsPicture& picture, const TVarnelsClues& clues, TLayout& out, std::string& error) {
  const int maxLeft = LongestList(clues.RowRuns), maxTop = LongestList(clues.ColRuns);
  const TVarnelsArea& area = VarnelsPlayArea;
  for (int size = TileSizesCount - 1; size >= 0; --size) {
    // A negative Size leaves the choice open; otherwise just that one size is tried.
    if (picture.Size >= 0 && size != picture.Size) continue;
    const int paired = PairedNumberSize(size);
    // The paired number size goes first, then one step smaller, which may let long clue lists fit
    // without shrinking the tiles. At paired size 0 there is no smaller step.
    for (int number = paired; number >= std::max(0, paired - 1); --number) {
      const int n = picture.NumberSize >= 0 ? picture.NumberSize : number;
      const TExtent e = LayoutExtent(picture.Grid.Rows, picture.Grid.Cols, maxLeft, maxTop, size, n);
      if (picture.HasPosition) {
        // The extent is measured from a corner at (0, 0), so a fixed position simply shifts it.
        const TExtent at{e.Left + picture.PositionX, e.Top + picture.PositionY, e.Right + picture.PositionX,
                         e.Bottom + picture.PositionY};
        if (!InsidePlayArea(at)) continue;
        out = {size, n, picture.PositionX, picture.PositionY};
        return true;
      }
      const int width = e.Right - e.Left, height = e.Bottom - e.Top;
      if (width > area.w || height > area.h) continue;
      // Left and Top are subtracted because the position is that of the grid corner, not of the
      // whole extent. In an area 1000 wide starting at 0, an extent from -83 to 317 is 400 wide,
      // so X is 0 + 300 + 83 = 383 and the clues begin at 300.
      out = {size, n, area.x + (area.w - width) / 2 - e.Left, area.y + (area.h - height) / 2 - e.Top};
      return true;
    }
  }
  error = picture.HasPosition ? "the grid and its clues do not fit the play area at the given position"
                              : "the grid and its clues do not fit the play area at any size";
  return false;
}

// Builds the block tree in memory only; the caller saves it.
TBlockFilePtr ShippedLevelFile(const TVarnelsPicture& picture, const TLayout& layout, const std::string& path) {
  // The data block of a fresh level, written by the level's own saver.
  TVarnelsLevel fresh;
  fresh.ColorsIndex = picture.ColorNumbers;
  fresh.CurrTileSize = layout.Size;
  fresh.CurrNumberSize = layout.NumberSize;
  fresh.Rows = picture.Grid.Rows;
  fresh.Cols = picture.Grid.Cols;
  fresh.CurrX = static_cast<float>(layout.X);
  fresh.CurrY = static_cast<float>(layout.Y);
  fresh.Hints = 3;
  const TBlockFilePtr root = NewBlockFile(path);
  fresh.SaveData(NewBlockFile("Data", root));
  const TBlockFilePtr rows = NewBlockFile("Rows", root);
  for (int r = 0; r < picture.Grid.Rows; ++r) {
    std::string row;
    for (int c = 0; c < picture.Grid.Cols; ++c) {
      // Cells are separated by single spaces with none at the end, such as "0 3 3 0", under the
      // keys Row0, Row1 and so on.
      if (c > 0) row += ' ';
      row += std::to_string(picture.PaletteNumberAt(r, c));
    }
    SetBlockString(rows, "Row" + std::to_string(r), row);
  }
  return root;
}

TVarnelsClues CluesOfLevel(const TVarnelsLevel& level) {
  TVarnelsClues clues;
  clues.Rows = level.Rows;
  clues.Cols = level.Cols;
  clues.Layers = level.Layers();
  auto runs = [](const TVarnelsNumberLinePtr& line) {
    TVarnelsRuns out;
    if (!line) return out;
    // The level keeps its numbers nearest the grid first, so they are read backwards: 3, 1 becomes
    // the runs 1, 3.
    for (auto it = line->Numbers.rbegin(); it != line->Numbers.rend(); ++it) {
      // A number without tiles stands for no run, so a line holding nothing else gives an empty
      // list.
      if (!(*it)->Tiles.empty()) out.push_back((*it)->NumIndex);
    }
    return out;
  };
  clues.RowRuns.assign(static_cast<size_t>(clues.Layers), std::vector<TVarnelsRuns>(static_cast<size_t>(level.Rows)));
  clues.ColRuns.assign(static_cast<size_t>(clues.Layers), std::vector<TVarnelsRuns>(static_cast<size_t>(level.Cols)));
  // The bound comes from LeftNumbers alone, so TopNumbers must hold as many layers. Layers beyond
  // it keep the empty lists assigned above.
  for (int L = 0; L < clues.Layers && static_cast<size_t>(L) < level.LeftNumbers.size(); ++L) {
    for (int r = 0; r < level.Rows; ++r) clues.RowRuns[L][r] = runs(level.LeftNumbers[L][r]);
    for (int c = 0; c < level.Cols; ++c) clues.ColRuns[L][c] = runs(level.TopNumbers[L][c]);
  }
  return clues;
}

std::string ClueLinesText(const TVarnelsLevel& level) {
  std::string text;
  auto line = [&text](const std::string& head, const TVarnelsNumberLinePtr& numbers) {
    text += head + ": ";
    if (numbers) {
      for (size_t i = 0; i < numbers->Numbers.size(); ++i) {
        if (i > 0) text += ' ';
        text += numbers->Numbers[i]->NumString;
      }
    }
    text += '\n';
  };
  for (int L = 0; L < level.Layers(); ++L) {
    const std::string layer = "L" + std::to_string(L);
    for (int c = 0; c < level.Cols; ++c) line(layer + " C" + std::to_string(c), level.TopNumbers[L][c]);
    for (int r = 0; r < level.Rows; ++r) line(layer + " R" + std::to_string(r), level.LeftNumbers[L][r]);
  }
  return text;
}

std::string SolvabilityProblem(const TVarnelsClues& clues) {
  const TVarnelsSolveResult result = SolveVarnelsClues(clues);
  // Tested first, so that clues no picture fits get their own message rather than a list of
  // undecided cells.
  if (result.Contradiction) return "no picture fits the clues";
  if (result.Solved) return "";
  return "not solvable by line logic alone; " + std::to_string(result.Undecided.size()) +
         " undecided cells (row,column): " + DescribeUndecided(result);
}

std::string LevelPicsBytes(const std::vector<std::optional<TVarnelsPicture>>& levels) {
  std::string out;
  for (const auto& level : levels) {
    // A record carries no stage or level number, so its order alone tells which level it belongs
    // to. Leaving out a missing level would shift all the records after it.
    if (!level) {
      AppendInt(out, 1);
      AppendInt(out, 1);
      AppendInt(out, 0);
      continue;
    }
    // The dimensions give the record's length: a 10 x 10 picture takes 8 + 400 = 408 bytes.
    AppendInt(out, level->Grid.Rows);
    AppendInt(out, level->Grid.Cols);
    for (int r = 0; r < level->Grid.Rows; ++r) {
      for (int c = 0; c < level->Grid.Cols; ++c) AppendInt(out, level->PaletteNumberAt(r, c));
    }
  }
  return out;
}

// Numbers are not padded here, unlike in the source folders: stage 3, level 2 gives
// "Level-3-2.vl".
std::string LevelFileName(int stage, int level) {
  return "MainGame/Levels/Level-" + std::to_string(stage) + "-" + std::to_string(level) + ".vl";
}

std::string TutorialFileName(int level) { return "MainGame/Levels/Tutorial-Level-" + std::to_string(level) + ".vl"; }

} // namespace leveltool
