// The frame clock's delta.
#include "engine/core/base/FrameDelta.h"

float FrameDelta = 1.0f;
