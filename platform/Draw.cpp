// Drawing of images, ovals and wide lines as geometry through the display's quad submission.
#include "platform/Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plat {
namespace {

// Submits one textured rectangle, honouring the mask blend: pixels under half alpha (after
// the draw alpha) are cut, the rest drawn opaque.
void Quad(Image& image, float x, float y, float w, float h, float hx, float hy, float u0, float v0, float u1,
          float v1) {
  DrawState& st = GetDrawState();
  // The texture depends on the blend mode; when there is none for it, nothing is drawn.
  const Texture* tex = image.TextureFor(st.blend);
  if (!tex) return;
  if (st.blend == BlendMode::Mask) {
    // An alpha below 0.5 drops the whole quad; exactly 0.5 still draws it.
    if (st.alpha < 0.5f) return;
    // The state is shared by reference, so the alpha raised to 1 for the opaque draw has to be put
    // back, or later drawing would lose its transparency.
    const float alpha = st.alpha;
    st.alpha = 1.0f;
    DrawTexturedQuad(tex, x, y, w, h, hx, hy, u0, v0, u1, v1);
    st.alpha = alpha;
    return;
  }
  DrawTexturedQuad(tex, x, y, w, h, hx, hy, u0, v0, u1, v1);
}

} // namespace

void DrawImage(Image& image, float x, float y, int frame) {
  if (image.Width() <= 0 || image.Height() <= 0) return;
  int fx = 0, fy = 0;
  image.FrameOrigin(frame, fx, fy);
  const float tw = static_cast<float>(image.TextureWidth()), th = static_cast<float>(image.TextureHeight());
  const float w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
  // Texture coordinates are fractions of the whole texture: a 32 x 32 frame at (64, 0) in a 256 x
  // 128 texture spans u 0.25 to 0.375 and v 0 to 0.25.
  Quad(image, x, y, w, h, image.HandleX(), image.HandleY(), fx / tw, fy / th, (fx + w) / tw, (fy + h) / th);
}

void DrawImageRect(Image& image, float x, float y, float w, float h, int frame) {
  // Also keeps the handle scaling below from dividing by zero.
  if (image.Width() <= 0 || image.Height() <= 0) return;
  int fx = 0, fy = 0;
  image.FrameOrigin(frame, fx, fy);
  const float tw = static_cast<float>(image.TextureWidth()), th = static_cast<float>(image.TextureHeight());
  // The handle is in image pixels and grows with the stretch: 16 on a 32-wide image drawn 64 wide
  // becomes 32.
  const float hx = image.HandleX() * w / image.Width();
  const float hy = image.HandleY() * h / image.Height();
  Quad(image, x, y, w, h, hx, hy, fx / tw, fy / th, (fx + image.Width()) / tw, (fy + image.Height()) / th);
}

void DrawSubImageRect(Image& image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                      float hx, float hy, int frame) {
  if (sw <= 0 || sh <= 0 || image.Width() <= 0) return;
  int fx = 0, fy = 0;
  image.FrameOrigin(frame, fx, fy);
  const float tw = static_cast<float>(image.TextureWidth()), th = static_cast<float>(image.TextureHeight());
  // The handle scales by drawn size over source size, so hx = 8 with sw = 16 and w = 48 becomes
  // 24. The source offset only shifts the texture coordinates.
  Quad(image, x, y, w, h, hx * w / sw, hy * h / sh, (fx + sx) / tw, (fy + sy) / th, (fx + sx + sw) / tw,
       (fy + sy + sh) / th);
}

void DrawOval(float x, float y, float w, float h) {
  if (w == 0 || h == 0) return;
  const DrawState& st = GetDrawState();
  const float rx = w / 2, ry = h / 2;
  // The centre relative to the handle, in the untransformed space that TransformPoint expects.
  const float cx = rx - st.handleX, cy = ry - st.handleY;
  // Enough segments that the edge looks round at the drawn size.
  const float size = std::max(std::fabs(rx * st.scaleX), std::fabs(ry * st.scaleY));
  // A 100 x 40 oval at scale 1 has size 50 and gets 60 segments; tiny ones keep 12 and huge ones
  // stop at 192.
  const int segments = std::clamp(static_cast<int>(size * 1.2f), 12, 192);
  // A triangle fan: vertex 0 is the centre, the rim follows from 1 on.
  std::vector<Vertex> v(static_cast<size_t>(segments) + 1);
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(segments) * 3);
  TransformPoint(cx, cy, x, y, v[0].x, v[0].y);
  for (int i = 0; i < segments; ++i) {
    const double a = 2.0 * std::numbers::pi * i / segments;
    TransformPoint(cx + rx * static_cast<float>(std::cos(a)), cy + ry * static_cast<float>(std::sin(a)), x, y,
                   v[i + 1].x, v[i + 1].y);
    // The last triangle closes the rim on vertex 1: with 12 segments, i = 11 gives (0, 12, 1).
    idx.insert(idx.end(), {0, i + 1, i + 1 < segments ? i + 2 : 1});
  }
  DrawGeometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void DrawLine(float x, float y, float x2, float y2) {
  const DrawState& st = GetDrawState();
  float ax, ay, bx, by;
  TransformPoint(-st.handleX, -st.handleY, x, y, ax, ay);
  TransformPoint(x2 - x - st.handleX, y2 - y - st.handleY, x, y, bx, by);
  // Through the centres of the pixels: a one-wide line at y = 40 fills row 40.
  ax += 0.5f, ay += 0.5f, bx += 0.5f, by += 0.5f;
  float dx = bx - ax, dy = by - ay;
  const float len = std::sqrt(dx * dx + dy * dy);
  // The width is applied to the already transformed ends, so the state's scale does not thicken
  // the line here.
  const float half = std::max(st.lineWidth, 0.0f) / 2;
  if (half <= 0) return;
  if (len > 0) {
    dx /= len;
    dy /= len;
  } else {
    // A line of no length has no direction; any unit vector will do, and the result is a square as
    // wide as the line.
    dx = 1;
    dy = 0;
  }
  // A rectangle around the segment, reaching half the width past each end so lines meet.
  const float px = -dy * half, py = dx * half;
  // With no handle and an identity transform, a one-wide line from (10, 40) to (20, 40) has
  // centres at 10.5 and 20.5 and covers x 10 to 21, y 40 to 41, so both end pixels are filled.
  const float ex = dx * half, ey = dy * half;
  Vertex v[4];
  v[0].x = ax - ex + px, v[0].y = ay - ey + py;
  v[1].x = bx + ex + px, v[1].y = by + ey + py;
  v[2].x = bx + ex - px, v[2].y = by + ey - py;
  v[3].x = ax - ex - px, v[3].y = ay - ey - py;
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(nullptr, v, 4, idx, 6);
}

} // namespace plat
