/*
 * Feeds pointer, wheel and button events to the headless platform and checks what Mouse makes of
 * them in game area units. Posted events take effect at the next Mouse::Update, which also works
 * out movement and hits since the previous one. The hit tests set Mouse::X and Mouse::Y directly
 * and need no window, while the cursor tests draw and read pixels back.
 */
#include "tests/engine/core/runtime/StartupFixture.h"

#include "platform/ImageCodec.h"

namespace {

using plat::InputEvent;

class MouseTest : public StartupTest {
 protected:
  static void Pointer(int px, int py) { plat::PostInputEvent({InputEvent::MouseMove, 0, px, py}); }
  static void Button(int b, bool down) {
    plat::PostInputEvent({down ? InputEvent::ButtonDown : InputEvent::ButtonUp, b});
  }
};

TEST_F(MouseTest, SamplesInGameAreaUnits) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(960, 540));
  SetLetterboxResolution(1920, 1080, ASPECT_LETTERBOX_BORDER);  // two units per pixel
  Pointer(101, 50);
  plat::PostInputEvent({InputEvent::Wheel, 2});
  Mouse::Update();
  EXPECT_EQ(Mouse::X, 202);
  EXPECT_EQ(Mouse::Y, 100);
  EXPECT_EQ(Mouse::Z, 2);
  // No earlier sample exists, so movement is counted from 0: pixel 101 gives 202. The next sample,
  // pixel 100, is 200 and gives -2.
  EXPECT_EQ(Mouse::MoveX, 202);
  Pointer(100, 50);
  Mouse::Update();
  EXPECT_EQ(Mouse::MoveX, -2);
  EXPECT_EQ(Mouse::MoveZ, 0);
  // After a suspension the whole position counts as movement again.
  Mouse::ResetVectors();
  Mouse::Update();
  EXPECT_EQ(Mouse::MoveX, Mouse::X);
  EXPECT_EQ(Mouse::MoveY, 100);
}

TEST_F(MouseTest, PointerOverTheLeftBorderIsNegative) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(1920, 1080));
  SetLetterboxResolution(1024, 768, ASPECT_LETTERBOX_BORDER);  // game area starts at 170.67
  Pointer(10, 0);
  Mouse::Update();
  EXPECT_EQ(Mouse::X, -163);  // 10 / 1.40625 - 170.67, truncated toward zero
  MoveLetterboxMouse(0, 0);
  Mouse::Update();
  EXPECT_EQ(Mouse::X, 0);
}

// Hits count presses since the last Update, whereas Down is the state at that moment. A press and
// release between two frames therefore gives Hit1 = 1 with Down1 = 0.
TEST_F(MouseTest, HitsAndHeldButtons) {
  Button(1, true);
  Button(1, false);  // a whole click between two frames
  Mouse::Update();
  EXPECT_EQ(Mouse::Hit1, 1);
  EXPECT_EQ(Mouse::Down1, 0);
  Mouse::Update();
  EXPECT_EQ(Mouse::Hit1, 0);
  Button(2, true);
  // With this set, the right button also reports as the left one and keeps its own hit.
  Mouse::RightAsLeft = 1;
  Mouse::Update();
  EXPECT_EQ(Mouse::Hit1, 1);
  EXPECT_EQ(Mouse::Down1, 1);
  EXPECT_EQ(Mouse::Hit2, 1);
  Mouse::Clear();
  EXPECT_EQ(Mouse::Down2, 0);
  Button(3, true);
  Mouse::Clear();  // drops the platform's pending hit too
  Mouse::Update();
  EXPECT_EQ(Mouse::Hit3, 0);
  EXPECT_EQ(Mouse::Down3, 1);
}

TEST_F(MouseTest, HitTests) {
  Mouse::X = 10;
  Mouse::Y = 10;
  // Both edges count as inside: a rectangle of size 0 at 10, 10 holds that point, and one from 0
  // with width 10 reaches it, but width 9 does not.
  struct Case {
    int x, y, w, h, in;
  } rects[] = {{10, 10, 0, 0, 1}, {0, 0, 10, 10, 1}, {11, 0, 10, 20, 0}, {0, 0, 9, 20, 0}};
  for (const Case& c : rects) EXPECT_EQ(Mouse::InRect(c.x, c.y, c.w, c.h), c.in) << c.x << "," << c.w;
  // A point is hit within 4 units on each axis, so 96 and 104 count and 105 misses.
  for (int p : {96, 100, 104}) {
    Mouse::X = p;
    Mouse::Y = 200 - p;  // 104 .. 96
    EXPECT_EQ(Mouse::InPoint(100, 100), 1) << p;
  }
  Mouse::X = 105;
  EXPECT_EQ(Mouse::InPoint(100, 100), 0);
  TDim d;
  d.SetData(100.9f, 99.5f, 5.9f, 1);
  Mouse::X = 105;
  Mouse::Y = 100;
  EXPECT_EQ(Mouse::InDim(d), 1);  // 100..105 x 99..100
  Mouse::X = 3;
  Mouse::Y = 3;
  // The slanted side is x + y = 10: 3 + 3 lies inside, while 8 + 8 lies outside although it is
  // within the bounding box.
  EXPECT_EQ(Mouse::InPoly({0, 10, 0}, {0, 0, 10}), 1);
  Mouse::X = 8;
  Mouse::Y = 8;
  EXPECT_EQ(Mouse::InPoly({0, 10, 0}, {0, 0, 10}), 0);
}

TEST_F(MouseTest, DrawsTheCursorWithItsHotSpot) {
  SetUpGameFolders();
  plat::Pixels img;
  img.Resize(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = img.At(x, y);
      p[0] = 255, p[1] = 255, p[2] = 0, p[3] = 255;
    }
  std::string png;
  ASSERT_TRUE(plat::EncodePng(img, png));
  Write("DataFolder/Common/Cursor.png", png);
  ASSERT_TRUE(plat::OpenHeadlessGraphics(100, 100));
  SetLetterboxResolution(100, 100, ASPECT_LETTERBOX_BORDER);
  SetCursorImage("Common/Cursor.png", 3, 3);
  LoadCursorImage();
  ASSERT_TRUE(IsCursorImageLoaded());
  Mouse::X = 50;
  Mouse::Y = 40;
  plat::Cls();
  Mouse::Draw();
  std::vector<uint8_t> px;
  // The 4 x 4 image starts at 50 - 3 = 47 and 40 - 3 = 37 and ends at 50, 40, so 51, 41 is the
  // first pixel past its corner.
  ASSERT_TRUE(plat::GrabPixels(47, 37, 1, 1, px));  // the hot spot sits under the pointer
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[2], 0);
  ASSERT_TRUE(plat::GrabPixels(51, 41, 1, 1, px));
  EXPECT_EQ(px[0], 0);
  CustomCursor = 0;  // the system pointer instead
  plat::Cls();
  Mouse::Draw();
  ASSERT_TRUE(plat::GrabPixels(47, 37, 1, 1, px));
  EXPECT_EQ(px[0], 0);
}

TEST_F(MouseTest, MissingCursorImageKeepsTheSystemPointer) {
  SetUpGameFolders();
  ASSERT_TRUE(plat::OpenHeadlessGraphics(100, 100));
  SetCursorImage("Common/Cursor.png", 3, 3);
  LoadCursorImage();
  EXPECT_FALSE(IsCursorImageLoaded());
  EXPECT_EQ(LastReportedWarning(), "Couldn't load the cursor image 'DataFolder/Common/Cursor.png'!");
  Mouse::Draw();  // no crash, nothing drawn
}

} // namespace
