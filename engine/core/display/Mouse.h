// The mouse, sampled once per frame in virtual units of the game area: position, wheel,
// movement, hits and held buttons, hit tests, and the engine's own cursor image.
#pragma once
#include <string>
#include <vector>

#include "engine/core/base/Values.h"

class Mouse {
 public:
  static int X, Y, Z;              // position (truncated toward zero) and wheel
  static int MoveX, MoveY, MoveZ;  // change since the previous sample
  static int LastX, LastY, LastZ;
  static int Hit1, Hit2, Hit3;     // went down since the previous sample (left, right, middle)
  static int Down1, Down2, Down3;  // held
  static int RightAsLeft;          // button 2 also counts as button 1

  // Hits and held states to 0; the platform's pending hits dropped.
  static void Clear();
  // Movement and last values to 0: the next sample reports the whole position as movement.
  static void ResetVectors();
  // Pumps the system messages and takes one sample.
  static void Update();
  // Draws the cursor image with its handle at the pointer, or shows the system pointer.
  static void Draw();
  // Both edges inclusive.
  static int InRect(int x, int y, int w, int h);
  static int InPoly(const std::vector<float>& xs, const std::vector<float>& ys);
  static int InDim(const TDim& dim);
  static int InPoint(int x, int y);  // within 4 units
  static int InDimPoint(const TDim& dim);
};

// The cursor image below the data folder and its hot spot (loaded by LoadCursorImage).
void SetCursorImage(const std::string& url, int handleX, int handleY);
void LoadCursorImage();
bool IsCursorImageLoaded();
void ToggleCustomCursor();

void ResetMouseForTests();
