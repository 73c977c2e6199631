// Line-logic solver for layered colour pictures: proves a picture follows from its clues alone.
#include "game/puzzle/solver/VarnelsSolver.h"

#include <cstdint>

namespace {

// A cell's possible values as bits: bit 0 empty, bit L+1 layer L.
using TDomain = uint32_t;

TVarnelsRuns RunsOf(const std::vector<int>& line, int layer) {
  TVarnelsRuns runs;
  int run = 0;
  for (int v : line) {
    if (v == layer) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that touches the end of the line has no cell after it to close it.
  if (run > 0) runs.push_back(run);
  return runs;
}

// Scratch space reused by every line solve.
struct TLineWork {
  // Fill and Empty say whether a cell can or can fail to have this layer's colour; for one layer,
  // another layer's colour counts as empty. A and B are flat tables of (n + 2) by (k + 1) flags.
  std::vector<char> Fill, Empty, A, B, EmptyOk;
  // NoFill is a running count of cells that cannot be filled; Diff holds the steps of a cover
  // count, +1 where a run starts and -1 just after it.
  std::vector<int> NoFill, Diff;
};

// Narrows the cells of one line by the runs of one layer. False on a contradiction.
bool SolveLayerLine(std::vector<TDomain*>& cells, const TVarnelsRuns& runs, TDomain bit,
                    TLineWork& w, bool& changed) {
  const int n = static_cast<int>(cells.size());
  const int k = static_cast<int>(runs.size());
  // Cell n is a virtual empty cell after the line, so every run ends before an empty cell.
  w.Fill.assign(n + 1, 0);
  // The loop below stops before cell n, so the virtual cell keeps Empty 1 and Fill 0.
  w.Empty.assign(n + 1, 1);
  w.NoFill.assign(n + 2, 0);
  for (int i = 0; i < n; ++i) {
    const TDomain d = *cells[i];
    w.Fill[i] = (d & bit) != 0;
    w.Empty[i] = (d & ~bit) != 0;
  }
  // NoFill[e] == NoFill[i] then means that no cell of [i, e) refuses the colour, which lets fits
  // test a run without walking over it.
  for (int i = 0; i <= n; ++i) w.NoFill[i + 1] = w.NoFill[i] + (w.Fill[i] ? 0 : 1);
  const int width = k + 1;
  auto at = [width](std::vector<char>& v, int i, int j) -> char& {
    return v[static_cast<size_t>(i * width + j)];
  };
  // A run j can stand at [i, i + runs[j]) followed by an empty cell.
  auto fits = [&](int i, int j) {
    const int e = i + runs[j];
    return e <= n && w.NoFill[e] == w.NoFill[i] && w.Empty[e];
  };
  // A[i][j]: cells [0, i) hold exactly runs 0 .. j-1 and end on an empty cell (or i = 0).
  w.A.assign(static_cast<size_t>((n + 2) * width), 0);
  at(w.A, 0, 0) = 1;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!at(w.A, i, j)) continue;
      if (w.Empty[i]) at(w.A, i + 1, j) = 1;
      // The step of runs[j] + 1 also uses up the empty cell behind the run, which keeps two runs
      // of one layer apart.
      if (j < k && fits(i, j)) at(w.A, i + runs[j] + 1, j + 1) = 1;
    }
  }
  // Entry (n + 1, k) is reached only when the whole line, virtual cell included, takes all k runs.
  if (!at(w.A, n + 1, k)) return false;
  // B[i][j]: cells [i, n] can hold exactly runs j .. k-1.
  w.B.assign(static_cast<size_t>((n + 2) * width), 0);
  at(w.B, n + 1, k) = 1;
  // Goes backwards because each entry reads entries of larger i.
  for (int i = n; i >= 0; --i) {
    for (int j = k; j >= 0; --j) {
      bool ok = w.Empty[i] && at(w.B, i + 1, j);
      if (!ok && j < k && fits(i, j)) ok = at(w.B, i + runs[j] + 1, j + 1);
      at(w.B, i, j) = ok;
    }
  }
  w.EmptyOk.assign(n + 1, 0);
  w.Diff.assign(n + 2, 0);
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!at(w.A, i, j)) continue;
      // A state counts only when the cells before it fit (A) and the cells after it fit too (B),
      // so the marks come from complete arrangements of the line.
      if (w.Empty[i] && at(w.B, i + 1, j)) w.EmptyOk[i] = 1;
      if (j < k && fits(i, j) && at(w.B, i + runs[j] + 1, j + 1)) {
        // A run of 3 at cell 2 adds 1 at Diff[2] and takes 1 at Diff[5], so the running sum counts
        // cells 2, 3 and 4.
        ++w.Diff[i];
        --w.Diff[i + runs[j]];
        w.EmptyOk[i + runs[j]] = 1;
      }
    }
  }
  int cover = 0;
  for (int i = 0; i < n; ++i) {
    cover += w.Diff[i];
    TDomain d = *cells[i];
    const TDomain old = d;
    // No arrangement fills a cell with cover 0, so it loses the layer's bit; one that no
    // arrangement leaves empty keeps nothing else. With n = 5 and the single run 3, the run can
    // start at 0, 1 or 2: cover is 1 2 3 2 1, and only cell 2 is never empty, so only it becomes
    // certain.
    if (cover == 0) d &= ~bit;
    if (!w.EmptyOk[i]) d &= bit;
    if (d == 0) return false;
    if (d != old) {
      *cells[i] = d;
      changed = true;
    }
  }
  return true;
}

// A value is decided when exactly one bit is left: 1 is empty (-1), 4 is bit 2 and so layer 1.
// Several bits give -2.
int DecidedValue(TDomain d) {
  if (d == 1) return -1;
  for (int L = 0; L < 31; ++L) {
    if (d == (TDomain(1) << (L + 1))) return L;
  }
  return -2;
}

} // namespace

TVarnelsClues BuildVarnelsClues(const TVarnelsGrid& grid, int layers) {
  TVarnelsClues clues;
  clues.Rows = grid.Rows;
  clues.Cols = grid.Cols;
  clues.Layers = layers;
  clues.RowRuns.assign(layers, std::vector<TVarnelsRuns>(grid.Rows));
  clues.ColRuns.assign(layers, std::vector<TVarnelsRuns>(grid.Cols));
  std::vector<int> line;
  for (int L = 0; L < layers; ++L) {
    for (int r = 0; r < grid.Rows; ++r) {
      line.clear();
      for (int c = 0; c < grid.Cols; ++c) line.push_back(grid.At(r, c));
      clues.RowRuns[L][r] = RunsOf(line, L);
    }
    for (int c = 0; c < grid.Cols; ++c) {
      line.clear();
      for (int r = 0; r < grid.Rows; ++r) line.push_back(grid.At(r, c));
      clues.ColRuns[L][c] = RunsOf(line, L);
    }
  }
  return clues;
}

// Each cell has one domain, reached from both its row and its column, so what one line rules out
// is known to the crossing one. A line returns to the queue only after a cell changed, and domains
// only lose bits, so the loop ends.
TVarnelsSolveResult SolveVarnelsClues(const TVarnelsClues& clues) {
  TVarnelsSolveResult result;
  const int rows = clues.Rows, cols = clues.Cols, layers = clues.Layers;
  result.Grid.Rows = rows;
  result.Grid.Cols = cols;
  // A domain needs layers + 1 bits and the shift below must stay under 32, hence at most 30
  // layers.
  if (rows <= 0 || cols <= 0 || layers < 0 || layers > 30 ||
      static_cast<int>(clues.RowRuns.size()) != layers ||
      static_cast<int>(clues.ColRuns.size()) != layers) {
    result.Contradiction = true;
    return result;
  }
  for (int L = 0; L < layers; ++L) {
    if (static_cast<int>(clues.RowRuns[L].size()) != rows ||
        static_cast<int>(clues.ColRuns[L].size()) != cols) {
      result.Contradiction = true;
      return result;
    }
  }
  // All values are possible at first: two layers give binary 111, that is empty, layer 0 and layer
  // 1.
  const TDomain all = (TDomain(1) << (layers + 1)) - 1;
  std::vector<TDomain> cell(static_cast<size_t>(rows * cols), all);
  // Lines 0 .. rows-1 are rows, rows .. rows+cols-1 are columns.
  const int lineCount = rows + cols;
  // Set while a line waits in the queue, so that it is never queued twice at once.
  std::vector<char> dirty(lineCount, 1);
  std::vector<int> queue;
  for (int i = 0; i < lineCount; ++i) queue.push_back(i);
  std::vector<TDomain*> cells;
  std::vector<TDomain> before;
  TLineWork work;
  size_t head = 0;
  while (head < queue.size()) {
    const int line = queue[head++];
    dirty[line] = 0;
    // Drops the used front part only when it is over half of the queue, which keeps the memory
    // down without moving the rest at every step.
    if (head > 4096 && head * 2 > queue.size()) {
      queue.erase(queue.begin(), queue.begin() + static_cast<long>(head));
      head = 0;
    }
    const bool isRow = line < rows;
    const int index = isRow ? line : line - rows;
    const int n = isRow ? cols : rows;
    cells.clear();
    for (int i = 0; i < n; ++i) {
      const int r = isRow ? index : i, c = isRow ? i : index;
      cells.push_back(&cell[static_cast<size_t>(r * cols + c)]);
    }
    // SolveLayerLine only tells that something changed; this copy shows which cells did, over all
    // layers together.
    before.assign(n, 0);
    for (int i = 0; i < n; ++i) before[i] = *cells[i];
    bool lineChanged = false;
    for (int L = 0; L < layers; ++L) {
      const TVarnelsRuns& runs = isRow ? clues.RowRuns[L][index] : clues.ColRuns[L][index];
      bool changed = false;
      if (!SolveLayerLine(cells, runs, TDomain(1) << (L + 1), work, changed)) {
        // On this return Solved is false and Grid.Cell is still empty, so Grid.At must not be used
        // on a contradiction.
        result.Contradiction = true;
        return result;
      }
      lineChanged = lineChanged || changed;
    }
    if (!lineChanged) continue;
    // Crossing lines of changed cells, and this line again for the other layers.
    for (int i = 0; i < n; ++i) {
      if (*cells[i] == before[i]) continue;
      const int cross = isRow ? rows + i : i;
      if (!dirty[cross]) {
        dirty[cross] = 1;
        queue.push_back(cross);
      }
    }
    if (!dirty[line]) {
      dirty[line] = 1;
      queue.push_back(line);
    }
  }
  result.Grid.Cell.resize(cell.size());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int v = DecidedValue(cell[static_cast<size_t>(r * cols + c)]);
      result.Grid.Cell[static_cast<size_t>(r * cols + c)] = v;
      if (v == -2) result.Undecided.emplace_back(r, c);
    }
  }
  result.Solved = result.Undecided.empty();
  return result;
}

std::string DescribeUndecided(const TVarnelsSolveResult& result, size_t limit) {
  std::string text;
  size_t shown = 0;
  for (const auto& [r, c] : result.Undecided) {
    if (shown == limit) break;
    if (!text.empty()) text += ' ';
    text += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    ++shown;
  }
  // With 45 undecided cells and a limit of 40 the text ends in "... and 5 more".
  if (result.Undecided.size() > shown) {
    text += " ... and " + std::to_string(result.Undecided.size() - shown) + " more";
  }
  return text;
}
