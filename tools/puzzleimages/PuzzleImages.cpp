// The puzzle's images: a small anti-aliased rasteriser (shapes sampled 4 x 4 per pixel,
// composited over each other) and the drawings of every image the puzzle loads.
#include "tools/puzzleimages/PuzzleImages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "game/puzzle/VarnelsSizes.h"
#include "platform/Files.h"
#include "platform/Font.h"

namespace puzzleimages {
namespace {

struct Rgb {
  float r, g, b;
};
Rgb Grey(float v) { return {v, v, v}; }

// Straight RGBA in 0..1.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
  int W() const { return w_; }
  int H() const { return h_; }

  // Paints colour c at alpha a wherever the shape covers, weighted by its coverage.
  void Paint(const std::function<bool(float, float)>& inside, Rgb c, float a = 1.0f) {
    constexpr int kSub = 4;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx)
            if (inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub)) ++hits;
        if (hits) Over(x, y, c, a * static_cast<float>(hits) / (kSub * kSub));
      }
    }
  }
  // Paints with a coverage per pixel.
  void PaintCoverage(const std::vector<float>& cov, Rgb c, float a = 1.0f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const float k = cov[static_cast<size_t>(y) * w_ + x];
        if (k > 0) Over(x, y, c, a * std::min(1.0f, k));
      }
  }
  void Over(int x, int y, Rgb c, float sa) {
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    const float da = p[3];
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    p[0] = (c.r * sa + p[0] * da * (1 - sa)) / oa;
    p[1] = (c.g * sa + p[1] * da * (1 - sa)) / oa;
    p[2] = (c.b * sa + p[2] * da * (1 - sa)) / oa;
    p[3] = oa;
  }
  plat::Pixels ToPixels() const {
    plat::Pixels out;
    out.Resize(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) {
      out.rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(px_[i], 0.0f, 1.0f) * 255.0f));
    }
    return out;
  }

 private:
  int w_, h_;
  std::vector<float> px_;
};

// ---------------------------------------------------------------- shapes (pixel units)

auto Rect(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

auto RoundRect(float x0, float y0, float x1, float y1, float rad) {
  return [=](float x, float y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    const float cx = std::clamp(x, x0 + rad, x1 - rad), cy = std::clamp(y, y0 + rad, y1 - rad);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad;
  };
}

auto Disc(float cx, float cy, float rad) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad; };
}

auto Ring(float cx, float cy, float r0, float r1) {
  return [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d >= r0 * r0 && d <= r1 * r1;
  };
}

// A segment with round ends, `rad` from its axis.
auto Capsule(float ax, float ay, float bx, float by, float rad) {
  return [=](float x, float y) {
    const float vx = bx - ax, vy = by - ay;
    const float len2 = vx * vx + vy * vy;
    float t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return dx * dx + dy * dy <= rad * rad;
  };
}

// A rectangle of length len and thickness th centred on (cx, cy), turned by `deg`.
auto TurnedRect(float cx, float cy, float len, float th, float deg) {
  const float a = deg * 3.14159265f / 180.0f;
  const float ux = std::cos(a), uy = std::sin(a);
  return [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    const float along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
    return std::fabs(along) <= len / 2 && std::fabs(across) <= th / 2;
  };
}

// The shape grown by `by` pixels (for outlines): sampled on a small ring of offsets.
auto Grown(std::function<bool(float, float)> inside, float by) {
  return [inside = std::move(inside), by](float x, float y) {
    if (inside(x, y)) return true;
    for (int k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
      if (inside(x + by * std::cos(a), y + by * std::sin(a))) return true;
    }
    return false;
  };
}

// ---------------------------------------------------------------- coverage helpers

// Coverage grown by a disc: full within r pixels, fading out over the next pixel. The
// outline of a glyph.
std::vector<float> Dilate(const std::vector<float>& cov, int w, int h, float r) {
  std::vector<float> out(cov.size(), 0.0f);
  const int reach = static_cast<int>(std::ceil(r)) + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int qx = x + dx, qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
          const float weight = std::clamp(r + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
          best = std::max(best, cov[static_cast<size_t>(qy) * w + qx] * weight);
        }
      out[static_cast<size_t>(y) * w + x] = best;
    }
  return out;
}

// A text's coverage from the font's glyphs at the font's size, its ink box found.
struct Ink {
  int w = 0, h = 0;
  std::vector<float> cov;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink box

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return cov[static_cast<size_t>(y) * w + x];
  }
  float Sample(float x, float y) const {  // bilinear, x and y in pixel centres
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    return (At(ix, iy) * (1 - tx) + At(ix + 1, iy) * tx) * (1 - ty) +
           (At(ix, iy + 1) * (1 - tx) + At(ix + 1, iy + 1) * tx) * ty;
  }
};

Ink TextInk(plat::ImageFont& font, const std::string& text, float tracking) {
  Ink ink;
  int pen = 0;
  std::vector<std::pair<int, const plat::Glyph*>> placed;
  for (char ch : text) {
    const plat::Glyph& g = font.GetGlyph(static_cast<char32_t>(ch));
    placed.push_back({pen, &g});
    pen += g.advance + static_cast<int>(tracking * static_cast<float>(font.Size()));
  }
  ink.w = pen + font.Size();
  ink.h = font.Height() + 4;
  ink.cov.assign(static_cast<size_t>(ink.w) * ink.h, 0.0f);
  const plat::Pixels& atlas = font.Atlas().GetPixels();
  int minX = ink.w, minY = ink.h, maxX = 0, maxY = 0;
  for (const auto& [penX, g] : placed) {
    for (int row = 0; row < g->h; ++row)
      for (int col = 0; col < g->w; ++col) {
        const int x = penX + g->left + col, y = font.Ascent() - g->top + row;
        if (x < 0 || y < 0 || x >= ink.w || y >= ink.h) continue;
        const float a = atlas.At(g->x + col, g->y + row)[3] / 255.0f;
        float& c = ink.cov[static_cast<size_t>(y) * ink.w + x];
        c = std::min(1.0f, c + a);
        if (a > 0) {
          minX = std::min(minX, x);
          minY = std::min(minY, y);
          maxX = std::max(maxX, x + 1);
          maxY = std::max(maxY, y + 1);
        }
      }
  }
  ink.x0 = static_cast<float>(minX);
  ink.y0 = static_cast<float>(minY);
  ink.x1 = static_cast<float>(maxX);
  ink.y1 = static_cast<float>(maxY);
  return ink;
}

// The ink fitted into w x h leaving `margin` pixels at every side: as tall as it fits,
// condensed down to 3/4 of its width before it is made smaller.
std::vector<float> FitInk(const Ink& ink, int w, int h, float margin) {
  const float inkW = ink.x1 - ink.x0, inkH = ink.y1 - ink.y0;
  const float availW = static_cast<float>(w) - 2 * margin, availH = static_cast<float>(h) - 2 * margin;
  float sy = availH / inkH, sx = sy;
  if (inkW * sx > availW) sx = availW / inkW;
  if (sx < 0.75f * sy) sy = sx / 0.75f;
  const float ox = (static_cast<float>(w) - inkW * sx) / 2, oy = (static_cast<float>(h) - inkH * sy) / 2;
  std::vector<float> cov(static_cast<size_t>(w) * h, 0.0f);
  constexpr int kSub = 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const float px = x + (i + 0.5f) / kSub, py = y + (j + 0.5f) / kSub;
          sum += ink.Sample(ink.x0 + (px - ox) / sx, ink.y0 + (py - oy) / sy);
        }
      cov[static_cast<size_t>(y) * w + x] = std::min(1.0f, sum / (kSub * kSub));
    }
  return cov;
}

// ---------------------------------------------------------------- the images

std::string N(int v) { return std::to_string(v); }

// Tiles are drawn in grey and tinted with the layer's colour when drawn.
plat::Pixels TileImage(int w, bool rounded) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  const float bevel = w >= 44 ? 2.0f : 1.0f;
  if (rounded) {
    const float rad = fw * 0.18f;
    c.Paint(RoundRect(0, 0, fw, fw, rad), Grey(0.50f));
    c.Paint(RoundRect(1, 1, fw - 1, fw - 1, rad - 1), Grey(0.70f));
    c.Paint(RoundRect(1, 1, fw - 1 - bevel, fw - 1 - bevel, rad - 1), Grey(1.0f));
    c.Paint(RoundRect(1 + bevel, 1 + bevel, fw - 1 - bevel, fw - 1 - bevel, rad - 1 - bevel), Grey(0.86f));
  } else {
    c.Paint(Rect(0, 0, fw, fw), Grey(0.55f));
    c.Paint(Rect(1, 1, fw - 1, fw - 1), Grey(0.68f));
    c.Paint(Rect(1, 1, fw - 1 - bevel, fw - 1 - bevel), Grey(1.0f));
    c.Paint(Rect(1 + bevel, 1 + bevel, fw - 1 - bevel, fw - 1 - bevel), Grey(0.89f));
  }
  return c.ToPixels();
}

// A soft gloss over the upper part of a revealed rounded tile (drawn in white).
plat::Pixels TileCoverImage(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  const float inset = w >= 44 ? 3.0f : 2.0f;
  for (int band = 0; band < 6; ++band) {
    const float bottom = fw * (0.30f + 0.04f * static_cast<float>(band));
    c.Paint(RoundRect(inset, inset, fw - inset, bottom, fw * 0.14f), Grey(1.0f), 0.07f);
  }
  return c.ToPixels();
}

// A hidden cell: light, raised, in its own colours.
plat::Pixels EmptyImage(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  c.Paint(Rect(0, 0, fw, fw), {0.74f, 0.72f, 0.68f});
  c.Paint(Rect(1, 1, fw - 1, fw - 1), {0.98f, 0.97f, 0.94f});
  c.Paint(Rect(2, 2, fw - 1, fw - 1), {0.90f, 0.88f, 0.84f});
  c.Paint(Rect(2, 2, fw - 2, fw - 2), {0.94f, 0.93f, 0.89f});
  return c.ToPixels();
}

// The background of a resolved empty cell: flat and darker than a hidden one.
plat::Pixels DotBackImage(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  c.Paint(Rect(0, 0, fw, fw), {0.66f, 0.64f, 0.60f});
  c.Paint(Rect(1, 1, fw - 1, fw - 1), {0.80f, 0.78f, 0.74f});
  return c.ToPixels();
}

// The dot itself, tinted when drawn: a white disc with a dark rim.
plat::Pixels DotImage(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w), mid = fw / 2;
  const float rad = std::max(2.5f, fw * 0.15f);
  c.Paint(Disc(mid, mid, rad + 1.0f), Grey(0.25f));
  c.Paint(Disc(mid, mid, rad), Grey(1.0f));
  return c.ToPixels();
}

plat::Pixels XImage(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  const float a = fw * 0.2f, b = fw * 0.8f, th = std::max(1.5f, fw * 0.07f);
  for (const float out : {th + 1.2f, th}) {
    const Rgb colour = out > th ? Rgb{0.35f, 0.03f, 0.03f} : Rgb{0.86f, 0.14f, 0.14f};
    c.Paint(Capsule(a, a, b, b, out), colour);
    c.Paint(Capsule(a, b, b, a, out), colour);
  }
  return c.ToPixels();
}

// A clue number: white digits with an outline, fitted into the number size's box.
plat::Pixels NumberImage(plat::ImageFont& font, int n, int w, int h, float outline, bool dark) {
  const Ink ink = TextInk(font, N(n), -0.04f);
  const std::vector<float> fill = FitInk(ink, w, h, std::ceil(outline) + (dark ? 1.0f : 0.0f));
  const std::vector<float> ring = Dilate(fill, w, h, outline);
  Canvas c(w, h);
  // The dark set, for near-black layers, adds a light halo round the outline.
  if (dark) c.PaintCoverage(Dilate(fill, w, h, outline + 1.0f), Grey(0.75f), 0.55f);
  c.PaintCoverage(ring, {0.08f, 0.08f, 0.10f}, 0.95f);
  c.PaintCoverage(fill, Grey(1.0f));
  return c.ToPixels();
}

// The done cross, tinted red when drawn: one stroke from bottom left to top right.
plat::Pixels CrossImage(int w, int h) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float th = std::max(1.2f, fh * 0.08f);
  c.Paint(Capsule(fw * 0.1f, fh * 0.85f, fw * 0.9f, fh * 0.15f, th + 1.0f), Grey(0.2f));
  c.Paint(Capsule(fw * 0.1f, fh * 0.85f, fw * 0.9f, fh * 0.15f, th), Grey(1.0f));
  return c.ToPixels();
}

// The hand's tool icon, tinted with the layer's colour: a dot in the tile's lower right.
plat::Pixels ColorDotIcon(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  const float cx = fw * 0.74f, cy = fw * 0.74f, rad = std::max(3.0f, fw * 0.18f);
  c.Paint(Disc(cx, cy, rad + 1.5f), Grey(0.15f));
  c.Paint(Disc(cx, cy, rad), Grey(1.0f));
  c.Paint(Disc(cx - rad * 0.35f, cy - rad * 0.35f, rad * 0.3f), Grey(1.0f), 0.6f);
  return c.ToPixels();
}

// The hammer's tool icon in its own colours, in the tile's lower right.
plat::Pixels HammerIcon(int w) {
  Canvas c(w, w);
  const float fw = static_cast<float>(w);
  const float hx = fw * 0.80f, hy = fw * 0.56f;  // head centre
  const auto handle = Capsule(fw * 0.56f, fw * 0.96f, hx, hy, std::max(1.2f, fw * 0.045f));
  const auto head = TurnedRect(hx, hy, fw * 0.34f, std::max(3.0f, fw * 0.14f), 45.0f);
  c.Paint(Grown(handle, 1.2f), Grey(0.1f));
  c.Paint(Grown(head, 1.2f), Grey(0.1f));
  c.Paint(handle, {0.62f, 0.40f, 0.20f});
  c.Paint(head, {0.55f, 0.58f, 0.64f});
  c.Paint(TurnedRect(hx - fw * 0.02f, hy - fw * 0.02f, fw * 0.28f, std::max(1.0f, fw * 0.04f), 45.0f),
          Grey(0.85f), 0.8f);
  return c.ToPixels();
}

// The cancel corner shown during a drag: a no-sign.
plat::Pixels NoImage() {
  Canvas c(64, 64);
  c.Paint(Disc(32, 32, 30), Grey(1.0f), 0.55f);
  c.Paint(Ring(32, 32, 22.5f, 31.5f), {0.25f, 0.02f, 0.02f});
  c.Paint(Ring(32, 32, 23.5f, 30.5f), {0.86f, 0.12f, 0.12f});
  c.Paint(TurnedRect(32, 32, 46, 9, 45), {0.25f, 0.02f, 0.02f});
  c.Paint(TurnedRect(32, 32, 46, 7, 45), {0.86f, 0.12f, 0.12f});
  return c.ToPixels();
}

plat::Pixels Solid(int w, int h) {
  Canvas c(w, h);
  c.Paint(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Grey(1.0f));
  return c.ToPixels();
}

float OutlineFor(int numberSize) { return numberSize <= 1 ? 1.0f : (numberSize <= 3 ? 1.5f : 2.0f); }

}  // namespace

bool MakeAll(const std::string& fontBytes, std::vector<Image>& out, std::string& error) {
  constexpr int kFontSize = 160;
  const plat::ImageFontPtr font = plat::ImageFont::FromBytes(fontBytes, kFontSize);
  if (!font) {
    error = "the digit font cannot be read";
    return false;
  }
  const std::string varnels = "MainGame/VarnelsData/";
  auto add = [&out](std::string path, plat::Pixels pixels) { out.push_back({std::move(path), std::move(pixels)}); };
  for (int z = 0; z < TileSizesCount; ++z) {
    const int w = VarnelsTileSizes[z];
    const std::string size = N(z) + ".png";
    add(varnels + "Set-0-Tile-" + size, TileImage(w, false));
    add(varnels + "Set-1-Tile-" + size, TileImage(w, true));
    add(varnels + "Set-1-TileCover-" + size, TileCoverImage(w));
    add(varnels + "Set-0-Empty-" + size, EmptyImage(w));
    add(varnels + "Set-0-Dot-" + size, DotBackImage(w));
    add(varnels + "Set-0-dot-only-" + size, DotImage(w));
    add(varnels + "Set-0-X-" + size, XImage(w));
    add("MainGame/GameElements/ColorDot-" + size, ColorDotIcon(w));
    add("MainGame/GameElements/Hammer-" + size, HammerIcon(w));
  }
  for (int y = 0; y < NumberSizesCount; ++y) {
    const TVarnelsNumberSize s = VarnelsNumberSizes[y];
    for (int n = 0; n <= MaxClueNumber; ++n) {
      const std::string name = "-Num-" + N(y) + "-" + N(n) + ".png";
      add(varnels + "Set-0" + name, NumberImage(*font, n, s.w, s.h, OutlineFor(y), false));
      add(varnels + "Dark_Set-0" + name, NumberImage(*font, n, s.w, s.h, OutlineFor(y), true));
    }
    add(varnels + "Cross-" + N(y) + "-0.png", CrossImage(s.h, s.h));
    add(varnels + "Cross-" + N(y) + "-1.png", CrossImage(s.w, s.h));
  }
  add("MainGame/Panel/no.png", NoImage());
  add("MainGame/GameElements/White-Back-Top.png", Solid(1, 128));
  add("MainGame/GameElements/White-Back-Left.png", Solid(128, 1));
  return true;
}

bool WriteAll(const std::vector<Image>& images, const std::string& dataFolder, std::string& error) {
  for (const Image& image : images) {
    const std::string path = dataFolder + "/" + image.path;
    const std::string folder = path.substr(0, path.rfind('/'));
    std::string png;
    if (!plat::CreateFolders(folder) || !plat::EncodePng(image.pixels, png) || !plat::SaveBytesAtomic(path, png)) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace puzzleimages
