/*
 * Adds up the steps between readings of a 32-bit millisecond timer in a 64-bit total and returns
 * it as an int.
 */
#include "engine/core/AppClock.h"

#include "platform/Clock.h"

#include <cstdint>

namespace {
uint32_t AppClockLast = 0;
int64_t AppClockTotal = 0;
bool AppClockStarted = false;
} // namespace

int AppMilliSecs() {
  const uint32_t now = plat::GetClock().Millisecs();
  if (!AppClockStarted) {
    AppClockLast = now;
    AppClockStarted = true;
  }
  // Unsigned difference survives the 32-bit wrap of the system timer.
  const uint32_t step = now - AppClockLast;
  AppClockTotal += step;
  AppClockLast = now;
  return static_cast<int>(AppClockTotal);
}

// Keeps the total; the next reading only sets a new starting point, so the time since the last
// reading is not counted.
void RestartAppClock() { AppClockStarted = false; }

void ResetAppClockForTests() {
  AppClockStarted = false;
  AppClockTotal = 0;
}
