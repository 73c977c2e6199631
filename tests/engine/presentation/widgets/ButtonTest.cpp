// Buttons through the frame loop: layer fades over frames of the paced fake clock, the
// inactive state, instant tables, the light button's glow.
#include "tests/engine/presentation/widgets/WidgetTestUtil.h"

using namespace widgettest;

namespace {

class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    screen = std::make_shared<TAppScreen>();
    screen->Init(1, "Buttons");
  }
  // A button of four image layers (no pictures: only their alphas matter here).
  TUIButtonPtr FourLayerButton() {
    auto b = Make<TUIButton>("B", 100, 100, 400, 90);
    for (const char* n : {"NormalImg", "OverImg", "ClickImg", "UnactiveImg"}) b->AddChild(Make<TUIImage>(n, 0, 0, 0, 0));
    screen->AddChild(b);
    return b;
  }
  static std::array<float, 4> Alphas(const TUIButton& b) {
    return {b.Image[0]->RGB.a, b.Image[1]->RGB.a, b.Image[2]->RGB.a, b.Image[3]->RGB.a};
  }
  // Frames until layer i reaches the alpha (at most limit); the fake clock's milliseconds taken.
  int MsUntil(const TUIButton& b, int layer, float alpha, int limit = 120) {
    const uint32_t t0 = clock.Millisecs();
    for (int n = 0; n < limit && b.Image[layer]->RGB.a != alpha; ++n) Frame();
    return static_cast<int>(clock.Millisecs() - t0);
  }
  std::shared_ptr<TAppScreen> screen;
};

TEST_F(ButtonTest, LayersFadeWithTheDefaultTables) {
  auto b = FourLayerButton();
  Pointer(10, 10);
  MakeCurrent(screen);
  EXPECT_EQ(Alphas(*b), (std::array<float, 4>{1, 0, 0, 0}));
  // Hover: the over layer fades in over about 500 ms; the normal layer stays.
  Pointer(300, 140);
  Frame();
  EXPECT_GT(b->Image[1]->RGB.a, 0);
  EXPECT_LT(b->Image[1]->RGB.a, 0.1f);
  EXPECT_NEAR(MsUntil(*b, 1, 1), 500, 40);
  EXPECT_EQ(b->Image[0]->RGB.a, 1);
  // Press: over fades out, click fades in.
  Button1(true);
  Frame();
  EXPECT_EQ(b->CurrStateId(), 2);
  EXPECT_LT(b->Image[1]->RGB.a, 1);
  EXPECT_NEAR(MsUntil(*b, 2, 1), 500, 40);
  EXPECT_EQ(b->Image[1]->RGB.a, 0);
  // Release and leave: everything back to normal in about 500 ms.
  Button1(false);
  Pointer(10, 10);
  Frame();
  EXPECT_NEAR(MsUntil(*b, 2, 0), 500, 40);
  EXPECT_EQ(Alphas(*b), (std::array<float, 4>{1, 0, 0, 0}));
  // Deactivated while hovered: the inactive layer fades in, the over layer out.
  Pointer(300, 140);
  for (int i = 0; i < 40; ++i) Frame();
  b->Deactivate();
  Frame();
  EXPECT_EQ(b->CurrStateId(), 3);
  EXPECT_NEAR(MsUntil(*b, 3, 1), 500, 40);
  EXPECT_EQ(Alphas(*b), (std::array<float, 4>{1, 0, 0, 1}));
}

TEST_F(ButtonTest, TablesFromTheSceneFile) {
  auto b = FourLayerButton();
  // Instant layers, and the over layer kept while pressed.
  b->LoadOwn(ParseBlockFileText("ChangeTime = \"0 0 0 0 0 0 0 0\"\nDontHideWhen = \"1 1 1 1 0 0 1 0\"\n", "b"));
  EXPECT_EQ(b->DontHideWhen[1][2], 1);
  EXPECT_EQ(b->DontHideWhen[3][3], 0);  // missing values read as 0
  Pointer(10, 10);
  MakeCurrent(screen);
  Pointer(300, 140);
  Frame();
  EXPECT_EQ(Alphas(*b), (std::array<float, 4>{1, 1, 0, 0}));
  Button1(true);
  Frame();
  EXPECT_EQ(Alphas(*b), (std::array<float, 4>{1, 1, 1, 0}));
  auto saved = NewBlockFile("Object");
  b->SaveOwn(saved);
  EXPECT_EQ(GetBlockString(saved, "ChangeTime"), "0 0 0 0 0 0 0 0");
  EXPECT_EQ(GetBlockString(saved, "DontHideWhen"), "1 1 1 1 0 0 1 0 0 0 0 0 0 0 0 0");
  // A button without text layers ignores texts.
  b->SetText("ignored");
  EXPECT_FALSE(b->Text[0]);
  // A removed layer is dropped.
  b->RemoveChild(b->Image[2].get());
  EXPECT_FALSE(b->Image[2]);
  Frame();
}

TEST_F(ButtonTest, LightButtonGlowsWhileHovered) {
  auto light = Make<TUILightButton>("L", 100, 100, 96, 96);
  screen->AddChild(light);
  Pointer(10, 10);
  MakeCurrent(screen);
  Pointer(150, 150);
  int frames = 0;
  while (light->OverPer < 1 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 20, 1);
  // Pressed: the glow falls back at the same speed.
  Button1(true);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(light->OverPer, 0.5f, 0.06f);
  // Deactivated: gone at once.
  Button1(false);
  Frame();
  light->Deactivate();
  Frame();
  EXPECT_EQ(light->OverPer, 0);
}

}  // namespace
