// Drawing helpers: Bezier line strips, image bars, rectangle outlines, fitting scales, colour
// blends and plain text.
#include "engine/core/assets/DrawHelpers.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "platform/Draw.h"
#include "platform/Font.h"
#include "platform/Utf8.h"

// Approximates the curve with twenty straight chords. Each piece runs from t to t + 0.05, so the
// last one goes from 0.95 to 1 and reaches the end point. Taking t from i instead of adding it up
// keeps rounding errors from growing.
void DrawBezierQuadLine(float sx, float sy, float ex, float ey, float cx, float cy) {
  for (int i = 0; i < 20; ++i) {
    const double t = i * 0.05, u = t + 0.05;
    plat::DrawLine(static_cast<float>(BezierQuad(sx, ex, cx, t)), static_cast<float>(BezierQuad(sy, ey, cy, t)),
                   static_cast<float>(BezierQuad(sx, ex, cx, u)), static_cast<float>(BezierQuad(sy, ey, cy, u)));
  }
}

void DrawBezierCubicLine(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y) {
  for (int i = 0; i < 20; ++i) {
    const double t = i * 0.05, u = t + 0.05;
    plat::DrawLine(static_cast<float>(BezierCubic(sx, ex, c1x, c2x, t)),
                   static_cast<float>(BezierCubic(sy, ey, c1y, c2y, t)),
                   static_cast<float>(BezierCubic(sx, ex, c1x, c2x, u)),
                   static_cast<float>(BezierCubic(sy, ey, c1y, c2y, u)));
  }
}

// Shows only the given fraction of the image, cropped rather than squeezed: target and source are
// cut by the same share. Kinds 0 and 1 keep the left or top part; kinds 2 and 3 keep the right or
// bottom part and move both origins by the hidden share. With W = 200, w = 100 and fraction 0.25,
// kind 2 draws 50 wide at x + 150 from source column 75. Any other kind draws nothing.
void DrawImageBar(const TAppImagePtr& image, float x, float y, float fraction, int kind) {
  if (!image) return;
  // Destination in the image's scaled size, source in its own pixels.
  const float W = static_cast<float>(AppImageWidth(image, 0)), H = static_cast<float>(AppImageHeight(image, 0));
  const float w = static_cast<float>(AppImageWidth(image, 1)), h = static_cast<float>(AppImageHeight(image, 1));
  const float f = fraction, g = 1 - fraction;
  switch (kind) {
    case 0: DrawAppImageSub(image, x, y, W * f, H, 0, 0, w * f, h, 0, 0); break;
    case 1: DrawAppImageSub(image, x, y, W, H * f, 0, 0, w, h * f, 0, 0); break;
    case 2: DrawAppImageSub(image, x + W * g, y, W * f, H, w * g, 0, w * f, h, 0, 0); break;
    case 3: DrawAppImageSub(image, x, y + H * g, W, H * f, 0, h * g, w, h * f, 0, 0); break;
    default: break;
  }
}

// The four bars are one unit thick and lie inside the box, hence the - 1 on the right and bottom
// positions.
void DrawRectOutline(float x, float y, float w, float h) {
  plat::DrawRect(x, y, 1, h - 1);
  plat::DrawRect(x, y, w - 1, 1);
  plat::DrawRect(x + w - 1, y, 1, h - 1);
  plat::DrawRect(x, y + h - 1, w - 1, 1);
}

// May be empty; calling an empty std::function throws, so DrawTextOutlined tests it before each
// use.
std::function<void(const std::string&, float, float)> LoaderTextDrawer;

// Draws the text four times in black, shifted one unit diagonally, then once on top in the
// caller's colour. The state is copied before it is changed so that this colour survives. Only the
// colour is set back here; alpha, blend, scale and rotation keep the values set below.
void DrawTextOutlined(const std::string& text, float x, float y) {
  plat::DrawState& ds = plat::GetDrawState();
  const plat::DrawState saved = ds;
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  const float off[4][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  if (LoaderTextDrawer)
    for (const auto& o : off) LoaderTextDrawer(text, x + o[0], y + o[1]);
  plat::SetColor(saved.r, saved.g, saved.b);
  if (LoaderTextDrawer) LoaderTextDrawer(text, x, y);
}

// A 6 by 6 black square under a 4 by 4 one in the current colour leaves a border one unit wide,
// centred on the point.
void DrawPointMarker(float x, float y) {
  const plat::DrawState saved = plat::GetDrawState();
  plat::SetColor(0, 0, 0);
  plat::DrawRect(x - 3, y - 3, 6, 6);
  plat::SetColor(saved.r, saved.g, saved.b);
  plat::DrawRect(x - 2, y - 2, 4, 4);
}

namespace {

// Upper bound on the pieces per curve: DrawCurveSteps raises smaller steps to 1 / 10000, so a tiny
// step cannot make the loop run almost endlessly.
constexpr int kMaxCurvePieces = 10000;

template <class Point>
void DrawCurveSteps(float step, Point point) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(step > 0)) return;
  const double dt = std::max(static_cast<double>(step), 1.0 / kMaxCurvePieces);
  double t = 0;
  float px = 0, py = 0;
  point(0.0, px, py);
  while (t < 1) {
    // Clamping to 1 makes the last piece end exactly on the curve's end and stops the loop. A step
    // of 0.3 gives points at 0.3, 0.6, 0.9 and 1, the last piece being shorter; a step of 1 or
    // more gives a single line.
    t = std::min(1.0, t + dt);
    float qx = 0, qy = 0;
    point(t, qx, qy);
    plat::DrawLine(px, py, qx, qy);
    px = qx;
    py = qy;
  }
}

float Trunc(float v) { return static_cast<float>(TruncToInt(v)); }

int Width(std::string_view text) { return plat::TextWidth(text); }

// The text from code point i to its end.
std::string_view TailFrom(const std::string& text, size_t i) {
  return std::string_view(text).substr(plat::Utf8Offset(text, i));
}

// Ignores letter case and surrounding blanks; any unknown name counts as left, 0.
int AlignOfName(const std::string& name) {
  const std::string n = plat::UpperAscii(TrimText(name));
  if (n == "CENTER") return 1;
  if (n == "RIGHT") return 2;
  if (n == "JUSTIFY") return 3;
  return 0;
}

// Lines of the wrapped text, each a list of words.
std::vector<std::vector<std::string>> WrapWords(const std::string& text, float width) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> line;
  std::string lineText;
  // Explode drops an empty last piece, so the added blank makes even an empty text yield one empty
  // word and thus one line. Double blanks inside the text yield empty words, which keep the extra
  // spacing.
  for (const std::string& word : Explode(text + " ", " ")) {
    const std::string candidate = line.empty() ? word : lineText + " " + word;
    // The first word of a line is accepted without measuring, so a word wider than the box gets a
    // line of its own instead of leaving an empty line before it.
    if (!line.empty() && static_cast<float>(Width(candidate)) > width) {
      lines.push_back(line);
      line.clear();
      lineText = word;
    } else {
      lineText = candidate;
    }
    line.push_back(word);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

float LineHeight(float lineSpacing) { return static_cast<float>(plat::TextHeight()) + lineSpacing; }

// Calls draw(line, left x, line width, top y) for every wrapped line; returns the height.
template <class Draw>
int ForEachWrappedLine(const std::string& text, float x, float y, float width, int align, const TAppFontPtr& font,
                       float lineSpacing, Draw draw) {
  // The font must be set before anything is measured, since line height and word widths come from
  // the platform's current font. Without a font the current one is used.
  if (font) SetFontOf(font);
  const float lh = LineHeight(lineSpacing);
  const auto lines = WrapWords(text, width);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string s = Joined(lines[i]);
    const float w = static_cast<float>(Width(s));
    float left = x;
    if (align == 1) left = x + width / 2 - w / 2;
    else if (align == 2) left = x + width - w;
    draw(lines[i], s, left, w, y + lh * static_cast<float>(i), i + 1 == lines.size());
  }
  // Line spacing is counted after the last line too: three lines of height 16 with spacing 2 give
  // 54.
  return TruncToInt(lh * static_cast<float>(lines.size()));
}

} // namespace

void DrawBezierQuadSteps(float sx, float sy, float ex, float ey, float cx, float cy, float step) {
  DrawCurveSteps(step, [&](double t, float& x, float& y) {
    x = static_cast<float>(BezierQuad(sx, ex, cx, t));
    y = static_cast<float>(BezierQuad(sy, ey, cy, t));
  });
}

void DrawBezierCubicSteps(float sx, float sy, float ex, float ey, float c1x, float c1y, float c2x, float c2y,
                          float step) {
  DrawCurveSteps(step, [&](double t, float& x, float& y) {
    x = static_cast<float>(BezierCubic(sx, ex, c1x, c2x, t));
    y = static_cast<float>(BezierCubic(sy, ey, c1y, c2y, t));
  });
}

// CountCorners runs before the corners are read. A box with no width and no height becomes a
// single 1 by 1 rectangle instead of four zero-length lines. Scale and rotation stay reset
// afterwards.
int DrawDimRect(TDim& d) {
  d.CountCorners();
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  if (d.w == 0 && d.h == 0) {
    plat::DrawRect(d.x1, d.y1, 1, 1);
    return 1;
  }
  plat::DrawLine(d.x1, d.y1, d.x2, d.y1);
  plat::DrawLine(d.x2, d.y1, d.x2, d.y2);
  plat::DrawLine(d.x2, d.y2, d.x1, d.y2);
  plat::DrawLine(d.x1, d.y2, d.x1, d.y1);
  return 1;
}

// Only shrinks, never enlarges, and leaves the result set as the drawing scale. A 400 by 100 image
// in a 200 by 80 box has ratios 0.5 and 0.8; the smaller one wins and gives 200 by 50.
float FitScale(const TAppImagePtr& image, float width, float height) {
  float scale = 1;
  const float w = static_cast<float>(AppImageWidth(image, 0)), h = static_cast<float>(AppImageHeight(image, 0));
  if (w > width || h > height) {
    const float rw = w > width && w > 0 ? width / w : 1;
    const float rh = h > height && h > 0 ? height / h : 1;
    scale = std::min(rw, rh);  // the whole image inside the box
  }
  plat::SetScale(scale, scale);
  return scale;
}

// Blends each channel separately and cuts the fraction: from 200 to 100 at t = 0.25 gives 175. t
// is not limited here, so values outside 0 to 1 go beyond the two colours.
void SetColorLerp(const TRGB& from, const TRGB& to, float t) {
  auto mix = [t](int a, int b) { return TruncToInt(a + static_cast<double>(t) * (b - a)); };
  plat::SetColor(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b));
}

// Returns a code point index, not a byte offset. Trying starts from the front, so the first fit is
// the longest tail; if none fits, the last code point is chosen, and an empty text gives 0.
size_t VisibleTailStart(const std::string& text, int width) {
  const size_t n = plat::Utf8Length(text);
  for (size_t i = 0; i < n; ++i)
    if (Width(TailFrom(text, i)) <= width) return i;
  return n ? n - 1 : 0;
}

std::string DrawShortenedText(const std::string& text, float x, float y, int width) {
  std::string shown;
  if (Width(text) <= width) {
    shown = text;
  } else {
    const size_t n = plat::Utf8Length(text);
    // Drops code points from the front, so the end of the text stays visible behind the dots. If
    // not even the last one fits with the dots, shown stays empty, and an empty text is drawn and
    // returned.
    for (size_t i = 0; i < n && shown.empty(); ++i) {
      const std::string candidate = ".." + std::string(TailFrom(text, i));
      if (Width(candidate) <= width) shown = candidate;
    }
  }
  plat::DrawText(shown, Trunc(x), Trunc(y));
  return shown;
}

std::string ShortenWithDots(const std::string& text, int width) {
  if (Width(text) <= width) return text;
  // Keeps the beginning, cutting whole code points so that no UTF-8 sequence is split. For "Hello"
  // it tries "Hell..", then "Hel.." and so on; the bare dots are returned even when they are too
  // wide.
  for (size_t n = plat::Utf8Length(text); n > 0; --n) {
    const std::string candidate = text.substr(0, plat::Utf8Offset(text, n - 1)) + "..";
    if (Width(candidate) <= width) return candidate;
  }
  return "..";
}

void DrawTextUnscaled(const std::string& text, float x, float y) {
  plat::SetScale(1, 1);
  plat::DrawText(text, Trunc(x), Trunc(y));
}

int DrawWrappedText(const std::string& text, float x, float y, float width, int align, const TAppFontPtr& font,
                    float lineSpacing) {
  return ForEachWrappedLine(
      text, x, y, width, align, font, lineSpacing,
      [&](const std::vector<std::string>& words, const std::string& s, float left, float, float top, bool last) {
        // Justifying needs at least two words, as the gap is divided by their count minus one. The
        // last line stays left-aligned.
        if (align != 3 || last || words.size() < 2) {
          plat::DrawText(s, Trunc(align == 3 ? x : left), Trunc(top));
          return;
        }
        int sum = 0;
        for (const std::string& w : words) sum += Width(w);
        // Words of 50, 40 and 50 in a width of 200 leave gaps of 30, so they start at x, x + 80
        // and x + 150 and end flush at x + 200. The position is truncated only for drawing, so the
        // cut fractions do not add up.
        const float gap = (width - static_cast<float>(sum)) / static_cast<float>(words.size() - 1);
        float at = x;
        for (const std::string& w : words) {
          plat::DrawText(w, Trunc(at), Trunc(top));
          at += static_cast<float>(Width(w)) + gap;
        }
      });
}

// Runs the same wrapping with a callback that draws nothing, so the height matches DrawWrappedText
// for equal text, width, font and spacing. It still switches the font when one is given.
int WrappedTextHeight(const std::string& text, float width, const std::string& alignName, const TAppFontPtr& font,
                      float lineSpacing) {
  return ForEachWrappedLine(text, 0, 0, width, AlignOfName(alignName), font, lineSpacing,
                            [](const std::vector<std::string>&, const std::string&, float, float, float, bool) {});
}

namespace {

int LineThroughWrappedText(const std::string& text, float x, float y, float width, const std::string& alignName,
                           const TAppFontPtr& font, float lineSpacing, float atHeight) {
  const int align = AlignOfName(alignName);
  return ForEachWrappedLine(
      text, x, y, width, align, font, lineSpacing,
      [&](const std::vector<std::string>&, const std::string&, float left, float w, float top, bool) {
        // Only left-aligned and centred text gets lines; the height is returned for every
        // alignment.
        if (align != 0 && align != 1) return;
        // atHeight is a share of the text height measured from the line's top: with top 100 and
        // height 20, 1.0 puts the line at 120 and 0.55 at 111.
        const float ly = Trunc(top + static_cast<float>(plat::TextHeight()) * atHeight);
        plat::DrawLine(Trunc(left), ly, Trunc(left + w), ly);
      });
}

} // namespace

int UnderlineWrappedText(const std::string& text, float x, float y, float width, const std::string& alignName,
                         const TAppFontPtr& font, float lineSpacing) {
  return LineThroughWrappedText(text, x, y, width, alignName, font, lineSpacing, 1.0f);
}

int StrikeWrappedText(const std::string& text, float x, float y, float width, const std::string& alignName,
                      const TAppFontPtr& font, float lineSpacing) {
  return LineThroughWrappedText(text, x, y, width, alignName, font, lineSpacing, 0.55f);
}
