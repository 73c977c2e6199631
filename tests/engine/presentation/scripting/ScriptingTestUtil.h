// Shared set-up of the scripting tests: the scene test base with the scripting classes, errors
// collected, and screens from the fixture folder entered through the real frame loop.
#pragma once
#include "tests/engine/presentation/PresentationTestUtil.h"

#include "engine/core/base/Report.h"
#include "engine/presentation/scripting/Scripting.h"
#include "engine/presentation/scripting/LuaScript.h"

namespace scripttest {

class ScriptingTest : public scenetest::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    InstallScreenHooks();
    RegisterScriptingClasses();
    PublishDeltaTimeToLua();
    SetReportHook([this](ReportKind kind, const std::string& m) {
      if (kind == ReportKind::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    SetReportHook({});
    PresentationTest::TearDown();
  }
  // Loads the fixture screen of that name and makes it current.
  std::shared_ptr<scenetest::TTestScreen> Enter(const std::string& name) {
    auto s = std::make_shared<scenetest::TTestScreen>();
    s->Init(1, name);
    while (!Loader::LoadNext()) {
    }
    ChangeScreenInstantly(s);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(16);
      MainLoop::RunFrame();
    }
  }
  // The errors that mention text.
  int ErrorsWith(const std::string& text) const {
    int n = 0;
    for (const auto& e : errors) n += e.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> errors;
};

}  // namespace scripttest
