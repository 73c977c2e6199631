// The real game headless, played through the input feed: a fixture profile continues level 1-1
// from the title, the pointer clicks its cells to a win and the summary (paid once, the level no
// longer in progress), or to a loss and a restart from the lose pop-up.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "game/flow/Profile.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "tests/app/GameProcess.h"

namespace {

class PlayRunTest : public GameProcessTest {
 protected:
  std::string userDir_;
  const std::string id_ = "80-65-87";  // "PAW"

  void SetUp() override {
    GameProcessTest::SetUp();
    userDir_ = UserDir();
    ASSERT_TRUE(PrepareScriptedRun());
    // On level 1-1 of the campaign, to be continued on the play screen.
    ASSERT_TRUE(SaveFixtureProfile(id_, "PAW", "\tGold = 40\n\tLevel = 1\n\tStage = 1\n\tScreen = \"MainGame\"\n",
                                   "Log{\n\tLevel = \"1 1 0 0 0 0 1\"\n}\n"));
  }

  // The centres of the cells of level 1-1 that are coloured (want 1) or empty (want 0), as laid
  // out on the play screen.
  static std::vector<std::pair<int, int>> Cells(int want) {
    BaseFolder = std::string(TEST_DATA_FOLDER) + "/";
    const TVarnelsLogicPtr logic = NewVarnelsLogic();
    logic->Setup(BaseFolder + "MainGame/");
    logic->SetupData();
    const TVarnelsLevelPtr level = LoadVarnelsLevelFile(CampaignLevelUrl(1, 1));
    std::vector<std::pair<int, int>> out;
    if (level) {
      for (int r = 0; r < level->Rows; ++r)
        for (int c = 0; c < level->Cols; ++c) {
          const auto t = level->TileAt(0, r, c);
          if (t->isColor() == want) out.emplace_back(t->GetX() + t->Width() / 2, t->GetY() + t->Width() / 2);
        }
    }
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    BaseFolder.clear();
    return out;
  }
  static std::string Clicks(const std::vector<std::pair<int, int>>& cells) {
    std::string feed;
    for (const auto& [x, y] : cells)
      // The reveal plays out before the next click: play takes no new press meanwhile.
      feed += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ndown 1\nwait 2\nup 1\nwait 30\n";
    return feed;
  }
  // Title, Enter for "Continue" (again until the title is surely up; later ones do nothing),
  // the intro.
  static std::string ToPlay() {
    std::string feed = "screen Title\nwait 120\n";
    for (int i = 0; i < 8; ++i) feed += "key 13\nwait 40\n";
    return feed + "wait 200\n";
  }

  TBlockFilePtr ReadBlock(const std::string& path) {
    std::string text;
    if (!plat::LoadText(path, text)) return nullptr;
    return ParseBlockFileText(text, path);
  }
  // Runs the game with the feed until `done` holds for the saved profile (or time runs out),
  // then ends it; true when it ended cleanly.
  bool Play(const std::string& feed, const std::function<bool(const std::string&)>& done) {
    return PlayFeedUntil(feed, [&] {
      std::string text;
      return plat::LoadText(userDir_ + id_ + ".Profile", text) && done(text);
    });
  }
};

TEST_F(PlayRunTest, ClicksSolveTheLevelAndTheSummaryPaysOnce) {
  const auto cells = Cells(1);
  ASSERT_FALSE(cells.empty());
  // After the summary opened, "Play on" goes nowhere yet (no diary): the test ends the game.
  ASSERT_TRUE(Play(ToPlay() + Clicks(cells) + "wait 200\n",
                   [](const std::string& t) { return t.find("\"1 1 ") != std::string::npos &&
                                                     t.find("\"1 1 0 0 0 0 1\"") == std::string::npos; }));
  const TBlockFilePtr profile = ReadBlock(userDir_ + id_ + ".Profile");
  ASSERT_TRUE(profile);
  const int gold = GetBlockInt(profile, "Data::Gold");
  // Every revealed cell pays the combo: at least one coin each.
  EXPECT_GE(gold, 40 + static_cast<int>(cells.size()));
  TProfileLevel record;
  record.FromString(GetBlockString(profile, "Log::Level"));
  EXPECT_EQ(record.Played, 1);
  EXPECT_EQ(record.Stars, 3);
  EXPECT_EQ(record.Cash, gold - 40);
  // The won level is not left to be continued (and paid) again.
  EXPECT_FALSE(plat::FileExists(userDir_ + id_ + ".Level"));
  EXPECT_NE(GetBlockString(profile, "Data::Screen"), "MainGame");
}

TEST_F(PlayRunTest, WrongClicksLoseAndTheLosePopUpRestartsAfresh) {
  auto empty = Cells(0);
  ASSERT_GE(empty.size(), 6u);
  empty.resize(6);
  // Six mistakes lose (five allowed); the lose pop-up's "Restart" sits at (730, 775).
  const std::string feed = ToPlay() + Clicks(empty) + "wait 200\nmove 730 775\nwait 2\ndown 1\nwait 2\nup 1\nwait 300\n";
  // The restarted level's showing saves the profile with its six mistakes counted.
  ASSERT_TRUE(Play(feed, [](const std::string& t) {
    const TBlockFilePtr p = ParseBlockFileText(t, "p");
    const std::string stats = p ? GetBlockString(p, "Data::Stats") : "";
    int v[6] = {};
    return std::sscanf(stats.c_str(), "%d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6 && v[5] == 6;
  }));
  const TBlockFilePtr profile = ReadBlock(userDir_ + id_ + ".Profile");
  ASSERT_TRUE(profile);
  EXPECT_EQ(GetBlockInt(profile, "Data::Gold"), 40);
  EXPECT_EQ(GetBlockString(profile, "Data::Screen"), "MainGame");
  // Quitting saved the fresh level in progress.
  const TBlockFilePtr level = ReadBlock(userDir_ + id_ + ".Level");
  ASSERT_TRUE(level);
  EXPECT_EQ(GetBlockInt(level, "Mistakes", 0), 0);
}

}  // namespace
