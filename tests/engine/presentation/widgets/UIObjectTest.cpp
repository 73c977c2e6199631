// The widget event model through the real frame loop: injected pointer samples, the hooks of
// each frame, the screen's widget slots as its input step sees them, callbacks and hooks.
#include "tests/engine/presentation/widgets/WidgetTestUtil.h"

#include "engine/core/scene/RegVars.h"

using namespace widgettest;
using scenetest::Note;

namespace {

// A widget that notes its hooks.
class TNoted : public TUIObject {
  APP_CLASS(TNoted)

 public:
  TNoted() { isHoverable = 1; }
  void OnOver() override { Note("over"); }
  void OnHolded() override { Note("hold"); }
  void OnClicked() override { Note("click"); }
  void OnOverEnd() override { Note("overEnd"); }
  void OnHoldedEnd() override { Note("holdEnd"); }
  void OnClickedEnd() override { Note("clickedEnd"); }
};

// A screen whose input step notes the widget slots: O over, H held, C clicked, R released, L left.
class TSlotScreen : public TAppScreen {
  APP_CLASS(TSlotScreen)

 public:
  void Interface() override {
    std::string s;
    if (GetOverUI()) s += "O";
    if (GetHoldedUI()) s += "H";
    if (GetClickedUI()) s += "C";
    if (GetReleasedUI()) s += "R";
    if (GetLeftUI()) s += "L";
    if (!s.empty()) Note("[" + s + "]");
  }
};

struct Step {
  int x, y;
  bool down;
  const char* before;  // "deactivate" or ""
  const char* expect;  // hooks of the frame, then the slots
};

struct Sequence {
  const char* name;
  int clickable;
  bool detached;  // the widget's tree is no screen: updated by a frame function
  std::vector<Step> steps;
};

class UIObjectTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    RegisterClass<TNoted, TUIObject>();
    RegisterClass<TSlotScreen, TAppScreen>();
    screen = std::make_shared<TSlotScreen>();
    screen->Init(1, "Slots");
  }
  std::shared_ptr<TSlotScreen> screen;
};

TEST_F(UIObjectTest, FrameSequencesOfTheFakeMouse) {
  // The widget covers 100..300 x 100..180.
  const std::vector<Sequence> table = {
      {"press, drag off, release anywhere",
       1,
       false,
       {{150, 140, false, "", "over [O]"},
        {150, 140, true, "", "over hold [OH]"},
        {500, 500, true, "", "over hold [OH]"},
        {500, 500, false, "", "over click holdEnd [OCR]"},
        {500, 500, false, "", "overEnd clickedEnd [L]"},
        {500, 500, false, "", ""}}},
      {"drag onto it with the button down",
       1,
       false,
       {{50, 50, true, "", ""},
        {150, 140, true, "", "over hold [OH]"},
        {160, 140, false, "", "over click holdEnd [OCR]"},
        {160, 140, false, "", "over clickedEnd [O]"}}},
      {"a held widget deactivated",
       1,
       false,
       {{150, 140, true, "", "over hold [OH]"},
        {150, 140, true, "deactivate", ""},
        {150, 140, false, "", ""}}},
      {"not clickable: hooks run, never held or clicked on the screen",
       0,
       false,
       {{150, 140, true, "", "over hold [O]"},
        {150, 140, false, "", "over click holdEnd [OR]"},
        {400, 400, false, "", "overEnd clickedEnd [L]"}}},
      {"detached tree: hooks run, nothing recorded",
       1,
       true,
       {{150, 140, true, "", "over hold"},
        {150, 140, false, "", "over click holdEnd"},
        {400, 400, false, "", "overEnd clickedEnd"}}},
  };
  std::function<void()> perFrame;
  AddFrameFunction([&perFrame] {
    if (perFrame) perFrame();
  });
  for (const Sequence& seq : table) {
    SCOPED_TRACE(seq.name);
    screen->RemoveChildren(true);
    auto widget = Make<TNoted>("W", 100, 100, 200, 80);
    widget->isClickable = seq.clickable;
    auto detachedRoot = CreateGameObject(0, 0, nullptr, "Detached", 0);
    if (seq.detached) detachedRoot->AddChild(widget);
    else screen->AddChild(widget);
    perFrame = nullptr;
    if (seq.detached) perFrame = [detachedRoot] { detachedRoot->Update(); };
    Pointer(10, 10);
    Button1(false);
    MakeCurrent(screen);
    for (size_t i = 0; i < seq.steps.size(); ++i) {
      const Step& st = seq.steps[i];
      SCOPED_TRACE("frame " + std::to_string(i));
      if (std::string(st.before) == "deactivate") widget->Deactivate();
      Pointer(st.x, st.y);
      Button1(st.down);
      scenetest::Log().clear();
      Frame();
      EXPECT_EQ(scenetest::Joined(), st.expect);
    }
    // After a silent end of the hold the flags of the last frame still moved on.
    if (std::string(seq.name) == "a held widget deactivated") {
      EXPECT_EQ(widget->isHolded, 0);
      EXPECT_EQ(widget->_LastIsHolded, 0);
    }
    detachedRoot->Free();
  }
}

TEST_F(UIObjectTest, CallbacksBoundByNameAndSaved) {
  int clicks = 0;
  RegisterFunction([&] { ++clicks; }, "CountClick");
  auto w = Make<TNoted>("W", 100, 100, 200, 80);
  w->isClickable = 1;
  w->SetFuncOnClick("CountClick");
  w->SetFuncOnRelease("null");
  EXPECT_EQ(w->StringOnRelease, "");
  EXPECT_FALSE(w->FuncOnRelease);
  screen->AddChild(w);
  MakeCurrent(screen);
  Pointer(150, 140);
  Button1(true);
  Frame();
  Button1(false);
  Frame();
  EXPECT_EQ(clicks, 1);
  // Saved with the "UI" block only when a name is set, all five entries written.
  auto block = NewBlockFile("Object");
  w->SaveTypeData(block);
  const TBlockFilePtr ui = block->isBlock("UI");
  ASSERT_TRUE(ui);
  EXPECT_EQ(GetBlockString(ui, "OnClick"), "CountClick");
  EXPECT_TRUE(ui->isBlock("OnHold"));
  EXPECT_EQ(GetBlockString(ui, "OnHold"), "");
  auto plain = Make<TNoted>("P", 0, 0, 1, 1);
  auto none = NewBlockFile("Object");
  plain->SaveTypeData(none);
  EXPECT_FALSE(none->isBlock("UI"));
  // Loading "NULL" binds nothing.
  const TBlockFilePtr text = ParseBlockFileText("UI{\n OnClick = \"NULL\"\n OnHold = \"CountClick\"\n}\n", "x");
  plain->LoadTypeData(text);
  EXPECT_EQ(plain->StringOnClick, "");
  EXPECT_TRUE(plain->FuncOnHold);
}

TEST_F(UIObjectTest, HoverHookOncePerNewlyHoveredButton) {
  int hovers = 0, clicks = 0;
  UIHoverHook = [&] { ++hovers; };
  UIClickHook = [&] { ++clicks; };
  auto a = Make<TUIButton>("A", 100, 100, 200, 80);
  auto b = Make<TUIButton>("B", 400, 100, 200, 80);
  auto plainWidget = Make<TNoted>("W", 700, 100, 200, 80);
  plainWidget->isClickable = 1;
  screen->AddChild(a);
  screen->AddChild(b);
  screen->AddChild(plainWidget);
  MakeCurrent(screen);
  Pointer(150, 140);
  Frame();
  Frame();
  EXPECT_EQ(hovers, 1);
  Pointer(450, 140);
  Frame();
  EXPECT_EQ(hovers, 2);
  Pointer(10, 10);  // nothing hovered: the next hover of the same button counts again
  Frame();
  Pointer(450, 140);
  Frame();
  EXPECT_EQ(hovers, 3);
  // Clicks of a button run the click hook; a plain widget's click does not.
  Button1(true);
  Frame();
  Button1(false);
  Frame();
  EXPECT_EQ(clicks, 1);
  Pointer(750, 140);
  Button1(true);
  Frame();
  Button1(false);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hovers, 3);
  // Without a hook, the last hovered button is left alone.
  ASSERT_EQ(LastHoveredButton.lock(), b);
  UIHoverHook = nullptr;
  TUIObject::OnHoverGlobal(a.get());
  EXPECT_EQ(LastHoveredButton.lock(), b);
}

}  // namespace
