// The queue of assets waiting to be loaded.
#include "engine/core/assets/AssetQueue.h"

#include <deque>

namespace {

std::deque<TQueuedAsset> AssetQueue;

} // namespace

void QueueAsset(const TAppAssetPtr& asset) {
  // The lambda keeps its own shared pointer, so the asset stays alive until its turn comes; a null
  // asset is not queued.
  if (asset) QueueAsset(asset->Url, [asset] { asset->Load(); });
}

void QueueAsset(const std::string& name, std::function<void()> load) {
  AssetQueue.push_back({name, std::move(load)});
}

int QueuedAssetCount() { return static_cast<int>(AssetQueue.size()); }

bool PopQueuedAsset(TQueuedAsset& out) {
  if (AssetQueue.empty()) return false;
  // Moved out first, because pop_front destroys the element that front refers to.
  out = std::move(AssetQueue.front());
  AssetQueue.pop_front();
  return true;
}

void ResetAssetQueueForTests() { AssetQueue.clear(); }
