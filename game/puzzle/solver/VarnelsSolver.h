// Line-logic solver for layered colour pictures: proves a picture follows from its clues alone.
#pragma once
#include <string>
#include <vector>

// Runs of one line of one layer, in grid order (top to bottom, left to right). Empty: no run.
using TVarnelsRuns = std::vector<int>;

// The clues of a picture of Rows x Cols cells and Layers colour layers.
struct TVarnelsClues {
  int Rows = 0;
  int Cols = 0;
  int Layers = 0;
  std::vector<std::vector<TVarnelsRuns>> RowRuns;  // [layer][row]
  std::vector<std::vector<TVarnelsRuns>> ColRuns;  // [layer][column]
};

// A picture as cell values: -1 empty, else the layer 0 .. Layers-1; row by row.
struct TVarnelsGrid {
  int Rows = 0;
  int Cols = 0;
  std::vector<int> Cell;
  int At(int r, int c) const { return Cell[static_cast<size_t>(r * Cols + c)]; }
};

// Builds every layer's row and column runs of a grid.
TVarnelsClues BuildVarnelsClues(const TVarnelsGrid& grid, int layers);

struct TVarnelsSolveResult {
  bool Solved = false;         // every cell decided
  bool Contradiction = false;  // no picture fits the clues
  TVarnelsGrid Grid;           // decided cells as in TVarnelsGrid; -2 where undecided
  std::vector<std::pair<int, int>> Undecided;  // (row, column), row by row
};

// Repeated deduction over every row and column with all layers' clues, where a
// cell is empty or exactly one layer's colour, until nothing changes. No guessing.
TVarnelsSolveResult SolveVarnelsClues(const TVarnelsClues& clues);

// "(r,c) (r,c) ..." of the undecided cells, at most `limit` of them, then "... and N more".
std::string DescribeUndecided(const TVarnelsSolveResult& result, size_t limit = 40);
