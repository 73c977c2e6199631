// The queue of assets waiting to be loaded; the incremental loader works through it.
#pragma once
#include <functional>
#include <string>

#include "engine/core/assets/Images.h"

struct TQueuedAsset {
  std::string name;  // for the loader's verbose lines
  std::function<void()> load;
};

// An asset, loaded when the loader reaches it.
void QueueAsset(const TAppAssetPtr& asset);
// Any other loading work: its name (for the verbose lines) and how it loads.
void QueueAsset(const std::string& name, std::function<void()> load);
int QueuedAssetCount();
// Takes the oldest queued asset; false when none is queued.
bool PopQueuedAsset(TQueuedAsset& out);
void ResetAssetQueueForTests();
