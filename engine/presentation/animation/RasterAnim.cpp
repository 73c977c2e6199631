// Raster animations and cross-fade weights.
#include "engine/presentation/animation/RasterAnim.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"
#include "platform/Graphics.h"

// Converts raster animations to compact text and back, edits their frame lists, and draws a row of
// images with fading weights. Loading splits the animation text into fields, then the frame list
// into pieces that each frame parses for itself; saving walks the same levels the other way.
// Frames are shared objects, so Copy makes new ones and searches compare addresses, not contents.
// The fade functions keep no state of their own: the caller owns the weights and passes them in on
// each call.
std::string TRasterAnimFrame::Save() const {
  return IntToText(ImageIndex) + "D" + IntToText(FrameTime) + "D" + IntToText(DrawDir);
}

void TRasterAnimFrame::Load(std::string_view text) {
  ImageIndex = FrameTime = DrawDir = 0;
  std::vector<std::string_view> pieces;
  size_t start = 0;
  // Running i up to and including size() closes the last piece, so even an empty text yields one
  // piece and back() is valid. "3D100D1" gives 3, 100 and 1, while "3D100" gives ImageIndex 3,
  // FrameTime 0 and DrawDir 100.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == 'D') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  DrawDir = TextToInt(pieces.back());
  if (pieces.size() >= 2) ImageIndex = TextToInt(pieces[0]);
  if (pieces.size() >= 3) FrameTime = TextToInt(pieces[1]);
}

TRasterAnimPtr TRasterAnim::Copy() const {
  auto a = std::make_shared<TRasterAnim>();
  a->Id = Id;
  a->Name = Name;
  for (const auto& f : Frames) a->Frames.push_back(f->Copy());
  return a;
}

int TRasterAnim::GetFrameIndex(const TRasterAnimFrame* frame) const {
  for (size_t i = 0; i < Frames.size(); ++i)
    if (Frames[i].get() == frame) return static_cast<int>(i);
  return 0;
}

void TRasterAnim::SwapFramesIndex(int i, int j) {
  const int n = static_cast<int>(Frames.size());
  if (i < 0 || j < 0 || i >= n || j >= n) return;
  std::swap(Frames[static_cast<size_t>(i)], Frames[static_cast<size_t>(j)]);
}

void TRasterAnim::SwapFrames(const TRasterAnimFrame* a, const TRasterAnimFrame* b) {
  SwapFramesIndex(GetFrameIndex(a), GetFrameIndex(b));
}

void TRasterAnim::AddFrame(const TRasterAnimFramePtr& frame) {
  if (frame) Frames.push_back(frame);
}

void TRasterAnim::RemoveFrame(const TRasterAnimFrame* frame) {
  auto it = std::find_if(Frames.begin(), Frames.end(), [frame](const TRasterAnimFramePtr& f) { return f.get() == frame; });
  if (it != Frames.end()) Frames.erase(it);
}

void TRasterAnim::RemoveFrameIndex(int i) {
  if (i < 0 || static_cast<size_t>(i) >= Frames.size()) return;
  Frames.erase(Frames.begin() + i);
}

std::string TRasterAnim::Save() const {
  std::string s = IntToText(Id) + "|" + Name + "|";
  for (size_t i = 0; i < Frames.size(); ++i) s += (i ? " " : "") + Frames[i]->Save();
  return s;
}

void TRasterAnim::LoadFrames(std::string_view text) {
  std::vector<TRasterAnimFramePtr> frames;
  for (const std::string& piece : Explode(text, " ")) {
    auto f = std::make_shared<TRasterAnimFrame>();
    f->Load(piece);
    frames.push_back(std::move(f));
  }
  // Moved in only after the whole text is parsed, so Frames is never half old and half new.
  Frames = std::move(frames);
}

void TRasterAnim::Load(std::string_view text) {
  const std::vector<std::string> p = Explode(text, "|");
  // Fields missing from the end of the text leave their members as they were.
  if (p.size() > 0) Id = TextToInt(p[0]);
  if (p.size() > 1) Name = p[1];
  if (p.size() > 2) LoadFrames(p[2]);
}

TRasterAnimPtr RasterAnimFromString(std::string_view text) {
  auto a = std::make_shared<TRasterAnim>();
  a->Load(text);
  return a;
}

void ComputeCrossFadeWeights(float p, std::vector<float>& weights, int fadeOut) {
  const size_t n = weights.size();
  if (n == 0) return;
  if (p >= 1) {
    std::fill(weights.begin(), weights.end(), 0.0f);
    weights.back() = 1;
    return;
  }
  if (p <= 0) {
    std::fill(weights.begin(), weights.end(), 0.0f);
    return;
  }
  const float np = static_cast<float>(n) * p;
  // For p just under 1, np can round up to n, so the index is held to the last image. With n 4 and
  // p 0.625, np is 2.5: image 2 gets 0.5, and image 0 gets 0.5 with fadeOut set, else 0.
  const size_t k = std::min(static_cast<size_t>(np), n - 1);
  const float f = np - static_cast<float>(k);
  weights[k] = f;
  if (k > 1) weights[k - 2] = fadeOut ? 1 - f : 0;
}

void DrawCrossFadedImages(const std::vector<TAppImagePtr>& images, float p, std::vector<float>& weights, float x,
                          float y) {
  // Elements added here start at 0; the others keep the caller's values, of which the next step
  // changes at most two while p is between 0 and 1.
  weights.resize(images.size());
  ComputeCrossFadeWeights(p, weights, 0);
  for (size_t i = 0; i < images.size(); ++i) {
    if (weights[i] == 0 || !images[i]) continue;
    plat::SetAlpha(weights[i]);
    images[i]->Draw(x, y);
  }
}
