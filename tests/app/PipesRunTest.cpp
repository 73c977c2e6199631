// The real game headless with a fixed seed, played through the input feed: a fixture profile
// buys pipes in the chooser with gold, turns the route's pieces into place, the win window pays
// 100 gold once, Back leads to the title and the confirmed quit saves the profile.
#include <cstdio>
#include <string>

#include "engine/core/base/Maths.h"
#include "engine/core/files/BlockFile.h"
#include "game/minigames/pipes/PipesModel.h"
#include "tests/app/GameProcess.h"

namespace {

constexpr uint32_t kSeed = 4242;

class PipesRunTest : public GameProcessTest {
 protected:
  std::string userDir_;
  const std::string id_ = "80-73-80";  // "PIP"

  void SetUp() override {
    GameProcessTest::SetUp();
    userDir_ = UserDir();
    ASSERT_TRUE(PrepareScriptedRun());
    // Past the tutorial with 300 gold; the help offer of pipes was made already.
    ASSERT_TRUE(SaveFixtureProfile(
        id_, "PIP", "\tGold = 300\n\tLevel = 1\n\tStage = 1\n\tMiniGamesTutorialQuestion = \"0 0 0 0 0 0 1 0 0\"\n",
        "Log{\n\tLevel = \"1 1 0 0 0 0 1\"\n}\n"));
  }
  static std::string ClickAt(int x, int y, int button, int after) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ndown " + std::to_string(button) +
           "\nwait 2\nup " + std::to_string(button) + "\nwait " + std::to_string(after) + "\n";
  }
  // The clicks that turn the route of the seed's board into place, made on the same board here
  // (the game starts every board from the fixed seed); none once the board connects.
  static std::string RouteClicks(int& clicks) {
    SeedRnd(kSeed);
    TPipesModel model;
    model.NewGame();
    std::string feed;
    clicks = 0;
    const auto route = model.Maze().Route;
    for (size_t i = 1; i + 1 < route.size() && model.GameState() == 1; ++i) {
      const TMazePoint p = route[i];
      const int x = 88 + p.c * PipeTileSize + PipeTileSize / 2, y = 138 + p.r * PipeTileSize + PipeTileSize / 2;
      while (model.Tile(p.r, p.c).Block.Dir != 0 && model.GameState() == 1) {
        const int button = model.Tile(p.r, p.c).Block.Dir == 1 ? 2 : 1;
        model.Click(p.r, p.c, button == 1 ? 1 : -1);
        feed += ClickAt(x, y, button, 2);
        ++clicks;
      }
    }
    EXPECT_EQ(model.GameState(), 2);
    return feed;
  }
};

TEST_F(PipesRunTest, PipesBoughtWithGoldAndPlayedToAWinPayItsRewardOnce) {
  int clicks = 0;
  const std::string route = RouteClicks(clicks);
  ASSERT_GT(clicks, 0);
  std::string feed = "screen Title\nwait 400\n";  // the title takes its input once its entrance has played
  feed += ClickAt(1310, 722, 1, 60);              // the title's bonus games button: the chooser
  feed += ClickAt(540, 825, 1, 60);               // pipes, still locked: the pay window
  feed += ClickAt(848, 838, 1, 60);               // OK: paid and saved
  feed += ClickAt(540, 825, 1, 150);              // pipes, bought: the game
  feed += route + "wait 320\n";                   // the light runs, the win window opens
  feed += ClickAt(1072, 818, 1, 120);             // Back: the title
  feed += "key 27\nwait 60\nkey 13\nwait 60\n";   // quit, confirmed
  EXPECT_TRUE(PlayFeedToQuit(feed, {{"APP_RANDOM_SEED", std::to_string(kSeed)}}, 150));
  const TBlockFilePtr profile = SavedProfile(id_);
  ASSERT_TRUE(profile);
  // 300 - 200 for the game + 100 for the win, paid once.
  EXPECT_EQ(GetBlockInt(profile, "Data::Gold"), 200) << Read(root_ + "/game.log");
  EXPECT_EQ(GetBlockString(profile, "Data::MiniGames"), "0 0 0 0 0 0 1 0 0");
  int stats[7] = {};
  ASSERT_EQ(std::sscanf(GetBlockString(profile, "Data::Stats").c_str(), "%d %d %d %d %d %d %d", &stats[0], &stats[1],
                        &stats[2], &stats[3], &stats[4], &stats[5], &stats[6]),
            7);
  EXPECT_EQ(stats[6], 100);  // gold earned
}

}  // namespace
