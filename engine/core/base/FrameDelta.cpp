// The frame clock and its delta.
#include "engine/core/base/FrameDelta.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Clock.h"

// Times frames on the system millisecond clock and publishes their length in FrameDelta, in units
// of a 60 Hz frame. UpdateFrameDelta creates the shared clock when needed, updates it and copies
// its delta out. Instances add themselves to DeltaTimeList and remove themselves when destroyed;
// the raw pointers there own nothing.
float FrameDelta = 1.0f;

std::vector<TDeltaTime*> DeltaTimeList;
std::shared_ptr<TDeltaTime> DeltaTime;

namespace {

int SystemMs() { return static_cast<int>(plat::GetClock().Millisecs()); }

// Wrapping differences of the 32-bit system clock.
int Diff(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

} // namespace

TDeltaTime::TDeltaTime() { DeltaTimeList.push_back(this); }

TDeltaTime::~TDeltaTime() {
  DeltaTimeList.erase(std::remove(DeltaTimeList.begin(), DeltaTimeList.end(), this),
                      DeltaTimeList.end());
}

std::shared_ptr<TDeltaTime> TDeltaTime::Create(float fps) {
  auto d = std::make_shared<TDeltaTime>();
  d->SetFPS(fps);
  return d;
}

void TDeltaTime::SetFPS(float fps) {
  dFps = fps;
  dDelta = fps > 0 ? 1000.0f / fps : 0.0f;
}

void TDeltaTime::Update() {
  CurrTime = SystemMs();
  // The first update has no previous time: one nominal frame, not the uptime.
  ElapsedTime = Started ? Diff(CurrTime, OldTime) : static_cast<int>(std::lround(dDelta));
  Started = true;
  OldTime = CurrTime;
  if (Diff(CurrTime, CheckTime) > 0) {
    // Added as unsigned so that it wraps together with the clock.
    CheckTime = static_cast<int>(static_cast<uint32_t>(CurrTime) + 1000u);
    CurrFps = FPSCounter;
    FPSCounter = 0;
  } else {
    FPSCounter++;
  }
}

void UpdateFrameDelta() {
  if (!DeltaTime) DeltaTime = TDeltaTime::Create(60);
  // Must be read before Update, which sets Started.
  const bool first = !DeltaTime->Started;
  DeltaTime->Update();
  // At 60 Hz a nominal frame is 16.67 ms, so 33 ms gives about 1.98. The first frame is exactly 1,
  // not the rounded 17 ms.
  FrameDelta = first ? 1.0f : DeltaTime->CurrDelta();
  DeltaTime->TheDelta = FrameDelta;
}

void ResetFrameDelta() {
  for (int i = 0; i < 100; ++i) UpdateFrameDelta();
}

int CurrentFPS() { return DeltaTime ? DeltaTime->FPS() : 0; }


void ResetFrameDeltaForTests() {
  DeltaTime = TDeltaTime::Create(60);
  FrameDelta = 1.0f;
}
