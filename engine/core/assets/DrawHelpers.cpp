// Drawing helpers: Bezier line strips, image bars and rectangle outlines.
#include "engine/core/assets/DrawHelpers.h"

#include "engine/core/base/Maths.h"
#include "platform/Draw.h"

void DrawBezierQuadLine(float sx, float sy, float ex, float ey, float cx, float cy) {
  for (int i = 0; i < 20; ++i) {
    const double t = i * 0.05, u = t + 0.05;
    plat::DrawLine(static_cast<float>(BezierQuad(sx, ex, cx, t)), static_cast<float>(BezierQuad(sy, ey, cy, t)),
                   static_cast<float>(BezierQuad(sx, ex, cx, u)), static_cast<float>(BezierQuad(sy, ey, cy, u)));
  }
}

void DrawBezierCubicLine(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y) {
  for (int i = 0; i < 20; ++i) {
    const double t = i * 0.05, u = t + 0.05;
    plat::DrawLine(static_cast<float>(BezierCubic(sx, ex, c1x, c2x, t)),
                   static_cast<float>(BezierCubic(sy, ey, c1y, c2y, t)),
                   static_cast<float>(BezierCubic(sx, ex, c1x, c2x, u)),
                   static_cast<float>(BezierCubic(sy, ey, c1y, c2y, u)));
  }
}

void DrawImageBar(const TAppImagePtr& image, float x, float y, float fraction, int kind) {
  if (!image) return;
  // Destination in the image's scaled size, source in its own pixels.
  const float W = static_cast<float>(AppImageWidth(image, 0)), H = static_cast<float>(AppImageHeight(image, 0));
  const float w = static_cast<float>(AppImageWidth(image, 1)), h = static_cast<float>(AppImageHeight(image, 1));
  const float f = fraction, g = 1 - fraction;
  switch (kind) {
    case 0: DrawAppImageSub(image, x, y, W * f, H, 0, 0, w * f, h, 0, 0); break;
    case 1: DrawAppImageSub(image, x, y, W, H * f, 0, 0, w, h * f, 0, 0); break;
    case 2: DrawAppImageSub(image, x + W * g, y, W * f, H, w * g, 0, w * f, h, 0, 0); break;
    case 3: DrawAppImageSub(image, x, y + H * g, W, H * f, 0, h * g, w, h * f, 0, 0); break;
    default: break;
  }
}

void DrawRectOutline(float x, float y, float w, float h) {
  plat::DrawRect(x, y, 1, h - 1);
  plat::DrawRect(x, y, w - 1, 1);
  plat::DrawRect(x + w - 1, y, 1, h - 1);
  plat::DrawRect(x, y + h - 1, w - 1, 1);
}

std::function<void(const std::string&, float, float)> LoaderTextDrawer;

void DrawTextOutlined(const std::string& text, float x, float y) {
  plat::DrawState& ds = plat::GetDrawState();
  const plat::DrawState saved = ds;
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  const float off[4][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  if (LoaderTextDrawer)
    for (const auto& o : off) LoaderTextDrawer(text, x + o[0], y + o[1]);
  plat::SetColor(saved.r, saved.g, saved.b);
  if (LoaderTextDrawer) LoaderTextDrawer(text, x, y);
}

void DrawPointMarker(float x, float y) {
  const plat::DrawState saved = plat::GetDrawState();
  plat::SetColor(0, 0, 0);
  plat::DrawRect(x - 3, y - 3, 6, 6);
  plat::SetColor(saved.r, saved.g, saved.b);
  plat::DrawRect(x - 2, y - 2, 4, 4);
}
