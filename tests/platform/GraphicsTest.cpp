/*
 * Checks drawing by reading single pixels back from a headless 200 x 100 renderer, and window
 * behaviour through a simulated display and clock. The fixture opens and clears the renderer
 * before each test and closes it afterwards, because draw state, display and clock are shared by
 * the whole library. Tests therefore set state, draw, and then sample points just inside and just
 * outside the expected edges. Those that open a window replace the fixture's renderer, and those
 * that install a fake clock remove it before it goes out of scope. The renderer choice test uses
 * no fixture, as it only compares strings.
 */
#include "platform/Clock.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<int, 4>;

// Gives each test a black frame and default draw state, so that a sampled pixel can only have been
// lit by the test itself.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::OpenHeadlessGraphics(200, 100));
    plat::ResetDrawState();
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
  }
  void TearDown() override {
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }
  static Rgba Pixel(int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, 1, 1, px));
    // EXPECT does not stop the helper, so a failed grab returns -1 in each channel, which no real
    // colour equals, instead of indexing a short buffer.
    if (px.size() != 4) return {-1, -1, -1, -1};
    return {px[0], px[1], px[2], px[3]};
  }
};

TEST_F(GraphicsTest, VirtualUnitsScaleOntoRealPixels) {
  plat::SetVirtualResolution(100, 50);  // 2 pixels per unit
  plat::SetColor(255, 0, 0);
  // Units 10 to 20 become pixels 20 to 39, and the samples sit at most one pixel or two from those
  // edges.
  plat::DrawRect(10, 10, 10, 10);
  EXPECT_EQ(Pixel(21, 21), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(39, 39), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(41, 21), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(19, 21), (Rgba{0, 0, 0, 255}));
}

TEST_F(GraphicsTest, ViewportClipsDrawingButNotTheClear) {
  // The viewport covers x 50 to 99, so columns 49 and 100 must stay black although the rectangle
  // spans the whole frame.
  plat::SetViewport(50, 0, 50, 100);
  plat::SetColor(0, 255, 0);
  plat::DrawRect(0, 0, 200, 100);
  EXPECT_EQ(Pixel(49, 50), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(50, 50), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(100, 50), (Rgba{0, 0, 0, 255}));
  plat::SetClsColor(0, 0, 255);
  plat::Cls();
  // Lies outside the viewport, which is still set at this point.
  EXPECT_EQ(Pixel(10, 10), (Rgba{0, 0, 255, 255}));
  int x, y, w, h;
  plat::GetViewport(x, y, w, h);
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{50, 0, 50, 100}));
}

TEST_F(GraphicsTest, QuadsTurnAboutTheirHandleAndScale) {
  plat::SetColor(255, 255, 255);
  plat::SetRotation(90);  // clockwise: the width now runs downwards
  plat::SetOrigin(5, 0);
  // The origin moves the drawing point to 50,20. After the clockwise quarter turn the width of 40
  // runs down to y 60 and the height of 10 runs left to x 40.
  plat::DrawTexturedQuad(nullptr, 45, 20, 40, 10, 0, 0);
  // Covers x 40..50, y 20..60.
  EXPECT_EQ(Pixel(45, 30), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(45, 58), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(55, 30), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(45, 62), (Rgba{0, 0, 0, 255}));
  plat::ResetDrawState();
  plat::SetScale(2, 2);
  plat::SetColor(255, 0, 0);
  // Scale applies to the handle as well: 5 units become 10 pixels, so the quad starts at 150 - 10
  // = 140.
  plat::DrawTexturedQuad(nullptr, 150, 50, 10, 10, 5, 5);  // centred on 150,50: 140..160
  EXPECT_EQ(Pixel(141, 41), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(158, 58), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(162, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(GraphicsTest, TexturesAreTintedBlendedAndDieWithTheRenderer) {
  // 2 x 1 texture: opaque white, fully transparent red.
  const uint8_t px[] = {255, 255, 255, 255, 255, 0, 0, 0};
  plat::TexturePtr tex = plat::CreateTexture(2, 1, px, false);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Width(), 2);
  plat::SetClsColor(0, 0, 100);
  plat::Cls();
  plat::SetColor(255, 128, 0);  // tint
  plat::DrawTexturedQuad(tex.get(), 0, 0, 20, 10, 0, 0);
  // The tint multiplies the texel: white times 255, 128, 0 gives back the tint itself.
  EXPECT_EQ(Pixel(5, 5), (Rgba{255, 128, 0, 255}));
  EXPECT_EQ(Pixel(15, 5), (Rgba{0, 0, 100, 255}));  // transparent half blends away
  plat::SetBlend(plat::BlendMode::Solid);
  plat::DrawTexturedQuad(tex.get(), 0, 20, 20, 10, 0, 0);
  // Only blue is checked: the texel has none, so the 100 left by the clear must be gone.
  EXPECT_EQ(Pixel(15, 25)[2], 0);  // solid: no blending, the texel replaces the blue
  plat::SetBlend(plat::BlendMode::Light);
  plat::SetColor(0, 0, 100);
  plat::DrawRect(50, 0, 10, 10);
  // The clear left 100 of blue here and the rectangle adds another 100.
  EXPECT_EQ(Pixel(55, 5), (Rgba{0, 0, 200, 255}));  // additive

  plat::CloseGraphics();
  // The test still owns the texture, but its native part went with the renderer. Drawing code must
  // therefore accept a texture whose native pointer is null, even after a new renderer is opened.
  EXPECT_EQ(tex->Native(), nullptr);
  ASSERT_TRUE(plat::OpenHeadlessGraphics(200, 100));
  plat::DrawTexturedQuad(tex.get(), 0, 0, 20, 10, 0, 0);  // draws nothing, no crash
  tex.reset();
}

TEST_F(GraphicsTest, FullScreenTakesTheDesktopSizeAndCanFail) {
  plat::HeadlessDisplay d;
  d.desktopWidth = 640;
  d.desktopHeight = 480;
  plat::SetHeadlessDisplay(&d);
  EXPECT_EQ(plat::DesktopSize().width, 640);
  ASSERT_TRUE(plat::OpenGraphics(320, 200, true));
  EXPECT_TRUE(plat::IsFullScreen());
  // In full screen the real size is the desktop's, while the requested 320 x 200 lives on as the
  // virtual resolution.
  EXPECT_EQ(plat::GraphicsWidth(), 640);
  EXPECT_EQ(plat::GraphicsHeight(), 480);
  EXPECT_EQ(plat::VirtualResolutionWidth(), 320);
  ASSERT_TRUE(plat::OpenGraphics(300, 150, false));
  EXPECT_FALSE(plat::IsFullScreen());
  EXPECT_EQ(plat::GraphicsWidth(), 300);
  d.fullScreenFails = true;
  plat::SetHeadlessDisplay(&d);
  EXPECT_FALSE(plat::OpenGraphics(320, 200, true));
  EXPECT_EQ(plat::RendererName(), "software");
}

TEST_F(GraphicsTest, FlipPacesTheWindowToItsRate) {
  plat::FakeClock clock(5000);
  plat::SetClock(&clock);
  ASSERT_TRUE(plat::OpenGraphics(200, 100, false, 60));
  const uint32_t start = clock.Millisecs();
  for (int i = 0; i < 60; ++i) plat::Flip();
  // Sixty frames at 60 per second take 1000 ms. Whole waits of 16 ms would total 960 and waits of
  // 17 ms 1020, both outside the range, so the pacing has to carry the fraction of 16.67 ms along.
  const uint32_t elapsed = clock.Millisecs() - start;
  EXPECT_GE(elapsed, 980u);
  EXPECT_LE(elapsed, 1010u);
  plat::SetClock(nullptr);
}

TEST_F(GraphicsTest, PacingFollowsAClockThatWentBack) {
  plat::FakeClock clock(900000);
  plat::SetClock(&clock);
  ASSERT_TRUE(plat::OpenGraphics(200, 100, false, 60));
  for (int i = 0; i < 10; ++i) plat::Flip();
  // A clock far behind the last frame time (a new fake clock, the 32-bit wrap): one frame's
  // wait, not the whole way back.
  clock.Set(1000);
  plat::Flip();
  // 17 ms is one frame of 16.67 ms rounded up.
  EXPECT_LE(clock.Millisecs(), 1000u + 17u);
  for (int i = 0; i < 60; ++i) plat::Flip();
  EXPECT_GE(clock.Millisecs(), 1000u + 980u);
  // The upper bound is the 1010 ms of the previous test plus the 17 ms already allowed for the
  // first flip.
  EXPECT_LE(clock.Millisecs(), 1000u + 1027u);
  plat::SetClock(nullptr);
}

TEST_F(GraphicsTest, VirtualMouseFollowsTheVirtualResolution) {
  plat::SetVirtualResolution(400, 200);
  // The virtual space is twice the window's size, so the position must come back in virtual units
  // and not in window pixels.
  plat::MoveVirtualMouse(100, 50);
  EXPECT_FLOAT_EQ(plat::VirtualMouseX(), 100);
  EXPECT_FLOAT_EQ(plat::VirtualMouseY(), 50);
}

TEST(RendererChoiceTest, TheHintGoesFirstAndSoftwareRasterisersAreKnown) {
  using Order = std::vector<std::string>;
  EXPECT_EQ(plat::RendererOrder(""), (Order{"opengl", "software"}));
  EXPECT_EQ(plat::RendererOrder("software"), (Order{"software", "opengl"}));
  // A hint is put in lower case and goes ahead of the defaults; one that is already a default
  // moves to the front and is not listed twice.
  EXPECT_EQ(plat::RendererOrder("OpenGLES2"), (Order{"opengles2", "opengl", "software"}));
  struct Case {
    const char* gl;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  // One of the hardware names also contains "LLVM", so that word alone must not mark a renderer as
  // software.
  for (const Case& c : cases) EXPECT_EQ(plat::IsSoftwareRasterizer(c.gl), c.software) << c.gl;
}

} // namespace
