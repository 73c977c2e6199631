// Particle life and delay, pools, emission by rate, burst and pre-fill, spreads, shapes and routes,
// driven through the real frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "engine/core/base/Report.h"
#include "engine/core/files/BlockFile.h"
#include "engine/presentation/particles/Emitters.h"
#include "tests/engine/presentation/particles/ParticleTestUtil.h"

using namespace particletest;

namespace {

std::shared_ptr<TParticleSystemEmitter> SysEmitter(TAppObj& parent, int counter) {
  return NewParticleSystemEmitter(counter, &parent);
}

// A plain system particle: no image, white, alpha 1, scale 1, staying at (x, y).
TSysParticle* Plain(TParticleSystemEmitter& e, int delay, int life, int blend = 3, float x = 0, float y = 0) {
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  return EmitSysParticle(e, -1, ix, iy, ix, iy, ix, iy, ix, iy, 255, 255, 255, 255, 255, 255, 1, 1, 1, 1, 1, 1, 0, 0,
                         blend, delay, life, -1, 0, 0, 0, 0, 0, 0, 0, 0);
}

std::shared_ptr<TStandardEmitter> Standard(TAppObj& parent) {
  auto e = std::make_shared<TStandardEmitter>();
  InitNewGameObject(*e);
  e->isEmitingFromStart = 0;
  parent.AddChild(e);
  return e;
}

}  // namespace

// Life and delay advance by the frame delta, in the draw pass of the loop.
TEST_F(ParticleTest, LifeAndDelayFollowTheFrameDelta) {
  struct Case {
    float delta;
    int delay, life;
    int waitFrames;  // frames neither drawn nor aged
    int liveFrames;  // frames from the first aged one until the particle is back in the pool
  };
  const Case cases[] = {
      {1, 0, 1000, 0, 61},    {2, 0, 1000, 0, 31},   {1, 500, 1000, 30, 61},
      {2, 500, 1000, 15, 31}, {1, -40, 1000, 0, 61},  // a negative delay is no delay
      {1, 0, 0, 0, 2},                                // no life time: full after one update, gone with the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delta " << c.delta << " delay " << c.delay << " life " << c.life);
    TearDown();
    SetUp();
    delta = c.delta;
    TAppScreen& s = EmptyScreen();
    auto e = SysEmitter(s, 4);
    TSysParticle* p = Plain(*e, c.delay, c.life);
    ASSERT_NE(p, nullptr);
    int waited = 0, lived = 0;
    for (int i = 0; i < 200 && e->GetCounter() > 0; ++i) {
      Frame();
      if (p->LifePer == 0 && e->GetCounter() > 0)
        ++waited;
      else
        ++lived;
    }
    EXPECT_EQ(waited, c.waitFrames);
    EXPECT_EQ(lived, c.liveFrames);
    EXPECT_EQ(e->GetCounter(), 0);
  }
}

// Particles that all end in the same frame go back to the pool together, and a pool never grows.
TEST_F(ParticleTest, MassDeathReturnsEveryParticleToItsPool) {
  TAppScreen& s = EmptyScreen();
  auto e = SysEmitter(s, 3000);
  for (int i = 0; i < 3000; ++i) ASSERT_NE(Plain(*e, 0, 100, i % 2 ? 3 : 4), nullptr);
  EXPECT_EQ(Plain(*e, 0, 100), nullptr);  // exhausted
  EXPECT_EQ(e->GetCounter(), 3000);
  int frames = 0;
  while (e->GetCounter() > 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // 100 ms: full after 6 updates, back in the pool with the 7th
  EXPECT_EQ(e->Package->EmptyPart.Count, 3000);
  EXPECT_EQ(e->Package->Size(), 3000);
  // Emitting works again, and ClearParticles empties at once.
  for (int i = 0; i < 10; ++i) Plain(*e, 0, 1000);
  EXPECT_EQ(e->GetCounter(), 10);
  e->ClearParticles();
  EXPECT_EQ(e->GetCounter(), 0);
  EXPECT_TRUE(e->Package->isEmpty());
}

// A particle leaves the list it is in, whatever its blend says; other blends live in the alpha list.
TEST_F(ParticleTest, ParticlesLeaveTheListTheyAreIn) {
  TAppScreen& s = EmptyScreen();
  auto e = SysEmitter(s, 4);
  TSysParticle* a = Plain(*e, 0, 1000, 4);
  TSysParticle* b = Plain(*e, 0, 1000, 7);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(e->Package->LightPart.Count, 1);
  EXPECT_EQ(e->Package->AlphaPart.Count, 1);
  a->Blend = 3;  // changed after emission
  a->Destroy();
  b->Destroy();
  b->Destroy();  // twice is harmless
  EXPECT_EQ(e->Package->LightPart.Count, 0);
  EXPECT_EQ(e->Package->AlphaPart.Count, 0);
  EXPECT_EQ(e->Package->EmptyPart.Count, 4);
}

// How many particles each way of emitting starts.
TEST_F(ParticleTest, EmissionCountsByRateBurstAndPreFill) {
  struct Case {
    const char* what;
    int perSecond, fromStart, lifeMax, bursting;
    int atStart;  // after OnStart
    // After 6 frames of at least 16 ms each (the loop's pacing decides the rest); -1: not
    // checked (pre-filled particles may end within them).
    int afterLo, afterHi;
  };
  const Case cases[] = {
      {"rate 50: one per 20 ms, so every other frame", 50, 0, 5000, 0, 0, 3, 4},
      {"rate 200: eleven each frame", 200, 0, 5000, 0, 0, 66, 66},
      {"rate 0: nothing", 0, 1, 5000, 0, 0, 0, 0},
      {"negative rate: nothing", -30, 1, 5000, 0, 0, 0, 0},
      {"pre-fill 750 ms at 10", 10, 1, 750, 0, 10, -1, -1},
      {"pre-fill 2500 ms at 10", 10, 1, 2500, 0, 20, -1, -1},
      {"burst of 25", 25, 0, 5000, 1, 0, 25, 25},
      {"huge values: bounded by the pool", 1000000000, 1, 2000000000, 0, 2000, 2000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    TAppScreen& s = EmptyScreen();
    auto e = Standard(s);
    e->EmitPerSecond = c.perSecond;
    e->isEmitingFromStart = c.fromStart;
    e->LifeTimeMin = e->LifeTimeMax = c.lifeMax;
    e->isBursting = c.bursting;
    e->BurstWaitTime[0] = e->BurstWaitTime[1] = 10000;
    e->BurstTime[0] = 300;
    e->BurstTime[1] = 200;  // reversed range
    // Started as a screen starts it; an emitter that emits nothing does not start itself.
    if (c.perSecond > 0) e->Start();
    EXPECT_EQ(e->GetCounter(), c.atStart);
    // Emission batches of one frame, with the rate clock each one set (emission time + interval).
    std::vector<std::pair<int, int>> batches;
    int count = e->GetCounter();
    for (int i = 0; i < 6; ++i) {
      Frame();
      if (e->GetCounter() != count) batches.emplace_back(e->GetCounter() - count, e->LastTime);
      count = e->GetCounter();
    }
    if (c.afterLo >= 0) {
      EXPECT_GE(count, c.afterLo);
      EXPECT_LE(count, c.afterHi);
    }
    if (c.perSecond == 50) {
      for (size_t i = 1; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].first, 1);
        EXPECT_GE(batches[i].second - batches[i - 1].second, 20);
      }
    }
    if (c.perSecond <= 0) {
      EXPECT_EQ(e->isStarted, 0);
    }
  }
}

// A burst spreads its particles over its length: delays (i - 1) / n of it, never negative.
TEST_F(ParticleTest, BurstDelaysSpreadOverTheBurst) {
  TAppScreen& s = EmptyScreen();
  auto e = Standard(s);
  e->EmitPerSecond = 4;
  e->isBursting = 1;
  e->BurstTime[0] = e->BurstTime[1] = 400;
  e->BurstWaitTime[0] = e->BurstWaitTime[1] = 100000;
  e->Start();
  Frame();
  std::vector<int> delays;
  for (TParticle* p = e->Package->AlphaPart.First; p; p = p->Next) delays.push_back(p->DelayTime);
  // The first has already left its delay in the frame's draw pass.
  EXPECT_EQ(delays, (std::vector<int>{0, 100, 200, 300}));
}

// The default spread shoots upward within 16 degrees at up to 1 pixel a frame; the angles of a
// turned emitter wrap around whole turns.
TEST_F(ParticleTest, StandardSpreadAndForces) {
  TAppScreen& s = EmptyScreen();
  auto holder = std::make_shared<TGameObject>();
  InitNewGameObject(*holder);
  holder->TFR.Rotation = 1000;  // almost three turns: must not leave the tables
  s.AddChild(holder);
  auto e = Standard(*screen);
  e->Gravity = 2;
  e->GravityAngle = 90;
  e->Start();
  e->Calculate();
  for (int i = 0; i < 200; ++i) {
    auto* p = static_cast<TStandardParticle*>(e->EmitParticle(0));
    ASSERT_NE(p, nullptr);
    const float speed = std::hypot(p->vx, p->vy);
    const float angle = static_cast<float>(std::atan2(p->vy, p->vx) * 180 / std::numbers::pi);
    EXPECT_LE(speed, 1.001f);
    if (speed > 0.05f) {
      EXPECT_GE(angle, -107);
      EXPECT_LE(angle, -73);
    }
    EXPECT_FLOAT_EQ(p->Force, 0.2f);
    EXPECT_EQ(p->ForceAngle, 90);
  }
  auto turned = Standard(*holder);
  turned->Start();
  holder->Calculate();
  turned->Calculate();
  for (int i = 0; i < 50; ++i) {
    auto* p = static_cast<TStandardParticle*>(turned->EmitParticle(0));
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->ForceAngle, 0);
    EXPECT_LT(p->ForceAngle, 360);
    EXPECT_GE(p->AccAngle, 0);
    EXPECT_LT(p->AccAngle, 360);
  }
  // Force adds per update whatever the delta; acceleration scales with it.
  TStandardParticle q;
  q.Force = 0.1f;
  q.ForceAngle = 90;
  FrameDelta = 2;
  q.UpdateMove();
  EXPECT_NEAR(q.vy, 0.1f, 1e-6);
  TStandardParticle r;
  r.Acc = 0.1f;
  r.AccAngle = 90;
  r.Accelerate();
  r.UpdateAcc();
  EXPECT_NEAR(r.vy, 0.2f, 1e-6);
}

// Shapes: a rectangle in whole steps, turned with the emitter; text forms of both kinds.
TEST_F(ParticleTest, EmissionShapes) {
  TAppScreen& s = EmptyScreen();
  (void)s;
  TEmittShape rect;
  rect.SetDim(10, 4);
  TGameObject plain;
  std::set<float> xs, ys;
  TDim d;
  for (int i = 0; i < 500; ++i) {
    rect.GetRandomDim(d, plain);
    xs.insert(d.x);
    ys.insert(d.y);
  }
  EXPECT_EQ(*xs.begin(), -5);
  EXPECT_EQ(*xs.rbegin(), 5);
  EXPECT_EQ(xs.size(), 11u);
  EXPECT_EQ(*ys.begin(), -2);
  EXPECT_EQ(*ys.rbegin(), 2);
  TGameObject turned;
  turned.Rotation = 90;
  for (int i = 0; i < 100; ++i) {
    rect.GetRandomDim(d, turned);
    EXPECT_LE(std::fabs(d.x), 2.001f);
    EXPECT_LE(std::fabs(d.y), 5.001f);
  }
  TEmittShapePtr c = EmittShapeFromString("1|20|10");
  ASSERT_NE(dynamic_cast<TEmittShapeCircle*>(c.get()), nullptr);
  EXPECT_EQ(c->Width, 20);
  EXPECT_EQ(c->Height, 10);
  EXPECT_EQ(c->ToString(), "1|20|10");
  for (int i = 0; i < 200; ++i) {
    c->GetRandomDim2(d);
    EXPECT_LE((d.x / 20) * (d.x / 20) + (d.y / 10) * (d.y / 10), 1.0001f);
  }
  TEmittShapePtr r = EmittShapeFromString("0|20|10");
  EXPECT_EQ(dynamic_cast<TEmittShapeCircle*>(r.get()), nullptr);
  EXPECT_EQ(r->ToString(), "0|20|10");
  EXPECT_EQ(EmittShapeFromString("junk")->Width, 0);
}

// Routed particles follow their route from the emitter; a file without routes keeps the default one.
TEST_F(ParticleTest, RoutedParticlesFollowTheirRoute) {
  TAppScreen& s = EmptyScreen();
  auto e = std::make_shared<TRoutedEmitter>();
  InitNewGameObject(*e);
  e->Dim.x = 50;
  e->Dim.y = 20;
  e->isEmitingFromStart = 0;
  s.AddChild(e);
  const TBlockFilePtr none = ParseBlockFileText("Shape = \"0|0|0\"\nLifeTime = 1000, 1000\n", "E");
  e->LoadOwn(none);
  ASSERT_EQ(e->Routes.size(), 1u);  // the default route stays
  const TBlockFilePtr two = ParseBlockFileText("Track = \"0,0,0,0,0,0,0,0,0,0,0,|100,0,0,0,0,0,0,0,1,0,0,|\"\n", "E");
  e->LoadOwn(two);
  ASSERT_EQ(e->Routes.size(), 1u);
  EXPECT_EQ(e->Routes[0]->dim.size(), 2u);
  e->Start();
  Frame();  // placement worked out
  auto* p = static_cast<TRoutedParticle*>(e->EmitParticle(0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->StartX, 50);
  EXPECT_EQ(p->StartY, 20);
  Frames(30);
  EXPECT_NEAR(p->LifePer, 0.5f, 0.02f);
  EXPECT_NEAR(p->x, 50 + 100 * p->LifePer, 0.01f);
  EXPECT_EQ(p->y, 20);
  // Saving writes the route and the life range under its odd spelling.
  const TBlockFilePtr out = NewBlockFile("E");
  e->SaveOwn(out);
  EXPECT_NE(out->isBlock("Track"), nullptr);
  bool spelled = false;
  for (const TBlockFilePtr& c : out->SubFiles) spelled |= c->name == "LifeTIme";
  EXPECT_TRUE(spelled);
}

// System particles: the fade in, hold, fade out; sine timing; straight and one-handle paths.
TEST_F(ParticleTest, SystemParticleCurves) {
  TSysParticle p;
  p.a1 = 0;
  p.a2 = 1;
  p.isAlphaSin = 0;
  p.isAlphaBack = 1;
  const std::pair<float, float> back[] = {{0.125f, 0.5f}, {0.25f, 1}, {0.5f, 1}, {0.7f, 1}, {0.875f, 0.5f}};
  for (auto [t, a] : back) {
    p.LifePer = t;
    p.UpdateAlpha();
    EXPECT_NEAR(p.Alpha, a, 1e-5) << t;
  }
  p.isAlphaBack = 0;
  p.isAlphaSin = 1;
  p.LifePer = 0.5f;
  p.UpdateAlpha();
  EXPECT_NEAR(p.Alpha, 0.7071f, 1e-3);
  p.isRouteSin = 0;
  p.x1 = 0, p.y1 = 0, p.x2 = 100, p.y2 = 0, p.mx1 = 50, p.my1 = 100;
  p.isUsingBothPoints = -1;
  p.UpdatePosition();
  EXPECT_NEAR(p.x, 50, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  p.isUsingBothPoints = 0;
  p.UpdatePosition();
  EXPECT_NEAR(p.x, 50, 1e-4);
  EXPECT_NEAR(p.y, 50, 1e-4);
}

// The image table: the game's list loads every image handled at its centre; a missing list is
// reported and changes nothing; a line naming no file keeps its place.
TEST_F(ParticleTest, ParticleImageTable) {
  plat::OpenHeadlessGraphics(64, 64);
  LoadParticlesList();
  ASSERT_EQ(ParticleImageTable.size(), 7u);
  for (const TAppImagePtr& img : ParticleImageTable) {
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Handle_X, img->GetWidth(1) / 2);
  }
  EXPECT_EQ(ParticleImageIndex(ParticleImageTable[2]), 2);
  EXPECT_EQ(ParticleImageAt(7), nullptr);
  EXPECT_EQ(ParticleImageAt(-1), nullptr);
  const int errors = ReportErrorCount();
  AppDataFolder = Fixture("Nowhere/");
  LoadParticlesList();
  EXPECT_EQ(ParticleImageTable.size(), 7u);
  EXPECT_EQ(ReportErrorCount(), errors + 1);
  AppDataFolder = Fixture("App/");
  LoadParticlesList();
  ASSERT_EQ(ParticleImageTable.size(), 4u);
  EXPECT_EQ(ParticleImageTable[2], nullptr);
}

// Copies keep the emission values and share the images, with a pool of their own.
TEST_F(ParticleTest, CopiedEmittersEmitOnTheirOwn) {
  TAppScreen& s = EmptyScreen();
  auto e = Standard(s);
  e->Counter = 10;
  e->EmitPerSecond = 30;
  e->EmitRotation = 45;
  e->Gravity = 3;
  e->LifeTimeMin = 100;
  e->LifeTimeMax = 200;
  e->Images.push_back(std::make_shared<TAppImage>());
  e->AddGradient(GradientFadeOut());
  e->Start();
  auto copy = std::dynamic_pointer_cast<TStandardEmitter>(e->Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Counter, 10);
  EXPECT_EQ(copy->EmitRotation, 45);
  EXPECT_EQ(copy->Gravity, 3);
  EXPECT_EQ(copy->LifeTimeMax, 200);
  ASSERT_EQ(copy->Images.size(), 1u);
  EXPECT_EQ(copy->Images[0], e->Images[0]);
  ASSERT_EQ(copy->Gradients.size(), 1u);
  EXPECT_NE(copy->Gradients[0], e->Gradients[0]);
  EXPECT_NE(copy->Package.get(), e->Package.get());
  EXPECT_EQ(copy->Package->Size(), 10);
  copy->Free();
}

// Settings files give system particles values inside their ranges.
TEST_F(ParticleTest, SystemParticleSettingsPickWithinTheirRanges) {
  TSysParticleSettings settings;
  settings.LoadFrom(
      ParseBlockFileText("LifeTime = 900, 300\nDelayTime = 0, 50\nx1 = 10, 20\nRed1 = 200, 255\n"
                         "Alpha2 = 0.25, 0.5\nisAlphaBack = false\n"
                         "Gradient = \"255,255,255,1,0,0#0,0,0,0,1,0\"\n",
                         "S"));
  EXPECT_EQ(settings.isAlphaBack, 0);
  EXPECT_EQ(settings.isAlphaSin, 1);
  ASSERT_EQ(settings.Gradient.size(), 1u);
  TAppScreen& s = EmptyScreen();
  auto e = NewParticleSystemEmitter(20, &s);
  for (int i = 0; i < 20; ++i) {
    TSysParticle* p = EmitSysParticleFromSettings(*e, settings, nullptr, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->LifeTime, 300);
    EXPECT_LE(p->LifeTime, 900);
    EXPECT_GE(p->x1, 10);
    EXPECT_LE(p->x1, 20);
    EXPECT_EQ(p->x1, std::floor(p->x1));
    EXPECT_GE(p->r1, 200);
    EXPECT_GE(p->a2, 0.25f);
    EXPECT_LE(p->a2, 0.5f);
    EXPECT_EQ(p->Gradient, settings.Gradient[0]);
    EXPECT_EQ(p->isAlphaBack, 0);
  }
  EXPECT_EQ(EmitSysParticleFromSettings(*e, settings, nullptr, 0), nullptr);
}
