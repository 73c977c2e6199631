// One frame of 1,000 game objects, each animated by a clip of a track, a transform and a
// gradient, against evaluating the same curves for the same objects in a flat loop.
//
// Both sides work out each object's placement under its parent, count the clock, evaluate the
// three curves at the object's percent and apply them as the animator does. The checksums of the
// two sides (sum of x, y, scale, rotation and alpha) must agree.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/base/AppClock.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "platform/Clock.h"

namespace {

constexpr int kObjects = 1000;

TAppAnimPtr MakeClip(int i) {
  TAppAnimPtr c = CreateAppAnim(i, "Clip");
  c->StandardPlayTime = 700 + i % 300;
  c->Track = NewTrack({NewDim(0, 0, 0, 0, 0), NewDim(40, 10, 0, 0, 0.5f), NewDim(static_cast<float>(i % 50), 80, 0, 0, 1)});
  c->Transform = NewTwoKeyTransform(0, 90, 1, 2, 1, 0.5f);
  c->Gradient = GradientRainbowFade();
  return c;
}

struct TFlatObj {
  TDim Dim;
  TTFR TFR;
  TRGB RGB;
  float x = 0, y = 0, sx = 1, sy = 1, rotation = 0, alpha = 1;
  int r = 255, g = 255, b = 255;
  TAppAnimPtr clip;
  TAppPerTimer timer;
};

struct TBench {
  plat::FakeClock clock{1000};
  std::shared_ptr<TGameObject> root;
  std::vector<TFlatObj> flat;

  TBench() {
    static bool registered = false;
    if (!registered) {
      RegisterSceneClasses();
      RegisterAnimationComponents();
      registered = true;
    }
    plat::SetClock(&clock);
    ResetAppClockForTests();
    root = std::make_shared<TGameObject>();
    flat.resize(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      auto o = std::make_shared<TGameObject>();
      o->Dim.SetData(static_cast<float>(i % 97), static_cast<float>(i % 89), 10, 10);
      TAppAnimatorPtr a = CreateAnimator(o.get());
      a->AddAnim(MakeClip(i));
      o->Animator = a;
      root->AddChild(o);
      a->PlayAnimInd(0, 0, 1);
      TFlatObj& f = flat[static_cast<size_t>(i)];
      f.Dim = o->Dim;
      f.TFR = o->TFR;
      f.RGB = o->RGB;
      f.clip = MakeClip(i);
      f.timer.Reset(f.clip->StandardPlayTime);
    }
  }
  ~TBench() {
    root->Free();
    plat::SetClock(nullptr);
  }

  // Placements and curves for every object of the flat array, under the root's placement.
  void FlatFrame() {
    root->Calculate();
    const TAppObj& p = *root;
    for (TFlatObj& f : flat) {
      f.x = p.x + f.Dim.CountRotatedX(p.Rotation) * p.ScaleX;
      f.y = p.y + f.Dim.CountRotatedY(p.Rotation) * p.ScaleY;
      f.sx = p.ScaleX * f.TFR.sx;
      f.sy = p.ScaleY * f.TFR.sy;
      f.rotation = p.Rotation + f.TFR.Rotation;
      f.alpha = p.Alpha * f.RGB.a;
      f.r = p.ColorRed * f.RGB.r / 255;
      f.g = p.ColorGreen * f.RGB.g / 255;
      f.b = p.ColorBlue * f.RGB.b / 255;
      const float per = f.timer.Count(1);
      TDim d;
      f.clip->Track->PutDim(d, per);
      TTFR t;
      f.clip->Transform->PutTfr(t, per);
      TRGB c;
      f.clip->Gradient->PutRGB(c, per);
      f.x += d.x;
      f.y += d.y;
      f.sx *= t.sx;
      f.sy *= t.sy;
      f.rotation += t.Rotation;
      f.r = c.r;
      f.g = c.g;
      f.b = c.b;
      f.alpha = c.a * p.Alpha;
    }
  }
  // Both sides over the same frames must agree exactly.
  static bool SameWork() {
    TBench b;
    for (int frame = 0; frame < 100; ++frame) {
      b.clock.Advance(16);
      b.root->CalculateChildren();
      b.FlatFrame();
      if (b.SceneSum() != b.FlatSum()) return false;
    }
    return true;
  }
  double SceneSum() const {
    double s = 0;
    for (const auto& c : root->Children()) s += c->x + c->y + c->ScaleX + c->ScaleY + c->Rotation + c->Alpha;
    return s;
  }
  double FlatSum() const {
    double s = 0;
    for (const TFlatObj& f : flat) s += f.x + f.y + f.sx + f.sy + f.rotation + f.alpha;
    return s;
  }
};

void BM_AnimatedObjectsFrame(benchmark::State& state) {
  TBench b;
  for (auto _ : state) {
    b.clock.Advance(16);
    b.root->CalculateChildren();
    benchmark::DoNotOptimize(b.root->Children().back()->x);
  }
  if (!TBench::SameWork()) state.SkipWithError("scene and flat loop differ");
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AnimatedObjectsFrame)->Unit(benchmark::kMicrosecond);

void BM_FlatCurvesFrame(benchmark::State& state) {
  TBench b;
  for (auto _ : state) {
    b.clock.Advance(16);
    b.FlatFrame();
    benchmark::DoNotOptimize(b.flat.back().x);
  }
  if (!TBench::SameWork()) state.SkipWithError("scene and flat loop differ");
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FlatCurvesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
