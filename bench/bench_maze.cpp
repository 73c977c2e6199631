// The pipes board's maze: carving and routing over 1,000 seeds, with the slowest seed's time
// as a counter (goal: under a tenth of a 60 Hz frame, 1,667 us). A seed's time is its fastest
// over the iterations, so that the machine's noise does not make a seed slow. Each timed board
// is checked to have its route, counted on every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/base/Maths.h"
#include "game/minigames/pipes/MazeGenerator.h"
#include "game/minigames/pipes/PipesModel.h"

namespace {

constexpr int kSeeds = 1000;

// The largest of the per-seed fastest times, and that seed.
void ReportSlowest(benchmark::State& state, const std::vector<double>& fastestUs) {
  const auto it = std::max_element(fastestUs.begin(), fastestUs.end());
  state.counters["slowest_board_us"] = *it;
  state.counters["slowest_seed"] = static_cast<double>(it - fastestUs.begin() + 1);
}

void BM_MazeOver1000Seeds(benchmark::State& state) {
  std::vector<double> fastestUs(kSeeds, 1e30);
  int64_t routed = 0, boards = 0;
  for (auto _ : state) {
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      SeedRnd(seed);
      const auto t0 = std::chrono::steady_clock::now();
      TMaze m = MakeMaze(PipesRows, PipesCols);
      const auto t1 = std::chrono::steady_clock::now();
      double& f = fastestUs[seed - 1];
      f = std::min(f, std::chrono::duration<double, std::micro>(t1 - t0).count());
      ++boards;
      routed += !m.Route.empty();
      benchmark::DoNotOptimize(m.Route.data());
    }
  }
  if (routed != boards) state.SkipWithError("a maze without a route");
  ReportSlowest(state, fastestUs);
  state.counters["boards"] = static_cast<double>(boards);
}
BENCHMARK(BM_MazeOver1000Seeds)->Unit(benchmark::kMillisecond);

// The whole board of the game (maze, route laid, fillers, turns, connection test).
void BM_PipesBoardOver1000Seeds(benchmark::State& state) {
  std::vector<double> fastestUs(kSeeds, 1e30);
  TPipesModel model;
  for (auto _ : state) {
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      SeedRnd(seed);
      const auto t0 = std::chrono::steady_clock::now();
      model.NewGame();
      const auto t1 = std::chrono::steady_clock::now();
      double& f = fastestUs[seed - 1];
      f = std::min(f, std::chrono::duration<double, std::micro>(t1 - t0).count());
      if (model.Maze().Route.empty()) state.SkipWithError("a board without a route");
    }
  }
  ReportSlowest(state, fastestUs);
}
BENCHMARK(BM_PipesBoardOver1000Seeds)->Unit(benchmark::kMillisecond);

}  // namespace
