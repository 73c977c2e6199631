// The frame clock's delta: last frame's duration in frames of 60 Hz (1.0 at 60 frames a second).
#pragma once
#include <memory>
#include <vector>

// Set by the main loop every frame; tests set it directly.
extern float FrameDelta;

// Measures frames on the system millisecond clock; every instance is in DeltaTimeList.
class TDeltaTime {
 public:
  float TheDelta = 0;   // copy of the last CurrDelta
  int OldTime = 0;      // system ms at the previous Update
  int ElapsedTime = 0;  // ms between the last two updates
  float dFps = 0;       // nominal frame rate
  float dDelta = 0;     // ms per nominal frame
  int CurrFps = 0;      // frames counted in the last full second
  int FPSCounter = 0;   // frames counted in the current second
  int CurrTime = 0;     // system ms at this Update
  int CheckTime = 0;    // end of the current one-second window
  bool Started = false;  // set by the first Update, which counts one nominal frame

  TDeltaTime();
  ~TDeltaTime();  // leaves DeltaTimeList
  TDeltaTime(const TDeltaTime&) = delete;
  TDeltaTime& operator=(const TDeltaTime&) = delete;
  static std::shared_ptr<TDeltaTime> Create(float fps);
  void Update();
  int FPS() const { return CurrFps; }
  float CurrDelta() const { return dDelta > 0 ? ElapsedTime / dDelta : 0.0f; }
  void SetFPS(float fps);
};
extern std::vector<TDeltaTime*> DeltaTimeList;
// The frame clock at 60 frames a second (made by InitAppEngine, or on first use).
extern std::shared_ptr<TDeltaTime> DeltaTime;

// DeltaTime.Update, then FrameDelta := DeltaTime.CurrDelta() (never clamped).
void UpdateFrameDelta();
// UpdateFrameDelta 100 times: a long operation does not reach the next frame as one delta.
void ResetFrameDelta();
int CurrentFPS();

// Back to a fresh 60 Hz frame clock and a delta of 1 (tests).
void ResetFrameDeltaForTests();
