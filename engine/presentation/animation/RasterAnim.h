// Raster animations: frame lists of image indexes with frame times, played by the animated image
// widget, with their text forms; and cross-fade weights for a list of images.
//
// Frame text: ImageIndex, FrameTime and DrawDir joined by "D" ("3D100D1"). Animation text: Id "|"
// Name "|" the frame texts separated by single blanks.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets/Images.h"

class TRasterAnimFrame;
using TRasterAnimFramePtr = std::shared_ptr<TRasterAnimFrame>;

class TRasterAnimFrame {
 public:
  int ImageIndex = 0;  // image of the widget's strip
  int FrameTime = 0;   // ms
  int DrawDir = 0;     // drawing direction flag of the widget

  TRasterAnimFramePtr Copy() const { return std::make_shared<TRasterAnimFrame>(*this); }
  std::string Save() const;
  // The text before the first "D" gives ImageIndex, between the first and second "D" FrameTime,
  // after the last "D" DrawDir (a text without "D" sets only DrawDir); missing pieces give 0.
  void Load(std::string_view text);
};

class TRasterAnim;
using TRasterAnimPtr = std::shared_ptr<TRasterAnim>;

class TRasterAnim {
 public:
  int Id = 0;
  std::string Name;
  std::vector<TRasterAnimFramePtr> Frames;

  // Copies of the frames; same Id and Name.
  TRasterAnimPtr Copy() const;
  // Index of that frame object; 0 when absent.
  int GetFrameIndex(const TRasterAnimFrame* frame) const;
  // Indexes outside the frames are ignored.
  void SwapFramesIndex(int i, int j);
  void SwapFrames(const TRasterAnimFrame* a, const TRasterAnimFrame* b);
  void AddFrame(const TRasterAnimFramePtr& frame);
  void RemoveFrame(const TRasterAnimFrame* frame);
  void RemoveFrameIndex(int i);
  std::string Save() const;
  // One frame per blank-separated piece (an empty piece gives a frame of zeros), replacing Frames.
  void LoadFrames(std::string_view text);
  void Load(std::string_view text);
};

TRasterAnimPtr RasterAnimFromString(std::string_view text);

// Weights of n images cross-faded at percent p: p 1 gives 1 to the last image and 0 to the
// others, p 0 gives 0 to all; otherwise with k the whole part of n p and f its fraction, image k
// gets f and, only when k > 1, image k - 2 gets 1 - f with fadeOut set (0 otherwise); the other
// weights stay as passed in.
void ComputeCrossFadeWeights(float p, std::vector<float>& weights, int fadeOut);
// Draws every image with a weight other than 0 at (x, y) with that weight as alpha.
void DrawCrossFadedImages(const std::vector<TAppImagePtr>& images, float p, std::vector<float>& weights, float x,
                          float y);
