// Shared set-up of the scene tests: a clean class registry, recording test classes, fixture folders, a fake clock.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/runtime/TestReset.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Prefabs.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace scenetest {

// Every hook the test classes see, in order.
inline std::vector<std::string>& Log() {
  // A static inside an inline function is one object for the whole program, so the test files
  // linked together share one log; SetUp empties it before each test.
  static std::vector<std::string> log;
  return log;
}
inline void Note(const std::string& s) { Log().push_back(s); }
inline std::string Joined() {
  std::string out;
  // The space goes in front of each entry but the first: "a.start" and "a.update" give "a.start
  // a.update", and an empty log gives an empty string.
  for (const auto& s : Log()) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A game object that records its hooks and has fields of every kind.
class TRecorder : public TGameObject {
  APP_CLASS(TRecorder)

 public:
  int Count = 0;
  float Speed = 0;
  std::string Title;
  TGameObjectPtr Target;
  std::vector<TGameObjectPtr> Items;
  // Buddy and Picture are known to the class but not registered in OnRegisterFields, so a test
  // that needs them in files registers them itself.
  std::shared_ptr<TRecorder> Buddy;
  TAppImagePtr Picture;
  int Starts = 0, Prepares = 0;
  // Runs in OnUpdate (tests change the tree from a hook).
  std::function<void(TRecorder&)> onUpdate;

  void OnUpdate() override {
    // Noted before the callback runs, so whatever the callback logs comes after this object's own
    // entry.
    Note(Name + ".update");
    // Checked first because calling an empty std::function throws.
    if (onUpdate) onUpdate(*this);
  }
  void OnDraw() override { Note(Name + ".draw"); }
  void OnStart() override {
    ++Starts;
    Note(Name + ".start");
  }
  void OnPrepare() override {
    ++Prepares;
    Note(Name + ".prepare");
  }
  void OnLeave() override { Note(Name + ".leave"); }
  void OnRegisterFields() override {
    // The spelling differs in case from the names given to RegisterClass, here and for TITLE, so
    // every set-up of a TRecorder also checks that case is ignored.
    RegisterField("count");
    RegisterField("Speed");
    RegisterField("TITLE");
    RegisterField("Target");
    RegisterField("Items");
  }
  // Returns the new value, so a caller that runs it by name can see from the result that it ran.
  int Bump() { return ++Count; }
};

// A game class above type 1000, for prototypes.
class TProtoA : public TGameObject {
  APP_CLASS(TProtoA)
 public:
  // Below the 1002 of TProtoB, so the order after sorting by type is known.
  int GetType() const override { return 1001; }
};
class TProtoB : public TGameObject {
  APP_CLASS(TProtoB)
 public:
  int GetType() const override { return 1002; }
};

// A screen that records its own hooks.
class TTestScreen : public TAppScreen {
  APP_CLASS(TTestScreen)

 public:
  int Interfaces = 0;
  // Entries start with the object's name, which keeps several screens and objects apart in the one
  // log.
  void OnStart() override { Note(Name + ".start"); }
  void OnPrepare() override { Note(Name + ".prepare"); }
  void OnLeave() override { Note(Name + ".leave"); }
  void OnSetup() override { Note(Name + ".setup"); }
  void OnUpdate() override { Note(Name + ".update"); }
  void Interface() override {
    ++Interfaces;
    Note(Name + ".interface");
  }
};

// Logs in the same form as TTestScreen, so entries of pop-ups and screens can be compared in one
// sequence. It also notes OnShow, which comes on top of start and prepare.
class TTestPopUp : public TAppPopUp {
  APP_CLASS(TTestPopUp)

 public:
  int Interfaces = 0;
  void OnStart() override { Note(Name + ".start"); }
  void OnPrepare() override { Note(Name + ".prepare"); }
  void OnShow() override { Note(Name + ".show"); }
  void OnLeave() override { Note(Name + ".leave"); }
  void OnUpdate() override { Note(Name + ".update"); }
  void Interface() override {
    ++Interfaces;
    Note(Name + ".interface");
  }
};

// Runs after RegisterSceneClasses, because the classes here name engine classes as their bases.
inline void RegisterTestClasses() {
  // The second template argument is the base class. Each Field call ties a name to a member, and
  // the member's type decides which values the field accepts; a new member of TRecorder needs a
  // line here before RegisterField can find it.
  RegisterClass<TRecorder, TGameObject>()
      .Field("Count", &TRecorder::Count)
      .Field("Speed", &TRecorder::Speed)
      .Field("Title", &TRecorder::Title)
      .Field("Target", &TRecorder::Target)
      .Field("Items", &TRecorder::Items)
      .Field("Buddy", &TRecorder::Buddy)
      .Field("Picture", &TRecorder::Picture)
      .Method("Bump", &TRecorder::Bump);
  RegisterClass<TProtoA, TGameObject>();
  RegisterClass<TProtoB, TGameObject>();
  RegisterClass<TTestScreen, TAppScreen>();
  RegisterClass<TTestPopUp, TAppPopUp>();
}

// Makes an object that is set up but in no tree. Name and id are written after InitNewGameObject,
// so they replace whatever the set-up chose, and an id of 0 stands for an object without a number.
inline std::shared_ptr<TRecorder> Rec(const std::string& name, int id = 0) {
  auto r = std::make_shared<TRecorder>();
  InitNewGameObject(*r);
  r->Name = name;
  r->Id = id;
  return r;
}

// Adds the slash itself, so rel starts without one; an empty rel gives the fixture folder with its
// closing slash.
inline std::string Fixture(const std::string& rel) { return std::string(TEST_FIXTURES) + "/" + rel; }

// Clean engine state around each test: registry, screens, loader, reports, clock, folders.
class SceneTest : public ::testing::Test {
 protected:
  // The order matters: the reset comes before the settings below, which it could otherwise undo,
  // and the registry is emptied before the engine classes and then the test classes are added. A
  // derived fixture calls this first and registers its own classes afterwards.
  void SetUp() override {
    plat::SetClock(&clock);
    ResetEngineCoreForTests();
    ClassRegistry::ClearForTests();
    RegisterSceneClasses();
    RegisterTestClasses();
    Log().clear();
    // One whole step per update, so a variable with step 0.1 moves by exactly that much and tests
    // can give plain numbers.
    FrameDelta = 1.0f;
    ScreensFolder = Fixture("Screens/");
    PopUpsFolder = Fixture("PopUps/");
    LocalFolder = Fixture("Local/");
    AppDataFolder = Fixture("App/");
    AUTOCREATESCREENSFOLDER = 0;
    AUTOCREATEPOPUPSFOLDER = 0;
    AUTOSAVESCREENSTEXTFILES = 0;
  }
  void TearDown() override {
    // The engine is reset while the fake clock is still installed. The clock is detached last,
    // because it is a member of this fixture and the pointer to it would dangle once the fixture
    // is gone.
    ResetEngineCoreForTests();
    plat::SetClock(nullptr);
  }
  // Each test has its own fixture object and so a new clock that starts at 1000, whatever the test
  // before it did.
  plat::FakeClock clock{1000};
};

}  // namespace scenetest
