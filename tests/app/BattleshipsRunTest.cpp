// The real game headless, played through the input feed: a fixture profile buys battleships in
// the chooser with its gold, places its fleet at random in the start window and sinks the enemy
// fleet with the game's random choices fixed by "APP_RANDOM_SEED"; the reward is paid once and
// saved when the player quits from the title.
#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/files/BlockFile.h"
#include "game/minigames/battleships/BattleshipsModel.h"
#include "platform/Clock.h"
#include "tests/app/GameProcess.h"

namespace {

constexpr int kSeed = 4242;
// Where the shipped scene puts the enemy sea: the game object at (960, 560), the seas 440 apart.
constexpr int kEnemyX = 960 - 220 - 17 * 42, kEnemyY = 560 - 17 * 42 / 2;

class BattleshipsRunTest : public GameProcessTest {
 protected:
  std::string userDir_;
  const std::string id_ = "83-69-65";  // "SEA"

  void SetUp() override {
    GameProcessTest::SetUp();
    userDir_ = UserDir();
    ASSERT_TRUE(PrepareScriptedRun());
    // Past the tutorial, 500 gold, the help offer of battleships already made.
    ASSERT_TRUE(SaveFixtureProfile(id_, "SEA",
                                   "\tGold = 500\n\tLevel = 1\n\tStage = 2\n\tTutorialLevel = "
                                   "0\n\tMiniGamesTutorialQuestion = \"0 0 0 1 0 0 0 0 0\"\n",
                                   "Log{\n\tLevel = \"1 1 0 0 0 0 1\"\n}\n"));
  }

  static std::string ClickAt(int x, int y, int after) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ndown 1\nwait 2\nup 1\nwait " +
           std::to_string(after) + "\n";
  }

  // The battle the game will play with the seed: the enemy's ship cells in order, and the shots
  // the player has in each of its turns, found by playing the rules with the same random draws
  // (the player's fleet placed twice, at entry and by the Random button; then the enemy's).
  static bool PlanBattle(std::vector<TBattleshipCell>& targets, std::vector<int>& shotsPerTurn) {
    plat::FakeClock clock;
    plat::SetClock(&clock);
    SeedRnd(kSeed);
    TBattleshipsModel model;
    model.InitPlayerField();
    model.RandomizeShips(BattleshipPlayer);
    model.PrepareGame();
    for (const TBattleship& s : model.Ships())
      if (s.Side == BattleshipComputer)
        for (int k = 0; k < s.Size; ++k) targets.push_back(s.Part(k));
    size_t next = 0;
    bool wasPlayer = false;
    TMiniGameEvent end = TMiniGameEvent::None;
    for (int frame = 0; frame < 200000 && end == TMiniGameEvent::None; ++frame) {
      clock.Advance(17);
      if (model.IsPlayerMove() && !wasPlayer) shotsPerTurn.push_back(model.MovesLeft());
      wasPlayer = model.IsPlayerMove();
      TBattleshipsInput in;
      if (model.IsPlayerMove() && model.MovesLeft() > 0 && next < targets.size()) {
        const TBattleshipField& f = model.Field(BattleshipComputer);
        in = {f.x + targets[next].c * 42 + 21, f.y + targets[next].r * 42 + 21, true};
        ++next;
      }
      end = model.Update(in);
    }
    plat::SetClock(nullptr);
    return end == TMiniGameEvent::Won;
  }
};

TEST_F(BattleshipsRunTest, BoughtWithGoldArrangedAtRandomAndWonTheRewardIsPaidOnceAndSaved) {
  std::vector<TBattleshipCell> targets;
  std::vector<int> shots;
  ASSERT_TRUE(PlanBattle(targets, shots));
  ASSERT_EQ(targets.size(), 40u);
  // The title, the chooser's "Bonus games", battleships (price 400), OK to buy, battleships again.
  std::string feed = "screen Title\nwait 400\n" + ClickAt(1310, 722, 60) + ClickAt(540, 555, 60) +
                     ClickAt(848, 838, 60) + ClickAt(540, 555, 200);
  // The start window: Random, then Play.
  feed += ClickAt(1330, 712, 20) + ClickAt(1330, 872, 80);
  // Each turn the player fires its shots at the enemy's ships, then waits out its balls and the
  // enemy's whole turn (four balls of 40 frames at most).
  size_t next = 0;
  for (const int n : shots) {
    for (int i = 0; i < n && next < targets.size(); ++i, ++next)
      feed += ClickAt(kEnemyX + targets[next].c * 42 + 21, kEnemyY + targets[next].r * 42 + 21, 6);
    feed += "wait 260\n";
  }
  // The win window's Menu back to the title, then Quit, confirmed.
  feed += "wait 60\n" + ClickAt(1072, 818, 150) + "key 27\nwait 50\nkey 13\n";
  EXPECT_TRUE(PlayFeedToQuit(feed, {{"APP_RANDOM_SEED", std::to_string(kSeed)}}, 280));
  const TBlockFilePtr profile = SavedProfile(id_);
  ASSERT_TRUE(profile);
  // 500 - 400 for the game + 250 for the win, once.
  EXPECT_EQ(GetBlockInt(profile, "Data::Gold"), 350);
  EXPECT_EQ(GetBlockString(profile, "Data::MiniGames"), "0 0 0 1 0 0 0 0 0");
}

}  // namespace
