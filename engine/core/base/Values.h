// Value types of the scene tree: TDim (point, rectangle, track key), TTFR (scale and
// rotation key), TRGB (colour key), with their one-line comma-separated text forms.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/base/Convert.h"

class TDim {
 public:
  float x = 0, y = 0, w = 0, h = 0;
  float x1 = 0, y1 = 0;  // first Bezier handle, or the top-left corner after CountCorners
  float x2 = 0, y2 = 0;  // second Bezier handle, or the bottom-right corner
  float position = 0;
  int isBezier = 0;
  int isSplaszczenie = 0;

  // "x,y" when only x and y are set; "x,y,w,h" when no handle, position or flag is;
  // else all eleven values, each followed by ",".
  std::string ToString() const;
  std::shared_ptr<TDim> Copy() const;
  void SetDataFromOtherDim(const TDim& other);
  void SetData(float x, float y, float w, float h);
  // x1, y1 := top-left corner; x2, y2 := bottom-right corner.
  void CountCorners();
  // Fields without a piece in the text keep their values.
  void FromString(std::string_view text);
  // Rotates (x, y) about the origin by angle degrees. CountRotatedX keeps the radius and
  // direction in module state; CountRotatedY (of any record) uses them.
  float CountRotatedX(float angle) const;
  float CountRotatedY(float angle) const;
};

class TTFR {
 public:
  float sx = 1, sy = 1;
  float mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;  // Bezier handles of the scale curve
  float mrot1 = 0, mrot2 = 0;                // Bezier handles of the rotation curve
  float Rotation = 0;
  float Position = 0;
  int isSplaszczenie = 0;  // easing selector 0..6, see GetSplatPer
  int isBezier = 0;

  // Twelve values, each followed by ",": sx, sy, Rotation, Position, isSplaszczenie,
  // isBezier, mx1, my1, mx2, my2, mrot1, mrot2.
  std::string ToString() const;
  std::shared_ptr<TTFR> Copy() const;
  void SetData(float sx, float sy, float Rotation, float Position);
  void SetDataFromOtherTFR(const TTFR& other);
  // Progress t eased by isSplaszczenie (angles in degrees): 0 t; 1..3 sin of 90, 180,
  // 360 times t; 4..6 cos of the same; any other selector 0.
  float GetSplatPer(float t) const;
  void FromString(std::string_view text);
};

class TRGB {
 public:
  int r = 0, g = 0, b = 0;
  float a = 1;
  float position = 1;
  int Index = 0;

  // Six values joined by ",": r, g, b, a, position, Index.
  std::string ToString() const;
  std::shared_ptr<TRGB> Copy() const;
  void SetData(int r, int g, int b, float a, float position, int Index);
  void SetDataFromOtherRGB(const TRGB& other);
  void FromString(std::string_view text);
};

std::shared_ptr<TDim> NewDim(float x = 0, float y = 0, float w = 0, float h = 0, float position = 0,
                             float x1 = 0, float y1 = 0, float x2 = 0, float y2 = 0, int isBezier = 0);
std::shared_ptr<TDim> DimFromString(std::string_view text);
std::shared_ptr<TDim> DimFromString2(std::string_view text);

std::shared_ptr<TTFR> NewTFR(float sx = 1, float sy = 1, float Rotation = 0, float Position = 0,
                             int isSplaszczenie = 0, int isBezier = 0);
std::shared_ptr<TTFR> TFRFromString(std::string_view text);
std::shared_ptr<TTFR> TFRFromString2(std::string_view text);

std::shared_ptr<TRGB> NewRGB(int r = 0, int g = 0, int b = 0, float a = 1, float position = 1, int Index = 0);
std::shared_ptr<TRGB> RGBFromString(std::string_view text);
std::shared_ptr<TRGB> RGBFromString2(std::string_view text);
