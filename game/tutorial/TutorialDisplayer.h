// The play screen's tutorial displayer: shows one tip at a time in a text box beside the
// player's character, draws its highlights and answers which cells the hand and hammer may touch.
#pragma once
#include <array>
#include <memory>

#include "engine/core/scene/GameObject.h"
#include "game/tutorial/TutorialTips.h"

class TAppPrimitive;
class TPlayScreenLink;
class TTextClass;
class TUIImage;
class TUITextBox;
class TVarnelsTile;

// "Tutorial-Text-0" .. "Tutorial-Text-4"; an entry is null when its style is missing.
extern std::array<std::shared_ptr<TTextClass>, 5> TutorialTextClasses;

class TTutorialDisplayer : public TGameObject {
  APP_CLASS(TTutorialDisplayer)

 public:
  std::shared_ptr<TUIImage> CharImage;
  std::shared_ptr<TUITextBox> Text;
  std::shared_ptr<TAppPrimitive> Bar;
  TTutorialTipPtr CurrTip;
  float ShowA = 0, dShowA = 0;
  float AlphaOnEnd = 0, dAlphaOnEnd = 0;
  std::shared_ptr<TGameObject> buttons;
  // The play screen it serves; PlayScreenLink when not set.
  TPlayScreenLink* Play = nullptr;
  // The bar height of the current tip.
  float BarHeight = 160;

  void OnDraw() override;
  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  void DrawTileLighter(TVarnelsTile& tile);
  void UpdateCurrTip();
  void ClearTutorial();
  void StartTip(const TTutorialTipPtr& tip);
  void HideTip();
  void UpdatePositions();
  int isTileAvailable_SHOW(int reserved, int r, int c);
  int isTileAvailable_BRAKE(int reserved, int r, int c);

  TPlayScreenLink* GetPlay() const;
  // The fades of the draw pass without drawing the widgets (the draw pass calls it too).
  void StepFades();
};

void RegisterTutorialClasses();
void ResetTutorialDisplayerForTests();
