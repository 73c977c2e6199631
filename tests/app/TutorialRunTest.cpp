// The real game headless, played as a new player through the input feed: a name, Easy, then the
// four lessons by their tips (clicks on the cells, tools and colour each tip names), the summary
// after each, the map after the last, and the map's Play into the first level of the campaign.
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "game/flow/Profile.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "tests/app/GameProcess.h"

namespace {

using Cell = std::pair<int, int>;

class TutorialRunTest : public GameProcessTest {
 protected:
  void SetUp() override {
    GameProcessTest::SetUp();
    ASSERT_TRUE(PrepareScriptedRun());
  }

  // Screen centres of the cells of tutorial level n, by (row, column).
  static std::vector<std::vector<std::pair<int, int>>> Centres(int n) {
    BaseFolder = std::string(TEST_DATA_FOLDER) + "/";
    const TVarnelsLogicPtr logic = NewVarnelsLogic();
    logic->Setup(BaseFolder + "MainGame/");
    logic->SetupData();
    std::vector<std::vector<std::pair<int, int>>> out;
    if (const TVarnelsLevelPtr level = LoadVarnelsLevelFile(TutorialLevelUrl(n))) {
      out.resize(static_cast<size_t>(level->Rows));
      for (int r = 0; r < level->Rows; ++r)
        for (int c = 0; c < level->Cols; ++c) {
          const auto t = level->TileAt(0, r, c);
          out[static_cast<size_t>(r)].emplace_back(t->GetX() + t->Width() / 2, t->GetY() + t->Width() / 2);
        }
    }
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    BaseFolder.clear();
    return out;
  }
  static std::string ClickAt(int x, int y, int after = 24) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ndown 1\nwait 2\nup 1\nwait " +
           std::to_string(after) + "\n";
  }
  // One tip: its cells clicked, then time for it to fade and the next one to come up.
  static std::string Tip(const std::vector<std::vector<std::pair<int, int>>>& grid, const std::vector<Cell>& cells) {
    std::string feed;
    for (const auto& [r, c] : cells) {
      const auto& [x, y] = grid.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
      feed += ClickAt(x, y);
    }
    return feed + "wait 60\n";
  }
  // A hold along row r from column c1 to c2, released at its end: the hand takes all of it.
  static std::string Drag(const std::vector<std::vector<std::pair<int, int>>>& grid, int r, int c1, int c2) {
    const auto& row = grid.at(static_cast<size_t>(r));
    const auto& [x1, y1] = row.at(static_cast<size_t>(c1));
    const auto& [x2, y2] = row.at(static_cast<size_t>(c2));
    return "move " + std::to_string(x1) + " " + std::to_string(y1) + "\nwait 2\ndown 1\nwait 3\nmove " +
           std::to_string(x2) + " " + std::to_string(y2) + "\nwait 3\nup 1\nwait 40\n";
  }
  // The level's intro and its first tip (some wait a second); after the win, the summary's
  // "Play on".
  static std::string Begin() { return "wait 260\n"; }
  static std::string PlayOn() { return "wait 200\n" + ClickAt(1190, 775, 120); }

  std::string User(const std::string& name) { return Read(UserDir() + name); }
};

TEST_F(TutorialRunTest, ANewPlayerLearnsByTheTipsAndReachesTheFirstLevel) {
  const auto g1 = Centres(1), g2 = Centres(2), g3 = Centres(3), g4 = Centres(4);
  ASSERT_EQ(g1.size(), 5u);
  ASSERT_EQ(g4.size(), 10u);
  const int handX = 124, hammerX = 244, toolY = 568;
  std::string feed = "screen Title\nwait 400\ntext kit\nwait 20\nchar 13\nwait 60\n# Play, Easy.\nkey 13\nwait 60\nkey 13\nwait 60\n";
  // Lesson 1: row 0, column 0, row 1, column 1, the last cell.
  feed += Begin() + Tip(g1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}) + Tip(g1, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}) +
          Tip(g1, {{1, 1}, {1, 2}, {1, 3}}) + Tip(g1, {{2, 1}, {3, 1}}) + Tip(g1, {{2, 2}}) + PlayOn();
  // Lesson 2: the rows of one placement each.
  feed += Begin() + Tip(g2, {{4, 0}, {4, 1}, {4, 2}, {4, 4}}) + Tip(g2, {{3, 0}, {3, 1}, {3, 3}, {3, 4}}) +
          Tip(g2, {{2, 0}, {2, 2}, {2, 4}}) + PlayOn();
  // Lesson 3: the shared cell, the hammer on (2,0), the hand again, then the rest.
  feed += Begin() + Tip(g3, {{1, 1}}) + ClickAt(hammerX, toolY) + Tip(g3, {{2, 0}}) + ClickAt(handX, toolY, 60) +
          Tip(g3, {{2, 2}, {2, 3}, {2, 4}}) + Tip(g3, {{1, 0}, {1, 3}}) + Tip(g3, {{3, 2}, {4, 2}}) +
          Tip(g3, {{0, 3}}) + PlayOn();
  // Lesson 4: yellow on and below the diagonal row by row, the cloud, blue by the tips, the
  // rest of the blue row by row, then the last of the cloud.
  feed += Begin();
  for (int r = 0; r < 10; ++r) feed += Drag(g4, r, 0, r);
  feed += "wait 60\n" + Tip(g4, {{0, 8}, {0, 7}, {0, 6}, {1, 8}, {1, 7}, {1, 6}, {2, 8}, {2, 7}, {2, 6}}) +
          ClickAt(124, 438, 60) + Tip(g4, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}) +
          Tip(g4, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}}) + ClickAt(hammerX, toolY) +
          Tip(g4, {{1, 5}}) + ClickAt(handX, toolY);
  for (const auto& [r, c1, c2] :
       std::vector<std::array<int, 3>>{{1, 2, 4}, {2, 3, 5}, {3, 4, 8}, {4, 5, 8}, {5, 6, 8}, {6, 7, 8}, {7, 8, 8}})
    feed += Drag(g4, r, c1, c2);
  feed += "wait 60\n" + Tip(g4, {{0, 9}, {1, 5}}) + PlayOn();
  // The map after the lessons: Play, again until the map's first sweep is over (Play waits
  // for it; on the play screen that corner is empty).
  feed += "wait 120\n";
  for (int i = 0; i < 8; ++i) feed += ClickAt(1848, 60, 120);
  if (const char* dir = std::getenv("LOOK_DIR")) plat::SaveBytesAtomic(std::string(dir) + "/tutorial-feed.txt", feed);

  // Done when the saved profile has left the lessons and plays level 1-1 of the campaign.
  bool done = false;
  const std::string id = "75-73-84";  // "KIT"
  EXPECT_TRUE(PlayFeedUntil(
      feed,
      [&] {
        const std::string text = User(id + ".Profile");
        done = text.find("TutorialLevel = 0") != std::string::npos &&
               text.find("Screen = \"MainGame\"") != std::string::npos;
        return done;
      },
      270));
  ASSERT_TRUE(done) << User(id + ".Profile");
  const TBlockFilePtr profile = ParseBlockFileText(User(id + ".Profile"), "p");
  ASSERT_TRUE(profile);
  EXPECT_EQ(GetBlockInt(profile, "Data::Stage"), 1);
  EXPECT_EQ(GetBlockInt(profile, "Data::Level"), 1);
  // Not a single mistake on the way: every click was one a tip allowed.
  const std::string stats = GetBlockString(profile, "Data::Stats");
  int v[6] = {-1, -1, -1, -1, -1, -1};
  ASSERT_EQ(std::sscanf(stats.c_str(), "%d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 6) << stats;
  EXPECT_EQ(v[5], 0) << stats;
  EXPECT_EQ(v[4], 2) << stats;  // the two cells the hammer tips name
}

}  // namespace
