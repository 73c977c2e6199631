// Maths helpers: random generator, degree tables, interpolation, motion and geometry.
#include "engine/core/base/Maths.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Trig.h"

namespace {

// Supplies random numbers, interpolation, stepped motion and plane geometry as free functions.
// Random results come from one shared generator, so a draw by one caller moves the sequence on for
// the others, and the same seed with the same calls repeats it. The Into forms write to an object
// the caller provides; their allocating counterparts create the result and delegate to them.
// MoveTowards also depends on the global FrameDelta when it gets a negative factor.
constexpr double kDegToRad = std::numbers::pi / 180.0;

// PCG32 (permuted congruential generator): 64-bit state, 32-bit output.
struct Pcg32 {
  uint64_t state = 0;
  // The increment must stay odd for the generator to run through all 2^64 states.
  uint64_t inc = 1442695040888963407ULL;

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns a left shift of 32, undefined when rot is 0, into a
    // shift of 0.
    return (shifted >> rot) | (shifted << ((0u - rot) & 31u));
  }
  // The first step from zero brings in the increment, then the seed is added, and the second step
  // mixes it before any output is taken.
  void Seed(uint32_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }
};

Pcg32& Generator() {
  // Made on first use from a fixed seed, so a program that never calls SeedRnd gets the same
  // sequence in every run.
  static Pcg32 gen = [] {
    Pcg32 g;
    g.Seed(0x5EED1234u);
    return g;
  }();
  return gen;
}

} // namespace

void SeedRnd(uint32_t seed) { Generator().Seed(seed); }

uint32_t RandomBits() { return Generator().Next(); }

// Both ends can come up, and they may be given in either order.
int Rand(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // The full int range has 2^32 values, so any 32 bits are a valid answer. Without this exit r32
  // would be 0 and the remainder below would divide by zero.
  if (range > UINT32_MAX) return static_cast<int>(RandomBits());
  // Multiply-shift with rejection of the biased low part (Lemire).
  const auto r32 = static_cast<uint32_t>(range);
  // This is 2^32 modulo the range. For a die, Rand(1, 6), it is 4: products whose low half is
  // below 4 are drawn again, which leaves the six results equally likely.
  const uint32_t threshold = (0u - r32) % r32;
  while (true) {
    const uint64_t m = static_cast<uint64_t>(RandomBits()) * range;
    // The high half of the product lies in 0 to range - 1. A rejected draw uses up a further
    // generator output, so calls don't consume a fixed number of them.
    if (static_cast<uint32_t>(m) >= threshold) return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
  }
}

// Keeps the top 24 bits, which a float holds exactly, so the result is a multiple of 1/16777216
// from 0 up to but not including 1.
float RndFloat() { return static_cast<float>(RandomBits() >> 8) * (1.0f / 16777216.0f); }

float Rnd(float lo, float hi) {
  const float v = lo + (hi - lo) * RndFloat();
  // Rounding in the line above can land on hi; the nearest float towards lo keeps hi excluded.
  if (lo < hi && v >= hi) return std::nextafter(hi, lo);
  return v;
}

int RandomSign() { return (RandomBits() & 1u) ? 1 : -1; }

float Lerp(float a, float b, float t) { return a + t * (b - a); }

double BezierQuad(double a, double b, double c, double t) { return a + 2 * t * (c - a) + t * t * (a + b - 2 * c); }

float BezierQuadF(float a, float b, float c, float t) { return static_cast<float>(BezierQuad(a, b, c, t)); }

double BezierCubic(double a, double b, double c1, double c2, double t) {
  const double u = 1 - t;
  return u * u * u * a + 3 * t * u * u * c1 + 3 * t * t * u * c2 + t * t * t * b;
}

float BezierCubicF(float a, float b, float c1, float c2, float t) {
  return static_cast<float>(BezierCubic(a, b, c1, c2, t));
}

float CubicEase(float a, float b, float t) { return BezierCubicF(a, b, a, b, t); }

void LerpRGBInto(TRGB& target, const TRGB& from, const TRGB& to, float t) {
  // In double: channels read from damaged data may be far outside 0-255.
  auto lerp = [t](int a, int b) { return TruncToInt(a + static_cast<double>(t) * (static_cast<double>(b) - a)); };
  target.r = lerp(from.r, to.r);
  target.g = lerp(from.g, to.g);
  target.b = lerp(from.b, to.b);
  target.a = Lerp(from.a, to.a, t);
}

std::shared_ptr<TRGB> LerpRGB(const TRGB& from, const TRGB& to, float t) {
  auto c = NewRGB();
  LerpRGBInto(*c, from, to, t);
  return c;
}

void LerpDimInto(TDim& target, const TDim& from, const TDim& to, float t) {
  target.x = Lerp(from.x, to.x, t);
  target.y = Lerp(from.y, to.y, t);
  target.w = Lerp(from.w, to.w, t);
  target.h = Lerp(from.h, to.h, t);
}

std::shared_ptr<TDim> LerpDim(const TDim& from, const TDim& to, float t) {
  auto d = NewDim();
  LerpDimInto(*d, from, to, t);
  return d;
}

// Only the position is written; the target keeps its w and h.
void BezierQuadDimInto(TDim& target, const TDim& from, const TDim& to, float cx, float cy, float t) {
  target.x = BezierQuadF(from.x, to.x, cx, t);
  target.y = BezierQuadF(from.y, to.y, cy, t);
}

void BezierCubicDimInto(TDim& target, const TDim& from, const TDim& to, float c1x, float c1y, float c2x,
                        float c2y, float t) {
  target.x = BezierCubicF(from.x, to.x, c1x, c2x, t);
  target.y = BezierCubicF(from.y, to.y, c1y, c2y, t);
}

void BezierQuadDimInto2(TDim& target, const TDim& from, const TDim& to, const TDim& control, float t) {
  BezierQuadDimInto(target, from, to, control.x, control.y, t);
}

void BezierCubicDimInto2(TDim& target, const TDim& from, const TDim& to, const TDim& control1,
                         const TDim& control2, float t) {
  BezierCubicDimInto(target, from, to, control1.x, control1.y, control2.x, control2.y, t);
}

std::shared_ptr<TDim> BezierQuadDim(const TDim& from, const TDim& to, const TDim& control, float t) {
  auto d = NewDim();
  BezierQuadDimInto2(*d, from, to, control, t);
  return d;
}

std::shared_ptr<TDim> BezierCubicDim(const TDim& from, const TDim& to, const TDim& control1,
                                     const TDim& control2, float t) {
  auto d = NewDim();
  BezierCubicDimInto2(*d, from, to, control1, control2, t);
  return d;
}

// The starting key alone selects the curve and supplies its control values; the other key gives
// only end values. In the plain case GetSplatPer first maps t to the fraction used.
void InterpolateTFRInto(TTFR& target, const TTFR& from, const TTFR& to, float t) {
  if (from.isBezier == 1) {
    target.sx = BezierQuadF(from.sx, to.sx, from.mx1, t);
    target.sy = BezierQuadF(from.sy, to.sy, from.my1, t);
    target.Rotation = BezierQuadF(from.Rotation, to.Rotation, from.mrot1, t);
  } else if (from.isBezier == 2) {
    target.sx = BezierCubicF(from.sx, to.sx, from.mx1, from.mx2, t);
    target.sy = BezierCubicF(from.sy, to.sy, from.my1, from.my2, t);
    target.Rotation = BezierCubicF(from.Rotation, to.Rotation, from.mrot1, from.mrot2, t);
  } else {
    const float e = from.GetSplatPer(t);
    target.sx = from.sx + e * (to.sx - from.sx);
    target.sy = from.sy + e * (to.sy - from.sy);
    target.Rotation = from.Rotation + e * (to.Rotation - from.Rotation);
  }
}

std::shared_ptr<TTFR> InterpolateTFR(const TTFR& from, const TTFR& to, float t) {
  auto r = NewTFR();
  InterpolateTFRInto(*r, from, to, t);
  return r;
}

void OffsetDims(const std::vector<std::shared_ptr<TDim>>& dims, float dx, float dy) {
  for (const auto& d : dims) {
    if (!d) continue;
    d->x += dx;
    d->y += dy;
  }
}

// A negative factor means the current FrameDelta. The target is never overshot: from 0 to 10 with
// step 3 and factor 1 the values are 3, 6, 9, 10.
float MoveTowards(float value, float target, float step, float factor) {
  const float d = factor >= 0 ? step * factor : step * FrameDelta;
  // A remaining distance within a ten-thousandth of the step counts as reached, so that
  // steps summed in float (60 steps of 1/60) arrive in the expected number of frames.
  const float reach = d + d * 1e-4f;
  if (value < target) {
    value = target - value <= reach ? target : value + d;
  } else if (value > target) {
    value = value - target <= reach ? target : value - d;
  }
  return value;
}

float StepForTime(float ms, float fps) {
  // A zero or negative time must still end: one step covers everything.
  if (!(ms > 0) || !(fps > 0)) return FLT_MAX;
  // The step per frame that covers a distance of 1 in the given time: 500 ms at 60 frames a second
  // is 30 frames, so 1/30.
  return 1.0f / (fps * ms / 1000.0f);
}

// The time is for a distance of 1, so going from 0 to 2 with 500 ms takes about a second. The -1
// makes the step scale with FrameDelta.
float MoveTowardsInTime(float value, float target, float ms) {
  return MoveTowards(value, target, StepForTime(ms, 60), -1);
}

// Offsets are cut to whole numbers before the root: from (0, 0) to (3.9, 4.9) the distance is 5.
float PointDistance(float x1, float y1, float x2, float y2) {
  const double dx = TruncToInt(static_cast<double>(x2) - x1);
  const double dy = TruncToInt(static_cast<double>(y2) - y1);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float DimDistance(const TDim& a, const TDim& b) { return PointDistance(a.x, a.y, b.x, b.y); }

// Degrees from -180 to 180, using the full offsets, unlike DimAngle.
float PointAngle(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1) / kDegToRad);
}

// Offsets are truncated first, so one of (0.9, 5) counts as (0, 5) and gives 90.
float DimAngle(const TDim& a, const TDim& b) {
  const double dx = TruncToInt(static_cast<double>(b.x) - a.x);
  const double dy = TruncToInt(static_cast<double>(b.y) - a.y);
  return static_cast<float>(std::atan2(dy, dx) / kDegToRad);
}

// Counts the edges crossed to the left of the point; an odd count means inside. Surplus entries in
// the longer list are ignored.
int PointInPolygon(float x, float y, const std::vector<float>& xs, const std::vector<float>& ys) {
  const size_t n = xs.size() < ys.size() ? xs.size() : ys.size();
  int inside = 0;
  if (n == 0) return 0;
  // Starting from the last vertex includes the edge that closes the polygon.
  size_t j = n - 1;
  for (size_t i = 0; i < n; ++i) {
    // One end of the height range is excluded, so a vertex shared by two edges isn't counted
    // twice. It also skips horizontal edges, which would divide by zero below.
    if ((ys[i] < y && y <= ys[j]) || (ys[j] < y && y <= ys[i])) {
      if (xs[i] + (y - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i]) < x) inside ^= 1;
    }
    j = i;
  }
  return inside;
}

namespace {
// Zero when the two lines are parallel, and also when either pair of points coincides.
double CrossDenominator(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
}
} // namespace

// Treats the lines as endless, so the crossing may lie outside the given points. The lines (0,
// 0)-(2, 2) and (0, 2)-(2, 0) have denominator -8 and meet at (1, 1). On null the target is left
// unchanged.
std::shared_ptr<TDim> LineIntersection(const std::shared_ptr<TDim>& target, float x1, float y1, float x2,
                                       float y2, float x3, float y3, float x4, float y4) {
  const double den = CrossDenominator(x1, y1, x2, y2, x3, y3, x4, y4);
  if (den == 0 || !target) return nullptr;
  const double a = static_cast<double>(x1) * y2 - static_cast<double>(y1) * x2;
  const double b = static_cast<double>(x3) * y4 - static_cast<double>(y3) * x4;
  target->x = static_cast<float>((a * (x3 - x4) - (x1 - x2) * b) / den);
  target->y = static_cast<float>((a * (y3 - y4) - (y1 - y2) * b) / den);
  return target;
}

int LinesNotParallel(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return CrossDenominator(x1, y1, x2, y2, x3, y3, x4, y4) != 0 ? 1 : 0;
}

// Maps 0 to 1 onto the first quarter of a sine wave, rising quickly and levelling off at 1.
float SinQuarter(float t) { return static_cast<float>(SinDeg(90.0 * t)); }

int PercentOf(float t) { return TruncToInt(static_cast<double>(t) * 100); }

// Comparing remainders with zero works for negative numbers too, where an odd one leaves -1.
int DifferentParity(int a, int b) { return ((a % 2 == 0) != (b % 2 == 0)) ? 1 : 0; }
