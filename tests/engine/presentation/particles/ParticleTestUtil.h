// Shared set-up of the particle tests: a clean engine, the emitter classes, the fixture folders
// and a fake clock; frames run through the real frame loop at a fixed frame delta.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/runtime/TestReset.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/Screen.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "engine/presentation/particles/Emitters.h"
#include "engine/presentation/particles/ParticleImages.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace particletest {

inline std::string Fixture(const std::string& rel) { return std::string(TEST_FIXTURES) + "/particles/" + rel; }

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    ResetEngineCoreForTests();
    ResetParticlesForTests();
    ClassRegistry::ClearForTests();
    RegisterSceneClasses();
    RegisterParticleClasses();
    InstallScreenHooks();
    CreateDefaultScreenCrosser();
    SeedRnd(1234);
    ScreensFolder = Fixture("Screens/");
    PopUpsFolder = Fixture("PopUps/");
    LocalFolder = Fixture("Local/");
    AppDataFolder = std::string(TEST_DATA_FOLDER) + "/App/";
    AUTOCREATESCREENSFOLDER = 0;
    AUTOCREATEPOPUPSFOLDER = 0;
    AUTOSAVESCREENSTEXTFILES = 0;
    // Every frame of the loop runs at the test's frame delta.
    AddSystemFunction([this] { FrameDelta = delta; });
  }
  void TearDown() override {
    if (screen) screen->Free();
    screen.reset();
    ResetEngineCoreForTests();
    ResetParticlesForTests();
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
    plat::SetClock(nullptr);
  }
  // An empty screen made current, for emitters built by the test.
  TAppScreen& EmptyScreen() {
    screen = std::make_shared<TAppScreen>();
    screen->Init(90, "Empty");
    screen->isStarted = 0;
    ChangeScreenInstantly(screen);
    return *screen;
  }
  // A screen of the fixture folder, loaded and made current.
  TAppScreen& LoadScreen(const std::string& name) {
    screen = std::make_shared<TAppScreen>();
    screen->Init(91, name);
    while (!Loader::LoadNext()) {
    }
    ChangeScreenInstantly(screen);
    return *screen;
  }
  // One frame of the real loop (paced to 60 a second), ms further on the clock first.
  void Frame(int ms = 0) {
    clock.Advance(static_cast<uint32_t>(ms));
    MainLoop::RunFrame();
  }
  void Frames(int n, int ms = 0) {
    for (int i = 0; i < n; ++i) Frame(ms);
  }

  plat::FakeClock clock{1000};
  float delta = 1.0f;
  std::shared_ptr<TAppScreen> screen;
};

}  // namespace particletest
