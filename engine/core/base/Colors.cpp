// Packed colours, colour helpers and the engine's colour constants.
#include "engine/core/base/Colors.h"

#include <cstdint>

#include "engine/core/base/Convert.h"

// Converts between packed 32-bit colours and TRGB values, and builds the shared colour constants.
// Both directions work on uint32_t, so a set top alpha bit causes no sign trouble in the shifts.
void RGBFromARGB(TRGB& target, int argb) {
  const auto v = static_cast<uint32_t>(argb);
  target.b = static_cast<int>(v & 0xFF);
  target.g = static_cast<int>((v >> 8) & 0xFF);
  target.r = static_cast<int>((v >> 16) & 0xFF);
  target.a = static_cast<float>((v >> 24) & 0xFF) / 255.0f;
}

int RGBToARGB(const TRGB& color) {
  // Truncation makes alpha 0.5 become 127, which unpacks to about 0.498. The masks wrap instead of
  // clamping, so a channel of 256 packs as 0.
  const auto alpha = static_cast<uint32_t>(TruncToInt(static_cast<double>(color.a) * 255)) & 0xFF;
  const uint32_t v = alpha << 24 | (static_cast<uint32_t>(color.r) & 0xFF) << 16 |
                     (static_cast<uint32_t>(color.g) & 0xFF) << 8 | (static_cast<uint32_t>(color.b) & 0xFF);
  return static_cast<int>(v);
}

std::shared_ptr<TRGB> InvertRGB(const TRGB& color) { return NewRGB(255 - color.r, 255 - color.g, 255 - color.b); }

std::shared_ptr<TRGB> ColorWhite, ColorRed, ColorGreen, ColorBlue, ColorYellow, ColorMagenta, ColorCyan, ColorOrange,
    ColorBlack, ColorBlack2;

// Points the constants at new objects; a pointer copied earlier keeps the old one.
void InitEngineColors() {
  ColorWhite = NewRGB(255, 255, 255);
  ColorRed = NewRGB(255, 0, 0);
  ColorGreen = NewRGB(0, 255, 0);
  ColorBlue = NewRGB(0, 0, 255);
  ColorYellow = NewRGB(255, 255, 0);
  ColorMagenta = NewRGB(255, 0, 255);
  ColorCyan = NewRGB(0, 255, 255);
  ColorOrange = NewRGB(255, 155, 55);
  ColorBlack = NewRGB(0, 0, 0);
  ColorBlack2 = NewRGB(0, 0, 0);
}

namespace {
// The colours hold their values from program start; InitEngineColors makes them anew.
[[maybe_unused]] const bool EngineColorsMade = (InitEngineColors(), true);
} // namespace
