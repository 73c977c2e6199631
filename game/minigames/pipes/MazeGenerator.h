// The pipes board's maze: corridors one cell wide carved at random from the top-left cell, an
// entry in the first column and an exit in the last, and the shortest route between them.
#pragma once
#include <vector>

constexpr int MazeWall = 1;
constexpr int MazeOpen = 0;
constexpr int MazeEntry = 2;
constexpr int MazeExit = 3;
// Carvings tried before the fixed corridor is laid instead.
constexpr int MazeMaxCarvings = 20;

struct TMazePoint {
  int r = 0, c = 0;
  bool operator==(const TMazePoint&) const = default;
};

struct TMaze {
  int Rows = 0, Cols = 0;
  std::vector<int> Grid;  // row-major: MazeWall, MazeOpen, MazeEntry, MazeExit
  TMazePoint Entry, Exit;
  std::vector<TMazePoint> Route;  // entry first, exit last; every step to an orthogonal neighbour
  int Carvings = 0;               // carvings made for this maze
  bool Fallback = false;          // no carving reached both ends: the fixed corridor was laid

  int At(int r, int c) const { return Grid[r * Cols + c]; }
  bool OnBoard(int r, int c) const { return r >= 0 && r < Rows && c >= 0 && c < Cols; }
};

// A new maze of rows × cols (at least 1 × 2) from the one random generator. The carving is done
// again while it leaves the entry or the exit out, at most MazeMaxCarvings times; then the fixed
// corridor is laid. So every maze has its exit reachable and its route found.
TMaze MakeMaze(int rows, int cols);
// The fixed corridor: along the entry's row to the middle column, along it to the exit's row,
// on to the exit in the last column.
TMaze FixedCorridorMaze(int rows, int cols, int entryRow, int exitRow);

// Breadth-first numbering from the entry over every cell that is not a wall (1 at the entry,
// 0 where the search did not get), then the walk back from the exit to the entry. Empty when
// the exit cannot be reached.
std::vector<TMazePoint> FindMazeRoute(const TMaze& maze);
