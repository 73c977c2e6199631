// How hard a picture is to think through: the line solver run in full passes (every row, then
// every column, each against what the previous lines left), as a player works a puzzle.
#pragma once
#include <string>
#include <vector>

#include "game/puzzle/solver/VarnelsSolver.h"

namespace leveltool {

struct TDifficulty {
  int Cells = 0;           // rows x columns
  int Colours = 0;         // layers
  int FirstPassFixed = 0;  // cells decided after the first pass
  int Passes = 0;          // passes until every cell is decided (or nothing changes)
  bool Solved = false;     // line logic decides every cell
  double Score = 0;        // the combined measure, see DifficultyScore

  double FirstPassShare() const { return Cells > 0 ? static_cast<double>(FirstPassFixed) / Cells : 0.0; }
};

// Combined measure: grows with the cells, the colours, the passes and the share of cells left
// after the first pass.
double DifficultyScore(int cells, int colours, double firstPassShare, int passes);

// Runs the pass solver over the clues. A picture the clues contradict has Solved false.
TDifficulty MeasureDifficulty(const TVarnelsClues& clues);

// One level in a per-stage table: stage 0 for the tutorial.
struct TDifficultyRow {
  int Stage = 0;
  int Level = 0;
  TDifficulty Measure;
};

// "stage  levels  cells  colours  first-pass  passes  score (min median max)" lines, one a
// stage, from the rows given (any order), then the rank correlation of the stage medians.
std::string DifficultyTable(const std::vector<TDifficultyRow>& rows);

// Spearman rank correlation of the per-stage median scores with the stage number (stages 1 and
// up); 0 with fewer than two stages.
double StageRankCorrelation(const std::vector<TDifficultyRow>& rows);

// Median of the values (the mean of the middle two for an even count); 0 when empty.
double Median(std::vector<double> values);

} // namespace leveltool
