// Game pop-ups through the real frame loop: input held back while the "Center" clips play,
// closing when the exit ends, pop-ups without a "Center" animator or its clips; backgrounds.
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "engine/presentation/widgets/Widgets.h"
#include "game/flow/FlowReset.h"
#include "game/screens/Background.h"
#include "game/screens/GameScreen.h"
#include "tests/engine/core/runtime/StartupFixture.h"

namespace {

class TCountingPopUp : public TPopUp {
 public:
  int inputs = 0, showStarts = 0, hideStarts = 0;
  void OnInterface() override { ++inputs; }
  void OnShowStart() override { ++showStarts; }
  void OnHideStart() override { ++hideStarts; }
};

class PopUpTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(plat::OpenHeadlessGraphics(320, 180));
    InstallScreenHooks();
    screen = std::make_shared<TGameScreen>();
    screen->Init(1, "Below");
    SetScreen(screen);
  }
  void TearDown() override {
    popup = nullptr;
    screen = nullptr;
    ResetGameFlowForTests();
    StartupTest::TearDown();
  }
  // A pop-up whose "Center" has an animator with `clips` clips.
  void MakePopUp(int clips, bool center = true) {
    popup = std::make_shared<TCountingPopUp>();
    popup->Init(7, "Menu");
    if (!center) return;
    const TGameObjectPtr c = CreateGameObject(0, 0, popup.get(), "Center", 1);
    if (clips < 0) return;
    const TAppAnimatorPtr animator = CreateAnimator(c.get());
    for (int k = 0; k < clips; ++k) animator->AddAnim(CreateAppAnim(k, k ? "Out" : "In"));
    c->Animator = animator;
  }
  // Frames of the real loop over `ms` milliseconds.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 16) {
      clock_.Advance(16);
      MainLoop::RunFrame();
    }
  }
  bool Open() const { return screen->isPopUp(popup) != 0; }

  std::shared_ptr<TGameScreen> screen;
  std::shared_ptr<TCountingPopUp> popup;
};

TEST_F(PopUpTest, InputWaitsForTheEntranceAndTheExitCloses) {
  MakePopUp(2);
  ShowPopUp(popup);
  EXPECT_EQ(popup->showStarts, 1);
  EXPECT_EQ(popup->isShowing, 1);
  Run(400);  // inside the 500 ms entrance
  EXPECT_EQ(popup->inputs, 0);
  Run(200);
  EXPECT_EQ(popup->isShowing, 0);
  EXPECT_GT(popup->inputs, 0);
  const int before = popup->inputs;
  HidePopUp(popup);
  EXPECT_EQ(popup->hideStarts, 1);
  Run(400);  // the exit: no input, still open
  EXPECT_EQ(popup->inputs, before);
  EXPECT_TRUE(Open());
  Run(200);
  EXPECT_FALSE(Open());
  EXPECT_EQ(popup->isHiding, 0);
  // Shown again, it plays its entrance again.
  ShowPopUp(popup);
  EXPECT_EQ(popup->isShowing, 1);
  EXPECT_TRUE(Open());
}

TEST_F(PopUpTest, WithoutItsClipsAPopUpStillOpensAndCloses) {
  struct Case {
    const char* name;
    int clips;
    bool center;
  };
  for (const Case& c : {Case{"no Center", 0, false}, Case{"Center without animator", -1, true},
                        Case{"animator without clips", 0, true}, Case{"only the entrance", 1, true}}) {
    SCOPED_TRACE(c.name);
    MakePopUp(c.clips, c.center);
    ShowPopUp(popup);
    Run(600);
    EXPECT_EQ(popup->isShowing, 0);
    EXPECT_GT(popup->inputs, 0);
    HidePopUp(popup);
    Run(32);
    EXPECT_FALSE(Open());
  }
}

TEST_F(PopUpTest, BackgroundsLoadAndAFileWithoutOneIsRefused) {
  ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
  SetUpGameFolders();
  RegisterSceneClasses();
  RegisterWidgetClasses();
  RegisterBackgroundClass();
  for (int n = 1; n <= BackgroundsCount; ++n) {
    const TBackgroundPtr background = LoadBackground(n);
    ASSERT_TRUE(background) << n;
    EXPECT_EQ(background->BackgroundIndex, n);
    EXPECT_EQ(background->isNotSaved, 1);
    background->Free();
  }
  EXPECT_FALSE(LoadBackground(99));  // no such file
  // An object file that holds some other object.
  plat::DeleteFile("DataFolder");
  Write("DataFolder/Backgrounds/Background-1/Background.GameObject", "Type = 0, \"TGameObject\"\nBase = \"X\", 0\n");
  const int warnings = ReportWarningCount();
  EXPECT_FALSE(LoadBackground(1));
  EXPECT_GT(ReportWarningCount(), warnings);
}

}  // namespace
