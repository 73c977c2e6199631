/*
 * Checks the random source, the degree tables, interpolation of numbers and value types, stepping
 * towards a target, and plane geometry. Many checks are tables of inputs with results worked out
 * by hand, compared within a small tolerance where rounding may differ. Two globals matter: the
 * random state, seeded by the tests that draw from it, and FrameDelta, which scales movement per
 * frame and is restored to 1 by a guard object.
 */
#include "engine/core/base/Maths.h"

#include "engine/core/base/FrameDelta.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

// Sets the global FrameDelta for one scope. The destructor puts back 1, not the previous value,
// and also runs when a failed ASSERT leaves the test early.
class FrameDeltaGuard {
 public:
  explicit FrameDeltaGuard(float d) { FrameDelta = d; }
  ~FrameDeltaGuard() { FrameDelta = 1.0f; }
};

TEST(RandomTest, SeedingRepeatsTheSequence) {
  SeedRnd(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(RandomBits());
  SeedRnd(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RandomBits(), first[i]);
  SeedRnd(43);
  EXPECT_NE(RandomBits(), first[0]);
}

TEST(RandomTest, RangesAreInclusiveAndUniform) {
  SeedRnd(7);
  // 6000 throws over six faces give 1000 each on average with a standard deviation near 29, so the
  // tolerance of 150 is about five deviations.
  int counts[6] = {};
  for (int i = 0; i < 6000; ++i) {
    const int v = Rand(1, 6);
    // These are ASSERTs because v indexes counts next, and a value outside 1 to 6 would write past
    // the array.
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++counts[v - 1];
  }
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Rand(3, -1));  // bounds in either order
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2, 3}));
  EXPECT_EQ(Rand(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    (void)Rand(INT_MIN, INT_MAX);  // the whole range without overflow
    const int big = Rand(INT_MAX - 1, INT_MAX);
    EXPECT_GE(big, INT_MAX - 1);
  }
  std::set<int> signs;
  for (int i = 0; i < 100; ++i) {
    // RndFloat and Rnd exclude their upper bound, unlike Rand, which includes both ends.
    const float f = RndFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
    const float r = Rnd(-3, 3);
    EXPECT_GE(r, -3.0f);
    EXPECT_LT(r, 3.0f);
    signs.insert(RandomSign());
  }
  EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

TEST(MathsTest, DegreeTables) {
  // Compared exactly: a sine computed from a rounded pi gives a tiny non-zero value at 180
  // degrees, but the quarter turns in the tables must be clean numbers.
  EXPECT_EQ(SinTable[90], 1.0f);
  EXPECT_EQ(CosTable[180], -1.0f);
  EXPECT_EQ(SinTable[180], 0.0f);
  EXPECT_EQ(CosTable[90], 0.0f);
  EXPECT_EQ(SinTable[270], -1.0f);
  EXPECT_EQ(CosTable[360], 1.0f);
  EXPECT_EQ(SinTable[360], 0.0f);
  EXPECT_NEAR(SinTable[30], 0.5f, 1e-7);
  EXPECT_NEAR(CosTable[60], 0.5f, 1e-7);
  InitTrigTables();
  EXPECT_EQ(SinTable[90], 1.0f);
  // One entry more than 360, so 360 itself is a valid index.
  EXPECT_EQ(sizeof(SinTable) / sizeof(SinTable[0]), 361u);
  // Angles outside the tables wrap: 540 is 360 + 180, whose cosine is -1.
  EXPECT_EQ(SinDeg(-90), -1);
  EXPECT_EQ(CosDeg(540), -1);
}

TEST(MathsTest, Interpolation) {
  // The Bezier calls take both end points first and the control points after them. BezierCubic(0,
  // 10, 10, 10, 0.5) is 3.75 + 3.75 + 1.25 = 8.75, and CubicEase at 0.25 is 10 * (3 * 0.0625 - 2 *
  // 0.015625) = 1.5625.
  struct Case {
    double got, want;
  } cases[] = {
      {Lerp(2, 4, 0.5f), 3},
      {Lerp(2, 4, 1.5f), 5},  // not clamped
      {BezierQuad(0, 10, 5, 0.5), 5},
      {BezierQuad(0, 10, 0, 0.5), 2.5},
      {BezierQuad(3, 10, 7, 0), 3},
      {BezierQuadF(3, 10, 7, 1), 10},
      {BezierCubic(0, 10, 0, 10, 0.5), 5},
      {BezierCubic(0, 10, 10, 10, 0.5), 8.75},
      {BezierCubicF(1, 9, 4, 4, 1), 9},
      {CubicEase(0, 10, 0.5f), 5},
      {CubicEase(0, 10, 0.25f), 1.5625},
      {SinQuarter(1), 1},
      {SinQuarter(0), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5);
}

TEST(MathsTest, ValueTypeInterpolation) {
  auto from = NewRGB(255, 0, 10, 1, 0.3f, 4);
  auto to = NewRGB(0, 101, 11, 0, 0.9f, 8);
  TRGB c;
  // Set beforehand to show that LerpRGBInto leaves position and Index alone.
  c.position = 0.7f;
  c.Index = 2;
  LerpRGBInto(c, *from, *to, 0.5f);
  EXPECT_EQ(c.r, 127);  // 127.5 truncated
  EXPECT_EQ(c.g, 50);
  EXPECT_EQ(c.b, 10);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_FLOAT_EQ(c.position, 0.7f);
  EXPECT_EQ(c.Index, 2);
  // The allocating form starts from a fresh record, so position and Index are the defaults 1 and
  // 0, not the target's 0.9 and 8.
  EXPECT_EQ(LerpRGB(*from, *to, 1)->ToString(), "0,101,11,0,1,0");
  // Channels of damaged data at the ends of the int range do not overflow.
  auto low = NewRGB(INT_MIN, INT_MAX, 0, 1, 0, 0);
  auto high = NewRGB(INT_MAX, INT_MIN, 0, 1, 0, 0);
  LerpRGBInto(c, *low, *high, 0.5f);
  // The midpoint of the int range is -0.5, which truncates to 0; the difference of the two ends
  // would not fit in an int.
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 0);

  auto a = NewDim(0, 0, 10, 20, 0.5f);
  auto b = NewDim(10, -10, 20, 40, 0.9f);
  EXPECT_EQ(LerpDim(*a, *b, 0.5f)->ToString(), "5,-5,15,30");
  TDim d = *NewDim(1, 1, 1, 1, 0.25f);
  // The control point is (5, 10), so y is 0.25 * 0 + 0.5 * 10 + 0.25 * -10 = 2.5. Size and
  // position of the target stay as they were.
  BezierQuadDimInto(d, *a, *b, 5, 10, 0.5f);
  EXPECT_FLOAT_EQ(d.x, 5);
  EXPECT_FLOAT_EQ(d.y, 2.5f);
  EXPECT_FLOAT_EQ(d.w, 1);
  EXPECT_FLOAT_EQ(d.position, 0.25f);
  auto cubic = BezierCubicDim(*a, *b, *NewDim(0, 0), *NewDim(10, -10), 0.5f);
  EXPECT_FLOAT_EQ(cubic->x, 5);
  EXPECT_FLOAT_EQ(cubic->y, -5);
  EXPECT_FLOAT_EQ(BezierQuadDim(*a, *b, *NewDim(5, 10), 0.5f)->y, 2.5f);

  std::vector<std::shared_ptr<TDim>> dims = {NewDim(1, 2), nullptr, NewDim(3, 4)};
  OffsetDims(dims, 10, -1);
  EXPECT_EQ(dims[0]->ToString(), "11,1");
  EXPECT_EQ(dims[2]->ToString(), "13,3");
}

TEST(MathsTest, TfrInterpolationByMode) {
  TTFR from = *NewTFR(1, 2, 0, 0, 0, 0);
  TTFR to = *NewTFR(3, 4, 90, 1);
  // The m fields are the Bezier control points, the first equal to the start and the second to the
  // end. At t 0.5 the quadratic mode uses the first alone, giving sx 0.25 + 0.5 + 0.75 = 1.5; the
  // cubic mode uses both and gives 2.
  from.mx1 = 1;
  from.my1 = 2;
  from.mrot1 = 0;
  from.mx2 = 3;
  from.my2 = 4;
  from.mrot2 = 90;
  struct Case {
    int isBezier, easing;
    float t, sx, sy, rot;
  } cases[] = {
      {0, 0, 0.5f, 2, 3, 45},        // linear
      {0, 2, 0.5f, 3, 4, 90},        // eased by sin(180 t)
      {0, 9, 0.5f, 1, 2, 0},         // unknown easing: no movement
      {1, 0, 0.5f, 1.5f, 2.5f, 22.5f},
      {2, 0, 0.5f, 2, 3, 45},
  };
  for (const Case& c : cases) {
    // Curve and easing are read from the starting record; the end record's settings do not change
    // between cases.
    from.isBezier = c.isBezier;
    from.isSplaszczenie = c.easing;
    TTFR target;
    target.Position = 0.75f;
    InterpolateTFRInto(target, from, to, c.t);
    EXPECT_NEAR(target.sx, c.sx, 1e-5) << c.isBezier << "/" << c.easing;
    EXPECT_NEAR(target.sy, c.sy, 1e-5) << c.isBezier << "/" << c.easing;
    EXPECT_NEAR(target.Rotation, c.rot, 1e-4) << c.isBezier << "/" << c.easing;
    EXPECT_EQ(target.Position, 0.75f);
  }
  EXPECT_FLOAT_EQ(InterpolateTFR(*NewTFR(), *NewTFR(3, 3), 1)->sx, 3);
}

TEST(MathsTest, MoveTowardsNeverPassesTheTarget) {
  float v = 0;
  for (int i = 0; i < 3; ++i) v = MoveTowards(v, 1, 0.1f, 1);
  EXPECT_NEAR(v, 0.3f, 1e-6);
  v = 0;
  // Two steps reach 0.2 and the third would give 0.3, so it stops exactly on 0.25.
  for (int i = 0; i < 3; ++i) v = MoveTowards(v, 0.25f, 0.1f, 1);
  EXPECT_EQ(v, 0.25f);
  EXPECT_EQ(MoveTowards(1, -1, 0.5f, 2), 0);
  EXPECT_EQ(MoveTowards(1, -1, 5, 1), -1);
  EXPECT_EQ(MoveTowards(2, 2, 1, 1), 2);
  {
    FrameDeltaGuard fd(2);
    // A negative last argument means the current FrameDelta: 0.1 * 2 = 0.2. The inner scope ends
    // before the timing checks below, which need FrameDelta back at 1.
    EXPECT_FLOAT_EQ(MoveTowards(0, 1, 0.1f, -1), 0.2f);
  }
  // 1000 ms at 60 frames a second: 1/60 per frame at FrameDelta 1.
  EXPECT_NEAR(StepForTime(1000, 60), 1.0f / 60, 1e-7);
  EXPECT_NEAR(MoveTowardsInTime(0, 1, 1000), 1.0f / 60, 1e-7);
  EXPECT_NEAR(MoveTowardsInTime(0, 1, 500), 1.0f / 30, 1e-7);
}

TEST(MathsTest, ZeroOrNegativeTimeArrivesAtOnce) {
  for (float ms : {0.0f, -5.0f}) {
    EXPECT_EQ(MoveTowardsInTime(0, 1, ms), 1);
    EXPECT_EQ(MoveTowardsInTime(1, 0, ms), 0);
  }
  // No frame time, no movement, whatever the step.
  FrameDeltaGuard fd(0);
  EXPECT_EQ(MoveTowardsInTime(0, 1, 0), 0);
}

TEST(MathsTest, Geometry) {
  EXPECT_FLOAT_EQ(PointDistance(0, 0, 3.9f, 4.9f), 5);  // differences truncated first
  EXPECT_FLOAT_EQ(PointDistance(1, 1, -2, -3), 5);
  EXPECT_FLOAT_EQ(DimDistance(*NewDim(0, 0), *NewDim(0, -7.5f)), 7);
  EXPECT_FLOAT_EQ(PointAngle(0, 0, 0, 10), 90);
  EXPECT_FLOAT_EQ(PointAngle(0, 0, -1, 0), 180);
  EXPECT_FLOAT_EQ(PointAngle(5, 5, 6, 4), -45);
  // The x difference of 0.5 is truncated to 0, so the direction is straight along y; untruncated
  // it would be about 80.5 degrees.
  EXPECT_FLOAT_EQ(DimAngle(*NewDim(0, 0), *NewDim(0.5f, 3)), 90);

  const std::vector<float> sx = {0, 10, 10, 0}, sy = {0, 0, 10, 10};
  // An L shape: the notch at the top right is outside.
  const std::vector<float> lx = {0, 10, 10, 5, 5, 0}, ly = {0, 0, 5, 5, 10, 10};
  struct Case {
    float x, y;
    const std::vector<float>& xs;
    const std::vector<float>& ys;
    int inside;
  } cases[] = {
      {5, 5, sx, sy, 1}, {15, 5, sx, sy, 0}, {-1, 5, sx, sy, 0}, {5, 11, sx, sy, 0},
      {2, 8, lx, ly, 1}, {8, 8, lx, ly, 0},  {8, 2, lx, ly, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.x, c.y, c.xs, c.ys), c.inside) << c.x << "," << c.y;
  EXPECT_EQ(PointInPolygon(1, 1, {}, {}), 0);

  auto target = NewDim(0, 0, 4, 4);
  auto hit = LineIntersection(target, 0, 0, 2, 2, 0, 2, 2, 0);
  // The intersection is written into the record passed in and that same pointer comes back; w
  // shows that the size is untouched.
  ASSERT_EQ(hit, target);
  EXPECT_FLOAT_EQ(hit->x, 1);
  EXPECT_FLOAT_EQ(hit->y, 1);
  EXPECT_FLOAT_EQ(hit->w, 4);
  EXPECT_EQ(LineIntersection(target, 0, 0, 1, 1, 0, 1, 1, 2), nullptr);
  EXPECT_EQ(LinesNotParallel(0, 0, 1, 1, 0, 1, 1, 2), 0);
  EXPECT_EQ(LinesNotParallel(0, 0, 1, 0, 0, 0, 0, 1), 1);
}

TEST(MathsTest, SmallHelpers) {
  EXPECT_EQ(PercentOf(0.257f), 25);
  EXPECT_EQ(PercentOf(-0.5f), -50);
  EXPECT_EQ(PercentOf(1e30f), INT_MAX);
  EXPECT_EQ(DifferentParity(2, 3), 1);
  EXPECT_EQ(DifferentParity(2, 4), 0);
  EXPECT_EQ(DifferentParity(-1, 2), 1);
  // In C++ -1 % 2 is -1, so comparing plain remainders would call -1 and 3 different.
  EXPECT_EQ(DifferentParity(-1, 3), 0);
}

} // namespace
