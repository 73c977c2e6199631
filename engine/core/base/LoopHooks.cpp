// The frame loop's hooks into the layers above it.
#include "engine/core/base/LoopHooks.h"

namespace {

// Stores the screen, sound and console hooks that the frame loop fetches, so the loop need not
// know those layers. A setter replaces its whole set, and the getters return references to the
// stored sets, not copies.
TMainLoopScreenHooks ScreenHooks;
TSoundHooks SoundHooks;
TConsoleHooks ConsoleHooks;

} // namespace

void SetMainLoopScreenHooks(TMainLoopScreenHooks hooks) { ScreenHooks = std::move(hooks); }
const TMainLoopScreenHooks& GetMainLoopScreenHooks() { return ScreenHooks; }
void SetMainLoopSoundHooks(TSoundHooks hooks) { SoundHooks = std::move(hooks); }
void SetMainLoopConsoleHooks(TConsoleHooks hooks) { ConsoleHooks = std::move(hooks); }

const TSoundHooks& LoopSoundHooks() { return SoundHooks; }
const TConsoleHooks& LoopConsoleHooks() { return ConsoleHooks; }

void ResetLoopHooksForTests() {
  ScreenHooks = {};
  SoundHooks = {};
  ConsoleHooks = {};
}
