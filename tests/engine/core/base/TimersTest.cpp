/*
 * Checks the timers, pulsars, partitions and boxed numbers. Timers measured in milliseconds read a
 * fake clock that moves only when a test advances it, while frame-based ones move by FrameDelta on
 * each call, with 60 frames to a second. A call such as Count returns the progress and also
 * updates flags on the object, so the checks read those flags straight after the call and repeat
 * calls on purpose.
 */
#include "engine/core/base/Timers.h"
#include "engine/core/runtime/TestReset.h"

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the reset and the first AppMilliSecs call, so that both run on the fake
    // clock.
    plat::SetClock(&clock_);
    ResetEngineCoreForTests();
    AppMilliSecs();
    FrameDelta = 1;
  }
  void TearDown() override {
    // The fake clock is a member of the fixture and is destroyed with it, so the global must let
    // go of it here.
    plat::SetClock(nullptr);
    ResetEngineCoreForTests();
    FrameDelta = 1;
  }
  void Advance(uint32_t ms) { clock_.Advance(ms); }
  plat::FakeClock clock_;
};

TEST_F(TimersTest, PerTimerWithoutLoopStopsAtOne) {
  auto t = NewPerTimer(1000);
  Advance(500);
  EXPECT_FLOAT_EQ(t->Count(0), 0.5f);
  EXPECT_EQ(t->PerFinished, 0);
  Advance(1000);
  EXPECT_EQ(t->Count(0), 1);
  EXPECT_EQ(t->PerFinished, 1);
  Advance(5000);
  EXPECT_EQ(t->Count(0), 1);
  // Exactly one period also ends it.
  t->Reset(200);
  Advance(200);
  EXPECT_EQ(t->Count(0), 1);
  EXPECT_EQ(t->PerFinished, 1);
  EXPECT_EQ(t->Count(0), 1);
}

// PerFinished describes the latest Count alone. At 1500 ms one period has ended and 0.5 is carried
// over; a second Count at the same moment clears the flag.
TEST_F(TimersTest, PerTimerLoopReportsEachPeriodOnce) {
  auto t = NewPerTimer(1000);
  Advance(1500);
  EXPECT_FLOAT_EQ(t->Count(1), 0.5f);
  EXPECT_EQ(t->PerFinished, 1);
  EXPECT_FLOAT_EQ(t->Count(1), 0.5f);
  EXPECT_EQ(t->PerFinished, 0);
  Advance(250);
  EXPECT_FLOAT_EQ(t->Count(1), 0.75f);
  Advance(250);
  EXPECT_FLOAT_EQ(t->Count(1), 0.0f);
  EXPECT_EQ(t->PerFinished, 1);
}

TEST_F(TimersTest, HugeGapInALoopingTimerDoesNotStall) {
  auto t = NewPerTimer(1);
  // Two billion periods have passed, so taking them off one at a time would stall. The whole gap
  // is reported as a single finish.
  Advance(2000000000u);
  const float per = t->Count(1);
  EXPECT_GE(per, 0.0f);
  EXPECT_LT(per, 1.0f);
  EXPECT_EQ(t->PerFinished, 1);
}

TEST_F(TimersTest, PauseDelaysProgress) {
  auto t = NewPerTimer(1000);
  Advance(200);
  EXPECT_FLOAT_EQ(t->Count(0), 0.2f);
  // Pause is a toggle. The 300 ms spent paused do not count, so 200 + 300 running milliseconds
  // later give 0.5.
  t->Pause();
  Advance(300);
  EXPECT_FLOAT_EQ(t->Count(0), 0.2f);  // unchanged while paused
  t->Pause();
  EXPECT_EQ(t->isPaused, 0);
  Advance(300);
  EXPECT_FLOAT_EQ(t->Count(0), 0.5f);
}

TEST_F(TimersTest, ZeroOrNegativeTimeFinishesAtOnce) {
  for (int ms : {0, -50}) {
    auto t = NewPerTimer(ms);
    EXPECT_EQ(t->Count(0), 1) << ms;
    EXPECT_EQ(t->PerFinished, 1);
    // In a loop such a timer finishes on each call and reports progress 0 instead of 1.
    EXPECT_EQ(t->Count(1), 0);
    EXPECT_EQ(t->PerFinished, 1);
    t->Randomize();
    EXPECT_EQ(t->Count(0), 1);

    auto f = NewPerFrameTimer(ms);
    FrameDelta = 0;  // even without frame time
    EXPECT_EQ(f->Count(0), 1);
    EXPECT_EQ(f->PerFinished, 1);
    auto plain = NewFrameTimer(ms);
    EXPECT_EQ(plain->Update(), 1);
    FrameDelta = 1;
  }
}

TEST_F(TimersTest, RandomizeJumpsInsideThePeriod) {
  SeedRnd(3);
  for (int i = 0; i < 20; ++i) {
    auto t = NewPerTimer(1000);
    Advance(10);
    t->Randomize();
    // The new position of a clock timer is read through Count, while the frame timer exposes it in
    // Per without taking a step.
    const float per = t->Count(1);
    EXPECT_GE(per, 0.0f);
    EXPECT_LE(per, 1.0f);
    auto f = NewPerFrameTimer(1000);
    f->Randomize();
    EXPECT_GE(f->Per, 0.0f);
    EXPECT_LT(f->Per, 1.0f);
  }
}

TEST_F(TimersTest, PerFrameTimerFollowsFrameDelta) {
  struct Case {
    float delta;
    int frames;
  } cases[] = {{1, 60}, {2, 30}, {0.5f, 120}};
  for (const Case& c : cases) {
    FrameDelta = c.delta;
    auto t = NewPerFrameTimer(1000);
    // 1000 ms take 60 frames at delta 1, 30 at delta 2 and 120 at 0.5. Repeated float additions
    // need not sum to exactly 1, yet the timer must arrive on that very frame, neither earlier nor
    // later.
    for (int i = 1; i < c.frames; ++i) {
      EXPECT_LT(t->Count(0), 1.0f) << "frame " << i << " at delta " << c.delta;
      EXPECT_EQ(t->PerFinished, 0);
    }
    EXPECT_EQ(t->Count(0), 1.0f) << "delta " << c.delta;
    EXPECT_EQ(t->PerFinished, 1);
    EXPECT_EQ(t->Count(0), 1.0f);
  }
  FrameDelta = 1;
  auto looped = NewPerFrameTimer(100);
  // 100 ms are six frames, so the sixth call is the one that wraps to 0.
  for (int i = 0; i < 5; ++i) looped->Count(1);
  EXPECT_EQ(looped->Count(1), 0.0f);
  EXPECT_EQ(looped->PerFinished, 1);
  looped->Reset(1000);
  EXPECT_EQ(looped->Per, 0);
  EXPECT_EQ(looped->Time, 1000);
}

TEST_F(TimersTest, FrameTimerRestartsOnArrival) {
  auto t = NewFrameTimer(50);  // three frames
  EXPECT_EQ(t->Update(), 0);
  EXPECT_EQ(t->Update(), 0);
  EXPECT_EQ(t->Update(), 1);
  EXPECT_EQ(t->Per, 0);
  EXPECT_EQ(t->Update(), 0);
}

TEST_F(TimersTest, PulsarsSwing) {
  // dp is 1 while rising and 0 while falling; it flips on the update that reaches an end, and that
  // end is returned exactly.
  auto p = NewPulsar(0.1f, 0);
  for (int i = 1; i < 10; ++i) EXPECT_LT(p->Update(), 1.0f);
  EXPECT_EQ(p->Update(), 1.0f);
  EXPECT_EQ(p->dp, 0);
  for (int i = 1; i < 10; ++i) EXPECT_GT(p->Update(), 0.0f);
  EXPECT_EQ(p->Update(), 0.0f);
  EXPECT_EQ(p->dp, 1);

  EXPECT_EQ(NewPulsar(0.1f, 0.5f)->dp, 0);
  SeedRnd(11);
  for (int i = 0; i < 10; ++i) {
    // A start of -1 picks one of the two ends at random, and dp then points to the other end.
    auto r = NewPulsar(0.1f, -1);
    EXPECT_TRUE(r->p == 0 || r->p == 1);
    EXPECT_EQ(r->dp, 1 - r->p);
    auto tp = NewTimePulsar(100);
    EXPECT_EQ(tp->dp, 1 - tp->p);
    r->Randomize();
    EXPECT_TRUE(r->dp == 0 || r->dp == 1);
  }

  auto tp = NewTimePulsar(1000);
  // Overrides the random start, so the count of 60 updates to the top is certain.
  tp->p = 0;
  tp->dp = 1;
  for (int i = 1; i < 60; ++i) tp->Update();
  EXPECT_EQ(tp->Update(), 1.0f);
  EXPECT_EQ(tp->dp, 0);
}

TEST_F(TimersTest, AdvancedPulsarRisesHoldsFallsHolds) {
  auto p = NewAdvTimePulsar(50, 50, 50, 50);  // three frames per phase
  std::vector<float> out;
  std::vector<int> states;
  for (int i = 0; i < 13; ++i) {
    out.push_back(p->Update());
    // State is read after Update and so already names the next phase on the update that ends one:
    // the third update returns 1 with State 1.
    states.push_back(p->State);
  }
  const float third = 1.0f / 3;
  const std::vector<float> want = {third, 2 * third, 1, 1, 1, 1, 2 * third, third, 0, 0, 0, 0, third};
  ASSERT_EQ(out.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], 1e-5) << i;
  EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0}));
  // A State outside the four phases yields 0.
  p->State = 7;
  EXPECT_EQ(p->Update(), 0);
}

TEST(PartitionTest, FindsThePartAndItsProgress) {
  auto part = NewPerPartition();
  part->AddPart(0, 0.5f);
  part->AddPart(0.5f, 1);
  EXPECT_EQ(part->Parts[1]->Index, 1);
  EXPECT_FLOAT_EQ(part->Parts[1]->D, 0.5f);
  // A shared border belongs to the earlier part: 0.5 is the end of part 0, not the start of part
  // 1. Inside a part progress is relative, so 0.75 gives (0.75 - 0.5) / 0.5 = 0.5.
  struct Case {
    float x;
    int index;
    float per;
  } cases[] = {{0.75f, 1, 0.5f}, {0, 0, 0}, {0.5f, 0, 1}, {0.25f, 0, 0.5f}, {1, 1, 1}};
  for (const Case& c : cases) {
    part->Calculate(c.x);
    EXPECT_EQ(part->Index, c.index) << c.x;
    EXPECT_FLOAT_EQ(part->Per, c.per) << c.x;
  }
  part->Calculate(1.5f);  // no part: unchanged
  EXPECT_EQ(part->Index, 1);
  EXPECT_FLOAT_EQ(part->Per, 1);

  auto empty = NewPerPartition();
  // The first part has no width, so its progress is 0 instead of a division by zero. Both parts
  // contain 0 and the first one wins.
  empty->BuildArray({NewPerPart(0, 0, 0), NewPerPart(0, 1, 1)});
  empty->Calculate(0);
  EXPECT_EQ(empty->Index, 0);
  EXPECT_EQ(empty->Per, 0);
  empty->Free();
  EXPECT_TRUE(empty->Parts.empty());
}

TEST(BoxedValuesTest, ConvertAndSort) {
  EXPECT_EQ(NewFloatObj(0.5f)->ToString(), "0.500000000");
  EXPECT_EQ(NewFloatObj(-2.7f)->ToInt(), -2);
  EXPECT_EQ(NewFloatObj(1e20f)->ToIntObj()->v, 2147483647);
  EXPECT_EQ(NewIntObj(-12)->ToString(), "-12");
  EXPECT_EQ(NewIntObj(3)->ToFloatOjb()->v, 3.0f);
  std::vector<std::shared_ptr<TFloatObj>> list = {NewFloatObj(0.2f), NewFloatObj(0.9f), NewFloatObj(0.5f)};
  // The comparison is negative when its first value is larger, so this sorts from high to low.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return CompareFloatObjs(*a, *b) < 0; });
  EXPECT_EQ(list[0]->v, 0.9f);
  EXPECT_EQ(list[2]->v, 0.2f);
  // The result is the second value minus the first, scaled up: a difference of 0.2 gives 20000.
  EXPECT_EQ(CompareFloatObjs(*NewFloatObj(0.1f), *NewFloatObj(0.3f)), 20000);
}

} // namespace
