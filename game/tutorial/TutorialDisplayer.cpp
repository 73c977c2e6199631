// The tutorial displayer of the play screen.
#include "game/tutorial/TutorialDisplayer.h"

#include <algorithm>
#include <string>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/scripting/BuiltInObjects.h"
#include "engine/presentation/text/TextClass.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Profile.h"
#include "game/puzzle/PlayPanels.h"
#include "game/puzzle/VarnelsTile.h"
#include "game/tutorial/ColourHint.h"
#include "platform/Graphics.h"

// Runs the tutorial as a cycle of one tip at a time. While the game is in play, OnUpdate starts
// the first tip whose Check passes, and later hides it once CheckHide reports it done. ShowA
// follows dShowA in the draw pass, and a hidden tip is released only when ShowA is back at 0, so
// updates without draws would never reach the next tip. The text styles here are filled in
// OnSetup, which has to come before StartTip picks one that fits.
std::array<std::shared_ptr<TTextClass>, 5> TutorialTextClasses;

namespace {

// Stops exactly on the target instead of overshooting, which the test for ShowA == 0 in
// UpdateCurrTip needs.
float Approach(float value, float target, float speed) {
  const float step = speed * FrameDelta;
  if (value < target) return std::min(target, value + step);
  if (value > target) return std::max(target, value - step);
  return value;
}

int TutorialLevelNow() { return CurrentProfile ? CurrentProfile->TutorialLevel : 0; }

}  // namespace

TPlayScreenLink* TTutorialDisplayer::GetPlay() const { return Play ? Play : PlayScreenLink; }

void TTutorialDisplayer::OnSetup() {
  for (size_t i = 0; i < TutorialTextClasses.size(); ++i) {
    const std::string name = "Tutorial-Text-" + std::to_string(i);
    TutorialTextClasses[i] = GetTextClass(name);
    if (!TutorialTextClasses[i]) ReportWarning("Text style '" + name + "' is missing; the tutorial skips it.");
  }
  Text = FindGameObjectAs<TUITextBox>(*this, "Text");
  Bar = FindGameObjectAs<TAppPrimitive>(*this, "Bar");
  CharImage = FindGameObjectAs<TUIImage>(*this, "CharImage");
  buttons = FindGameObject("TutorialButtons");
  // The buttons may lie outside this object's own children, so the parent is searched next.
  if (!buttons && Parent) buttons = Parent->FindGameObject("TutorialButtons");
}

void TTutorialDisplayer::OnPrepare() {
  if (CharImage) {
    if (CurrentProfile)
      if (const auto image = CurrentProfile->GetCharImage()) CharImage->SetImage(image, 0);
    CharImage->isMidHandled = 1;
  }
  AlphaOnEnd = dAlphaOnEnd = 1;
  if (buttons) buttons->RGB.a = 1;
}

// Drops the tip without calling Hide, so TutorialState does not advance and the same tip can start
// again.
void TTutorialDisplayer::ClearTutorial() {
  ShowA = 0;
  dShowA = 0;
  CurrTip = nullptr;
}

void TTutorialDisplayer::OnUpdate() {
  TPlayScreenLink* play = GetPlay();
  if (!play || play->GetState() != PLAY_GAME) return;
  if (CurrTip) {
    UpdateCurrTip();
    return;
  }
  for (const auto& tip : TutorialTips) {
    if (tip->Check(*this)) {
      StartTip(tip);
      break;
    }
  }
}

void TTutorialDisplayer::UpdateCurrTip() {
  // Both values are 0 only after the fade-out has finished. Right after StartTip ShowA is also 0,
  // but dShowA is already 1.
  if (ShowA == 0 && dShowA == 0) {
    CurrTip = nullptr;
    return;
  }
  // A tip that is fading out is not tested again. A second Hide would raise TutorialState twice
  // and skip a tip.
  if (dShowA != 0 && CurrTip->CheckHide(*this)) HideTip();
}

void TTutorialDisplayer::HideTip() {
  if (!CurrTip) return;
  CurrTip->Hide();
  dShowA = 0;
}

void TTutorialDisplayer::StartTip(const TTutorialTipPtr& tip) {
  CurrTip = tip;
  // Has to come before Start, whose OnStart may lock or unlock the colours through Play.
  tip->Play = GetPlay();
  ShowA = 0;
  dShowA = 1;
  BarHeight = 160;
  if (Text) Text->SetText(tip->Text);
  tip->Start();
  if (Text) {
    // Tries the styles in order and keeps the first whose text fits in 140, the bar height of 160
    // less a margin of 20.
    bool fits = false;
    bool any = false;
    for (const auto& style : TutorialTextClasses) {
      if (!style) continue;
      any = true;
      Text->SetClass(style);
      if (Text->GetHeight() <= BarHeight - 20) {
        fits = true;
        break;
      }
    }
    // When no style fits, the last one tried stays and the bar grows: a text 170 high gives a bar
    // of 190. Without any style the bar stays at 160.
    if (any && !fits) BarHeight = Text->GetHeight() + 20;
  }
  if (Bar) Bar->Dim.h = BarHeight;
  UpdatePositions();
}

void TTutorialDisplayer::UpdatePositions() {
  if (!CurrTip) return;
  const float y = static_cast<float>(CurrTip->GetY());
  if (Bar) Bar->Dim.y = y - BarHeight / 2;
  if (Text) Text->Dim.y = y + 8;
  if (CharImage) CharImage->Dim.y = y + 8 - 8;
}

void TTutorialDisplayer::StepFades() {
  ShowA = Approach(ShowA, dShowA, 0.05f);
  if (Text) Text->RGB.a = ShowA;
  if (Bar) Bar->RGB.a = 0.65f * ShowA;
  if (CharImage) CharImage->RGB.a = ShowA;
  AlphaOnEnd = Approach(AlphaOnEnd, dAlphaOnEnd, 0.05f);
  if (buttons) buttons->RGB.a = AlphaOnEnd;
}

void TTutorialDisplayer::OnDraw() {
  StepFades();
  if (CurrTip) CurrTip->Draw(ShowA);
}

void TTutorialDisplayer::DrawTileLighter(TVarnelsTile& tile) {
  if (!CurrTip) return;
  // The highlights change blend, colour and alpha. The state is put back afterwards so that the
  // tile drawing around this call is not affected.
  const plat::DrawState saved = plat::GetDrawState();
  for (const auto& obj : CurrTip->Objects) {
    auto* cell = dynamic_cast<TTutorialTile*>(obj.get());
    if (cell && cell->GetR() == tile.r && cell->GetC() == tile.c) cell->DrawTile();
  }
  plat::GetDrawState() = saved;
}

int TTutorialDisplayer::isTileAvailable_SHOW(int reserved, int r, int c) {
  // With the displayer disabled or tutorial level 0, the whole grid is open.
  if (!isEnabled || TutorialLevelNow() == 0) return 1;
  // Between two tips no cell can be touched, so the player cannot run ahead of the lessons.
  return CurrTip ? CurrTip->isTileAvailable_SHOW(reserved, r, c) : 0;
}

int TTutorialDisplayer::isTileAvailable_BRAKE(int reserved, int r, int c) {
  if (!isEnabled || TutorialLevelNow() == 0) return 1;
  return CurrTip ? CurrTip->isTileAvailable_BRAKE(reserved, r, c) : 0;
}

void RegisterTutorialClasses() {
  RegisterClass<TTutorialDisplayer, TGameObject>();
  RegisterSpecialTutorialTipClass();
}

void ResetTutorialDisplayerForTests() { TutorialTextClasses = {}; }
