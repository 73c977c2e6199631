// The millisecond clock and sleeping. Tests install a FakeClock and advance it.
#pragma once
#include <cstdint>

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like a 32-bit system timer.
  virtual uint32_t Millisecs() = 0;
  virtual void SleepMs(int ms) = 0;
};

// The clock in use: the real monotonic clock unless a test installed another one.
Clock& GetClock();
// Installs `clock` (not owned); nullptr restores the real clock.
void SetClock(Clock* clock);

class FakeClock : public Clock {
 public:
  explicit FakeClock(uint32_t start = 1000) : now_(start) {}
  uint32_t Millisecs() override { return now_; }
  // Sleeping advances fake time, so paced loops stay deterministic.
  void SleepMs(int ms) override {
    if (ms > 0) now_ += static_cast<uint32_t>(ms);
  }
  void Advance(uint32_t ms) { now_ += ms; }
  void Set(uint32_t ms) { now_ = ms; }

 private:
  uint32_t now_;
};

} // namespace plat
