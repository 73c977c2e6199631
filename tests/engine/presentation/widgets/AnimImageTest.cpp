// The animated image widget: frames cut from a strip, a looping animation through the frame
// loop on the fake clock, what it draws, play rules, and its scene-file entries.
#include "tests/engine/presentation/widgets/WidgetTestUtil.h"

#include "engine/core/files/Folders.h"
#include "engine/presentation/widgets/UIAnimImage.h"

using namespace widgettest;

namespace {

class AnimImageTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    BaseFolder = scenetest::Fixture("");
    AddSystemDrawFunction([this] {
      if (grab) grabbed = Pixel(108, 108);
    });
    screen = std::make_shared<TAppScreen>();
    screen->Init(1, "Anim");
    screen->LoadChildren(ParseBlockFileText(
        "Object{\nType = 15, \"TUIAnimImage\"\nBase = \"Strip\", 1\nState = \"100,100\"\n"
        "Flags = \"1 0 0 1 0 0\"\nLoadingTechnic = 0\nPackData = 3, 1, \"[BDIR]images/Strip.png\"\n"
        "Anim = \"1|walk|0D100D0 1D100D0 2D100D1\"\nAnim = \"2|odd|7D50D0\"\nDefaultAnim = 0\n}\n",
        "scene"));
    anim = std::dynamic_pointer_cast<TUIAnimImage>(screen->FindObject("Strip"));
    ASSERT_TRUE(anim);
  }
  // The colour drawn at the widget's first cell, read before the flip of the next frame.
  std::array<int, 4> ColourOfNextFrame() {
    grab = true;
    Frame();
    grab = false;
    return grabbed;
  }
  bool grab = false;
  std::array<int, 4> grabbed{};
  std::shared_ptr<TAppScreen> screen;
  TUIAnimImagePtr anim;
};

TEST_F(AnimImageTest, LoopsThroughItsFramesOnTheClock) {
  ASSERT_EQ(anim->Frames.size(), 3u);
  ASSERT_EQ(anim->Anims.size(), 2u);
  EXPECT_EQ(anim->Anims[0]->Frames[2]->DrawDir, 1);
  MakeCurrent(screen);
  ASSERT_EQ(anim->CurrAnim, anim->DefaultAnim);
  // Sample every frame for about 700 ms: frames 0, 1, 2, 0 ... at 100 ms each.
  std::vector<int> seen;
  int wraps = 0;
  for (int i = 0; i < 42; ++i) {
    Frame();
    if (seen.empty() || seen.back() != anim->CurrFrame) seen.push_back(anim->CurrFrame);
    wraps += anim->isCurrAnimFinished;
  }
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_GE(wraps, 1);
  // What it draws follows the frame: red, green, then blue (mirrored onto the left).
  anim->PlayAnimInd(0, 1, 1);
  EXPECT_EQ(ColourOfNextFrame()[0], 255);
  anim->CurrFrame = 1;
  anim->NextFrameTime = AppMilliSecs() + 10000;
  const auto green = ColourOfNextFrame();
  EXPECT_EQ(green[1], 255);
  EXPECT_EQ(green[0], 0);
  // Without force a playing animation goes on (and is un-paused); with force the other starts.
  anim->PauseAnim();
  anim->PlayAnimInd(1, 0, 0);
  EXPECT_EQ(anim->CurrAnim, anim->Anims[0]);
  EXPECT_EQ(anim->CurrAnimPaused, 0);
  anim->PlayAnimInd(1, 0, 1);
  EXPECT_EQ(anim->CurrAnim, anim->Anims[1]);
  EXPECT_EQ(anim->CurrFrame, 0);
  EXPECT_EQ(anim->GetImageFrame(), anim->Frames[0]);  // image index 7 is past the frames
}

TEST_F(AnimImageTest, SceneFileRoundTrip) {
  auto root = NewBlockFile("scene");
  screen->SaveChildren(root);
  const std::string saved = BlockFileText(root);
  EXPECT_NE(saved.find("1|walk|0D100D0 1D100D0 2D100D1"), std::string::npos);
  auto again = std::make_shared<TAppScreen>();
  again->Name = "Again";
  again->LoadChildren(ParseBlockFileText(saved, "scene"));
  auto root2 = NewBlockFile("scene");
  again->SaveChildren(root2);
  EXPECT_EQ(BlockFileText(root2), saved);
  auto copy = std::dynamic_pointer_cast<TUIAnimImage>(anim->Copy());
  EXPECT_EQ(copy->Frames, anim->Frames);
  ASSERT_EQ(copy->Anims.size(), 2u);
  EXPECT_NE(copy->Anims[0], anim->Anims[0]);
  EXPECT_EQ(copy->DefaultAnim, copy->Anims[0]);
  // Frame texts: a text without "D" sets only the direction; a missing time reads 0.
  TRasterAnimFrame f;
  f.Load("3");
  EXPECT_EQ(f.ImageIndex, 0);
  EXPECT_EQ(f.DrawDir, 3);
  f.Load("5D1");
  EXPECT_EQ(f.ImageIndex, 5);
  EXPECT_EQ(f.FrameTime, 0);
  EXPECT_EQ(f.DrawDir, 1);
}

}  // namespace
