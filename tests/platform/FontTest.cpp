// Image fonts: metrics without a renderer, glyphs on demand, failures, and drawn text.
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Graphics.h"

namespace {

// Bounding box of the lit pixels of the whole 64 x 32 frame.
struct Box {
  // The box starts inside out, so the first lit pixel sets all four edges; if nothing is lit, x1
  // stays below x0.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
// Judges a pixel by its red channel alone, so text must be drawn in a colour with red in it. The
// threshold of 100 drops faint antialiased edges, which is why callers allow a pixel of slack.
Box LitBox() {
  std::vector<uint8_t> px;
  EXPECT_TRUE(plat::GrabPixels(0, 0, 64, 32, px));
  Box b;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (px.size() == 64 * 32 * 4 && px[(y * 64 + x) * 4] > 100) {
        // Edges are inclusive, so a width is x1 - x0 + 1.
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
  return b;
}

} // namespace

TEST(Font, MetricsNeedNoRenderer) {
  auto font = plat::LoadImageFont("incbin::dejavusans.TTF", 20);  // prefix and name in any case
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Size(), 20);
  EXPECT_GE(font->Height(), 20);
  EXPECT_LE(font->Height(), 28);
  EXPECT_GT(font->Ascent(), 12);
  EXPECT_EQ(font->TextWidth(""), 0);
  // A string's width is the plain sum of its advances, with no kerning between the pair.
  EXPECT_EQ(font->TextWidth("AB"), font->GetGlyph('A').advance + font->GetGlyph('B').advance);
  EXPECT_LT(font->TextWidth("iiii"), font->TextWidth("WWWW"));
  EXPECT_EQ(font->TextWidth("a\nb\tc"), font->TextWidth("abc")) << "control characters take no room";
  const plat::Glyph& e = font->GetGlyph(U'\u00e9');  // rasterised on first use
  EXPECT_GT(e.w, 0);
  EXPECT_GT(e.advance, 0);
  // The two bytes are the UTF-8 form of U+00E9, so text is measured by code point and not by byte.
  EXPECT_EQ(font->TextWidth("\xc3\xa9"), e.advance);
  EXPECT_EQ(font->GetGlyph(U' ').w, 0);
  EXPECT_GT(font->GetGlyph(U' ').advance, 0);
  auto big = plat::LoadImageFont("INCBIN::DejaVuSans.ttf", 40);
  ASSERT_TRUE(big);
  // Twice the size should give about twice the width; asking for only 1.5 times leaves room for
  // rounding.
  EXPECT_GT(big->TextWidth("Hello"), font->TextWidth("Hello") * 3 / 2);
  // The drawing font defaults to the engine's built-in one.
  plat::SetImageFont(nullptr);
  EXPECT_EQ(plat::GetImageFont(), plat::DefaultFont());
  EXPECT_EQ(plat::TextHeight(), plat::DefaultFont()->Height());
  plat::SetImageFont(big);
  EXPECT_EQ(plat::TextWidth("Hello"), big->TextWidth("Hello"));
  // The drawing font is global state, so the default is put back for whichever test runs next.
  plat::SetImageFont(nullptr);
}

TEST(Font, UnreadableFontsGiveNull) {
  EXPECT_EQ(plat::LoadImageFont(std::string(TEST_FIXTURES) + "/tone.ogg", 16), nullptr);
  EXPECT_EQ(plat::LoadImageFont("/nonexistent/font.ttf", 16), nullptr);
  EXPECT_EQ(plat::LoadImageFont("INCBIN::NoSuchFont.ttf", 16), nullptr);
  // The same font loads at 20 and 40 above, so here it is the size alone that is refused.
  EXPECT_EQ(plat::LoadImageFont("INCBIN::DejaVuSans.ttf", 0), nullptr);
  EXPECT_EQ(plat::LoadImageFont("INCBIN::DejaVuSans.ttf", 100000), nullptr);
  EXPECT_EQ(plat::ImageFont::FromBytes(std::string(2000, 'x'), 16), nullptr);
  EXPECT_EQ(plat::LoadImageFont("", 16), nullptr);
}

TEST(Font, TextIsDrawnFromItsTopLeftWithTheDrawState) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(64, 32));
  plat::ResetDrawState();
  auto font = plat::LoadImageFont("INCBIN::DejaVuSans.ttf", 16);
  ASSERT_TRUE(font);
  plat::SetImageFont(font);
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  plat::DrawText("HH", 10, 5);
  Box b = LitBox();
  const plat::Glyph& h = font->GetGlyph('H');
  EXPECT_NEAR(b.x0, 10 + h.left, 1);
  // Glyph top counts upwards from the baseline, and the baseline lies one ascent below the drawing
  // point.
  EXPECT_NEAR(b.y0, 5 + font->Ascent() - h.top, 1);
  // The second H starts one advance after the first, so the ink spans one advance plus one glyph
  // width.
  EXPECT_NEAR(b.x1 - b.x0 + 1, h.advance + h.w, 2);
  EXPECT_LT(b.y1, 5 + font->Height());

  // Turned half round about its drawing point, the text lies up and to the left of it.
  plat::Cls();
  plat::SetRotation(180);
  plat::DrawText("HH", 40, 28);
  b = LitBox();
  EXPECT_LE(b.x1, 40);
  EXPECT_LE(b.y1, 28);
  EXPECT_GE(b.x0, 40 - font->TextWidth("HH") - 1);

  // Tinted: only the red channel lights up.
  plat::ResetDrawState();
  plat::Cls();
  plat::SetColor(255, 0, 0);
  plat::DrawText("H", 2, 2);
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(0, 0, 64, 32, px));
  int red = 0, other = 0;
  for (size_t i = 0; i < px.size(); i += 4) {
    // Each comparison adds 0 or 1. The frame was cleared to black, so any green or blue would have
    // to come from the tinted glyph.
    red += px[i] > 200;
    other += px[i + 1] > 0 || px[i + 2] > 0;
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
  plat::SetImageFont(nullptr);
  plat::CloseGraphics();
  plat::SetHeadlessDisplay(nullptr);
}
