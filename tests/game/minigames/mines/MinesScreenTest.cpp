// The mines screen on the shipped data through the real program and the mouse: the start window
// before every game, the field of the chosen size where the scene puts it, left clicks that
// uncover, right clicks that flag, a win paying 10 gold for every flag (also one left on a cell
// uncovered afterwards), and a flagged mine clicked that loses.
#include "game/minigames/mines/MinesScreen.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

class MinesScreenTest : public GameProgramTest {
 protected:
  std::shared_ptr<TMini_MineSweeper> Screen() {
    return std::dynamic_pointer_cast<TMini_MineSweeper>(MineSweeperScreen);
  }
  TMinesModel& Model() { return Screen()->Game->Model; }
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  float CellX(int c) { return Screen()->Game->x + static_cast<float>(c * MinesTileSize + MinesTileSize / 2); }
  float CellY(int r) { return Screen()->Game->y + static_cast<float>(r * MinesTileSize + MinesTileSize / 2); }
  static void Button2(bool down) {
    plat::PostInputEvent({down ? plat::InputEvent::ButtonDown : plat::InputEvent::ButtonUp, 2});
  }
  void RightClick(float x, float y) {
    Pointer(x, y);
    Frames(2);
    Button2(true);
    Frames(2);
    Button2(false);
    Frames(2);
  }
  // The screen entered; the start window is up; its button for `level` (1-3) clicked.
  void StartLevel(int level) {
    Frames(40);
    ASSERT_TRUE(IsOpen(MinesSetupScreen));
    EXPECT_FALSE(Model().HasBoard());
    const auto& button = MinesSetupScreen->Level[level - 1];
    ASSERT_TRUE(button);
    Click(button->x + 128, button->y + 128);
    Frames(40);
    ASSERT_FALSE(IsOpen(MinesSetupScreen));
  }
  std::string LabelText(const char* name) {
    auto label = std::dynamic_pointer_cast<TUILabel>(Screen()->FindGameObject(name));
    return label ? label->CurrText : "?";
  }
};

TEST_F(MinesScreenTest, ChosenFieldIsClearedByClicksAndEveryFlagPays) {
  StartToTitle(false, 0);
  CurrentProfile->MiniGamesTutorialQuestion[2] = 1;
  Go(MineSweeperScreen);
  ASSERT_EQ(GetCurrScreen(), MineSweeperScreen);
  Look("mines-start");
  StartLevel(1);
  ASSERT_TRUE(Model().HasBoard());
  EXPECT_EQ(Model().Rows, 12);
  EXPECT_EQ(Model().Cols, 12);
  EXPECT_EQ(Model().Mines, 20);
  EXPECT_EQ(Screen()->Game->Dim.x, -115);
  EXPECT_EQ(Screen()->Game->Dim.y, 48);
  // A safe cell flagged, then uncovered by a left click all the same: its flag stays and pays.
  int safeR = -1, safeC = -1;
  for (int i = 0; i < 144 && safeR < 0; ++i)
    if (!Model().Tile(i / 12, i % 12).isMine) safeR = i / 12, safeC = i % 12;
  RightClick(CellX(safeC), CellY(safeR));
  EXPECT_EQ(Model().Tile(safeR, safeC).isFlaged, 1);
  EXPECT_EQ(LabelText("Label_Score"), "1");
  Click(CellX(safeC), CellY(safeR));
  EXPECT_EQ(Model().Tile(safeR, safeC).isUncovered, 1);
  EXPECT_EQ(LabelText("Label_Matched"), "1");
  // Right clicks on uncovered cells and clicks beside the field do nothing.
  RightClick(CellX(safeC), CellY(safeR));
  EXPECT_EQ(Model().Tile(safeR, safeC).isFlaged, 1);
  Click(CellX(-3), CellY(2));
  EXPECT_EQ(Model().Moves, 1);
  // Every mine flagged, every other cell uncovered (each left click counts as a move).
  int moves = 1;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c)
      if (Model().Tile(r, c).isMine) RightClick(CellX(c), CellY(r));
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) {
      if (Model().Tile(r, c).isMine || Model().Tile(r, c).isUncovered) continue;
      ASSERT_FALSE(IsOpen(MiniSummaryScreen));
      Click(CellX(c), CellY(r));
      ++moves;
    }
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_EQ(Model().Moves, moves);
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "Every mine is flagged! Each flag pays 10 gold.");
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+210");
  EXPECT_EQ(CurrentProfile->Gold, 210);
  Look("mines-win");
  Click(960 + 64 + 48, 540 + 400 - 170 + 48);  // Back
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
  EXPECT_EQ(CurrentProfile->Gold, 210);
}

TEST_F(MinesScreenTest, FlaggedMineClickedLosesAndReplayAsksForTheSizeAgain) {
  StartToTitle(false, 50);
  CurrentProfile->MiniGamesTutorialQuestion[2] = 1;
  Go(MineSweeperScreen);
  StartLevel(3);
  ASSERT_EQ(Model().Rows, 20);
  ASSERT_EQ(Model().Cols, 25);
  EXPECT_EQ(Model().Mines, 60);
  int mineR = -1, mineC = -1;
  for (int i = 0; i < 500 && mineR < 0; ++i)
    if (Model().Tile(i / 25, i % 25).isMine) mineR = i / 25, mineC = i % 25;
  ASSERT_GE(mineR, 0);
  RightClick(CellX(mineC), CellY(mineR));
  ASSERT_EQ(Model().Tile(mineR, mineC).isFlaged, 1);
  Look("mines-large");
  Click(CellX(mineC), CellY(mineR));
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniLoseScreen));
  EXPECT_EQ(MiniLoseScreen->Text->CurrText, "Boom! That cell hid a mine.");
  EXPECT_EQ(Model().Tile(mineR, mineC).isError, 1);
  for (int i = 0; i < 500; ++i)
    if (Model().Tile(i / 25, i % 25).isMine) EXPECT_EQ(Model().Tile(i / 25, i % 25).isUncovered, 1) << i;
  EXPECT_EQ(CurrentProfile->Gold, 50);
  Look("mines-lose");
  // Replay from the lose window: an empty field and the start window again.
  Click(960 - 160 + 48, 540 + 400 - 170 + 48);
  Settle();
  ASSERT_EQ(GetCurrScreen(), MineSweeperScreen);
  StartLevel(2);
  EXPECT_EQ(Model().Rows, 18);
  EXPECT_EQ(Model().Mines, 40);
  EXPECT_TRUE(Model().IsGameActive());
}

}  // namespace
