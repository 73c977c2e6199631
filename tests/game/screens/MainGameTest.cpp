// The play screen in the real frame loop on the shipped data: a fixture profile starts a level
// through the level flow, the pointer and buttons go through the input path. The intro, the
// clock, the combo, mistakes and the loss, the win, hints.
#include <algorithm>

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/AwardToast.h"
#include "game/screens/GameMenus.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/MainGame.h"
#include "game/screens/Summary.h"
#include "game/startup/Startup.h"
#include "platform/ImageCodec.h"
#include "tests/game/screens/PlayScreenFixture.h"

namespace {

class MainGameTest : public PlayScreenTest {
 protected:
  std::string ProfileName() const override { return "TESTER"; }
  int ProfileGold() const override { return 10; }
  // Plays (stage, level) from the map and runs the frames until the play starts.
  void StartLevel(int stage, int level) {
    CurrentProfile->FLOW_PlayLevelFromMap(stage, level);
    for (int frame = 0; frame < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frame)
      Frame();
    ASSERT_EQ(game->State, PLAY_GAME);
  }
  void PointAt(int r, int c) {
    const TVarnelsTilePtr t = L().TileAt(L().CurrColor, r, c);
    MoveLetterboxMouse(t->x + t->Width() / 2.0f, t->y + t->Width() / 2.0f);
  }
  void Click(int button = 1) {
    plat::PostInputEvent({plat::InputEvent::ButtonDown, button, 0, 0});
    Frame();
    plat::PostInputEvent({plat::InputEvent::ButtonUp, button, 0, 0});
    Frame();
  }
  void ClickCell(int r, int c, int tool) {
    game->Logic->SetCurrHand(tool);
    PointAt(r, c);
    Frame();
    Click();
  }
  // A click in the middle of a widget.
  void ClickObject(const TGameObjectPtr& obj) {
    ASSERT_TRUE(obj);
    MoveLetterboxMouse(obj->x + obj->Dim.w / 2, obj->y + obj->Dim.h / 2);
    Frame();
    Click();
  }
  // Clicks every hidden coloured cell with the hand until the play ends.
  void RevealTheRestByClicks() {
    int r, c;
    for (int guard = 0; guard < 2000 && game->State == PLAY_GAME; ++guard) {
      if (FindHidden(1, r, c)) {
        ClickCell(r, c, VarnelsHand);
      } else {
        Frame();  // the colour panel passes play to the next unfinished colour
      }
    }
  }
  // Frames until no reveal animation runs.
  void Settle() {
    for (int i = 0; i < 300 && (game->Logic->isCoverAnimating || game->isAnyTileAnimating()); ++i) Frame();
  }
  // A cell of the current layer that is coloured (want = 1) or empty (want = 0) and hidden.
  bool FindHidden(int want, int& r, int& c) {
    for (r = 0; r < L().Rows; ++r)
      for (c = 0; c < L().Cols; ++c) {
        const auto t = L().TileAt(L().CurrColor, r, c);
        if (!t->isUncovered && t->isColor() == want && !IsVarnelsCellRevealedColor(r, c)) return true;
      }
    return false;
  }
};

TEST_F(MainGameTest, IntroThenPlayWithTheClockRunningOnlyInPlay) {
  CurrentProfile->FLOW_PlayLevelFromMap(1, 1);
  ASSERT_TRUE(game->Level);
  int frames = 0;
  for (; frames < 1500 && !(GetCurrScreen() == MainGameScreen && game->State == PLAY_GAME); ++frames) {
    Frame();
    if (GetCurrScreen() == MainGameScreen && game->State == PLAY_BEGIN) {
      EXPECT_EQ(L().Seconds, 0);
      EXPECT_EQ(L().Minutes, 0);
    }
  }
  ASSERT_EQ(game->State, PLAY_GAME);
  EXPECT_TRUE(TileFantomList.empty());
  EXPECT_EQ(CurrentProfile->Screen, MainGameScreen);
  for (int i = 0; i < 200; ++i) Frame();  // a little over three seconds
  EXPECT_GE(L().Seconds, 2);
  EXPECT_LE(L().Seconds, 4);
}

TEST_F(MainGameTest, ComboPaysThenDecaysOverFramesToOne) {
  StartLevel(1, 1);
  EXPECT_EQ(game->Counter, 1);
  int r, c;
  ASSERT_TRUE(FindHidden(1, r, c));
  ClickCell(r, c, VarnelsHand);
  Settle();
  EXPECT_EQ(L().Score, 1);
  EXPECT_EQ(game->Counter, 3);
  // Each 7 s window without a reveal lowers it by one, down to 1.
  std::vector<int> seen;
  for (int i = 0; i < 60 * 25; ++i) {
    Frame();
    if (seen.empty() || seen.back() != game->Counter) seen.push_back(game->Counter);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  ASSERT_TRUE(FindHidden(1, r, c));
  ClickCell(r, c, VarnelsHand);
  Settle();
  EXPECT_EQ(L().Score, 2);
}

TEST_F(MainGameTest, MistakesUpToTheLimitGoOnAndOneMoreLoses) {
  StartLevel(1, 1);
  const int limit = L().MaxMistakes;
  int r, c;
  for (int m = 1; m <= limit + 1; ++m) {
    ASSERT_TRUE(FindHidden(0, r, c)) << m;
    ClickCell(r, c, VarnelsHand);
    EXPECT_EQ(L().Mistakes, m);
    Settle();
    Frame();
    if (m <= limit) EXPECT_EQ(game->State, PLAY_GAME) << m;
  }
  EXPECT_EQ(game->State, PLAY_LOSE);
  for (int i = 0; i < 40; ++i) Frame();
  Look("play-3-lose");
  EXPECT_EQ(L().StarsLost, limit + 1);
  // The loss animation runs to its end; no win follows.
  for (int i = 0; i < 600; ++i) {
    Frame();
    EXPECT_NE(game->State, PLAY_WIN);
  }
}

TEST_F(MainGameTest, SolvingEveryCellByClicksWinsAndNeverLoses) {
  StartLevel(1, 1);
  int r, c;
  for (int guard = 0; guard < 2000 && game->State == PLAY_GAME; ++guard) {
    if (guard == 6) Look("play-1");
    if (FindHidden(1, r, c)) {
      ClickCell(r, c, VarnelsHand);
    } else {
      Frame();  // the colour panel passes play to the next unfinished colour
    }
    EXPECT_NE(game->State, PLAY_LOSE);
  }
  EXPECT_EQ(game->State, PLAY_WIN);
  Look("play-2-win");
  EXPECT_EQ(L().Mistakes, 0);
  EXPECT_GT(L().Score, 0);
  for (int i = 0; i < 300; ++i) {
    Frame();
    EXPECT_NE(game->State, PLAY_LOSE);
  }
}

TEST_F(MainGameTest, SummaryPaysOnceCountsAndTheWonLevelIsNotResumed) {
  StartLevel(1, 1);
  int r, c;
  // One mistake on the way (hammer on a coloured cell).
  ASSERT_TRUE(FindHidden(1, r, c));
  ClickCell(r, c, VarnelsHammer);
  Settle();
  ASSERT_EQ(L().Mistakes, 1);
  RevealTheRestByClicks();
  ASSERT_EQ(game->State, PLAY_WIN);
  const int score = L().Score;
  ASSERT_GT(score, 0);
  for (int i = 0; i < 600 && !MainGameScreen->isPopUp(SummaryScreen); ++i) Frame();
  ASSERT_TRUE(MainGameScreen->isPopUp(SummaryScreen));
  for (int i = 0; i < 30; ++i) Frame();
  Look("summary-0");
  for (int i = 0; i < 90; ++i) Frame();
  Look("summary");
  TProfile& p = *CurrentProfile;
  EXPECT_EQ(p.Gold, 10 + score);
  EXPECT_EQ(p.Stats[STAT_CashEarned], score);
  EXPECT_EQ(p.Stats[STAT_LevelsWithNoMistakes], 0);
  EXPECT_EQ(p.Stats[STAT_LevelsWith4or5Mistakes], 0);
  const auto record = p.GetLevelData(1, 1, 0);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Played, 1);
  EXPECT_EQ(record->Stars, 2);
  EXPECT_EQ(record->Cash, score);
  auto* summary = dynamic_cast<TSummary*>(SummaryScreen.get());
  ASSERT_TRUE(summary);
  ASSERT_TRUE(summary->LevelHandle);
  EXPECT_EQ(summary->LevelHandle->Children().size(), 1u);
  // The mini picture has morphed into its box.
  auto* mini = dynamic_cast<TSummaryLevel*>(summary->LevelHandle->Children()[0].get());
  ASSERT_TRUE(mini);
  EXPECT_EQ(mini->Per, 1.0f);
  // Quitting here keeps no level to continue: the next run cannot win and pay it again.
  EXPECT_FALSE(p.CurrLevel);
  EXPECT_NE(p.Screen, MainGameScreen);
  EXPECT_FALSE(plat::FileExists(p.GetProfileLevelUrl()));
  const int gold = p.Gold;
  SaveProfiles();  // what quitting does
  ResetProfilesForTests();
  LoadProfiles();
  ASSERT_EQ(ProfilesList.size(), 1u);
  EXPECT_EQ(ProfilesList[0]->Gold, gold);
  EXPECT_FALSE(ProfilesList[0]->CurrLevel);
  EXPECT_FALSE(ProfilesList[0]->isContinueAvailable() && ProfilesList[0]->Screen == MainGameScreen);
}

TEST_F(MainGameTest, AFlawlessWinGivesItsAwardOnTheSummarysToast) {
  StartLevel(1, 1);
  RevealTheRestByClicks();
  ASSERT_EQ(game->State, PLAY_WIN);
  for (int i = 0; i < 600 && !MainGameScreen->isPopUp(SummaryScreen); ++i) Frame();
  ASSERT_TRUE(MainGameScreen->isPopUp(SummaryScreen));
  TProfile& p = *CurrentProfile;
  EXPECT_EQ(p.Stats[STAT_LevelsWithNoMistakes], 1);
  // The summary's award (one level with no mistakes) is given there, not on the next play.
  std::shared_ptr<TGiveAwardObject> toast;
  for (int i = 0; i < 60 && !(toast && toast->isEnabled); ++i) {
    Frame();
    toast = GetAwardToast();
  }
  ASSERT_TRUE(toast);
  EXPECT_TRUE(toast->isEnabled);
  EXPECT_EQ(toast->Parent, SummaryScreen.get());
  for (int i = 0; i < 60; ++i) Frame();
  Look("summary-award");
  for (int i = 0; i < 340; ++i) Frame();
  ASSERT_FALSE(p.Awards.empty());
  EXPECT_EQ(p.Awards.back()->id, 14);
  EXPECT_TRUE(p.AwaitingAwards.empty());
}

TEST_F(MainGameTest, SummaryReplayAsksFirst) {
  StartLevel(1, 1);
  RevealTheRestByClicks();
  for (int i = 0; i < 600 && !MainGameScreen->isPopUp(SummaryScreen); ++i) Frame();
  auto* summary = dynamic_cast<TSummary*>(SummaryScreen.get());
  ASSERT_TRUE(summary && summary->ButtonRestart);
  for (int i = 0; i < 60; ++i) Frame();
  // Cancel keeps the summary; OK plays the level again.
  for (const bool ok : {false, true}) {
    ClickObject(summary->ButtonRestart);
    for (int i = 0; i < 40 && !MainGameScreen->isPopUp(InfoScreen); ++i) Frame();
    ASSERT_TRUE(MainGameScreen->isPopUp(InfoScreen));
    EXPECT_EQ(InfoScreen->Text->CurrText, summary->GetTxt(121));
    ClickObject(ok ? InfoScreen->Button_Ok : InfoScreen->Button_Cancel);
    for (int i = 0; i < 60; ++i) Frame();
    if (!ok) {
      EXPECT_TRUE(MainGameScreen->isPopUp(SummaryScreen));
      EXPECT_NE(game->State, PLAY_GAME);
    }
  }
  for (int i = 0; i < 1500 && game->State != PLAY_GAME; ++i) Frame();
  EXPECT_EQ(game->State, PLAY_GAME);
  EXPECT_FALSE(MainGameScreen->isPopUp(SummaryScreen));
}

TEST_F(MainGameTest, SummaryOffersAnAffordableMiniGameOnceAndPlaysItAfterThePurchase) {
  CurrentProfile->Gold = 1000;
  StartLevel(1, 1);
  RevealTheRestByClicks();
  for (int i = 0; i < 600 && !MainGameScreen->isPopUp(SummaryScreen); ++i) Frame();
  auto* summary = dynamic_cast<TSummary*>(SummaryScreen.get());
  ASSERT_TRUE(summary && summary->ButtonPlay);
  for (int i = 0; i < 60; ++i) Frame();
  TProfile& p = *CurrentProfile;
  const int gold = p.Gold;
  // Play on: the first game in index order that the player can afford is offered.
  ClickObject(summary->ButtonPlay);
  for (int i = 0; i < 40 && !MainGameScreen->isPopUp(UnlockMiniScreen); ++i) Frame();
  ASSERT_TRUE(MainGameScreen->isPopUp(UnlockMiniScreen));
  EXPECT_EQ(UnlockMiniScreen->CurrGame, 0);
  EXPECT_EQ(p.MiniGamesQuestion[0], 1);
  for (int i = 0; i < 40; ++i) Frame();
  ClickObject(UnlockMiniScreen->ButtonOK);
  EXPECT_EQ(p.MiniGamesUnlocked[0], 1);
  EXPECT_EQ(p.Gold, gold - MiniGamePrice(0));
  // Then the question whether to play it now: yes enters the game from the summary.
  for (int i = 0; i < 40 && !MainGameScreen->isPopUp(InfoScreen); ++i) Frame();
  ASSERT_TRUE(MainGameScreen->isPopUp(InfoScreen));
  EXPECT_EQ(InfoScreen->Text->CurrText, summary->GetTxt(122));
  for (int i = 0; i < 40; ++i) Frame();
  ClickObject(InfoScreen->Button_Ok);
  for (int i = 0; i < 600 && GetCurrScreen() != BlockPuzzleScreen; ++i) Frame();
  EXPECT_EQ(GetCurrScreen(), BlockPuzzleScreen);
  EXPECT_EQ(MiniGamesEntryMode, 2);
  EXPECT_EQ(PickMiniGamesScreen->BackTo, MapScreen);
  EXPECT_EQ(p.MiniGamesUnlockAnimShowed[0], 1);
  EXPECT_EQ(p.Screen, DiaryScreen);
  // The same game is never offered again: the next affordable one would be.
  summary->WasChecked = 0;
  EXPECT_EQ(summary->CheckMiniGamesUnlock(nullptr, nullptr), 1);
  EXPECT_EQ(SummaryMiniGameIndex, 1);
}

TEST_F(MainGameTest, TheMenuButtonOpensTheInGameMenuAndTheSwitchDrawsDots) {
  StartLevel(1, 1);
  ASSERT_TRUE(game->ButtonMenu);
  for (int i = 0; i < 30; ++i) Frame();
  Look("play-menu-button");
  ClickObject(game->ButtonMenu);
  for (int i = 0; i < 40 && !MainGameScreen->isPopUp(InGameMenuScreen); ++i) Frame();
  ASSERT_TRUE(MainGameScreen->isPopUp(InGameMenuScreen));
  for (int i = 0; i < 30; ++i) Frame();
  ClickObject(InGameMenuScreen->ButtonResume);
  for (int i = 0; i < 60 && MainGameScreen->isPopUp(InGameMenuScreen); ++i) Frame();
  EXPECT_FALSE(MainGameScreen->isPopUp(InGameMenuScreen));
  EXPECT_EQ(game->State, PLAY_GAME);
  // The dots switch: one of its two buttons shows at a time, each click swaps them.
  ASSERT_TRUE(game->OptionOn && game->OptionOff);
  for (const bool dots : {true, false}) {
    const TGameObjectPtr shown = game->OptionOn->isEnabled ? game->OptionOn : game->OptionOff;
    ClickObject(shown);
    Frame();
    EXPECT_EQ(CurrentProfile->isDrawDotsInsteadOfColors != 0, dots);
    EXPECT_EQ(game->OptionOff->isEnabled != 0, dots);
    EXPECT_EQ(game->OptionOn->isEnabled != 0, !dots);
  }
}

TEST_F(MainGameTest, LosePopUpRestartsTheLevelAfresh) {
  StartLevel(1, 1);
  int r, c;
  for (int m = 0; m <= L().MaxMistakes; ++m) {
    ASSERT_TRUE(FindHidden(0, r, c));
    ClickCell(r, c, VarnelsHand);
    Settle();
  }
  for (int i = 0; i < 900 && !MainGameScreen->isPopUp(LoseScreen); ++i) Frame();
  ASSERT_TRUE(MainGameScreen->isPopUp(LoseScreen));
  EXPECT_EQ(CurrentProfile->Gold, 10);  // a loss pays nothing
  for (int i = 0; i < 60; ++i) Frame();
  Look("lose");
  auto* lose = dynamic_cast<TLoseLevel*>(LoseScreen.get());
  ASSERT_TRUE(lose && lose->ButtonRestart);
  MoveLetterboxMouse(lose->ButtonRestart->x + 200, lose->ButtonRestart->y + 45);
  Frame();
  Click();
  for (int i = 0; i < 1500 && !(game->State == PLAY_GAME && !MainGameScreen->isPopUp(LoseScreen)); ++i) Frame();
  EXPECT_EQ(game->State, PLAY_GAME);
  EXPECT_EQ(L().Mistakes, 0);
  EXPECT_EQ(L().StarsLost, 0);
}

TEST(SummaryLevelTest, CellsFitTheBoxBothWays) {
  const struct {
    int cols, rows;
    float w, h, cell;
  } cases[] = {{10, 15, 300, 300, 20}, {15, 10, 300, 300, 20}, {10, 10, 300, 200, 20}, {5, 5, 300, 300, 60}};
  for (const auto& k : cases) {
    TVarnelsLevel level;
    level.InitColors(1);
    level.SetSettings(1, 1, k.rows, k.cols);
    const auto s = BuildSummaryLevel(level, 500, 400, k.w, k.h);
    EXPECT_FLOAT_EQ(s->Size[1], k.cell) << k.cols << "x" << k.rows;
    // The picture is centred on the box.
    EXPECT_FLOAT_EQ(s->Tab[0][0].x2, 500 - k.cols * k.cell / 2);
    EXPECT_FLOAT_EQ(s->Tab[0][0].y2, 400 - k.rows * k.cell / 2);
  }
}

TEST_F(MainGameTest, HintsSendUpToTwoAndRevealOnArrival) {
  StartLevel(1, 1);
  struct Case {
    const char* name;
    int hints;
    int leaveHidden;  // coloured cells left hidden in all layers (-1: all)
    int flying;
  } cases[] = {{"plenty", 3, -1, 2}, {"no hints", 0, -1, 0}, {"one left", 1, 1, 1}, {"none left", 1, 0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    StartLevel(1, 1);
    L().Hints = k.hints;
    if (k.leaveHidden >= 0) {
      // Reveal all but leaveHidden coloured cells through the rules.
      std::vector<TVarnelsTilePtr> all = game->Logic->GetAllUncoveredTiles();
      for (size_t i = static_cast<size_t>(k.leaveHidden); i < all.size(); ++i) all[i]->ClearProperlyNice();
      Settle();
      Frame();
    }
    const int before = L().Hints;
    const auto hidden = game->Logic->GetAllUncoveredTiles().size();
    // The hint button, clicked as a player would.
    const auto button = game->ButtonHint;
    ASSERT_TRUE(button);
    MoveLetterboxMouse(button->x + 60, button->y + 60);
    Frame();
    Click();
    EXPECT_EQ(game->HintDisplayer->FlyingHints.size(), static_cast<size_t>(k.flying));
    EXPECT_EQ(L().Hints, before - (k.flying > 0 ? 1 : 0));
    EXPECT_EQ(game->State, k.flying ? PLAY_HINT : (k.leaveHidden == 0 ? game->State : PLAY_GAME));
    // Nothing is revealed before arrival; all of them after.
    EXPECT_EQ(game->Logic->GetAllUncoveredTiles().size(), hidden);
    for (int i = 0; i < 200 && game->State == PLAY_HINT; ++i) Frame();
    EXPECT_NE(game->State, PLAY_HINT);
    Settle();
    EXPECT_EQ(game->Logic->GetAllUncoveredTiles().size(), hidden - static_cast<size_t>(k.flying));
  }
}

}  // namespace
