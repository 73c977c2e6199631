/*
 * Drives the main loop one frame at a time on a fake clock and a headless display, with key, focus
 * and quit events posted by the tests, and checks what the frame leaves behind. Global hooks and
 * callback lists carry control back into the test, where lambdas log calls, advance the clock or
 * post the event that lets a waiting frame go on. The base fixture's end handler throws
 * ProgramEnded, so a program end leaves RunFrame as an exception and Frame turns it into a number.
 * Engine state is global, so the base fixture resets it before and after each test.
 */
#include "engine/core/files/TextFiles.h"
#include "tests/engine/core/runtime/StartupFixture.h"

#include <signal.h>

#include <fstream>

namespace {

using plat::InputEvent;
namespace Key = plat::Key;

class MainLoopTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(plat::OpenHeadlessGraphics(320, 180));
    // Counts the call before ending, because EndProgram throws under this fixture and nothing
    // after it would run.
    SetExitFunction([this] {
      exits_++;
      plat::EndProgram(0);
    });
  }
  // One frame; the program end it may reach comes back as its exit code.
  int Frame() {
    try {
      MainLoop::RunFrame();
    } catch (const ProgramEnded& e) {
      return e.code;
    }
    // The loop went on. The ends in these tests use code 0, so -1 can't be mistaken for one.
    return -1;
  }
  static void Down(int k) { plat::PostInputEvent({InputEvent::KeyDown, k}); }
  static void Up(int k) { plat::PostInputEvent({InputEvent::KeyUp, k}); }
  int exits_ = 0;
};

TEST_F(MainLoopTest, FrameDeltaCountsFramesOfSixtyHertz) {
  // Sets the starting time, so that the next call measures 33 ms: 33 * 60 / 1000 = 1.98 frames.
  UpdateFrameDelta();
  clock_.Advance(33);
  UpdateFrameDelta();
  EXPECT_NEAR(FrameDelta, 1.98, 0.01);  // 30 frames a second: about 2
  clock_.Advance(3000);
  UpdateFrameDelta();
  EXPECT_NEAR(FrameDelta, 180, 0.01);  // never clamped
  clock_.Advance(3000);
  // Swallows the 3000 ms that just passed. Without it the next delta would be 180 again.
  ResetFrameDelta();
  EXPECT_EQ(FrameDelta, 0);
  EXPECT_EQ(DeltaTime->TheDelta, FrameDelta);
  for (int i = 0; i < 130; ++i) {
    // Steps of 16, 17 and 17 ms make 50 ms for three frames, which is 60 a second in whole
    // milliseconds. The 130 steps cover about 2.2 seconds.
    clock_.Advance(i % 3 == 0 ? 16 : 17);
    UpdateFrameDelta();
  }
  EXPECT_NEAR(CurrentFPS(), 60, 1);
}

TEST_F(MainLoopTest, TheFirstFrameOfARunHasDeltaOne) {
  // Whatever the system's uptime (past 2^31 ms the int clock turns negative).
  for (uint32_t uptime : {100000u, 2200000000u, 5u}) {
    SCOPED_TRACE(uptime);
    clock_.Set(uptime);
    // A new object forgets the time of the previous round, so the frame below counts as the first
    // of a run again.
    DeltaTime = TDeltaTime::Create(60);
    FrameDelta = 0;
    EXPECT_EQ(Frame(), -1);
    EXPECT_FLOAT_EQ(FrameDelta, 1);
  }
}

TEST_F(MainLoopTest, FrameRunsTheStepsInOrder) {
  std::vector<std::string> log;
  TMainLoopScreenHooks hooks;
  hooks.Update = [&] { log.push_back("update"); };
  hooks.Draw = [&] { log.push_back("draw"); };
  hooks.Interface = [&] { log.push_back("interface"); };
  hooks.IsMouseDrawed = [&] {
    log.push_back("cursor?");
    return false;
  };
  SetMainLoopScreenHooks(hooks);
  SetMainLoopSoundHooks({[&] { log.push_back("sound"); }, nullptr, nullptr});
  AddSystemFunction([&] { log.push_back("system"); });
  AddFrameFunction([&] { log.push_back("frame"); });
  AddSystemDrawFunction([&] { log.push_back("system draw"); });
  // Nothing in this test advances the clock, so the difference checked at the end is time that
  // passed inside the frame.
  const uint32_t before = clock_.Millisecs();
  EXPECT_EQ(Frame(), -1);
  EXPECT_EQ(log, (std::vector<std::string>{"sound", "system", "update", "frame", "draw",
                                           "system draw", "cursor?", "interface"}));
  // The flip paces a window to 60 Hz.
  EXPECT_GE(clock_.Millisecs() - before, 16u);
}

TEST_F(MainLoopTest, SuspensionHoldsTheApplicationClock) {
  int paused = 0, resumed = 0, suspendedFrames = 0;
  SetMainLoopSoundHooks({nullptr, [&] { paused++; }, [&] { resumed++; }});
  SetSuspendDrawFunction([&] {
    clock_.Advance(1000);
    // RunFrame does not return while the focus is lost, so the event that ends the wait has to
    // come from inside the draw function. The tenth call posts it.
    if (++suspendedFrames == 10) plat::PostInputEvent({InputEvent::FocusGained});
  });
  // A normal frame first, so that the clocks are running before the application time is noted.
  EXPECT_EQ(Frame(), -1);
  const int before = AppMilliSecs();
  plat::PostInputEvent({InputEvent::FocusLost});
  EXPECT_EQ(Frame(), -1);
  EXPECT_EQ(suspendedFrames, 10);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
  // The clock starts at 100000 and ten suspended frames add 1000 ms each.
  EXPECT_GE(clock_.Millisecs(), 110000u);
  EXPECT_LT(AppMilliSecs() - before, 100);  // about 0, not 10000
  // Counted in full, 10000 ms would be a delta of 600.
  EXPECT_LT(FrameDelta, 100);               // the wait is not one huge frame either
}

TEST_F(MainLoopTest, CloseOrTerminateWhileSuspendedEndsTheProgram) {
  for (int viaSignal = 0; viaSignal < 2; ++viaSignal) {
    // Clears the lost focus and the end request of the previous round. The handler is then
    // installed before the signal is raised, as the default action of SIGTERM would kill the test
    // process.
    plat::ResetInputForTests();
    plat::InstallTerminateHandler();
    int suspendedFrames = 0;
    SetSuspendDrawFunction([&] {
      if (++suspendedFrames < 3) return;
      if (viaSignal) ::raise(SIGTERM);
      else plat::PostInputEvent({InputEvent::Quit});
    });
    plat::PostInputEvent({InputEvent::FocusLost});
    exits_ = 0;
    EXPECT_EQ(Frame(), 0) << viaSignal;
    EXPECT_EQ(exits_, 1);
    // The end request is noticed right after the third suspended frame, without the focus coming
    // back.
    EXPECT_EQ(suspendedFrames, 3);
  }
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
}

TEST_F(MainLoopTest, ScreensThatIgnoreSuspensionKeepRunning) {
  int updates = 0;
  TMainLoopScreenHooks hooks;
  hooks.Update = [&] { updates++; };
  hooks.IsNotSuspentionAware = [] { return true; };
  SetMainLoopScreenHooks(hooks);
  plat::PostInputEvent({InputEvent::FocusLost});
  EXPECT_EQ(Frame(), -1);
  EXPECT_EQ(Frame(), -1);
  EXPECT_EQ(updates, 2);
  // With the hook gone, the global alone keeps the frame running. The focus is still lost and
  // nothing gives it back, so a frame that suspended here would not return.
  SetMainLoopScreenHooks({});
  SuspendInsensitive = 1;  // "AppSuspendInsensitive.txt"
  EXPECT_EQ(Frame(), -1);
}

TEST_F(MainLoopTest, LeftAltF4EndsThroughTheExitFunction) {
  Down(Key::RAlt);
  Down(Key::F4);
  EXPECT_EQ(Frame(), -1);  // right Alt: nothing
  Up(Key::RAlt);
  Up(Key::F4);
  Down(Key::F4);  // F4 first, then Alt: a stale hit
  Down(Key::LAlt);
  EXPECT_EQ(Frame(), -1);
  // Alt stays held while F4 is pressed anew, which gives the order that counts: Alt first, then
  // F4.
  Up(Key::F4);
  Down(Key::F4);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(exits_, 1);
  // Releases the held Alt and F4, so that the second end can come from the close button alone.
  plat::ResetInputForTests();
  plat::PostInputEvent({InputEvent::Quit});  // the window's close button
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(exits_, 2);
}

TEST_F(MainLoopTest, LeftAltEnterAndSToggleTheDisplay) {
  SetUpGameFolders();
  // The file has to be in place before InitGraphics reads the display modes.
  Write("DataFolder/App/Graphics.ini", GraphicsIni());
  InitGraphics();
  ASSERT_FALSE(plat::IsFullScreen());
  Down(Key::LAlt);
  Down(Key::Enter);
  EXPECT_EQ(Frame(), -1);
  EXPECT_TRUE(plat::IsFullScreen());
  EXPECT_EQ(FullScreen, 1);
  Up(Key::Enter);
  // Left Alt is still down from the frame before, so S alone completes the combination.
  Down(Key::S);
  EXPECT_EQ(Frame(), -1);
  EXPECT_EQ(Stretched, 1);
  Up(Key::LAlt);
  Up(Key::S);
  Down(Key::Enter);  // without Alt: nothing
  EXPECT_EQ(Frame(), -1);
  EXPECT_TRUE(plat::IsFullScreen());
}

TEST_F(MainLoopTest, ExitWithoutExitFunctionRunsTheEndFunctions) {
  SetExitFunction(nullptr);
  // Two different addresses serve as screen identities. There is no screen behind them, so they
  // may be compared but not read.
  const TAppScreen* title = reinterpret_cast<const TAppScreen*>(&exits_);
  const TAppScreen* other = reinterpret_cast<const TAppScreen*>(&clock_);
  TMainLoopScreenHooks hooks;
  int ended = 0;
  hooks.AppEnd = [&] { ended++; };
  hooks.CurrentScreen = [&] { return title; };
  SetMainLoopScreenHooks(hooks);
  std::vector<int> ran;
  AddAtEndFunction([&] { ran.push_back(1); });
  AddAtEndFunction([&] { ran.push_back(2); }, title);
  AddAtEndFunction([&] { ran.push_back(3); }, other);
  plat::PostInputEvent({InputEvent::Quit});
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(ended, 1);
  // Function 1 has no screen and function 2 belongs to the current one. Function 3 belongs to
  // another screen and is skipped.
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // An exit function that does not end the program still leads to the end.
  SetExitFunction([this] { exits_++; });
  // No new Quit is posted: the earlier request still holds. This exit function returns, so code 0
  // has to come from the loop's own end.
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(exits_, 1);
}

TEST_F(MainLoopTest, TimedMessageLinesStackNewestLowest) {
  OpenedGraphics::VirtualAppHeight = 1080;
  std::vector<std::pair<std::string, float>> drawn;
  SetSpecialInfoDrawer([&](const TAppSpecialInfo& line, float y) {
    // The returned 30 is the height of the line and moves the next one up: 1072 - 30 = 1042.
    drawn.push_back({line.Text, y});
    return 30;
  });
  TRGB red;
  red.SetData(255, 0, 0, 1, 1, 0);
  const int start = AppMilliSecs();
  ShowSpecialInfo("0123456789", red);  // 10 characters: 1350 ms
  ShowSpecialInfo(std::string(40, 'x'), red);
  MainLoop::DrawSpecialInfo();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], (std::pair<std::string, float>{std::string(40, 'x'), 1072}));
  EXPECT_EQ(drawn[1], (std::pair<std::string, float>{"0123456789", 1042}));
  // Time is the moment the line expires, and the oldest line is at the back of the list.
  EXPECT_EQ(SpecialInfoList.back()->Time, start + 1350);
  clock_.Advance(1351);
  drawn.clear();
  MainLoop::DrawSpecialInfo();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(SpecialInfoList.size(), 1u);
  // 1351 + 1050 = 2401 ms since the start, just past the 2400 ms of the longer line.
  clock_.Advance(1050);  // the 40-character line: 2400 ms
  MainLoop::DrawSpecialInfo();
  EXPECT_TRUE(SpecialInfoList.empty());
}

TEST_F(MainLoopTest, ScreenshotsTakeTheFirstFreeName) {
  EXPECT_EQ(MainLoop::GetScreenshotPath(), "Screenshot-0001.jpg");
  Write("Screenshot-0001.jpg", "x");
  Write("Screenshot-0003.jpg", "x");
  // The gap is filled before any number above 0003 is tried.
  EXPECT_EQ(MainLoop::GetScreenshotPath(), "Screenshot-0002.jpg");
  plat::SetClsColor(200, 100, 0);
  plat::Cls();
  ASSERT_TRUE(MainLoop::SaveScreenshot());
  std::string jpeg;
  ASSERT_TRUE(plat::LoadBytes("Screenshot-0002.jpg", jpeg));
  // A JPEG stream begins with the bytes FF D8.
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  for (int i = 1; i <= 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Screenshot-%04d.jpg", i);
    // Append mode creates the missing files and leaves the contents of existing ones alone.
    std::ofstream{name, std::ios::app};
  }
  // With 0001 to 1000 taken there is no name left: the path is empty and saving fails without
  // writing a file.
  EXPECT_EQ(MainLoop::GetScreenshotPath(), "");
  EXPECT_FALSE(MainLoop::SaveScreenshot());
  EXPECT_FALSE(plat::FileExists("Screenshot-1001.jpg"));
}

TEST_F(MainLoopTest, ReportsNameTheFile) {
  ReportFileNotFound("a/b.txt", "Using defaults.");
  EXPECT_EQ(LastReportedWarning(), "File 'a/b.txt' not found! Using defaults.");
  ReportFileReadError("c.txt", "");
  EXPECT_EQ(LastReportedError(), "Can't read 'c.txt' - File not found! ");
  ReportGameObjectLoadFailure("Hero");
  EXPECT_EQ(LastReportedWarning(), "Couldn't load game object 'Hero'!");
  LocalFolder = "DataFolder/Local/en/";
  ReportTaggedTextSyntaxError(7, "Missing brace.");
  EXPECT_EQ(LastReportedError(),
            "Syntax error in text file 'DataFolder/Local/en/txt/TaggedTexts.txt', line 7. Missing brace.");
}

} // namespace
