// Scene tests of the presentation layer: the engine core and every presentation module start
// from their state before start-up, and are left so.
#pragma once
#include "engine/presentation/TestReset.h"
#include "tests/engine/core/scene/SceneTestUtil.h"

namespace scenetest {

class PresentationTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ResetPresentationForTests();
  }
  void TearDown() override {
    ResetPresentationForTests();
    SceneTest::TearDown();
  }
};

}  // namespace scenetest
