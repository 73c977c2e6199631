// Drawing with the draw state (colour, alpha, blend modes 1-5, rotation, scale, handle,
// origin, viewport): images and their frames, parts of images, filled ovals and wide lines.
#pragma once
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace plat {

// Frame `frame` of the image with its handle at (x, y), transformed by the draw state.
void DrawImage(Image& image, float x, float y, int frame = 0);
// The same stretched to w x h (the handle scales with it).
void DrawImageRect(Image& image, float x, float y, float w, float h, int frame = 0);
// The source rectangle (sx, sy, sw, sh) of a frame drawn into w x h, with the handle (hx, hy)
// given in source pixels.
void DrawSubImageRect(Image& image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, float hx = 0, float hy = 0, int frame = 0);

// A filled oval inside the w x h box whose corner is at the draw state's handle from (x, y).
void DrawOval(float x, float y, float w, float h);
// A line of the draw state's width from (x, y) to (x2, y2), both offset by the handle and
// transformed around (x, y) like every shape.
void DrawLine(float x, float y, float x2, float y2);

} // namespace plat
