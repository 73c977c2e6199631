// Fuzz target: the sudoku puzzles file, the solution counter and the repeat marks on what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/minigames/sudoku/SudokuLevels.h"
#include "game/minigames/sudoku/SudokuModel.h"

// Cuts the raw input into lines, parses them into puzzles and checks the limits on puzzle count
// and digits. Each puzzle is then solved and loaded into one shared model.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  size_t from = 0;
  // Runs one step past the end so the last line counts without a line feed; empty input gives one
  // empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(from, i - from));
      from = i + 1;
    }
  }
  const auto puzzles = ParseSudokuLevels(lines);
  if (puzzles.size() > SudokuMaxPuzzles) std::abort();
  TSudokuModel model;
  for (const auto& p : puzzles) {
    for (const auto& row : p) {
      for (const int d : row) {
        if (d < 0 || d > 9) std::abort();
      }
    }
    TSudokuGrid solution{};
    // The solution is judged only when one was found.
    if (CountSudokuSolutions(p, 2, &solution) > 0 && !SudokuGridConsistent(solution)) std::abort();
    model.StartPuzzle(p);
    model.CheckGrid();
  }
  return 0;
}
