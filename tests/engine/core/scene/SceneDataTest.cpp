// A screen of plain game objects loads from its folder, with its text, and runs in the frame loop
// (the shipped screens need the game's classes; the game's tests load them).
#include "tests/engine/core/scene/SceneTestUtil.h"

using namespace scenetest;

namespace {

class SceneDataTest : public SceneTest {};

TEST_F(SceneDataTest, AFrontScreenLoadsAndBecomesCurrent) {
  ScreensFolder = std::string(TEST_FIXTURES) + "/Screens/";
  LocalFolder = std::string(TEST_FIXTURES) + "/Local/";
  InstallScreenHooks();
  auto title = std::make_shared<TAppScreen>();
  title->Init(1, "Front");
  title->SetupNow();
  EXPECT_EQ(ReportErrorCount() + ReportWarningCount(), 0);
  EXPECT_TRUE(title->FindGameObject("Play"));
  EXPECT_EQ(title->GetTxt(1), "Varnels");
  ChangeScreen(title);
  for (int i = 0; i < 100 && CurrScreen != title; ++i) MainLoop::RunFrame();
  EXPECT_EQ(CurrScreen, title);
}

}  // namespace
