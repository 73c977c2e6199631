// Incremental loader: screen and pop-up set-ups, queued assets and functions, one step per frame.
#include "engine/core/screens/Loader.h"

#include <deque>

#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

// Spreads start-up work over frames by draining queues in a fixed order: screens, pop-ups, assets,
// then functions. Each LoadNext call takes one step from the first queue that holds anything, so
// work queued late in an earlier queue runs before functions already waiting. The caller repeats
// LoadNext until it returns 1.
int LoaderStepCount = 0;
int SaveScreensAfterLoading = 0;

namespace {

std::deque<TAppScreenPtr> LoaderScreenQueue;
std::deque<TAppPopUpPtr> LoaderPopUpQueue;
std::deque<std::function<void()>> LoaderFunctionQueue;

constexpr uint32_t kSlowAssetMs = 16;

}  // namespace

void Loader::AddScreen(const TAppScreenPtr& screen) {
  if (screen) LoaderScreenQueue.push_back(screen);
}

void Loader::AddPopUp(const TAppPopUpPtr& popup) {
  if (popup) LoaderPopUpQueue.push_back(popup);
}

void Loader::AddFunction(std::function<void()> f) {
  if (f) LoaderFunctionQueue.push_back(std::move(f));
}

int Loader::LoadNext(int /*verbose*/) {
  // The verbose lines go to the diagnostic print, which prints nothing.
  LoaderStepCount = 1;
  if (!LoaderScreenQueue.empty()) {
    TAppScreenPtr s = LoaderScreenQueue.front();
    LoaderScreenQueue.pop_front();
    // The screen left the queue before this call, so work queued by Setup finds a consistent
    // queue. With isAutoSetup 0 the step is spent without a set-up.
    if (s->isAutoSetup) s->Setup();
    return 0;
  }
  if (!LoaderPopUpQueue.empty()) {
    TAppPopUpPtr p = LoaderPopUpQueue.front();
    LoaderPopUpQueue.pop_front();
    if (p->isAutoSetup) p->Setup();
    return 0;
  }
  if (QueuedAssetCount() > 0) {
    TQueuedAsset a;
    // The limit applies to one asset, not to the sum: loads of 10, 10 and 20 ms all run in this
    // call, and the third ends it.
    while (PopQueuedAsset(a)) {
      const uint32_t start = plat::GetClock().Millisecs();
      if (a.load) a.load();
      if (plat::GetClock().Millisecs() - start > kSlowAssetMs) break;
      ++LoaderStepCount;
    }
    return 0;
  }
  if (!LoaderFunctionQueue.empty()) {
    // Moved out and popped before the call, so the function may queue further functions.
    std::function<void()> f = std::move(LoaderFunctionQueue.front());
    LoaderFunctionQueue.pop_front();
    f();
    return 0;
  }
  if (SaveScreensAfterLoading) SaveAllScreensAndPopUps();
  return 1;
}

void QueueAllScreensAndPopUps() {
  for (const auto& s : ScreensList) {
    bool queued = false;
    // Only waiting entries count as duplicates. A screen taken out earlier is queued again, and
    // its Setup then returns at once if it has already run.
    for (const auto& q : LoaderScreenQueue) queued = queued || q == s;
    if (!queued) LoaderScreenQueue.push_back(s);
  }
  for (const auto& p : PopUpsList) {
    bool queued = false;
    for (const auto& q : LoaderPopUpQueue) queued = queued || q == p;
    if (!queued) LoaderPopUpQueue.push_back(p);
  }
}

void QueueLoaderFunction(std::function<void()> f) { Loader::AddFunction(std::move(f)); }

int LoaderQueuedCount() {
  return static_cast<int>(LoaderScreenQueue.size() + LoaderPopUpQueue.size() + static_cast<size_t>(QueuedAssetCount()) +
                          LoaderFunctionQueue.size());
}

void ResetLoaderForTests() {
  LoaderScreenQueue.clear();
  LoaderPopUpQueue.clear();
  ResetAssetQueueForTests();
  LoaderFunctionQueue.clear();
  LoaderStepCount = 0;
  SaveScreensAfterLoading = 0;
}
