// sudokugen: makes sudoku puzzles with exactly one solution from a seed, or checks a puzzles file.
//   sudokugen --seed N --out FILE [--count 50] [--givens 30] [--compare SHIPPED]
//   sudokugen --check FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "game/minigames/sudoku/SudokuLevels.h"

namespace {

// A random complete grid: cells in order, digits tried in a random order.
bool Fill(TSudokuGrid& g, int cell) {
  if (cell == 81) return true;
  const int r = cell / 9, c = cell % 9;
  int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 8; i > 0; --i) std::swap(digits[i], digits[Rand(0, i)]);
  for (const int d : digits) {
    g[r][c] = d;
    // Later cells still hold 0, so only the digits placed so far can clash. When a deeper call
    // finds no digit, control returns here and the next one is tried.
    if (SudokuGridConsistent(g) && Fill(g, cell + 1)) return true;
  }
  // Clears the cell before backtracking; a digit left behind would clash with the caller's next
  // attempts.
  g[r][c] = 0;
  return false;
}

// Empties cells in a random order while the solution stays the only one, down to `givens`.
TSudokuGrid MakePuzzle(int givens) {
  TSudokuGrid g{};
  Fill(g, 0);
  int order[81];
  for (int i = 0; i < 81; ++i) order[i] = i;
  for (int i = 80; i > 0; --i) std::swap(order[i], order[Rand(0, i)]);
  int left = 81;
  for (const int cell : order) {
    // Each cell is tried just once: a digit that is needed now stays needed when fewer others
    // remain. The puzzle may therefore end with more than `givens` digits.
    if (left <= givens) break;
    int& v = g[cell / 9][cell % 9];
    const int keep = v;
    v = 0;
    // Counting up to 2 is enough to tell a unique solution from several.
    if (CountSudokuSolutions(g, 2) != 1) {
      v = keep;
    } else {
      --left;
    }
  }
  return g;
}

// Puts an empty line between puzzles but none after the last. --compare checks this text byte for
// byte, so any change of layout makes older files differ.
std::string Format(const std::vector<TSudokuGrid>& puzzles) {
  std::string out;
  for (size_t i = 0; i < puzzles.size(); ++i) {
    if (i) out += "\n";
    for (const auto& line : FormatSudokuGrid(puzzles[i])) out += line + "\n";
  }
  return out;
}

// Binary mode keeps line endings as they are, which the exact comparison in main relies on.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Returns the exit code of the program: 0 without problems, otherwise 1.
int Check(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::fprintf(stderr, "sudokugen: cannot read %s\n", path.c_str());
    return 1;
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto puzzles = ParseSudokuLevels(lines);
  int bad = 0;
  // A full set is expected, so a file made with a smaller --count is reported here.
  if (puzzles.size() != SudokuMaxPuzzles) {
    std::fprintf(stderr, "sudokugen: %s holds %zu puzzles, not %d\n", path.c_str(), puzzles.size(), SudokuMaxPuzzles);
    ++bad;
  }
  for (size_t i = 0; i < puzzles.size(); ++i) {
    const int n = CountSudokuSolutions(puzzles[i], 2);
    if (n != 1) {
      std::fprintf(stderr, "sudokugen: puzzle %zu has %s\n", i + 1, n == 0 ? "no solution" : "more than one solution");
      ++bad;
    }
  }
  std::printf("%s: %zu puzzles, %d problem(s)\n", path.c_str(), puzzles.size(), bad);
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, check, compare;
  long seed = -1;
  int count = SudokuMaxPuzzles, givens = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option without its value at the end of the line falls through to the usage message.
    const bool more = i + 1 < argc;
    if (a == "--seed" && more) {
      seed = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--out" && more) {
      out = argv[++i];
    } else if (a == "--check" && more) {
      check = argv[++i];
    } else if (a == "--compare" && more) {
      compare = argv[++i];
    } else if (a == "--count" && more) {
      count = std::atoi(argv[++i]);
    } else if (a == "--givens" && more) {
      givens = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: sudokugen --seed N --out FILE [--count N] [--givens N] [--compare FILE]\n"
                   "       sudokugen --check FILE\n");
      return 2;
    }
  }
  // Checking takes precedence; the generator options are then ignored.
  if (!check.empty()) return Check(check);
  if (seed < 0 || out.empty() || count < 1 || count > SudokuMaxPuzzles || givens < 17 || givens > 81) {
    std::fprintf(stderr, "sudokugen: needs --seed N (N >= 0) and --out FILE; 1..50 puzzles, 17..81 givens\n");
    return 2;
  }
  // Seeded once for the whole run, so each puzzle depends on the draws of those before it.
  SeedRnd(static_cast<uint32_t>(seed));
  std::vector<TSudokuGrid> puzzles;
  for (int i = 0; i < count; ++i) puzzles.push_back(MakePuzzle(givens));
  const std::string text = Format(puzzles);
  std::ofstream f(out, std::ios::binary);
  // Flushing brings out write errors that buffering would hide until the file is closed.
  if (!(f << text) || !f.flush()) {
    std::fprintf(stderr, "sudokugen: cannot write %s\n", out.c_str());
    return 1;
  }
  // Runs after the write, so the new file is there to inspect even when the comparison fails.
  if (!compare.empty()) {
    std::string shipped;
    if (!ReadFile(compare, shipped) || shipped != text) {
      std::fprintf(stderr, "sudokugen: %s differs from the puzzles of seed %ld\n", compare.c_str(), seed);
      return 1;
    }
  }
  return 0;
}
