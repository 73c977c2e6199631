// Image drawing through the engine's draw layer against the same quads sent straight to
// SDL_RenderGeometry, both into the headless software surface and flushed each round.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/Draw.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace {

constexpr int kDraws = 10000;
// Two triangles sharing the diagonal from corner 0 to corner 2. The indices count from the first
// vertex passed to a call, so the same six serve every quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Owns the headless graphics for one benchmark run: the constructor opens them and the destructor
// closes them.
struct Scene {
  plat::ImagePtr image;
  std::vector<float> xs, ys;
  explicit Scene(int side) {
    plat::OpenHeadlessGraphics(1024, 768);
    plat::ResetDrawState();
    plat::Pixels px;
    px.Resize(side, side);
    for (size_t i = 0; i < px.rgba.size(); i += 4) {
      px.rgba[i] = static_cast<uint8_t>(i * 7);
      px.rgba[i + 1] = 180;
      px.rgba[i + 2] = 90;
      // As i moves in steps of 4, alpha runs from 128 to 252. No pixel is fully opaque or fully
      // clear, so each one needs real blending.
      px.rgba[i + 3] = static_cast<uint8_t>(128 + (i & 127));
    }
    image = plat::Image::FromPixels(px, plat::IMAGE_FILTERED);
    // The result is unused: asking once here keeps any work of the first request out of the timed
    // loops.
    image->TextureFor(plat::BlendMode::Alpha);
    for (int i = 0; i < kDraws; ++i) {
      // The modulo keeps the whole square on the 1024 x 768 surface, so nothing is clipped. With
      // side 32, draw 20 lands at x = 740 % 992 = 740 and y = 1060 % 736 = 324.
      xs.push_back(static_cast<float>((i * 37) % (1024 - side)));
      ys.push_back(static_cast<float>((i * 53) % (768 - side)));
    }
  }
  // Four white vertices per draw: the image's square at each position.
  std::vector<SDL_Vertex> Quads(int side) const {
    const float s = static_cast<float>(side);
    std::vector<SDL_Vertex> verts(static_cast<size_t>(kDraws) * 4);
    for (int i = 0; i < kDraws; ++i) {
      const float x = xs[i], y = ys[i];
      const SDL_Color c{255, 255, 255, 255};
      // Corners go clockwise from the top left, the order kQuadIndices expects, and the texture
      // coordinates 0 to 1 span the whole image.
      verts[i * 4 + 0] = {{x, y}, c, {0, 0}};
      verts[i * 4 + 1] = {{x + s, y}, c, {1, 0}};
      verts[i * 4 + 2] = {{x + s, y + s}, c, {1, 1}};
      verts[i * 4 + 3] = {{x, y + s}, c, {0, 1}};
    }
    return verts;
  }
  ~Scene() {
    // The image must go first, because an SDL texture belongs to its renderer and cannot outlive
    // it.
    image.reset();
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }
};

void BM_DrawLayer(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  auto* renderer = static_cast<SDL_Renderer*>(plat::NativeRenderer());
  for (auto _ : state) {
    for (int i = 0; i < kDraws; ++i) plat::DrawImage(*scene.image, scene.xs[i], scene.ys[i]);
    // SDL may queue render commands; the flush makes the drawing itself fall inside the iteration
    // that asked for it.
    SDL_RenderFlush(renderer);
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_RawRenderGeometry(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Scene scene(side);
  auto* renderer = static_cast<SDL_Renderer*>(plat::NativeRenderer());
  auto* tex = static_cast<SDL_Texture*>(scene.image->TextureFor(plat::BlendMode::Alpha)->Native());
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // Built before timing, so the raw loop measures submission and drawing but not the vertex
  // arithmetic.
  const std::vector<SDL_Vertex> verts = scene.Quads(side);
  for (auto _ : state) {
    // One call per quad, to match the layer's one DrawImage per image.
    for (int i = 0; i < kDraws; ++i) SDL_RenderGeometry(renderer, tex, &verts[i * 4], 4, kQuadIndices, 6);
    SDL_RenderFlush(renderer);
  }
  state.SetItemsProcessed(state.iterations() * kDraws);
}

// Both paths in turn within each round, so that a busy machine slows both alike; the
// counters give each path's median round and their ratio.
void BM_LayerOverRaw(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Scene scene(side);
  auto* renderer = static_cast<SDL_Renderer*>(plat::NativeRenderer());
  auto* tex = static_cast<SDL_Texture*>(scene.image->TextureFor(plat::BlendMode::Alpha)->Native());
  const std::vector<SDL_Vertex> verts = scene.Quads(side);
  using Clock = std::chrono::steady_clock;
  std::vector<double> layer, raw;
  auto drawLayer = [&] {
    const auto t0 = Clock::now();
    for (int i = 0; i < kDraws; ++i) plat::DrawImage(*scene.image, scene.xs[i], scene.ys[i]);
    SDL_RenderFlush(renderer);
    layer.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  auto drawRaw = [&] {
    const auto t0 = Clock::now();
    // Set anew each round, because the layer draws between raw rounds and the texture's mode is
    // not taken for granted.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < kDraws; ++i) SDL_RenderGeometry(renderer, tex, &verts[i * 4], 4, kQuadIndices, 6);
    SDL_RenderFlush(renderer);
    raw.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  };
  bool layerFirst = true;
  for (auto _ : state) {
    // Each path goes first every other round.
    if (layerFirst) drawLayer(), drawRaw();
    else drawRaw(), drawLayer();
    layerFirst = !layerFirst;
  }
  // Takes a copy, so sorting leaves the samples in order. An even count gives the upper middle
  // value: 1, 2, 3, 9 yields 3. One stalled round hardly moves a median, unlike a mean.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double l = median(layer), r = median(raw);
  state.counters["layer_ms"] = l;
  state.counters["raw_ms"] = r;
  // A ratio of 1.2 means the layer takes 20 percent longer than the raw calls.
  state.counters["ratio"] = r > 0 ? l / r : 0;
}

} // namespace

// The arguments are the image's side in pixels. The minimum time of 3 seconds gathers more rounds
// for the medians.
BENCHMARK(BM_LayerOverRaw)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DrawLayer)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRenderGeometry)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
