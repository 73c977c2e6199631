// The logo splash.
#include "publisher/Splash.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

// Plays a queue of logos and then hands over to another screen. Setup fills the queue and
// OnPrepare takes the first logo from it. After that OnUpdate drives everything through dFade, the
// target that Fade moves towards: 1 asks for black, and 0 uncovers the logo. A click and an
// expired time both go through GetNextSplash.
TAppScreenPtr SplashNextScreen;

std::string TSplashScreen::GetUrl() const { return BaseFolder + "Branding/" + Name + "/"; }

void TSplashScreen::OnSetup() {
  isMouseDrawed = 0;
  // The queue stays empty, so CurrSplash is not set here and WaitTime stays 0; the first update
  // with a clock above 0 then leaves.
  if (plat::FileExists("NoLogos.txt")) return;
  const TBlockFilePtr file = LoadBlockFile(GetUrl() + "Splash.BlockFile");
  SplashesList.clear();
  for (const TBlockFilePtr& block : GetBlocksNamed(file, "Splash")) {
    auto splash = std::make_shared<TSplash>();
    splash->Image = LoadAppImage(GetUrl() + GetBlockString(block, "Url"), -1, 0, 1, 1);
    splash->WaitTime = GetBlockInt(block, "Time");
    SplashesList.push_back(splash);
  }
}

void TSplashScreen::OnPrepare() {
  if (!SplashesList.empty()) {
    CurrSplash = SplashesList.front();
    SplashesList.pop_front();
  }
  Fade = 0;
  dFade = 0;
  leaving_ = false;
}

void TSplashScreen::GetNextSplash() {
  if (SplashesList.empty()) {
    // Updates keep calling this while the last logo stays up, so leaving_ lets the change be
    // requested only once.
    if (!leaving_) ChangeScreen(SplashNextScreen);
    leaving_ = true;
  } else {
    dFade = 1;
  }
}

void TSplashScreen::Interface() {
  if (dFade == 0 && Mouse::Hit1) GetNextSplash();
}

void TSplashScreen::OnUpdate() {
  const float step = 0.05f * FrameDelta;
  // Clamping to dFade makes Fade land exactly on 0 or 1, which the equality test below relies on.
  // With FrameDelta 1, a full fade takes about 20 updates.
  Fade = Fade < dFade ? std::min(dFade, Fade + step) : std::max(dFade, Fade - step);
  const int now = AppMilliSecs();
  if (Fade == 1 && dFade == 1 && !SplashesList.empty()) {
    CurrSplash = SplashesList.front();
    SplashesList.pop_front();
    // Time counts from full black, so the uncovering is part of it.
    WaitTime = now + CurrSplash->WaitTime;
    dFade = 0;
  }
  if (WaitTime == 0 && CurrSplash) WaitTime = now + CurrSplash->WaitTime;
  if (WaitTime < now && dFade == 0) GetNextSplash();
}

void TSplashScreen::OnDraw() {
  if (CurrSplash) {
    plat::SetColor(255, 255, 255);
    plat::SetRotation(0);
    plat::SetScale(1, 1);
    plat::SetAlpha(1);
    plat::SetBlend(plat::BlendMode::Alpha);
    DrawAppImage(CurrSplash->Image, 0, 0);
  }
  if (Fade != 0) {
    plat::SetColor(0, 0, 0);
    plat::SetBlend(plat::BlendMode::Alpha);
    plat::SetAlpha(Fade);
    plat::SetScale(1, 1);
    plat::SetRotation(0);
    plat::DrawRect(-1000, -1000, 5000, 5000);
    plat::SetAlpha(1);
    plat::SetColor(255, 255, 255);
  }
}

TSplashScreenPtr CreateLogosScreen() {
  auto screen = std::make_shared<TSplashScreen>();
  screen->Init(4, "Logos");
  return screen;
}

void RegisterSplashClass() { RegisterClass<TSplashScreen, TAppScreen>(); }
