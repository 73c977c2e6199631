// Timers, pulsars, progress partitions and boxed values.
#include "engine/core/base/Timers.h"

#include <cmath>
#include <cstdint>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"

// Measures progress from 0 to 1, either from the application clock or by a small step per update.
// TAppPerTimer derives Per from StartTime, so it keeps pace however often it is counted; the frame
// timers and pulsars move through MoveTowards and advance only when called. Pulsars swing between
// 0 and 1 by swapping their target, and TAdvTimePulsar runs four timed phases in a ring.
// TAppPerPartition maps such a progress value to a part and the progress within it.
void TAppTimer::Start() {
  Per = 0;
  dPer = 1;
}

float TAppTimer::Count(int) { return 0; }

void TAppPerTimer::Start() {
  TAppTimer::Start();
  PerFinished = 0;
}

// A toggle: the second call resumes. StartTime then moves on by the length of the pause, so a
// timer stopped 300 ms into its period continues at 300 ms.
void TAppPerTimer::Pause() {
  const int now = AppMilliSecs();
  if (!isPaused) {
    isPaused = 1;
    PauseTime = now;
  } else {
    isPaused = 0;
    StartTime += now - PauseTime;
  }
}

// Puts the start up to one whole period into the past, so timers created together do not run in
// step.
void TAppPerTimer::Randomize() { StartTime = AppMilliSecs() - Rand(0, Time > 0 ? Time : 0); }

float TAppPerTimer::Count(int loop) {
  if (isPaused) return Per;
  // A finished one-shot count stays at 1 until Start or Reset clears PerFinished, or a looping
  // count runs.
  if (PerFinished && !loop) return 1;
  const int now = AppMilliSecs();
  PerFinished = 0;
  if (Time <= 0) {
    // Nothing to wait for: every count ends a period.
    StartTime = now;
    PerFinished = 1;
    Per = loop ? 0.0f : 1.0f;
    return Per;
  }
  // Widened to 64 bits so that the difference of two clock values cannot overflow int.
  const int64_t elapsed = static_cast<int64_t>(now) - StartTime;
  Per = static_cast<float>(elapsed) / static_cast<float>(Time);
  if (loop) {
    if (Per >= 1) {
      // Whole periods removed in one go; repeated subtraction would stall on huge values.
      Per -= std::floor(Per);
      if (Per >= 1) Per = 0;
      // Equals StartTime + Time, one period on. With Time 1000, StartTime 0 and now 2500, Per
      // becomes 0.5 and StartTime 1000, so the next count reports a finished period again.
      StartTime = static_cast<int>(now - (elapsed - Time));
      PerFinished = 1;
    }
  } else if (Per > 1) {
    Per = 1;
    PerFinished = 1;
  } else if (Per == 1) {
    StartTime = now;
    PerFinished = 1;
  }
  return Per;
}

void TAppPerTimer::Reset(int ms) {
  Time = ms;
  PerFinished = 0;
  Per = 0;
  Start();
  StartTime = AppMilliSecs();
}

int TAppFrameTimer::Update() {
  Per = Time <= 0 ? dPer : MoveTowards(Per, dPer, StepForTime(static_cast<float>(Time), 60), -1);
  // Exact comparison works because MoveTowards lands on the target instead of passing it. The 1 is
  // returned once per period, as Start sets Per back to 0.
  if (Per == dPer) {
    Start();
    return 1;
  }
  return 0;
}

float TAppPerFrameTimer::Count(int loop) {
  PerFinished = 0;
  Per = Time <= 0 ? dPer : MoveTowards(Per, dPer, StepForTime(static_cast<float>(Time), 60), -1);
  if (Per >= 1) {
    PerFinished = 1;
    // A looping count therefore returns 0 in the frame that ends a period; PerFinished is what
    // tells the caller.
    if (loop) Per = 0;
  }
  if (Per < 0) Per = 0;
  return Per;
}

void TAppPerFrameTimer::Reset(int ms) {
  Time = ms;
  PerFinished = 0;
  Start();
}

void TAppPerFrameTimer::Randomize() { Per = RndFloat(); }

namespace {
float FlipTarget(float dp) { return dp == 0 ? 1.0f : 0.0f; }
} // namespace

float TPulsar::Update() {
  p = MoveTowards(p, dp, speed, -1);
  // The end value itself is returned before the swing turns back on the next update.
  if (p == dp) dp = FlipTarget(dp);
  return p;
}

void TPulsar::Randomize() {
  p = RndFloat();
  dp = static_cast<float>(Rand(0, 1));
}

float TTimePulsar::Update() {
  p = MoveTowards(p, dp, StepForTime(static_cast<float>(Time), 60), -1);
  if (p == dp) dp = FlipTarget(dp);
  return p;
}

void TAdvTimePulsar::UpdatePer(int ms) {
  p = MoveTowards(p, dp, StepForTime(static_cast<float>(ms), 60), -1);
  if (p < 0) p = 0;
  if (p > 1) p = 1;
}

// Phase 0 returns the rising p. At the end p goes back to 0, because the next phase reuses it as
// its own stopwatch.
float TAdvTimePulsar::Update_Raise() {
  dp = 1;
  UpdatePer(Time[0]);
  if (p >= 1) {
    State = 1;
    p = 0;
    return 1;
  }
  return p;
}

// Phase 1 returns a steady 1 while p counts the time. It leaves p at 1 with target 0, the starting
// point for the descent.
float TAdvTimePulsar::Update_Show() {
  UpdatePer(Time[1]);
  if (p >= 1) {
    State = 2;
    p = 1;
    dp = 0;
  }
  return 1;
}

float TAdvTimePulsar::Update_LieDown() {
  UpdatePer(Time[2]);
  if (p <= 0) {
    State = 3;
    dp = 1;
  }
  return p;
}

// Phase 3 returns a steady 0 while p climbs from 0 to 1 unseen, then hands over to phase 0.
float TAdvTimePulsar::Update_Hide() {
  UpdatePer(Time[3]);
  if (p >= 1) {
    State = 0;
    p = 0;
    dp = 1;
  }
  return 0;
}

float TAdvTimePulsar::Update() {
  switch (State) {
    case 0: return Update_Raise();
    case 1: return Update_Show();
    case 2: return Update_LieDown();
    case 3: return Update_Hide();
    default: return 0;
  }
}

void TAppPerPartition::Free() { Parts.clear(); }

void TAppPerPartition::Calculate(float x) {
  for (size_t i = 0; i < Parts.size(); ++i) {
    const TAppPerPart* part = Parts[i].get();
    if (!part) continue;
    // A part excludes its lower bound and includes its upper one, so a shared border belongs to
    // the earlier part; 0 is admitted separately. With parts 0 to 0.25 and 0.25 to 1, x = 0.25
    // gives part 0 at 1, and x = 0.5 gives part 1 at 0.25 / 0.75, about 0.33. Outside the parts,
    // Index and Per keep their old values.
    if ((part->PerA < x && x <= part->PerB) || (part->PerA == 0 && x == 0)) {
      Index = static_cast<int>(i);
      // An empty part (a = b) is entered at its start.
      Per = part->D != 0 ? (x - part->PerA) / part->D : 0.0f;
      return;
    }
  }
}

void TAppPerPartition::AddPart(float a, float b) { Parts.push_back(NewPerPart(a, b, static_cast<int>(Parts.size()))); }

// Copies the pointers, so the parts are shared with the caller's list.
void TAppPerPartition::BuildArray(const std::vector<std::shared_ptr<TAppPerPart>>& list) { Parts = list; }

std::string TFloatObj::ToString() const { return FloatToText9(v); }

int TFloatObj::ToInt() const { return TruncToInt(v); }

std::shared_ptr<TIntObj> TFloatObj::ToIntObj() const { return NewIntObj(ToInt()); }

std::string TIntObj::ToString() const { return IntToText(v); }

float TIntObj::ToFloat() const { return static_cast<float>(v); }

std::shared_ptr<TFloatObj> TIntObj::ToFloatOjb() const { return NewFloatObj(ToFloat()); }

std::shared_ptr<TAppPerTimer> NewPerTimer(int ms) {
  auto t = std::make_shared<TAppPerTimer>();
  t->Time = ms;
  t->Start();
  t->Reset(ms);
  return t;
}

std::shared_ptr<TAppFrameTimer> NewFrameTimer(int ms) {
  auto t = std::make_shared<TAppFrameTimer>();
  t->Time = ms;
  t->Start();
  return t;
}

std::shared_ptr<TAppPerFrameTimer> NewPerFrameTimer(int ms) {
  auto t = std::make_shared<TAppPerFrameTimer>();
  t->Time = ms;
  t->Start();
  return t;
}

std::shared_ptr<TPulsar> NewPulsar(float speed, float start) {
  auto p = std::make_shared<TPulsar>();
  p->speed = speed;
  // A start of -1 asks for a random end, 0 or 1.
  p->p = start == -1 ? static_cast<float>(Rand(0, 1)) : start;
  p->dp = p->p == 0 ? 1.0f : 0.0f;
  return p;
}

std::shared_ptr<TTimePulsar> NewTimePulsar(int ms) {
  auto p = std::make_shared<TTimePulsar>();
  p->Time = ms;
  p->p = static_cast<float>(Rand(0, 1));
  p->dp = 1 - p->p;
  return p;
}

std::shared_ptr<TAdvTimePulsar> NewAdvTimePulsar(int raise, int show, int lieDown, int hide) {
  auto p = std::make_shared<TAdvTimePulsar>();
  // The order must match the phases, which read Time[0] to Time[3].
  p->Time = {raise, show, lieDown, hide};
  p->p = 0;
  p->dp = 1;
  p->State = 0;
  return p;
}

std::shared_ptr<TAppPerPart> NewPerPart(float a, float b, int index) {
  auto part = std::make_shared<TAppPerPart>();
  part->PerA = a;
  part->PerB = b;
  part->D = b - a;
  part->Index = index;
  return part;
}

std::shared_ptr<TAppPerPartition> NewPerPartition() { return std::make_shared<TAppPerPartition>(); }

std::shared_ptr<TIntObj> NewIntObj(int value) {
  auto o = std::make_shared<TIntObj>();
  o->v = value;
  return o;
}

std::shared_ptr<TFloatObj> NewFloatObj(float value) {
  auto o = std::make_shared<TFloatObj>();
  o->v = value;
  return o;
}

int CompareFloatObjs(const TFloatObj& a, const TFloatObj& b) {
  // Positive when b is larger, so sorting by it puts larger values first. 1 against 1.5 gives
  // 50000; differences below 0.00001 truncate to 0 and count as equal.
  return TruncToInt((static_cast<double>(b.v) - a.v) * 100000);
}
