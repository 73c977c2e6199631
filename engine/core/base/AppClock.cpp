/*
 * Adds up the absolute steps of the platform timer; each AppMilliSecs call moves the total on and
 * replaces the step that LastAppClockStep returns.
 */
#include "engine/core/base/AppClock.h"

#include "platform/Clock.h"

#include <cstdint>

namespace {
uint32_t AppClockLast = 0;
int64_t AppClockTotal = 0;
int AppClockStep = 0;
bool AppClockStarted = false;
} // namespace

int AppMilliSecs() {
  const uint32_t now = plat::GetClock().Millisecs();
  // After a restart the current reading becomes the base, so this tick adds 0 and the total is
  // kept.
  if (!AppClockStarted) {
    AppClockLast = now;
    AppClockStarted = true;
  }
  // Absolute difference, taken as a signed 32-bit step so the timer's wrap is no jump.
  const int32_t diff = static_cast<int32_t>(now - AppClockLast);
  const int64_t step = diff < 0 ? -static_cast<int64_t>(diff) : diff;
  AppClockStep = static_cast<int>(step);
  AppClockTotal += step;
  AppClockLast = now;
  return static_cast<int>(AppClockTotal);
}

int LastAppClockStep() { return AppClockStep; }

void RestartAppClock() { AppClockStarted = false; }

void ResetAppClockForTests() {
  AppClockStarted = false;
  AppClockTotal = 0;
  AppClockStep = 0;
}
