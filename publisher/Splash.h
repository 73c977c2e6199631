// The logo splash: full-screen logos from "Branding/Logos/Splash.BlockFile", each held for its
// time, with fades through black between them; a click skips to the next. After the last logo
// the game changes to the screen named by SplashNextScreen.
#pragma once
#include <deque>
#include <memory>

#include "engine/core/assets/Images.h"
#include "engine/core/screens/Screen.h"

class TSplash {
 public:
  int WaitTime = 0;  // ms the logo stays
  TAppImagePtr Image;
};
using TSplashPtr = std::shared_ptr<TSplash>;

class TSplashScreen : public TAppScreen {
  APP_CLASS(TSplashScreen)

 public:
  std::deque<TSplashPtr> SplashesList;  // logos still to show
  TSplashPtr CurrSplash;
  int WaitTime = 0;  // clock at which the current logo ends; 0 not yet set
  float Fade = 0;    // opacity of the black cover
  float dFade = 0;   // its target

  void OnDraw() override;
  void OnUpdate() override;
  void OnSetup() override;
  // BaseFolder + "Branding/" + Name + "/".
  std::string GetUrl() const override;
  void OnPrepare() override;
  void Interface() override;
  void GetNextSplash();

 private:
  bool leaving_ = false;  // the change to the next screen was asked for
};
using TSplashScreenPtr = std::shared_ptr<TSplashScreen>;

// The screen that follows the splash (the game's loading screen, set by its start-up).
extern TAppScreenPtr SplashNextScreen;

TSplashScreenPtr CreateLogosScreen();
void RegisterSplashClass();
