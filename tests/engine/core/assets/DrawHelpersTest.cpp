// Drawing helpers drawn into the software surface: outlines, image bars and Bezier strips.
#include "engine/core/assets/DrawHelpers.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"
#include "platform/Utf8.h"

namespace {

// Each test draws onto a fresh 64 x 32 headless surface and reads single pixels back through Red,
// so a shape is checked by a few points on it and a few just beside it. SetUp opens the graphics
// before it resets the engine and clears the surface; TearDown resets the engine while the
// graphics are still open, then closes them. Images needed by a test are encoded to PNG in a
// temporary folder and loaded from there, and that folder goes away with the test.
class DrawHelpersTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 32));
    ResetEngineCoreForTests();
    plat::Cls();
    // mkdtemp writes the final name over the X characters, so the template has to be a writable
    // array and not a string literal.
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
  // Gives -1 when the grab does not yield exactly one four-byte pixel, a value no expected colour
  // can equal.
  static int Red(int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, 1, 1, px));
    return px.size() == 4 ? px[0] : -1;
  }
};

TEST_F(DrawHelpersTest, RectOutlineIsFourEdges) {
  plat::SetColor(255, 255, 255);
  // The size counts the edges themselves: columns 10 to 17 (10 + 8 - 1) and rows 10 to 15 (10 + 6
  // - 1).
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
  // The last argument picks the side that is kept, and the part stays where the full image would
  // have it. A quarter of 20 columns is columns 15 to 19, drawn at x 45 to 49; x 47 is column 17,
  // with red 10 + 17 * 10 = 180.
  DrawImageBar(img, 30, 0, 0.25f, 2);  // right quarter
  // Rows 5 to 9 land at y 20 to 24, so y 17 stays black while y 22 shows column 5's red, 60.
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
  // The end point comes before the control point. At the middle of the curve y is 28 / 4 + 0 / 2 +
  // 28 / 4 = 14, half way to the control point.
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

TEST_F(DrawHelpersTest, StepCurvesDimRectsAndColourBlends) {
  plat::SetColor(255, 255, 255);
  plat::SetLineWidth(2);
  DrawBezierQuadSteps(2, 28, 60, 28, 31, 0, 0.1f);
  EXPECT_EQ(Red(31, 14), 255);
  EXPECT_EQ(Red(31, 24), 0);
  plat::Cls();
  // Steps of 0.3 reach 0.9 and would then jump to 1.2. At 0.9 the curve is only at x 54, so pixel
  // 59 is lit only if the last step is cut to 1.
  DrawBezierCubicSteps(2, 16, 60, 16, 20, 16, 40, 16, 0.3f);  // 0.3 steps, capped at the end
  EXPECT_EQ(Red(59, 16), 255);
  DrawBezierQuadSteps(0, 0, 10, 10, 5, 5, 0);  // no step: nothing, and no endless loop
  DrawBezierQuadSteps(0, 0, 10, 10, 5, 5, -1);
  plat::Cls();
  plat::SetLineWidth(1);
  TDim d;
  d.SetData(10, 10, 8, 6);
  EXPECT_EQ(DrawDimRect(d), 1);
  EXPECT_EQ(d.x2, 18);
  EXPECT_EQ(Red(14, 10), 255);
  EXPECT_EQ(Red(14, 13), 0) << "hollow";
  TDim point;
  // A rectangle without width or height still has to leave its one pixel.
  point.SetData(40, 20, 0, 0);
  DrawDimRect(point);
  EXPECT_EQ(Red(40, 20), 255);
  TRGB from, to;
  // Half way gives 127.5, 50 and 200.5; the expected 127 and 200 show that fractions are cut off,
  // not rounded up.
  from.SetData(0, 100, 200, 1, 1, 0);
  to.SetData(255, 0, 201, 1, 1, 0);
  SetColorLerp(from, to, 0.5f);
  EXPECT_EQ(plat::GetDrawState().r, 127);
  EXPECT_EQ(plat::GetDrawState().g, 50);
  EXPECT_EQ(plat::GetDrawState().b, 200);
}

TEST_F(DrawHelpersTest, FitScaleShrinksToTheBox) {
  plat::Pixels p;
  p.Resize(200, 100);
  std::string png;
  ASSERT_TRUE(plat::EncodePng(p, png));
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "/wide.png", png));
  auto img = LoadAppImage(dir + "/wide.png", 0);
  ASSERT_TRUE(img);
  struct Case {
    float w, h, scale;
  } cases[] = {{100, 100, 0.5f}, {400, 400, 1}, {300, 50, 0.5f}, {50, 100, 0.25f}, {100, 25, 0.25f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FitScale(img, c.w, c.h), c.scale) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(plat::GetDrawState().scaleX, c.scale);
    EXPECT_FLOAT_EQ(plat::GetDrawState().scaleY, c.scale);
  }
}

TEST_F(DrawHelpersTest, ShortenedAndWrappedTexts) {
  plat::SetImageFont(plat::DefaultFont());
  const std::string text = "Alpha beta gamma";
  const int full = plat::TextWidth(text);
  EXPECT_EQ(VisibleTailStart(text, full), 0u);
  // Even with no room the last character stays visible.
  EXPECT_EQ(VisibleTailStart(text, 0), plat::Utf8Length(text) - 1);
  // The tail is the longest that fits: one character more is too wide. The text is plain ASCII, so
  // character positions serve as byte offsets for substr.
  const size_t tail = VisibleTailStart(text, full / 2);
  EXPECT_GT(tail, 0u);
  EXPECT_LE(plat::TextWidth(text.substr(tail)), full / 2);
  EXPECT_GT(plat::TextWidth(text.substr(tail - 1)), full / 2);

  EXPECT_EQ(ShortenWithDots(text, full), text);
  const std::string dots = ShortenWithDots(text, full / 2);
  ASSERT_GE(dots.size(), 3u);
  EXPECT_EQ(dots.substr(dots.size() - 2), "..");
  EXPECT_EQ(text.rfind(dots.substr(0, dots.size() - 2), 0), 0u) << dots;
  EXPECT_LE(plat::TextWidth(dots), full / 2);
  EXPECT_EQ(DrawShortenedText(text, 0, 0, full), text);
  // This one keeps the end of the text and puts the dots in front, whereas ShortenWithDots keeps
  // the beginning.
  const std::string shown = DrawShortenedText(text, 0, 0, full / 2);
  EXPECT_EQ(shown.substr(0, 2), "..");
  EXPECT_LE(plat::TextWidth(shown), full / 2);
  EXPECT_EQ(DrawShortenedText(text, 0, 0, 1), "");

  // Wrapped: the lines and height agree between drawing and measuring.
  const int lh = plat::TextHeight();
  struct Case {
    float width;
    int lines;
  } cases[] = {{static_cast<float>(full), 1}, {static_cast<float>(plat::TextWidth("Alpha beta")), 2}, {1, 3}};
  // Lines break between words only, so a width of 1 gives one line per word, three in all. The
  // extra spacing of 2 counts after the last line too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(WrappedTextHeight(text, c.width, " left ", nullptr, 2), (lh + 2) * c.lines);
    plat::Cls();
    EXPECT_EQ(DrawWrappedText(text, 0, 0, c.width, 0, nullptr, 2), (lh + 2) * c.lines);
    EXPECT_EQ(UnderlineWrappedText(text, 0, 0, c.width, "CENTER", nullptr, 2), (lh + 2) * c.lines);
    EXPECT_EQ(StrikeWrappedText(text, 0, 0, c.width, "JUSTIFY", nullptr, 2), (lh + 2) * c.lines);
  }
  plat::Cls();
  plat::SetColor(255, 255, 255);
  UnderlineWrappedText("ab", 2, 2, 60, "LEFT", nullptr, 0);
  EXPECT_EQ(Red(3, 2 + lh), 255);
  plat::Cls();
  // The scale ends up at 1; the caller's 3 is not put back.
  plat::SetScale(3, 3);
  DrawTextUnscaled("W", 0.9f, 0.9f);
  EXPECT_EQ(plat::GetDrawState().scaleX, 1);
}

} // namespace
