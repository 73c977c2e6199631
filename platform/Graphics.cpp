// The display on SDL2: one window and SDL_Renderer (opengl, else software) or a headless
// surface; virtual resolution, draw state, textures, geometry, pacing and pixel reads.
#include "platform/Graphics.h"

#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace plat {

namespace {

// Opens and closes one render target, a window or an in-memory surface, and turns drawing in
// virtual units into SDL geometry in real pixels. The state shared by the functions below sits in
// one Gfx object. OpenGraphics must succeed before anything is drawn; draws then read the draw
// state, scale the vertices by real size over virtual size and submit them. Flip ends a frame: it
// presents, polls the system, notices a size change and waits for the next frame time. A
// generation number tells textures whether the renderer that made them still exists.
struct Gfx {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  bool videoStarted = false;       // we started SDL video
  bool fullscreen = false;
  bool vsync = false;
  bool cleanupAdded = false;
  int hertz = 60;
  unsigned generation = 1;  // bumped whenever the renderer goes away
  std::string title = "App Engine Application";
  // AfterOpen sets these to the size asked for, not the real one. A request for 800x600 shown on a
  // 1920x1080 desktop gives scales of 2.4 and 1.8.
  float vw = 0, vh = 0;      // virtual resolution
  // Kept in virtual units so that ApplyClip can work out the clip again when the virtual
  // resolution changes.
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;  // viewport, virtual units
  bool viewSet = false;
  int clsR = 0, clsG = 0, clsB = 0;
  int outW = 0, outH = 0;    // last known real size
  int64_t clockMs = 0;       // monotonic clock built from the 32-bit one
  uint32_t lastRaw = 0;
  bool clockStarted = false;
  // Time in NowMs milliseconds at which the next frame is due. It has meaning only while paced is
  // true.
  double nextFrame = 0;
  bool paced = false;
  std::function<void()> changed;
  DrawState state;
  // Sends every draw through SoftwareGeometry instead of straight to SDL_RenderGeometry.
  bool software = false;     // the renderer is SDL's software one
  bool headless = false;
  HeadlessDisplay headlessDisplay;
  // Kept after it is applied, because a window opened or recreated later needs it again.
  Pixels icon;
};

// Never destroyed: textures held by other modules' globals may go after it at exit.
Gfx& g = *new Gfx;

int64_t NowMs() {
  const uint32_t raw = GetClock().Millisecs();
  if (!g.clockStarted) {
    g.clockStarted = true;
    g.lastRaw = raw;
  }
  // The signed difference carries the clock over the 32-bit wrap: from 4294967290 to 4 adds 10 ms.
  // A raw clock that steps back makes the result step back too.
  g.clockMs += static_cast<int32_t>(raw - g.lastRaw);
  g.lastRaw = raw;
  return g.clockMs;
}

// Succeeds at once when SDL video already runs. videoStarted is set only when this call started
// it, so that CloseGraphics leaves a subsystem started elsewhere running.
bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Our own SIGTERM handler ends the program cleanly (System.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return false;
  }
  g.videoStarted = true;
  return true;
}

// On failure the last known size stays, so the scales and mouse conversions go on using it.
void QueryOutputSize() {
  int w = 0, h = 0;
  if (g.renderer && SDL_GetRendererOutputSize(g.renderer, &w, &h) == 0) {
    g.outW = w;
    g.outH = h;
  }
}

// Real pixels per virtual unit. It is 1 until a virtual width is set, which avoids a division by
// zero.
float ScaleX() { return g.vw > 0 ? g.outW / g.vw : 1.0f; }
float ScaleY() { return g.vh > 0 ? g.outH / g.vh : 1.0f; }

// Rounded to the nearest whole pixel, clamped to the int range (NaN gives 0).
int ToPixel(double v) {
  if (!(v == v)) return 0;
  v = std::round(v);
  // Converting a double outside the int range is undefined behaviour, so both limits are tested
  // before the cast.
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// A virtual size in whole pixels, rounded up.
int CeilToPixels(float v) { return ToPixel(std::ceil(static_cast<double>(v))); }

// Turns the virtual viewport into SDL's clip rectangle in real pixels. Both edges are rounded and
// the size is taken from their difference, so neighbouring viewports share an edge. At scale 1.5,
// x 0 with width 1 covers pixels 0 to 2, and x 1 with width 1 covers 2 to 3, with no gap or
// overlap.
void ApplyClip() {
  if (!g.renderer) return;
  const double sx = ScaleX(), sy = ScaleY();
  const int x0 = ToPixel(g.viewX * sx);
  const int y0 = ToPixel(g.viewY * sy);
  // Added as doubles, since the sum of two large ints could overflow.
  const int x1 = ToPixel((static_cast<double>(g.viewX) + g.viewW) * sx);
  const int y1 = ToPixel((static_cast<double>(g.viewY) + g.viewH) * sy);
  SDL_Rect r{x0, y0, std::max(0, ToPixel(static_cast<double>(x1) - x0)),
             std::max(0, ToPixel(static_cast<double>(y1) - y0))};
  if (r.w == 0 || r.h == 0) {
    // An empty clip rectangle means "no clipping" to SDL: clip to one pixel off-screen instead.
    r = SDL_Rect{-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(g.renderer, &r);
}

// Rounding up keeps the last partial unit of a fractional virtual size inside the viewport: a
// width of 426.5 gives 427.
void ResetViewportToAll() {
  g.viewX = g.viewY = 0;
  g.viewW = CeilToPixels(g.vw);
  g.viewH = CeilToPixels(g.vh);
  ApplyClip();
}

// Mask and Alpha both become SDL's alpha blending, as does a value outside the enum.
SDL_BlendMode SdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Solid: return SDL_BLENDMODE_NONE;
    case BlendMode::Light: return SDL_BLENDMODE_ADD;
    case BlendMode::Shade: return SDL_BLENDMODE_MOD;
    case BlendMode::Mask:
    case BlendMode::Alpha:
    default: return SDL_BLENDMODE_BLEND;
  }
}

SDL_Color StateColor() {
  const float a = std::clamp(g.state.alpha, 0.0f, 1.0f);
  return SDL_Color{g.state.r, g.state.g, g.state.b, static_cast<Uint8>(std::lround(a * 255.0f))};
}

// The renderer goes before the surface because the headless renderer draws into that surface.
// Raising the generation makes every Texture made so far stale, so none of them touches an SDL
// texture already freed with the renderer.
void DestroyRenderer() {
  if (g.renderer) SDL_DestroyRenderer(g.renderer);  // frees its textures too
  g.renderer = nullptr;
  if (g.surface) SDL_FreeSurface(g.surface);
  g.surface = nullptr;
  g.generation++;
}

// The GL_RENDERER string of the current OpenGL context ("" when there is none).
std::string CurrentGlRenderer() {
  using GetStringFn = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString needs a current context, so the context is checked before the call.
  if (!getString || !SDL_GL_GetCurrentContext()) return "";
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The SDL surface only borrows the pixels of g.icon, and SDL_SetWindowIcon takes its own copy, so
// the surface can be freed right away. Does nothing until there are both a window and an icon,
// hence the calls from either side.
void ApplyIcon() {
  if (!g.window || g.icon.Empty()) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(g.icon.rgba.data(), g.icon.width, g.icon.height, 32,
                                                      g.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(g.window, s);
  SDL_FreeSurface(s);
}

// A new window like the current one, without the OpenGL context the old one was given.
bool RecreateWindow() {
  int w = 0, h = 0;
  SDL_GetWindowSize(g.window, &w, &h);
  // Size and fullscreen state must be read before the old window is destroyed.
  const Uint32 full = SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_DestroyWindow(g.window);
  g.window = SDL_CreateWindow(g.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_SHOWN | full);
  ApplyIcon();
  return g.window != nullptr;
}

// Tries the driver names of RendererOrder in turn and looks up each one's SDL index, because
// SDL_CreateRenderer takes an index. A driver that is absent or fails to start leads to the next
// name. On success g.renderer is set; on failure it is null, and g.window may have been replaced
// on the way.
bool CreateWindowRenderer() {
  const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string hint = hinted ? hinted : "";
  for (const std::string& want : RendererOrder(hint)) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) != 0 || want != info.name) continue;
      // The software renderer draws into the window's own framebuffer, not through OpenGL.
      if (want == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      g.renderer = SDL_CreateRenderer(g.window, i, 0);
      if (!g.renderer) continue;
      // OpenGL asked for by the hint is accepted even when it rasterises in software; only the
      // default choice is checked.
      if (want == "opengl" && SDL_strcasecmp(hint.c_str(), "opengl") != 0) {
        const std::string gl = CurrentGlRenderer();
        if (IsSoftwareRasterizer(gl)) {
          // Rasterising in software through OpenGL costs more than SDL's own software renderer.
          SDL_DestroyRenderer(g.renderer);
          // Cleared before the window is recreated, so that a failure there leaves no dangling
          // pointer for the next open to mistake for a live renderer.
          g.renderer = nullptr;
          if (!RecreateWindow()) return false;
          continue;
        }
      }
      return true;
    }
  }
  std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
  return false;
}

// Shared last step of both ways of opening. The output size and virtual size must be known before
// the viewport is reset, since the clip is computed from their ratio. Clearing paced makes the
// first Flip start a new frame schedule.
void AfterOpen(int width, int height) {
  QueryOutputSize();
  g.vw = static_cast<float>(width);
  g.vh = static_cast<float>(height);
  SDL_SetRenderDrawBlendMode(g.renderer, SdlBlend(g.state.blend));
  ResetViewportToAll();
  g.paced = false;
  // The cleanup is registered once, however often graphics are reopened.
  if (!g.cleanupAdded) {
    g.cleanupAdded = true;
    AddEndCleanup([] { CloseGraphics(); });
  }
}

// Models a display without a window: fullscreen takes the pretend desktop's size, or fails when
// told to. A surface of the right size is kept together with its renderer, so textures survive
// such a reopen; a different size makes them stale.
bool OpenHeadless(int width, int height, bool fullscreen) {
  if (fullscreen && g.headlessDisplay.fullScreenFails) return false;
  if (fullscreen) {
    width = g.headlessDisplay.desktopWidth;
    height = g.headlessDisplay.desktopHeight;
  }
  if (width <= 0 || height <= 0) return false;
  if (!g.surface || g.surface->w != width || g.surface->h != height) {
    DestroyRenderer();
    g.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!g.surface) return false;
    g.renderer = SDL_CreateSoftwareRenderer(g.surface);
    if (!g.renderer) {
      // Frees the surface just made, so that surface and renderer are either both present or both
      // null.
      DestroyRenderer();
      return false;
    }
  }
  g.fullscreen = fullscreen;
  g.vsync = false;
  return true;
}

// Creates the window on the first call and changes the existing one afterwards. The renderer is
// kept across a switch between windowed and fullscreen, so textures stay usable.
bool OpenWindow(int width, int height, bool fullscreen) {
  if (!StartVideo()) return false;
  if (g.surface) DestroyRenderer();  // leaving the headless form
  if (!g.window) {
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g.window = SDL_CreateWindow(g.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, flags);
    if (!g.window) {
      std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
      return false;
    }
    ApplyIcon();
  } else {
    // The mask covers both kinds of SDL fullscreen, so a non-zero result means the window is
    // fullscreen in one way or the other.
    const Uint32 isFull = SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (fullscreen) {
      if (!isFull && SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return false;
    } else {
      // Fullscreen has to be left first, so that the size and position apply to the normal window.
      if (isFull && SDL_SetWindowFullscreen(g.window, 0) != 0) return false;
      SDL_SetWindowSize(g.window, width, height);
      SDL_SetWindowPosition(g.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  if (!g.renderer && !CreateWindowRenderer()) return false;
  g.fullscreen = fullscreen;
  // vsync becomes true only when SDL accepts it, and Pace then leaves the timing to the display.
  // In a window, or when SDL refuses, Pace does the waiting.
  g.vsync = fullscreen && SDL_RenderSetVSync(g.renderer, 1) == 0;
  if (!fullscreen) SDL_RenderSetVSync(g.renderer, 0);
  SDL_ShowWindow(g.window);
  SDL_RaiseWindow(g.window);
  return true;
}

void Pace() {
  if (g.vsync || g.hertz <= 0) return;
  const double period = 1000.0 / g.hertz;
  const double now = static_cast<double>(NowMs());
  // Re-synchronised after a stall, and when the clock went back (its 32-bit wrap, a test's new
  // fake clock): waiting for a frame time far ahead would stall the loop.
  if (!g.paced || g.nextFrame < now - period || g.nextFrame > now + period) {
    g.paced = true;
    g.nextFrame = now;
  }
  g.nextFrame += period;
  const double wait = g.nextFrame - now;
  // Waits under one millisecond are skipped; the remainder stays in nextFrame and counts towards
  // the next wait.
  if (wait >= 1.0) GetClock().SleepMs(static_cast<int>(wait));
}

} // namespace

// --- Draw state ---

DrawState& GetDrawState() { return g.state; }
void ResetDrawState() { g.state = DrawState{}; }
// Values are clamped before the narrowing, so 300 becomes 255 instead of wrapping to 44.
void SetColor(int r, int gg, int b) {
  g.state.r = static_cast<uint8_t>(std::clamp(r, 0, 255));
  g.state.g = static_cast<uint8_t>(std::clamp(gg, 0, 255));
  g.state.b = static_cast<uint8_t>(std::clamp(b, 0, 255));
}
void SetAlpha(float alpha) { g.state.alpha = alpha; }
void SetBlend(BlendMode mode) { g.state.blend = mode; }
void SetRotation(float degrees) { g.state.rotation = degrees; }
void SetScale(float sx, float sy) {
  g.state.scaleX = sx;
  g.state.scaleY = sy;
}
void SetHandle(float x, float y) {
  g.state.handleX = x;
  g.state.handleY = y;
}
void SetOrigin(float x, float y) {
  g.state.originX = x;
  g.state.originY = y;
}
void SetLineWidth(float width) { g.state.lineWidth = width; }

// --- Textures ---

Texture::~Texture() {
  // Destroying a renderer already frees its textures, so only a texture of the current generation
  // is freed here. Freeing a stale one would free it twice.
  if (tex_ && generation_ == g.generation && g.renderer)
    SDL_DestroyTexture(static_cast<SDL_Texture*>(tex_));
}

// Null once the renderer that made the texture is gone; callers must test for that before drawing.
void* Texture::Native() const { return generation_ == g.generation ? tex_ : nullptr; }

// Replaces the whole image. The buffer must hold width x height x 4 bytes in rows without padding.
bool Texture::Update(const uint8_t* rgba) {
  SDL_Texture* t = static_cast<SDL_Texture*>(Native());
  return t && rgba && SDL_UpdateTexture(t, nullptr, rgba, width_ * 4) == 0;
}

TexturePtr CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
  if (!g.renderer || width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // From here the Texture owns the SDL texture, so the early return after a failed upload frees it
  // through the destructor. The fields must be set before Update, which reads the generation and
  // the width.
  TexturePtr p(new Texture());
  p->tex_ = t;
  p->width_ = width;
  p->height_ = height;
  p->generation_ = g.generation;
  if (!p->Update(rgba)) return nullptr;
  return p;
}

// --- Geometry ---

namespace {

// The draw state's transform (scale, rotation, origin), worked out once per shape.
struct Transform {
  float ix, iy, jx, jy, ox, oy;
  explicit Transform(const DrawState& st) {
    // Most shapes in a row share one rotation: keep its sine and cosine.
    static float lastRotation = 0.0f, c = 1.0f, s = 0.0f;
    if (st.rotation != lastRotation) {
      const double rad = st.rotation * std::numbers::pi / 180.0;
      c = static_cast<float>(std::cos(rad));
      s = static_cast<float>(std::sin(rad));
      lastRotation = st.rotation;
    }
    ix = c * st.scaleX, iy = -s * st.scaleY;
    jx = s * st.scaleX, jy = c * st.scaleY;
    ox = st.originX, oy = st.originY;
  }
  void Apply(float lx, float ly, float x, float y, float& outX, float& outY) const {
    outX = lx * ix + ly * iy + x + ox;
    outY = lx * jx + ly * jy + y + oy;
  }
};

} // namespace

void TransformPoint(float lx, float ly, float x, float y, float& outX, float& outY) {
  Transform(g.state).Apply(lx, ly, x, y, outX, outY);
}

namespace {
DrawCounts drawCounts;
GeometryRecorder geometryRecorder;
ColorQuadsRecorder colorQuadsRecorder;

// Blends position, texture coordinate and colour of a triangle's corners with weights that sum to
// 1. Colours are rounded and clamped, as float error could push a channel just outside 0-255.
SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float wb, float wc) {
  const float wa = 1 - wb - wc;
  auto mixColor = [&](uint8_t ca, uint8_t cb, uint8_t cc) {
    return static_cast<uint8_t>(std::lround(std::clamp(wa * ca + wb * cb + wc * cc, 0.0f, 255.0f)));
  };
  SDL_Vertex v;
  v.position = SDL_FPoint{wa * a.position.x + wb * b.position.x + wc * c.position.x,
                          wa * a.position.y + wb * b.position.y + wc * c.position.y};
  v.tex_coord = SDL_FPoint{wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x,
                           wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y};
  v.color = SDL_Color{mixColor(a.color.r, b.color.r, c.color.r), mixColor(a.color.g, b.color.g, c.color.g),
                      mixColor(a.color.b, b.color.b, c.color.b), mixColor(a.color.a, b.color.a, c.color.a)};
  return v;
}

// Half of an upright rectangle whose texture is not turned: one side runs along x with its u
// fixed, one along y with its v fixed.
bool UprightHalf(const SDL_Vertex* const v[3]) {
  bool alongX = false, alongY = false;
  for (int a = 0; a < 3; ++a) {
    const SDL_Vertex& p = *v[a];
    const SDL_Vertex& q = *v[(a + 1) % 3];
    if (p.position.x == q.position.x && p.tex_coord.x == q.tex_coord.x) alongY = true;
    if (p.position.y == q.position.y && p.tex_coord.y == q.tex_coord.y) alongX = true;
  }
  return alongX && alongY;
}

// SDL's software renderer has two faults this works round:
// - two triangles that form an upright rectangle are drawn as a rectangle copy that drops every
//   blend mode but alpha: a zero-area triangle after each triangle keeps them apart;
// - a textured triangle whose size squared times the texture's size is large overflows its
//   texel arithmetic and reads outside the texture (a crash): such triangles are cut into
//   smaller ones, every triangle of the call alike, so that shared edges stay shared.
void SoftwareGeometry(SDL_Texture* t, int texSize, SDL_BlendMode mode, const std::vector<SDL_Vertex>& vertices,
                      const int* indices, int count) {
  // Found by trial: crashes begin near 5e8 (texture size x triangle extent squared).
  constexpr double kSafeProduct = 2.5e8;
  // Number of times each triangle side is halved. The largest need in the call decides for every
  // triangle. For a 1024 texture the limit is about 494, so an extent of 1500 is halved to 750 and
  // then 375, giving depth 2. The cap of 6 bounds the cost at 64 x 64 pieces per triangle.
  int depth = 0;
  if (t && texSize > 0) {
    const double limit = std::max(16.0, std::sqrt(kSafeProduct / texSize));
    for (int i = 0; i + 2 < count; i += 3) {
      const SDL_Vertex* v[3];
      for (int k = 0; k < 3; ++k) v[k] = &vertices[static_cast<size_t>(indices ? indices[i + k] : i + k)];
      // Upright, unrotated rectangles in alpha blending go to SDL's rectangle copy, which has no
      // such fault; cut, they would be rasterised as triangles.
      if (mode == SDL_BLENDMODE_BLEND && UprightHalf(v)) continue;
      float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
      for (int k = 0; k < 3; ++k) {
        const SDL_FPoint& p = v[k]->position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
      double extent = std::max(maxX - minX, maxY - minY);
      int d = 0;
      while (extent > limit && d < 6) extent /= 2, ++d;
      depth = std::max(depth, d);
    }
  }
  // Alpha blending survives SDL's rectangle copy, so the extra zero-area triangles are needed only
  // for the other modes.
  const bool separate = mode != SDL_BLENDMODE_BLEND;
  if (depth == 0 && !separate) {
    SDL_RenderGeometry(g.renderer, t, vertices.data(), static_cast<int>(vertices.size()), indices, count);
    return;
  }
  // The buffers keep their capacity between calls. They are shared and unguarded, so drawing has
  // to stay on one thread.
  static std::vector<SDL_Vertex> cut;
  static std::vector<int> order;
  cut.clear();
  order.clear();
  const int n = 1 << depth;
  auto add = [&](const SDL_Vertex& v) {
    cut.push_back(v);
    return static_cast<int>(cut.size()) - 1;
  };
  auto triangle = [&](int a, int b, int c) {
    order.insert(order.end(), {a, b, c});
    // Repeating one index gives a triangle without area: it draws nothing but breaks up the pair.
    if (separate) order.insert(order.end(), {a, a, a});
  };
  for (int i = 0; i + 2 < count; i += 3) {
    const SDL_Vertex& a = vertices[static_cast<size_t>(indices ? indices[i] : i)];
    const SDL_Vertex& b = vertices[static_cast<size_t>(indices ? indices[i + 1] : i + 1)];
    const SDL_Vertex& c = vertices[static_cast<size_t>(indices ? indices[i + 2] : i + 2)];
    if (n == 1) {
      triangle(add(a), add(b), add(c));
      continue;
    }
    // Points (p, q) at weights p/n of b and q/n of c, row by row.
    const int base = static_cast<int>(cut.size());
    // Index of point (p, q) in the triangular grid, where row q holds n + 1 - q points. For n = 4
    // the rows start at 0, 5, 9, 12 and 14, which makes 15 points. The points must be added in
    // this same row order.
    auto at = [&](int p, int q) { return base + q * (n + 1) - q * (q - 1) / 2 + p; };
    for (int q = 0; q <= n; ++q)
      for (int p = 0; p + q <= n; ++p) add(Mix(a, b, c, static_cast<float>(p) / n, static_cast<float>(q) / n));
    for (int q = 0; q < n; ++q)
      for (int p = 0; p + q < n; ++p) {
        // Each grid cell gives one triangle, plus a second one filling the gap beside it unless
        // the cell touches the slanted edge. That makes n x n pieces, 16 for n = 4.
        triangle(at(p, q), at(p + 1, q), at(p, q + 1));
        if (p + q + 1 < n) triangle(at(p + 1, q), at(p + 1, q + 1), at(p, q + 1));
      }
  }
  SDL_RenderGeometry(g.renderer, t, cut.data(), static_cast<int>(cut.size()), order.data(),
                     static_cast<int>(order.size()));
}
} // namespace

DrawCounts GetDrawCounts() { return drawCounts; }
void ResetDrawCounts() { drawCounts = {}; }
void SetGeometryRecorder(GeometryRecorder recorder) { geometryRecorder = std::move(recorder); }
void SetColorQuadsRecorder(ColorQuadsRecorder recorder) { colorQuadsRecorder = std::move(recorder); }

// Submits triangles whose positions are already transformed but still in virtual units; only the
// scale to real pixels is applied here. The whole shape takes its colour, alpha and blend from the
// draw state. Null indices mean that each three vertices in a row form a triangle.
void DrawGeometry(const Texture* tex, const Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount) {
  if (!g.renderer || !vertices || vertexCount <= 0) return;
  SDL_Texture* t = nullptr;
  if (tex) {
    t = static_cast<SDL_Texture*>(tex->Native());
    if (!t) return;  // made by a renderer that is gone
  }
  // Counted and recorded before scaling and before any cutting, so the numbers describe what the
  // caller asked for, whichever renderer is in use.
  ++drawCounts.submissions;
  drawCounts.triangles += static_cast<uint64_t>((indices ? indexCount : vertexCount) / 3);
  if (geometryRecorder) geometryRecorder(tex, vertices, vertexCount, indices, indexCount);
  const SDL_BlendMode mode = SdlBlend(g.state.blend);
  // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
  // so both are set for each draw.
  if (t) SDL_SetTextureBlendMode(t, mode);
  SDL_SetRenderDrawBlendMode(g.renderer, mode);
  const SDL_Color col = StateColor();
  const float sx = ScaleX(), sy = ScaleY();
  static std::vector<SDL_Vertex> out;  // reused: no allocation per draw
  out.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    out[i].position = SDL_FPoint{vertices[i].x * sx, vertices[i].y * sy};
    out[i].color = col;
    out[i].tex_coord = SDL_FPoint{vertices[i].u, vertices[i].v};
  }
  if (g.software) {
    SoftwareGeometry(t, tex ? std::max(tex->Width(), tex->Height()) : 0, mode, out, indices,
                     indices ? indexCount : vertexCount);
    return;
  }
  SDL_RenderGeometry(g.renderer, t, out.data(), vertexCount, indices, indexCount);
}

// Like DrawGeometry, but for quads of four vertices that carry their own colour and alpha; only
// the blend mode comes from the draw state. Corners must go round the quad in order, because the
// two triangles share the diagonal from corner 0 to corner 2.
void DrawColorQuads(const Texture* tex, const ColorVertex* vertices, int quadCount) {
  if (!g.renderer || !vertices || quadCount <= 0) return;
  if (colorQuadsRecorder) colorQuadsRecorder(tex, vertices, quadCount);
  SDL_Texture* t = nullptr;
  if (tex) {
    t = static_cast<SDL_Texture*>(tex->Native());
    if (!t) return;
  }
  const SDL_BlendMode mode = SdlBlend(g.state.blend);
  if (t) SDL_SetTextureBlendMode(t, mode);
  SDL_SetRenderDrawBlendMode(g.renderer, mode);
  const float sx = ScaleX(), sy = ScaleY();
  const size_t n = static_cast<size_t>(quadCount) * 4;
  // Reused between calls: a steady batch allocates nothing.
  static std::vector<SDL_Vertex> out;
  static std::vector<int> indices;
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const ColorVertex& v = vertices[i];
    out[i].position = SDL_FPoint{v.x * sx, v.y * sy};
    out[i].color = SDL_Color{v.r, v.g, v.b, v.a};
    out[i].tex_coord = SDL_FPoint{v.u, v.v};
  }
  // The indices of quad q are the same in every batch: built once for the largest batch.
  static int builtQuads = 0;
  // The list only grows, and a smaller batch uses its front part. Quad 2 starts at vertex 8 and
  // gets 8, 9, 10 and 8, 10, 11.
  if (quadCount > builtQuads) {
    indices.resize(static_cast<size_t>(quadCount) * 6);
    for (int q = 0; q < quadCount; ++q) {
      const int b = q * 4;
      const int s[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(s, s + 6, &indices[static_cast<size_t>(q) * 6]);
    }
    builtQuads = quadCount;
  }
  if (g.software) {
    SoftwareGeometry(t, tex ? std::max(tex->Width(), tex->Height()) : 0, mode, out, indices.data(), quadCount * 6);
    return;
  }
  SDL_RenderGeometry(g.renderer, t, out.data(), static_cast<int>(n), indices.data(), quadCount * 6);
}

// Builds the corners clockwise from the top left, relative to the handle, so the handle point
// lands on (x, y) and is the centre of rotation and scaling. A 100x50 quad with handle (50, 25)
// has corners from -50 to 50 and -25 to 25, and so turns about its middle.
void DrawTexturedQuad(const Texture* tex, float x, float y, float w, float h, float handleX,
                      float handleY, float u0, float v0, float u1, float v1) {
  Vertex v[4];
  const float lx[4] = {-handleX, w - handleX, w - handleX, -handleX};
  const float ly[4] = {-handleY, -handleY, h - handleY, h - handleY};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  const Transform t(g.state);
  for (int i = 0; i < 4; ++i) {
    t.Apply(lx[i], ly[i], x, y, v[i].x, v[i].y);
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(tex, v, 4, idx, 6);
}

// Without a texture the quad is filled with the draw state's colour.
void DrawRect(float x, float y, float w, float h) {
  DrawTexturedQuad(nullptr, x, y, w, h, g.state.handleX, g.state.handleY);
}

// --- Display ---

void SetHeadlessDisplay(const HeadlessDisplay* display) {
  // The display is copied, so the caller's object may go away. An open window is not changed here;
  // the next OpenGraphics follows the new setting.
  g.headless = display != nullptr;
  if (display) g.headlessDisplay = *display;
}

// May start SDL video, as it can be called before any window exists. Failure gives a default
// DisplaySize. An unknown window display falls back to display 0.
DisplaySize DesktopSize() {
  if (g.headless) return {g.headlessDisplay.desktopWidth, g.headlessDisplay.desktopHeight};
  if (!StartVideo()) return {};
  const int index = g.window ? std::max(0, SDL_GetWindowDisplayIndex(g.window)) : 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(index, &mode) != 0) return {};
  return {mode.w, mode.h};
}

bool OpenGraphics(int width, int height, bool fullscreen, int hertz) {
  if (width <= 0 || height <= 0) return false;
  const bool ok = g.headless ? OpenHeadless(width, height, fullscreen)
                             : OpenWindow(width, height, fullscreen);
  if (!ok || !g.renderer) return false;
  g.hertz = hertz;
  // Needs the finished renderer, since the name is asked from it. A headless surface also uses
  // SDL's software renderer, so it takes the same geometry path.
  g.software = RendererName() == "software";
  AfterOpen(width, height);
  return true;
}

bool OpenHeadlessGraphics(int width, int height) {
  HeadlessDisplay d;
  d.desktopWidth = width;
  d.desktopHeight = height;
  // The pretend desktop has the requested size, so a later switch to fullscreen keeps that size.
  // Headless mode stays on until SetHeadlessDisplay is given null.
  SetHeadlessDisplay(&d);
  return OpenGraphics(width, height, false);
}

// Goes from renderer to window to video subsystem, each depending on the next. It can be called
// repeatedly, because every handle is cleared. Textures still held become stale, while draw state,
// title and icon remain for a later open.
void CloseGraphics() {
  DestroyRenderer();
  if (g.window) SDL_DestroyWindow(g.window);
  g.window = nullptr;
  if (g.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g.videoStarted = false;
  g.outW = g.outH = 0;
  g.fullscreen = false;
}

// Puts the hinted driver first in lower case and then the defaults without repeating it:
// "Software" gives software, opengl, while an empty hint gives opengl, software.
std::vector<std::string> RendererOrder(std::string_view hint) {
  std::vector<std::string> order;
  std::string first(hint);
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!first.empty()) order.push_back(first);
  for (const char* name : {"opengl", "software"})
    if (first != name) order.emplace_back(name);
  return order;
}

// Looks for the known names anywhere in the string regardless of case, as drivers add further
// details around them.
bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string s(glRenderer);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
    if (s.find(soft) != std::string::npos) return true;
  return false;
}

bool SetWindowIcon(const Pixels& icon) {
  // ApplyIcon lets SDL read width x height x 4 bytes straight from this buffer, so a buffer of any
  // other size is refused. The product is taken in size_t to keep it from overflowing int.
  if (icon.Empty() || icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4) return false;
  g.icon = icon;
  ApplyIcon();
  return true;
}

int WindowIconWidth() { return g.icon.width; }
int WindowIconHeight() { return g.icon.height; }

bool GraphicsOpen() { return g.renderer != nullptr; }
bool IsFullScreen() { return g.renderer && g.fullscreen; }
bool IsHeadless() { return g.headless; }

std::string RendererName() {
  SDL_RendererInfo info;
  if (!g.renderer || SDL_GetRendererInfo(g.renderer, &info) != 0) return "";
  return info.name;
}

void* NativeRenderer() { return g.renderer; }

int GraphicsWidth() { return g.outW; }
int GraphicsHeight() { return g.outH; }

void SetDisplayChangedHandler(std::function<void()> handler) { g.changed = std::move(handler); }

void SetAppTitle(const std::string& title) {
  // Stored even without a window, since OpenWindow and RecreateWindow use it for the title.
  g.title = title;
  if (g.window) SDL_SetWindowTitle(g.window, title.c_str());
}
const std::string& AppTitle() { return g.title; }

// Changes only the scale: the viewport keeps its virtual numbers, and its clip is recomputed for
// the new ratio. Sizes of zero or less are ignored, as the scale divides by them.
void SetVirtualResolution(float width, float height) {
  if (width <= 0 || height <= 0) return;
  g.vw = width;
  g.vh = height;
  ApplyClip();
}
float VirtualResolutionWidth() { return g.vw; }
float VirtualResolutionHeight() { return g.vh; }

// Converts from real pixels: 960 on a 1920 wide output with a virtual width of 800 gives 400.
// Without an output the raw position is returned.
float VirtualMouseX() { return g.outW > 0 ? MouseX() * g.vw / g.outW : static_cast<float>(MouseX()); }
float VirtualMouseY() { return g.outH > 0 ? MouseY() * g.vh / g.outH : static_cast<float>(MouseY()); }

void MoveVirtualMouse(float x, float y) {
  // Cut towards zero, so a position within a real pixel selects that pixel and not its neighbour.
  const int px = ToPixel(std::trunc(static_cast<double>(x) * ScaleX()));
  const int py = ToPixel(std::trunc(static_cast<double>(y) * ScaleY()));
  // The stored position is set directly, so it also changes when there is no window to warp the
  // pointer in.
  SetMousePosition(px, py);
  if (g.window) SDL_WarpMouseInWindow(g.window, px, py);
}

void SetViewport(int x, int y, int w, int h) {
  g.viewX = x;
  g.viewY = y;
  // A negative size counts as empty, and ApplyClip then hides all drawing.
  g.viewW = std::max(0, w);
  g.viewH = std::max(0, h);
  ApplyClip();
}

void GetViewport(int& x, int& y, int& w, int& h) {
  x = g.viewX;
  y = g.viewY;
  w = g.viewW;
  h = g.viewH;
}

void SetClsColor(int r, int gg, int b) {
  g.clsR = std::clamp(r, 0, 255);
  g.clsG = std::clamp(gg, 0, 255);
  g.clsB = std::clamp(b, 0, 255);
}

void GetClsColor(int& r, int& gg, int& b) {
  r = g.clsR;
  gg = g.clsG;
  b = g.clsB;
}

void Cls() {
  if (!g.renderer) return;
  SDL_SetRenderDrawColor(g.renderer, static_cast<Uint8>(g.clsR), static_cast<Uint8>(g.clsG),
                         static_cast<Uint8>(g.clsB), 255);
  // SDL's clear ignores the clip rectangle, so the whole target is filled and not just the
  // viewport.
  SDL_RenderClear(g.renderer);
}

void Flip() {
  if (g.renderer) SDL_RenderPresent(g.renderer);
  PollSystem();
  // Tested again because polling may run code that closes graphics.
  if (g.renderer) {
    const int oldW = g.outW, oldH = g.outH;
    QueryOutputSize();
    // The new size is already stored when the handler runs, so the handler sees it through
    // GraphicsWidth and GraphicsHeight.
    if ((g.outW != oldW || g.outH != oldH) && g.changed) g.changed();
  }
  Pace();
}

void ShowPointer(bool show) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// The rectangle is in real output pixels, not virtual units. Rows come back tightly packed at four
// bytes per pixel, and the vector is left empty on failure.
bool GrabPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
  rgba.clear();
  if (!g.renderer || w <= 0 || h <= 0) return false;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  const SDL_Rect r{x, y, w, h};
  if (SDL_RenderReadPixels(g.renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    rgba.clear();
    return false;
  }
  return true;
}

} // namespace plat
