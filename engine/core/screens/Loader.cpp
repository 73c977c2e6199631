// Incremental loader: screen and pop-up set-ups, queued assets and functions, one step per frame.
#include "engine/core/screens/Loader.h"

#include <deque>

#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

int LoaderStepCount = 0;
int SaveScreensAfterLoading = 0;
std::function<void(const std::string&, float, float)> LoaderTextDrawer;

namespace {

struct TLoaderAsset {
  std::string name;
  std::function<void()> load;
};

std::deque<TAppScreenPtr> LoaderScreenQueue;
std::deque<TAppPopUpPtr> LoaderPopUpQueue;
std::deque<TLoaderAsset> LoaderAssetQueue;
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
    if (s->isAutoSetup) s->Setup();
    return 0;
  }
  if (!LoaderPopUpQueue.empty()) {
    TAppPopUpPtr p = LoaderPopUpQueue.front();
    LoaderPopUpQueue.pop_front();
    if (p->isAutoSetup) p->Setup();
    return 0;
  }
  if (!LoaderAssetQueue.empty()) {
    while (!LoaderAssetQueue.empty()) {
      TLoaderAsset a = std::move(LoaderAssetQueue.front());
      LoaderAssetQueue.pop_front();
      const uint32_t start = plat::GetClock().Millisecs();
      if (a.load) a.load();
      if (plat::GetClock().Millisecs() - start > kSlowAssetMs) break;
      ++LoaderStepCount;
    }
    return 0;
  }
  if (!LoaderFunctionQueue.empty()) {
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

void QueueAsset(const TAppAssetPtr& asset) {
  if (asset) QueueAsset(asset->Url, [asset] { asset->Load(); });
}

void QueueAsset(const std::string& name, std::function<void()> load) {
  LoaderAssetQueue.push_back({name, std::move(load)});
}

int LoaderQueuedCount() {
  return static_cast<int>(LoaderScreenQueue.size() + LoaderPopUpQueue.size() + LoaderAssetQueue.size() +
                          LoaderFunctionQueue.size());
}

void DrawTextOutlined(const std::string& text, float x, float y) {
  plat::DrawState& ds = plat::GetDrawState();
  const plat::DrawState saved = ds;
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  const float off[4][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  if (LoaderTextDrawer)
    for (const auto& o : off) LoaderTextDrawer(text, x + o[0], y + o[1]);
  plat::SetColor(saved.r, saved.g, saved.b);
  if (LoaderTextDrawer) LoaderTextDrawer(text, x, y);
}

void DrawPointMarker(float x, float y) {
  const plat::DrawState saved = plat::GetDrawState();
  plat::SetColor(0, 0, 0);
  plat::DrawRect(x - 3, y - 3, 6, 6);
  plat::SetColor(saved.r, saved.g, saved.b);
  plat::DrawRect(x - 2, y - 2, 4, 4);
}

void ResetLoaderForTests() {
  LoaderScreenQueue.clear();
  LoaderPopUpQueue.clear();
  LoaderAssetQueue.clear();
  LoaderFunctionQueue.clear();
  LoaderStepCount = 0;
  SaveScreensAfterLoading = 0;
}
