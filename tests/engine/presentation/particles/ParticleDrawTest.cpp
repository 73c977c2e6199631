// Particles drawn into the software surface: alpha and light blends, batching, and emitters of a
// scene file running in the real frame loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/presentation/particles/Emitters.h"
#include "tests/engine/presentation/particles/ParticleTestUtil.h"

using namespace particletest;

namespace {

struct Pixel {
  int r, g, b;
};

Pixel PixelAt(int x, int y) {
  std::vector<uint8_t> px;
  if (!plat::GrabPixels(x, y, 1, 1, px)) return {-1, -1, -1};
  return {px[0], px[1], px[2]};
}

// A square of side `size` (a scaled 1 x 1 rectangle: no image) of one colour at (x, y).
TSysParticle* Square(TParticleSystemEmitter& e, int x, int y, float size, int r, int g, int b, float alpha, int blend) {
  return EmitSysParticle(e, -1, x, y, x, y, x, y, x, y, r, g, b, r, g, b, alpha, alpha, size, size, size, size, 0, 0,
                         blend, 0, 100000, -1, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace

// Alpha particles mix with what is below; light particles add up; other blends draw as alpha.
TEST_F(ParticleTest, AlphaAndLightParticlesInTheSoftwareSurface) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 64));
  TAppScreen& s = EmptyScreen();
  auto e = NewParticleSystemEmitter(16, &s);
  ASSERT_NE(Square(*e, 4, 4, 10, 255, 0, 0, 0.5f, 3), nullptr);  // half red over black
  ASSERT_NE(Square(*e, 20, 4, 10, 0, 100, 0, 1, 4), nullptr);    // two greens added
  ASSERT_NE(Square(*e, 20, 4, 10, 0, 100, 0, 1, 4), nullptr);
  ASSERT_NE(Square(*e, 36, 4, 10, 0, 0, 200, 1, 9), nullptr);  // unknown blend: alpha
  ASSERT_NE(Square(*e, 36, 4, 10, 0, 0, 200, 0.5f, 9), nullptr);
  ASSERT_NE(Square(*e, 4, 30, 10, 255, 255, 255, 0, 3), nullptr);  // invisible
  ResetParticleDrawCallsForTests();
  Frame();
  const Pixel red = PixelAt(8, 8);
  EXPECT_NEAR(red.r, 128, 2);
  EXPECT_EQ(red.g, 0);
  const Pixel green = PixelAt(24, 8);
  EXPECT_NEAR(green.g, 200, 2);
  EXPECT_EQ(green.r, 0);
  const Pixel blue = PixelAt(40, 8);
  EXPECT_NEAR(blue.b, 200, 2);
  const Pixel clear = PixelAt(8, 34);
  EXPECT_EQ(clear.r + clear.g + clear.b, 0);
  EXPECT_EQ(PixelAt(60, 60).r, 0);
  // One submission per blend: everything here is the untextured rectangle.
  EXPECT_EQ(ParticleDrawCalls(), 2);
}

// A locked particle moves with its object without changing its own offset; the pool follows the
// emitter's alpha only while nothing is locked.
TEST_F(ParticleTest, LockedParticlesFollowTheirObject) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 64));
  TAppScreen& s = EmptyScreen();
  auto holder = std::make_shared<TGameObject>();
  InitNewGameObject(*holder);
  holder->Dim.x = 10;
  holder->Dim.y = 10;
  s.AddChild(holder);
  auto e = NewParticleSystemEmitter(4, &s);
  e->SetLockObject(holder);
  e->Package->Alpha = 0.25f;
  TSysParticle* p = EmitSysParticle(*e, 0, 5, 5, 5, 5, 5, 5, 5, 5, 255, 255, 255, 255, 255, 255, 1, 1, 4, 4, 4, 4, 0, 0,
                                    4, 0, 100000, -1, 0, 0, 0, 0, 0, 0, 0, 1);
  ASSERT_NE(p, nullptr);
  Frame();
  EXPECT_GT(PixelAt(16, 16).r, 200);
  holder->Dim.x = 30;
  Frame();
  EXPECT_EQ(p->x, 5);
  EXPECT_GT(PixelAt(36, 16).r, 200);
  EXPECT_EQ(PixelAt(16, 16).r, 0);
  EXPECT_EQ(e->Package->Alpha, 0.25f);
  e->SetLockObject(nullptr);
  e->RGB.a = 0.5f;
  Frame();
  EXPECT_EQ(e->Package->Alpha, 0.5f);
}

// The emitters of a scene file run in the loop: they fill their pools, draw lit pixels around
// the panel, batch per image and blend, and reach a steady state without growing their pools.
TEST_F(ParticleTest, EmittersFromSceneDataRunInTheFrameLoop) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(320, 240));
  plat::SetClsColor(30, 42, 68);  // night
  LoadParticlesList();
  ASSERT_EQ(ParticleImageTable.size(), 7u);
  TAppScreen& s = LoadScreen("Sparkle");
  auto fountain = std::dynamic_pointer_cast<TStandardEmitter>(s.FindGameObject("Fountain"));
  auto arc = std::dynamic_pointer_cast<TRoutedEmitter>(s.FindGameObject("Arc"));
  auto effects = std::dynamic_pointer_cast<TParticleSystemEmitter>(s.FindGameObject("Effects"));
  ASSERT_TRUE(fountain && arc && effects);
  EXPECT_EQ(fountain->Counter, 400);
  EXPECT_EQ(fountain->Blend, 4);
  EXPECT_EQ(fountain->Images.size(), 3u);
  EXPECT_EQ(fountain->Gradients.size(), 1u);
  EXPECT_EQ(fountain->Transforms.size(), 1u);
  EXPECT_EQ(fountain->LifeTimeMin, 900);
  EXPECT_FLOAT_EQ(fountain->EmitRotationWide, 50);
  EXPECT_EQ(arc->Routes.size(), 1u);
  EXPECT_EQ(effects->Images.size(), 3u);
  Frame();
  // Pre-filled from the start: one second of 90 a second (a few end in the first frame).
  EXPECT_GE(fountain->GetCounter(), 70);
  Frames(90);
  const int steady = fountain->GetCounter();
  EXPECT_GT(steady, 100);
  EXPECT_LE(steady, 400);
  EXPECT_GT(arc->GetCounter(), 10);
  EXPECT_EQ(fountain->Package->Size(), 400);
  // The game's own effects start on the system emitter.
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(EmitSysParticle(*effects, i % 3, 160, 120, 160 + i * 10, 60, 160, 60, 160, 60, 255, 255, 255, 255, 200,
                              100, 0, 1, 0.5f, 1, 0.5f, 1, 0, 90, 4, 0, 600, 0, 1, 0, 0, 0, 0, 0, 0, 0),
              nullptr);
  ResetParticleDrawCallsForTests();
  Frame();
  // Few submissions: per emitter, per blend, per image (2 + 1 + 3 images here).
  EXPECT_LE(ParticleDrawCalls(), 6);
  int lit = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(0, 0, 320, 240, px));
  for (size_t i = 0; i < px.size(); i += 4) lit += px[i] + px[i + 1] + px[i + 2] > 300;
  EXPECT_GT(lit, 300);
  // Above the panel (the fountain rises) there is light; the bottom corners stay dark.
  int above = 0;
  for (int y = 20; y < 110; ++y)
    for (int x = 120; x < 200; ++x) {
      const size_t i = (static_cast<size_t>(y) * 320 + x) * 4;
      above += px[i] + px[i + 1] + px[i + 2] > 300;
    }
  EXPECT_GT(above, 100);
  const size_t corner = (239 * 320 + 0) * 4;
  EXPECT_EQ(px[corner], 30);
  EXPECT_EQ(px[corner + 2], 68);
  if (const char* shot = std::getenv("PARTICLES_SCREENSHOT")) {
    (void)shot;
    MainLoop::SaveScreenshot();
  }
}
