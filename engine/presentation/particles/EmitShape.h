// Emission areas: a rectangle or an ellipse around the emitter, and their one-line text forms.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/base/Values.h"

class TAppObj;

// A rectangle of Width x Height centred on the emitter.
class TEmittShape {
 public:
  virtual ~TEmittShape() = default;
  float Width = 0, Height = 0;
  // Angle and radius kept between CalculateX and CalculateY.
  float k = 0, d = 0;

  // "0|" + Width + "|" + Height.
  virtual std::string ToString() const;
  virtual std::shared_ptr<TEmittShape> Copy() const;
  void SetDim(float width, float height) {
    Width = width;
    Height = height;
  }
  // A random point in whole-pixel steps, scaled and turned by the emitter's computed placement.
  virtual void GetRandomDim(TDim& offset, const TAppObj& emitter);
  // The same point without scale or rotation.
  virtual void GetRandomDim2(TDim& offset);
  // The point (x, y) turned by angle degrees: CalculateX keeps k and d, CalculateY uses them.
  float CalculateX(float x, float y, float angle);
  float CalculateY() const;
  // Reads pieces 1 and 2 of the text split at "|" as Width and Height.
  void FromString(std::string_view text);

 protected:
  // Turns the offset by the emitter's computed rotation when it is not 0.
  void Rotate(TDim& offset, float rotation);
};

// An ellipse whose radii are Width and Height.
class TEmittShapeCircle : public TEmittShape {
 public:
  std::string ToString() const override;  // "1|" + Width + "|" + Height
  std::shared_ptr<TEmittShape> Copy() const override;
  void GetRandomDim(TDim& offset, const TAppObj& emitter) override;
  void GetRandomDim2(TDim& offset) override;
};

using TEmittShapePtr = std::shared_ptr<TEmittShape>;

// An ellipse for a text starting with "1", else a rectangle (the emitters' default shape for
// damaged text), sized from the text.
TEmittShapePtr EmittShapeFromString(std::string_view text);
