// Image assets: the cache and its letter-case rules, region files, lazy and immediate loading,
// packs and frames, package entries, placeholders and drawing into the software surface.
#include "engine/core/assets/Images.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Report.h"
#include "engine/core/screens/Loader.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"
#include "platform/System.h"
#include "platform/Utf8.h"

#include <climits>

namespace {

// Exercises image loading, cutting and drawing on small files that the fixture paints and writes
// into a fresh temporary folder for each test. SetUp redirects the engine's outlets into the
// fixture: placeholder texts are collected, message box text is stored, and a request to end the
// program becomes a thrown Ended that a test can catch. Tests then load by path, often with a
// region name after a bar, and look at the shared texture behind the images. Drawing is checked by
// reading pixels back from a headless surface.
struct Ended : std::runtime_error {
  Ended() : std::runtime_error("ended") {}
};

class ImagesTest : public ::testing::Test {
 protected:
  std::string dir;
  std::vector<std::string> placeholders;  // texts the placeholders drew
  std::string boxText;

  void SetUp() override {
    char tmpl[] = "/tmp/images_test_XXXXXX";
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // dir can be copied from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ResetEngineCoreForTests();
    LoaderTextDrawer = [this](const std::string& text, float, float) { placeholders.push_back(text); };
    plat::SetMessageBoxHandler([this](const std::string&, const std::string& text) { boxText = text; });
    plat::SetEndHandler([](int) { throw Ended(); });
    // atlas.png: 32 x 16, left half green, right half red.
    Png("atlas.png", 32, 16, [](int x, int) { return x < 16 ? 0x00ff00ffu : 0xff0000ffu; });
    // The padded, mixed-case names are deliberate: " left " has to be found as LEFT, trimmed and
    // upper-cased.
    Write("atlas.xml",
          "<?xml version=\"1.0\"?>\n<atlas>\n  <sprite name=\" left \" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n"
          "  <!-- a comment -->\n  <sprite name=\"Right\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/>\n</atlas>\n");
    // OTHER exists only in this text table, so asking for it later shows which of the two region
    // files was read.
    Write("atlas.txt", "1\nOTHER\n0\n0\n4\n4\n");  // the XML file wins
    Png("sheet.png", 20, 10, [](int, int) { return 0xffffffffu; });
    // CRLF line ends, a padded name and a last group with two numbers instead of four. Only the
    // first two groups are complete, so two regions are expected.
    Write("sheet.txt", "3\r\nOne\r\n1\r\n2\r\n3\r\n4\r\n two \r\n5\r\n6\r\n7\r\n8\r\nThree\r\n9\r\n9\r\n");
    Png("grid.png", 100, 60, [](int, int) { return 0x808080ffu; });
    // frames.png: two 8 x 8 frames, blue then yellow.
    Png("frames.png", 16, 8, [](int x, int) { return x < 8 ? 0x0000ffffu : 0xffff00ffu; });
  }
  // The drawer and message box hooks capture this fixture, so they are removed before it is
  // destroyed.
  void TearDown() override {
    LoaderTextDrawer = nullptr;
    plat::SetMessageBoxHandler(nullptr);
    plat::SetEndHandler(nullptr);
    ResetEngineCoreForTests();
    plat::DeleteFolder(dir);
  }
  // Calls color(x, y) for each pixel and splits the result into bytes from the top down, red,
  // green, blue, alpha: 0xffff00ff becomes 255, 255, 0, 255. The ASSERT macros need a void
  // function, and a failure leaves only this helper, not the calling test.
  template <class F>
  void Png(const std::string& name, int w, int h, F color) {
    plat::Pixels p;
    p.Resize(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = color(x, y);
        uint8_t* px = p.At(x, y);
        px[0] = c >> 24, px[1] = (c >> 16) & 255, px[2] = (c >> 8) & 255, px[3] = c & 255;
      }
    std::string bytes;
    ASSERT_TRUE(plat::EncodePng(p, bytes));
    Write(name, bytes);
  }
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(plat::SaveBytesAtomic(dir + "/" + name, bytes));
  }
  std::string P(const std::string& name) const { return dir + "/" + name; }
};

TEST_F(ImagesTest, OneTextureForEveryLetterCaseOfItsUrl) {
  auto a = LoadAppImage(P("atlas.png"));
  auto b = LoadAppImage(plat::UpperAscii(P("atlas.png")));
  ASSERT_TRUE(a && b);
  // Each whole-image load gives its own image object, so handles and scales stay separate, while
  // the pixels are shared through one texture.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetTexture(), b->GetTexture());
  EXPECT_EQ(ImagesManager::Textures.size(), 1u);
  EXPECT_EQ(a->isSingle, 1);
  EXPECT_EQ(a->w, 32);
  EXPECT_EQ(a->h, 16);
  // The texture read its region file: the XML one, beside the image.
  EXPECT_EQ(a->GetTexture()->ToString(), "Texture: " + plat::UpperAscii(P("atlas.png")) + "\nLEFT\nRIGHT\n");
}

TEST_F(ImagesTest, RegionsByNameInAnyCaseFromXmlOrText) {
  auto left = LoadAppImage(P("atlas.png") + "|left");
  auto again = LoadAppImage(plat::UpperAscii(P("Atlas.PNG")) + "|Left");
  ASSERT_TRUE(left);
  // Unlike whole images, a region is one object handed out again: a handle or scale set through
  // one pointer is seen through the other.
  EXPECT_EQ(left, again);
  EXPECT_EQ(left->isSingle, 0);
  EXPECT_EQ((std::array<int, 4>{left->x, left->y, left->w, left->h}), (std::array<int, 4>{0, 0, 16, 16}));
  EXPECT_EQ(LoadAppImage(P("atlas.png") + "|OTHER"), nullptr) << "the text file is not read beside an XML one";
  EXPECT_EQ(LoadAppImage(P("atlas.png") + "|nothing"), nullptr);
  // Text form with CRLF lines and an incomplete last group.
  auto regions = LoadTextureImages(P("sheet.png"), -1, 0, 2.0f, 2.0f);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0]->Url, "ONE");
  EXPECT_EQ(regions[1]->Url, "TWO");
  EXPECT_EQ((std::array<int, 4>{regions[1]->x, regions[1]->y, regions[1]->w, regions[1]->h}),
            (std::array<int, 4>{5, 6, 7, 8}));
  // The region is 7 wide, and 7 * 2 = 14; the stored w stays unscaled.
  EXPECT_EQ(AppImageWidth(regions[1]), 14) << "draw scale 2";
  // Broken region files give no regions and a report, never a crash.
  Write("bad.xml", "<atlas><sprite name=\"a\" x=\"1\"");
  Png("bad.png", 4, 4, [](int, int) { return 0xffffffffu; });
  // The count starts again here so that the one expected error can only come from the broken XML.
  ResetReportsForTests();
  auto bad = ImagesManager::GetAppTexture(P("bad.png"), -1, 1);
  EXPECT_TRUE(bad->images.empty());
  EXPECT_EQ(ReportErrorCount(), 1);
}

TEST_F(ImagesTest, FreeingOneRegionUnloadsTheWholeTexture) {
  auto left = LoadAppImage(P("atlas.png") + "|LEFT");
  auto right = LoadAppImage(P("atlas.png") + "|RIGHT");
  ASSERT_TRUE(left && right);
  ASSERT_TRUE(left->GetTexture()->Img);
  left->Load();
  // Freeing goes through to the shared texture, so the right region loses its pixels as well,
  // although only the left one was freed.
  left->Free();
  EXPECT_EQ(left->GetTexture()->isLoaded, 0);
  EXPECT_EQ(left->GetTexture()->Img, nullptr);
  right->Draw(0, 0);
  ASSERT_FALSE(placeholders.empty());
  // Drawing without pixels falls back to the placeholder text. The number of texts is left open;
  // only their wording is fixed.
  for (const auto& t : placeholders) EXPECT_EQ(t, "NO TEX LOADED");
  placeholders.clear();
  // Region objects outlive the unload: once the texture is loaded again, the same pointer draws
  // normally.
  right->GetTexture()->Load();
  right->Draw(0, 0);
  EXPECT_TRUE(placeholders.empty());
}

TEST_F(ImagesTest, MissingWholeImageImmediateGivesNullLazyEndsTheProgramWhenLoaded) {
  EXPECT_EQ(LoadAppImage(P("missing.png")), nullptr);
  // With the last argument 1 the file is not needed yet, so a missing one goes unnoticed here and
  // turns fatal only at Load.
  auto lazy = LoadAppImage(P("missing2.png"), -1, 1);
  ASSERT_TRUE(lazy);
  EXPECT_EQ(lazy->GetTexture()->isLoaded, 0);
  EXPECT_THROW(lazy->Load(), Ended);
  EXPECT_EQ(boxText, "Couldn't load image asset:\n\n " + plat::UpperAscii(P("missing2.png")));
  // A lazy image that exists loads later and takes its size then.
  auto later = LoadAppImage(P("atlas.png"), -1, 1);
  EXPECT_EQ(later->w, 0);
  // Centring is asked for while the size is still 0. It has to be remembered and worked out at
  // Load, giving 32 / 2 = 16 and 16 / 2 = 8.
  later->MidHandle();
  later->Load();
  EXPECT_EQ(later->w, 32);
  EXPECT_EQ(later->Handle_X, 16);
  EXPECT_EQ(later->Handle_Y, 8);
  EXPECT_EQ(LoadAppImage(""), nullptr);
}

TEST_F(ImagesTest, PacksAreCutIntoAnEvenGrid) {
  // 100 x 60 in 4 columns and 2 rows gives cells of 25 x 30, numbered from 1 along each row. Index
  // 5 is column 1, row 1, so it starts at 25, 30 and is named "6". The handle is the integer half:
  // 25 / 2 = 12.
  auto pack = LoadImagePack(P("grid.png"), 4, 2);
  ASSERT_EQ(pack->images.size(), 8u);
  auto check = [&] {
    for (int i = 0; i < 8; ++i) {
      const TAppImage& r = *pack->images[static_cast<size_t>(i)];
      EXPECT_EQ(r.Url, std::to_string(i + 1));
      EXPECT_EQ(r.x, (i % 4) * 25);
      EXPECT_EQ(r.y, (i / 4) * 30);
      EXPECT_EQ(r.w, 25);
      EXPECT_EQ(r.h, 30);
      EXPECT_EQ(r.Handle_X, 12);
      EXPECT_EQ(r.Handle_Y, 15);
    }
  };
  check();
  pack->Free();
  pack->Load();  // loading again gives the same grid
  check();
  // 2 columns and 3 rows give cells of 50 x 20; index 5 is column 1, row 2, hence 50, 40. At scale
  // 0.5 the width is 25, and a second argument of 1 asks for the unscaled 50.
  auto array = LoadImageArray(P("grid.png"), 2, 3, -1, 0, 0.5f, 0.5f);
  ASSERT_EQ(array.size(), 6u);
  EXPECT_EQ(array[5]->x, 50);
  EXPECT_EQ(array[5]->y, 40);
  EXPECT_EQ(AppImageWidth(array[5]), 25);
  EXPECT_EQ(AppImageWidth(array[5], 1), 50);
  EXPECT_EQ(AppImageWidth(nullptr), 0);
  DrawAppImage(nullptr, 0, 0);
  MidHandleAppImage(nullptr);
}

TEST_F(ImagesTest, FrameTexturesLoadTheirImageAndDrawEachFrame) {
  auto frames = LoadImageFrames(P("frames.png"), 16, 8, 2, 1);
  ASSERT_EQ(frames.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(frames[static_cast<size_t>(i)]->isSingle, 1);
    EXPECT_EQ(frames[static_cast<size_t>(i)]->Frame, i);
    EXPECT_EQ(frames[static_cast<size_t>(i)]->w, 8);
  }
  auto tex = frames[0]->GetTexture();
  ASSERT_TRUE(tex && tex->Img);
  EXPECT_EQ(tex->Img->Frames(), 2);

  ASSERT_TRUE(plat::OpenHeadlessGraphics(40, 20));
  plat::ResetDrawState();
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  // Frame 1 covers x 20 to 27 and y 4 to 11, and frame 0 covers x 2 to 9, so the pixels read at
  // 24, 8 and 6, 8 lie well inside each.
  frames[1]->Draw(20, 4);
  frames[0]->Draw(2, 4);
  std::vector<uint8_t> px;
  ASSERT_TRUE(plat::GrabPixels(24, 8, 1, 1, px));
  EXPECT_EQ((std::vector<uint8_t>{px[0], px[1], px[2]}), (std::vector<uint8_t>{255, 255, 0}));
  ASSERT_TRUE(plat::GrabPixels(6, 8, 1, 1, px));
  EXPECT_EQ((std::vector<uint8_t>{px[0], px[1], px[2]}), (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_TRUE(placeholders.empty());

  // A region drawn at twice its draw scale, about its centre; the drawing scale comes back.
  plat::Cls();
  auto right = LoadAppImage(P("atlas.png") + "|RIGHT", -1, 0, 0.5f, 0.5f);
  // With the handle in the middle, the 16 x 16 region at scale 0.5 lies fully inside the 40 x 20
  // surface, so no edge cuts into the 8 * 8 = 64 pixels counted below.
  right->MidHandle();
  right->Draw(20, 10);
  EXPECT_EQ(plat::GetDrawState().scaleX, 1.0f);
  ASSERT_TRUE(plat::GrabPixels(0, 0, 40, 20, px));
  int lit = 0;
  for (size_t i = 0; i < px.size(); i += 4) lit += px[i] == 255 && px[i + 1] == 0;
  EXPECT_EQ(lit, 64) << "an 8 x 8 red square";
  plat::CloseGraphics();
  plat::SetHeadlessDisplay(nullptr);
}

TEST_F(ImagesTest, PackageEntriesInEveryPrefixCase) {
  const std::string zip = std::string(TEST_FIXTURES) + "/images/Pack.zip//Pics/Dot.png";
  for (const char* prefix : {"zip::", "Zip::", "ZIP::"}) {
    // The cache ignores letter case, so without this reset the second and third prefix would find
    // the first one's texture and never reach the package.
    ResetImagesForTests();
    auto img = LoadAppImage(std::string(prefix) + zip);
    ASSERT_TRUE(img) << prefix;
    ASSERT_TRUE(img->GetTexture()->Img);
    const plat::Pixels& p = img->GetTexture()->Img->GetPixels();
    ASSERT_EQ(p.width, 4);
    EXPECT_EQ((std::vector<uint8_t>(p.At(0, 0), p.At(0, 0) + 4)), (std::vector<uint8_t>{10, 200, 30, 255}));
    // The half-transparent pixel keeps its full colour: with alpha multiplied in, 250 would have
    // come out near 125.
    EXPECT_EQ((std::vector<uint8_t>(p.At(3, 3), p.At(3, 3) + 4)), (std::vector<uint8_t>{250, 250, 0, 128}));
    // Its region file is read from the package too.
    auto half = LoadAppImage(std::string(prefix) + zip + "|HALF");
    ASSERT_TRUE(half) << prefix;
    EXPECT_EQ(half->w, 2);
  }
}

TEST_F(ImagesTest, AnimatedImageStepsOnTheApplicationClock) {
  plat::FakeClock clock;
  plat::SetClock(&clock);
  ResetAppClockForTests();
  AppMilliSecs();
  // Steps are split at runs of blanks and tabs.
  for (const char* list : {"  1,100   0\t", "1,100\t\t0"}) {
    // A step is a frame number with an optional time in milliseconds after a comma; the bare 0
    // ends up with 100 as well.
    auto a = LoadImageAnim(P("frames.png"), 2, 1, list);
    EXPECT_EQ(a->Frames, (std::vector<int>{1, 0})) << list;
    EXPECT_EQ(a->FramesTime, (std::vector<int>{100, 100})) << list;
  }
  auto anim = LoadImageAnim(P("frames.png"), 2, 1, "1,100 0");
  ASSERT_EQ(anim->Frames, (std::vector<int>{1, 0}));
  EXPECT_EQ(anim->FramesTime, (std::vector<int>{100, 100}));
  EXPECT_EQ(anim->w, 8);
  // The draws come 1, 51 and 111 ms after the start, and Draw itself moves the animation on.
  // CurrFrame is still 1 after another 50 ms, but 110 ms after the first draw, past the 100 ms of
  // a step, it is 0.
  clock.Advance(1);
  anim->Draw(0, 0);  // the first step shows for this one draw only
  EXPECT_EQ(anim->CurrFrame, 1);
  clock.Advance(50);
  anim->Draw(0, 0);
  EXPECT_EQ(anim->CurrFrame, 1);
  clock.Advance(60);
  anim->Draw(0, 0);
  EXPECT_EQ(anim->CurrFrame, 0);
  // The fake clock is local to this test, so it is taken out before it goes out of scope.
  plat::SetClock(nullptr);
}

TEST_F(ImagesTest, ReloadAndCutting) {
  auto whole = LoadAppImage(P("grid.png"));
  // Cells are 100 / 4 = 25 by 60 / 3 = 20; index 5 is column 1, row 1.
  auto cells = whole->CutInto(4, 3);
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells[5]->x, 25);
  EXPECT_EQ(cells[5]->y, 20);
  EXPECT_EQ(cells[5]->w, 25);
  EXPECT_EQ(cells[5]->isSingle, 0);
  EXPECT_TRUE(LoadImageCut(P("grid.png"), 2, 2)[0]->w == 0) << "cut before it is loaded";
  // A region turned into the whole image of its url.
  auto left = LoadAppImage(P("atlas.png") + "|LEFT");
  // Reload goes by the current Url. With no region name in it, the object becomes the whole
  // 100-wide image and moves to that file's texture.
  left->Url = plat::UpperAscii(P("grid.png"));
  left->Reload();
  EXPECT_EQ(left->isSingle, 1);
  EXPECT_EQ(left->w, 100);
  EXPECT_EQ(LoadAppImage(P("atlas.png") + "|LEFT"), nullptr) << "it left its old texture";
}

TEST_F(ImagesTest, ScaledSizesClampUnderHugeDrawScales) {
  TAppImage img;
  img.w = 40;
  img.h = 20;
  struct Case {
    float sx, sy;
    int w, h;
  } cases[] = {
      {0.5f, 2.5f, 20, 50}, {1e30f, -1e30f, INT_MAX, INT_MIN}, {-0.99f, 0, -39, 0},
  };
  // 40 * -0.99 is -39.6 and gives -39, so sizes are cut towards zero, not rounded down. Converting
  // a float beyond the int range is undefined in C++, which is why 1e30 has to clamp to the limits
  // first.
  for (const Case& c : cases) {
    img.SetDrawScale(c.sx, c.sy);
    EXPECT_EQ(img.GetWidth(), c.w) << c.sx;
    EXPECT_EQ(img.GetHeight(), c.h) << c.sy;
    EXPECT_EQ(img.GetWidth(1), 40);
  }
}

} // namespace
