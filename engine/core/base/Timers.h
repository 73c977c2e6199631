// Timers that turn time into a progress 0..1 (on the application clock or the frame
// delta), pulsars swinging between 0 and 1, a partition of one progress into parts,
// and boxed int and float values.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

class TAppTimer {
 public:
  virtual ~TAppTimer() = default;
  int Time = 0;     // ms
  float Per = 0;    // progress
  float dPer = 1;   // target progress
  int isPaused = 0;

  virtual void Start();
  virtual void Pause() {}
  virtual int Update() { return 0; }
  virtual void Randomize() {}
  virtual float Count(int loop);
};

// Runs on AppMilliSecs. PerFinished marks the Count call in which a period ended.
class TAppPerTimer : public TAppTimer {
 public:
  int StartTime = 0;
  int PerFinished = 0;
  int PauseTime = 0;
  int isMarked = 0;

  void Start() override;
  // Toggles; resuming shifts StartTime by the time spent paused.
  void Pause() override;
  // Jumps to a random point of the period.
  void Randomize() override;
  // A time of 0 or less is finished at once.
  float Count(int loop) override;
  void Reset(int ms);
};

// Runs on FrameDelta: a time of T ms moves Per by StepForTime(T, 60) per frame-delta unit.
class TAppFrameTimer : public TAppTimer {
 public:
  // Moves Per toward dPer; on arrival restarts and returns 1.
  int Update() override;
};

class TAppPerFrameTimer : public TAppFrameTimer {
 public:
  int PerFinished = 0;

  float Count(int loop) override;
  void Reset(int ms);
  void Randomize() override;
};

class TPulsar {
 public:
  virtual ~TPulsar() = default;
  float p = 0;      // value
  float dp = 0;     // target, 0 or 1
  float speed = 0;  // per frame-delta unit

  // Moves p toward dp; on arrival dp flips. Returns p.
  virtual float Update();
  void Randomize();
};

class TTimePulsar : public TPulsar {
 public:
  int Time = 0;  // ms for one swing
  float Update() override;
};

// Rises over Time[0], holds 1 over Time[1], falls over Time[2], holds 0 over Time[3].
class TAdvTimePulsar : public TPulsar {
 public:
  int State = 0;
  std::array<int, 4> Time{};

  void UpdatePer(int ms);
  float Update_Raise();
  float Update_Show();
  float Update_LieDown();
  float Update_Hide();
  float Update() override;
};

class TAppPerPart {
 public:
  int Index = 0;
  float PerA = 0, PerB = 0;
  float D = 0;  // PerB - PerA
};

class TAppPerPartition {
 public:
  std::vector<std::shared_ptr<TAppPerPart>> Parts;
  int Index = 0;
  float Per = 0;

  void Free();
  // The first part with PerA < x <= PerB (or PerA = 0 and x = 0) gives Index and the
  // progress inside it; nothing changes when no part matches.
  void Calculate(float x);
  void AddPart(float a, float b);
  void BuildArray(const std::vector<std::shared_ptr<TAppPerPart>>& list);
};

class TIntObj;

class TFloatObj {
 public:
  float v = 0;
  std::string ToString() const;  // "%#.9g"
  int ToInt() const;             // truncated toward zero
  std::shared_ptr<TIntObj> ToIntObj() const;
};

class TIntObj {
 public:
  int v = 0;
  std::string ToString() const;
  float ToFloat() const;
  std::shared_ptr<TFloatObj> ToFloatOjb() const;
};

std::shared_ptr<TAppPerTimer> NewPerTimer(int ms);
std::shared_ptr<TAppFrameTimer> NewFrameTimer(int ms);
std::shared_ptr<TAppPerFrameTimer> NewPerFrameTimer(int ms);
// start -1 picks 0 or 1 at random.
std::shared_ptr<TPulsar> NewPulsar(float speed, float start);
std::shared_ptr<TTimePulsar> NewTimePulsar(int ms);
std::shared_ptr<TAdvTimePulsar> NewAdvTimePulsar(int raise, int show, int lieDown, int hide);
std::shared_ptr<TAppPerPart> NewPerPart(float a, float b, int index);
std::shared_ptr<TAppPerPartition> NewPerPartition();
std::shared_ptr<TIntObj> NewIntObj(int value);
std::shared_ptr<TFloatObj> NewFloatObj(float value);
// (b.v - a.v) × 100000 truncated: sorting by it puts larger values first.
int CompareFloatObjs(const TFloatObj& a, const TFloatObj& b);
