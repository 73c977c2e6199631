// The screen transition: darkens the old screen, swaps the screens while black, fades the new one in.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/base/Timers.h"
#include "engine/core/screens/Screen.h"

class TAppScreenCrosser : public TAppScreen {
  APP_CLASS(TAppScreenCrosser)

 public:
  TAppScreenCrosser();

  TAppPerFrameTimer Percent;     // progress of the current phase, 600 ms
  TAppScreenPtr Screen[2];       // 0 the screen being left, 1 the screen being entered
  int State = 0;                 // 0 darkening, 1 revealing
  std::function<void()> Func;    // run once at the swap
  int Bylo = 0;                  // the first phase has reached its end once

  // Black over the whole window at the given alpha.
  void DrawFade(float alpha);
  void SwitchCrosser();
  void ExecuteFunction();
  void SetData(const TAppScreenPtr& oldScreen, const TAppScreenPtr& newScreen, std::function<void()> func);
  void Reset();
  void OnDraw() override;
  void UpdateOwn() override;
};
using TAppScreenCrosserPtr = std::shared_ptr<TAppScreenCrosser>;

// The one transition screen.
extern TAppScreenCrosserPtr ScreenCrosser;
void CreateDefaultScreenCrosser();
void SetScreenCrosser(const TAppScreenCrosserPtr& crosser);
TAppScreenCrosserPtr CreateScreenCrosser();
