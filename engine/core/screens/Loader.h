// Incremental loader: screen and pop-up set-ups, queued assets and functions, one step per frame.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/assets/AssetQueue.h"
#include "engine/core/assets/DrawHelpers.h"
#include "engine/core/screens/PopUp.h"
#include "engine/core/screens/Screen.h"

class Loader {
 public:
  static void AddScreen(const TAppScreenPtr& screen);
  static void AddPopUp(const TAppPopUpPtr& popup);
  static void AddFunction(std::function<void()> f);
  // One step: a screen's set-up, else a pop-up's, else assets until one took more than
  // 16 ms, else one function. 1 when every queue was empty, else 0.
  static int LoadNext(int verbose = 0);
};

// Items the last LoadNext processed.
extern int LoaderStepCount;
// When set, the last step saves every screen and pop-up (nothing sets it).
extern int SaveScreensAfterLoading;

// Every registered screen and pop-up not yet queued.
void QueueAllScreensAndPopUps();
void QueueLoaderFunction(std::function<void()> f);
int LoaderQueuedCount();

void ResetLoaderForTests();
