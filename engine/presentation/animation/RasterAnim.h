// Raster animations: frame lists of image indexes with frame times and a draw direction,
// in their text forms ("index D time D direction" frames, "id|name|frames" animations).
#pragma once
#include <memory>
#include <string>
#include <vector>

class TRasterAnimFrame {
 public:
  int ImageIndex = 0;
  int FrameTime = 0;  // ms
  int DrawDir = 0;    // 1: mirrored
  std::shared_ptr<TRasterAnimFrame> Copy() const { return std::make_shared<TRasterAnimFrame>(*this); }
  std::string Save() const;
  // Before the first "D": index; between the first and second: time; after the last: direction.
  void Load(const std::string& text);
};
using TRasterAnimFramePtr = std::shared_ptr<TRasterAnimFrame>;

class TRasterAnim {
 public:
  int Id = 0;
  std::string Name;
  std::vector<TRasterAnimFramePtr> Frames;

  std::shared_ptr<TRasterAnim> Copy() const;
  // Index of the frame; 0 when absent.
  int GetFrameIndex(const TRasterAnimFramePtr& frame) const;
  void SwapFramesIndex(int i, int j);
  void SwapFrames(const TRasterAnimFramePtr& a, const TRasterAnimFramePtr& b);
  void AddFrame(const TRasterAnimFramePtr& frame) { Frames.push_back(frame); }
  void RemoveFrame(const TRasterAnimFramePtr& frame);
  void RemoveFrameIndex(int i);
  std::string Save() const;
  // Frames separated by single blanks, replacing Frames.
  void LoadFrames(const std::string& text);
  void Load(const std::string& text);
};
using TRasterAnimPtr = std::shared_ptr<TRasterAnim>;
