// The real game headless, played through the input feed: a profile with enough gold buys sudoku
// in the chooser, enters it, fills the one puzzle of its file by clicks on the cells and the
// picker, takes the reward and quits; the saved profile shows the game bought and paid for once
// and the reward paid once.
#include <string>

#include "engine/core/files/BlockFile.h"
#include "game/minigames/sudoku/SudokuModel.h"
#include "tests/app/GameProcess.h"
#include "tests/game/minigames/DataOverlay.h"

namespace {

const std::vector<std::string> kPuzzle = {"000030069", "004506100", "300000040", "900300000", "005100007",
                                          "032005081", "000000090", "040052003", "091843006"};

class SudokuRunTest : public GameProcessTest {
 protected:
  std::string userDir_;
  const std::string id_ = "80-65-87";  // "PAW"

  void SetUp() override {
    GameProcessTest::SetUp();
    userDir_ = UserDir();
    ASSERT_TRUE(PrepareScriptedRun());
    // 400 gold; the help offer of sudoku already made.
    ASSERT_TRUE(SaveFixtureProfile(
        id_, "PAW", "\tGold = 400\n\tLevel = 1\n\tStage = 1\n\tMiniGamesTutorialQuestion = \"0 0 0 0 0 1 0 0 0\"\n",
        "Log{\n\tLevel = \"1 1 0 0 0 0 1\"\n}\n"));
    // The puzzles file holds one puzzle, so the game plays that one.
    std::string file;
    for (const std::string& row : kPuzzle) file += row + "\n";
    ASSERT_TRUE(MakeDataOverlay(TEST_DATA_FOLDER, root_ + "/DataFolder", {{SudokuLevelsFile, file}}));
  }

  static std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ndown 1\nwait 2\nup 1\nwait 4\n";
  }
};

TEST_F(SudokuRunTest, GoldBuysSudokuAndASolvedGridPaysItsRewardOnce) {
  TSudokuGrid solution{};
  ASSERT_EQ(CountSudokuSolutions(ParseSudokuLevels(kPuzzle)[0], 2, &solution), 1);
  // Title; the bonus games button; sudoku in the chooser; OK in the pay window; sudoku again.
  std::string feed = "screen Title\nwait 400\n" + Click(1310, 722) + "wait 40\n" + Click(1380, 555) + "wait 40\n" +
                     Click(848, 838) + "wait 40\n" + Click(1380, 555) + "wait 120\n";
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      if (kPuzzle[r][c] != '0') continue;
      const int x = 640 + TSudokuModel::CellX(c), y = 270 + TSudokuModel::CellY(r), d = solution[r][c] - 1;
      feed += Click(x + 36, y + 36) + Click(x + d % 3 * 72, y + d / 3 * 72);
    }
  // The win window's Back to the title, then Escape and Enter quit (saving every profile).
  feed += "wait 60\n" + Click(1072, 818) + "wait 120\nkey 27\nwait 50\nkey 13\n";
  EXPECT_TRUE(PlayFeedToQuit(feed, {}, 240));
  const TBlockFilePtr profile = SavedProfile(id_);
  ASSERT_TRUE(profile);
  // 400 - 350 for the game + 300 for the win.
  EXPECT_EQ(GetBlockInt(profile, "Data::Gold"), 350) << Read(root_ + "/game.log");
  EXPECT_EQ(GetBlockString(profile, "Data::MiniGames"), "0 0 0 0 0 1 0 0 0");
}

}  // namespace
