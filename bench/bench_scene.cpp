// One frame of a screen of 10,000 game objects in three levels, against the same transforms in a flat array;
// loading the scene file of such a screen.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/Screen.h"
#include "engine/core/screens/ScreenRegistry.h"

namespace {

// The totals of 10,000 items in the benchmarks below and the 10,001 reserved entries are written
// out by hand, so they must follow any change of these counts.
constexpr int kTop = 10, kMid = 10, kLeaves = 99;  // 10 + 100 + 9,900 = 10,000 objects

// The three remainders vary the placements without random numbers: object 40 gets 3 and 17 in Dim
// and 5 in TFR. BM_FlatTransforms repeats these formulas, so both places must change together.
void Place(TAppObj& o, int i) {
  o.Dim.SetData(static_cast<float>(i % 37), static_cast<float>(i % 23), 10, 10);
  o.TFR.SetData(1, 1, static_cast<float>(i % 7), 0);
}

// Objects are numbered depth first: the first top is 0, its first mid 1, that mid's leaves 2 to
// 100 and the next mid 101. The flat array is filled in the same order, so equal numbers mean
// equal placements.
std::shared_ptr<TAppScreen> MakeScreen() {
  // Several benchmarks call this function, and each may run more than once in a process; the flag
  // keeps the registration to one time.
  static bool registered = false;
  if (!registered) {
    RegisterSceneClasses();
    registered = true;
  }
  auto screen = std::make_shared<TAppScreen>();
  int n = 0;
  for (int t = 0; t < kTop; ++t) {
    auto top = std::make_shared<TGameObject>();
    Place(*top, n++);
    for (int m = 0; m < kMid; ++m) {
      auto mid = std::make_shared<TGameObject>();
      Place(*mid, n++);
      for (int l = 0; l < kLeaves; ++l) {
        auto leaf = std::make_shared<TGameObject>();
        Place(*leaf, n++);
        mid->AddChild(leaf);
      }
      top->AddChild(mid);
    }
    screen->AddChild(top);
  }
  screen->Start();
  screen->Prepare();
  return screen;
}

void BM_SceneTreeFrame(benchmark::State& state) {
  auto screen = MakeScreen();
  for (auto _ : state) {
    screen->UpdateScreen();
    screen->DrawScreen();
    // Reading a result of the last branch keeps the frame's work observable to the optimizer.
    benchmark::DoNotOptimize(screen->Children().back()->Children().back()->x);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SceneTreeFrame)->Unit(benchmark::kMicrosecond);

// The same placements, parents before children, in one array.
struct TFlat {
  TDim Dim;
  TTFR TFR;
  TRGB RGB;
  // Index into the same vector, not a pointer, so it stays valid if the vector moves. The root has
  // -1, which is not looked up because the loop starts at 1.
  int parent;
  float x, y, rot, sx, sy, alpha;
  int r, g, b;
};

void BM_FlatTransforms(benchmark::State& state) {
  std::vector<TFlat> v;
  v.reserve(10001);
  TFlat screen{};
  screen.parent = -1;
  screen.sx = screen.sy = screen.alpha = 1;
  screen.r = screen.g = screen.b = 255;
  v.push_back(screen);
  int n = 0;
  // Object n lands at index n + 1, because the root takes index 0. The returned index is what the
  // children store as their parent.
  auto add = [&](int parent) {
    TFlat o{};
    o.parent = parent;
    o.Dim.SetData(static_cast<float>(n % 37), static_cast<float>(n % 23), 10, 10);
    o.TFR.SetData(1, 1, static_cast<float>(n % 7), 0);
    o.RGB.SetData(255, 255, 255, 1, 1, 0);
    ++n;
    v.push_back(o);
    return static_cast<int>(v.size()) - 1;
  };
  for (int t = 0; t < kTop; ++t) {
    const int top = add(0);
    for (int m = 0; m < kMid; ++m) {
      const int mid = add(top);
      for (int l = 0; l < kLeaves; ++l) add(mid);
    }
  }
  for (auto _ : state) {
    // One forward pass is enough: a parent has a lower index than its children, so p already holds
    // this round's values.
    for (size_t i = 1; i < v.size(); ++i) {
      TFlat& o = v[i];
      const TFlat& p = v[static_cast<size_t>(o.parent)];
      // The offset is turned and scaled by the parent alone; an object's own rotation and scale
      // reach only its children.
      o.x = p.x + o.Dim.CountRotatedX(p.rot) * p.sx;
      o.y = p.y + o.Dim.CountRotatedY(p.rot) * p.sy;
      o.sx = p.sx * o.TFR.sx;
      o.sy = p.sy * o.TFR.sy;
      o.rot = p.rot + o.TFR.Rotation;
      o.alpha = p.alpha * o.RGB.a;
      o.r = p.r * o.RGB.r / 255;
      o.g = p.g * o.RGB.g / 255;
      o.b = p.b * o.RGB.b / 255;
    }
    benchmark::DoNotOptimize(v.back().x);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FlatTransforms)->Unit(benchmark::kMicrosecond);

// The screen's scene file, its objects numbered from 1, written once.
size_t SavedObjects = 0;
// The url is kept only after a successful save, so a failure returns an empty text and the next
// call tries again in a new folder.
std::string SavedScreenFile() {
  static std::string url;
  if (url.empty()) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/bench-scene-XXXXXX";
    if (!mkdtemp(tmpl)) return "";
    auto screen = MakeScreen();
    int id = 0;
    for (const auto& o : screen->FindAllObjects2()) o->Id = ++id;
    SavedObjects = static_cast<size_t>(id);
    screen->FileUrl = std::string(tmpl) + "/Big.AppScreen";
    if (screen->SaveScreen(0) != 1) return "";
    url = screen->FileUrl;
  }
  return url;
}

void BM_LoadScreen(benchmark::State& state) {
  const std::string url = SavedScreenFile();
  if (url.empty()) {
    state.SkipWithError("cannot write the scene file");
    return;
  }
  for (auto _ : state) {
    auto screen = std::make_shared<TAppScreen>();
    screen->FileUrl = url;
    screen->LoadScreen();
    // Only construction and loading are timed; counting the objects and tearing the screen down
    // happen while the timer is paused.
    state.PauseTiming();
    if (screen->FindAllObjects2().size() != SavedObjects) {
      state.SkipWithError("not every object loaded");
      break;
    }
    screen->Free();
    screen.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SavedObjects));
}
BENCHMARK(BM_LoadScreen)->Unit(benchmark::kMillisecond);

}  // namespace
