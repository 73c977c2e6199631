#include "engine/presentation/animation/RasterAnim.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"

std::string TRasterAnimFrame::Save() const {
  return std::to_string(ImageIndex) + "D" + std::to_string(FrameTime) + "D" + std::to_string(DrawDir);
}

void TRasterAnimFrame::Load(const std::string& text) {
  const std::vector<std::string> p = Explode(text, "D");
  if (p.empty()) return;
  if (p.size() == 1) {
    DrawDir = TextToInt(p[0]);
    return;
  }
  ImageIndex = TextToInt(p[0]);
  if (p.size() >= 3) FrameTime = TextToInt(p[1]);
  DrawDir = TextToInt(p.back());
}

std::shared_ptr<TRasterAnim> TRasterAnim::Copy() const {
  auto c = std::make_shared<TRasterAnim>();
  c->Id = Id;
  c->Name = Name;
  for (const auto& f : Frames) c->Frames.push_back(f->Copy());
  return c;
}

int TRasterAnim::GetFrameIndex(const TRasterAnimFramePtr& frame) const {
  const auto it = std::find(Frames.begin(), Frames.end(), frame);
  return it == Frames.end() ? 0 : static_cast<int>(it - Frames.begin());
}

void TRasterAnim::SwapFramesIndex(int i, int j) {
  const int n = static_cast<int>(Frames.size());
  if (i < 0 || j < 0 || i >= n || j >= n) return;
  std::swap(Frames[static_cast<size_t>(i)], Frames[static_cast<size_t>(j)]);
}

void TRasterAnim::SwapFrames(const TRasterAnimFramePtr& a, const TRasterAnimFramePtr& b) {
  SwapFramesIndex(GetFrameIndex(a), GetFrameIndex(b));
}

void TRasterAnim::RemoveFrame(const TRasterAnimFramePtr& frame) {
  Frames.erase(std::remove(Frames.begin(), Frames.end(), frame), Frames.end());
}

void TRasterAnim::RemoveFrameIndex(int i) {
  if (i >= 0 && i < static_cast<int>(Frames.size())) Frames.erase(Frames.begin() + i);
}

std::string TRasterAnim::Save() const {
  std::string out = std::to_string(Id) + "|" + Name + "|";
  for (size_t i = 0; i < Frames.size(); ++i) out += (i ? " " : "") + Frames[i]->Save();
  return out;
}

void TRasterAnim::LoadFrames(const std::string& text) {
  Frames.clear();
  for (const std::string& piece : Explode(text, " ")) {
    auto f = std::make_shared<TRasterAnimFrame>();
    f->Load(piece);
    Frames.push_back(f);
  }
}

void TRasterAnim::Load(const std::string& text) {
  const std::vector<std::string> p = Explode(text, "|");
  if (!p.empty()) Id = TextToInt(p[0]);
  if (p.size() > 1) Name = p[1];
  if (p.size() > 2) LoadFrames(p[2]);
}
