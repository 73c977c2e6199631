/*
 * Provides the program's current time source: a steady clock by default, replaceable through
 * SetClock, which restores the default on null.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace plat {

namespace {
class RealClock : public Clock {
 public:
  uint32_t Millisecs() override {
    using namespace std::chrono;
    // Keeps the low 32 bits, so the value wraps about every 49.7 days.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void SleepMs(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

RealClock g_real;
Clock* g_clock = &g_real;
} // namespace

Clock& GetClock() { return *g_clock; }
void SetClock(Clock* clock) { g_clock = clock ? clock : &g_real; }

} // namespace plat
