// Drawing helpers in virtual pixels: Bezier curves as line strips, part of an image as a bar,
// and rectangle outlines, all with the current drawing state.
#pragma once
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
