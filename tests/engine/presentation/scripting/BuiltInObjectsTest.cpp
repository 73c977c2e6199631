// Built-in objects: primitives and curves drawn by the frame loop into the software surface,
// a sound source's volume over time, and their scene-file entries.
#include "engine/presentation/scripting/BuiltInObjects.h"

#include "engine/core/files/Settings.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "tests/engine/presentation/scripting/ScriptingTestUtil.h"

using namespace scenetest;
using namespace scripttest;

namespace {

// Gives the scripting fixture a 64 x 64 surface without a window. Tests put an object into a
// screen with Add, let the frame loop draw it and read single pixels back with Px.
class BuiltInObjectsTest : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    // A failed ASSERT ends SetUp here and GoogleTest skips the test body, so no test draws without
    // a surface. TearDown still runs.
    ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 64));
    // Clearing to black is what gives the probes their meaning: "0,0,0" stands for a pixel nothing
    // was drawn on.
    plat::SetClsColor(0, 0, 0);
  }
  void TearDown() override {
    // Undone in reverse order: the graphics opened last are closed before the base fixture cleans
    // up.
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
    ScriptingTest::TearDown();
  }
  // "r,g,b" of a pixel of the surface.
  static std::string Px(int x, int y) {
    std::vector<uint8_t> px;
    // A failed grab gives "?", which equals no colour text, so the comparison fails with a
    // readable value instead of indexing an empty vector. The fourth byte of the pixel is ignored.
    if (!plat::GrabPixels(x, y, 1, 1, px) || px.size() != 4) return "?";
    return IntToText(px[0]) + "," + IntToText(px[1]) + "," + IntToText(px[2]);
  }
  // Creates the object through the class registry by its name, with type number 0, rather than
  // with make_shared. T therefore has to be registered under StaticClassName(), or the cast yields
  // null and the next line dereferences it.
  template <class T>
  std::shared_ptr<T> Add(const TAppScreenPtr& s, float x, float y, float w, float h) {
    auto o = std::dynamic_pointer_cast<T>(CreateGameObjectOfType(0, T::StaticClassName()));
    o->Dim.SetData(x, y, w, h);
    s->AddChild(o);
    return o;
  }
};

TEST_F(BuiltInObjectsTest, PrimitivesOfTheFixtureSceneAreDrawn) {
  auto s = Enter("Scripted");
  // A box given with a negative size covers its normalised corners.
  auto flipped = Add<TAppPrimitive>(s, 60, 30, -10, -8);
  auto odd = Add<TAppPrimitive>(s, 0, 50, 10, 10);
  // Its area, x 0 to 9 and y 50 to 59, is covered by the last probe at (5,55), which must stay
  // black.
  odd->PrimType = 7;  // draws nothing
  Frames(1);
  // Probes sit in pairs on both sides of an edge. The box 8 wide and 6 high from (4,4) ends at
  // (11,9), so (12,4) and (4,10) are already outside. The flipped box runs from 60 - 10 = 50 to 59
  // across and from 30 - 8 = 22 to 29 down.
  struct Probe {
    int x, y;
    const char* rgb;
  } probes[] = {
      {4, 4, "255,0,0"},    {11, 9, "255,0,0"},  {12, 4, "0,0,0"},    {4, 10, "0,0,0"},   // box 8 x 6
      {38, 12, "0,255,0"},  {31, 12, "0,255,0"}, {30, 4, "0,0,0"},    {45, 19, "0,0,0"},  // oval 16 x 16
      {4, 40, "0,0,255"},   {43, 40, "0,0,255"}, {46, 40, "0,0,0"},   {20, 42, "0,0,0"},  // line 40 long
      {50, 22, "255,255,255"}, {59, 29, "255,255,255"}, {49, 25, "0,0,0"}, {55, 30, "0,0,0"},
      {5, 55, "0,0,0"},
  };
  for (const Probe& p : probes) EXPECT_EQ(Px(p.x, p.y), p.rgb) << p.x << "," << p.y;
  EXPECT_TRUE(errors.empty());
}

TEST_F(BuiltInObjectsTest, CurvesDrawStraightAndBezierSegments) {
  auto s = Enter("Scripted");
  // Placed at (0,0), so the track coordinates can be read directly as surface pixels.
  auto curve = Add<TAppCurve>(s, 0, 0, 0, 0);
  // Down from (50,10) to (50,30), then right to (62,30), then a quadratic arc back up.
  curve->Track = CurveTrackFromString("50,10|50,30|62,30,0,0,62,10,0,0,0,1,0|56,10|");
  // Four points from four entries: the closing "|" does not add an empty fifth one.
  ASSERT_EQ(curve->Track.size(), 4u);
  curve->LineThick = 3;
  curve->CurveDetails = 0;  // takes the smallest step instead of never ending
  curve->RGB = *NewRGB(255, 255, 0);
  Frames(1);
  EXPECT_EQ(Px(49, 20), "255,255,0");
  EXPECT_EQ(Px(51, 20), "255,255,0");
  EXPECT_EQ(Px(48, 20), "0,0,0") << "three pixels wide";
  EXPECT_EQ(Px(52, 20), "0,0,0");
  // The second segment lies on y = 30 and is three thick, so it fills rows 29 to 31 and leaves 32
  // black.
  EXPECT_EQ(Px(56, 29), "255,255,0");
  EXPECT_EQ(Px(56, 31), "255,255,0");
  EXPECT_EQ(Px(56, 32), "0,0,0");
  // These two probes tell the arc from a straight line. With (62,10) as its handle the curve
  // passes about (60.8,16) at t = 0.45, whereas the chord from (62,30) to (56,10) would cross y =
  // 20 at x = 59 and, three thick, paint (58,20).
  EXPECT_EQ(Px(61, 16), "255,255,0") << "on the arc";
  EXPECT_EQ(Px(58, 20), "0,0,0") << "inside the arc";

  TBlockFilePtr block = NewBlockFile("Object");
  curve->Save(block);
  // Made by type number with an empty name, so the cast below also checks that 18 stands for a
  // curve.
  auto again = CreateGameObjectOfType(18, "");
  again->Load(block);
  auto back = std::dynamic_pointer_cast<TAppCurve>(again);
  ASSERT_TRUE(back);
  EXPECT_EQ(CurveTrackToString(back->Track), CurveTrackToString(curve->Track));
}

TEST_F(BuiltInObjectsTest, ASoundSourceRampsItsVolumeOverTime) {
  SoundVolume = 0.5f;
  auto s = Enter("Scripted");
  auto src = Add<TAppSoundSource>(s, 0, 0, 0, 0);
  src->Sound = std::make_shared<TAppSound>();
  src->Sound->Volume = 0.8f;
  // Silent samples are enough, as only volumes are compared.
  src->Sound->Snd = plat::MakeAudioSound(plat::MakeAudioSample(std::vector<int16_t>(100, 0), 1), true);
  src->AutoStartVolume = 0;
  src->StartingTime = 1000;
  src->AutoEndVolume = 0.25f;
  src->EndingTime = 400;
  const int t0 = AppMilliSecs();
  src->StartPlayRaising(0);
  ASSERT_TRUE(src->Channel);
  // The ramp factor over the rising second, sampled after every frame.
  std::vector<std::pair<int, float>> ramp;
  // Runs 200 ms past the rise, so the samples also cover the level stretch where the factor must
  // stay at 1.
  while (AppMilliSecs() - t0 < 1200) {
    Frames(1);
    ramp.emplace_back(AppMilliSecs() - t0, src->Volume);
  }
  for (const auto& [t, v] : ramp) {
    const float expected = t >= 1000 ? 1.0f : static_cast<float>(t) / 1000.0f;
    // At 250 ms the factor should be 0.25. A frame of about 16 ms moves it by 0.016, which the
    // tolerance covers.
    EXPECT_NEAR(v, expected, 0.02f) << t;
  }
  EXPECT_EQ(src->State, TAppSoundSource::Steady);
  // The channel gets the product of global volume, sound volume and ramp factor: 0.5 * 0.8 * 1 =
  // 0.4.
  EXPECT_NEAR(src->Channel->Volume(), 0.5f * 0.8f, 1e-4f);
  EXPECT_EQ(src->isPlaying(), 1);

  // Fading out to a quarter, then stopped; a new start plays at full volume again.
  const int t1 = AppMilliSecs();
  src->StartHiding();
  Frames(13);  // about 208 ms: half way
  // The fall goes from 1 to AutoEndVolume over EndingTime: after 208 ms it is 1 - 208 / 400 * 0.75
  // = 0.61.
  EXPECT_NEAR(src->Volume, 1.0f - static_cast<float>(AppMilliSecs() - t1) / 400.0f * 0.75f, 0.02f);
  while (src->Channel && AppMilliSecs() - t1 < 600) Frames(1);
  EXPECT_FALSE(src->Channel);
  EXPECT_EQ(src->isPlaying(), 0);
  // Neither the quarter left by the fade nor the AutoStartVolume of 0 may carry over into this
  // start.
  src->PlayNow();
  Frames(1);
  EXPECT_FLOAT_EQ(src->Volume, 1.0f);
  EXPECT_NEAR(src->Channel->Volume(), 0.4f, 1e-4f);
  src->StopPlay();
}

TEST_F(BuiltInObjectsTest, ADelayedStartWaitsOutAPause) {
  auto s = Enter("Scripted");
  auto src = Add<TAppSoundSource>(s, 0, 0, 0, 0);
  src->Sound = std::make_shared<TAppSound>();
  src->Sound->Volume = 1;
  src->Sound->Snd = plat::MakeAudioSound(plat::MakeAudioSample(std::vector<int16_t>(100, 0), 1), true);
  const int t0 = AppMilliSecs();
  // The 300 ms delay must not run down during the pause of about 1000 ms, so sound is due near
  // 1300.
  src->StartPlay(300);
  int started = 0;
  bool paused = false, resumed = false;
  while (!started && AppMilliSecs() - t0 < 3000) {
    Frames(1);
    const int t = AppMilliSecs() - t0;
    if (!paused && t >= 100) {
      src->PausePlay();
      paused = true;
    } else if (paused && !resumed && t >= 1100) {
      src->ResumePlay();
      resumed = true;
    }
    // Zero means not started yet and keeps the loop going. If the sound never starts, the 3000 ms
    // cap ends the loop and the lower bound below fails.
    if (src->Channel && src->Channel->Playing()) started = t;
  }
  EXPECT_GE(started, 1290);
  EXPECT_LE(started, 1340);
}

TEST_F(BuiltInObjectsTest, SoundSourceEntriesReadBack) {
  auto src = std::dynamic_pointer_cast<TAppSoundSource>(CreateGameObjectOfType(17, ""));
  ASSERT_TRUE(src);
  src->AutoStartVolume = 0;
  src->AutoEndVolume = 1;
  src->StartingTime = 250;
  src->isLoadedOnDemand = 1;
  src->Sound = std::make_shared<TAppSound>();
  src->Sound->Url = "/nowhere/beep.ogg";
  src->Sound->Volume = 0.5f;
  src->Sound->isLooped = 1;
  TBlockFilePtr block = NewBlockFile("Object");
  src->Save(block);
  auto back = std::dynamic_pointer_cast<TAppSoundSource>(CreateGameObjectOfType(0, "TAppSoundSource"));
  back->Load(block);
  EXPECT_EQ(back->AutoStartVolume, 0);
  EXPECT_EQ(back->AutoEndVolume, 1);
  EXPECT_EQ(back->StartingTime, 250);
  // Never set on the source above, so this is the default value surviving the round trip.
  EXPECT_EQ(back->EndingTime, 500);
  EXPECT_EQ(back->isLoadedOnDemand, 1);
  ASSERT_TRUE(back->Sound);
  EXPECT_EQ(back->Sound->Url, "/nowhere/beep.ogg");
  EXPECT_EQ(back->Sound->isLooped, 1);
  EXPECT_FLOAT_EQ(back->Sound->Volume, 0.5f);
  // Nothing to play: it stays silent and says so.
  EXPECT_EQ(back->isLegitimate(), 0);
  back->StartPlay(0);
  EXPECT_FALSE(back->Channel);
}

}  // namespace
