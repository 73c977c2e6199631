// Platform images: decoded pixels turned into a renderer texture on first use, with frames
// (cells of a grid), a handle and the image flags; the masked and shaded forms the blend modes need.
// The pixels stay with the image, so every form can be made whenever a blend mode asks for it.
#pragma once
#include <memory>
#include <string>

#include "platform/Graphics.h"
#include "platform/ImageCodec.h"

namespace plat {

// Image flags as the engine's data numbers them; -1 means the defaults. The defaults do not
// mask: an opaque picture (a JPEG, an RGB PNG such as a plain black cover) keeps its black.
enum : int { IMAGE_MASKED = 1, IMAGE_FILTERED = 2, IMAGE_MIPMAPPED = 4, IMAGE_DYNAMIC = 8 };
constexpr int kDefaultImageFlags = IMAGE_FILTERED;

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image {
 public:
  // An image of `count` frames: cells of cellW x cellH taken row by row from the pixels,
  // starting with cell `first`. Cell size 0 means the whole picture (one frame).
  // Null when the cells do not fit the picture. A masked image of a picture without an alpha
  // channel turns its pure black transparent.
  static ImagePtr FromPixels(Pixels pixels, int flags = -1, int cellW = 0, int cellH = 0, int first = 0,
                             int count = 1);

  int Width() const { return cellW_; }   // of one frame
  int Height() const { return cellH_; }
  int Frames() const { return count_; }
  int Flags() const { return flags_; }
  float HandleX() const { return handleX_; }
  float HandleY() const { return handleY_; }
  void SetHandle(float x, float y) {
    handleX_ = x;
    handleY_ = y;
  }
  void MidHandle() { SetHandle(cellW_ / 2.0f, cellH_ / 2.0f); }

  // Frame f's cell in texture pixels (f clamped to the frames).
  void FrameOrigin(int frame, int& x, int& y) const;
  int TextureWidth() const { return texW_; }
  int TextureHeight() const { return texH_; }

  // The texture for a blend mode (mask: alpha cut at one half; shade: transparent parts
  // white, so multiplying respects alpha). Made on first use once graphics are open, and
  // again after the renderer was replaced; null while graphics are closed.
  const Texture* TextureFor(BlendMode mode);
  // The decoded pixels of the whole picture (every frame).
  const Pixels& GetPixels() const { return pixels_; }

 private:
  Image() = default;
  TexturePtr Make(int form);

  Pixels pixels_;
  TexturePtr forms_[3];  // normal, masked, shaded
  int flags_ = kDefaultImageFlags;
  int texW_ = 0, texH_ = 0;
  int cellW_ = 0, cellH_ = 0, first_ = 0, count_ = 1, cols_ = 1;
  float handleX_ = 0, handleY_ = 0;
};

// Loads a PNG or JPEG from a file path (found ignoring case) or a "zip::" package entry.
// Null when it cannot be read or decoded.
ImagePtr LoadImage(const std::string& url, int flags = -1);
// The same, cut into `count` frames of cellW x cellH starting with cell `first`.
ImagePtr LoadAnimImage(const std::string& url, int cellW, int cellH, int first, int count, int flags = -1);

} // namespace plat
