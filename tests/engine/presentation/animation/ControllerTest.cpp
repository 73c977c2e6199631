// Keyframe controllers and raster animations: values, ordering, editing and text forms.
#include "engine/presentation/animation/Controller.h"
#include "engine/presentation/animation/RasterAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks keyframe curves, which turn a position into a value, and raster animations, which are
// lists of frames with cross-fade weights. Curve keys are built from value, position, shape and
// two modifiers, then evaluated, saved, reloaded and edited. Animations take the same path from
// text to frames and back. Each test builds its own objects and shares no state, so tests can run
// in any order. Within an editing test the steps depend on each other, since later indexes assume
// the earlier insertions, removals and swaps.
TEST(Controllers, ValuesOfStraightQuadraticAndCubicSegments) {
  struct Case {
    const char* what;
    TAppControllerPtr c;
    float position, value;
  };
  auto straight = NewController({NewContValStat(0, 0, 0, 0, 0), NewContValStat(100, 1, 0, 0, 0)}, 0);
  // Mod1 is the middle control value: at 0.5 the curve gives 0.25 * 0 + 0.5 * 200 + 0.25 * 100 =
  // 125, above both keys.
  auto quad = NewController({NewContValStat(0, 0, 1, 200, 0), NewContValStat(100, 1, 0, 0, 0)}, 0);
  auto cubic = NewController({NewContValStat(0, 0, 2, 100, 0), NewContValStat(100, 1, 0, 0, 0)}, 0);
  // Keys are passed out of order on purpose, so NewController must sort them: 0.75 is halfway from
  // 10 to 30 and gives 20.
  auto three = NewController(
      {NewContValStat(10, 0.5f, 0, 0, 0), NewContValStat(0, 0, 0, 0, 0), NewContValStat(30, 1, 0, 0, 0)}, 0);
  // Shape 7 must give 0 rather than fall back to a straight blend, which would be 52.5 at 0.5.
  auto odd = NewController({NewContValStat(5, 0, 7, 0, 0), NewContValStat(100, 1, 0, 0, 0)}, 0);
  const Case cases[] = {
      {"straight quarter", straight, 0.25f, 25},
      {"straight end", straight, 1, 100},
      {"before the first key", straight, -0.5f, 100},
      {"quadratic middle", quad, 0.5f, 125},
      {"cubic middle", cubic, 0.5f, 0.375f * 100 + 0.125f * 100},
      {"sorted keys, second segment", three, 0.75f, 20},
      {"sorted keys, first segment", three, 0.25f, 5},
      {"unknown shape", odd, 0.5f, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.c->GetValue(c.position), c.value) << c.what;
  // One key everywhere; no key gives 0.
  auto one = NewController({NewContValStat(3, 0.4f, 0, 0, 0)}, 0);
  EXPECT_FLOAT_EQ(one->GetValue(0), 3);
  EXPECT_FLOAT_EQ(one->GetValue(0.9f), 3);
  EXPECT_FLOAT_EQ(TAppController().GetValue(0.5f), 0);
  // Smooth: an ease-in and ease-out between the key values.
  auto smooth = NewController({NewContValStat(0, 0, 0, 0, 0), NewContValStat(100, 1, 0, 0, 0)}, 1);
  EXPECT_FLOAT_EQ(smooth->GetValue(0.5f), 50);
  // A straight segment would give exactly 10 here, so a smaller value proves the slow start.
  EXPECT_LT(smooth->GetValue(0.1f), 10);
}

TEST(Controllers, TextFormsRoundTrip) {
  // Position comes first in the text, although the builder takes the value first. The shape
  // decides how many modifiers follow: none for 0, one for 1, two for 2.
  EXPECT_EQ(NewContValStat(3, 1, 0, 0, 0)->Save(), "1|3|0");
  EXPECT_EQ(NewContValStat(3, 0.5f, 1, 7, 0)->Save(), "0.500000000|3|1|7");
  EXPECT_EQ(NewContValStat(-2, 0, 2, 1.25f, 8)->Save(), "0|-2|2|1.25000000|8");
  EXPECT_EQ(NewContValStat(1, 1, 5, 0, 0)->Save(), "");

  TAppController c;
  c.Values = {NewContValStat(0, 0, 1, 200, 0), NewContValStat(100, 0.3f, 2, 1, 2), NewContValStat(5, 1, 0, 0, 0)};
  const std::string text = c.Save();
  EXPECT_EQ(text, "0|0|1|200 0.300000012|100|2|1|2 1|5|0");
  TAppControllerPtr back = ControllerFromString(text);
  EXPECT_EQ(back->Save(), text);
  // The positions sample both segments: 0 and 0.2 the quadratic one, 0.5 and 0.9 the cubic one.
  for (float p : {0.0f, 0.2f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(back->GetValue(p), c.GetValue(p)) << p;

  // Two blanks give an extra key of zeros; text order is kept; missing pieces keep the fields.
  TAppControllerPtr gaps = ControllerFromString("1|5|0  0|2|0");
  ASSERT_EQ(gaps->Values.size(), 3u);
  EXPECT_EQ(gaps->Values[1]->Save(), "0|0|0");
  EXPECT_FLOAT_EQ(gaps->Values[0]->Pos, 1);
  TContValStat k;
  k.Mod1 = 9;
  k.Load("0.5|4");
  EXPECT_FLOAT_EQ(k.Value, 4);
  EXPECT_FLOAT_EQ(k.Mod1, 9);
  EXPECT_TRUE(ControllerFromString("")->Values.empty());
}

TEST(Controllers, EditingKeepsKeysInOrder) {
  TAppControllerPtr c = NewController({NewContValStat(0, 0, 0, 0, 0), NewContValStat(100, 1, 0, 0, 0)}, 0);
  // A straight key inserted into a straight segment leaves the curve as it was.
  TContValStatPtr mid = c->PutNewPoint(0.3f);
  EXPECT_FLOAT_EQ(mid->Value, 30);
  ASSERT_EQ(c->Values.size(), 3u);
  EXPECT_EQ(c->Values[1], mid);
  // Now interpolated from the inserted key: 30 + 70 * 0.3 / 0.7 = 60, with a tolerance for
  // rounding.
  EXPECT_NEAR(c->GetValue(0.6f), 60, 1e-4);
  EXPECT_EQ(c->GetNextCVS(mid.get()), c->Values[2]);
  EXPECT_EQ(c->GetNextCVS(c->Values[2].get()), nullptr);
  EXPECT_EQ(c->FindCVSOnPosition(0.3f), mid);
  // Lookup is stricter than the 0.001 tolerance used for ordering.
  EXPECT_EQ(c->FindCVSOnPosition(0.30001f), nullptr);
  // Keys less than 0.001 apart keep their order.
  TContValStatPtr near = NewContValStat(7, 0.3004f, 0, 0, 0);
  c->AddNewPoint(near);
  EXPECT_EQ(c->Values[2], near);
  // Removal goes by object identity; mid still owns the key, so the raw pointer stays valid.
  c->RemovePoint(mid.get());
  EXPECT_EQ(c->Values[1], near);
  // Copies own their keys.
  TAppControllerPtr copy = c->Copy();
  copy->Values[0]->Value = 50;
  EXPECT_FLOAT_EQ(c->Values[0]->Value, 0);
}

TEST(RasterAnims, FrameTextsByTheirDs) {
  struct Case {
    const char* text;
    int image, time, dir;
  };
  // The first piece is the image, the last the direction, and the second the time only when a
  // third follows. Extra middle pieces are dropped, and text that is no number reads as 0.
  const Case cases[] = {
      {"3D100D1", 3, 100, 1}, {"7", 0, 0, 7},   {"3D5", 3, 0, 5},
      {"1D2D3D4", 1, 2, 4},   {"", 0, 0, 0},    {"xDyDz", 0, 0, 0},
  };
  for (const Case& c : cases) {
    TRasterAnimFrame f;
    // Starting from 9 shows that Load overwrites all three fields, even with zeros.
    f.ImageIndex = f.FrameTime = f.DrawDir = 9;
    f.Load(c.text);
    EXPECT_EQ(f.ImageIndex, c.image) << c.text;
    EXPECT_EQ(f.FrameTime, c.time) << c.text;
    EXPECT_EQ(f.DrawDir, c.dir) << c.text;
  }
  // The double blank yields an empty frame, saved as 0D0D0.
  TRasterAnimPtr a = RasterAnimFromString("4|Walk|0D100D0 1D120D0  2D80D1");
  EXPECT_EQ(a->Id, 4);
  EXPECT_EQ(a->Name, "Walk");
  ASSERT_EQ(a->Frames.size(), 4u);
  EXPECT_EQ(a->Frames[2]->Save(), "0D0D0");
  EXPECT_EQ(a->Save(), "4|Walk|0D100D0 1D120D0 0D0D0 2D80D1");
  EXPECT_EQ(RasterAnimFromString(a->Save())->Save(), a->Save());

  // Editing by index and by frame object; bad indexes are ignored.
  a->RemoveFrameIndex(2);
  a->RemoveFrameIndex(9);
  // Images go from 0, 1, 2 to 2, 1, 0; the later swap by object makes them 1, 2, 0.
  a->SwapFramesIndex(0, 2);
  a->SwapFramesIndex(0, 5);
  EXPECT_EQ(a->Frames[0]->ImageIndex, 2);
  a->SwapFrames(a->Frames[0].get(), a->Frames[1].get());
  EXPECT_EQ(a->GetFrameIndex(a->Frames[1].get()), 1);
  EXPECT_EQ(a->Frames[1]->ImageIndex, 2);
  TRasterAnimPtr copy = a->Copy();
  copy->Frames[0]->ImageIndex = 42;
  EXPECT_NE(a->Frames[0]->ImageIndex, 42);
  EXPECT_EQ(copy->Name, "Walk");
}

TEST(RasterAnims, CrossFadeWeights) {
  std::vector<float> w(4, 0.5f);
  ComputeCrossFadeWeights(1, w, 0);
  EXPECT_EQ(w, (std::vector<float>{0, 0, 0, 1}));
  // 4 x 0 = 0, so even the first image has no weight yet.
  ComputeCrossFadeWeights(0, w, 1);
  EXPECT_EQ(w, (std::vector<float>{0, 0, 0, 0}));
  // 4 x 0.625 = 2.5: image 2 fades in by 0.5, image 0 out by 0.5 with fade-out.
  ComputeCrossFadeWeights(0.625f, w, 1);
  EXPECT_EQ(w, (std::vector<float>{0.5f, 0, 0.5f, 0}));
  ComputeCrossFadeWeights(0.625f, w, 0);
  EXPECT_FLOAT_EQ(w[0], 0);
  std::vector<float> none;
  ComputeCrossFadeWeights(0.5f, none, 1);
  EXPECT_TRUE(none.empty());
}

}  // namespace
