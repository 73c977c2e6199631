// The real frame loop over screens from files: the transition, pop-ups over a screen, the loader's steps.
#include "tests/engine/core/scene/SceneTestUtil.h"

using namespace scenetest;

namespace {

// Steps the loader once per update, as a loading screen does.
class TLoadingScreen : public TAppScreen {
  APP_CLASS(TLoadingScreen)

 public:
  int done = 0;
  std::vector<int> steps;
  void OnUpdate() override {
    if (done) return;
    done = Loader::LoadNext();
    steps.push_back(done ? 0 : LoaderStepCount);
  }
};

class SceneFrameTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    InstallScreenHooks();
    CreateDefaultScreenCrosser();
    first = std::make_shared<TTestScreen>();
    first->Init(1, "First");
    second = std::make_shared<TTestScreen>();
    second->Init(2, "Second");
    menu = std::make_shared<TTestPopUp>();
    menu->Init(3, "Menu");
  }
  void LoadAll() {
    while (!Loader::LoadNext()) {
    }
  }
  int Now() { return static_cast<int>(clock.Millisecs()); }
  // Runs frames until pred holds (at most limit); returns the frames run.
  template <class Pred>
  int RunUntil(Pred pred, int limit = 200) {
    int n = 0;
    while (!pred() && n < limit) {
      MainLoop::RunFrame();
      ++n;
    }
    return n;
  }
  // The log without the draw hooks (the screens are drawn every frame).
  static std::string Events() {
    std::string out;
    for (const auto& e : Log())
      if (e.size() < 5 || e.compare(e.size() - 5, 5, ".draw") != 0) out += (out.empty() ? "" : " ") + e;
    return out;
  }
  bool Logged(const std::string& s) const { return std::find(Log().begin(), Log().end(), s) != Log().end(); }

  std::shared_ptr<TTestScreen> first, second;
  std::shared_ptr<TTestPopUp> menu;
};

TEST_F(SceneFrameTest, ScreensChangeThroughTheTransition) {
  LoadAll();
  ChangeScreenInstantly(first);
  MainLoop::RunFrame();
  OpenPopUp(menu);
  MainLoop::RunFrame();
  Log().clear();

  // Sample the transition after every update of the loop.
  struct Sample {
    int t, state;
    float per;
  };
  std::vector<Sample> samples;
  AddFrameFunction([&] { samples.push_back({Now(), ScreenCrosser->State, ScreenCrosser->Percent.Per}); });
  int leaveAt = 0, currentAt = 0;
  const int t0 = Now();
  const int firstInputs = first->Interfaces;
  ChangeScreen(second, [&] { Note("func"); });
  EXPECT_EQ(CurrScreen, ScreenCrosser);
  RunUntil([&] {
    if (!leaveAt && Logged("First.leave")) leaveAt = Now();
    return CurrScreen == second;
  });
  currentAt = Now();
  ASSERT_EQ(CurrScreen, second);

  // Left and hidden, the function, then started and prepared, in that order; neither screen
  // was updated or asked for input meanwhile.
  const std::string log = Events();
  EXPECT_EQ(log, "First.leave Logo.leave Menu.leave func Second.start Second.prepare Second.interface");
  EXPECT_TRUE(first->PopUps.empty());
  EXPECT_EQ(first->Interfaces, firstInputs);
  EXPECT_EQ(second->Interfaces, 1);  // from the frame in which it became current

  // About 600 ms of darkening, one black frame, about 600 ms of fading in.
  int blackFrames = 0;
  for (const Sample& s : samples) blackFrames += s.state == 0 && s.per >= 1;
  EXPECT_EQ(blackFrames, 1);
  EXPECT_GE(leaveAt - t0, 600);
  EXPECT_LE(leaveAt - t0, 600 + 2 * 17);
  EXPECT_GE(currentAt - leaveAt, 600 - 17);
  EXPECT_LE(currentAt - leaveAt, 600 + 17);
  // The darkening rose steadily.
  for (size_t i = 1; i < samples.size(); ++i)
    if (samples[i].state == samples[i - 1].state) {
      EXPECT_GE(samples[i].per, samples[i - 1].per);
    }

  // From now on the new screen is updated and gets input.
  Log().clear();
  MainLoop::RunFrame();
  EXPECT_EQ(Events(), "Second.update Second.interface");
  // Entered again later: prepared again, not started again.
  ChangeScreen(first);
  RunUntil([&] { return CurrScreen == first; });
  EXPECT_TRUE(Logged("First.prepare"));
  EXPECT_FALSE(Logged("First.start"));
}

TEST_F(SceneFrameTest, AChangeDuringATransitionHeadsForTheNewScreen) {
  LoadAll();
  ChangeScreenInstantly(first);
  ChangeScreen(second, [] { Note("f1"); });
  MainLoop::RunFrame();
  ChangeScreen(menu, [] { Note("f2"); });  // still darkening
  RunUntil([&] { return CurrScreen != ScreenCrosser; });
  EXPECT_EQ(CurrScreen, menu);
  EXPECT_TRUE(Logged("f1") && Logged("f2"));
  EXPECT_FALSE(Logged("Second.start"));
  // Changed again while fading in: a new transition from the screen being entered.
  ChangeScreen(first);
  RunUntil([&] { return ScreenCrosser->State == 1; });
  ChangeScreen(second);
  EXPECT_EQ(ScreenCrosser->Screen[0], first);
  RunUntil([&] { return CurrScreen != ScreenCrosser; });
  EXPECT_EQ(CurrScreen, second);
}

TEST_F(SceneFrameTest, PopUpsOpenAndCloseOverTheCurrentScreen) {
  LoadAll();
  ChangeScreenInstantly(first);
  MainLoop::RunFrame();
  Log().clear();
  OpenPopUp(menu);
  EXPECT_EQ(Events(), "Menu.start Menu.prepare Menu.show");
  Log().clear();
  MainLoop::RunFrame();
  MainLoop::RunFrame();
  EXPECT_EQ(Events(), "Menu.update Menu.interface Menu.update Menu.interface");
  Log().clear();
  ClosePopUp(menu);
  MainLoop::RunFrame();
  EXPECT_EQ(Events(), "Menu.leave First.update Logo.update First.interface");
  // Opened again: prepared and shown again, not started again.
  Log().clear();
  OpenPopUp(menu);
  EXPECT_EQ(Events(), "Menu.prepare Menu.show");
}

TEST_F(SceneFrameTest, TheLoaderAdvancesOneStepPerFrame) {
  int assets = 0;
  QueueAsset("a", [&] { ++assets; });
  QueueAsset("b", [&] { ++assets; });
  auto loading = std::make_shared<TLoadingScreen>();
  ChangeScreenInstantly(loading);
  std::vector<int> setUp;
  for (int frame = 0; frame < 6; ++frame) {
    MainLoop::RunFrame();
    setUp.push_back(first->isSetupedAllready + second->isSetupedAllready + menu->isSetupedAllready);
  }
  EXPECT_EQ(loading->steps, (std::vector<int>{1, 1, 1, 3, 0}));
  EXPECT_EQ(setUp, (std::vector<int>{1, 2, 3, 3, 3, 3}));
  EXPECT_EQ(assets, 2);
  EXPECT_EQ(loading->done, 1);
  // Loading ends with the first screen made current at once.
  first->Start();
  first->Prepare();
  SetScreen(first);
  Log().clear();
  MainLoop::RunFrame();
  EXPECT_EQ(Events(), "First.update Logo.update First.interface");
}

}  // namespace
