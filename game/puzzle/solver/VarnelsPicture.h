// Picture sources of the levels: small text grids with a colour line (assets/levels/FORMAT.md).
#pragma once
#include <string>
#include <vector>

#include "game/puzzle/solver/VarnelsSolver.h"

struct TVarnelsPicture {
  std::string Title;
  std::string ColorChars;         // the grid character of each layer, in "colors:" order
  std::vector<int> ColorNumbers;  // palette number (1-based) of each layer
  TVarnelsGrid Grid;              // -1 empty, else the layer
  // Optional fixed layout ("size:", "numbersize:", "position:"); -1 / false when absent.
  int Size = -1;
  int NumberSize = -1;
  bool HasPosition = false;
  int PositionX = 0;
  int PositionY = 0;

  int Layers() const { return static_cast<int>(ColorNumbers.size()); }
  // Palette number of cell (r, c); 0 when empty.
  int PaletteNumberAt(int r, int c) const;
};

// Parses a picture source. Every problem found goes to `errors` as "line N: ..."; the
// picture is usable only when the result is true. `paletteCount` bounds the palette numbers.
bool ParseVarnelsPicture(const std::string& text, int paletteCount, TVarnelsPicture& out,
                         std::vector<std::string>& errors);
