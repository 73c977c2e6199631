// The sudoku puzzles file and the solution counter.
#include "game/minigames/sudoku/SudokuLevels.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/TextFiles.h"

namespace {

// Spaces, tabs and other control characters count as blank. The cast keeps bytes above 127 from
// turning negative, where char is signed, and passing as blank.
bool BlankLine(const std::string& line) {
  for (const char ch : line) {
    if (static_cast<unsigned char>(ch) >= 33) return false;
  }
  return true;
}

// Search steps after which a grid counts as undecided: a grid with few givens whose
// contradiction shows only deep down would otherwise keep the search going for minutes.
constexpr long kMaxSearchSteps = 200000;

// Candidate masks of rows, columns and boxes; bit d set when digit d is used.
struct TSolver {
  // The grid and the three mask arrays must agree, so cells are changed only through Set and
  // Unset.
  TSudokuGrid g{};
  int rows[9]{}, cols[9]{}, boxes[9]{};
  int count = 0, limit = 1;
  long steps = 0;
  bool gaveUp = false;
  TSudokuGrid* first = nullptr;

  static int Box(int r, int c) { return (r / 3) * 3 + c / 3; }

  void Search() {
    if (count >= limit || gaveUp) return;
    if (++steps > kMaxSearchSteps) {
      gaveUp = true;
      return;
    }
    // The empty cell with the fewest candidates.
    int bestR = -1, bestC = -1, bestMask = 0, bestN = 10;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (g[r][c]) continue;
        // 0x3FE keeps bits 1 to 9: with every digit but 4 used, the mask is 1 << 4 and n is 1.
        const int mask = ~(rows[r] | cols[c] | boxes[Box(r, c)]) & 0x3FE;
        const int n = __builtin_popcount(mask);
        // A cell with no candidates has n = 0 and is chosen, so the loop below tries nothing and
        // this branch ends.
        if (n < bestN) bestR = r, bestC = c, bestMask = mask, bestN = n;
      }
    }
    // No empty cell is left, so g is a solution; only the first one found is copied out.
    if (bestR < 0) {
      if (count++ == 0 && first) *first = g;
      return;
    }
    for (int d = 1; d <= 9 && count < limit && !gaveUp; ++d) {
      if (!(bestMask & (1 << d))) continue;
      Set(bestR, bestC, d);
      Search();
      Unset(bestR, bestC, d);
    }
  }
  void Set(int r, int c, int d) {
    g[r][c] = d;
    rows[r] |= 1 << d, cols[c] |= 1 << d, boxes[Box(r, c)] |= 1 << d;
  }
  void Unset(int r, int c, int d) {
    g[r][c] = 0;
    rows[r] &= ~(1 << d), cols[c] &= ~(1 << d), boxes[Box(r, c)] &= ~(1 << d);
  }
};

}  // namespace

std::vector<TSudokuGrid> ParseSudokuLevels(const std::vector<std::string>& lines) {
  std::vector<TSudokuGrid> puzzles;
  TSudokuGrid current{};
  int row = 0;
  for (const auto& line : lines) {
    if (puzzles.size() >= SudokuMaxPuzzles) break;
    if (BlankLine(line)) continue;
    for (int c = 0; c < 9; ++c) {
      // A short line is filled up with empty cells and anything but 1 to 9 reads as empty: "53..7"
      // becomes 5 3 0 0 7 0 0 0 0. Characters after the ninth are ignored.
      const char ch = c < static_cast<int>(line.size()) ? line[c] : '0';
      current[row][c] = ch >= '1' && ch <= '9' ? ch - '0' : 0;
    }
    if (++row == 9) {
      puzzles.push_back(current);
      current = {};
      row = 0;
    }
  }
  if (row != 0 && puzzles.size() < SudokuMaxPuzzles) {
    ReportWarning("Sudoku: the last puzzle has only " + std::to_string(row) + " rows and is left out");
  }
  return puzzles;
}

std::vector<TSudokuGrid> LoadSudokuLevels(const std::string& url) {
  auto file = LoadTxtFile(url);
  // A file that did not load is read as one without lines, so the caller gets an empty list and a
  // warning.
  auto puzzles = ParseSudokuLevels(file ? file->txt : std::vector<std::string>{});
  if (puzzles.empty()) ReportWarning("Sudoku: no puzzles read from '" + url + "', the grid starts empty");
  return puzzles;
}

std::vector<std::string> FormatSudokuGrid(const TSudokuGrid& grid) {
  std::vector<std::string> out;
  for (const auto& row : grid) {
    std::string s;
    for (const int d : row) s += static_cast<char>('0' + d);
    out.push_back(s);
  }
  return out;
}

// Tells only that the values are in range and no digit repeats; a consistent grid may still have
// no solution.
bool SudokuGridConsistent(const TSudokuGrid& grid) {
  int rows[9]{}, cols[9]{}, boxes[9]{};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = grid[r][c];
      if (d < 0 || d > 9) return false;
      if (!d) continue;
      const int bit = 1 << d, b = (r / 3) * 3 + c / 3;
      if ((rows[r] | cols[c] | boxes[b]) & bit) return false;
      rows[r] |= bit, cols[c] |= bit, boxes[b] |= bit;
    }
  }
  return true;
}

int CountSudokuSolutions(const TSudokuGrid& grid, int limit, TSudokuGrid* solution) {
  // Set marks digits without testing them, so a repeated given has to be turned away here. A limit
  // of 2 is enough to tell one solution from several.
  if (limit <= 0 || !SudokuGridConsistent(grid)) return 0;
  TSolver s;
  s.limit = limit;
  s.first = solution;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (grid[r][c]) s.Set(r, c, grid[r][c]);
    }
  }
  s.Search();
  // -1 means undecided, even when some solutions were counted, and stored in solution, before the
  // steps ran out.
  return s.gaveUp ? -1 : s.count;
}
