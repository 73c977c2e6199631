// Readers of the block puzzle's shapes and boards.
#include "game/minigames/blockpuzzle/BlockPuzzleFiles.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/TextFiles.h"

namespace {

// Turns lines of text into fixed-size grids of digits. ReadBlocks walks the lines, fills the
// current grid row by row and closes it at a separator; the two parsers supply the test that keeps
// a grid and the conversion of one character. The loaders pass an empty list when there is no
// file, so shapes still come back with the built-in block, while the list of boards can be empty.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) < 33) ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) < 33) --b;
  return s.substr(a, b - a);
}

// Compares after trimming, so " end " also closes a block, while "ENDS" is taken as a row because
// its length is not 3.
bool IsSeparator(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty()) return true;
  if (t.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    // Clearing bit 0x20 turns a lower-case ASCII letter into its capital ('e' 0x65 becomes 0x45),
    // which makes the match ignore case.
    if ((t[i] & ~0x20) != "END"[i]) return false;
  }
  return true;
}

int CellValue(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }

// Splits the lines into blocks of rows at the separators; each row is filled into a rows ×
// cols grid by fill, with warnings for what does not fit.
template <int Rows, int Cols, typename Grid, typename Keep, typename Fill>
std::vector<Grid> ReadBlocks(const std::vector<std::string>& lines, const char* what, Keep keep, Fill fill) {
  std::vector<Grid> out;
  Grid cur{};
  int rows = 0;
  bool warnedRows = false, warnedCols = false;
  // Closes the current grid and starts an empty one. The rows test makes repeated separators
  // harmless, and resetting the two flags allows one warning of each kind per block.
  auto close = [&] {
    if (rows > 0 && keep(cur)) out.push_back(cur);
    cur = Grid{};
    rows = 0;
    warnedRows = warnedCols = false;
  };
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (IsSeparator(line)) {
      close();
      continue;
    }
    if (rows >= Rows) {
      if (!warnedRows)
        ReportWarning(std::string(what) + ": line " + std::to_string(n + 1) + ": more than " + std::to_string(Rows) +
                      " rows, the rest is ignored");
      warnedRows = true;
      continue;
    }
    // Trimmed before the test, so trailing blanks or a carriage return past the last column cause
    // no warning.
    const std::string extra = line.size() > static_cast<size_t>(Cols) ? Trim(line.substr(Cols)) : "";
    if (!extra.empty() && !warnedCols) {
      ReportWarning(std::string(what) + ": line " + std::to_string(n + 1) + ": more than " + std::to_string(Cols) +
                    " characters, the rest is ignored");
      warnedCols = true;
    }
    // Reads the untrimmed line, so a leading space takes up a column: " 12" gives 0, 1, 2. A short
    // line leaves the rest of its row at 0.
    for (int c = 0; c < Cols && c < static_cast<int>(line.size()); ++c) fill(cur, rows, c, line[c], n + 1);
    ++rows;
  }
  // The last block needs no separator after it.
  close();
  return out;
}

}  // namespace

std::vector<TBlockShape> ParseBlockShapes(const std::vector<std::string>& lines) {
  auto keep = [](const TBlockShape& s) {
    for (const auto& row : s) {
      for (const int v : row) {
        if (v) return true;
      }
    }
    return false;
  };
  auto fill = [](TBlockShape& s, int r, int c, char ch, size_t) { s[r][c] = CellValue(ch); };
  std::vector<TBlockShape> shapes = ReadBlocks<3, 3, TBlockShape>(lines, "Block shapes", keep, fill);
  if (shapes.empty()) {
    ReportWarning("Block shapes: no shape read; the single block is used");
    TBlockShape single{};
    single[1][1] = 1;
    shapes.push_back(single);
  }
  return shapes;
}

std::vector<TBlockLevel> ParseBlockLevels(const std::vector<std::string>& lines) {
  // An all-zero board is kept, unlike an all-zero shape: boards are chosen by their position, and
  // dropping one would renumber those after it.
  auto keep = [](const TBlockLevel&) { return true; };
  auto fill = [](TBlockLevel& l, int r, int c, char ch, size_t line) {
    int v = CellValue(ch);
    if (v > 6) {
      ReportWarning("Block levels: line " + std::to_string(line) + ": cell value " + std::to_string(v) +
                    " is read as 1");
      // Applies to 7, 8 and 9, so StartLevel gets values of 0 to 6 and its colour, value - 2,
      // stays within 1 to 4.
      v = 1;
    }
    l[r][c] = v;
  };
  return ReadBlocks<BlockRows, BlockCols, TBlockLevel>(lines, "Block levels", keep, fill);
}

std::vector<TBlockShape> LoadBlockShapes(const std::string& url) {
  const auto file = LoadTxtFile(url);
  return ParseBlockShapes(file ? file->txt : std::vector<std::string>{});
}

std::vector<TBlockLevel> LoadBlockLevels(const std::string& url) {
  const auto file = LoadTxtFile(url);
  std::vector<TBlockLevel> levels = ParseBlockLevels(file ? file->txt : std::vector<std::string>{});
  if (levels.empty()) ReportWarning("Block levels: no board read from " + url);
  return levels;
}
