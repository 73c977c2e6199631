// Line-logic check of 25 x 25 pictures with four colours, the largest levels the tool checks.
#include <benchmark/benchmark.h>

#include <random>

#include "game/puzzle/solver/VarnelsSolver.h"

namespace {

// Blocky random pictures (runs of 1-6 cells) like drawn pixel art, and noisy ones.
TVarnelsClues Picture(unsigned seed, bool blocky) {
  std::mt19937 rng(seed);
  TVarnelsGrid g;
  g.Rows = g.Cols = 25;
  for (int r = 0; r < 25; ++r) {
    int c = 0;
    while (c < 25) {
      const int len = blocky ? 1 + static_cast<int>(rng() % 6) : 1;
      const int v = static_cast<int>(rng() % 5) - 1;
      for (int k = 0; k < len && c < 25; ++k, ++c) g.Cell.push_back(blocky && r > 0 && rng() % 2 ? g.At(r - 1, c) : v);
    }
  }
  return BuildVarnelsClues(g, 4);
}

void BM_SolveBlocky25x25FourColours(benchmark::State& state) {
  const TVarnelsClues clues = Picture(7, true);
  for (auto _ : state) benchmark::DoNotOptimize(SolveVarnelsClues(clues));
}
BENCHMARK(BM_SolveBlocky25x25FourColours);

void BM_SolveNoisy25x25FourColours(benchmark::State& state) {
  const TVarnelsClues clues = Picture(11, false);
  for (auto _ : state) benchmark::DoNotOptimize(SolveVarnelsClues(clues));
}
BENCHMARK(BM_SolveNoisy25x25FourColours);

} // namespace
