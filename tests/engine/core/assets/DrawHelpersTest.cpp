// Drawing helpers drawn into the software surface: outlines, image bars and Bezier strips.
#include "engine/core/assets/DrawHelpers.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"

namespace {

class DrawHelpersTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 32));
    ResetEngineCoreForTests();
    plat::Cls();
    char tmpl[] = "/tmp/drawhelpers_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    ResetEngineCoreForTests();
    plat::DeleteFolder(dir);
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }
  static int Red(int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, 1, 1, px));
    return px.size() == 4 ? px[0] : -1;
  }
};

TEST_F(DrawHelpersTest, RectOutlineIsFourEdges) {
  plat::SetColor(255, 255, 255);
  DrawRectOutline(10, 10, 8, 6);
  EXPECT_EQ(Red(10, 10), 255);
  EXPECT_EQ(Red(16, 10), 255);
  EXPECT_EQ(Red(17, 12), 255);
  EXPECT_EQ(Red(10, 14), 255);
  EXPECT_EQ(Red(12, 15), 255);
  EXPECT_EQ(Red(13, 12), 0) << "hollow";
  EXPECT_EQ(Red(19, 12), 0);
}

TEST_F(DrawHelpersTest, ImageBarsShowTheirPartInPlace) {
  // 20 x 10, red rising from left (10) to right (200) in steps of 10 per pixel.
  plat::Pixels p;
  p.Resize(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      uint8_t* px = p.At(x, y);
      px[0] = static_cast<uint8_t>(10 + x * 10);
      px[3] = 255;
    }
  std::string png;
  ASSERT_TRUE(plat::EncodePng(p, png));
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "/bar.png", png));
  auto img = LoadAppImage(dir + "/bar.png", 0);
  ASSERT_TRUE(img);
  DrawImageBar(img, 0, 0, 0.5f, 0);   // left half
  DrawImageBar(img, 30, 0, 0.25f, 2);  // right quarter
  DrawImageBar(img, 0, 15, 0.5f, 3);  // bottom half
  EXPECT_EQ(Red(5, 5), 60);
  EXPECT_EQ(Red(12, 5), 0);
  EXPECT_EQ(Red(47, 5), 180) << "the right quarter, where it lies in the whole image";
  EXPECT_EQ(Red(40, 5), 0);
  EXPECT_EQ(Red(5, 17), 0);
  EXPECT_EQ(Red(5, 22), 60);
  DrawImageBar(nullptr, 0, 0, 1, 0);
}

TEST_F(DrawHelpersTest, BezierStripsFollowTheCurve) {
  plat::SetColor(255, 255, 255);
  plat::SetLineWidth(2);
  DrawBezierQuadLine(2, 28, 60, 28, 31, 0);  // apex at (31, 14)
  EXPECT_EQ(Red(31, 14), 255);
  EXPECT_EQ(Red(3, 26), 255) << "near the start";
  EXPECT_EQ(Red(57, 26), 255) << "near the end";
  EXPECT_EQ(Red(31, 24), 0);
  plat::Cls();
  DrawBezierCubicLine(2, 16, 60, 16, 20, 16, 40, 16);  // a straight line
  EXPECT_EQ(Red(30, 16), 255);
  EXPECT_EQ(Red(62, 16), 0) << "ends at the end point";
}

} // namespace
