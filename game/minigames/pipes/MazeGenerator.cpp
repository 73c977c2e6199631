// The maze carving, its fixed fallback corridor and the route search.
#include "game/minigames/pipes/MazeGenerator.h"

#include <algorithm>
#include <deque>

#include "engine/core/base/Maths.h"

namespace {

// Up, down, left, right: the order in which the carving and the route search look around.
constexpr int kDr[4] = {-1, 1, 0, 0};
constexpr int kDc[4] = {0, 0, -1, 1};

struct TCarver {
  TMaze& m;
  std::vector<char> carved;

  bool Carved(int r, int c) const { return m.OnBoard(r, c) && carved[r * m.Cols + c]; }

  // The candidate may join when nothing of its 3 × 3 neighbourhood is carved except the side
  // it is entered from, so corridors stay one cell wide and never touch.
  bool MoveAvailable(const TMazePoint& from, int r, int c) const {
    if (!m.OnBoard(r, c)) return false;
    int freeDr = 0, freeDc = 0;
    if (r < from.r) {
      freeDr = 1;
    } else if (r > from.r) {
      freeDr = -1;
    } else if (c < from.c) {
      freeDc = 1;
    } else {
      freeDc = -1;
    }
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((freeDr != 0 && dr == freeDr) || (freeDc != 0 && dc == freeDc)) continue;
        if (Carved(r + dr, c + dc)) return false;
      }
    }
    return true;
  }

  // An end the carving did not reach joins as a leaf when exactly one orthogonal neighbour is
  // carved (with more it would close a circle).
  bool JoinEnd(const TMazePoint& p) {
    if (Carved(p.r, p.c)) return true;
    int n = 0;
    for (int d = 0; d < 4; ++d) n += Carved(p.r + kDr[d], p.c + kDc[d]);
    if (n != 1) return false;
    carved[p.r * m.Cols + p.c] = 1;
    return true;
  }

  // Depth first from (0, 0). The entry and the exit count as carved once the carving has
  // passed them, so the carved cells always form a tree.
  void Carve() {
    carved.assign(m.Grid.size(), 0);
    std::vector<TMazePoint> stack;
    TMazePoint point{0, 0};
    stack.push_back(point);
    for (;;) {
      int& cell = m.Grid[point.r * m.Cols + point.c];
      if (cell == MazeWall) cell = MazeOpen;
      carved[point.r * m.Cols + point.c] = 1;
      const TMazePoint current = point;
      TMazePoint cands[4];
      int n = 0;
      for (int d = 0; d < 4; ++d) {
        const int r = current.r + kDr[d], c = current.c + kDc[d];
        if (MoveAvailable(current, r, c)) cands[n++] = {r, c};
      }
      if (n == 0) {
        if (stack.empty()) break;
        point = stack.back();
        stack.pop_back();
      } else {
        point = cands[Rand(0, n - 1)];
        stack.push_back(point);
      }
    }
  }
};

void FillWithEnds(TMaze& m) {
  m.Grid.assign(m.Rows * m.Cols, MazeWall);
  m.Entry = {Rand(0, m.Rows - 1), 0};
  m.Exit = {Rand(0, m.Rows - 1), m.Cols - 1};
  m.Grid[m.Entry.r * m.Cols + m.Entry.c] = MazeEntry;
  m.Grid[m.Exit.r * m.Cols + m.Exit.c] = MazeExit;
}

}  // namespace

std::vector<TMazePoint> FindMazeRoute(const TMaze& m) {
  std::vector<int> num(m.Grid.size(), 0);
  std::deque<TMazePoint> queue;
  num[m.Entry.r * m.Cols + m.Entry.c] = 1;
  queue.push_back(m.Entry);
  bool reached = false;
  while (!queue.empty() && !reached) {
    const TMazePoint p = queue.front();
    queue.pop_front();
    if (p == m.Exit) break;
    for (int d = 0; d < 4; ++d) {
      const int r = p.r + kDr[d], c = p.c + kDc[d];
      if (!m.OnBoard(r, c) || m.At(r, c) == MazeWall || num[r * m.Cols + c] >= 1) continue;
      num[r * m.Cols + c] = num[p.r * m.Cols + p.c] + 1;
      if (TMazePoint{r, c} == m.Exit) reached = true;
      queue.push_back({r, c});
    }
  }
  if (num[m.Exit.r * m.Cols + m.Exit.c] < 1) return {};
  // Back from the exit through ever smaller numbers; each step lowers the number by one.
  std::vector<TMazePoint> back{m.Exit};
  TMazePoint p = m.Exit;
  while (!(p == m.Entry)) {
    const int here = num[p.r * m.Cols + p.c];
    bool stepped = false;
    for (int d = 0; d < 4 && !stepped; ++d) {
      const int r = p.r + kDr[d], c = p.c + kDc[d];
      if (!m.OnBoard(r, c)) continue;
      const int v = num[r * m.Cols + c];
      if (v >= 1 && v < here) {
        p = {r, c};
        stepped = true;
      }
    }
    if (!stepped) return {};
    back.push_back(p);
  }
  return {back.rbegin(), back.rend()};
}

TMaze MakeMaze(int rows, int cols) {
  TMaze m;
  m.Rows = rows < 1 ? 1 : rows;
  m.Cols = cols < 2 ? 2 : cols;
  TCarver carver{m, {}};
  while (m.Carvings < MazeMaxCarvings) {
    ++m.Carvings;
    FillWithEnds(m);
    carver.Carve();
    if (!carver.JoinEnd(m.Entry) || !carver.JoinEnd(m.Exit)) continue;
    m.Route = FindMazeRoute(m);
    if (!m.Route.empty()) return m;
  }
  TMaze corridor = FixedCorridorMaze(m.Rows, m.Cols, m.Entry.r, m.Exit.r);
  corridor.Carvings = m.Carvings;
  return corridor;
}

TMaze FixedCorridorMaze(int rows, int cols, int entryRow, int exitRow) {
  TMaze m;
  m.Rows = rows < 1 ? 1 : rows;
  m.Cols = cols < 2 ? 2 : cols;
  m.Fallback = true;
  m.Entry = {std::clamp(entryRow, 0, m.Rows - 1), 0};
  m.Exit = {std::clamp(exitRow, 0, m.Rows - 1), m.Cols - 1};
  m.Grid.assign(m.Rows * m.Cols, MazeWall);
  const int mid = m.Cols / 2;
  auto open = [&m](int r, int c) { m.Grid[r * m.Cols + c] = MazeOpen; };
  for (int c = 0; c <= mid; ++c) open(m.Entry.r, c);
  const int step = m.Exit.r >= m.Entry.r ? 1 : -1;
  for (int r = m.Entry.r; r != m.Exit.r; r += step) open(r, mid);
  for (int c = mid; c < m.Cols; ++c) open(m.Exit.r, c);
  m.Grid[m.Entry.r * m.Cols + m.Entry.c] = MazeEntry;
  m.Grid[m.Exit.r * m.Cols + m.Exit.c] = MazeExit;
  m.Route = FindMazeRoute(m);
  return m;
}
