// PNG and JPEG decoding and encoding.
#include "platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

using plat::Pixels;

namespace {

// Builds a picture with gradients in red and green and a checkerboard of alpha 64 and 255. Both
// sides must be at least 2, since the gradients divide by w - 1 and h - 1.
Pixels Pattern(int w, int h) {
  Pixels p;
  p.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = p.At(x, y);
      // With w = 7, column 3 gives 3 * 255 / 6 = 127, and the last column gives 255.
      px[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      px[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      px[2] = 128;
      px[3] = static_cast<uint8_t>((x + y) % 2 ? 255 : 64);
    }
  return p;
}

} // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha) {
  const Pixels src = Pattern(7, 5);
  std::string bytes;
  ASSERT_TRUE(plat::EncodePng(src, bytes));
  EXPECT_TRUE(plat::LooksLikeImage(bytes));
  Pixels back;
  ASSERT_TRUE(plat::DecodeImage(bytes, back));
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 5);
  // PNG is lossless, so the bytes must match exactly, including colours under an alpha of 64.
  EXPECT_EQ(back.rgba, src.rgba);
  EXPECT_TRUE(back.sourceHasAlpha);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
  Pixels src;
  src.Resize(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* px = src.At(x, y);
      // Two flat halves meet at x 16; the columns compared later, 3 and 28, lie well away from
      // that edge, where JPEG loses most.
      px[0] = x < 16 ? 200 : 20;
      px[1] = 100;
      px[2] = x < 16 ? 30 : 220;
      px[3] = 10;  // dropped by JPEG
    }
  std::string bytes;
  ASSERT_TRUE(plat::EncodeJpeg(src, 75, bytes));
  Pixels back;
  ASSERT_TRUE(plat::DecodeImage(bytes, back));
  ASSERT_EQ(back.width, 32);
  ASSERT_EQ(back.height, 16);
  EXPECT_FALSE(back.sourceHasAlpha);
  for (int x : {3, 28}) {
    const uint8_t* a = src.At(x, 8);
    const uint8_t* b = back.At(x, 8);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 12) << "x=" << x << " c=" << c;
    EXPECT_EQ(b[3], 255);
  }
}

TEST(ImageCodec, BrokenInputFailsCleanly) {
  std::string png;
  ASSERT_TRUE(plat::EncodePng(Pattern(20, 20), png));
  std::string jpg;
  Pixels big = Pattern(40, 40);
  ASSERT_TRUE(plat::EncodeJpeg(big, 75, jpg));
  const std::string cases[] = {
      "",
      "not an image at all",
      png.substr(0, 8),
      png.substr(0, png.size() / 2),
      jpg.substr(0, 3),
      jpg.substr(0, 40),
  };
  for (const std::string& c : cases) {
    // Starts out filled, so the Empty check proves that a failed decode clears old pixels.
    Pixels out = Pattern(2, 2);
    EXPECT_FALSE(plat::DecodeImage(c, out)) << c.size();
    EXPECT_TRUE(out.Empty());
  }
  // Damaged body: flip bytes in the middle of the compressed data.
  std::string bad = png;
  // Starts after the signature and header chunk (8 + 25 bytes) and spares the last 12, the length
  // of the closing chunk, so the file still begins and ends like a PNG.
  for (size_t i = 40; i < bad.size() - 12; i += 3) bad[i] = static_cast<char>(bad[i] ^ 0x5A);
  Pixels out;
  EXPECT_FALSE(plat::DecodeImage(bad, out));
  std::string empty;
  EXPECT_FALSE(plat::EncodePng(Pixels{}, empty));
  EXPECT_FALSE(plat::EncodeJpeg(Pixels{}, 75, empty));
}
