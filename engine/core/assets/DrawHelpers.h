// Drawing helpers in virtual pixels: Bezier curves as line strips, part of an image as a bar,
// and rectangle outlines, all with the current drawing state.
#pragma once
#include <functional>
#include <string>
#include "engine/core/assets/Images.h"

// Lines between the curve's points at t = 0, 0.05, 0.10, ... up to its end.
void DrawBezierQuadLine(float startX, float startY, float endX, float endY, float controlX, float controlY);
void DrawBezierCubicLine(float startX, float startY, float endX, float endY, float control1X, float control1Y,
                         float control2X, float control2Y);
// The left (kind 0), top (1), right (2) or bottom (3) part of the image, `fraction` of its
// scaled size, drawn where that part lies when the whole image is drawn at (x, y).
void DrawImageBar(const TAppImagePtr& image, float x, float y, float fraction, int kind);
// Four one-pixel rectangles along the edges of (x, y, w, h).
void DrawRectOutline(float x, float y, float w, float h);

// The text four times in black around (x, y), then at (x, y) in the current colour.
void DrawTextOutlined(const std::string& text, float x, float y);
// A black 6 x 6 square with a 4 x 4 square of the current colour inside, centred on (x, y).
void DrawPointMarker(float x, float y);
// Draws a text with the default font at (x, y); set by the font layer (nothing is drawn without it).
extern std::function<void(const std::string&, float, float)> LoaderTextDrawer;
