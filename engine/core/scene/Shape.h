// Hit shapes: a polygon held as distances and angles around a centre, placed and tested against points.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/files/BlockFile.h"

class TAppShape {
 public:
  float DrawCX = 0, DrawCY = 0;  // placed centre, from the last CountPoly
  float CDist = 0, CAngle = 0;   // centre as distance and angle (degrees) from the object's origin
  std::vector<float> DrawPolyX, DrawPolyY;  // placed points
  std::vector<float> PolyDist, PolyRot;     // points as distance and angle from the centre

  std::shared_ptr<TAppShape> Copy() const;
  // Outline and centre in magenta (debug views).
  void DrawDebug(float x, float y, float rotation, float scaleX, float scaleY);
  // The point, truncated to whole pixels, against the last placement.
  int PointOver(float px, float py) const;
  // Places the shape (y taken as whole pixels), then tests the point.
  int PointIn(float x, float y, float px, float py, float rotation, float scaleX, float scaleY);
  void CountPoly(float x, float y, float rotation, float scaleX, float scaleY);
  // Writes the sub-block "Shape" into block.
  void Save(const TBlockFilePtr& block) const;
  // Reads the shape's own block (the caller's "Shape").
  void Load(const TBlockFilePtr& block);
  // Point index takes the place (x, y) relative to the placed centre; snap rounds to multiples of 8.
  void MovePoint(int index, float x, float y, int snap);
};

std::shared_ptr<TAppShape> NewShape(const std::vector<float>& xs, const std::vector<float>& ys, float cx, float cy);
// The rectangle w x h around (cx, cy).
std::shared_ptr<TAppShape> NewRectShape(float w, float h, float cx, float cy);
std::shared_ptr<TAppShape> LoadShape(const TBlockFilePtr& block);
