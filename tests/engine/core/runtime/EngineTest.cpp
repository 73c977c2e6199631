#include "tests/engine/core/runtime/StartupFixture.h"

#include "engine/core/base/Colors.h"
#include "engine/core/base/Maths.h"
#include "platform/Utf8.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

namespace {

using EngineTest = StartupTest;

std::string OwnName() {
  const std::string exe = plat::ExecutablePath();
  return exe.substr(exe.rfind('/') + 1);
}

TEST_F(EngineTest, InstanceLimitTable) {
  struct Case {
    const char* file;  // null: no "Instances.dat"
    int copies;
    bool ends;
  } cases[] = {
      {"2", 2, false}, {"2", 3, true},     {" 2\r\n", 3, true}, {"0", 1, false},
      {"0", 2, true},  {"", 1, false},     {"", 2, true},       {"many", 2, true},
      {"-3", 1, false}, {"-3", 2, true},   {nullptr, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.file ? c.file : "(no file)") << " with " << c.copies);
    plat::DeleteFile("Instances.dat");
    if (c.file) Write("Instances.dat", c.file);
    ProcessList.clear();
    // One copy is this process at the top, the others are children of some shell.
    TWinProcPtr shell = TWinProc::Create();
    shell->szExeFile = "bash";
    for (int i = 0; i < c.copies; ++i) {
      auto p = std::make_shared<TWinProc>();
      p->szExeFile = OwnName();
      if (i == 0) ProcessList.push_back(p);
      else shell->kids.push_back(p);
    }
    // Names that differ in letter case are other programs.
    TWinProc::Create()->szExeFile = plat::UpperAscii(OwnName());
    messages_.clear();
    bool ended = false;
    try {
      CheckInstancesLimit();
    } catch (const ProgramEnded& e) {
      ended = true;
      EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(ended, c.ends);
    if (c.ends) {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], "One instance of program is allready running!");
    }
  }
}

TEST_F(EngineTest, OtherUsersCopiesDoNotCountTowardTheLimit) {
  if (plat::CurrentUserId() != 0) GTEST_SKIP() << "needs to start a copy as another user";
  // A copy of this program running as another user, waiting until it is told to end.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    for (;;) ::pause();
  }
  // Wait until the copy runs as the other user.
  for (int i = 0; i < 200; ++i) {
    struct stat st;
    if (::stat(("/proc/" + std::to_string(other)).c_str(), &st) == 0 && st.st_uid == 65534) break;
    ::usleep(5000);
  }
  ASSERT_EQ(TWinProc::GetProcesses(), 1);
  const int all = TWinProc::Count(OwnName());  // every user's copies (other tests run too)
  ASSERT_GE(all, 2);
  // A limit that every copy of this user fits in, but not the other user's copy as well.
  Write("Instances.dat", std::to_string(all - 1));
  bool ended = false;
  try {
    CheckInstancesLimit();
  } catch (const ProgramEnded&) {
    ended = true;
  }
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  EXPECT_FALSE(ended);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(EngineTest, ProcessTreeHoldsThisProgram) {
  ASSERT_EQ(TWinProc::GetProcesses(), 1);
  const TWinProcPtr self = TWinProc::Find(OwnName());
  ASSERT_TRUE(self);
  EXPECT_GE(TWinProc::Count(OwnName()), 1);
  EXPECT_EQ(self->OwnerUid, plat::CurrentUserId());
  // Arranged: this process sits below its parent, not at the top.
  bool atTop = false;
  for (const TWinProcPtr& p : ProcessList) atTop = atTop || p == self;
  EXPECT_FALSE(atTop);
  EXPECT_NE(self->ToString().find("Name    : " + OwnName()), std::string::npos);
  const size_t before = ProcessList.size();
  ProcessList.front()->Free();
  EXPECT_EQ(ProcessList.size(), before - 1);
}

TEST_F(EngineTest, ArrangeMovesChildrenUnderTheirParents) {
  auto make = [](int pid, int ppid, const char* name) {
    TWinProcPtr p = TWinProc::Create();
    p->th32ProcessID = pid;
    p->th32ParentProcessID = ppid;
    p->szExeFile = name;
    return p;
  };
  const TWinProcPtr grandchild = make(30, 20, "c");
  const TWinProcPtr root = make(10, 0, "a");
  const TWinProcPtr child = make(20, 10, "b");
  TWinProc::ArrangeProcess(root);
  ASSERT_EQ(ProcessList.size(), 1u);
  ASSERT_EQ(root->kids.size(), 1u);
  EXPECT_EQ(root->kids[0], child);
  ASSERT_EQ(child->kids.size(), 1u);
  EXPECT_EQ(child->kids[0], grandchild);
  EXPECT_EQ(TWinProc::Find("c"), grandchild);
  EXPECT_EQ(TWinProc::Find("d"), nullptr);
}

TEST_F(EngineTest, InitOnceBuildsTablesMarkersAndClock) {
  Write("console.txt", "");
  Write("NoSounds.txt", "");
  ::signal(SIGPIPE, SIG_DFL);
  InitAppEngine();
  // A closed standard error or pipe cannot end the game.
  struct sigaction pipeAction;
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &pipeAction), 0);
  EXPECT_EQ(pipeAction.sa_handler, SIG_IGN);
  EXPECT_EQ(ConsoleEnabled, 1);
  EXPECT_EQ(NoSounds, 1);
  EXPECT_EQ(SuspendInsensitive, 0);
  EXPECT_EQ(SinTable[90], 1.0f);
  EXPECT_EQ(CosTable[180], -1.0f);
  EXPECT_EQ(CosTable[360], 1.0f);
  EXPECT_EQ(ColorOrange->g, 155);
  ASSERT_TRUE(DeltaTime);
  EXPECT_FLOAT_EQ(DeltaTime->dDelta, 1000.0f / 60);
  Write("AppSuspendInsensitive.txt", "");
  InitAppEngine();  // a second call does nothing
  EXPECT_EQ(SuspendInsensitive, 0);
}

TEST_F(EngineTest, AppTitle) {
  SetUpGameFolders();
  SetAppTitle("");
  EXPECT_EQ(plat::AppTitle(), "App Engine Application");
  Write("DataFolder/Local/en/txt/AppName.txt", "  Varnels \r\n");
  SetAppTitle("");
  EXPECT_EQ(plat::AppTitle(), "Varnels");
  Write("Other/AppName.txt", "\tOther Title\n");
  SetAppTitle("Other/");
  EXPECT_EQ(plat::AppTitle(), "Other Title");
}

TEST_F(EngineTest, AppIniSwitches) {
  SetUpGameFolders();
  const int warnings = ReportWarningCount();
  LoadAppIni();
  EXPECT_EQ(ReportWarningCount(), warnings + 1);
  EXPECT_EQ(LastReportedWarning(), "File 'DataFolder/App/App.ini' not found! ");
  EXPECT_EQ(AUTOSAVESCREENSTEXTFILES, 0);  // as the game set it
  Write("DataFolder/App/App.ini",
        "[Screens]\nautosavescreenstextfiles = true\nAUTOCREATEPOPUPSFOLDER = no\n"
        "[Sounds]\nMaxSoundsCount=20\n");
  LoadAppIni();
  EXPECT_EQ(AUTOSAVESCREENSTEXTFILES, 1);
  EXPECT_EQ(AUTOCREATEPOPUPSFOLDER, 0);
  EXPECT_EQ(AUTOCREATESCREENSFOLDER, 0);  // not in the file: unchanged
  EXPECT_EQ(MAXSOUNDSCOUNT, 20);
}

TEST_F(EngineTest, SoundPoolSizeIsClampedWithAWarning) {
  SetUpGameFolders();
  struct Case {
    const char* value;
    int count;
    bool warned;
  } cases[] = {
      {"1", 1, false},          {"256", 256, false}, {"2147483647", 256, true},
      {"257", 256, true},       {"0", 1, true},      {"-5", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Write("DataFolder/App/App.ini", std::string("[Sounds]\nMAXSOUNDSCOUNT = ") + c.value + "\n");
    const int warnings = ReportWarningCount();
    LoadAppIni();
    EXPECT_EQ(MAXSOUNDSCOUNT, c.count);
    EXPECT_EQ(ReportWarningCount(), warnings + (c.warned ? 1 : 0));
    if (c.warned)
      EXPECT_EQ(LastReportedWarning(), std::string("MAXSOUNDSCOUNT ") + c.value + " in 'App.ini' is outside 1 to 256; " +
                                           std::to_string(c.count) + " is used.");
  }
}

// The shipped data folder starts the engine: window, letterbox, settings, cursor.
TEST_F(EngineTest, StartsWithTheShippedData) {
  ASSERT_EQ(::symlink(TEST_DATA_FOLDER, "DataFolder"), 0);
  InitAppEngine();
  SetUpGameFolders();
  SetAppTitle("");
  SetCursorImage("Common/Cursor.png", 3, 3);
  messages_.clear();
  StartEngine();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(ReportErrorCount(), 0) << LastReportedError();
  EXPECT_NE(plat::AppTitle(), "App Engine Application");
  EXPECT_EQ(AppWidth(), 1920);
  EXPECT_EQ(AppHeight(), 1080);
  EXPECT_EQ(IsGraphicsOpen(), 1);
  EXPECT_LT(GetDisplayWidth(), 1280);  // smaller than the 1280 x 800 test desktop
  EXPECT_EQ(LetterboxMode, ASPECT_LETTERBOX_BORDER);
  EXPECT_TRUE(IsCursorImageLoaded());
  EXPECT_EQ(CustomCursor, 1);
  EXPECT_EQ(MAXSOUNDSCOUNT, 100);
  EXPECT_EQ(plat::WindowIconWidth(), 64);  // the game's own icon
  EXPECT_EQ(TaggedTextsLoaded, 1);  // the last step: tagged texts of the language folder
  EXPECT_EQ(GetTaggedText("play"), "Play");
  // The 1024 x 768 desktop of SDL's dummy driver also has a mode.
  display_.desktopWidth = 1024;
  display_.desktopHeight = 768;
  plat::SetHeadlessDisplay(&display_);
  InitGraphics();
  EXPECT_TRUE(SpecialInfoList.empty());
  EXPECT_LT(GetDisplayWidth(), 1024);
}

// The message shown when no windowed mode fits is drawn, in red, near the bottom.
TEST_F(EngineTest, TimedMessageLinesAreDrawn) {
  ASSERT_EQ(::symlink(TEST_DATA_FOLDER, "DataFolder"), 0);
  InitAppEngine();
  SetUpGameFolders();
  display_.desktopWidth = 640;  // no windowed mode fits
  display_.desktopHeight = 400;
  plat::SetHeadlessDisplay(&display_);
  StartEngine();
  ASSERT_FALSE(SpecialInfoList.empty());
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  MainLoop::DrawSpecialInfo();
  const int w = GetDisplayWidth(), h = GetDisplayHeight();
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(0, 0, w, h, px));
  int redTop = h, red = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      if (p[0] > 128 && p[1] < 64 && p[2] < 64) {
        ++red;
        redTop = std::min(redTop, y);
      }
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(redTop, h * 8 / 10);
}

} // namespace
