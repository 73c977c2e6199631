// Pipes: the openings of each type and turn, connections, the maze over many seeds (a tree of
// one-cell corridors, the shortest route, the exit reached), turning by clicks, and the win.
#include "game/minigames/pipes/PipesModel.h"

#include <deque>
#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

class PipesTest : public MiniGameFixture {
 protected:
  TPipesModel model;

  // Turns every route piece back to its laid direction with left clicks, as a player would.
  void SolveByClicks() {
    const auto& route = model.Maze().Route;
    for (size_t i = 1; i + 1 < route.size(); ++i) {
      const auto p = route[i];
      for (int k = 0; k < 3 && model.Tile(p.r, p.c).Block.Dir != 0 && model.GameState() == 1; ++k) {
        ASSERT_TRUE(model.Click(p.r, p.c, 1));
      }
    }
  }
};

// Cells that are not walls, each with its count of non-wall neighbours; the number of edges.
struct TOpenGraph {
  int nodes = 0, edges = 0;
  bool connected = false;
};

TOpenGraph OpenGraph(const TMaze& m) {
  TOpenGraph g;
  auto open = [&m](int r, int c) { return m.OnBoard(r, c) && m.At(r, c) != MazeWall; };
  std::vector<char> seen(m.Grid.size(), 0);
  for (int r = 0; r < m.Rows; ++r) {
    for (int c = 0; c < m.Cols; ++c) {
      if (!open(r, c)) continue;
      ++g.nodes;
      g.edges += open(r, c + 1) + open(r + 1, c);
    }
  }
  std::deque<TMazePoint> q{m.Entry};
  seen[m.Entry.r * m.Cols + m.Entry.c] = 1;
  int reached = 1;
  while (!q.empty()) {
    const auto p = q.front();
    q.pop_front();
    const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
      const int r = p.r + dr[d], c = p.c + dc[d];
      if (!open(r, c) || seen[r * m.Cols + c]) continue;
      seen[r * m.Cols + c] = 1;
      ++reached;
      q.push_back({r, c});
    }
  }
  g.connected = reached == g.nodes;
  return g;
}

// Breadth-first distance from entry to exit, -1 when unreachable.
int Distance(const TMaze& m) {
  std::vector<int> dist(m.Grid.size(), -1);
  std::deque<TMazePoint> q{m.Entry};
  dist[m.Entry.r * m.Cols + m.Entry.c] = 0;
  while (!q.empty()) {
    const auto p = q.front();
    q.pop_front();
    const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
      const int r = p.r + dr[d], c = p.c + dc[d];
      if (!m.OnBoard(r, c) || m.At(r, c) == MazeWall || dist[r * m.Cols + c] >= 0) continue;
      dist[r * m.Cols + c] = dist[p.r * m.Cols + p.c] + 1;
      q.push_back({r, c});
    }
  }
  return dist[m.Exit.r * m.Cols + m.Exit.c];
}

TEST(PipeDirections, OpeningsTurnOneDirectionOnPerClockwiseQuarter) {
  // Openings as "LURD" for each turn 0..3; a turn of -1 is 3 and 5 is 1.
  const struct {
    int n;
    const char* turns[4];
  } cases[] = {
      {0, {"0011", "1001", "1100", "0110"}},  // corner right-down
      {2, {"1100", "0110", "0011", "1001"}},
      {4, {"1010", "0101", "1010", "0101"}},  // straight
      {6, {"1111", "1111", "1111", "1111"}},  // cross
      {7, {"1011", "1101", "1110", "0111"}},  // T
      {PipeSourceHub, {"1111", "1111", "1111", "1111"}},
  };
  for (const auto& k : cases) {
    for (int dir = -4; dir <= 7; ++dir) {
      const TPipeOpenings o = PipeOpenings(k.n, dir);
      const std::string got = {char('0' + o[0]), char('0' + o[1]), char('0' + o[2]), char('0' + o[3])};
      EXPECT_EQ(got, k.turns[((dir % 4) + 4) % 4]) << "type " << k.n << " dir " << dir;
    }
  }
}

TEST_F(PipesTest, ConnectionsNeedBothFacingEndsOpenAndHoldBothWays) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    SeedRnd(seed);
    model.NewGame();
    for (int r = 0; r < PipesRows; ++r) {
      for (int c = 0; c < PipesCols; ++c) {
        const int dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
        for (int d = 0; d < 4; ++d) {
          const int r2 = r + dr[d], c2 = c + dc[d];
          if (r2 < 0 || r2 >= PipesRows || c2 < 0 || c2 >= PipesCols) {
            EXPECT_FALSE(model.Connects(r, c, r2, c2));
            continue;
          }
          const auto& a = model.Tile(r, c).Block;
          const auto& b = model.Tile(r2, c2).Block;
          const bool want = PipeOpenings(a.n, a.Dir)[d] && PipeOpenings(b.n, b.Dir)[(d + 2) % 4];
          EXPECT_EQ(model.Connects(r, c, r2, c2), want);
          EXPECT_EQ(model.Connects(r2, c2, r, c), want);
        }
      }
    }
  }
}

// The open cells form a tree (connected, one edge fewer than cells, so no open 2 x 2 block
// either), the ends are in the first and the last column, and the route is a shortest path.
void CheckMaze(const TMaze& m) {
  ASSERT_EQ(m.At(m.Entry.r, m.Entry.c), MazeEntry);
  ASSERT_EQ(m.At(m.Exit.r, m.Exit.c), MazeExit);
  ASSERT_EQ(m.Entry.c, 0);
  ASSERT_EQ(m.Exit.c, m.Cols - 1);
  const TOpenGraph g = OpenGraph(m);
  ASSERT_TRUE(g.connected);
  ASSERT_EQ(g.edges, g.nodes - 1);
  for (int r = 0; r + 1 < m.Rows; ++r) {
    for (int c = 0; c + 1 < m.Cols; ++c) {
      ASSERT_FALSE(m.At(r, c) != MazeWall && m.At(r + 1, c) != MazeWall && m.At(r, c + 1) != MazeWall &&
                   m.At(r + 1, c + 1) != MazeWall);
    }
  }
  ASSERT_FALSE(m.Route.empty());
  ASSERT_EQ(m.Route.front(), m.Entry);
  ASSERT_EQ(m.Route.back(), m.Exit);
  ASSERT_EQ(static_cast<int>(m.Route.size()) - 1, Distance(m));
  for (size_t i = 1; i < m.Route.size(); ++i) {
    ASSERT_EQ(std::abs(m.Route[i].r - m.Route[i - 1].r) + std::abs(m.Route[i].c - m.Route[i - 1].c), 1);
    ASSERT_NE(m.At(m.Route[i].r, m.Route[i].c), MazeWall);
  }
}

TEST_F(PipesTest, EveryMazeIsATreeOfOneCellCorridorsWithTheShortestRouteToTheExit) {
  int fallbacks = 0;
  for (uint32_t seed = 1; seed <= 10000; ++seed) {
    SeedRnd(seed);
    const TMaze m = MakeMaze(PipesRows, PipesCols);
    SCOPED_TRACE("seed " + std::to_string(seed));
    fallbacks += m.Fallback;
    CheckMaze(m);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(fallbacks, 0);  // twenty carvings in a row that miss an end do not happen in practice
}

TEST_F(PipesTest, MazesOfOtherSizesAndTheFixedCorridorKeepTheRules) {
  for (const auto& [rows, cols] : {std::pair{1, 2}, {2, 2}, {2, 13}, {3, 3}, {9, 2}, {17, 25}}) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      SeedRnd(seed);
      const TMaze m = MakeMaze(rows, cols);
      SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols) + " seed " + std::to_string(seed));
      EXPECT_LE(m.Carvings, MazeMaxCarvings);
      CheckMaze(m);
      if (HasFatalFailure()) return;
    }
  }
  for (const auto& [rows, cols] : {std::pair{1, 2}, {9, 13}, {9, 2}, {4, 7}}) {
    for (int er = 0; er < rows; ++er) {
      for (int xr = 0; xr < rows; ++xr) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols) + " corridor " + std::to_string(er) + " to " +
                     std::to_string(xr));
        const TMaze m = FixedCorridorMaze(rows, cols, er, xr);
        EXPECT_TRUE(m.Fallback);
        CheckMaze(m);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_F(PipesTest, RouteGetsCornersAndStraightsAndTurningThemBackReachesTheTarget) {
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    SeedRnd(seed);
    model.NewGame();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto& route = model.Maze().Route;
    EXPECT_EQ(model.Tile(route.front().r, route.front().c).Block.n, PipeSourceHub);
    EXPECT_EQ(model.Tile(route.back().r, route.back().c).Block.n, PipeTargetHub);
    for (size_t i = 1; i + 1 < route.size(); ++i) {
      EXPECT_LE(model.Tile(route[i].r, route[i].c).Block.n, 5);
    }
    SolveByClicks();
    ASSERT_EQ(model.GameState(), 2);
    // The target was reached (turning may connect through fillers before the route is done).
    EXPECT_GT(model.Tile(route.back().r, route.back().c).Temp, 1);
    EXPECT_FALSE(model.Click(route[1].r, route[1].c, 1));  // no turning while the light runs
  }
}

TEST_F(PipesTest, HubsDoNotTurnAndTurnsWrap) {
  SeedRnd(7);
  model.NewGame();
  ASSERT_EQ(model.GameState(), 1);
  const auto e = model.Maze().Entry, x = model.Maze().Exit;
  EXPECT_FALSE(model.Click(e.r, e.c, 1));
  EXPECT_FALSE(model.Click(x.r, x.c, -1));
  EXPECT_EQ(model.Tile(e.r, e.c).Block.Dir, 0);
  EXPECT_EQ(model.Tile(x.r, x.c).Block.Dir, 0);
  EXPECT_FALSE(model.Click(-1, 0, 1));
  EXPECT_FALSE(model.Click(0, PipesCols, 1));
  (void)model.TakeSounds();
  // A cell off the route in the middle: turned by clicks, wrapping both ways.
  int r = 4, c = 6;
  for (const auto& p : model.Maze().Route) {
    if (p.r == r && p.c == c) r = 0, c = 6;
  }
  const int start = model.Tile(r, c).Block.Dir;
  std::vector<int> seen;
  for (int i = 0; i < 4 && model.GameState() == 1; ++i) {
    ASSERT_TRUE(model.Click(r, c, -1));
    seen.push_back(model.Tile(r, c).Block.Dir);
    EXPECT_EQ(model.Tile(r, c).Block.Rot, 90.0f);
  }
  if (seen.size() == 4) {
    EXPECT_EQ(seen, (std::vector<int>{(start + 3) % 4, (start + 2) % 4, (start + 1) % 4, start}));
    EXPECT_EQ(model.TakeSounds().size(), 4u);
  }
}

TEST_F(PipesTest, WinIsReportedOnceAfterTheLightHasRunAndPays100) {
  SeedRnd(3);
  model.NewGame();
  SolveByClicks();
  ASSERT_EQ(model.GameState(), 2);
  int frames = 0, wins = 0;
  for (; frames < 1000; ++frames) {
    if (model.Update() == TMiniGameEvent::Won) ++wins;
    if (model.GameState() == 0 && wins) break;
  }
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(frames + 1, 201);  // 0.01 per frame past 2.0
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_EQ(model.GetCash(), 100);
  const auto& route = model.Maze().Route;
  EXPECT_EQ(model.Tile(route[1].r, route[1].c).Block.Light, 2.0f);
}

}  // namespace
