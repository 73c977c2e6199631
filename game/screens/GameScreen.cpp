// The bases of the game's screens and pop-ups.
#include "game/screens/GameScreen.h"

#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/animation/Animator.h"
#include "game/flow/GameSounds.h"

// Gives pop-ups a show and a hide phase, each played as a clip on their Center object. OnShow
// starts clip 0 and HideMe clip 1; UpdateOwn ends the phase and closes the pop-up only after
// hiding. Interface passes input on only while isPopUpAnimating is false. HidePopUp takes a TPopUp
// through HideMe and closes other kinds directly. With the hooks unset, the candle steps are
// skipped.
std::function<bool(const TGameObject&)> IsParticleEmitterHook;
std::function<void(TGameObject&)> ClearEmitterParticlesHook;

void TPopUp::FindCenter() {
  Center = FindGameObject("Center");
  if (Center) Center->RGB.a = 1.0f;
}

void TPopUp::OnStart() {
  FindCenter();
  // Reset before the early return, so no emitter from an earlier start is kept.
  Candle[0] = Candle[1] = nullptr;
  if (!IsParticleEmitterHook) return;
  int found = 0;
  // Depth first, pre-order: the first two emitters of the tree.
  std::vector<TAppObj*> stack{this};
  while (!stack.empty() && found < 2) {
    TAppObj* node = stack.back();
    stack.pop_back();
    if (TGameObject* g = node->AsGameObject(); g && node != this && IsParticleEmitterHook(*g)) {
      Candle[found++] = std::static_pointer_cast<TGameObject>(g->shared_from_this());
    }
    // Pushed in reverse, so the first child is popped first and the tree order holds.
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(it->get());
  }
}

bool TPopUp::PlayCenterClip(int index, int ms) {
  TAppAnimator* animator = Center ? GetAnimator(*Center) : nullptr;
  if (!animator || !animator->GetAnimByInd(index)) return false;
  animator->PlayAnimInd(index, ms, 0);
  return true;
}

bool TPopUp::ClipEnded() const {
  // A missing clip counts as ended, so a pop-up without animation leaves its phase at the next
  // UpdateOwn.
  if (!clipPlaying_) return true;
  const TAppAnimator* animator = Center ? GetAnimator(*Center) : nullptr;
  return !animator || animator->isAnimEnd();
}

void TPopUp::OnShow() {
  GameSounds::PopUpShow();
  if (!Center) FindCenter();
  isHiding = 0;
  isShowing = 1;
  clipPlaying_ = PlayCenterClip(0, ShowAnimTime);
  if (Center) Center->RGB.a = 1.0f;
  for (const auto& candle : Candle) {
    if (candle && ClearEmitterParticlesHook) ClearEmitterParticlesHook(*candle);
  }
  OnShowStart();
  Calculate();
  CalculateChildren();
}

void TPopUp::HideMe() {
  // Clearing isShowing lets a hide cut short a show still running.
  isHiding = 1;
  isShowing = 0;
  clipPlaying_ = PlayCenterClip(1, HideAnimTime);
  OnHideStart();
}

void TPopUp::UpdateOwn() {
  if (isHiding && ClipEnded()) {
    // Cleared before closing, so the close is not asked for again.
    isHiding = 0;
    ClosePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
  } else if (isShowing && ClipEnded()) {
    isShowing = 0;
  }
}

void TPopUp::Interface() {
  if (isPopUpAnimating()) return;
  OnInterface();
}

void ShowPopUp(const TAppPopUpPtr& popup) { OpenPopUp(popup); }

void HidePopUp(const TAppPopUpPtr& popup) {
  if (!popup) return;
  if (auto game = std::dynamic_pointer_cast<TPopUp>(popup)) {
    game->HideMe();
  } else {
    ClosePopUp(popup);
  }
}

void RegisterGameScreenClasses() {
  RegisterClass<TGameScreen, TAppScreen>();
  RegisterClass<TPopUp, TAppPopUp>()
      .Field("isHiding", &TPopUp::isHiding)
      .Field("isShowing", &TPopUp::isShowing)
      .Field("ShowAnimTime", &TPopUp::ShowAnimTime)
      .Field("HideAnimTime", &TPopUp::HideAnimTime);
}
