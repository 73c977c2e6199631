// The loading screen: steps the engine's loader once a frame with a growing bar, fades a cover
// in when everything is loaded, then loads the profiles and makes the title current.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/screens/Screen.h"
#include "engine/presentation/widgets/UIImage.h"

class TLoadingScreen : public TAppScreen {
  APP_CLASS(TLoadingScreen)

 public:
  int MaxCounter = 68;
  int Counter = 0;
  float LoadingPer = 0;
  TUIImagePtr LoadingBar;    // "BarBack"
  TUIImagePtr LoadingBack;   // "ImageBack"
  TUIImagePtr LoadingImage;  // "Bar", the growing bar
  TUIImagePtr LoadingCover;  // "ImageBack2", faded in at the end
  int StartTime = 0;
  int State = 0;  // 0 loading, 1 fading the cover in, 2 finishing
  int isGameLoaded = 0;
  float Per = 0;
  float dPer = 0;
  int LastUpdateTime = 0;
  int TheLast = 0;

  void OnUpdate() override;
  void OnSetup() override;
  void Free2() {}
  // The bar's width for LoadingPer: 21 + 490 x LoadingPer, at most 509, 53 high.
  void CountLoadingBar();
  static float GetABSSin(float degrees);
  void UpdateNext();
};
using TLoadingScreenPtr = std::shared_ptr<TLoadingScreen>;

// The bar's drawn width for a progress of 0 to 1.
int LoadingBarWidth(float per);

// Called once after the profiles are loaded (does nothing in this game).
extern std::function<int()> LoadingStepHook;
// The title's default animations, started when the title becomes current (set by the title).
extern std::function<void()> TitleStartDefaultAnimsHook;

TLoadingScreenPtr CreateLoadingScreen();
void RegisterLoadingScreenClass();
