// Test support for the start-up code: a temporary working folder with a data folder and a
// per-user folder, the fake clock, the headless display, and fatal ends caught as exceptions.
#pragma once
#include "engine/core/base/AppClock.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/runtime/TestReset.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/System.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Thrown by the injected program end.
struct ProgramEnded {
  int code;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/startup-test-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    char cwd[4096];
    oldCwd_ = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    ASSERT_EQ(::chdir(root_.c_str()), 0);
    ::setenv("XDG_DATA_HOME", (root_ + "/home/.local/share").c_str(), 1);
    plat::SetClock(&clock_);
    display_.desktopWidth = 1280;
    display_.desktopHeight = 800;
    plat::SetHeadlessDisplay(&display_);
    plat::SetMessageBoxHandler([this](const std::string&, const std::string& text) {
      messages_.push_back(text);
    });
    plat::SetEndHandler([](int code) { throw ProgramEnded{code}; });
    ResetAll();
  }

  void TearDown() override {
    ResetAll();
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
    plat::SetMessageBoxHandler(nullptr);
    plat::SetEndHandler(nullptr);
    plat::SetClock(nullptr);
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(::chdir(oldCwd_.c_str()), 0);
    plat::DeleteFolder(root_);
  }

  static void ResetAll() {
    ResetEngineCoreForTests();
  }

  // A file below the working folder (folders made as needed).
  void Write(const std::string& rel, const std::string& text) {
    const size_t slash = rel.rfind('/');
    if (slash != std::string::npos) plat::CreateFolders(rel.substr(0, slash));
    ASSERT_TRUE(plat::SaveBytesAtomic(rel, text));
  }

  // The game's folder set-up over "DataFolder" in the working folder (made when missing).
  void SetUpGameFolders() {
    plat::CreateFolders("DataFolder");
    AUTOCREATESCREENSFOLDER = 0;
    AUTOSAVESCREENSTEXTFILES = 0;
    FolderNames::SetScreensFolderTitle("");
    FolderNames::SetPopUpsFolderTitle("");
    SetDataFolder("DataFolder");
    SetupAppFolders("", "HeskPlovikVarnelsDromeli", "en", "DataFolder");
  }

  // A "Graphics.ini" with a 1920 x 1080 workbench, letterboxed full screen and windows.
  static std::string GraphicsIni(const std::string& windowedModes = "") {
    return "Workbench{\n AppWidth = 1920\n AppHeight = 1080\n}\n"
           "Fullscreen{\n StretchedOptionOn{\n  Origin = 0, 0\n  VRO = \"ASPECT_LETTERBOX_BORDER\"\n }\n"
           " StretchedOptionOff{\n  Origin = 0, 0\n  VRO = \"ASPECT_STRETCH\"\n }\n}\n" +
           (windowedModes.empty() ? Windowed(1280, 720) + Windowed(960, 540) : windowedModes);
  }
  static std::string Windowed(int w, int h, const std::string& vro = "ASPECT_LETTERBOX_BORDER") {
    const std::string size = "  Width = " + std::to_string(w) + "\n  Height = " + std::to_string(h) + "\n";
    return "Windowed{\n StretchedOptionOn{\n" + size + "  VRO = \"ASPECT_STRETCH\"\n }\n"
           " StretchedOptionOff{\n" + size + "  VRO = \"" + vro + "\"\n }\n}\n";
  }

  std::string root_, oldCwd_;
  plat::FakeClock clock_{100000};
  plat::HeadlessDisplay display_;
  std::vector<std::string> messages_;
};
