// Block-file parse speed against nlohmann::json parsing the same tree written as JSON.
#include "engine/core/files/BlockFile.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

// Both texts come from one walk over one random tree, so the two parsers face the same names,
// nesting and values.
struct Texts {
  std::string block;
  std::string json;
};

// A deterministic tree of nested blocks whose entries hold every value type, written both
// as a block file and as JSON (blocks as objects, entries as arrays of typed values).
Texts Generate(size_t targetBytes) {
  // The seed is fixed, so each run generates the same tree and timings from different runs can be
  // compared.
  uint32_t seed = 12345;
  // A linear congruential step that relies on uint32_t wrapping. The low 8 bits are dropped
  // because they repeat with short periods under a power-of-two modulus. The result lies in 0 to n
  // - 1, so n must not be 0.
  auto next = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  // Some words hold blanks, commas, braces, a semicolon or an equals sign, and one starts with a
  // digit. The next(8) below must match the number of words here.
  static const char* const kWords[] = {"apple", "Title screen", "x", "Hello, world; {ok}", "a longer text with blanks", "a=b", "tile", "7up"};
  const TBlockFilePtr root = NewBlockFile("bench");
  nlohmann::json doc = nlohmann::json::object();
  // A rough size, not a byte count: 12 per value, and 12 plus the depth per entry and child block.
  // It is tested only between top-level objects, so the last one is finished even when it passes
  // the target.
  size_t approx = 0;
  int serial = 0;
  while (approx < targetBytes) {
    // One top-level object with up to three levels of blocks below it.
    struct Level {
      TBlockFilePtr block;
      // Points into doc. The default nlohmann object is a std::map, so adding sibling keys later
      // does not move the value pointed to.
      nlohmann::json* json;
      int depth;
    };
    // The serial number keeps top names distinct; a repeated key would overwrite the earlier
    // object in doc.
    const std::string topName = "OBJECT" + std::to_string(serial++);
    const TBlockFilePtr top = NewBlockFile(topName, root);
    nlohmann::json& topJson = doc[topName] = nlohmann::json::object();
    std::vector<Level> todo{{top, &topJson, 0}};
    while (!todo.empty()) {
      // Copied, not referenced: pop_back and the push_back calls below would leave a reference
      // dangling.
      const Level lv = todo.back();
      todo.pop_back();
      const int entries = 2 + static_cast<int>(next(6));
      for (int e = 0; e < entries; ++e) {
        const std::string key = "key" + std::to_string(e);
        nlohmann::json values = nlohmann::json::array();
        const int count = 1 + static_cast<int>(next(4));
        for (int i = 0; i < count; ++i) {
          switch (next(4)) {
            case 0: {
              const std::string s = kWords[next(8)];
              SetBlockString(lv.block, key, s, i);
              values.push_back(s);
              break;
            }
            case 1: {
              // Gives -100000 to 99999, so negative numbers are parsed too.
              const int v = static_cast<int>(next(200000)) - 100000;
              SetBlockInt(lv.block, key, v, i);
              values.push_back(v);
              break;
            }
            case 2: {
              const float v = static_cast<float>(next(1000000)) / 1000.0f - 500.0f;
              SetBlockFloat(lv.block, key, v, i);
              // The JSON side gets the float after a trip through its text form, not the raw v.
              values.push_back(TextToFloat(FloatToText9(v)));
              break;
            }
            default: {
              const bool v = next(2) != 0;
              SetBlockBool(lv.block, key, v, i);
              values.push_back(v);
              break;
            }
          }
          approx += 12;
        }
        (*lv.json)[key] = std::move(values);
        approx += 12 + static_cast<size_t>(lv.depth);
      }
      // Blocks at depth 0, 1 and 2 get 0 to 2 children; depth 3 is the deepest, which bounds the
      // walk.
      if (lv.depth < 3) {
        const int children = static_cast<int>(next(3));
        for (int c = 0; c < children; ++c) {
          const std::string name = "CHILD" + std::to_string(c);
          const TBlockFilePtr child = NewBlockFile(name, lv.block);
          nlohmann::json& cj = (*lv.json)[name] = nlohmann::json::object();
          todo.push_back({child, &cj, lv.depth + 1});
          approx += 12 + static_cast<size_t>(lv.depth);
        }
      }
    }
  }
  return {BlockFileText(root), doc.dump()};
}

const Texts& Data() {
  // Built on the first call and shared by all the benchmarks after that.
  static const Texts texts = Generate(6400000);  // about 5 MB of block-file text
  return texts;
}

void BM_BlockFileParse(benchmark::State& state) {
  // Fetched before the loop, so that generating the texts is not timed here.
  const std::string& text = Data().block;
  for (auto _ : state) {
    // The tree dies at the end of each iteration, so the time covers releasing it as well as
    // parsing.
    TBlockFilePtr root = ParseBlockFileText(text, "bench");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_JsonParse(benchmark::State& state) {
  const std::string& text = Data().json;
  for (auto _ : state) {
    nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// Both parses in turn on each iteration; "ratio" is block-file time over JSON time.
void BM_ParseRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    // The inner scopes end before the next clock reading, so each side also pays for destroying
    // its own tree.
    const auto t0 = Clock::now();
    {
      TBlockFilePtr root = ParseBlockFileText(Data().block, "bench");
      benchmark::DoNotOptimize(root);
    }
    const auto t1 = Clock::now();
    {
      nlohmann::json doc = nlohmann::json::parse(Data().json);
      benchmark::DoNotOptimize(doc);
    }
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  // Below 1 the block-file parser is the faster one: 20 ms against 40 ms gives 0.5.
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["blockfile_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["json_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_BlockFileParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
