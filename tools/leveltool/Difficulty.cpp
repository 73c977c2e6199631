// How hard a picture is to think through: the line solver run in full passes.
#include "tools/leveltool/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

namespace leveltool {

namespace {

// A cell's possible values as bits: bit 0 empty, bit L+1 layer L.
using TDomain = uint32_t;

// Narrows one line by the runs of one layer: a cell keeps `bit` only if some placement of the
// runs covers it, and keeps its other values only if some placement leaves it uncovered.
// False when no placement fits.
bool NarrowByRuns(std::vector<TDomain>& line, const TVarnelsRuns& runs, TDomain bit) {
  const int n = static_cast<int>(line.size());
  const int k = static_cast<int>(runs.size());
  // Cell n is a virtual free cell after the line.
  std::vector<char> canFill(n + 1, 0), canFree(n + 1, 1);
  // blocked[e] == blocked[i] then tells in one step that all cells from i up to e can hold the
  // layer.
  std::vector<int> blocked(n + 2, 0);  // prefix count of cells that cannot hold the layer
  for (int i = 0; i < n; ++i) {
    canFill[i] = (line[i] & bit) != 0;
    canFree[i] = (line[i] & ~bit) != 0;
  }
  for (int i = 0; i <= n; ++i) blocked[i + 1] = blocked[i] + (canFill[i] ? 0 : 1);
  const int w = k + 1;
  auto idx = [w](int i, int j) { return static_cast<size_t>(i * w + j); };
  // Run j at [i, i + runs[j]), then a free cell.
  auto fits = [&](int i, int j) {
    // The free cell after the run keeps two runs of one layer apart. With n = 3 and a run of 2,
    // start 1 ends at the virtual cell 3 and fits; start 2 gives e = 4, and the test e <= n stops
    // before the arrays are read out of range.
    const int e = i + runs[j];
    return e <= n && blocked[e] == blocked[i] && canFree[e];
  };
  // head[i][j]: cells before i can hold runs 0 .. j-1 exactly, position i starting fresh.
  std::vector<char> head(static_cast<size_t>((n + 2) * w), 0), tail(head.size(), 0);
  // Works forward from no cells and no runs. A state is passed on either by leaving cell i free or
  // by placing the next run together with its separator, which moves on by the run's length plus
  // 1.
  head[idx(0, 0)] = 1;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!head[idx(i, j)]) continue;
      if (canFree[i]) head[idx(i + 1, j)] = 1;
      if (j < k && fits(i, j)) head[idx(i + runs[j] + 1, j + 1)] = 1;
    }
  }
  // Position n + 1 with all k runs used is the one valid end, virtual cell included. If it can't
  // be reached, the runs don't fit the line.
  if (!head[idx(n + 1, k)]) return false;
  // tail[i][j]: cells from i on can hold runs j .. k-1 exactly.
  tail[idx(n + 1, k)] = 1;
  // Goes backward because each entry depends on entries at higher positions.
  for (int i = n; i >= 0; --i) {
    for (int j = 0; j <= k; ++j) {
      bool ok = canFree[i] && tail[idx(i + 1, j)];
      if (!ok && j < k && fits(i, j)) ok = tail[idx(i + runs[j] + 1, j + 1)];
      tail[idx(i, j)] = ok;
    }
  }
  // A placement counts only if head reaches its start and tail can finish from its end, so partial
  // fits that lead nowhere leave no mark.
  std::vector<char> freeOk(n + 1, 0);
  std::vector<int> cover(n + 2, 0);
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!head[idx(i, j)]) continue;
      if (canFree[i] && tail[idx(i + 1, j)]) freeOk[i] = 1;
      if (j < k && fits(i, j) && tail[idx(i + runs[j] + 1, j + 1)]) {
        // Marks just the start and the end of the covered stretch; the running sum below turns the
        // marks into counts. A run of 2 in 3 open cells can start at 0 or 1, which gives marks 1,
        // 1, -1 and sums 1, 2, 1. No placement leaves cell 1 free, so that cell is settled.
        ++cover[i];
        --cover[i + runs[j]];
        freeOk[i + runs[j]] = 1;
      }
    }
  }
  int covered = 0;
  for (int i = 0; i < n; ++i) {
    covered += cover[i];
    // Not covered by any placement, the cell loses the layer; never free, it keeps nothing else.
    // If both apply, or the remaining value was already excluded, the cell is empty and the line
    // contradicts itself.
    if (covered == 0) line[i] &= ~bit;
    if (!freeOk[i]) line[i] &= bit;
    if (line[i] == 0) return false;
  }
  return true;
}

// A single remaining bit means one possible value. 0 is a contradiction and doesn't count as
// decided.
bool Decided(TDomain d) { return d != 0 && (d & (d - 1)) == 0; }

// Narrows one line once by each layer's runs, in layer order. False on a contradiction.
bool SolveLine(std::vector<TDomain>& line, const std::vector<const TVarnelsRuns*>& runs) {
  // Each layer sees what the layers before it ruled out, but an earlier layer is not run again.
  // What that leaves open waits for the next pass, and so the number of passes reflects the
  // difficulty.
  for (size_t L = 0; L < runs.size(); ++L) {
    if (!NarrowByRuns(line, *runs[L], TDomain(1) << (L + 1))) return false;
  }
  return true;
}

} // namespace

// Grows with the grid's size, the colours, the share left after the first pass and the passes. 100
// cells, 3 colours, half fixed and 4 passes give 10 x 1.5 x 0.75 x 2 = 22.5. The 0.25 keeps the
// score above 0 for a picture that the first pass solves completely.
double DifficultyScore(int cells, int colours, double firstPassShare, int passes) {
  if (cells <= 0) return 0;
  const double left = std::clamp(1.0 - firstPassShare, 0.0, 1.0);
  return std::sqrt(static_cast<double>(cells)) * (1.0 + 0.25 * (std::max(colours, 1) - 1)) *
         (0.25 + left) * std::sqrt(static_cast<double>(std::max(passes, 1)));
}

TDifficulty MeasureDifficulty(const TVarnelsClues& clues) {
  TDifficulty d;
  const int rows = clues.Rows, cols = clues.Cols, layers = clues.Layers;
  // Clues that don't match their own dimensions return the untouched result, because the loops
  // below index by these counts. With at most 30 layers the shift for the full mask stays within
  // 32 bits.
  if (rows <= 0 || cols <= 0 || layers < 1 || layers > 30 ||
      static_cast<int>(clues.RowRuns.size()) != layers || static_cast<int>(clues.ColRuns.size()) != layers) {
    return d;
  }
  for (int L = 0; L < layers; ++L) {
    if (static_cast<int>(clues.RowRuns[L].size()) != rows || static_cast<int>(clues.ColRuns[L].size()) != cols) {
      return d;
    }
  }
  d.Cells = rows * cols;
  d.Colours = layers;
  // One bit for empty and one per layer: 2 layers give binary 111.
  const TDomain all = (TDomain(1) << (layers + 1)) - 1;
  std::vector<TDomain> cell(static_cast<size_t>(d.Cells), all);
  auto at = [&](int r, int c) -> TDomain& { return cell[static_cast<size_t>(r * cols + c)]; };
  auto decidedCount = [&] {
    return static_cast<int>(std::count_if(cell.begin(), cell.end(), Decided));
  };
  std::vector<TDomain> line;
  std::vector<const TVarnelsRuns*> runs(static_cast<size_t>(layers));
  for (;;) {
    // The copy is what shows at the end of the pass whether anything was narrowed.
    const std::vector<TDomain> before = cell;
    for (int r = 0; r < rows; ++r) {
      line.assign(cell.begin() + r * cols, cell.begin() + (r + 1) * cols);
      for (int L = 0; L < layers; ++L) runs[static_cast<size_t>(L)] = &clues.RowRuns[L][r];
      // On a contradiction the result returns early, with the cells, colours and passes counted so
      // far but without a score.
      if (!SolveLine(line, runs)) return d;
      std::copy(line.begin(), line.end(), cell.begin() + r * cols);
    }
    // The columns already work with what the rows found in this same pass, so swapping the two
    // loops could change the first-pass figure.
    for (int c = 0; c < cols; ++c) {
      line.resize(static_cast<size_t>(rows));
      for (int r = 0; r < rows; ++r) line[static_cast<size_t>(r)] = at(r, c);
      for (int L = 0; L < layers; ++L) runs[static_cast<size_t>(L)] = &clues.ColRuns[L][c];
      if (!SolveLine(line, runs)) return d;
      for (int r = 0; r < rows; ++r) at(r, c) = line[static_cast<size_t>(r)];
    }
    // Values are only ever removed, so the loop must end. A pass that changes nothing isn't
    // counted: a picture that gives no start at all keeps 0 passes, which the score treats as 1.
    if (cell == before) break;
    ++d.Passes;
    if (d.Passes == 1) d.FirstPassFixed = decidedCount();
    if (decidedCount() == d.Cells) break;
  }
  d.Solved = decidedCount() == d.Cells;
  d.Score = DifficultyScore(d.Cells, d.Colours, d.FirstPassShare(), d.Passes);
  return d;
}

// Takes its argument by value since it sorts it. An even count gives the mean of the two middle
// values, an empty list 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

namespace {

// Ranks 1 .. n, ties sharing the mean of their ranks.
std::vector<double> Ranks(const std::vector<double>& v) {
  std::vector<size_t> order(v.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&v](size_t a, size_t b) { return v[a] < v[b]; });
  std::vector<double> rank(v.size());
  // Each round handles one group of equal values, from i to j in sorted order. For 5, 2, 5 the 2
  // gets rank 1 and both fives get (1 + 2) / 2 + 1 = 2.5.
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
    const double mean = (static_cast<double>(i + j) / 2.0) + 1.0;
    for (size_t t = i; t <= j; ++t) rank[order[t]] = mean;
    i = j + 1;
  }
  return rank;
}

// Both lists must have the same length. If one has no spread the result is 0, which avoids a
// division by zero.
double Pearson(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= n;
  mb /= n;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// The map keeps the stages in ascending order. It stores pointers into rows, so rows must outlive
// the result and not be resized meanwhile.
std::map<int, std::vector<const TDifficultyRow*>> ByStage(const std::vector<TDifficultyRow>& rows) {
  std::map<int, std::vector<const TDifficultyRow*>> stages;
  for (const TDifficultyRow& row : rows) stages[row.Stage].push_back(&row);
  return stages;
}

} // namespace

// Compares ranks and not the scores themselves, so only the order of the stages counts. Medians 1,
// 3, 2 for stages 1 to 3 give 0.5; medians that rise from stage to stage give 1.
double StageRankCorrelation(const std::vector<TDifficultyRow>& rows) {
  std::vector<double> stage, median;
  for (const auto& [s, levels] : ByStage(rows)) {
    // Stage 0, shown as "tut" in the table, is left out of the correlation.
    if (s < 1) continue;
    std::vector<double> scores;
    for (const TDifficultyRow* row : levels) scores.push_back(row->Measure.Score);
    stage.push_back(s);
    median.push_back(Median(scores));
  }
  if (stage.size() < 2) return 0;
  return Pearson(Ranks(stage), Ranks(median));
}

std::string DifficultyTable(const std::vector<TDifficultyRow>& rows) {
  std::string text = "stage  levels  cells(mean  max)  colours  first-pass(max)  passes  score: min  median   max\n";
  char buf[160];
  for (const auto& [s, levels] : ByStage(rows)) {
    std::vector<double> scores, share, passes;
    // The starting minimum lies above the 30 layers MeasureDifficulty accepts, so the first level
    // replaces it.
    int maxCells = 0, sumCells = 0, minColours = 99, maxColours = 0;
    double maxShare = 0;
    for (const TDifficultyRow* row : levels) {
      const TDifficulty& m = row->Measure;
      scores.push_back(m.Score);
      share.push_back(m.FirstPassShare());
      passes.push_back(m.Passes);
      maxCells = std::max(maxCells, m.Cells);
      sumCells += m.Cells;
      minColours = std::min(minColours, m.Colours);
      maxColours = std::max(maxColours, m.Colours);
      maxShare = std::max(maxShare, m.FirstPassShare());
    }
    const std::string name = s == 0 ? "tut" : std::to_string(s);
    const std::string colours =
        minColours == maxColours ? std::to_string(minColours) : std::to_string(minColours) + "-" + std::to_string(maxColours);
    // A stage is in the map only if it has a row, so the division by the level count and the
    // smallest and largest score are well defined here.
    std::snprintf(buf, sizeof buf, "%5s  %6zu  %6.0f %5d  %7s  %6.0f%% (%3.0f%%)  %6.1f  %10.1f %7.1f %5.1f\n",
                  name.c_str(), levels.size(), static_cast<double>(sumCells) / static_cast<double>(levels.size()), maxCells, colours.c_str(), 100.0 * Median(share), 100.0 * maxShare,
                  Median(passes), *std::min_element(scores.begin(), scores.end()), Median(scores),
                  *std::max_element(scores.begin(), scores.end()));
    text += buf;
  }
  std::snprintf(buf, sizeof buf, "rank correlation of the stage medians with the stage: %.3f\n", StageRankCorrelation(rows));
  text += buf;
  return text;
}

} // namespace leveltool
