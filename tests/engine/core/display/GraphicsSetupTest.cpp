/*
 * Tests how the game area is fitted into a window, first as plain arithmetic and then from a
 * settings file through to an open display. The fixture tests write Graphics.ini, run InitGraphics
 * through a helper that turns a program end into its message, and read the outcome from global
 * display state and the headless platform. Desktop size and full screen failure are set before
 * InitGraphics runs, because the mode it opens depends on them. The viewport and border tests skip
 * the file and open a headless window of a chosen size.
 */
#include "tests/engine/core/runtime/StartupFixture.h"

#include "engine/core/base/Colors.h"
#include "engine/core/display/GraphicsSetup.h"
#include "platform/ImageCodec.h"

namespace {

// The letterbox modes scale by the smaller of the two ratios. For 1024 x 768 in a 1920 x 1080
// window that is 1080 / 768 = 1.40625, so the window spans 1920 / 1.40625 = 1365.33 units and
// (1365.33 - 1024) / 2 = 170.67 is left on each side.
TEST(LetterboxTest, EveryAspectModeMapsTheGameArea) {
  struct Case {
    float w, h;
    int mode, gw, gh;
    // Best fit takes whole scales: a 4000 x 2300 window holds 1920 x 1080 twice, giving a space of
    // 2000 x 1150 and offsets of (2000 - 1920) / 2 = 40 and 35.
    float spaceW, spaceH, offX, offY;
    // The viewport is in whole units. Stretch and the FILL modes open it to the full space, with
    // 1365.33 rounded up to 1366, while the BORDER modes confine it to the game area and cut the
    // offset 170.67 to 170.
    int vx, vy, vw, vh;
    // Follows the mode, not the presence of borders: 1920 x 1080 in 960 x 540 has offsets of 0 and
    // still expects true.
    bool clear;
  } cases[] = {
      {1024, 768, ASPECT_STRETCH, 1920, 1080, 1024, 768, 0, 0, 0, 0, 1024, 768, false},
      {1024, 768, ASPECT_LETTERBOX_FILL, 1920, 1080, 1365.333f, 768, 170.667f, 0, 0, 0, 1366, 768, false},
      {1024, 768, ASPECT_LETTERBOX_BORDER, 1920, 1080, 1365.333f, 768, 170.667f, 0, 170, 0, 1024, 768, true},
      {1024, 768, ASPECT_BESTFIT_FILL, 1920, 1080, 1920, 1080, 448, 156, 0, 0, 1920, 1080, false},
      {1024, 768, ASPECT_BESTFIT_BORDER, 1920, 1080, 1920, 1080, 448, 156, 448, 156, 1024, 768, true},
      {1920, 1080, ASPECT_LETTERBOX_BORDER, 1280, 800, 1920, 1200, 0, 60, 0, 60, 1920, 1080, true},
      {1920, 1080, ASPECT_LETTERBOX_BORDER, 960, 540, 1920, 1080, 0, 0, 0, 0, 1920, 1080, true},
      // A window smaller than the game area: best fit never scales below 1.
      {1920, 1080, ASPECT_BESTFIT_BORDER, 960, 540, 960, 540, -480, -270, -480, -270, 1920, 1080, true},
      {1920, 1080, ASPECT_BESTFIT_FILL, 4000, 2300, 2000, 1150, 40, 35, 0, 0, 2000, 1150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << c.mode << " on " << c.gw
                                    << "x" << c.gh);
    const TLetterboxLayout l = ComputeLetterbox(c.w, c.h, c.mode, c.gw, c.gh);
    EXPECT_NEAR(l.spaceWidth, c.spaceW, 0.01);
    EXPECT_NEAR(l.spaceHeight, c.spaceH, 0.01);
    EXPECT_NEAR(l.offsetX, c.offX, 0.01);
    EXPECT_NEAR(l.offsetY, c.offY, 0.01);
    // A new layout's origin equals its offset, which puts game position 0, 0 at the corner of the
    // game area.
    EXPECT_NEAR(l.originX, c.offX, 0.01);
    EXPECT_NEAR(l.originY, c.offY, 0.01);
    EXPECT_EQ(l.viewX, c.vx);
    EXPECT_EQ(l.viewY, c.vy);
    EXPECT_EQ(l.viewW, c.vw);
    EXPECT_EQ(l.viewH, c.vh);
    EXPECT_EQ(l.clearBorders, c.clear);
  }
}

TEST(ModeChoiceTest, FirstModeSmallerThanTheDesktopElseTheSmallest) {
  auto mode = [](int w, int h) {
    auto m = std::make_shared<TGraphicsSettings>();
    m->Width = w;
    m->Height = h;
    return m;
  };
  // Index 0 (stretched on) is narrower in each pair, to tell the two apart.
  const std::vector<TGraphicsSettingsPair> modes = {
      {mode(1900, 1080), mode(1920, 1080)},
      {mode(1260, 720), mode(1280, 720)},
      {mode(940, 540), mode(960, 540)},
  };
  struct Case {
    // The stretched value picks one half of each pair before sizes are compared. On a 1280 x 800
    // desktop, 0 passes over 1280 and ends at 960, whereas 1 finds 1260 small enough.
    int stretched, dw, dh;
    int w;
    bool fits;
  } cases[] = {
      {0, 2560, 1440, 1920, true}, {0, 1920, 1200, 1280, true},  // equal width does not fit
      {0, 1280, 800, 960, true},   {1, 1280, 800, 1260, true},
      {0, 1024, 768, 960, true},   {0, 800, 600, 960, false},   // none fits: the smallest
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails the check.
    bool fits = !c.fits;
    const TGraphicsSettingsPtr m = ChooseWindowedMode(modes, c.stretched, c.dw, c.dh, fits);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Width, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(fits, c.fits) << c.dw << "x" << c.dh;
  }
  // An empty list has no smallest mode to fall back on, so the result is null and the flag must
  // still be cleared.
  bool fits = true;
  EXPECT_EQ(ChooseWindowedMode({}, 0, 1024, 768, fits), nullptr);
  EXPECT_FALSE(fits);
}

class GraphicsSetupTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    SetUpGameFolders();
  }
  // Runs InitGraphics and returns the fatal message, "" when it did not end the program.
  std::string InitGraphicsMessage() {
    // Several runs can share one test because old messages are dropped here; otherwise back()
    // could return one from an earlier run.
    messages_.clear();
    try {
      InitGraphics();
    } catch (const ProgramEnded& e) {
      EXPECT_EQ(e.code, 1);
      // An end without a message gets its own text, since "" means that the program went on.
      return messages_.empty() ? "(no message)" : messages_.back();
    }
    return "";
  }
};

TEST_F(GraphicsSetupTest, FatalMessagesEndTheProgram) {
  EXPECT_EQ(InitGraphicsMessage(),
            "Can't open graphics settings file 'DataFolder/App/Graphics.ini' - file not found! "
            "App terminated.");
  // Each row breaks one rule: AppHeight absent, a negative width or height, a zero dimension, an
  // unknown aspect name. The window block is valid in the first three, which leaves the
  // application size as the cause.
  struct Case {
    std::string ini, message;
  } cases[] = {
      {"Workbench{\n AppWidth = 1920\n}\n" + Windowed(960, 540),
       "Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated."},
      {"Workbench{\n AppWidth = -1920\n AppHeight = 1080\n}\n" + Windowed(960, 540),
       "Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated."},
      {"Workbench{\n AppWidth = 1920\n AppHeight = -1\n}\n" + Windowed(960, 540),
       "Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated."},
      {GraphicsIni(Windowed(960, 0)), "One of dimensions is 0 in 'STRETCHEDOPTIONON'! App terminate!"},
      {GraphicsIni(Windowed(960, 540, "ASPECT_WIDE")), "Unrecognized VR Option: 'ASPECT_WIDE'! App terminated"},
  };
  for (const Case& c : cases) {
    Write("DataFolder/App/Graphics.ini", c.ini);
    EXPECT_EQ(InitGraphicsMessage(), c.message);
  }
}

TEST_F(GraphicsSetupTest, OpensTheFirstFittingWindowLetterboxed) {
  Write("DataFolder/App/Graphics.ini", GraphicsIni(Windowed(1280, 720) + Windowed(960, 540)));
  ASSERT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(IsGraphicsOpen(), 1);
  EXPECT_FALSE(plat::IsFullScreen());
  EXPECT_EQ(GetDisplayWidth(), 960);  // 1280 is not smaller than the 1280 x 800 desktop
  EXPECT_EQ(GetDisplayHeight(), 540);
  EXPECT_EQ(AppWidth(), 1920);
  EXPECT_EQ(AppHeight(), 1080);
  EXPECT_EQ(LetterboxMode, ASPECT_LETTERBOX_BORDER);
  EXPECT_FLOAT_EQ(plat::VirtualResolutionWidth(), 1920);

  // Left Alt+Enter's toggle: full screen at the desktop size, the other aspect block.
  ToggleFullScreen();
  EXPECT_EQ(FullScreen, 1);
  EXPECT_TRUE(plat::IsFullScreen());
  EXPECT_EQ(GetDisplayWidth(), 1280);
  EXPECT_EQ(GetDisplayHeight(), 800);
  // 1920 x 1080 in 1280 x 800 scales by 2/3, so the height spans 800 * 1.5 = 1200 units and (1200
  // - 1080) / 2 = 60 lies above the game area.
  EXPECT_NEAR(LetterboxOffsetY, 60, 0.01);
  ToggleStretched();  // full screen with Stretched 1 uses "StretchedOptionOff": stretch
  EXPECT_EQ(LetterboxMode, ASPECT_STRETCH);
  // Stretched stays 1 through this switch, so the window comes back stretched and not letterboxed
  // as it was first opened.
  ToggleFullScreen();
  EXPECT_FALSE(plat::IsFullScreen());
  EXPECT_EQ(GetDisplayWidth(), 960);
  EXPECT_EQ(LetterboxMode, ASPECT_STRETCH);  // the window's "StretchedOptionOn"
}

// The order of the rows matters: the first sets a 24 x 12 icon and the two failures must leave it
// in place. A bad icon costs one warning and does not stop InitGraphics.
TEST_F(GraphicsSetupTest, TheWindowIconIsTheDataFoldersPicture) {
  Write("DataFolder/App/Graphics.ini", GraphicsIni());
  plat::Pixels px;
  px.Resize(24, 12);
  std::string png;
  ASSERT_TRUE(plat::EncodePng(px, png));
  struct Case {
    const char* what;
    std::string bytes;  // "" : no file
    int w, h;
    std::string warning;
  } cases[] = {
      {"a picture", png, 24, 12, ""},
      {"no file", "", 24, 12, "File 'DataFolder/App/Icon.png' not found! "},
      {"not a picture", "junk", 24, 12, "The window icon 'DataFolder/App/Icon.png' cannot be read!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::DeleteFile("DataFolder/App/Icon.png");
    if (!c.bytes.empty()) Write("DataFolder/App/Icon.png", c.bytes);
    const int warnings = ReportWarningCount();
    EXPECT_EQ(InitGraphicsMessage(), "");
    EXPECT_EQ(plat::WindowIconWidth(), c.w);
    EXPECT_EQ(plat::WindowIconHeight(), c.h);
    EXPECT_EQ(ReportWarningCount(), warnings + (c.warning.empty() ? 0 : 1));
    if (!c.warning.empty()) EXPECT_EQ(LastReportedWarning(), c.warning);
  }
}

// The failure is not fatal: InitGraphicsMessage returns "" although messages_ holds a text.
TEST_F(GraphicsSetupTest, FailedFullScreenOpensAWindowAndClearsTheSetting) {
  display_.fullScreenFails = true;
  plat::SetHeadlessDisplay(&display_);
  Write("DataFolder/App/Graphics.ini", GraphicsIni());
  FullScreen = 1;
  ASSERT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(FullScreen, 0);
  EXPECT_FALSE(plat::IsFullScreen());
  EXPECT_EQ(GetDisplayWidth(), 960);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Can't open fullscreen. Try different desktop resolution.");
}

// Both modes exceed the 640 x 480 desktop, yet 800 x 450 is opened. The notice goes to
// SpecialInfoList in red, not to the messages shown when the program ends.
TEST_F(GraphicsSetupTest, NoFittingModeOpensTheSmallestWithTheMessage) {
  display_.desktopWidth = 640;
  display_.desktopHeight = 480;
  plat::SetHeadlessDisplay(&display_);
  Write("DataFolder/App/Graphics.ini", GraphicsIni(Windowed(1280, 720) + Windowed(800, 450)));
  ASSERT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(IsGraphicsOpen(), 1);
  EXPECT_EQ(GetDisplayWidth(), 800);
  ASSERT_EQ(SpecialInfoList.size(), 1u);
  EXPECT_EQ(SpecialInfoList[0]->Text, "No windowed mode settings found for such a small display device!");
  EXPECT_EQ(SpecialInfoList[0]->RGB.r, 255);
  EXPECT_EQ(SpecialInfoList[0]->RGB.g, 0);
}

TEST_F(GraphicsSetupTest, DeveloperModeOnlyWithItsMarkerFile) {
  const std::string ini = GraphicsIni() +
                          "Developer{\n Width = 640\n Height = 360\n VRO = \"ASPECT_BESTFIT_FILL\"\n}\n";
  Write("DataFolder/App/Graphics.ini", ini);
  ASSERT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(GetDisplayWidth(), 960);
  // The file's presence is enough, its content is empty. The ini stays the same, so the change
  // from 960 to 640 comes from the marker alone.
  Write("Developer.txt", "");
  ASSERT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(GetDisplayWidth(), 640);
  EXPECT_EQ(LetterboxMode, ASPECT_BESTFIT_FILL);
}

TEST_F(GraphicsSetupTest, FullScreenIgnoresTheModeSize) {
  Write("DataFolder/App/Graphics.ini",
        "Workbench{\n AppWidth = 1920\n AppHeight = 1080\n}\nFullscreen{\n StretchedOptionOn{\n"
        "  Width = 800\n  Height = 600\n  VRO = \"ASPECT_KEEP\"\n }\n StretchedOptionOff{\n"
        "  VRO = \"ASPECT_STRETCH\"\n }\n}\n" + Windowed(960, 540));
  FullScreen = 1;
  ASSERT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(GetDisplayWidth(), 1280);
  EXPECT_EQ(GetDisplayHeight(), 800);
  EXPECT_EQ(LetterboxMode, ASPECT_STRETCH);  // "keep" kept the initial mode
}

// 2147483647 is the largest 32-bit int and 3e38 is near the float maximum of about 3.4e38.
// Converting a float outside int's range is undefined in C++, so values have to be limited before
// they become view sizes.
TEST_F(GraphicsSetupTest, HugeApplicationSizesOpenWithoutOverflow) {
  Write("DataFolder/App/Graphics.ini",
        "Workbench{\n AppWidth = 2147483647\n AppHeight = 2147483647\n}\n" + Windowed(960, 540));
  EXPECT_EQ(InitGraphicsMessage(), "");
  EXPECT_EQ(IsGraphicsOpen(), 1);
  for (int mode : {ASPECT_STRETCH, ASPECT_LETTERBOX_BORDER, ASPECT_BESTFIT_BORDER, ASPECT_BESTFIT_FILL}) {
    const TLetterboxLayout l = ComputeLetterbox(3e9f, 3e38f, mode, 960, 540);
    EXPECT_GE(l.viewW, 0) << mode;
    EXPECT_GE(l.viewH, 0) << mode;
  }
  // As a float, 3e38f * 2 is already infinity. These calls need only return; no result is
  // compared.
  SetVirtualViewport(-3e38f, -3e38f, 3e38f * 2, 1e30f);
  SetViewportToDisplay();
}

TEST_F(GraphicsSetupTest, ViewportsStayInsideTheGameArea) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(1920, 1080));
  SetLetterboxResolution(1024, 768, ASPECT_BESTFIT_BORDER);  // offsets 448, 156
  // Clipping moves x from -10 to 0 and cuts the width to 1024. At scale 1 the offsets then give
  // window position 448 and 100 + 156 = 256.
  SetVirtualViewport(-10, 100, 2000, 50);
  int x, y, w, h;
  plat::GetViewport(x, y, w, h);
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{448, 256, 1024, 50}));
  // Reads back in game units, with the offsets taken off again.
  const TDim v = GetLetterboxViewport();
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.y, 100);
  PushViewport();
  SetViewportToDisplay();
  PopViewport();
  plat::GetViewport(x, y, w, h);
  EXPECT_EQ(y, 256);
  const int errors = ReportErrorCount();
  PopViewport();
  EXPECT_EQ(ReportErrorCount(), errors + 1);
  EXPECT_EQ(LastReportedError(), "No viewports to pop!");
  // The origin is given in game units and added to the offset: the platform gets 448 + 10 = 458,
  // while the getter returns the 20 passed in.
  SetLetterboxOrigin(10, 20);
  EXPECT_FLOAT_EQ(plat::GetDrawState().originX, 458);
  EXPECT_FLOAT_EQ(GetLetterboxOrigin().y, 20);
}

TEST_F(GraphicsSetupTest, BorderModeClearsTheBorders) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(200, 100));
  plat::SetClsColor(0, 0, 255);
  SetLetterboxBorderColor(255, 0, 0);
  SetLetterboxResolution(100, 100, ASPECT_LETTERBOX_BORDER);  // game area x 50..150
  LetterboxCls();
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(10, 50, 1, 1, px));
  EXPECT_EQ(px[0], 255);
  ASSERT_TRUE(plat::GrabPixels(100, 50, 1, 1, px));
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(px[0], 0);
  // Drawing is clipped to the game area.
  plat::SetColor(0, 255, 0);
  // Game x -50 is window x 0, so without clipping the rectangle would cover the whole window and
  // turn the border pixel at x = 10 green.
  plat::DrawRect(-50, 0, 300, 100);
  ASSERT_TRUE(plat::GrabPixels(10, 50, 1, 1, px));
  EXPECT_EQ(px[1], 0);
  ASSERT_TRUE(plat::GrabPixels(60, 50, 1, 1, px));
  EXPECT_EQ(px[1], 255);
}

// Packing fills the top byte with 0xFF, so 0x123456 does not come back as the same number. The
// cast compares it as unsigned, since that byte sets the sign bit of a 32-bit int.
TEST(PackedColourTest, RoundTrip) {
  TRGB c;
  RGBFromPacked(0x123456, c);
  EXPECT_EQ(c.r, 0x12);
  EXPECT_EQ(c.g, 0x34);
  EXPECT_EQ(c.b, 0x56);
  EXPECT_EQ(static_cast<unsigned>(RGBToPacked(c)), 0xFF123456u);
}

TEST(ScreenQuarterTest, QuartersOfTheVirtualScreen) {
  // These sizes are shared state and this test has no fixture, so it restores them itself. EXPECT
  // checks do not leave the function, which lets the restoring lines run after a mismatch.
  const int savedW = OpenedGraphics::VirtualAppWidth, savedH = OpenedGraphics::VirtualAppHeight;
  OpenedGraphics::VirtualAppWidth = 800;
  OpenedGraphics::VirtualAppHeight = 600;
  struct Case {
    float x, y;
    // Quarters run clockwise from the top left. The centre lines belong to the left and upper
    // side: 400, 300 gives 0, while 400.5 gives 1 and y = 301 gives 3.
    int quarter;
  } cases[] = {{10, 10, 0}, {500, 10, 1}, {500, 400, 2}, {10, 400, 3}, {400, 300, 0}, {400.5f, 300, 1}, {400, 301, 3}};
  for (const Case& c : cases) EXPECT_EQ(ScreenQuarter(c.x, c.y), c.quarter) << c.x << "," << c.y;
  OpenedGraphics::VirtualAppWidth = savedW;
  OpenedGraphics::VirtualAppHeight = savedH;
}

} // namespace
