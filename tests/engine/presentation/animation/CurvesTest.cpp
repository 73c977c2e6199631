// Tracks, transforms and gradients: evaluation tables, ordering, editing and text forms.
#include "engine/presentation/animation/Curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/files/Folders.h"
#include "platform/Files.h"

namespace {

TDimPtr TrackKey(float x, float y, float w, float h, float position, int isBezier = 0, float x1 = 0, float y1 = 0,
                 float x2 = 0, float y2 = 0) {
  return NewDim(x, y, w, h, position, x1, y1, x2, y2, isBezier);
}

struct TrackCase {
  const char* what;
  float position;
  float x, y, w, h;
};

TEST(Tracks, StraightSegmentsBlendEveryFieldAndOutsideGivesTheLastKey) {
  // Keys at 0, 0.5 and 1; the middle one is a straight key.
  TTrackPtr t = NewTrack({TrackKey(0, 0, 10, 10, 0), TrackKey(100, 50, 20, 30, 0.5f), TrackKey(0, 100, 0, 0, 1)});
  const TrackCase cases[] = {
      {"first key", 0, 0, 0, 10, 10},
      {"between the first two", 0.25f, 50, 25, 15, 20},
      {"on the middle key", 0.5f, 100, 50, 20, 30},
      {"between the last two", 0.75f, 50, 75, 10, 15},
      {"on the last key", 1, 0, 100, 0, 0},
      {"after the last key", 1.5f, 0, 100, 0, 0},
      {"before the first key", -0.5f, 0, 100, 0, 0},
  };
  for (const TrackCase& c : cases) {
    TDim d;
    t->PutDim(d, c.position);
    EXPECT_FLOAT_EQ(d.x, c.x) << c.what;
    EXPECT_FLOAT_EQ(d.y, c.y) << c.what;
    EXPECT_FLOAT_EQ(d.w, c.w) << c.what;
    EXPECT_FLOAT_EQ(d.h, c.h) << c.what;
    EXPECT_FLOAT_EQ(d.position, c.position) << c.what;
  }
  // GetDim gives the same into a new record.
  EXPECT_FLOAT_EQ(t->GetDim(0.25f)->x, 50);
}

TEST(Tracks, BezierSegmentsMoveOnlyXAndY) {
  TDim d;
  d.w = 7;
  d.h = 9;
  // Quadratic: handle (100, 0) from (0, 0) to (0, 100); at 0.5: 0.5 * 100 = 50, 0.25 * 100 = 25.
  NewTrack({TrackKey(0, 0, 40, 40, 0, 1, 100, 0), TrackKey(0, 100, 80, 80, 1)})->PutDim(d, 0.5f);
  EXPECT_FLOAT_EQ(d.x, 50);
  EXPECT_FLOAT_EQ(d.y, 25);
  EXPECT_FLOAT_EQ(d.w, 7);
  EXPECT_FLOAT_EQ(d.h, 9);
  // Cubic with handles (0, 100) and (100, 100) from (0, 0) to (100, 0): at 0.5 x 50, y 75.
  NewTrack({TrackKey(0, 0, 0, 0, 0, 2, 0, 100, 100, 100), TrackKey(100, 0, 0, 0, 1)})->PutDim(d, 0.5f);
  EXPECT_FLOAT_EQ(d.x, 50);
  EXPECT_FLOAT_EQ(d.y, 75);
  // Any other shape leaves the target apart from its position.
  d.SetData(1, 2, 3, 4);
  NewTrack({TrackKey(0, 0, 0, 0, 0, 5), TrackKey(100, 0, 0, 0, 1)})->PutDim(d, 0.5f);
  EXPECT_FLOAT_EQ(d.x, 1);
  EXPECT_FLOAT_EQ(d.position, 0.5f);
  // The two-point builder makes the same segments.
  NewTwoPointTrack(0, 0, 0, 100, 100, 0)->PutDim(d, 0.5f);
  EXPECT_FLOAT_EQ(d.x, 50);
  EXPECT_FLOAT_EQ(d.y, 25);
}

TEST(Curves, OneKeyGivesThatKeyAndNoKeysLeaveTheTargetUnchanged) {
  TTrack oneTrack;
  oneTrack.dim = {TrackKey(5, 6, 7, 8, 0.3f, 1, 9, 9)};
  TDim d;
  oneTrack.PutDim(d, 0.9f);
  EXPECT_EQ(d.ToString(), oneTrack.dim[0]->ToString());

  TTransform oneTfr;
  oneTfr.tfr = {NewTFR(2, 3, 45, 0.5f)};
  float sx = 0, sy = 0, rot = 0;
  oneTfr.PutToVar(sx, sy, rot, 0.1f);
  EXPECT_FLOAT_EQ(sx, 2);
  EXPECT_FLOAT_EQ(sy, 3);
  EXPECT_FLOAT_EQ(rot, 45);

  TGradient oneGrad;
  oneGrad.rgb = {NewRGB(10, 20, 30, 0.5f, 0.4f)};
  TRGB c;
  GradientColorInto(c, oneGrad, 0.9f);
  EXPECT_EQ(c.ToString(), oneGrad.rgb[0]->ToString());

  // Curves without keys, as an empty text in a scene file makes them.
  TDim kept;
  kept.SetData(1, 2, 3, 4);
  TrackFromString("")->PutDim(kept, 0.5f);
  EXPECT_EQ(kept.ToString(), "1,2,3,4");
  TTFR keptTfr;
  keptTfr.SetData(2, 2, 10, 0.7f);
  TransformFromString("")->PutTfr(keptTfr, 0.5f);
  EXPECT_FLOAT_EQ(keptTfr.sx, 2);
  EXPECT_FLOAT_EQ(keptTfr.Rotation, 10);
  int r = 1, g = 2, b = 3;
  float a = 0.25f;
  GradientFromString("")->PutToVar(r, g, b, a, 0.5f);
  GradientFromString("")->PutSolidToVar(r, g, b, a, 0.5f);
  EXPECT_EQ(r + g + b, 6);
  EXPECT_FLOAT_EQ(a, 0.25f);
  TransformFromString("")->PutSolidToVar(sx, sy, rot, 0.5f);
  EXPECT_FLOAT_EQ(sx, 2);
}

TEST(Transforms, StraightEasedAndBezierSegments) {
  struct Case {
    const char* what;
    TTFRPtr first;
    float position, sx, sy, rot;
  };
  auto eased = NewTFR(1, 1, 0, 0, 1);  // sin(90 t)
  auto quad = NewTFR(0, 0, 0, 0, 0, 1);
  quad->mx1 = 4;
  quad->my1 = 2;
  quad->mrot1 = 180;
  auto cubic = NewTFR(0, 0, 0, 0, 0, 2);
  cubic->mx1 = cubic->mx2 = 2;
  cubic->my1 = cubic->my2 = 0;
  cubic->mrot1 = cubic->mrot2 = 90;
  const Case cases[] = {
      {"straight middle", NewTFR(1, 1, 0, 0), 0.5f, 2, 3, 45},
      {"straight first key", NewTFR(1, 1, 0, 0), 0, 1, 1, 0},
      {"eased by sine", eased, 1.0f / 3, 1 + 2 * 0.5f, 1 + 4 * 0.5f, 45},
      // 0.25 a + 0.5 c + 0.25 b.
      {"quadratic", quad, 0.5f, 0.5f * 4 + 0.25f * 3, 0.5f * 2 + 0.25f * 5, 90 + 0.25f * 90},
      // 0.375 (c1 + c2) + 0.125 b.
      {"cubic", cubic, 0.5f, 0.75f * 2 + 0.125f * 3, 0.125f * 5, 0.75f * 90 + 0.125f * 90},
      {"after the last", NewTFR(1, 1, 0, 0), 2, 3, 5, 90},
  };
  for (const Case& c : cases) {
    TTransformPtr t = NewTransform({c.first, NewTFR(3, 5, 90, 1)});
    TTFR out;
    out.Position = 0.77f;
    t->PutTfr(out, c.position);
    EXPECT_NEAR(out.sx, c.sx, 1e-5) << c.what;
    EXPECT_NEAR(out.sy, c.sy, 1e-5) << c.what;
    EXPECT_NEAR(out.Rotation, c.rot, 1e-4) << c.what;
    EXPECT_FLOAT_EQ(out.Position, 0.77f) << c.what;
  }
}

TEST(Gradients, StraightBlendsWithWholeColoursAndSolidSteps) {
  TGradientPtr g = NewGradient({NewRGB(0, 100, 255, 0, 0), NewRGB(255, 0, 0, 1, 0.5f), NewRGB(0, 0, 0, 0.5f, 1)});
  struct Case {
    float position;
    int r, g, b;
    float a;
  };
  const Case cases[] = {
      {0, 0, 100, 255, 0},        {0.25f, 127, 50, 127, 0.5f}, {0.5f, 255, 0, 0, 1},
      {0.75f, 127, 0, 0, 0.75f}, {1, 0, 0, 0, 0.5f},         {-1, 0, 0, 0, 0.5f},
  };
  for (const Case& c : cases) {
    TRGB out;
    out.position = 0.3f;
    g->PutRGB(out, c.position);
    EXPECT_EQ(out.r, c.r) << c.position;
    EXPECT_EQ(out.g, c.g) << c.position;
    EXPECT_EQ(out.b, c.b) << c.position;
    EXPECT_FLOAT_EQ(out.a, c.a) << c.position;
    EXPECT_FLOAT_EQ(out.position, 0.3f);
    EXPECT_EQ(GradientColor(*g, c.position)->r, c.r);
  }
  // Solid: the key at or before the position; the last key outside the keys.
  int r = 0, gg = 0, b = 0;
  float a = 0;
  NewGradient({NewRGB(1, 2, 3, 0.1f, 0), NewRGB(9, 9, 9, 1, 1)})->PutSolidToVar(r, gg, b, a, 0.5f);
  EXPECT_EQ(r, 1);
  EXPECT_FLOAT_EQ(a, 0.1f);
  g->PutSolidToVar(r, gg, b, a, -0.1f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  // Two keys at the same position never form a segment.
  TGradientPtr same = NewGradient({NewRGB(10, 0, 0, 1, 0.5f), NewRGB(20, 0, 0, 1, 0.5f), NewRGB(30, 0, 0, 1, 1)});
  EXPECT_EQ(same->GetRGB(0.5f)->r, 20);
  EXPECT_EQ(same->GetRGB(0.75f)->r, 25);
}

TEST(Curves, KeysThatCompareEqualKeepTheirOrder) {
  // 0.0004 apart compare equal and keep their order; 0.002 apart sort by position. A run of keys
  // each less than 0.001 from the next is no strict weak order: the sort stays well defined.
  TGradient g;
  g.rgb = {NewRGB(1, 0, 0, 1, 0.5004f), NewRGB(2, 0, 0, 1, 0.5f), NewRGB(3, 0, 0, 1, 0.498f), NewRGB(4, 0, 0, 1, 0.9f),
           NewRGB(5, 0, 0, 1, 0.1f)};
  g.Sort();
  std::string order;
  for (const auto& k : g.rgb) order += std::to_string(k->r);
  EXPECT_EQ(order, "53124");

  TTrack t;
  for (int i = 0; i < 40; ++i) t.dim.push_back(TrackKey(static_cast<float>(i), 0, 0, 0, 0.3f - 0.0006f * (i % 3)));
  t.PutIn(TrackKey(-1, 0, 0, 0, 0));
  EXPECT_FLOAT_EQ(t.dim[0]->x, -1);
  ASSERT_EQ(t.dim.size(), 41u);

  TTransform tf;
  tf.AddTFR(NewTFR(1, 1, 0, 0.6f));
  tf.AddTFR(NewTFR(2, 1, 0, 0.2f));
  tf.AddTFR(NewTFR(3, 1, 0, 0.6003f));
  EXPECT_FLOAT_EQ(tf.tfr[0]->sx, 2);
  EXPECT_FLOAT_EQ(tf.tfr[1]->sx, 1);
  EXPECT_FLOAT_EQ(tf.tfr[2]->sx, 3);
}

TEST(Curves, TextFormsRoundTripAndKeepEveryPiece) {
  TTrackPtr t = NewTrack({TrackKey(1.5f, 2, 0, 0, 0, 2, 3, 4, 5, 6), TrackKey(10, 20, 30, 40, 1)});
  const std::string text = t->ToString();
  EXPECT_NE(text.find('|'), std::string::npos);
  EXPECT_EQ(TrackFromString(text)->ToString(), text);

  TTransformPtr tf = NewTwoKeyTransform(0, 90, 1, 2, 1, 0.5f);
  tf->tfr[0]->isBezier = 1;
  tf->tfr[0]->mrot1 = 30;
  EXPECT_EQ(TransformFromString(tf->ToString())->ToString(), tf->ToString());
  EXPECT_EQ(TransformFromString(tf->ToString())->tfr.size(), 2u);

  TGradientPtr g = GradientRainbowFade();
  EXPECT_EQ(GradientFromString(g->ToString())->ToString(), g->ToString());
  EXPECT_EQ(GradientFromString(g->ToString())->rgb.size(), 8u);

  // Pieces: an empty text has none, an ending separator drops one, a leading one gives an empty key.
  EXPECT_TRUE(TrackFromString("")->dim.empty());
  EXPECT_EQ(TrackFromString("1,2|3,4|")->dim.size(), 2u);
  TTrackPtr lead = TrackFromString("|3,4");
  ASSERT_EQ(lead->dim.size(), 2u);
  EXPECT_EQ(lead->dim[0]->ToString(), TDim().ToString());
  // Text order is kept, not sorted.
  EXPECT_FLOAT_EQ(GradientFromString("0,0,0,1,0.9,0#0,0,0,1,0.1,0")->rgb[0]->position, 0.9f);
}

TEST(Curves, BuildersAndEditing) {
  // Two keys both at 0: tracks and transforms move the second to 1, gradients do not.
  EXPECT_FLOAT_EQ(NewTrack({TrackKey(0, 0, 0, 0, 0), TrackKey(1, 1, 0, 0, 0)})->dim[1]->position, 1);
  EXPECT_FLOAT_EQ(NewTransform({NewTFR(), NewTFR()})->tfr[1]->Position, 1);
  EXPECT_FLOAT_EQ(NewGradient({NewRGB(0, 0, 0, 1, 0), NewRGB(0, 0, 0, 1, 0)})->rgb[1]->position, 0);
  TTrackPtr empty = NewEmptyTrack();
  ASSERT_EQ(empty->dim.size(), 2u);
  EXPECT_EQ(empty->dim[0]->isBezier, 0);
  EXPECT_EQ(NewTwoPointTrack(0, 0, 1, 1, 5, 5, 6, 6)->dim[0]->isBezier, 2);

  // DeleteRGB keeps a two-key gradient; removes from three.
  TGradientPtr g = GradientRedToBlue();
  g->DeleteRGB(g->rgb[0].get());
  EXPECT_EQ(g->rgb.size(), 2u);
  TRGBPtr mid = g->SplitIn(0.5f);
  EXPECT_EQ(g->rgb.size(), 3u);
  EXPECT_EQ(g->GetIndex(mid.get()), 1);
  EXPECT_EQ(mid->r, 127);
  g->DeleteRGB(mid.get());
  EXPECT_EQ(g->rgb.size(), 2u);
  EXPECT_EQ(g->GetIndex(mid.get()), 0);

  // Splitting a straight track leaves it unchanged; removing by a bad index does nothing.
  TTrackPtr t = NewTwoPointTrack(0, 0, 100, 0);
  TDimPtr k = t->SplitIn(0.25f);
  EXPECT_FLOAT_EQ(k->x, 25);
  EXPECT_FLOAT_EQ(t->GetDim(0.5f)->x, 50);
  t->RemoveDim(7);
  t->RemoveDim(-1);
  EXPECT_EQ(t->dim.size(), 3u);
  t->RemoveDimObj(k.get());
  t->RemoveDimObj(k.get());
  EXPECT_EQ(t->dim.size(), 2u);
  TTransformPtr tf = NewIdentityTransform();
  tf->RemoveTFR(5);
  tf->RemoveTFR(0);
  EXPECT_EQ(tf->tfr.size(), 1u);

  // Copies own their keys.
  TTrackPtr c = t->Copy();
  c->dim[0]->x = 99;
  EXPECT_FLOAT_EQ(t->dim[0]->x, 0);
  TGradient g2;
  g2.CopyFrom(*g);
  g2.rgb[0]->r = 1;
  EXPECT_EQ(g->rgb[0]->r, 255);

  // A random blend has a key at every key position of both, inside the two colours.
  SeedRnd(7);
  TGradientPtr blend = BlendGradientsRandomly(*GradientWhiteToBlack(), *GradientFourColours());
  ASSERT_EQ(blend->rgb.size(), 6u);
  EXPECT_FLOAT_EQ(blend->rgb[2]->position, 0.33f);
  for (const auto& key : blend->rgb) EXPECT_LE(key->r, 255);
}

TEST(Curves, EditorLibrariesRoundTripThroughTheirFiles) {
  char tmpl[] = "/tmp/curves-test-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string oldEditor = EditorFolder;
  EditorFolder = dir + "/";
  ResetCurveLibrariesForTests();
  SetupGradientEditor();  // no file: the five presets
  EXPECT_EQ(GradientLibrary.size(), 5u);
  TrackLibrary = {NewTwoPointTrack(0, 0, 5, 5), TrackFromString("1,2")};
  TransformLibrary = {NewIdentityTransform()};
  ASSERT_EQ(SaveAllTracks(), 1);
  ASSERT_EQ(SaveAllTransforms(), 1);
  ASSERT_EQ(SaveAllGradients(), 1);
  const std::string firstGradient = GradientLibrary[0]->ToString();
  const std::string firstTrack = TrackLibrary[0]->ToString();
  ResetCurveLibrariesForTests();
  SetupTrackEditor();
  SetupTransformEditor();
  SetupGradientEditor();
  ASSERT_EQ(TrackLibrary.size(), 2u);
  EXPECT_EQ(TrackLibrary[0]->ToString(), firstTrack);
  EXPECT_EQ(TransformLibrary.size(), 1u);
  ASSERT_EQ(GradientLibrary.size(), 5u);
  EXPECT_EQ(GradientLibrary[0]->ToString(), firstGradient);
  ResetCurveLibrariesForTests();
  EditorFolder = oldEditor;
  plat::DeleteFolder(dir);
}

}  // namespace
