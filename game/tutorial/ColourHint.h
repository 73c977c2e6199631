// The one-off hint of the play screen outside the tutorial: after the player's first colour
// change it shows once per profile, with an arrow, until the next click.
#pragma once
#include <memory>

#include "engine/core/scene/GameObject.h"

class TTutorialArrow;
class TUIImage;

class TSpecialTutorialTip : public TGameObject {
  APP_CLASS(TSpecialTutorialTip)

 public:
  // A child whose position and rotation place the arrow.
  std::shared_ptr<TGameObject> ArrowPoint;
  std::shared_ptr<TTutorialArrow> Arrow;
  float show = 0, dShow = 0;
  std::shared_ptr<TUIImage> CharImage;
  int timex = 0;
  int nextSecond = 0;

  int GetType() const override { return 1415; }
  void OnDraw() override;
  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  void CheckIfShow();
  void UpdateArrow();
  void HideMe();
  void ShowMe();
  void MakeArrow();
};

void RegisterSpecialTutorialTipClass();
