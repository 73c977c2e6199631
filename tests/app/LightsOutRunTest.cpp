// The real game headless, played through the input feed: a fixture profile with enough gold buys
// lights out in the title's chooser, plays it to a win by clicking the lamps of the start dealt
// from the seed switch, goes back to the title and quits; the saved profile shows the purchase
// and the reward paid once.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/runtime/InputFeed.h"
#include "game/minigames/lightsout/LightsOutModel.h"
#include "tests/app/GameProcess.h"

namespace {

class LightsOutRunTest : public GameProcessTest {
 protected:
  const std::string id_ = "76-79-85";  // "LOU"
  std::string userDir_;

  void SetUp() override {
    GameProcessTest::SetUp();
    userDir_ = UserDir();
    ASSERT_TRUE(PrepareScriptedRun());
    ASSERT_TRUE(SaveFixtureProfile(id_, "LOU", "\tGold = 300\n\tLevel = 1\n\tStage = 1\n",
                                   "Log{\n\tLevel = \"1 1 0 0 0 0 1\"\n}\n"));
  }
  static std::string ClickAt(int x, int y, int after) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ndown 1\nwait 2\nup 1\nwait " +
           std::to_string(after) + "\n";
  }
};

TEST_F(LightsOutRunTest, LightsOutIsBoughtWonAndItsRewardSavedOnce) {
  const int seed = 11;
  // The start the game deals from the seed, and the lamps that undo it: the start's own clicks.
  SeedRnd(seed);
  TLightsOutModel model;
  model.StartGame();
  const auto clicks = model.StartClicks();
  {
    // Only the last of them puts the last lamp out (a win earlier would put the win window under
    // the later clicks).
    TLightsOutModel replay;
    SeedRnd(seed);
    replay.StartGame();
    ASSERT_GT(replay.LitCount(), 0);
    for (size_t i = 0; i < clicks.size(); ++i) {
      replay.Click(clicks[i].first, clicks[i].second);
      if (i + 1 < clicks.size()) ASSERT_GT(replay.LitCount(), 0) << i;
    }
    ASSERT_EQ(replay.LitCount(), 0);
  }
  // The scene's board: its top-left corner, 128 units a lamp.
  constexpr int kBoardX = 386, kBoardY = 156;
  // The loader steps once a frame: the title is surely up after these.
  std::string feed = "screen Title\nwait 600\n";
  feed += ClickAt(1310, 722, 60);                             // the title's Bonus games: the chooser
  feed += ClickAt(960, 540 - 270 + 40 - 25, 60);              // lights out, locked: the pay window
  feed += ClickAt(960 - 160 + 48, 540 + 400 - 150 + 48, 60);  // OK: paid and saved
  feed += ClickAt(960, 540 - 270 + 40 - 25, 200);             // now it opens
  feed += "key 27\nwait 60\n";                                // no lesson, thanks
  for (const auto& [r, c] : clicks)
    feed += ClickAt(kBoardX + c * LightsTileSize + LightsTileSize / 2,
                    kBoardY + r * LightsTileSize + LightsTileSize / 2, 10);
  feed += "wait 100\n";
  feed += ClickAt(960 + 64 + 48, 540 + 400 - 170 + 48, 200);  // the win window's Back: the title
  feed += "key 27\nwait 60\nkey 13\n";                        // quit, confirmed (saves)
  EXPECT_TRUE(PlayFeedToQuit(feed, {{RandomSeedVariable, std::to_string(seed)}}, 240));
  const TBlockFilePtr profile = SavedProfile(id_);
  ASSERT_TRUE(profile);
  // 300 - 200 for the game + 500 for the win, once.
  EXPECT_EQ(GetBlockInt(profile, "Data::Gold"), 600);
  EXPECT_EQ(GetBlockString(profile, "Data::MiniGames").substr(0, 4), "0 1 ");
}

}  // namespace
