// The launcher: the package parser and its numbered errors, the filters and the banner choice,
// the layout and scrolling of the strip, the first-run copy, and its own display loop driven by
// mouse input over a fixture package of plain generated pictures.
#include "publisher/Launcher.h"

#include "engine/core/base/FrameDelta.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/files/Folders.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

// Returns the bytes of an encoded picture file. The first channel holds the shade, the next two
// rise across the width and the height, and the fourth is full throughout.
std::string Picture(int w, int h, uint8_t shade, bool jpeg = false) {
  plat::Pixels pixels;
  pixels.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pixels.At(x, y);
      p[0] = shade;
      p[1] = static_cast<uint8_t>(x * 255 / w);
      p[2] = static_cast<uint8_t>(y * 255 / h);
      p[3] = 255;
    }
  }
  std::string out;
  if (jpeg) plat::EncodeJpeg(pixels, 90, out);
  else plat::EncodePng(pixels, out);
  return out;
}

// A package text: header with the three block sizes, then the blocks given.
std::string PackageText(const std::vector<std::string>& blocks, const std::string& version = "3") {
  // The header count includes the HEADERVARS line itself, hence 5 for five lines. The other counts
  // are the lines after each block marker, so Icon, Baner and AltBaner must keep writing 3, 4 and
  // 3 lines.
  std::string text = "<HEADER>\nHEADERVARS|5\nICONVARS|3\nBANERVARS|4\nALTBANERVARS|3\nVERSION|" + version + "\n";
  for (const auto& b : blocks) text += b;
  return text;
}
// The parser puts the launcher's own id in place of $UTMSOURCE$ in an icon's address; the tests
// below check that a banner's address keeps the mark.
std::string Icon(const std::string& app, const std::string& gfx = "icon.png") {
  return "<ICON>\nAPPID|" + app + "\nURL|https://example.org/" + app + "?src=$UTMSOURCE$\nGFX|" + gfx + "\n";
}
// The last line decides whether a banner for the running game itself is kept ("1") or gives way to
// the alternative ("0").
std::string Baner(const std::string& app, const std::string& showIfBuy, const std::string& gfx = "baner.png") {
  return "<BANER>\nAPPID|" + app + "\nURL|https://example.org/b/$UTMSOURCE$\nGFX|" + gfx + "\nSHOWIFBUY|" +
         showIfBuy + "\n";
}
std::string AltBaner(const std::string& app) {
  return "<ALTBANER>\nAPPID|" + app + "\nURL|https://example.org/alt\nGFX|baner.png\n";
}

// Splits at LF without adding an empty line for a closing one: "a\nb\n" gives "a" and "b", and
// empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

// The callback stands in for the package folder: each picture exists except "gone.png", so the
// parser tests need no files.
TLauncherPackage Parse(const std::string& text) {
  return ParseLauncherPackage(Lines(text), kLauncherAppId, [](const std::string& gfx) { return gfx != "gone.png"; });
}

TEST(LauncherPackageTest, NumberedErrors) {
  const std::string okHead = "<HEADER>\nHEADERVARS|5\nICONVARS|3\nBANERVARS|4\nALTBANERVARS|3\nVERSION|1\n";
  struct Case {
    std::string text, error;
  };
  // The texts are compared letter for letter, "loder error4" included. The names with a folder in
  // them pass the callback, so the parser itself must refuse them. An icon of the launcher's own
  // id with a missing picture is still an error, so icons are checked before the own one is left
  // out.
  const Case cases[] = {
      {"", "loader error2"},
      {"<HEAD>\nHEADERVARS|2\nVERSION|1\n", "loader error2"},
      {"<HEADER>\nHEADERVARS\n", "loader error3"},
      {"<HEADER>\nHEADERVARS|1|2\n", "loader error3"},
      {"<HEADER>\nHEADERVARS|0\n", "loder error4"},
      {"<HEADER>\nVARS|2\nVERSION|1\n", "loder error4"},
      {"<HEADER>\nHEADERVARS|3\nVERSION|1\n", "loader error5"},
      {"<HEADER>\nHEADERVARS|2\nVERSION 1\n", "loader error5"},
      {"<HEADER>\nHEADERVARS|3\nICONVARS|x\nVERSION|1\n", "loader error6"},
      {"<HEADER>\nHEADERVARS|3\nICONVARS|-3\nVERSION|1\n", "loader error6"},
      {"<HEADER>\nHEADERVARS|3\nBANERVARS|00\nVERSION|1\n", "loader error7"},
      {"<HEADER>\nHEADERVARS|3\nALTBANERVARS|\nVERSION|1\n", "loader error8"},
      {"<HEADER>\nHEADERVARS|2\nVERSION|one\n", "loader error9"},
      {"<HEADER>\nHEADERVARS|2\nOTHER|1\n", "loader error10"},
      {okHead + "<ICON>\nAPPID|a\nURL|u\n", "loader error11"},
      {okHead + "<ICON>\nAPPID|a\nURL|u\nGFX\n", "loader error11"},
      {okHead + Icon("a", "gone.png"), "loader error12"},
      {okHead + Icon("a", "../secret.png"), "loader error12"},
      {okHead + Icon("a", "sub/icon.png"), "loader error12"},
      {okHead + Icon(kLauncherAppId, "gone.png"), "loader error12"},
      {okHead + "<BANER>\nAPPID|a\n", "loader error13"},
      {okHead + Baner("a", "no"), "loader error14"},
      {okHead + Baner("a", "1", "gone.png"), "loader error15"},
      {okHead + Baner(kLauncherAppId, "0") + "<ALTBANER>\nAPPID|a\nURL|u\n", "loader error16"},
      {okHead + Baner(kLauncherAppId, "0") + "<ALTBANER>\nAPPID|a\nURL|u\nGFX|gone.png\n", "loader error17"},
  };
  for (const Case& c : cases) {
    const TLauncherPackage p = Parse(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    // A failed parse hands back nothing of the package: the version stays 0 even where the header
    // had already declared 1.
    EXPECT_EQ(p.version, 0) << c.text;
    EXPECT_TRUE(p.icons.empty()) << c.text;
  }
  // Version 0 is valid and so is a negative one, so only the error text tells a good package from
  // a bad one.
  EXPECT_EQ(Parse(PackageText({}, "0")).error, "");
  EXPECT_EQ(Parse(PackageText({}, "-7")).version, -7);
}

TEST(LauncherPackageTest, OwnGameIsLeftOutAndTheBannerChosen) {
  // Lines outside blocks and markers of undeclared blocks are skipped.
  TLauncherPackage p = Parse(PackageText({Icon("one"), "stray line\n", Icon(kLauncherAppId), Icon("two"),
                                          Baner(kLauncherAppId, "0"), AltBaner("alt")}));
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.version, 3);
  ASSERT_EQ(p.icons.size(), 2u);
  EXPECT_EQ(p.icons[0].appId, "one");
  EXPECT_EQ(p.icons[1].appId, "two");
  EXPECT_EQ(p.icons[0].url, std::string("https://example.org/one?src=") + kLauncherAppId);
  // The banner is for the running game and says "0", so the alternative takes its place. The next
  // two packages show the other outcomes: with "1" the own banner stays, and another game's banner
  // stays even with "0".
  ASSERT_TRUE(p.hasBaner);
  EXPECT_EQ(p.baner.appId, "alt");

  p = Parse(PackageText({Baner(kLauncherAppId, "1"), AltBaner("alt")}));
  EXPECT_EQ(p.baner.appId, kLauncherAppId);
  EXPECT_EQ(p.baner.url, "https://example.org/b/$UTMSOURCE$");  // a banner's address as written

  p = Parse(PackageText({Baner("other", "0"), AltBaner("alt")}));
  EXPECT_EQ(p.baner.appId, "other");

  // This header gives no sizes for icons or banners, so both blocks are passed over without an
  // error.
  p = Parse("<HEADER>\nHEADERVARS|2\nVERSION|1\n" + Icon("one") + Baner("b", "1"));
  EXPECT_TRUE(p.icons.empty());
  EXPECT_FALSE(p.hasBaner);
}

TEST(LauncherPackageTest, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  // Records the addresses instead of handing them to the system.
  SetLauncherUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/x", true}, {"HTTP://example.org", true}, {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},  {"--help", false},            {"http://a b", false},
      {"http://", false},              {"", false},                  {"https://x\n--y", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(OpenLauncherUrl(url), ok) << url;
  // Only the two accepted addresses may reach the opener; the refused ones have to be stopped
  // before it.
  EXPECT_EQ(opened.size(), 2u);
  ResetLauncherForTests();
}

// Lays out a data folder with generated pictures and an empty user folder under the fixture's
// root. The package text is not part of the setup: a test calls Package before InitLauncher, or
// writes a broken text itself.
class LauncherTest : public PublisherTest {
 protected:
  void SetUp() override {
    PublisherTest::SetUp();
    SetDataFolder("DataFolder");
    UserDataFolder = root_ + "/user/";
    plat::CreateFolders(UserDataFolder);
    WriteArt();
  }

  // Kept apart from SetUp so that a test which spoils a picture can put the whole set back. The
  // layout test's numbers rest on these sizes.
  void WriteArt() {
    const std::string art = "DataFolder/Branding/Launcher/";
    Write(art + "left.png", Picture(40, 60, 10));
    Write(art + "right.png", Picture(40, 60, 20));
    Write(art + "play.png", Picture(200, 80, 30));
    Write(art + "back.png", Picture(200, 80, 40));
    Write(art + "background.jpg", Picture(1366, 768, 50, true));
    Write(art + "moreGames.png", Picture(300, 30, 60));
    Write(art + "package/icon.png", Picture(100, 100, 70));
    Write(art + "package/baner.png", Picture(600, 120, 80));
  }

  // Writes a package with the given number of icons and one banner of another game. The extra text
  // goes after the banner, which lets a test append a faulty block to an otherwise good package.
  void Package(int icons, const std::string& extra = "") {
    std::vector<std::string> blocks;
    for (int i = 0; i < icons; ++i) blocks.push_back(Icon("game" + std::to_string(i)));
    blocks.push_back(Baner("other", "1"));
    Write("DataFolder/Branding/Launcher/package/launcher.dat", PackageText(blocks) + extra);
  }

  // The engine's own display, opened again after the launcher.
  void EngineDisplay() {
    // The size differs on purpose from the launcher's width of 1024, so GraphicsWidth tells which
    // of the two displays is open.
    auto settings = std::make_shared<TGraphicsSettings>();
    settings->Width = 800;
    settings->Height = 600;
    settings->VRO = "ASPECT_LETTERBOX_BORDER";
    OpenedGraphics::DeveloperSettings = settings;
    OpenedGraphics::VirtualAppWidth = 800;
    OpenedGraphics::VirtualAppHeight = 600;
    ASSERT_TRUE(OpenedGraphics::Init(*settings, false));
  }

  static void Move(int x, int y) { plat::PostInputEvent({plat::InputEvent::MouseMove, 0, x, y}); }
  // Carries no position, so a Move has to come first to choose what is pressed.
  static void Button(bool down) {
    plat::PostInputEvent({down ? plat::InputEvent::ButtonDown : plat::InputEvent::ButtonUp, 1});
  }
};

TEST_F(LauncherTest, LayoutCentresShortStripsAndScrollsLongOnesByARow) {
  struct Case {
    int icons, iconsX;
    float firstX;
  };
  // Icons stand 150 apart, so two more icons move the first one left by 150: 512 for one, 362 for
  // three, 212 for five. Five fill the strip, so seven start at 212 as well and run on to the
  // right. In each case iconsX is 300 more than the first icon's x.
  const Case cases[] = {{1, 812, 512}, {3, 662, 362}, {5, 512, 212}, {7, 512, 212}};
  for (const Case& c : cases) {
    ResetLauncherForTests();
    // An existing copy in the user folder is kept, so without this each case would read the
    // package of the case before.
    plat::DeleteFolder(UserDataFolder + "launcher");
    Package(c.icons);
    InitLauncher(kLauncherAppId, "");
    ASSERT_TRUE(LauncherInstance);
    TLauncher& l = *LauncherInstance;
    ASSERT_EQ(l.corrupted, 0) << l.error;
    ASSERT_EQ(static_cast<int>(l.icons.size()), c.icons);
    EXPECT_EQ(l.iconsX, c.iconsX) << c.icons;
    EXPECT_FLOAT_EQ(l.icons[0]->x, c.firstX) << c.icons;
    EXPECT_FLOAT_EQ(l.icons.back()->x - l.icons[0]->x, 150.0f * (c.icons - 1));
    EXPECT_TRUE(l.XInViewPort(l.icons[0]->x));
    // The arrow pictures are 40 wide, so their centres lie half of that outside the strip's edges
    // at 132 and 892.
    EXPECT_FLOAT_EQ(l.bLeft->x, 132 - 20);
    EXPECT_FLOAT_EQ(l.bRight->x, 892 + 20);
    EXPECT_EQ(l.version, 3);
    l.SlideRight();
    // Seven icons are two more than fit, so the strip can move by 2 * 150 = 300. Shorter strips
    // have nowhere to go and their target stays 0.
    EXPECT_FLOAT_EQ(l.dTx, c.icons == 7 ? 300 : 0);
    // Puts the strip at its target as if the slide had finished, then slides back to the start.
    l.tx = l.dTx;
    l.SlideLeft();
    EXPECT_FLOAT_EQ(l.dTx, 0);
  }
}

TEST_F(LauncherTest, FirstRunCopiesThePackageOnceAndALocalMarkerReadsTheShippedOne) {
  Package(2);
  InitLauncher(kLauncherAppId, "");
  EXPECT_TRUE(plat::FileExists(UserDataFolder + "launcher/package/launcher.dat"));
  EXPECT_TRUE(plat::FileExists(UserDataFolder + "launcher/package/icon.png"));
  EXPECT_EQ(LauncherInstance->icons.size(), 2u);

  // The player's copy is kept on later runs.
  Package(4);
  ResetLauncherForTests();
  InitLauncher(kLauncherAppId, "");
  EXPECT_EQ(LauncherInstance->icons.size(), 2u);

  // The marker is empty; its presence alone makes the launcher read the shipped package with 4
  // icons, although the player's copy with 2 is still there.
  Write("DataFolder/localLauncher.txt", "");
  ResetLauncherForTests();
  InitLauncher(kLauncherAppId, "");
  EXPECT_EQ(LauncherInstance->icons.size(), 4u);

  ResetLauncherForTests();
  // With this file in the working folder the launcher is switched off and no instance is made. The
  // reset before it makes sure that none is left from the earlier runs.
  Write("NoLauncher.txt", "");
  InitLauncher(kLauncherAppId, "");
  EXPECT_EQ(LauncherEnabled, 0);
  EXPECT_FALSE(LauncherInstance);
}

TEST_F(LauncherTest, DamagedPackageIsSkippedBeforeAnyDisplayChanges) {
  EngineDisplay();
  // The four kinds of damage are a block naming a missing picture, a text that is no package, and
  // an unreadable picture among the launcher's art or among the package's icons. Each must already
  // be found by InitLauncher.
  const std::vector<std::function<void()>> damage = {
      [this] { Package(2, Icon("x", "gone.png")); },
      [this] { Write("DataFolder/Branding/Launcher/package/launcher.dat", "not a package\n"); },
      [this] {
        Package(2);
        Write("DataFolder/Branding/Launcher/play.png", "not a picture");
      },
      [this] {
        Package(2);
        Write("DataFolder/Branding/Launcher/package/icon.png", "not a picture");
      },
  };
  for (const auto& spoil : damage) {
    ResetLauncherForTests();
    // The order matters: the player's copy goes first so that the spoilt package is copied anew,
    // and the art is restored before spoil so that one case's damage does not reach the next.
    plat::DeleteFolder(UserDataFolder + "launcher");
    WriteArt();
    spoil();
    InitLauncher(kLauncherAppId, "");
    ASSERT_TRUE(LauncherInstance);
    EXPECT_EQ(LauncherInstance->corrupted, 1);
    EXPECT_EQ(LauncherInstance->version, 0);
    int frames = 0;
    // Counts passes of the launcher's loop. None may run, and the display must still be the
    // engine's own at 800 wide.
    SetLauncherFrameHook([&](int) { ++frames; });
    RunStartLauncher();
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(plat::GraphicsWidth(), 800);
  }
}

TEST_F(LauncherTest, LoopScrollsOpensPagesAndPlayGoesOnToTheGame) {
  EngineDisplay();
  Package(7);
  InitLauncher(kLauncherAppId, "");
  ASSERT_EQ(LauncherInstance->corrupted, 0) << LauncherInstance->error;
  std::vector<std::string> opened;
  SetLauncherUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Read again after the loop has ended, so the instance must outlive RunStartLauncher.
  TLauncher& l = *LauncherInstance;
  int sizeDuringLoop = 0;
  float scrolled = -1;
  // Frame by frame: fade in, click the right arrow, let the strip settle, click an icon, then play.
  SetLauncherFrameHook([&](int frame) {
    if (frame == 1) sizeDuringLoop = plat::GraphicsWidth();
    if (frame == 40) Move(static_cast<int>(l.bRight->x), 140);
    if (frame == 41) Button(true);
    if (frame == 42) Button(false);
    if (frame == 70) scrolled = l.tx;
    if (frame == 71) Move(512, 140);
    if (frame == 72) Button(true);
    if (frame == 73) Button(false);
    if (frame == 74) Button(true);  // a second press on the same icon
    if (frame == 75) Button(false);
    if (frame == 80) Move(512, 548);
    if (frame == 81) Button(true);
    if (frame == 82) Button(false);
  });
  // Ends the loop after 400 frames, so a missed click on the play button fails the test instead of
  // hanging it.
  LauncherFrameLimit = 400;
  RunStartLauncher();
  EXPECT_EQ(sizeDuringLoop, 1024);
  EXPECT_FLOAT_EQ(scrolled, 300);
  // The icon under (512, 140) after scrolling by 300 is the fifth (index 4: x = 212 + 600 - 300).
  EXPECT_EQ(opened, (std::vector<std::string>{std::string("https://example.org/game4?src=") + kLauncherAppId,
                                              std::string("https://example.org/game4?src=") + kLauncherAppId}));
  // The fade has reached its target of 1, so the loop ran the fade to its end after the play click
  // rather than stopping at the click itself.
  EXPECT_FLOAT_EQ(l.fade, 1);
  EXPECT_FLOAT_EQ(l.dFade, 1);
  EXPECT_EQ(plat::GraphicsWidth(), 800);  // the engine's display again
}

}  // namespace
