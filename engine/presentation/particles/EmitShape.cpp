// Emission areas.
#include "engine/presentation/particles/EmitShape.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/AppObj.h"

namespace {

// Picks random starting offsets for particles inside a rectangle or an ellipse, and converts these
// areas to and from text whose first character selects the class. GetRandomDim takes a raw point
// from the virtual GetRandomDim2, scales it by the emitter and then turns it. The turn goes
// through polar form: CalculateX leaves the angle and radius in the shape for CalculateY, so they
// must run in that order and one shape must not be used by two threads at once.
constexpr float kRad = static_cast<float>(std::numbers::pi / 180.0);

// A sine/cosine table index for any whole number of degrees.
int DegreeIndex(int degrees) { return ((degrees % 360) + 360) % 360; }

// A size from text: finite and within a sane range, else 0.
float SizeOf(const std::string& text) {
  const float v = TextToFloat(text);
  if (!std::isfinite(v) || std::fabs(v) > 1e6f) return 0;
  return v;
}

}  // namespace

std::string TEmittShape::ToString() const { return "0|" + FloatToShortText(Width) + "|" + FloatToShortText(Height); }

std::shared_ptr<TEmittShape> TEmittShape::Copy() const {
  auto s = std::make_shared<TEmittShape>();
  s->SetDim(Width, Height);
  return s;
}

float TEmittShape::CalculateX(float px, float py, float angle) {
  k = std::atan2(py, px) + angle * kRad;
  d = std::sqrt(px * px + py * py);
  return std::cos(k) * d;
}

float TEmittShape::CalculateY() const { return std::sin(k) * d; }

void TEmittShape::Rotate(TDim& offset, float rotation) {
  if (rotation == 0) return;
  // Turning (10, 0) by 90 degrees gives k = pi / 2 and d = 10, so the new point is about (0, 10).
  const float nx = CalculateX(offset.x, offset.y, rotation);
  offset.y = CalculateY();
  offset.x = nx;
}

void TEmittShape::GetRandomDim2(TDim& offset) {
  // A Width of 10 draws a whole number from 0 to 10 and shifts it to the range -5 to 5.
  offset.x = static_cast<float>(Rand(0, TruncToInt(Width))) - Width / 2;
  offset.y = static_cast<float>(Rand(0, TruncToInt(Height))) - Height / 2;
}

void TEmittShape::GetRandomDim(TDim& offset, const TAppObj& emitter) {
  GetRandomDim2(offset);
  // Scaling comes before turning, so it acts along the area's own axes; with unequal scales the
  // other order would skew the area.
  offset.x *= emitter.ScaleX;
  offset.y *= emitter.ScaleY;
  Rotate(offset, emitter.Rotation);
}

void TEmittShape::FromString(std::string_view text) {
  const std::vector<std::string> parts = Explode(text, "|");
  Width = parts.size() > 1 ? SizeOf(parts[1]) : 0;
  Height = parts.size() > 2 ? SizeOf(parts[2]) : 0;
}

std::string TEmittShapeCircle::ToString() const {
  return "1|" + FloatToShortText(Width) + "|" + FloatToShortText(Height);
}

std::shared_ptr<TEmittShape> TEmittShapeCircle::Copy() const {
  auto s = std::make_shared<TEmittShapeCircle>();
  s->SetDim(Width, Height);
  return s;
}

void TEmittShapeCircle::GetRandomDim2(TDim& offset) {
  // The draw includes 360, which DegreeIndex wraps to 0.
  const int a = DegreeIndex(Rand(0, 360));
  const float r = Rnd(0, 1);
  // The same r shortens both axes, which keeps the point on a smaller ellipse of the same
  // proportions.
  offset.x = CosTable[a] * r * Width;
  offset.y = SinTable[a] * r * Height;
}

void TEmittShapeCircle::GetRandomDim(TDim& offset, const TAppObj& emitter) {
  GetRandomDim2(offset);
  offset.x *= emitter.ScaleX;
  offset.y *= emitter.ScaleY;
  Rotate(offset, emitter.Rotation);
}

TEmittShapePtr EmittShapeFromString(std::string_view text) {
  TEmittShapePtr s;
  if (!text.empty() && text[0] == '1')
    s = std::make_shared<TEmittShapeCircle>();
  else
    s = std::make_shared<TEmittShape>();
  s->FromString(text);
  return s;
}
