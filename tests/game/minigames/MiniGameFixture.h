// Common fixture of the mini-game rules tests: a fresh engine core, a fixed seed and a frame delta
// of one 60 Hz frame.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/runtime/TestReset.h"

class MiniGameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineCoreForTests();
    SeedRnd(1);
    FrameDelta = 1.0f;
  }
  void TearDown() override { FrameDelta = 1.0f; }
};
