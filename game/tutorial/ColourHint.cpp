// The one-off hint shown after the first colour change outside the tutorial.
#include "game/tutorial/ColourHint.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/presentation/widgets/UIImage.h"
#include "game/flow/Profile.h"
#include "game/tutorial/TutorialTips.h"

void TSpecialTutorialTip::OnSetup() {
  ArrowPoint = FindGameObject("ArrowPoint");
  CharImage = std::dynamic_pointer_cast<TUIImage>(FindGameObject("CharImage"));
}

// Starts the hint fully transparent with a target of 0, so it stays hidden until CheckIfShow
// raises the target.
void TSpecialTutorialTip::OnPrepare() {
  show = dShow = 0;
  RGB.a = 0;
  timex = 0;
  nextSecond = AppMilliSecs() + 1000;
  if (CharImage) {
    if (CurrentProfile)
      if (const auto image = CurrentProfile->GetCharImage()) CharImage->SetImage(image, 0);
    CharImage->isMidHandled = 1;
  }
}

void TSpecialTutorialTip::OnUpdate() {
  CheckIfShow();
  const float step = 0.05f * FrameDelta;
  // Moves show towards dShow without overshooting, so it lands exactly on 0 or 1 and the equality
  // test below can succeed. With FrameDelta at 1, a full fade takes about 20 updates.
  show = show < dShow ? std::min(dShow, show + step) : std::max(dShow, show - step);
  RGB.a = show;
  // A click during the fade-in is ignored; only a fully shown hint can be dismissed.
  if (dShow != 0 && show == 1 && Mouse::Hit1) HideMe();
  if (ArrowPoint) UpdateArrow();
}

void TSpecialTutorialTip::CheckIfShow() {
  if (CurrentProfile && CurrentProfile->TutorialLevel == 0 && CurrentProfile->isSpecialTipShowed == 0 &&
      CurrentProfile->isColorOnceChanged != 0)
    ShowMe();
}

void TSpecialTutorialTip::ShowMe() {
  dShow = 1;
  // Marked when the fade-in starts, not on dismissal, so CheckIfShow cannot raise the target again
  // after HideMe.
  if (CurrentProfile) CurrentProfile->isSpecialTipShowed = 1;
}

void TSpecialTutorialTip::HideMe() { dShow = 0; }

void TSpecialTutorialTip::MakeArrow() {
  Arrow = MakeTutorialArrow(TruncToInt(ArrowPoint->x), TruncToInt(ArrowPoint->y), TruncToInt(ArrowPoint->Rotation));
}

// Creates the arrow on first use, then follows ArrowPoint, which must not be null. Runs after the
// fade step so the arrow gets this frame's alpha.
void TSpecialTutorialTip::UpdateArrow() {
  if (!Arrow) MakeArrow();
  Arrow->x = TruncToInt(ArrowPoint->x);
  Arrow->y = TruncToInt(ArrowPoint->y);
  Arrow->Rot = TruncToInt(ArrowPoint->Rotation);
  Arrow->Alpha = RGB.a;
}

void TSpecialTutorialTip::OnDraw() {
  if (Arrow) Arrow->Draw();
}

void RegisterSpecialTutorialTipClass() { RegisterClass<TSpecialTutorialTip, TGameObject>(); }
