// Image fonts through FreeType: glyphs rasterised on demand into a shelf-packed atlas.
#include "platform/Font.h"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/Draw.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

namespace plat {

// Turns text into textured quads cut from FreeType glyph bitmaps, which each font packs into one
// atlas. GetGlyph renders a character on first use, records its place and drops the cached atlas
// image, which Atlas builds again when next asked. TextBatch gathers transformed quads for one
// font, and Flush submits them in a single DrawGeometry call; DrawText does both for one string.
// Drawing and the free measuring functions share the font set by SetImageFont, falling back to the
// default one. Face closes its FreeType handle when its font goes away.
struct ImageFont::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

// Set up once on first use; a failure stays null and makes FromBytes refuse every font.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}

// Heights only double, so growth stops at the last doubling that fits: size 20 starts at 80 and
// can reach 5120, as 10240 would exceed this.
constexpr int kMaxAtlasHeight = 8192;

// Room for about twelve glyphs of full size in a row, as a power of two: size 32 needs 384 and
// gets 512, while size 512 stops at 4096.
int AtlasWidthFor(int size) {
  int w = 256;
  while (w < size * 12 && w < 4096) w *= 2;
  return w;
}

ImageFontPtr gFont;  // the drawing font; null means the default one

} // namespace

// Defined here because destroying the face needs the complete Face type.
ImageFont::~ImageFont() = default;

ImageFontPtr ImageFont::FromBytes(std::string bytes, int pixelSize) {
  if (pixelSize < 1 || pixelSize > 512 || bytes.empty() || !Library()) return nullptr;
  ImageFontPtr f(new ImageFont());
  // FreeType reads from this buffer for as long as the face is open, so the font takes the bytes
  // over before opening it.
  f->bytes_ = std::move(bytes);
  f->face_ = std::make_unique<Face>();
  if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(f->bytes_.data()),
                         static_cast<FT_Long>(f->bytes_.size()), 0, &f->face_->face) != 0) {
    f->face_->face = nullptr;
    return nullptr;
  }
  FT_Face face = f->face_->face;
  // Fonts holding only fixed-size bitmaps are refused.
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
  f->size_ = pixelSize;
  // The metrics are in 64ths of a pixel and adding 63 rounds up: 1000 becomes 16. The descender is
  // negative below the baseline, so it is negated first: -250 becomes 4, for a height of 20.
  f->ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  f->height_ = std::max(1, f->ascent_ + descent);
  f->atlas_.Resize(AtlasWidthFor(pixelSize), std::max(64, pixelSize * 4));
  // Colour is white everywhere and only the alpha byte carries the glyph shapes, so filtering at
  // an edge does not mix in a dark colour.
  for (int i = 0; i < f->atlas_.width * f->atlas_.height; ++i) std::memset(&f->atlas_.rgba[i * 4], 255, 3);
  // Rendering printable ASCII up front spares ordinary text from rebuilding the atlas image.
  for (char32_t c = 32; c < 127; ++c) f->GetGlyph(c);
  return f;
}

// Failures are stored as well, as a glyph without a bitmap, so each character is tried only once.
const Glyph& ImageFont::GetGlyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  FT_Face face = face_->face;
  if (cp >= 32 && FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Rounded to the nearest pixel from 64ths: 600 becomes 9.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && w + 1 <= atlas_.width) {
      // Glyphs fill shelves from left to right; a full shelf is closed below its tallest glyph and
      // the next one starts at the left.
      if (shelfX_ + w + 1 > atlas_.width) {
        shelfX_ = 0;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
      }
      // Only the height grows, so the rows keep their length, one copy moves them all, and the
      // pixel positions already handed out stay right.
      while (shelfY_ + h + 1 > atlas_.height && atlas_.height * 2 <= kMaxAtlasHeight) {
        Pixels bigger;
        bigger.Resize(atlas_.width, atlas_.height * 2);
        for (int i = 0; i < bigger.width * bigger.height; ++i) std::memset(&bigger.rgba[i * 4], 255, 3);
        std::memcpy(bigger.rgba.data(), atlas_.rgba.data(), atlas_.rgba.size());
        atlas_ = std::move(bigger);
      }
      // Once the atlas is full, a glyph keeps its advance but gets no bitmap place, leaving a gap
      // in the text.
      if (shelfY_ + h + 1 <= atlas_.height) {
        // One pixel is left free before each glyph so that filtering does not pick up its
        // neighbour: a 10-wide first glyph fills columns 1 to 10 and the next starts at 12.
        g.x = shelfX_ + 1;
        g.y = shelfY_ + 1;
        g.w = w;
        g.h = h;
        for (int row = 0; row < h; ++row) {
          // Rows in FreeType's bitmap are `pitch` bytes apart, which can differ from the width.
          const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
          for (int col = 0; col < w; ++col) atlas_.At(g.x + col, g.y + row)[3] = src[col];
        }
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
        // The cached image lacks the new glyph, so Atlas has to make another.
        atlasImage_.reset();
      }
    }
  }
  return glyphs_.emplace(cp, g).first->second;
}

// Sums the same advances that move the pen in TextBatch::Add, without kerning. Measuring can add
// glyphs to the atlas.
int ImageFont::TextWidth(std::string_view utf8) {
  int w = 0;
  for (char32_t cp : Utf8ToCodePoints(utf8)) w += GetGlyph(cp).advance;
  return w;
}

Image& ImageFont::Atlas() {
  if (!atlasImage_) atlasImage_ = Image::FromPixels(atlas_, IMAGE_FILTERED);
  return *atlasImage_;
}

ImageFontPtr LoadImageFont(const std::string& url, int pixelSize) {
  constexpr std::string_view kIncbin = "INCBIN::";
  // The prefix matches in any letter case and must be followed by a name.
  if (url.size() > kIncbin.size() && EqualsIgnoreCase(std::string_view(url).substr(0, kIncbin.size()), kIncbin)) {
    std::string_view bytes;
    if (!GetBuiltinFile(std::string_view(url).substr(kIncbin.size()), bytes)) return nullptr;
    return ImageFont::FromBytes(std::string(bytes), pixelSize);
  }
  std::string bytes;
  if (url.empty() || !LoadUrlBytes(url, bytes)) return nullptr;
  return ImageFont::FromBytes(std::move(bytes), pixelSize);
}

// Loaded on first use and only once; if that fails, null is kept.
ImageFontPtr DefaultFont() {
  static ImageFontPtr font = LoadImageFont(kDefaultFontUrl, kDefaultFontSize);
  return font;
}

void SetImageFont(ImageFontPtr font) { gFont = std::move(font); }

ImageFontPtr GetImageFont() { return gFont ? gFont : DefaultFont(); }

namespace {
long gSubmissions = 0;
long gQuads = 0;
}  // namespace

// The handle and transform are applied here, but alpha and blend mode are read in Flush, so flush
// before changing those two.
void TextBatch::Add(std::string_view utf8, float x, float y) {
  const ImageFontPtr font = GetImageFont();
  if (!font || utf8.empty()) return;
  // One submission can use only one atlas, so quads of another font go out first.
  if (font_ && font_ != font) Flush();
  font_ = font;
  const DrawState& st = GetDrawState();
  const float hx0 = st.handleX, hy0 = st.handleY;
  int pen = 0;
  for (char32_t cp : Utf8ToCodePoints(utf8)) {
    const Glyph& g = font->GetGlyph(cp);
    // Spaces and glyphs without a bitmap add no quad but still move the pen.
    if (g.w > 0) {
      const float lx = static_cast<float>(pen + g.left) - hx0;
      // `top` counts upwards from the baseline: with an ascent of 16 and a top of 12 the glyph
      // starts 4 pixels below the line's top.
      const float ly = static_cast<float>(font->Ascent() - g.top) - hy0;
      Quad q{};
      const float cx[4] = {lx, lx + g.w, lx + g.w, lx};
      const float cy[4] = {ly, ly, ly + g.h, ly + g.h};
      for (int k = 0; k < 4; ++k) TransformPoint(cx[k], cy[k], x, y, q.x[k], q.y[k]);
      q.gx = g.x;
      q.gy = g.y;
      q.gw = g.w;
      q.gh = g.h;
      quads_.push_back(q);
    }
    pen += g.advance;
  }
}

void TextBatch::Flush() {
  if (quads_.empty() || !font_) {
    quads_.clear();
    return;
  }
  DrawState& st = GetDrawState();
  // Fetched only now, when every queued glyph has been rendered into the atlas.
  Image& atlas = font_->Atlas();
  const Texture* tex = atlas.TextureFor(st.blend);
  const float alpha = st.alpha;
  const bool mask = st.blend == BlendMode::Mask;
  // Mask mode drops text below half alpha, as it does for images.
  if (tex && (!mask || alpha >= 0.5f)) {
    const float tw = static_cast<float>(atlas.TextureWidth()), th = static_cast<float>(atlas.TextureHeight());
    static std::vector<Vertex> v;
    static std::vector<int> idx;
    v.clear();
    idx.clear();
    for (const Quad& q : quads_) {
      const int base = static_cast<int>(v.size());
      // Worked out here rather than in Add because the atlas may have grown since: y = 32 is 0.5
      // in a height of 64 but 0.25 in 128.
      const float u0 = q.gx / tw, v0 = q.gy / th, u1 = (q.gx + q.gw) / tw, v1 = (q.gy + q.gh) / th;
      v.push_back({q.x[0], q.y[0], u0, v0});
      v.push_back({q.x[1], q.y[1], u1, v0});
      v.push_back({q.x[2], q.y[2], u1, v1});
      v.push_back({q.x[3], q.y[3], u0, v1});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (mask) st.alpha = 1.0f;
    DrawGeometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    st.alpha = alpha;
    // Counts only batches that were really submitted, over all TextBatch objects.
    ++gSubmissions;
    gQuads += static_cast<long>(quads_.size());
  }
  // Skipped quads are dropped too, so they cannot turn up in a later flush.
  quads_.clear();
}

long TextBatch::Submissions() { return gSubmissions; }
long TextBatch::QuadsSubmitted() { return gQuads; }

void DrawText(std::string_view utf8, float x, float y) {
  // Kept between calls to reuse its storage; the flush leaves it empty each time.
  static TextBatch batch;
  batch.Add(utf8, x, y);
  batch.Flush();
}

int TextWidth(std::string_view utf8) {
  const ImageFontPtr font = GetImageFont();
  return font ? font->TextWidth(utf8) : 0;
}

int TextHeight() {
  const ImageFontPtr font = GetImageFont();
  return font ? font->Height() : 0;
}

} // namespace plat
