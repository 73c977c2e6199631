// Incremental loader: screen and pop-up set-ups, queued assets and functions, one step per frame.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/assets/Images.h"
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
// An asset, loaded when the loader reaches it.
void QueueAsset(const TAppAssetPtr& asset);
// Any other loading work: its name (for the verbose lines) and how it loads.
void QueueAsset(const std::string& name, std::function<void()> load);
int LoaderQueuedCount();

// The text four times in black around (x, y), then at (x, y) in the current colour.
void DrawTextOutlined(const std::string& text, float x, float y);
// A black 6 x 6 square with a 4 x 4 square of the current colour inside, centred on (x, y).
void DrawPointMarker(float x, float y);
// Draws a text with the default font at (x, y); set by the font layer (nothing is drawn without it).
extern std::function<void(const std::string&, float, float)> LoaderTextDrawer;

void ResetLoaderForTests();
