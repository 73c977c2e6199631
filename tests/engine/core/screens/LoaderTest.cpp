// Incremental loader: one screen or pop-up per step, then assets up to a slow one, then functions.
#include "tests/engine/core/scene/SceneTestUtil.h"

using namespace scenetest;

namespace {

// The loader is driven by hand through Loader::LoadNext, which does one step of work and returns 1
// once nothing is left. Screens and pop-ups join the queue through Init and take one step each;
// after them come the queued assets, which share a step until a slow one ends it, and the queued
// functions. Slowness is measured on the fake clock. The last test leaves the queue aside and
// records outlined text through a drawing hook.
class LoaderTest : public SceneTest {};

TEST_F(LoaderTest, StepsThroughScreensPopUpsAssetsAndFunctions) {
  std::vector<std::shared_ptr<TTestScreen>> screens;
  for (const char* n : {"One", "Two", "Three"}) {
    auto s = std::make_shared<TTestScreen>();
    s->Init(0, n);
    screens.push_back(s);
  }
  auto p = std::make_shared<TTestPopUp>();
  p->Init(0, "Pop");
  int assets = 0;
  for (int i = 0; i < 5; ++i) QueueAsset("asset" + std::to_string(i), [&] { ++assets; });
  std::vector<int> results, counts;
  for (int i = 0; i < 6; ++i) {
    results.push_back(Loader::LoadNext());
    counts.push_back(LoaderStepCount);
  }
  EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 1}));
  // The count starts at 1 in every step and grows with each asset that does not end it, so five
  // quick assets give 6.
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 6, 1}));
  EXPECT_EQ(assets, 5);
  for (auto& s : screens) EXPECT_EQ(s->isSetupedAllready, 1);
  EXPECT_EQ(p->isSetupedAllready, 1);
  // Queuing again does not double what is already queued.
  QueueAllScreensAndPopUps();
  EXPECT_EQ(LoaderQueuedCount(), 4);
}

TEST_F(LoaderTest, ScreensWithoutAutoSetupStillTakeAStep) {
  auto s = std::make_shared<TTestScreen>();
  s->isAutoSetup = 0;
  s->Init(0, "Manual");
  bool ran = false;
  QueueLoaderFunction([&] { ran = true; });
  // The screen is not set up, yet it uses up this call, so the queued function waits for the next
  // one.
  EXPECT_EQ(Loader::LoadNext(), 0);
  EXPECT_EQ(s->isSetupedAllready, 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(Loader::LoadNext(), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Loader::LoadNext(), 1);
}

TEST_F(LoaderTest, ASlowAssetEndsTheStep) {
  std::vector<std::string> loaded;
  QueueAsset("fast", [&] { loaded.push_back("fast"); });
  QueueAsset("slow", [&] {
    loaded.push_back("slow");
    // Moving the fake clock inside the asset is what makes it slow; 17 ms is already enough
    // further down.
    clock.Advance(40);
  });
  QueueAsset("after", [&] { loaded.push_back("after"); });
  EXPECT_EQ(Loader::LoadNext(), 0);
  EXPECT_EQ(LoaderStepCount, 2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"fast", "slow"}));
  QueueAsset("slow2", [&] { clock.Advance(17); });
  EXPECT_EQ(Loader::LoadNext(), 0);
  EXPECT_EQ(LoaderStepCount, 2);  // "after", then slow2 ends the step
  QueueAsset("first and slow", [&] { clock.Advance(40); });
  QueueAsset("left", [] {});
  EXPECT_EQ(Loader::LoadNext(), 0);
  EXPECT_EQ(LoaderStepCount, 1);
  EXPECT_EQ(LoaderQueuedCount(), 1);
}

TEST_F(LoaderTest, OutlinedTextDrawsFourBlackCopiesThenOneInTheCurrentColour) {
  std::vector<std::string> calls;
  LoaderTextDrawer = [&](const std::string& t, float x, float y) {
    const auto& ds = plat::GetDrawState();
    calls.push_back(t + "@" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + ":" +
                    std::to_string(ds.r));
  };
  plat::SetColor(200, 10, 10);
  DrawTextOutlined("Hi", 10, 20);
  // The hook holds a reference to the local list, so it is removed before the test ends.
  LoaderTextDrawer = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"Hi@11,19:0", "Hi@9,19:0", "Hi@11,21:0", "Hi@9,21:0", "Hi@10,20:200"}));
  EXPECT_EQ(plat::GetDrawState().r, 200);
  DrawTextOutlined("nothing to draw with", 0, 0);  // no font: nothing happens
}

}  // namespace
