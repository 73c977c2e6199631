// Hit shapes: a polygon held as distances and angles around a centre, placed and tested against points.
#include "engine/core/scene/Shape.h"

#include <cmath>
#include <string>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "platform/Graphics.h"

namespace {

// Keeps a polygon in polar form, each point as a distance and an angle around a centre, and the
// centre likewise from the owner's origin. CountPoly turns this into placed points in DrawPolyX
// and DrawPolyY for a given position, rotation and scale. PointOver and MovePoint work on the last
// placement, so CountPoly must have run first; PointIn and DrawDebug call it themselves. PolyDist
// and PolyRot must stay the same length.
float Dist(float x, float y) { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y)); }
// In degrees from -180 to 180: (0, 5) gives 90, and (0, 0) gives 0.
float AngleDeg(float x, float y) { return static_cast<float>(std::atan2(double(y), double(x)) * 180.0 / M_PI); }

// The most points a shape read from a file may have.
constexpr int kMaxPoints = 4096;

void DrawLine(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float len = Dist(dx, dy);
  // Two equal points have no direction, and the division below would be by zero.
  if (len <= 0) return;
  // Half a unit to each side along the normal makes a strip one unit wide: from (0, 0) to (10, 0)
  // the corners lie at y 0.5 and -0.5.
  const float nx = -dy / len * 0.5f, ny = dx / len * 0.5f;
  const plat::Vertex v[4] = {{x1 + nx, y1 + ny, 0, 0}, {x2 + nx, y2 + ny, 0, 0}, {x2 - nx, y2 - ny, 0, 0},
                             {x1 - nx, y1 - ny, 0, 0}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  plat::DrawGeometry(nullptr, v, 4, idx, 6);
}

}  // namespace

// DrawCX and DrawCY are not copied, so call CountPoly on the copy before MovePoint.
std::shared_ptr<TAppShape> TAppShape::Copy() const {
  auto s = std::make_shared<TAppShape>();
  s->PolyDist = PolyDist;
  s->PolyRot = PolyRot;
  s->DrawPolyX = DrawPolyX;
  s->DrawPolyY = DrawPolyY;
  // The centre goes with the copy, so that the copy covers the same area.
  s->CDist = CDist;
  s->CAngle = CAngle;
  return s;
}

// Scale is applied after rotation, along the x and y axes of the target rather than the shape's
// own. With CDist 10, CAngle 0, rotation 90 and scales 2 and 3, the centre lands at (x, y + 30).
void TAppShape::CountPoly(float x, float y, float rotation, float scaleX, float scaleY) {
  DrawCX = static_cast<float>(x + CosDeg(double(CAngle) + rotation) * CDist * scaleX);
  DrawCY = static_cast<float>(y + SinDeg(double(CAngle) + rotation) * CDist * scaleY);
  const size_t n = PolyDist.size();
  DrawPolyX.resize(n);
  DrawPolyY.resize(n);
  for (size_t i = 0; i < n; ++i) {
    DrawPolyX[i] = static_cast<float>(DrawCX + scaleX * CosDeg(double(rotation) + PolyRot[i]) * PolyDist[i]);
    DrawPolyY[i] = static_cast<float>(DrawCY + scaleY * SinDeg(double(rotation) + PolyRot[i]) * PolyDist[i]);
  }
}

int TAppShape::PointOver(float px, float py) const {
  if (DrawPolyX.empty()) return 0;
  // The tested point is cut to whole units, 12.9 to 12, while the polygon keeps its fractions.
  return PointInPolygon(static_cast<float>(TruncToInt(px)), static_cast<float>(TruncToInt(py)), DrawPolyX, DrawPolyY);
}

// Replaces the stored placement, so a later PointOver or MovePoint uses this one.
int TAppShape::PointIn(float x, float y, float px, float py, float rotation, float scaleX, float scaleY) {
  CountPoly(x, static_cast<float>(TruncToInt(y)), rotation, scaleX, scaleY);
  return PointOver(px, py);
}

void TAppShape::DrawDebug(float x, float y, float rotation, float scaleX, float scaleY) {
  plat::SetColor(255, 0, 255);
  // CountPoly already puts rotation and scale into the points; leaving them set on the platform
  // would apply them twice.
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetBlend(plat::BlendMode::Alpha);
  CountPoly(x, y, rotation, scaleX, scaleY);
  const size_t n = DrawPolyX.size();
  for (size_t i = 0; i < n; ++i) {
    // The remainder joins the last point back to the first, closing the outline.
    const size_t j = (i + 1) % n;
    DrawLine(DrawPolyX[i], DrawPolyY[i], DrawPolyX[j], DrawPolyY[j]);
  }
  plat::DrawRect(DrawCX, DrawCY, 2, 2);
}

void TAppShape::Save(const TBlockFilePtr& block) const {
  if (!block) return;
  TBlockFilePtr s = NewBlockFile("Shape", block);
  SetBlockInt(s, "Points", static_cast<int>(PolyDist.size()));
  SetBlockFloat(s, "Center", CDist, 0);
  SetBlockFloat(s, "Center", CAngle, 1);
  for (size_t i = 0; i < PolyDist.size(); ++i) {
    // Keys count from 1, "Point1" onwards, and Load builds them the same way.
    const std::string key = "Point" + std::to_string(i + 1);
    SetBlockFloat(s, key, PolyDist[i], 0);
    SetBlockFloat(s, key, PolyRot[i], 1);
  }
}

void TAppShape::Load(const TBlockFilePtr& block) {
  // Cleared before the null test, so a null block leaves no points, though the old centre stays.
  PolyDist.clear();
  PolyRot.clear();
  if (!block) return;
  int n = TruncToInt(GetBlockFloat(block, "Points", 0));
  // A count beyond the entries the block holds is a damaged file: read what is there.
  const int entries = static_cast<int>(block->SubFiles.size());
  if (n < 0) n = 0;
  if (n > entries) n = entries;
  if (n > kMaxPoints) n = kMaxPoints;
  CDist = GetBlockFloat(block, "Center", 0);
  CAngle = GetBlockFloat(block, "Center", 1);
  for (int i = 0; i < n; ++i) {
    const std::string key = "Point" + std::to_string(i + 1);
    PolyDist.push_back(GetBlockFloat(block, key, 0));
    PolyRot.push_back(GetBlockFloat(block, key, 1));
  }
  // Zeros only give the arrays their size; real positions come with the next CountPoly.
  DrawPolyX.assign(PolyDist.size(), 0);
  DrawPolyY.assign(PolyDist.size(), 0);
}

// The new distance and angle are measured from the last placed centre without undoing rotation or
// scale, so they fit a shape placed with rotation 0 and scale 1. The placed points change only at
// the next CountPoly.
void TAppShape::MovePoint(int index, float x, float y, int snap) {
  if (index < 0 || index >= static_cast<int>(PolyDist.size())) return;
  float cx = DrawCX, cy = DrawCY;
  // Snaps towards zero on a grid of 8, 13 to 8 and -13 to -8. The centre is snapped too, so the
  // offset is itself a multiple of 8.
  if (snap) {
    x = static_cast<float>(TruncToInt(x / 8) * 8);
    y = static_cast<float>(TruncToInt(y / 8) * 8);
    cx = static_cast<float>(TruncToInt(cx / 8) * 8);
    cy = static_cast<float>(TruncToInt(cy / 8) * 8);
  }
  PolyDist[static_cast<size_t>(index)] = Dist(x - cx, y - cy);
  PolyRot[static_cast<size_t>(index)] = AngleDeg(x - cx, y - cy);
}

// Points are given in the same coordinates as the centre and stored relative to it: centre (10, 0)
// and point (15, 0) give distance 5 and angle 0, and an unscaled CountPoly at the origin yields 15
// again. If the lists differ in length, the surplus is ignored.
std::shared_ptr<TAppShape> NewShape(const std::vector<float>& xs, const std::vector<float>& ys, float cx, float cy) {
  auto s = std::make_shared<TAppShape>();
  s->CDist = Dist(cx, cy);
  s->CAngle = AngleDeg(cx, cy);
  const size_t n = std::min(xs.size(), ys.size());
  for (size_t i = 0; i < n; ++i) {
    s->PolyDist.push_back(Dist(xs[i] - cx, ys[i] - cy));
    s->PolyRot.push_back(AngleDeg(xs[i] - cx, ys[i] - cy));
  }
  s->DrawPolyX.assign(n, 0);
  s->DrawPolyY.assign(n, 0);
  return s;
}

std::shared_ptr<TAppShape> NewRectShape(float w, float h, float cx, float cy) {
  // The corners run around the rectangle in order, so that the sides do not cross.
  std::vector<float> xs = {-w * 0.5f, w * 0.5f, w * 0.5f, -w * 0.5f};
  std::vector<float> ys = {-h * 0.5f, -h * 0.5f, h * 0.5f, h * 0.5f};
  if (cx != 0 || cy != 0)
    for (size_t i = 0; i < 4; ++i) {
      xs[i] += cx;
      ys[i] += cy;
    }
  // The offset is already in the corners, so the centre stays at the origin; passing cx and cy
  // here would measure the corners from another centre. Width 20, height 10 and cx 5 give x from
  // -5 to 15.
  return NewShape(xs, ys, 0, 0);
}

// Returns a shape even for a null block; it then has no points, and PointOver gives 0.
std::shared_ptr<TAppShape> LoadShape(const TBlockFilePtr& block) {
  auto s = std::make_shared<TAppShape>();
  s->Load(block);
  return s;
}
