// The shipped first screen loads from the data folder and runs in the frame loop.
#include "tests/engine/core/scene/SceneTestUtil.h"

using namespace scenetest;

namespace {

class SceneDataTest : public SceneTest {};

TEST_F(SceneDataTest, TheTitleScreenLoadsAndBecomesCurrent) {
  ScreensFolder = std::string(TEST_DATA_FOLDER) + "/";
  LocalFolder = std::string(TEST_DATA_FOLDER) + "/Local/en/";
  InstallScreenHooks();
  auto title = std::make_shared<TAppScreen>();
  title->Init(1, "Title");
  title->SetupNow();
  EXPECT_EQ(ReportErrorCount() + ReportWarningCount(), 0);
  EXPECT_TRUE(title->FindGameObject("Play"));
  EXPECT_EQ(title->GetTxt(1), "Varnels");
  ChangeScreen(title);
  for (int i = 0; i < 100 && CurrScreen != title; ++i) MainLoop::RunFrame();
  EXPECT_EQ(CurrScreen, title);
}

}  // namespace
