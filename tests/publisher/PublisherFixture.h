// Test support for the publisher services: a temporary working folder with its own per-user
// folders, the fake clock, the headless display and program ends caught as exceptions.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/runtime/TestReset.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "publisher/PublisherReset.h"

// Thrown by the end handler in place of leaving the process, so a test can catch it and check the
// code.
struct ProgramEnded {
  int code;
};

class PublisherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X characters in place, so the template must be a writable array.
    char tmpl[] = "/tmp/publisher-test-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    char cwd[4096];
    oldCwd_ = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    ASSERT_EQ(::chdir(root_.c_str()), 0);
    ::setenv("XDG_DATA_HOME", (root_ + "/home/.local/share").c_str(), 1);
    // The platform gets pointers to members of this fixture; TearDown takes them back before the
    // members are destroyed.
    plat::SetClock(&clock_);
    display_.desktopWidth = 1280;
    display_.desktopHeight = 800;
    plat::SetHeadlessDisplay(&display_);
    plat::SetMessageBoxHandler([this](const std::string&, const std::string& text) { messages_.push_back(text); });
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
    // Leave the temporary folder before it is deleted.
    ASSERT_EQ(::chdir(oldCwd_.c_str()), 0);
    plat::DeleteFolder(root_);
  }

  // Also called within a test to act as a new start of the game: the program's state is reset,
  // while files on disk stay.
  static void ResetAll() {
    ResetPublisherForTests();
    ResetEngineCoreForTests();
  }

  // A file below the working folder (folders made as needed).
  void Write(const std::string& rel, const std::string& bytes) {
    // A name without a slash lies directly in the working folder and needs no new folder.
    const size_t slash = rel.rfind('/');
    if (slash != std::string::npos) plat::CreateFolders(rel.substr(0, slash));
    ASSERT_TRUE(plat::SaveBytesAtomic(rel, bytes));
  }
  std::string Read(const std::string& rel) {
    std::string bytes;
    plat::LoadBytes(rel, bytes);
    return bytes;
  }

  std::string root_, oldCwd_;
  plat::FakeClock clock_;
  plat::HeadlessDisplay display_;
  std::vector<std::string> messages_;
};
