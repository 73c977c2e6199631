// Packed colours, colour helpers and the engine's ten colour constants.
#pragma once
#include <memory>

#include "engine/core/base/Values.h"

// b := bits 0-7, g := bits 8-15, r := bits 16-23, alpha := bits 24-31 / 255.
void RGBFromARGB(TRGB& target, int argb);
// (alpha × 255 truncated) << 24 | r << 16 | g << 8 | b, each masked to its byte.
int RGBToARGB(const TRGB& color);
// 255 - r, 255 - g, 255 - b; alpha, position and Index at their defaults.
std::shared_ptr<TRGB> InvertRGB(const TRGB& color);

// Alpha 1, position 1 and Index 0 each. They hold their colours from program start;
// InitEngineColors (engine start-up) makes them anew.
extern std::shared_ptr<TRGB> ColorWhite, ColorRed, ColorGreen, ColorBlue, ColorYellow, ColorMagenta, ColorCyan,
    ColorOrange, ColorBlack, ColorBlack2;
void InitEngineColors();
