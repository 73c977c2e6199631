// Animated variables and hit shapes.
#include "tests/engine/core/scene/SceneTestUtil.h"

#include <cmath>

#include "engine/core/base/Maths.h"

using namespace scenetest;

namespace {

// These tests call the animated variable, TAppVar, and the hit shape, TAppShape, directly, with no
// frame loop running. Each Update call stands for one frame, and the shared FrameDelta scales how
// far it moves the value. A variable loaded with an owner also writes its result into a field of
// that object. The shape tests ask PointIn about points near the edges for a given place, rotation
// and scale, then repeat the question after saving, loading and copying.
class SceneVarShapeTest : public SceneTest {};

TEST_F(SceneVarShapeTest, VariableReachesItsTargetInTwentyFramesAndSwitchesBack) {
  TAppVar v;
  v.SetDValue(1);
  int frames = 0;
  while (v.Value() < 1 && frames < 100) {
    v.Update();
    ++frames;
  }
  // The value starts at 0 and moves 0.05 per update, the default speed, so it needs 1 / 0.05 = 20
  // updates.
  EXPECT_EQ(frames, 20);
  v.Update();
  EXPECT_EQ(v.Value(), 1);
  v.isSwitcher = 1;
  v.Update();  // at the target: the target flips to 0
  EXPECT_EQ(v.DValue(), 0);
  frames = 0;
  while (v.Value() > 0 && frames < 100) {
    v.Update();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  // Twice the frame delta, half the frames.
  FrameDelta = 2;
  v.SetBoth(0);
  v.SetDValue(1);
  v.isSwitcher = 0;
  // A frame delta of 2 doubles the step to 0.1, so ten updates cover the way from 0 to 1.
  for (int i = 0; i < 10; ++i) v.Update();
  EXPECT_EQ(v.Value(), 1);
}

TEST_F(SceneVarShapeTest, VariableTextFormAndWrittenValue) {
  TGameObject owner;
  TAppVar v;
  v.Load("3|Glow|0.1|0.1|1|0|1|0|1", &owner);
  EXPECT_EQ(v.Id, 3);
  EXPECT_EQ(v.Name, "Glow");
  EXPECT_FLOAT_EQ(v.speedInc, 0.1f);
  EXPECT_FLOAT_EQ(v.speedDec, 0.1f);
  EXPECT_EQ(v.isValueSinusoided, 1);
  EXPECT_EQ(v.PointerType, 1);
  EXPECT_EQ(v.ValueOnPrepare, 0);
  EXPECT_EQ(v.isValuedOnPrepare, 1);
  EXPECT_EQ(v.Pointer, &owner.RGB.a);
  v.SetBoth(1);
  // Update writes to the owner through Pointer. Values from 0 to 1 are taken as 0 to 90 degrees,
  // so the 0.5 set below means 45 degrees and a written cosine of about 0.707.
  v.Update();
  EXPECT_NEAR(owner.RGB.a, 1, 1e-6);  // sin(90)
  v.SetBoth(0.5f);
  v.isValueSinusoided = 0;
  v.isValueCosinusoided = 1;
  v.Update();
  EXPECT_NEAR(owner.RGB.a, std::cos(45 * M_PI / 180), 1e-6);

  TAppVar back;
  back.Load(v.Save(), &owner);
  EXPECT_EQ(back.Save(), v.Save());
  // A short text sets only its first fields.
  TAppVar partial;
  partial.Load("7|Short", nullptr);
  EXPECT_EQ(partial.Id, 7);
  EXPECT_EQ(partial.Name, "Short");
  EXPECT_FLOAT_EQ(partial.speedInc, 0.05f);
  EXPECT_EQ(partial.Pointer, nullptr);
}

TEST_F(SceneVarShapeTest, SwitchMinusSwapsOrPicksASide) {
  TAppVar v;
  v.SetDValue(1);
  v.SwitchMinusD();
  EXPECT_EQ(v.DValue(), -1);
  v.SwitchMinusD();
  EXPECT_EQ(v.DValue(), 1);
  bool sawPlus = false, sawMinus = false;
  for (int i = 0; i < 64; ++i) {
    // A target that is neither 1 nor -1 has no opposite to swap to, so a side is picked. It is set
    // again in each round because the pick overwrites it.
    v.SetDValue(0.5f);
    v.SwitchMinusD();
    ASSERT_TRUE(v.DValue() == 1 || v.DValue() == -1);
    sawPlus = sawPlus || v.DValue() == 1;
    sawMinus = sawMinus || v.DValue() == -1;
  }
  EXPECT_TRUE(sawPlus && sawMinus);
}

TEST_F(SceneVarShapeTest, RectangleShapePlacedAndRotated) {
  auto s = NewRectShape(100, 40, 0, 0);
  // The rectangle is centred on (200, 100), so unrotated it covers x 150 to 250 and y 80 to 120.
  // Turned by 90 degrees it covers x 180 to 220 and y 50 to 150, which puts (200, 145) inside.
  struct Case {
    float rot, px, py;
    int inside;
  } cases[] = {{0, 151, 81, 1}, {0, 249, 119, 1}, {0, 251, 100, 0}, {0, 200, 125, 0},
               {90, 200, 145, 1}, {90, 245, 100, 0}, {90, 215, 60, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.rot) + " " + std::to_string(k.px) + "," + std::to_string(k.py));
    EXPECT_EQ(s->PointIn(200, 100, k.px, k.py, k.rot, 1, 1), k.inside);
  }
  // Scaled twice as wide.
  EXPECT_EQ(s->PointIn(200, 100, 290, 100, 0, 2, 1), 1);
  TAppShape empty;
  EXPECT_EQ(empty.PointIn(0, 0, 0, 0, 0, 1, 1), 0);
  // An offset rectangle is placed around its offset.
  auto off = NewRectShape(10, 10, 100, 0);
  EXPECT_EQ(off->PointIn(0, 0, 100, 0, 0, 1, 1), 1);
  EXPECT_EQ(off->PointIn(0, 0, 0, 0, 0, 1, 1), 0);
}

TEST_F(SceneVarShapeTest, ShapesRoundTripAndCopiesCoverTheSameArea) {
  auto s = NewShape({0, 40, 40, 0}, {0, 0, 40, 40}, 30, 30);
  auto b = NewBlockFile("Collider");
  s->Save(b);
  auto back = ParseBlockFileText(BlockFileText(b), "x");
  auto l = LoadShape(back->isBlock("Shape"));
  ASSERT_EQ(l->PolyDist.size(), 4u);
  EXPECT_NEAR(l->CDist, s->CDist, 1e-4);
  auto c = l->Copy();
  for (auto* shape : {s.get(), l.get(), c.get()}) {
    EXPECT_EQ(shape->PointIn(0, 0, 5, 5, 0, 1, 1), 1);
    EXPECT_EQ(shape->PointIn(0, 0, 45, 5, 0, 1, 1), 0);
  }
  // A damaged point count reads only the points that are there.
  auto damaged = ParseBlockFileText("Points = 1000000000\nCenter = 0, 0\nPoint1 = 5, 0\n", "x");
  EXPECT_LE(LoadShape(damaged)->PolyDist.size(), 3u);
}

TEST_F(SceneVarShapeTest, CollidersSaveTheirShape) {
  auto obj = Rec("R");
  // A new collider already has a shape: it contains (31, 31) but not (33, 0).
  obj->Collider = CreateCollider();
  auto b = NewBlockFile("Object");
  obj->SaveComponents(b);
  auto back = ParseBlockFileText(BlockFileText(b), "x");
  auto l = Rec("L");
  l->LoadComponents(back);
  ASSERT_TRUE(l->Collider && l->Collider->Shape);
  EXPECT_EQ(l->Collider->isPointInShape(31, 31, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(l->Collider->isPointInShape(33, 0, 0, 0, 0, 1, 1), 0);
}

}  // namespace
