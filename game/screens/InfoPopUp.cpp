// The message pop-up behind ShowInfo.
#include "game/screens/InfoPopUp.h"

#include <algorithm>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/screens/MenuHelpers.h"
#include "platform/Draw.h"
#include "platform/Input.h"

// Runs one shared message pop-up that is refilled for each question or notice. ShowInfo stores the
// text and the two answers, places the buttons and opens it. OnInterface turns a click or key into
// Answer, which starts the exit and parks the chosen answer; UpdateOwn runs that answer once
// isHiding is clear. InfoScreen has to be set before ShowInfo can show a message.
TInfoPopUpPtr InfoScreen;

void TInfoPopUp::OnSetup() {
  Button_Ok = FindMenuObject<TUILightButton>(*this, "Button_Ok");
  Button_Cancel = FindMenuObject<TUILightButton>(*this, "Button_Cancel");
  Text = FindMenuObject<TUITextBox>(*this, "Text");
  // The laid-out x is kept because PlaceButtons overwrites Dim.x when a button stands alone.
  if (Button_Ok) okX_ = Button_Ok->Dim.x;
  if (Button_Cancel) cancelX_ = Button_Cancel->Dim.x;
}

void TInfoPopUp::PlaceButtons(bool ok, bool cancel) {
  if (Button_Ok) ok ? Button_Ok->Enable() : Button_Ok->Disable();
  if (Button_Cancel) cancel ? Button_Cancel->Enable() : Button_Cancel->Disable();
  // A single button stands in the middle of the row.
  if (Button_Ok) Button_Ok->Dim.x = cancel ? okX_ : -Button_Ok->Dim.w / 2;
  // With both buttons shown the saved x comes back; a lone button 200 wide gets x -100, which
  // centres it on 0.
  if (Button_Cancel) Button_Cancel->Dim.x = ok ? cancelX_ : -Button_Cancel->Dim.w / 2;
}

void TInfoPopUp::OnPrepare() { dFade = 1; }

void TInfoPopUp::DrawFirst() {
  // The fade moves 0.05 per unit of FrameDelta, so 0 to 1 takes 20 units; min and max make it stop
  // exactly on dFade.
  const float step = 0.05f * FrameDelta;
  if (fade < dFade) fade = std::min(dFade, fade + step);
  if (fade > dFade) fade = std::max(dFade, fade - step);
  plat::DrawState saved = plat::GetDrawState();
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(fade * 0.5f);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetHandle(0, 0);
  plat::DrawRect(0, 0, 1920, 1080);
  plat::GetDrawState() = saved;
}

void TInfoPopUp::OnInterface() {
  // Once an answer is chosen, further input is ignored, so a second click cannot replace it.
  if (pendingAnswer_) return;
  const auto clicked = GetClickedUI();
  const bool okShown = Button_Ok && Button_Ok->isEnabled;
  const bool cancelShown = Button_Cancel && Button_Cancel->isEnabled;
  if (WasClicked(clicked, Button_Ok) || (okShown && MenuKeyHit(plat::Key::Enter))) {
    GoOk();
  } else if (WasClicked(clicked, Button_Cancel)) {
    GoCancel();
  } else if (MenuKeyHit(plat::Key::Escape)) {
    // Escape answers Cancel when there is one; a notice closes as with OK.
    if (cancelShown) {
      GoCancel();
    } else {
      GoOk();
    }
  }
}

void TInfoPopUp::SetText(const std::string& text) {
  if (Text) Text->SetText(text);
}

void TInfoPopUp::GoOk() { Answer(OnYes); }

void TInfoPopUp::GoCancel() { Answer(OnNo); }

void TInfoPopUp::Answer(const std::function<void()>& answer) {
  dFade = 0;
  // An empty function here would mean that no answer is waiting, so a missing answer becomes
  // DoNothing.
  pendingAnswer_ = answer ? answer : DoNothing;
  HidePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
}

void TInfoPopUp::UpdateOwn() {
  TPopUp::UpdateOwn();
  if (pendingAnswer_ && !isHiding) {
    // The answer is taken out and cleared before it runs, because it may call ShowInfo and use
    // this same pop-up again.
    const auto answer = std::move(pendingAnswer_);
    pendingAnswer_ = nullptr;
    answer();
  }
}

void ShowInfo(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel) {
  if (!InfoScreen) {
    ReportError("No message pop-up for '" + text + "'.");
    return;
  }
  // A message with no answer at all could never be closed: it gets OK.
  if (!onOk && !onCancel) onOk = DoNothing;
  // A message still on the stack (leaving) gives way to the new one.
  if (const TAppScreenPtr screen = GetCurrScreen(); screen && screen->isPopUp(InfoScreen)) ClosePopUp(InfoScreen);
  // Drops the answer of a message that was still leaving; otherwise it would run under the new
  // message.
  InfoScreen->pendingAnswer_ = nullptr;
  InfoScreen->isHiding = 0;
  InfoScreen->SetText(text);
  InfoScreen->OnYes = onOk;
  InfoScreen->OnNo = onCancel;
  InfoScreen->PlaceButtons(onOk != nullptr, onCancel != nullptr);
  ShowPopUp(InfoScreen);
}

TInfoPopUpPtr CreateInfoScreen() {
  auto screen = std::make_shared<TInfoPopUp>();
  screen->Init(105, "Info");
  return screen;
}
