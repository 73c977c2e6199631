// Font assets (cache by url and size, where a font file is read from) and text colour formats.
#include "engine/core/assets/Fonts.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/core/files/Folders.h"
#include "engine/core/screens/Loader.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

namespace {

// Font lookups and text formats work on global state: the cache, the format list and the folders
// they read from. The fixture resets the engine before and after each test, so counts such as the
// cache size start from nothing, and it puts both folder names back afterwards because tests
// change them freely. FontsFolder points at the test data, while AppDataFolder is set only by the
// test that loads formats. Graphics are not opened here; the drawing test does that itself.
class FontsTest : public ::testing::Test {
 protected:
  std::string savedApp, savedFonts;
  void SetUp() override {
    ResetEngineCoreForTests();
    savedApp = AppDataFolder;
    savedFonts = FontsFolder;
    FontsFolder = std::string(TEST_DATA_FOLDER) + "/App/";
  }
  void TearDown() override {
    ResetEngineCoreForTests();
    AppDataFolder = savedApp;
    FontsFolder = savedFonts;
  }
};

TEST_F(FontsTest, CachedByUrlIgnoringCaseAndBySize) {
  auto a = GetAppFont("DejaVuSans.ttf", 18);
  auto b = GetAppFont("dejavusans.TTF", 18);
  auto c = GetAppFont("DejaVuSans.ttf", 24);
  ASSERT_TRUE(a->Font) << "a bare name is read from FontsFolder";
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Three requests leave two entries: the url is kept in upper case, so the first two share one,
  // and the other size adds its own.
  EXPECT_EQ(FontCache.size(), 2u);
  EXPECT_EQ(a->url, "DEJAVUSANS.TTF");
  EXPECT_EQ(a->Font->Size(), 18);
  EXPECT_EQ(c->Font->Size(), 24);
}

TEST_F(FontsTest, WhereTheFontFileIsRead) {
  // A name with a folder is read as it stands, not from FontsFolder.
  EXPECT_TRUE(GetAppFont(std::string(TEST_DATA_FOLDER) + "/App/DejaVuSans-Bold.ttf", 16)->Font);
  EXPECT_TRUE(GetAppFont("INCBIN::DejaVuSans.ttf", 16)->Font);
  FontsFolder = "/nonexistent/";
  // A font that cannot be read still yields an asset, with a null Font inside. This name and size
  // were not asked for before, so the cache cannot answer.
  EXPECT_EQ(GetAppFont("DejaVuSans.ttf", 16)->Font, nullptr);
  // Size 20 is new here, as 16 is already cached and would not show where the font comes from.
  EXPECT_TRUE(GetAppFont("INCBIN::DejaVuSans.ttf", 20)->Font) << "built-in fonts need no folder";
  auto missing = GetAppFont("Nothing/There.ttf", 16);
  EXPECT_EQ(missing->Font, nullptr);
  SetFontOf(nullptr);  // nothing for null
  SetFontOf(GetAppFont("INCBIN::DejaVuSans.ttf", 20));
  EXPECT_EQ(plat::GetImageFont()->Size(), 20);
}

TEST_F(FontsTest, FormatsAreFoundByTheirExactTag) {
  char tmpl[] = "/tmp/fonts_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  AppDataFolder = std::string(tmpl) + "/";
  LoadFormats();  // no file: nothing changes, nothing is reported
  EXPECT_TRUE(TextFormats.empty());
  // Block names match in either case, so "Format" and "format" both load and "Other" is passed
  // over.
  ASSERT_TRUE(plat::SaveText(AppDataFolder + "Formats.BlockFile",
                             "Format{\n\tTag = \"red\"\n\tRGB = \"255, 0, 0, 1, 1, 0\"\n}\n"
                             "format{\n\tTag = \"g\"\n}\n"
                             "Other{\n\tTag = \"no\"\n}\n"));
  LoadFormats();
  ASSERT_EQ(TextFormats.size(), 2u);
  // The loaded tag gains a leading backslash, and a lookup must give it in the exact case.
  auto red = FindFormat("\\red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->rgb->r, 255);
  EXPECT_EQ(red->ToString(), "TAG: \\red (255, 0, 0)");
  EXPECT_EQ(FindFormat("\\RED"), nullptr);
  EXPECT_EQ(FindFormat("red"), nullptr);
  auto g = FindFormat("\\g");
  ASSERT_TRUE(g && g->rgb);
  // A format without an RGB line gets a colour of its own: black, with 1, 1 and 0 for the
  // remaining fields.
  EXPECT_EQ((std::vector<float>{float(g->rgb->r), float(g->rgb->g), float(g->rgb->b), g->rgb->a, g->rgb->position,
                                float(g->rgb->Index)}),
            (std::vector<float>{0, 0, 0, 1, 1, 0}));
  plat::DeleteFile(AppDataFolder + "Formats.BlockFile");
  LoadFormats();
  EXPECT_EQ(TextFormats.size(), 2u) << "a missing file leaves the formats";
  plat::DeleteFolder(tmpl);

  // The shipped formats: single-letter tags for the texts.
  AppDataFolder = std::string(TEST_DATA_FOLDER) + "/App/";
  LoadFormats();
  EXPECT_GE(TextFormats.size(), 5u);
  ASSERT_TRUE(FindFormat("\\r"));
  EXPECT_GT(FindFormat("\\r")->rgb->r, 150);
}

TEST_F(FontsTest, EngineTextsDrawWithTheDefaultFont) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(80, 30));
  plat::ResetDrawState();
  // Blue keeps the background out of both counts below: its red is too low for white and its blue
  // too high for black.
  plat::SetClsColor(0, 0, 255);
  plat::Cls();
  InstallDefaultTextDrawer();
  plat::SetColor(255, 255, 255);
  DrawTextOutlined("NO TEX", 4, 4);
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(0, 0, 80, 30, px));
  int white = 0, black = 0;
  for (size_t i = 0; i < px.size(); i += 4) {
    white += px[i] > 200 && px[i + 2] > 200;
    black += px[i] < 40 && px[i + 2] < 40;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 20) << "the outline";
  // The drawer is a global, so it is taken out before the graphics it draws with are closed.
  LoaderTextDrawer = nullptr;
  plat::CloseGraphics();
  plat::SetHeadlessDisplay(nullptr);
}

} // namespace
