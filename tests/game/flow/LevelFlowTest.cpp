// The level flow: every FLOW_ operation as a row of starting position, action and the screen,
// position and level it leads to, through the real frame loop and the screen transition.
#include <functional>

#include "tests/game/flow/FlowFixture.h"

namespace {

// Drives a profile's FLOW_ operations and checks the screen, position and level they lead to. Each
// FlowCase row prepares a fresh profile, runs one action and lets the frame loop finish the
// transition before anything is compared. The fixture's SetPlayScreenLevel hook stores the level
// handed over in playLevel, which is then compared with a fresh load of the shipped file. The
// other tests cover the reset for a new game, the records kept after wins and a level that cannot
// load.
struct FlowCase {
  const char* name;
  std::function<void(TProfile&)> setUp;
  std::function<int(TProfile&)> action;
  const char* screen;  // the current screen after the transition
  int stage, level, tutorialLevel;
  std::string levelUrl;  // the level handed to the play screen ("" none)
  int result = 0;
};

using LevelFlowTest = FlowTest;

TEST_F(LevelFlowTest, OperationsLeadToTheirScreenAndLevel) {
  // Puts the profile at a position and gives that level a record with the wanted number of plays.
  // GetLevelData takes the level before the stage, and its result is used unchecked, so it has to
  // supply a record even for a new profile.
  auto played = [](int stage, int level, int times) {
    return [=](TProfile& p) {
      p.Stage = stage;
      p.Level = level;
      p.GetLevelData(level, stage, 1)->Played = times;
    };
  };
  auto tutorial = [](int n) { return [=](TProfile& p) { p.TutorialLevel = n; }; };
  // Leaves the profile as constructed; rows that set no position rely on it starting at stage 1,
  // level 1.
  auto none = [](TProfile&) {};
  // The rows for the next level show six levels to a stage: 2-6 leads to 3-1, while 20-6, the
  // last, stays where it is. The number of plays decides some rows: from 20-6 the diary goes to
  // the credits after two plays but to the play screen after one. A level can be handed over even
  // when another screen opens, as in the rows that end on the map after tutorial 4 and on the
  // credits.
  const FlowCase cases[] = {
      {"new game", none, [](TProfile& p) { p.FLOW_StartNewGame(); return 0; }, "MainGame", 1, 1, 1,
       TutorialLevelUrl(1)},
      {"tutorial 1 to 2", tutorial(1), [](TProfile& p) { return p.FLOW_NextLevel(1); }, "MainGame", 1, 1, 2,
       TutorialLevelUrl(2)},
      {"tutorial 3 to 4", tutorial(3), [](TProfile& p) { return p.FLOW_NextLevel(1); }, "MainGame", 1, 1, 4,
       TutorialLevelUrl(4)},
      {"tutorial 4 to the map", tutorial(4), [](TProfile& p) { return p.FLOW_NextLevel(1); }, "Map", 1, 1, 0,
       CampaignLevelUrl(1, 1)},
      {"next level within a stage", played(2, 3, 1), [](TProfile& p) { return p.FLOW_NextLevel(1); }, "Map", 2, 4,
       0, ""},
      {"next level across a stage end", played(2, 6, 1), [](TProfile& p) { return p.FLOW_NextLevel(1); }, "Map", 3,
       1, 0, ""},
      {"next level at the last level", played(20, 6, 1), [](TProfile& p) { return p.FLOW_NextLevel(1); }, "Map", 20,
       6, 0, ""},
      {"first win opens the diary", played(4, 2, 1), [](TProfile& p) { return p.FLOW_PlayFromSummary(1); }, "Diary",
       4, 2, 0, "", 1},
      {"a win again goes on to the map", played(4, 2, 2), [](TProfile& p) { return p.FLOW_PlayFromSummary(1); },
       "Map", 4, 3, 0, ""},
      {"summary in the tutorial", tutorial(2), [](TProfile& p) { return p.FLOW_PlayFromSummary(1); }, "MainGame", 1,
       1, 3, TutorialLevelUrl(3)},
      {"diary play", played(5, 5, 0), [](TProfile& p) { p.FLOW_PlayFromDiary(); return 0; }, "MainGame", 5, 5, 0,
       CampaignLevelUrl(5, 5)},
      {"diary play after the campaign twice: credits", played(20, 6, 2),
       [](TProfile& p) { p.FLOW_PlayFromDiary(); return 0; }, "Credits", 20, 6, 0, CampaignLevelUrl(20, 6)},
      {"diary play after the campaign once", played(20, 6, 1), [](TProfile& p) { p.FLOW_PlayFromDiary(); return 0; },
       "MainGame", 20, 6, 0, CampaignLevelUrl(20, 6)},
      {"diary level button", none, [](TProfile& p) { p.FLOW_PlayLevelFromDiary(7, 3); return 0; }, "MainGame", 7, 3,
       0, CampaignLevelUrl(7, 3)},
      {"map marker", none, [](TProfile& p) { p.FLOW_PlayLevelFromMap(9, 6); return 0; }, "MainGame", 9, 6, 0,
       CampaignLevelUrl(9, 6)},
      {"restart reloads the shipped level", played(6, 1, 0), [](TProfile& p) { p.FLOW_RestartLevel(); return 0; },
       "MainGame", 6, 1, 0, CampaignLevelUrl(6, 1)},
      {"continue into the play screen", [](TProfile& p) { p.Stage = 8; p.Screen = MainGameScreen; },
       [](TProfile& p) { p.FLOW_ContinueGame(); return 0; }, "MainGame", 8, 1, 0, CampaignLevelUrl(8, 1)},
      {"continue into the map", [](TProfile& p) { p.Screen = MapScreen; },
       [](TProfile& p) { p.FLOW_ContinueGame(); return 0; }, "Map", 1, 1, 0, ""},
      {"skip the tutorial", tutorial(2), [](TProfile&) { TProfile::GoSkipTutorialFunc(); return 0; }, "Map", 1, 1, 0,
       ""},
      {"next tutorial button", tutorial(2), [](TProfile&) { TProfile::GoNextTutorialFunc(); return 0; }, "MainGame",
       1, 1, 3, TutorialLevelUrl(3)},
      {"previous tutorial button at the first", tutorial(1),
       [](TProfile&) { TProfile::GoPrevTutorialFunc(); return 0; }, "MainGame", 1, 1, 1, TutorialLevelUrl(1)},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the title screen with no level, so nothing left by the row before can
    // make a check pass.
    ChangeScreenInstantly(TitleScreen);
    playLevel = nullptr;
    // The tutorial button functions take no profile, so the one under test must be the current one
    // before the action runs.
    CurrentProfile = std::make_shared<TProfile>();
    TProfile& p = *CurrentProfile;
    p.Name = "ANNA";
    c.setUp(p);
    EXPECT_EQ(c.action(p), c.result);
    // The action only starts the change of screen; the name is compared once the transition has
    // ended.
    RunFrames();
    EXPECT_EQ(GetCurrScreenName(), c.screen);
    EXPECT_EQ(p.Stage, c.stage);
    EXPECT_EQ(p.Level, c.level);
    EXPECT_EQ(p.TutorialLevel, c.tutorialLevel);
    if (c.levelUrl.empty()) {
      EXPECT_FALSE(playLevel);
    } else {
      ASSERT_TRUE(playLevel);
      // The play screen must get the very object the profile holds, not an equal copy, so that
      // progress made in play is seen by the profile.
      EXPECT_EQ(playLevel, p.CurrLevel);
      // Loaded anew, so the comparison shows the level is in its shipped layout.
      const TVarnelsLevelPtr shipped = LoadVarnelsLevelFile(c.levelUrl);
      ASSERT_TRUE(shipped);
      EXPECT_EQ(playLevel->Rows, shipped->Rows);
      EXPECT_EQ(playLevel->Cols, shipped->Cols);
      EXPECT_EQ(playLevel->ColorsIndex, shipped->ColorsIndex);
    }
    // Moving on unlocks the level moved to.
    if (std::string(c.name).rfind("next level", 0) == 0) EXPECT_EQ(p.isLevelUnlocked(c.level, c.stage), 1);
  }
}

TEST_F(LevelFlowTest, ANewGameResetsTheRunAndKeepsThePlayer) {
  CurrentProfile = std::make_shared<TProfile>();
  TProfile& p = *CurrentProfile;
  p.Name = "ANNA";
  // Each field gets a value that differs from a new profile's, so the checks can tell what was
  // reset from what was kept.
  p.Mode = 1;
  p.CurrChar = 4;
  p.Gold = 500;
  p.Stage = 7;
  p.MiniGamesUnlocked.fill(1);
  p.MiniGamesQuestion.fill(1);
  p.Stats.fill(9);
  p.GetLevelData(3, 7, 1)->Played = 2;
  p.AwaitingAwards.push_back(std::make_shared<TAward>());
  p.FLOW_StartNewGame();
  EXPECT_EQ(p.Gold, 0);
  EXPECT_EQ(p.Mode, 1);
  EXPECT_EQ(p.CurrChar, 4);
  EXPECT_EQ(p.MiniGamesUnlocked, (std::array<int, MiniGamesCount>{}));
  // The question flags outlive a new game, although the unlocked flags filled beside them are
  // cleared.
  EXPECT_EQ(p.MiniGamesQuestion[0], 1);
  EXPECT_EQ(p.Stats, (std::array<int, ProfileStatsCount>{}));
  EXPECT_TRUE(p.AwaitingAwards.empty());
  // The record of stage 7, level 3 is gone and only the one for the first level remains.
  ASSERT_EQ(p.Levels.size(), 1u);
  EXPECT_EQ(p.Levels[0]->ToString(), "1 1 0 0 0 0 1");
}

TEST_F(LevelFlowTest, AWonLevelKeepsItsBestResultsAndUnlocksTheNext) {
  TProfile p;
  p.Stage = 4;
  p.Level = 6;
  p.CurrLevel = LoadVarnelsLevelFile(CampaignLevelUrl(4, 6));
  ASSERT_TRUE(p.CurrLevel);
  struct Win {
    int starsLost, score;
    int stars, cash, played;
  };
  // Stars are 3 less the stars lost, and the best of stars and score are kept apart. The second
  // win raises the stars from 1 to 3 but its score of 20 leaves the cash at 50; the third is worth
  // 2 stars, so 3 stays, while 70 replaces 50. Played counts every win.
  for (const Win& w : {Win{2, 50, 1, 50, 1}, Win{0, 20, 3, 50, 2}, Win{1, 70, 3, 70, 3}}) {
    p.CurrLevel->StarsLost = w.starsLost;
    p.CurrLevel->Score = w.score;
    const TProfileLevelPtr r = p.FLOW_UpdateLevelData();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Stars, w.stars);
    EXPECT_EQ(r->Cash, w.cash);
    EXPECT_EQ(r->Played, w.played);
  }
  EXPECT_EQ(p.isLevelUnlocked(1, 5), 1);  // level 6 opens the next stage
  p.CountStats();
  // The total takes the level's best result once, not the sum of its three wins, 1 + 3 + 2.
  EXPECT_EQ(p.Stars, 3);
  EXPECT_EQ(p.Stats[STAT_Stars], 3);
  // After the campaign's last level a record of stage 21 marks its end.
  p.Stage = 20;
  // Level is still 6, so this is a win at 20-6 and the next position is 21-1. The loaded level is
  // still that of 4-6: the record follows the profile's position.
  ASSERT_TRUE(p.FLOW_UpdateLevelData());
  EXPECT_EQ(p.isLevelUnlocked(1, 21), 1);
  EXPECT_EQ(p.GetMaxStage(), 21);
  // No records in the tutorial.
  p.TutorialLevel = 2;
  EXPECT_FALSE(p.FLOW_UpdateLevelData());
  // A played record is unlocked as soon as a look-up walks past it.
  TProfile q;
  q.Levels.push_back(std::make_shared<TProfileLevel>());
  // The text gives the stage first, then the level: this is stage 2, level 3. The look-up below
  // takes them the other way round.
  q.Levels[0]->FromString("2 3 1 10 0 1 0");
  EXPECT_EQ(q.isLevelUnlocked(3, 2), 1);
  q.AddGold(25);
  q.PayGold(5);
  EXPECT_EQ(q.Gold, 20);
  // Paying lowers the gold to 20 but leaves the total earned at 25.
  EXPECT_EQ(q.Stats[STAT_CashEarned], 25);
}

TEST_F(LevelFlowTest, ALevelThatCannotLoadLeavesTheScreenAlone) {
  CurrentProfile = std::make_shared<TProfile>();
  CurrentProfile->Stage = 99;  // no such level file
  CurrentProfile->FLOW_PlayFromMap();
  // With no transition running, this returns after a single frame.
  RunFrames();
  EXPECT_EQ(GetCurrScreenName(), "Title");
  // A failed load must not reach the play screen either, so the hook was never called with a
  // level.
  EXPECT_FALSE(playLevel);
}

}  // namespace
