// The application clock: milliseconds of running time, skipping time spent suspended.
#pragma once

// One tick of the application clock; returns the accumulated milliseconds.
int AppMilliSecs();
// The step the last tick added.
int LastAppClockStep();
// The next tick adds nothing (used after a suspension).
void RestartAppClock();
// Back to 0 as at program start (tests).
void ResetAppClockForTests();
