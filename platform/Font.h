// Image fonts: TrueType files rasterised by FreeType into a glyph atlas at one pixel size.
// Metrics (text width and height) need no renderer; drawing uses the draw state.
// "INCBIN::" names fonts compiled into the program; DefaultFont() is the engine's own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Image.h"

namespace plat {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;  // cell in the atlas
  int left = 0, top = 0;           // bitmap offset from the pen: right, and up from the baseline
  int advance = 0;                 // whole pixels to the next pen position
};

class ImageFont {
 public:
  ~ImageFont();
  ImageFont(const ImageFont&) = delete;
  ImageFont& operator=(const ImageFont&) = delete;

  // A font from TrueType bytes at `pixelSize` (1-512). Null for unreadable data.
  static std::shared_ptr<ImageFont> FromBytes(std::string bytes, int pixelSize);

  int Size() const { return size_; }
  int Ascent() const { return ascent_; }
  int Height() const { return height_; }  // line height: ascent + descent
  // Width of a line of UTF-8 text: the sum of its glyphs' advances (control characters: 0).
  int TextWidth(std::string_view utf8);
  // The glyph of a code point, rasterised on first use (the font's missing-glyph box when absent).
  const Glyph& GetGlyph(char32_t cp);
  // The atlas of every glyph rasterised so far (white, coverage in alpha).
  Image& Atlas();

 private:
  ImageFont() = default;
  struct Face;
  std::unique_ptr<Face> face_;
  std::string bytes_;
  int size_ = 0, ascent_ = 0, height_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Pixels atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  ImagePtr atlasImage_;  // rebuilt when glyphs were added
};
using ImageFontPtr = std::shared_ptr<ImageFont>;

// Loads a font file (path found ignoring case), a "zip::" package entry or an "INCBIN::" name
// at a pixel size. Null when it cannot be read or is no font.
ImageFontPtr LoadImageFont(const std::string& url, int pixelSize);
// Bytes of a file compiled into the program ("DejaVuSans.ttf"), by name ignoring case.
bool GetBuiltinFile(std::string_view name, std::string_view& bytes);
// The engine's built-in font for its own texts (console, outlined texts, messages).
ImageFontPtr DefaultFont();
constexpr int kDefaultFontSize = 16;
constexpr const char* kDefaultFontUrl = "INCBIN::DejaVuSans.ttf";

// The drawing font (the default font when none was set or null is given).
void SetImageFont(ImageFontPtr font);
ImageFontPtr GetImageFont();
// Draws one line of UTF-8 text with its top left at the draw state's handle from (x, y),
// in the drawing font, transformed, tinted and blended by the draw state.
void DrawText(std::string_view utf8, float x, float y);
// Glyph quads of many texts in one font, submitted in one geometry call: the texts take
// their places when added (draw state transform at that moment) and their colour, alpha and
// blend from the draw state when flushed.
class TextBatch {
 public:
  // Adds one line of UTF-8 text where DrawText would draw it, in the drawing font. A text in
  // another font than the batch holds flushes the batch first.
  void Add(std::string_view utf8, float x, float y);
  // Draws every quad added, then empties the batch.
  void Flush();
  int Quads() const { return static_cast<int>(quads_.size()); }
  // Geometry calls made by every batch so far (benchmarks and tests count them).
  static long Submissions();
  // Glyph quads drawn by every batch so far.
  static long QuadsSubmitted();

 private:
  struct Quad {
    float x[4], y[4];
    int gx, gy, gw, gh;  // glyph cell in atlas pixels (the atlas may grow until the flush)
  };
  ImageFontPtr font_;
  std::vector<Quad> quads_;
};

// Metrics of the drawing font.
int TextWidth(std::string_view utf8);
int TextHeight();

} // namespace plat
