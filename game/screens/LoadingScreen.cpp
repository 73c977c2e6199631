// The loading screen.
#include "game/screens/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ProfileStore.h"

// Drives start-up one update at a time. While State is 0, OnUpdate steps the loader and sizes the
// bar from Counter over MaxCounter. When the loader reports its end, the title is drawn once in
// advance, and the next update passes control to UpdateNext, which fades the cover in, loads the
// profiles and switches to the title. OnSetup has to run first, since it finds the images and sets
// the expected steps.
std::function<int()> LoadingStepHook = [] { return 0; };
std::function<void()> TitleStartDefaultAnimsHook;

namespace {

constexpr int kBarHeight = 53;

TUIImagePtr FindImage(const TAppScreen& screen, const std::string& name) {
  return std::dynamic_pointer_cast<TUIImage>(screen.FindObject(name));
}

} // namespace

// A progress of 0 gives 21 and 0.5 gives 266; 1 would give 511, so it is cut to 509.
int LoadingBarWidth(float per) { return std::min(509, TruncToInt(21.0 + 490.0 * per)); }

void TLoadingScreen::OnSetup() {
  LoadingBack = FindImage(*this, "ImageBack");
  LoadingCover = FindImage(*this, "ImageBack2");
  LoadingBar = FindImage(*this, "BarBack");
  LoadingImage = FindImage(*this, "Bar");
  for (const TUIImagePtr& image : {LoadingBack, LoadingBar, LoadingImage}) {
    if (image) image->Reload2();
  }
  // The cover shows only at the end.
  if (LoadingCover) LoadingCover->RGB.a = 0;
  // The bar expects this data's steps: every queued screen, pop-up and asset, and the last step.
  if (const int queued = LoaderQueuedCount(); queued > 0) MaxCounter = queued + 1;
  CountLoadingBar();
  StartTime = AppMilliSecs();
  Per = 0;
  dPer = 0;
}

void TLoadingScreen::CountLoadingBar() {
  if (!LoadingImage) return;
  const float w = static_cast<float>(LoadingBarWidth(LoadingPer));
  LoadingImage->SetRect(w, kBarHeight, 0, 0, w, kBarHeight);
}

float TLoadingScreen::GetABSSin(float degrees) {
  return std::fabs(std::sin(degrees * 3.14159265358979f / 180.0f));
}

void TLoadingScreen::OnUpdate() {
  if (LoadingCover) LoadingCover->RGB.a = Per;
  if (State != 0) {
    UpdateNext();
    return;
  }
  // This extra update drops the time the last load took, so the fade does not start with a jump.
  if (TheLast) {
    ResetFrameDelta();
    isGameLoaded = 1;
    State = 1;
    return;
  }
  if (Loader::LoadNext(1)) {
    TheLast = 1;
    Counter += 1;
    // The title's first real frame then costs nothing.
    if (TitleScreen) {
      TitleScreen->Start();
      TitleScreen->Prepare();
      TitleScreen->DrawScreen();
    }
  }
  Counter += LoaderStepCount;
  // The lower bound of 1 prevents a division by zero, and the cap keeps the bar full when more
  // steps are counted than expected.
  LoadingPer = std::min(1.0f, static_cast<float>(Counter) / static_cast<float>(std::max(1, MaxCounter)));
  CountLoadingBar();
  LastUpdateTime = AppMilliSecs();
}

void TLoadingScreen::UpdateNext() {
  if (State == 1) {
    // Per is tested before it is raised, so the full cover is set one update before the work of
    // State 2 begins. The exact comparison works because min ends on 1.
    if (Per == 1.0f) State = 2;
    Per = std::min(1.0f, Per + 0.05f * FrameDelta);
    if (LoadingCover) LoadingCover->RGB.a = Per;
    return;
  }
  if (State == 2) {
    State = 3;  // once
    LoadProfiles();
    if (LoadingStepHook) LoadingStepHook();
    SetScreen(TitleScreen);
    if (TitleStartDefaultAnimsHook) TitleStartDefaultAnimsHook();
    // Keeps the time spent on the profiles out of the title's first frame delta.
    ResetFrameDelta();
  }
}

TLoadingScreenPtr CreateLoadingScreen() {
  auto screen = std::make_shared<TLoadingScreen>();
  screen->isNotSuspentionAware = 1;
  screen->Init(0, "LoadingScreen");
  return screen;
}

void RegisterLoadingScreenClass() { RegisterClass<TLoadingScreen, TAppScreen>(); }
