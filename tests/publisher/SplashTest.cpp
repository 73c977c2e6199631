// The logo splash through the real frame loop and mouse input: hold times, fades through black,
// clicks during a hold, a fade and the last logo, and "NoLogos.txt".
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "publisher/Splash.h"
#include "tests/engine/core/runtime/StartupFixture.h"

namespace {

using plat::InputEvent;

class SplashTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    std::string png;
    ASSERT_TRUE(plat::LoadBytes(std::string(TEST_DATA_FOLDER) + "/Branding/Logos/StudioLogo.png", png));
    Write("DataFolder/Branding/Logos/A.png", png);
    Write("DataFolder/Branding/Logos/B.png", png);
    Write("DataFolder/Branding/Logos/Splash.BlockFile",
          "Splash{\nUrl = \"A.png\"\nTime = 1000\n}\nOther{\nUrl = \"x\"\n}\nSplash{\nUrl = \"B.png\"\nTime = 1000\n}\n");
    SetDataFolder("DataFolder");
    ASSERT_TRUE(plat::OpenHeadlessGraphics(320, 180));
    InstallScreenHooks();
    next = std::make_shared<TAppScreen>();
    next->Init(0, "LoadingScreen");
    SplashNextScreen = next;
  }
  void TearDown() override {
    SplashNextScreen = nullptr;
    splash = nullptr;
    next = nullptr;
    StartupTest::TearDown();
  }
  void Begin() {
    splash = CreateLogosScreen();
    splash->SetupNow();
    ChangeScreenInstantly(splash);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(16);
      MainLoop::RunFrame();
    }
  }
  void Click() {
    plat::PostInputEvent({InputEvent::ButtonDown, 1});
    plat::PostInputEvent({InputEvent::ButtonUp, 1});
  }
  // Frames until the transition has reached the next screen; false when it never does.
  bool ReachesNext(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (GetCurrScreen() == next) return true;
      Frames(1);
    }
    return GetCurrScreen() == next;
  }
  TSplashScreenPtr splash;
  TAppScreenPtr next;
};

TEST_F(SplashTest, LogosHoldFadeThroughBlackAndLeadToTheNextScreen) {
  Begin();
  EXPECT_EQ(splash->isMouseDrawed, 0);
  ASSERT_TRUE(splash->CurrSplash);  // the first logo at once, no fade-in
  const TSplashPtr first = splash->CurrSplash;
  EXPECT_EQ(splash->SplashesList.size(), 1u);
  Frames(55);  // about 900 ms: still the first logo's hold
  EXPECT_EQ(splash->CurrSplash, first);
  EXPECT_EQ(splash->dFade, 0);
  Frames(10);  // past 1000 ms: the fade to black
  EXPECT_EQ(splash->dFade, 1);
  Frames(22);  // 20 frames to black, then the second logo
  EXPECT_NE(splash->CurrSplash, first);
  EXPECT_TRUE(splash->SplashesList.empty());
  Frames(25);
  EXPECT_EQ(splash->Fade, 0);
  EXPECT_EQ(GetCurrScreen(), splash);
  EXPECT_TRUE(ReachesNext(200));
}

TEST_F(SplashTest, ClicksSkipHoldsButNotFades) {
  Begin();
  const TSplashPtr first = splash->CurrSplash;
  Frames(5);
  Click();
  Frames(1);
  EXPECT_EQ(splash->dFade, 1);  // a click during the hold starts the fade
  Frames(5);
  Click();  // during the fade-out: nothing
  Frames(20);
  EXPECT_NE(splash->CurrSplash, first);
  EXPECT_EQ(GetCurrScreen(), splash);
  Frames(25);  // faded in again
  Click();  // on the last logo: straight on
  Frames(1);
  EXPECT_TRUE(ReachesNext(100));
}

TEST_F(SplashTest, NoLogosGoesOnAtTheFirstUpdate) {
  Write("NoLogos.txt", "");
  Begin();
  EXPECT_FALSE(splash->CurrSplash);
  Frames(2);  // the first frame starts the application clock at 0
  EXPECT_EQ(GetCurrScreen(), ScreenCrosser);
  EXPECT_TRUE(ReachesNext(100));
}

}  // namespace
