// Headless pixel tests of image drawing: rotation, scale, tint, every blend mode, frames,
// parts of images, ovals and wide lines, drawn into the software surface and read back.
#include "platform/Draw.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Image.h"

namespace {

using Rgb = std::array<int, 3>;

plat::Pixels Fill(int w, int h, std::array<uint8_t, 4> c) {
  plat::Pixels p;
  p.Resize(w, h);
  for (int i = 0; i < w * h; ++i)
    for (int k = 0; k < 4; ++k) p.rgba[i * 4 + k] = c[k];
  return p;
}

// 16 x 8: left half red, right half blue (opaque).
plat::ImagePtr RedBlue() {
  plat::Pixels p = Fill(16, 8, {255, 0, 0, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) {
      uint8_t* px = p.At(x, y);
      px[0] = 0;
      px[2] = 255;
    }
  return plat::Image::FromPixels(std::move(p), 0);
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 64));
    plat::ResetDrawState();
    plat::SetClsColor(128, 128, 128);
    plat::Cls();
  }
  void TearDown() override {
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }
  static Rgb Px(int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, 1, 1, px));
    if (px.size() != 4) return {-1, -1, -1};
    return {px[0], px[1], px[2]};
  }
  static void Near(Rgb got, Rgb want, int tol, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " channel " << i;
  }
};

TEST_F(DrawTest, ImageRotatedScaledAndTinted) {
  auto img = RedBlue();
  ASSERT_TRUE(img);
  plat::DrawImage(*img, 2, 2);
  EXPECT_EQ(Px(4, 4), (Rgb{255, 0, 0}));
  EXPECT_EQ(Px(13, 8), (Rgb{0, 0, 255}));
  EXPECT_EQ(Px(19, 4), (Rgb{128, 128, 128}));

  plat::Cls();
  plat::SetRotation(90);  // local x runs down the screen, local y to the left
  plat::DrawImage(*img, 40, 20);
  EXPECT_EQ(Px(36, 23), (Rgb{255, 0, 0}));
  EXPECT_EQ(Px(36, 33), (Rgb{0, 0, 255}));
  EXPECT_EQ(Px(42, 25), (Rgb{128, 128, 128}));

  plat::Cls();
  plat::ResetDrawState();
  plat::SetScale(2, 3);
  img->MidHandle();  // (8, 4): centred on the drawing point, scaled with the image
  plat::DrawImage(*img, 32, 32);
  EXPECT_EQ(Px(17, 21), (Rgb{255, 0, 0}));
  EXPECT_EQ(Px(46, 42), (Rgb{0, 0, 255}));
  EXPECT_EQ(Px(49, 32), (Rgb{128, 128, 128}));
  EXPECT_EQ(Px(32, 45), (Rgb{128, 128, 128}));

  plat::Cls();
  plat::ResetDrawState();
  auto white = plat::Image::FromPixels(Fill(8, 8, {255, 255, 255, 255}), 0);
  plat::SetColor(255, 128, 0);
  plat::SetOrigin(10, 10);
  plat::DrawImage(*white, 0, 0);
  Near(Px(14, 14), {255, 128, 0}, 1, "tint");
  EXPECT_EQ(Px(4, 4), (Rgb{128, 128, 128})) << "origin moves the drawing";
}

TEST_F(DrawTest, EveryBlendModeOverGrey) {
  // Left half half-transparent (alpha 160), right half faint (alpha 60); colour (64, 200, 128).
  plat::Pixels p = Fill(16, 8, {64, 200, 128, 160});
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) p.At(x, y)[3] = 60;
  auto img = plat::Image::FromPixels(std::move(p), 0);
  const double a = 160 / 255.0, f = 60 / 255.0;
  struct Case {
    plat::BlendMode mode;
    Rgb strong, faint;
  } cases[] = {
      {plat::BlendMode::Alpha, {int(128 + (64 - 128) * a), int(128 + (200 - 128) * a), int(128 + (128 - 128) * a)},
       {int(128 + (64 - 128) * f), int(128 + (200 - 128) * f), 128}},
      {plat::BlendMode::Solid, {64, 200, 128}, {64, 200, 128}},
      {plat::BlendMode::Mask, {64, 200, 128}, {128, 128, 128}},
      {plat::BlendMode::Light, {int(128 + 64 * a), 255, int(128 + 128 * a)}, {int(128 + 64 * f), int(128 + 200 * f), int(128 + 128 * f)}},
      // Shade multiplies, weighted by the image's alpha.
      {plat::BlendMode::Shade, {int(128 * (1 - a) + 128 * 64 / 255.0 * a), int(128 * (1 - a) + 128 * 200 / 255.0 * a), int(128 * (1 - a) + 128 * 128 / 255.0 * a)},
       {int(128 * (1 - f) + 128 * 64 / 255.0 * f), int(128 * (1 - f) + 128 * 200 / 255.0 * f), int(128 * (1 - f) + 128 * 128 / 255.0 * f)}},
  };
  for (const Case& c : cases) {
    plat::Cls();
    plat::SetBlend(c.mode);
    plat::DrawImage(*img, 10, 10);
    const std::string name = "mode " + std::to_string(static_cast<int>(c.mode));
    Near(Px(12, 14), c.strong, 3, (name + " strong").c_str());
    Near(Px(22, 14), c.faint, 3, (name + " faint").c_str());
    EXPECT_EQ(Px(30, 14), (Rgb{128, 128, 128})) << name;
  }
  // The mask also cuts by the draw alpha: below one half nothing is drawn.
  plat::Cls();
  plat::SetBlend(plat::BlendMode::Mask);
  plat::SetAlpha(0.4f);
  plat::DrawImage(*img, 10, 10);
  EXPECT_EQ(Px(12, 14), (Rgb{128, 128, 128}));
}

// Large images scaled, rotated and blended: the software renderer's texel arithmetic overflowed
// on them (a crash); every pixel must come out as the image's without seams between the pieces.
TEST_F(DrawTest, ScreenSizedImagesInEveryModeDrawWhole) {
  plat::CloseGraphics();
  ASSERT_TRUE(plat::OpenHeadlessGraphics(1280, 720));
  auto img = plat::Image::FromPixels(Fill(1920, 1080, {100, 60, 40, 255}), 0);
  auto big = plat::Image::FromPixels(Fill(2048, 2048, {100, 60, 40, 255}), 0);
  struct Case {
    plat::BlendMode mode;
    float rotation, scale;
    Rgb want;
  } cases[] = {
      {plat::BlendMode::Solid, 0, 1, {100, 60, 40}},   {plat::BlendMode::Light, 0, 1, {140, 100, 80}},
      {plat::BlendMode::Shade, 0, 1.5f, {16, 9, 6}},   {plat::BlendMode::Alpha, 5, 1.4f, {100, 60, 40}},
      {plat::BlendMode::Light, 30, 2, {140, 100, 80}}, {plat::BlendMode::Mask, 90, 1.8f, {100, 60, 40}},
  };
  for (const auto& image : {img, big})
    for (const Case& c : cases) {
      plat::ResetDrawState();
      plat::SetClsColor(40, 40, 40);
      plat::Cls();
      plat::SetBlend(c.mode);
      plat::SetRotation(c.rotation);
      plat::SetScale(c.scale, c.scale);
      image->MidHandle();
      plat::DrawImage(*image, 640, 360);
      const std::string name = "mode " + std::to_string(static_cast<int>(c.mode)) + " at " +
                               std::to_string(c.rotation) + " degrees, " + std::to_string(image->Width()) + " wide";
      int wrong = 0;
      for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 5) {
          const Rgb got = Px(x, y);
          for (int i = 0; i < 3; ++i) wrong += std::abs(got[i] - c.want[i]) > 2;
        }
      EXPECT_EQ(wrong, 0) << name;
    }
  // A strip one texel high stretched far past the screen (the clue backs of the play screen).
  auto strip = plat::Image::FromPixels(Fill(128, 1, {100, 60, 40, 255}), 0);
  for (const plat::BlendMode mode : {plat::BlendMode::Alpha, plat::BlendMode::Solid}) {
    plat::ResetDrawState();
    plat::Cls();
    plat::SetBlend(mode);
    plat::SetScale(12, 3000);
    strip->MidHandle();
    plat::DrawImage(*strip, 640, 360);
    int wrong = 0;
    for (int y = 0; y < 720; y += 7)
      for (int x = 0; x < 1280; x += 5) wrong += Px(x, y) != Rgb{100, 60, 40};
    EXPECT_EQ(wrong, 0) << "strip in mode " << static_cast<int>(mode);
  }
}

TEST_F(DrawTest, FramesAndPartsOfImages) {
  // Two 8 x 8 cells side by side: frame 0 red, frame 1 blue.
  plat::Pixels p = RedBlue()->GetPixels();
  auto frames = plat::Image::FromPixels(p, 0, 8, 8, 0, 2);
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->Width(), 8);
  EXPECT_EQ(frames->Frames(), 2);
  plat::DrawImage(*frames, 0, 0, 1);
  plat::DrawImage(*frames, 20, 0, 0);
  plat::DrawImage(*frames, 40, 0, 7);  // clamped to the last frame
  EXPECT_EQ(Px(4, 4), (Rgb{0, 0, 255}));
  EXPECT_EQ(Px(24, 4), (Rgb{255, 0, 0}));
  EXPECT_EQ(Px(44, 4), (Rgb{0, 0, 255}));
  EXPECT_EQ(plat::Image::FromPixels(p, 0, 8, 8, 1, 2), nullptr) << "cells beyond the picture";

  // The right half of the picture stretched into 20 x 10, handle in source pixels.
  auto whole = plat::Image::FromPixels(p, 0);
  plat::Cls();
  plat::DrawSubImageRect(*whole, 30, 30, 20, 10, 8, 0, 8, 8, 4, 0);  // handle 4 source px = 10 px
  EXPECT_EQ(Px(21, 35), (Rgb{0, 0, 255}));
  EXPECT_EQ(Px(39, 38), (Rgb{0, 0, 255}));
  EXPECT_EQ(Px(41, 35), (Rgb{128, 128, 128}));
  EXPECT_EQ(Px(19, 35), (Rgb{128, 128, 128}));
}

TEST_F(DrawTest, OvalsAndWideLines) {
  plat::SetColor(255, 255, 0);
  plat::DrawOval(10, 10, 40, 20);  // ellipse centred on (30, 20)
  EXPECT_EQ(Px(30, 20), (Rgb{255, 255, 0}));
  EXPECT_EQ(Px(12, 20), (Rgb{255, 255, 0}));
  EXPECT_EQ(Px(30, 12), (Rgb{255, 255, 0}));
  EXPECT_EQ(Px(12, 12), (Rgb{128, 128, 128})) << "the box's corner is outside the oval";
  EXPECT_EQ(Px(52, 20), (Rgb{128, 128, 128}));

  plat::Cls();
  plat::SetColor(0, 255, 255);
  plat::SetLineWidth(5);
  plat::DrawLine(10, 40, 50, 40);
  EXPECT_EQ(Px(30, 40), (Rgb{0, 255, 255}));
  EXPECT_EQ(Px(30, 38), (Rgb{0, 255, 255}));
  EXPECT_EQ(Px(30, 42), (Rgb{0, 255, 255}));
  EXPECT_EQ(Px(30, 44), (Rgb{128, 128, 128}));
  EXPECT_EQ(Px(30, 36), (Rgb{128, 128, 128}));
  plat::SetLineWidth(3);
  plat::SetRotation(90);  // the segment turns about its start: now it runs down from (10, 40)
  plat::DrawLine(10, 40, 30, 40);
  EXPECT_EQ(Px(10, 55), (Rgb{0, 255, 255}));
  EXPECT_EQ(Px(14, 55), (Rgb{128, 128, 128}));

  // The viewport clips shapes too.
  plat::ResetDrawState();
  plat::Cls();
  plat::SetViewport(0, 0, 20, 64);
  plat::DrawOval(0, 0, 64, 64);
  EXPECT_NE(Px(15, 32), (Rgb{128, 128, 128}));
  EXPECT_EQ(Px(32, 32), (Rgb{128, 128, 128}));
}

TEST(Image, LoadsFilesAndPackageEntriesAndKeepsPixelsWithoutGraphics) {
  auto img = plat::LoadImage(std::string(TEST_FIXTURES) + "/CHECKER.PNG");  // found ignoring case
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Width(), 4);
  EXPECT_EQ(img->Height(), 4);
  EXPECT_EQ(img->TextureFor(plat::BlendMode::Alpha), nullptr) << "no graphics open";
  const uint8_t* px = img->GetPixels().At(1, 0);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[3], 255);
  auto zipped = plat::LoadAnimImage("zip::" + std::string(TEST_FIXTURES) + "/images.zip//checker.png", 2, 2, 1, 2);
  ASSERT_TRUE(zipped);
  EXPECT_EQ(zipped->Frames(), 2);
  EXPECT_EQ(zipped->GetPixels().rgba, img->GetPixels().rgba);
  EXPECT_EQ(plat::LoadImage(std::string(TEST_FIXTURES) + "/tone.ogg"), nullptr);
  EXPECT_EQ(plat::LoadImage(""), nullptr);
  // Masked: a picture without an alpha channel loses its pure black; one with alpha keeps it.
  // The default flags do not mask.
  EXPECT_FALSE(img->GetPixels().sourceHasAlpha);
  EXPECT_EQ(img->GetPixels().At(0, 0)[3], 255);
  auto masked = plat::Image::FromPixels(img->GetPixels(), plat::IMAGE_MASKED);
  EXPECT_EQ(masked->GetPixels().At(0, 0)[3], 0);
  EXPECT_EQ(masked->GetPixels().At(1, 0)[3], 255);
  EXPECT_EQ(plat::Image::FromPixels(Fill(2, 2, {0, 0, 0, 255}), plat::IMAGE_MASKED)->GetPixels().At(0, 0)[3], 255);
}

} // namespace
