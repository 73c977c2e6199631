// The save-file dialog through a stand-in dialog program: arguments, the chosen path,
// cancelling, and every way of being unavailable.
#include "platform/FileDialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Files.h"

namespace {

// Gives each test its own folder and a fixed display environment, so the results do not depend on
// the desktop of the machine. TearDown puts the variables back and resets the dialog program,
// which otherwise would still name a script in the deleted folder.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/filedialog-test-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable array and not a
    // string literal.
    root_ = ::mkdtemp(tmpl);
    Save("DISPLAY", display_);
    Save("WAYLAND_DISPLAY", wayland_);
    ::setenv("DISPLAY", ":77", 1);
    ::unsetenv("WAYLAND_DISPLAY");
  }
  void TearDown() override {
    plat::SetFileDialogProgramForTests("");
    Restore("DISPLAY", display_);
    Restore("WAYLAND_DISPLAY", wayland_);
    plat::DeleteFolder(root_);
  }
  // The flag tells an unset variable from one set to an empty value, so Restore can remove the
  // first and set the second. The value is copied because a later setenv may invalidate the
  // pointer from getenv.
  static void Save(const char* name, std::pair<bool, std::string>& slot) {
    const char* v = std::getenv(name);
    slot = {v != nullptr, v ? v : ""};
  }
  static void Restore(const char* name, const std::pair<bool, std::string>& slot) {
    if (slot.first)
      ::setenv(name, slot.second.c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A stand-in dialog that records its arguments, prints `output` and exits with `code`.
  void FakeDialog(const std::string& output, int code) {
    const std::string script = root_ + "/dialog";
    // The script writes one argument per line to the args file. Its output serves as the printf
    // format, so a backslash and n in it become a line end, and it must hold no single quote or
    // percent sign.
    ASSERT_TRUE(plat::SaveBytesAtomic(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                  root_ + "/args\"\nprintf '" + output + "'\nexit " +
                                                  std::to_string(code) + "\n"));
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    plat::SetFileDialogProgramForTests(script);
  }
  std::string root_;
  std::pair<bool, std::string> display_, wayland_;
};

TEST_F(FileDialogTest, ChosenPathIsReadFromTheOutputAndArgumentsPassUnchanged) {
  FakeDialog("/tmp/some folder/my log.txt\\n", 0);
  std::string path;
  // The title holds shell syntax. If a shell ever read it, touch would create the file whose
  // absence is checked at the end.
  const std::string title = "Pick; $(touch " + root_ + "/pwned) `x`";
  ASSERT_EQ(plat::SaveFileDialog(title, "Text Files:txt;AllFiles:*", path), plat::DialogResult::Chosen);
  EXPECT_EQ(path, "/tmp/some folder/my log.txt");
  std::string args;
  ASSERT_TRUE(plat::LoadBytes(root_ + "/args", args));
  EXPECT_EQ(args, "--file-selection\n--save\n--confirm-overwrite\n--title=" + title +
                      "\n--file-filter=Text Files | *.txt\n--file-filter=AllFiles | *\n");
  EXPECT_FALSE(plat::FileExists(root_ + "/pwned"));
}

TEST_F(FileDialogTest, CancelledAndUnavailable) {
  // The old value shows that a cancelled dialog clears the path rather than leaving it alone.
  std::string path = "stale";
  FakeDialog("", 1);
  EXPECT_EQ(plat::SaveFileDialog("t", "", path), plat::DialogResult::Cancelled);
  EXPECT_EQ(path, "");
  FakeDialog("\\n", 0);  // closed without a name
  EXPECT_EQ(plat::SaveFileDialog("t", "", path), plat::DialogResult::Cancelled);
  FakeDialog("", 255);  // the program failed (no display it could open)
  EXPECT_EQ(plat::SaveFileDialog("t", "", path), plat::DialogResult::Unavailable);

  // This dialog would succeed if it were run, so only the missing display can explain the result.
  // SetUp has already removed WAYLAND_DISPLAY.
  FakeDialog("/x\\n", 0);
  ::unsetenv("DISPLAY");
  EXPECT_EQ(plat::SaveFileDialog("t", "", path), plat::DialogResult::Unavailable);
  ::setenv("DISPLAY", ":77", 1);
  // The display is back by now, which leaves the missing program as the only cause.
  plat::SetFileDialogProgramForTests(root_ + "/not-installed");
  EXPECT_EQ(plat::SaveFileDialog("t", "", path), plat::DialogResult::Unavailable);
  plat::SetFileDialogProgramForTests("no-such-dialog-program-here");  // searched in $PATH
  EXPECT_EQ(plat::SaveFileDialog("t", "", path), plat::DialogResult::Unavailable);
  EXPECT_EQ(path, "");
}

TEST_F(FileDialogTest, FilterGroupsBecomeDialogFilters) {
  // A group with no colon, no patterns or no text at all is dropped. The four fixed arguments and
  // the two usable groups make six, and png,jpg turns into one filter with two patterns.
  const auto args = plat::SaveDialogArguments("T", "Pictures:png,jpg;;broken;Empty:;All:*");
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[4], "--file-filter=Pictures | *.png *.jpg");
  EXPECT_EQ(args[5], "--file-filter=All | *");
}

} // namespace
