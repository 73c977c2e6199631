// The play screen's two displayers: the grid of the current layer with its covers, the cancel
// corner and the tool icon under the mouse; and the clue lines of the current layer. Both
// fade for the start, the win and the loss.
#pragma once
#include <array>
#include <memory>

#include "engine/core/scene/GameObject.h"

class TAppImage;
class TVarnelsLevel;
using TAppImagePtr = std::shared_ptr<TAppImage>;

class TDisplayer_Tiles : public TGameObject {
  APP_CLASS(TDisplayer_Tiles)

 public:
  float dEmptyAlpha = 0;  // target of the empty marks' alpha
  float EmptyAlpha = 0;
  TAppImagePtr NoImage;   // the cancel corner
  std::shared_ptr<TVarnelsLevel> Level;

  // [0 hand, 1 hammer][tile size 0-6].
  static std::array<std::array<TAppImagePtr, 7>, 2> MouseToolIcons;

  void OnDraw() override;
  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  void SetLevel(const std::shared_ptr<TVarnelsLevel>& level) { Level = level; }
  void DrawTile(int r, int c);
  void DrawTiles();
  void DrawCovers();
  void DrawDebug() {}
  void DrawMouseIcon();
  void HideEmpty() { dEmptyAlpha = 0; }
  int isHidden() const { return EmptyAlpha == 0 ? 1 : 0; }
};

class TDisplayer_Numbers : public TGameObject {
  APP_CLASS(TDisplayer_Numbers)

 public:
  float dAlpha = 0;  // target alpha of the clues
  std::shared_ptr<TVarnelsLevel> Level;

  void OnDraw() override;
  void OnUpdate() override;
  void OnPrepare() override;
  void SetLevel(const std::shared_ptr<TVarnelsLevel>& level) { Level = level; }
  void HideNumbers() { dAlpha = 0; }
  int isHidden() const { return RGB.a == 0 ? 1 : 0; }
};

// Registers both displayer classes (with their alpha fields) under TGameObject.
void RegisterVarnelsDisplayerClasses();
