// The screen transition: darkens the old screen, swaps the screens while black, fades the new one in.
#include "engine/core/screens/Transition.h"

#include "engine/core/base/FrameDelta.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Graphics.h"

TAppScreenCrosserPtr ScreenCrosser;

namespace {
constexpr int kPhaseMs = 600;
}

TAppScreenCrosser::TAppScreenCrosser() {
  Name = "Crosser";
  Percent.Reset(kPhaseMs);
}

void TAppScreenCrosser::DrawFade(float alpha) {
  plat::SetColor(0, 0, 0);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetAlpha(alpha);
  plat::DrawRect(-500, -500, 3000, 2000);
}

void TAppScreenCrosser::Reset() {
  Percent.Reset(kPhaseMs);
  State = 0;
  Func = nullptr;
  Bylo = 0;
}

void TAppScreenCrosser::ExecuteFunction() {
  if (Func) Func();
}

void TAppScreenCrosser::SetData(const TAppScreenPtr& oldScreen, const TAppScreenPtr& newScreen,
                                std::function<void()> func) {
  // Reset drops the stored function, so it has to run before the new one is put in.
  Reset();
  Func = std::move(func);
  Screen[0] = oldScreen;
  Screen[1] = newScreen;
  isMouseDrawed = oldScreen ? oldScreen->isMouseDrawed : 0;
}

// The update in which Percent first reaches 1 only sets Bylo, and the swap waits for the next one,
// so a fully black frame can be drawn before the old screen is left. SwitchCrosser does not clear
// Bylo, so the reveal hands over in the very update that completes it.
void TAppScreenCrosser::UpdateOwn() {
  Percent.Count(0);
  if (Percent.Per < 1) return;
  if (Bylo) SwitchCrosser();
  Bylo = 1;
}

void TAppScreenCrosser::OnDraw() {
  if (State == 0) {
    if (Screen[0]) {
      Screen[0]->DrawScreen();
      Screen[0]->DrawPopUps();
    }
    DrawFade(Percent.Per);
  } else {
    if (Screen[1]) Screen[1]->DrawScreen();
    // The cover thins as the timer runs: Per 0.25 gives alpha 0.75, and Per 1 leaves the new
    // screen uncovered.
    DrawFade(1 - Percent.Per);
  }
}

void TAppScreenCrosser::SwitchCrosser() {
  if (State == 0) {
    if (Screen[0]) {
      Screen[0]->Leave();
      Screen[0]->HideAllPopUps();
    }
    ExecuteFunction();
    if (Screen[1]) {
      Screen[1]->Start();
      Screen[1]->Prepare();
      Screen[1]->DrawScreen();  // placed and drawn once behind the black cover
    }
    Percent.Reset(kPhaseMs);
    // Starting and preparing the new screen can take long; the frame delta is cleared after that
    // work so that it does not eat into the fade-in.
    ResetFrameDelta();
    if (Screen[1]) isMouseDrawed = Screen[1]->isMouseDrawed;
    State = 1;
  } else {
    SetScreen(Screen[1]);
  }
}

void CreateDefaultScreenCrosser() {
  if (!ScreenCrosser) ScreenCrosser = CreateScreenCrosser();
}

void SetScreenCrosser(const TAppScreenCrosserPtr& crosser) { ScreenCrosser = crosser; }

TAppScreenCrosserPtr CreateScreenCrosser() { return std::make_shared<TAppScreenCrosser>(); }
