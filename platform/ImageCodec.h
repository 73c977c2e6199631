// Image decoding (PNG, JPEG) into RGBA8 pixels and JPEG encoding for screenshots.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// An RGBA8 image, rows top to bottom, 4 bytes per pixel, no padding.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool sourceHasAlpha = true;  // false for a decoded picture without an alpha channel (JPEG, RGB PNG)

  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  void Resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  }
};

// Decodes PNG or JPEG bytes (told apart by their signature) into RGBA8.
// False (and `out` emptied) on unknown, damaged or oversized data; never throws.
bool DecodeImage(std::string_view bytes, Pixels& out);
// True when the bytes start like a PNG or a JPEG file.
bool LooksLikeImage(std::string_view bytes);

// Encodes RGB of the pixels as a baseline JPEG (alpha dropped). False on failure.
bool EncodeJpeg(const Pixels& pixels, int quality, std::string& out);
// Encodes the pixels as an RGBA PNG (tests, tools). False on failure.
bool EncodePng(const Pixels& pixels, std::string& out);

// Largest width or height, and largest pixel count, accepted when decoding.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 32LL << 20;

} // namespace plat
