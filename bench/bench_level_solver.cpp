// Line-logic check of the largest shipped levels (25 x 25 in four colours), each of which line
// logic solves: the solver is timed doing its whole work, not stalling on a guess. Needs the
// built data folder beside the bench folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/solver/VarnelsSolver.h"
#include "platform/Files.h"
#include "tools/leveltool/LevelTool.h"

namespace {

std::string DataFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? "DataFolder/" : (exe.parent_path().parent_path() / "DataFolder").string() + "/";
}

// The clues of the shipped levels with the most cells (all of that size).
std::vector<TVarnelsClues> LargestShippedLevels() {
  const std::string folder = DataFolder() + "MainGame/";
  const TVarnelsLogicPtr logic = NewVarnelsLogic();
  logic->RGBS = LoadRGBSPalette(folder + "VarnelsData/RGBS.txt");
  logic->SetupData();
  std::vector<TVarnelsClues> all;
  for (const std::string& name : plat::ListFolder(folder + "Levels")) {
    if (name.size() < 3 || name.substr(name.size() - 3) != ".vl") continue;
    if (const TVarnelsLevelPtr level = LoadVarnelsLevelFile(folder + "Levels/" + name))
      all.push_back(leveltool::CluesOfLevel(*level));
  }
  SetCurrentVarnelsLevel(nullptr);
  SetCurrentVarnelsLogic(nullptr);
  auto cells = [](const TVarnelsClues& c) { return c.Rows * c.Cols * c.Layers; };
  int most = 0;
  for (const auto& c : all) most = std::max(most, cells(c));
  std::vector<TVarnelsClues> largest;
  for (const auto& c : all)
    if (cells(c) == most) largest.push_back(c);
  return largest;
}

void BM_SolveLargestShippedLevels(benchmark::State& state) {
  const std::vector<TVarnelsClues> levels = LargestShippedLevels();
  if (levels.empty()) {
    state.SkipWithError("no data folder with the shipped levels");
    return;
  }
  // Every level timed is one line logic solves: the work counted is every cell decided.
  size_t cells = 0;
  for (const auto& clues : levels) {
    const TVarnelsSolveResult r = SolveVarnelsClues(clues);
    if (!r.Solved || !r.Undecided.empty()) {
      state.SkipWithError("a shipped level is not solved by line logic");
      return;
    }
    cells += static_cast<size_t>(clues.Rows * clues.Cols);
  }
  for (auto _ : state)
    for (const auto& clues : levels) benchmark::DoNotOptimize(SolveVarnelsClues(clues));
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["size"] = static_cast<double>(levels.front().Rows * levels.front().Cols);
}
BENCHMARK(BM_SolveLargestShippedLevels)->Unit(benchmark::kMicrosecond);

} // namespace
