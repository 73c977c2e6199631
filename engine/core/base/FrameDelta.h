// The frame clock's delta: last frame's duration in frames of 60 Hz (1.0 at 60 frames a second).
#pragma once

// Set by the main loop every frame; tests set it directly.
extern float FrameDelta;
