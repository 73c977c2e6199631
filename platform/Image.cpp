// Platform images: pixels, frames, handle, flags and the textures of each blend form.
#include "platform/Image.h"

#include <algorithm>

#include "platform/Zip.h"

namespace plat {

// Builds an Image from decoded pixels and hands out one texture for each blend form on demand.
// LoadImage goes through LoadAnimImage, which reads the bytes, decodes them and passes the pixels
// to FromPixels, where grid and mask are settled once. TextureFor later picks a form and has Make
// derive it from the pixels kept in the image. A failed step gives a null pointer.
ImagePtr Image::FromPixels(Pixels pixels, int flags, int cellW, int cellH, int first, int count) {
  if (pixels.Empty() || pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) return nullptr;
  if (flags == -1) flags = kDefaultImageFlags;
  if (cellW <= 0 || cellH <= 0) {
    cellW = pixels.width;
    cellH = pixels.height;
    first = 0;
    count = 1;
  }
  if (cellW > pixels.width || cellH > pixels.height || first < 0 || count < 1) return nullptr;
  const int cols = pixels.width / cellW;
  const int rows = pixels.height / cellH;
  // Summed in 64 bits so a huge first or count cannot wrap past the test. A 100 x 50 picture with
  // 32 x 32 cells has 3 x 1 cells, so first 1 with count 3 is refused.
  if (static_cast<long long>(first) + count > static_cast<long long>(cols) * rows) return nullptr;
  // This edits the stored pixels, so GetPixels and all three forms see the mask.
  if ((flags & IMAGE_MASKED) && !pixels.sourceHasAlpha) {
    // A picture without an alpha channel is masked by its pure black.
    for (size_t i = 0; i < pixels.rgba.size(); i += 4)
      if (pixels.rgba[i] == 0 && pixels.rgba[i + 1] == 0 && pixels.rgba[i + 2] == 0) pixels.rgba[i + 3] = 0;
  }
  ImagePtr img(new Image());
  img->texW_ = pixels.width;
  img->texH_ = pixels.height;
  img->pixels_ = std::move(pixels);
  img->flags_ = flags;
  img->cellW_ = cellW;
  img->cellH_ = cellH;
  img->first_ = first;
  img->count_ = count;
  img->cols_ = cols;
  return img;
}

void Image::FrameOrigin(int frame, int& x, int& y) const {
  if (count_ == 1 && first_ == 0) {
    x = y = 0;
    return;
  }
  // With 4 columns, first 2 and frame 3 give cell 5: column 1, row 1.
  const int cell = first_ + std::clamp(frame, 0, count_ - 1);
  x = (cell % cols_) * cellW_;
  y = (cell / cols_) * cellH_;
}

TexturePtr Image::Make(int form) {
  const bool smooth = (flags_ & IMAGE_FILTERED) != 0;
  if (form == 0) return CreateTexture(texW_, texH_, pixels_.rgba.data(), smooth);
  std::vector<uint8_t> px = pixels_.rgba;
  for (size_t i = 0; i < px.size(); i += 4) {
    if (form == 1) {
      px[i + 3] = px[i + 3] >= 128 ? 255 : 0;
    } else {
      const unsigned a = px[i + 3];
      // Mixes towards white, with 127 added for rounding: value 100 at alpha 128 becomes 45312 /
      // 255 = 177.
      for (int c = 0; c < 3; ++c) px[i + c] = static_cast<uint8_t>((px[i + c] * a + 255 * (255 - a) + 127) / 255);
      px[i + 3] = 255;
    }
  }
  // A mask is cut sharp: filtering would soften its edge again.
  return CreateTexture(texW_, texH_, px.data(), smooth && form != 1);
}

const Texture* Image::TextureFor(BlendMode mode) {
  if (!GraphicsOpen()) return nullptr;
  const int form = mode == BlendMode::Mask ? 1 : mode == BlendMode::Shade ? 2 : 0;
  TexturePtr& t = forms_[form];
  // A failed Make leaves the slot null, so the next call tries again.
  if (!t || !t->Native()) t = Make(form);
  return t.get();
}

ImagePtr LoadImage(const std::string& url, int flags) { return LoadAnimImage(url, 0, 0, 0, 1, flags); }

ImagePtr LoadAnimImage(const std::string& url, int cellW, int cellH, int first, int count, int flags) {
  std::string bytes;
  if (url.empty() || !LoadUrlBytes(url, bytes)) return nullptr;
  Pixels px;
  if (!DecodeImage(bytes, px)) return nullptr;
  return Image::FromPixels(std::move(px), flags, cellW, cellH, first, count);
}

} // namespace plat
