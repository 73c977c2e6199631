// Fuzz target: the block puzzle's shapes and boards readers on the same text, then a game
// started on every board read with every shape read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/minigames/blockpuzzle/BlockPuzzleModel.h"

// Splits the input into lines and gives the same lines to both parsers. It aborts unless there is
// at least one shape, each shape has a non-zero cell, and cells stay within 0 to 9 for shapes and
// 0 to 6 for boards. A model then plays the results for 45 updates a level.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 20000) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The end of the text also closes a line, so empty input gives one empty line.
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(from, i - from));
      from = i + 1;
    }
  }
  const auto shapes = ParseBlockShapes(lines);
  if (shapes.empty()) std::abort();
  for (const auto& s : shapes) {
    int blocks = 0;
    for (const auto& row : s) {
      for (const int v : row) {
        if (v < 0 || v > 9) std::abort();
        blocks += v != 0;
      }
    }
    if (blocks == 0) std::abort();
  }
  const auto levels = ParseBlockLevels(lines);
  for (const auto& l : levels) {
    for (const auto& row : l) {
      for (const int v : row) {
        if (v < 0 || v > 6) std::abort();
      }
    }
  }
  TBlockPuzzleModel model;
  model.SetShapes(shapes);
  model.SetLevels(levels);
  const int count = static_cast<int>(levels.size());
  // Goes one level past the boards read, so level 1 starts even with none.
  for (int level = 1; level <= count + 1 && level <= 4; ++level) {
    model.StartLevel(level, level % 3);
    for (int f = 0; f < 45; ++f) model.Update({7 * BlockTileSize, 6 * BlockTileSize, f == 44, f == 3});
  }
  return 0;
}
