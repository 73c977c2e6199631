// Drawing helpers in virtual pixels: Bezier curves as line strips, part of an image as a bar,
// rectangle outlines, fitting scales, colour blends and plain text (shortened, wrapped), all
// with the current drawing state.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/assets/Fonts.h"
#include "engine/core/assets/Images.h"
#include "engine/core/base/Values.h"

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
// The curve as lines between its points at t = 0, step, 2 step, ... and 1. A step that is not
// positive draws nothing; more than 10,000 pieces are drawn as 10,000.
void DrawBezierQuadSteps(float startX, float startY, float endX, float endY, float controlX, float controlY,
                         float step);
void DrawBezierCubicSteps(float startX, float startY, float endX, float endY, float control1X, float control1Y,
                          float control2X, float control2Y, float step);
// The rectangle's outline (its corners computed first) at draw scale 1 and rotation 0; a point
// (w and h 0) is one pixel. 1.
int DrawDimRect(TDim& dim);
// The draw scale (the same on both axes) that fits the image's scaled size into width x height,
// the smaller of the two ratios (1 when it fits); the scale is set and returned.
float FitScale(const TAppImagePtr& image, float width, float height);
// Drawing colour := from + t (to - from), each channel truncated.
void SetColorLerp(const TRGB& from, const TRGB& to, float t);

// Plain text in the drawing font (positions truncated to whole pixels).
// The smallest code-point index from which the rest of the text is at most `width` wide: 0 when
// all of it fits, the last index when not even the last character fits.
size_t VisibleTailStart(const std::string& text, int width);
// Draws the text when it fits the width, else ".." and the longest tail that fits with it
// ("" when none does); returns what was drawn.
std::string DrawShortenedText(const std::string& text, float x, float y, int width);
// The text when it fits the width, else its longest head that fits with ".." behind it, and "..".
std::string ShortenWithDots(const std::string& text, int width);
// At draw scale 1, 1.
void DrawTextUnscaled(const std::string& text, float x, float y);
// Text broken into lines at blanks to fit `width` (a word too wide for a line has a line of its
// own) and drawn from (x, y): align 0 left, 1 centre, 2 right, 3 justified (the last line left).
// The font, when given, becomes the drawing font. Returns the height: lines x (the font's line
// height + lineSpacing).
int DrawWrappedText(const std::string& text, float x, float y, float width, int align, const TAppFontPtr& font,
                    float lineSpacing);
// The same with the alignment by name ("LEFT", "CENTER", "RIGHT", "JUSTIFY"; others: left).
int WrappedTextHeight(const std::string& text, float width, const std::string& alignName, const TAppFontPtr& font,
                      float lineSpacing);
// One line under (or through) each wrapped line instead of the text; left and centre only.
int UnderlineWrappedText(const std::string& text, float x, float y, float width, const std::string& alignName,
                         const TAppFontPtr& font, float lineSpacing);
int StrikeWrappedText(const std::string& text, float x, float y, float width, const std::string& alignName,
                      const TAppFontPtr& font, float lineSpacing);
