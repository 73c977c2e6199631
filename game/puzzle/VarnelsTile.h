// One cell of one colour layer of a puzzle level: its data and its one-line save form.
#pragma once
#include <memory>
#include <string>
#include <string_view>

class TVarnelsTile;
using TVarnelsTilePtr = std::shared_ptr<TVarnelsTile>;

class TVarnelsTile {
 public:
  int ColorIndex = -1;  // palette index when the cell belongs to this layer, else -1
  int isDot = 0;        // stored and restored only
  float x = 0, y = 0;   // top-left corner on screen
  int r = 0, c = 0;
  int Size = 0;         // tile size index
  int isEnabled = 1;
  int isUncovered = 0;  // resolved in this layer
  int isX = 0;          // a mistake was made here

  // "ColorIndex|isUncovered|isX|isDot".
  std::string Save() const;
  // Reads the four "|"-separated ints of Save; a missing one keeps its field, a token that is
  // no number reads as 0.
  void Load(std::string_view text);

  void SetPosition(float px, float py) {
    x = px;
    y = py;
  }
  int GetX() const;
  int GetY() const;
  int isColor() const { return ColorIndex >= 0 ? 1 : 0; }
  int isDone() const { return isUncovered; }
  void ClearProperly() { isUncovered = 1; }
  // Picks the images of the current sets and size (the tile drawing fills this in).
  void Prepare() {}
};
