// The mini-games' seed switch for scripted runs.
#include "game/minigames/frame/MiniGameSeed.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/base/Maths.h"

void SeedNewMiniGame() {
  const char* text = std::getenv(MiniGameSeedVariable);
  if (!text || !*text) return;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(text, &end, 10);
  // Anything but a whole number leaves the clock's seed alone.
  if (*end != '\0' || text[0] == '-') return;
  SeedRnd(static_cast<uint32_t>(seed));
}
