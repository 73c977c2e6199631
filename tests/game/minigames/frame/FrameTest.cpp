// The mini-game frame on the shipped data through the real program and input, with a small test
// game in the block puzzle's slot: the play clock, the chooser and its prices, paying for a game,
// the help offer, the leave and replay questions, the win and lose windows and the reward.
#include "tests/game/screens/GameProgramFixture.h"

#include "engine/core/runtime/MainLoop.h"
#include "platform/Graphics.h"

namespace {

class FrameTest : public GameProgramTest {
 protected:
  // The centre of chooser button i (a 3 x 3 grid around the screen's middle).
  static float ChooserX(int i) { return 960.0f + static_cast<float>((i % 3 - 1) * 420); }
  static float ChooserY(int i) { return 540.0f + static_cast<float>((i / 3 - 1) * 270 + 40 - 25); }
  // Frames until the pop-up's entrance has ended.
  void Open(const TAppPopUpPtr& popup) {
    ShowPopUp(popup);
    Frames(40);
  }
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  // Into the test game as the map would; the help offer answered with Cancel.
  void EnterFromMap() {
    PickMiniGamesScreen->BackTo = MapScreen;
    MiniGamesEntryMode = 1;
    Go(BlockPuzzleScreen);
    if (questionCancel) questionCancel();
    question.clear();
  }
};

TEST_F(FrameTest, ClockCountsSecondsMinutesHoursAndAPauseAddsOneSecondAtMost) {
  StartToTitle(true);
  CurrentProfile->MiniGamesTutorialQuestion[0] = 1;
  Go(BlockPuzzleScreen);
  EXPECT_EQ(testGame->GetTimeString(), "00:00:00");
  // 59 seconds of frames.
  for (int i = 0; i < 59 * 60 + 30 && testGame->Seconds < 59; ++i) Frames(1);
  EXPECT_EQ(testGame->GetTimeString(), "00:00:59");
  Frames(70);
  EXPECT_EQ(testGame->GetTimeString(), "00:01:00");
  // Ten seconds without a frame count as one.
  clock_.Advance(10000);
  Frames(1);
  EXPECT_EQ(testGame->GetTimeString(), "00:01:01");
  testGame->Hours = 99;
  testGame->Minutes = 59;
  testGame->Seconds = 59;
  Frames(70);
  EXPECT_EQ(testGame->GetTimeString(), "100:00:00");
}

TEST_F(FrameTest, ChooserShowsPricesAndSellsAGameForExactlyItsPrice) {
  StartToTitle(true);
  const int price = MiniGamePrices[0];
  ASSERT_GT(price, 0);
  CurrentProfile->Gold = price - 1;
  Open(PickMiniGamesScreen);
  for (int i = 0; i < MiniGamesCount; ++i) {
    EXPECT_EQ(PickMiniGamesScreen->PriceLabel[i]->CurrText, std::to_string(MiniGamePrices[i])) << i;
    EXPECT_EQ(PickMiniGamesScreen->LockedGame[i]->isEnabled, 1) << i;
  }
  EXPECT_EQ(PickMiniGamesScreen->PriceLabel[0]->Class->Name, "BonusGamesPriceCantAfford");
  Look("chooser");
  // One gold short: the not-enough-gold window tells what is missing.
  Click(ChooserX(0), ChooserY(0));
  ASSERT_TRUE(IsOpen(LockedBonusGameScreen));
  EXPECT_EQ(LockedBonusGameScreen->Price->CurrText, "1");
  Frames(40);
  Look("not-enough-gold");
  HidePopUp(LockedBonusGameScreen);
  Frames(40);
  // A game without its screen yet neither sells nor opens (checked while one is left).
  CurrentProfile->Gold = 100000;
  const auto screens = MiniGameScreenGlobals();
  for (int i = 1; i < MiniGamesCount; ++i) {
    if (screens[i]) continue;
    Click(ChooserX(i), ChooserY(i));
    EXPECT_FALSE(IsOpen(PayForMiniGameScreen)) << i;
    EXPECT_FALSE(IsOpen(LockedBonusGameScreen)) << i;
    break;
  }
  // Exactly the price: the pay window; OK pays and saves, the chooser's lock goes.
  CurrentProfile->Gold = price;
  PickMiniGamesScreen->OnPrepare();
  EXPECT_EQ(PickMiniGamesScreen->PriceLabel[0]->Class->Name, "BonusGamesPrice");
  Click(ChooserX(0), ChooserY(0));
  ASSERT_TRUE(IsOpen(PayForMiniGameScreen));
  EXPECT_EQ(PayForMiniGameScreen->Price->CurrText, std::to_string(price));
  EXPECT_EQ(PayForMiniGameScreen->Games[0]->isEnabled, 1);
  EXPECT_EQ(PayForMiniGameScreen->Games[1]->isEnabled, 0);
  Frames(40);
  Look("pay");
  Click(960 - 160 + 48, 540 + 400 - 150 + 48);  // OK
  EXPECT_EQ(CurrentProfile->Gold, 0);
  EXPECT_EQ(CurrentProfile->MiniGamesUnlocked[0], 1);
  EXPECT_TRUE(plat::FileExists(CurrentProfile->GetProfileUrl()));
  Frames(40);
  EXPECT_FALSE(IsOpen(PayForMiniGameScreen));
  EXPECT_EQ(PickMiniGamesScreen->LockedGame[0]->isEnabled, 0);
  // Bought: the next click enters the game.
  Click(ChooserX(0), ChooserY(0));
  Settle();
  EXPECT_EQ(GetCurrScreen(), BlockPuzzleScreen);
  EXPECT_EQ(MiniGamesEntryMode, 0);
}

TEST_F(FrameTest, WinPaysItsRewardOnceAndBackFollowsWhereTheGameWasEntered) {
  StartToTitle(true, 10);
  // The help offer comes once per profile and game; OK opens the game's lesson.
  PickMiniGamesScreen->BackTo = MapScreen;
  MiniGamesEntryMode = 1;
  Go(BlockPuzzleScreen);
  EXPECT_EQ(question, "Would you like to see how to play?");
  ASSERT_TRUE(questionOk);
  questionOk();
  Frames(40);
  EXPECT_TRUE(IsOpen(MiniTutorialScreen));
  EXPECT_EQ(MiniTutorialScreen->CurrLessonInd, 0);
  EXPECT_EQ(MiniTutorialScreen->Lessons[0]->isEnabled, 1);
  EXPECT_EQ(MiniTutorialScreen->Lessons[1]->isEnabled, 0);
  Look("help");
  HidePopUp(MiniTutorialScreen);
  Frames(40);
  question.clear();
  Frames(10);
  EXPECT_TRUE(question.empty());
  // Won: the reward is paid as the window opens, and only once.
  Key('W');
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_EQ(CurrentProfile->Gold, 130);
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+120");
  {
    // Saved at once: quitting now keeps the reward.
    std::string saved;
    ASSERT_TRUE(plat::LoadText(CurrentProfile->GetProfileUrl(), saved));
    EXPECT_NE(saved.find("Gold = 130"), std::string::npos) << saved;
  }
  Look("win");
  MiniSummaryScreen->Prepare();
  EXPECT_EQ(CurrentProfile->Gold, 130);
  // Back: to the map, once; the next game entered from the chooser returns to the title.
  Click(960 + 64 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), MapScreen);
  EXPECT_FALSE(PickMiniGamesScreen->BackTo);
  Go(TitleScreen);
  Open(PickMiniGamesScreen);
  MiniGamesEntryMode = 0;
  Go(BlockPuzzleScreen);
  Key('L');
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniLoseScreen));
  EXPECT_EQ(MiniLoseScreen->Text->CurrText, "Lost");
  EXPECT_EQ(CurrentProfile->Gold, 130);
  // Replay from the lose window starts the game again.
  const int prepares = testGame->prepares;
  Click(960 - 160 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), BlockPuzzleScreen);
  EXPECT_EQ(testGame->prepares, prepares + 1);
  Key('L');
  Frames(40);
  Click(960 + 64 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
}

TEST_F(FrameTest, LeaveAndReplayQuestionsOfTheGameButtons) {
  StartToTitle(true);
  CurrentProfile->MiniGamesTutorialQuestion[0] = 1;
  struct Case {
    int mode;
    TAppScreenPtr* expected;
  };
  for (const Case& c : {Case{1, &MapScreen}, Case{0, &TitleScreen}}) {
    SCOPED_TRACE(c.mode);
    Go(BlockPuzzleScreen);
    MiniGamesEntryMode = c.mode;
    Click(1800 + 48, 40 + 48);  // Menu
    EXPECT_EQ(question, "Leave the game? Your progress in it will be lost.");
    ASSERT_TRUE(questionCancel);
    questionCancel();
    Frames(2);
    EXPECT_EQ(GetCurrScreen(), BlockPuzzleScreen);
    question.clear();
    Click(1800 + 48, 40 + 48);
    ASSERT_TRUE(questionOk);
    questionOk();
    Settle();
    EXPECT_EQ(GetCurrScreen(), *c.expected);
  }
  Go(BlockPuzzleScreen);
  const int prepares = testGame->prepares;
  Click(1700 + 48, 40 + 48);  // Replay
  EXPECT_EQ(question, "Start the game again?");
  ASSERT_TRUE(questionOk);
  questionOk();
  Settle();
  EXPECT_EQ(testGame->prepares, prepares + 1);
  // Help opens the game's lesson.
  Click(1600 + 48, 40 + 48);
  Frames(40);
  EXPECT_TRUE(IsOpen(MiniTutorialScreen));
}

// The black cover at the root of the win and lose windows darkens the game under them.
TEST_F(FrameTest, WinAndLoseWindowsDarkenTheGameUnderThem) {
  StartToTitle(true);
  CurrentProfile->MiniGamesTutorialQuestion[0] = 1;
  // The sum of RGB of the game's Menu button, outside the window's panel, read before the flip.
  auto brightness = std::make_shared<int>(-1);
  AddSystemDrawFunction([brightness] {
    std::vector<uint8_t> px;
    if (plat::GrabPixels(Px(1848), Py(88), 1, 1, px) && px.size() == 4) *brightness = px[0] + px[1] + px[2];
  });
  for (const char key : {'W', 'L'}) {
    SCOPED_TRACE(key);
    Go(BlockPuzzleScreen);
    Frames(1);
    const int bare = *brightness;
    ASSERT_GT(bare, 150);
    Key(key);
    Frames(60);
    ASSERT_TRUE(IsOpen(key == 'W' ? TAppPopUpPtr(MiniSummaryScreen) : TAppPopUpPtr(MiniLoseScreen)));
    // Faded in to 0.7: about 0.3 of the light is left.
    EXPECT_LT(*brightness, bare * 4 / 10);
    EXPECT_GT(*brightness, bare * 2 / 10);
    Click(960 + 64 + 48, 540 + 400 - 170 + 48);  // Menu
    Settle();
  }
}

TEST_F(FrameTest, UnlockOfferIsNeverMadeInTheTutorial) {
  StartToTitle(true, 100000);
  UnlockMiniScreen->SetGame(0);
  EXPECT_EQ(UnlockMiniScreen->Games[0]->isEnabled, 1);
  CurrentProfile->TutorialLevel = 2;
  EXPECT_FALSE(CanOfferMiniGameUnlock(CurrentProfile.get()));
  UnlockMiniScreen->UnlockBonusGame(0);
  EXPECT_EQ(CurrentProfile->MiniGamesUnlocked[0], 0);
  EXPECT_EQ(CurrentProfile->Gold, 100000);
  CurrentProfile->TutorialLevel = 0;
  EXPECT_TRUE(CanOfferMiniGameUnlock(CurrentProfile.get()));
  UnlockMiniScreen->UnlockBonusGame(0);
  EXPECT_EQ(CurrentProfile->MiniGamesUnlocked[0], 1);
  EXPECT_EQ(CurrentProfile->Gold, 100000 - MiniGamePrices[0]);
}

}  // namespace
