// The demonstration scene with every widget kind, loaded from its file with the shipped
// styles and button art, run through the real frame loop with injected pointer input.
#include "tests/engine/presentation/widgets/WidgetTestUtil.h"

#include "engine/core/scene/RegVars.h"
#include "engine/presentation/widgets/UIAnimImage.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"

using namespace widgettest;

namespace {

// Reads the widget slots in its input step, as the game's screens do.
class TDemoScreen : public TAppScreen {
  APP_CLASS(TDemoScreen)

 public:
  std::vector<std::string> clicked;
  void Interface() override {
    GetOverUI();
    if (auto c = GetClickedUI()) clicked.push_back(c->Name);
  }
};

class DemoSceneTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    RegisterClass<TDemoScreen, TAppScreen>();
    const std::string data = std::string(TEST_DATA_FOLDER) + "/";
    BaseFolder = data;
    AppDataFolder = data + "App/";
    FontsFolder = AppDataFolder;
    ResetTextClassesForTests();
    ResetFontsForTests();
    LoadFormats();
    LoadClassesFile();
    RegisterGlobalInt(&score, "DemoScore");
    RegisterFunction([this] { ++roundClicks; }, "DemoRoundClick");
    UIClickHook = [this] { ++clickSounds; };
    UIHoverHook = [this] { ++hoverSounds; };
    AddSystemDrawFunction([this] {
      if (grab) grab();
    });
    plat::SetClsColor(246, 238, 220);
    screen = std::make_shared<TDemoScreen>();
    screen->Init(1, "Demo");
    screen->SetupNow();
    Pointer(1900, 1060);
    MakeCurrent(screen);
  }
  void TearDown() override {
    ResetRegisteredGlobalsForTests();
    WidgetTest::TearDown();
  }
  template <class T>
  std::shared_ptr<T> Find(const std::string& name) {
    auto o = std::dynamic_pointer_cast<T>(screen->FindObject(name));
    EXPECT_TRUE(o) << name;
    return o;
  }
  // Mean RGB of a rectangle of the next frame, read before its flip.
  std::array<int, 3> MeanColour(int x, int y, int w, int h) {
    std::array<int, 3> mean{};
    grab = [&] {
      std::vector<uint8_t> px;
      ASSERT_TRUE(plat::GrabPixels(x, y, w, h, px));
      long sum[3] = {0, 0, 0};
      for (size_t i = 0; i < px.size(); i += 4)
        for (int k = 0; k < 3; ++k) sum[k] += px[i + k];
      for (int k = 0; k < 3; ++k) mean[k] = static_cast<int>(sum[k] / (w * h));
    };
    Frame();
    grab = nullptr;
    return mean;
  }

  int score = 0, roundClicks = 0, clickSounds = 0, hoverSounds = 0;
  std::function<void()> grab;
  std::shared_ptr<TDemoScreen> screen;
};

TEST_F(DemoSceneTest, HoverPressAndReleaseClickOnce) {
  auto play = Find<TUIButton>("PlayButton");
  ASSERT_TRUE(play->Image[1] && play->Image[1]->Image) << "the button art is loaded";
  EXPECT_EQ(play->Image[0]->RGB.a, 1);
  EXPECT_EQ(play->Image[1]->RGB.a, 0);
  const auto before = MeanColour(260, 215, 280, 20);
  // Hovering lights it: the over layer fades in within its 120 ms, the hover sound plays once.
  Pointer(400, 245);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(play->Image[1]->RGB.a, 1);
  EXPECT_EQ(hoverSounds, 1);
  const auto lit = MeanColour(260, 215, 280, 20);
  EXPECT_GT(lit[0] + lit[1] + lit[2], before[0] + before[1] + before[2] + 30);
  // Press and release over it: one click, one click sound.
  Button1(true);
  Frame();
  Frame();
  EXPECT_EQ(play->CurrStateId(), 2);
  Button1(false);
  Frame();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(screen->clicked, std::vector<std::string>{"PlayButton"});
  EXPECT_EQ(clickSounds, 1);
  // The light button glows to full in 20 frames and runs its callback by name.
  auto round = Find<TUILightButton>("RoundPlay");
  Pointer(712, 254);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(round->OverPer, 0.95f);  // 20 frames of the paced clock: about 1000 / 60 ms each
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(round->OverPer, 1.0f);
  Button1(true);
  Frame();
  Button1(false);
  Frame();
  EXPECT_EQ(roundClicks, 1);
  EXPECT_EQ(clickSounds, 2);
}

TEST_F(DemoSceneTest, TextsWrapLabelsFollowTheirValuesAndTheScreenshot) {
  for (const char* name : {"BodyLeft", "TutorialCentre", "CreditsRight", "Justified"}) {
    auto box = Find<TUITextBox>(name);
    ASSERT_TRUE(box->TextBox);
    EXPECT_GT(box->TextBox->lines.size(), 1u) << name;
    EXPECT_NE(box->Class, DefaultTextClass) << name;
  }
  // Every shipped style wraps a paragraph within the width.
  ASSERT_GE(TextClassList.size(), 20u);
  for (const char* name : {"Credits-1", "Credits-2", "Credits-3", "MapLevel", "Tutorial-Text-0", "Tutorial-Text-1",
                           "Tutorial-Text-2", "Tutorial-Text-3", "Tutorial-Text-4", "Default", "Title", "Button",
                           "Label", "Body"})
    ASSERT_TRUE(GetTextClass(name)) << name;
  for (const TClassPtr& c : TextClassList) {
    auto style = std::dynamic_pointer_cast<TTextClass>(c);
    ASSERT_TRUE(style->Font && style->Font->Font) << c->Name;
    auto box = CreateTextBox("the quick paper fox folds over the lazy crayon and draws a picture", style, 500, 1);
    EXPECT_GT(box->lines.size(), 1u) << c->Name;
    for (const auto& l : box->lines) EXPECT_LE(l->width, 500) << c->Name;
  }
  auto star = Find<TUIAnimImage>("Star");
  EXPECT_EQ(star->Frames.size(), 3u);  // loaded when the screen was first prepared
  EXPECT_TRUE(star->CurrAnim);
  EXPECT_EQ(Find<TUILabel>("FromTextFile")->CurrText, "Lines come from the screen text file");
  auto label = Find<TUILabel>("Score");
  EXPECT_EQ(label->CurrText, "0");
  score = 1250;
  Frame();
  EXPECT_EQ(label->CurrText, "1250");
  EXPECT_GT(label->Width, 0);
  score = 7;
  Frame();
  EXPECT_EQ(label->CurrText, "7");

  // The look: the inactive button greyed, the play button hovered.
  Find<TUIButton>("OffButton")->Deactivate();
  Pointer(400, 245);
  for (int i = 0; i < 20; ++i) Frame();
  std::string png;
  grab = [&] {
    plat::Pixels pixels;
    pixels.width = 1920;
    pixels.height = 1080;
    ASSERT_TRUE(plat::GrabPixels(0, 0, 1920, 1080, pixels.rgba));
    ASSERT_TRUE(plat::EncodePng(pixels, png));
  };
  Frame();
  grab = nullptr;
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(plat::SaveBytesAtomic(std::string(TEST_BIN_DIR) + "/WidgetsDemo.png", png));
  // Paper background, Ink title text in the middle at the top.
  const auto paper = MeanColour(1850, 1000, 20, 20);
  EXPECT_NEAR(paper[0], 246, 2);
  const auto title = MeanColour(700, 60, 520, 60);
  EXPECT_LT(title[0], 240);
}

}  // namespace
