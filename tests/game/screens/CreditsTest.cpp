// The credits lines, their scrolling and wrapping, the credits opened from the title and left by
// a click, and the nine-piece frame at an odd size.
#include "game/screens/Credits.h"

#include <algorithm>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/files/Folders.h"
#include "game/screens/Title.h"
#include "platform/Draw.h"
#include "tests/game/screens/MenusFixture.h"

namespace {

using CreditsTest = MenusTest;

TEST(CreditLineTest, MarksChooseStyleAndHeight) {
  struct Case {
    const char* line;
    int style;
    const char* text;
    float height;
  };
  const Case cases[] = {{"$Varnels", 0, "Varnels", 64}, {"", 0, "", 28},  {"#Made by", 1, "Made by", 52},
                        {"plain", 2, "plain", 40},      {"$", 0, "", 64}, {" $x", 2, " $x", 40}};
  float sum = 0;
  for (const Case& c : cases) {
    const TCreditText t = ParseCreditLine(c.line);
    EXPECT_EQ(t.ClassIndex, c.style) << c.line;
    EXPECT_EQ(t.Text, c.text) << c.line;
    EXPECT_EQ(t.Height, c.height) << c.line;
    sum += t.Height;
  }
  EXPECT_EQ(sum, 64 + 28 + 52 + 40 + 64 + 40);
}

TEST_F(CreditsTest, CreditsScrollUpWrapAndAClickGoesBackToTheTitle) {
  OnePlayerListed();
  StartToTitle();
  Settle();
  Key('C');
  ASSERT_EQ(TopName(), "Credits");
  auto* credits = dynamic_cast<TCredits*>(CreditsScreen.get());
  ASSERT_TRUE(credits && credits->CreditsObject);
  TCreditsObject& column = *credits->CreditsObject;
  EXPECT_GT(column.Height, 1000);
  EXPECT_EQ(column.Texts.front().Text, "Varnels");
  // The scene keeps the lines between its paper bands.
  EXPECT_EQ(column.ClipTop, 100);
  EXPECT_EQ(column.ClipBottom, 980);
  // Each frame moves the column up by the frame delta.
  EXPECT_EQ(column.Dim.y, 1080 - CreditsScrollSpeed * FrameDelta);
  for (int i = 0; i < 30; ++i) {
    const float before = column.Dim.y;
    ASSERT_EQ(Frame(), -1);
    EXPECT_FLOAT_EQ(column.Dim.y, before - FrameDelta);
  }
  Frames(200);
  Look("credits");
  // Past the top it starts again at the bottom, on the first frame below -Height.
  CreditsScrollSpeed = 97;
  bool wrapped = false;
  for (int i = 0; i < 200 && !wrapped; ++i) {
    const float before = column.Dim.y;
    ASSERT_EQ(Frame(), -1);
    if (column.Dim.y == 1080) {
      wrapped = true;
      EXPECT_LT(before - 97 * FrameDelta, -column.Height);
      EXPECT_GE(before, -column.Height);
    }
  }
  EXPECT_TRUE(wrapped);
  CreditsScrollSpeed = 1;
  Settle();
  ClickAt(300, 300);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
  EXPECT_EQ(TopName(), "");
  // Escape leaves them too.
  Key('C');
  Settle();
  Key(plat::Key::Escape);
  Settle();
  EXPECT_EQ(TopName(), "");
}

TEST_F(CreditsTest, AMissingCreditsTextGivesAnEmptyRoll) {
  OnePlayerListed();
  StartToTitle();
  LanguageCode = "xx";
  auto column = std::make_shared<TCreditsObject>();
  column->OnSetup();
  EXPECT_TRUE(column->Texts.empty());
  EXPECT_EQ(column->Height, 0);
  column->OnDraw();
  LanguageCode = "en";
}

TEST_F(CreditsTest, FrameOfAnOddSizeDrawsItsNinePiecesAroundTheRectangle) {
  OnePlayerListed();
  StartToTitle();
  auto frame = std::make_shared<TRectFrame>();
  frame->Dim = {333, 211, 101, 37};
  frame->Calculate();
  frame->OnSetup();
  for (const auto& image : FrameImages) ASSERT_TRUE(image && image->GetWidth() == 32);
  struct Box {
    float x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  plat::SetGeometryRecorder([&](const plat::Texture*, const plat::Vertex* v, int n, const int*, int) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < n; ++i) {
      b.x0 = std::min(b.x0, v[i].x);
      b.y0 = std::min(b.y0, v[i].y);
      b.x1 = std::max(b.x1, v[i].x);
      b.y1 = std::max(b.y1, v[i].y);
    }
    boxes.push_back(b);
  });
  plat::ResetDrawState();
  frame->OnDraw();
  plat::SetGeometryRecorder(nullptr);
  ASSERT_EQ(boxes.size(), 9u);
  // Drawing order: corners 0, 2, 4, 6, edges 1, 5, 3, 7, middle 8 (positions in game units,
  // before the letterbox offset, which is 0 at this window's aspect).
  const Box expected[9] = {
      {333 - 31, 211 - 31, 333 + 1, 211 + 1},  // top-left
      {434, 211 - 31, 434 + 32, 211 + 1},      // top-right
      {434, 248, 434 + 32, 248 + 32},          // bottom-right
      {333 - 31, 248, 333 + 1, 248 + 32},      // bottom-left
      {333, 211 - 31, 434, 211 + 1},           // top edge, stretched to the width
      {333, 248, 434, 248 + 32},               // bottom edge
      {434, 211, 434 + 32, 248},               // right edge, stretched to the height
      {333 - 31, 211, 333 + 1, 248},           // left edge
      {333, 211, 434 + 1, 248 + 1},            // middle, one pixel under the right and bottom
  };
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(boxes[i].x0, expected[i].x0, 0.01) << i;
    EXPECT_NEAR(boxes[i].y0, expected[i].y0, 0.01) << i;
    EXPECT_NEAR(boxes[i].x1, expected[i].x1, 0.01) << i;
    EXPECT_NEAR(boxes[i].y1, expected[i].y1, 0.01) << i;
  }
  // A frame of no size still draws its corners around its position.
  frame->Dim = {50, 60, 0, 0};
  frame->Calculate();
  boxes.clear();
  plat::SetGeometryRecorder([&](const plat::Texture*, const plat::Vertex* v, int, const int*, int) {
    boxes.push_back({v[0].x, v[0].y, 0, 0});
  });
  frame->OnDraw();
  plat::SetGeometryRecorder(nullptr);
  EXPECT_GE(boxes.size(), 4u);
}

}  // namespace
