// The frame clock's delta.
#include "engine/core/FrameDelta.h"

float FrameDelta = 1.0f;
