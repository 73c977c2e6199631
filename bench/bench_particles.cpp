// 20,000 live particles advanced and drawn by their pool for one frame, against a flat loop that
// moves the same quads and submits them to SDL_RenderGeometry directly; both into the headless
// software surface, flushed each round, with the same image, tint and alpha blend.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/presentation/particles/ParticlePackage.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace {

constexpr int kParticles = 20000;

struct Scene {
  std::shared_ptr<TAppTexture> texture;
  TAppImagePtr image;
  TParticlePackage pool;
  // The flat side: the same particles as plain arrays.
  std::vector<float> xs, ys, vxs, vys;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;

  int side;
  explicit Scene(int sideIn) : side(sideIn) {
    plat::OpenHeadlessGraphics(1024, 768);
    plat::ResetDrawState();
    FrameDelta = 1;
    plat::Pixels px;
    px.Resize(side, side);
    for (size_t i = 0; i < px.rgba.size(); i += 4) {
      px.rgba[i] = px.rgba[i + 1] = px.rgba[i + 2] = 255;
      px.rgba[i + 3] = static_cast<uint8_t>(64 + (i & 127));
    }
    texture = std::make_shared<TAppTexture>();
    texture->Img = plat::Image::FromPixels(px, plat::IMAGE_FILTERED);
    texture->isLoaded = 1;
    image = std::make_shared<TAppImage>();
    image->Texture = texture;
    image->isSingle = 1;
    image->isLoaded = 1;
    image->w = image->h = side;
    image->MidHandle();
    texture->Img->TextureFor(plat::BlendMode::Alpha);

    TStandardParticle prototype;
    pool.Init(kParticles, prototype, nullptr);
    for (int i = 0; i < kParticles; ++i) {
      auto* p = static_cast<TStandardParticle*>(pool.GetEmptyParticle(3));
      p->Img = image;
      p->x = static_cast<float>((i * 37) % 1000);
      p->y = static_cast<float>((i * 53) % 740);
      p->vx = ((i % 7) - 3) * 0.01f;
      p->vy = ((i % 5) - 2) * 0.01f;
      p->Red = 255;
      p->Green = 200;
      p->Blue = 120;
      p->Alpha = 0.8f;
      p->LifeTime = 1 << 30;  // alive for every round
      xs.push_back(p->x);
      ys.push_back(p->y);
      vxs.push_back(p->vx);
      vys.push_back(p->vy);
    }
    verts.resize(static_cast<size_t>(kParticles) * 4);
    for (int q = 0; q < kParticles; ++q)
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(q * 4 + k);
  }
  ~Scene() {
    pool.Free();
    image.reset();
    texture.reset();
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }

  // The pool's frame: every particle updated and drawn. Returns the particles drawn.
  int DrawPool() {
    const int before = ParticleDrawCalls();
    pool.Draw();
    SDL_RenderFlush(static_cast<SDL_Renderer*>(plat::NativeRenderer()));
    return ParticleDrawCalls() > before ? pool.Count() : 0;
  }

  // The flat frame: the same motion and the same quads, submitted in one call.
  int DrawFlat() {
    auto* renderer = static_cast<SDL_Renderer*>(plat::NativeRenderer());
    auto* tex = static_cast<SDL_Texture*>(texture->Img->TextureFor(plat::BlendMode::Alpha)->Native());
    const SDL_Color c{255, 200, 120, 204};
    const float h = side / 2.0f;
    for (int i = 0; i < kParticles; ++i) {
      xs[i] += vxs[i];
      ys[i] += vys[i];
      const float x = xs[i], y = ys[i];
      SDL_Vertex* v = &verts[static_cast<size_t>(i) * 4];
      v[0] = {{x - h, y - h}, c, {0, 0}};
      v[1] = {{x + h, y - h}, c, {1, 0}};
      v[2] = {{x + h, y + h}, c, {1, 1}};
      v[3] = {{x - h, y + h}, c, {0, 1}};
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderFlush(renderer);
    return kParticles;
  }
};

// Both paths in turn within each round, so that a busy machine slows both alike; the counters
// give each path's median round, their ratio and the particles each drew per round.
void BM_ParticlesOverFlat(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  std::vector<double> pool, flat;
  int poolDrawn = 0, flatDrawn = 0;
  bool poolFirst = true;
  auto runPool = [&] {
    const auto t0 = Clock::now();
    poolDrawn = scene.DrawPool();
    pool.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  auto runFlat = [&] {
    const auto t0 = Clock::now();
    flatDrawn = scene.DrawFlat();
    flat.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  for (auto _ : state) {
    if (poolFirst)
      runPool(), runFlat();
    else
      runFlat(), runPool();
    poolFirst = !poolFirst;
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double p = median(pool), f = median(flat);
  state.counters["pool_ms"] = p;
  state.counters["flat_ms"] = f;
  state.counters["ratio"] = f > 0 ? p / f : 0;
  state.counters["pool_drawn"] = poolDrawn;
  state.counters["flat_drawn"] = flatDrawn;
  if (poolDrawn != flatDrawn) state.SkipWithError("the two sides drew different numbers of particles");
}

}  // namespace

// Particles of 16 pixels (the spark) and of 2 (where the per-particle work shows most).
BENCHMARK(BM_ParticlesOverFlat)->Arg(16)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2);
