// The block puzzle screen on the shipped data through the real program and input: the start
// window's board and goal choice, a piece dragged over the board by pointer samples and put by
// a click, a run of three vanishing and counting down its goal on the label, turning by the
// right button and by Space, and the developer keys' win paying the chosen goal once.
#include "game/minigames/blockpuzzle/BlockPuzzleScreen.h"

#include <deque>

#include "tests/game/screens/GameProgramFixture.h"

namespace {

class BlockPuzzleScreenTest : public GameProgramTest {
 protected:
  std::deque<TBlockShape> pieces;

  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  TBlockPuzzleModel& Model() { return BlockPuzzleGameObject->Model; }
  // Centre of cell (r, c) on the screen.
  float CellX(int c) const { return BlockPuzzleGameObject->CellX(c); }
  float CellY(int r) const { return BlockPuzzleGameObject->CellY(r); }
  // Into the game, the start window answered with board `level` and goal option `option`; the
  // pieces come from `pieces` (then single blocks of colour 4).
  void EnterAndChoose(int level, int option) {
    CurrentProfile->MiniGamesTutorialQuestion[0] = 1;
    Go(BlockPuzzleScreen);
    ASSERT_TRUE(BlockPuzzleGameObject);
    Frames(40);
    ASSERT_TRUE(IsOpen(BlockPuzzlesSetupScreen));
    Model().PieceSource = [this] {
      TBlockPack p;
      p.Ind = 1;
      if (pieces.empty()) {
        p.Colour[1][1] = 4;
      } else {
        p.Colour = pieces.front();
        pieces.pop_front();
      }
      return p;
    };
    const int n = level - 1;
    Click(960.0f + static_cast<float>((n % 4) * 330 - 495), 540.0f + static_cast<float>((n / 4) * 250 - 190));
    Click(960.0f + static_cast<float>((option - 1) * 360), 540.0f + 295);
    Look("blockpuzzle-start");
    EXPECT_EQ(BlockPuzzlesSetupScreen->CurrLevel, n);
    EXPECT_EQ(BlockPuzzlesSetupScreen->CurrOption, option);
    for (int i = 0; i < BlockPuzzleLevels; ++i) EXPECT_EQ(BlockPuzzlesSetupScreen->LevelPicked[i]->isEnabled, i == n);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BlockPuzzlesSetupScreen->CollectPicked[i]->isEnabled, i == option);
    Click(960, 540 + 490 - 130 + 48);  // OK
    Frames(40);
    ASSERT_FALSE(IsOpen(BlockPuzzlesSetupScreen));
    ASSERT_TRUE(Model().IsActivated());
  }
  // Pointer samples from the next piece's place to cell (r, c), frame by frame, until the piece
  // in hand has popped in; then a click.
  void DragAndPut(int r, int c) {
    const float x0 = 430, y0 = 500, x1 = CellX(c), y1 = CellY(r);
    for (int i = 1; i <= 40; ++i) {
      const float t = std::min(1.0f, static_cast<float>(i) / 20);
      Pointer(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
      Frames(1);
      ASSERT_TRUE(Model().CurrBlock());
      EXPECT_NEAR(BlockPuzzleGameObject->x + static_cast<float>(Model().CurrBlock()->x), x0 + (x1 - x0) * t,
                  4.0f);  // window pixels are coarser
    }
    Button1(true);
    Frames(1);
    Button1(false);
    Frames(1);
  }
};

TEST_F(BlockPuzzleScreenTest, DraggedPieceIsPutByAClickAndARunCountsDownItsGoal) {
  StartToTitle(false, 0);
  pieces = {TBlockShape{{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}}, TBlockShape{{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
            TBlockShape{{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}}};
  EnterAndChoose(1, 1);
  EXPECT_EQ(Model().Resource()[0], 60);
  // Over a free cell the piece fits and covers it.
  Pointer(CellX(7), CellY(6));
  Frames(40);
  EXPECT_EQ(Model().Tile(6, 7).MatchState, 2);
  EXPECT_TRUE(Model().IsMatching());
  Look("blockpuzzle-drag");
  DragAndPut(6, 7);
  EXPECT_EQ(Model().Tile(6, 7).isPut, 1);
  EXPECT_EQ(Model().Blocks(), 1);
  DragAndPut(6, 8);
  // A click beside the board puts nothing and keeps the piece.
  Pointer(60, 300);
  Frames(45);
  Button1(true);
  Frames(1);
  Button1(false);
  Frames(1);
  EXPECT_EQ(Model().Blocks(), 2);
  DragAndPut(6, 9);
  EXPECT_EQ(Model().Blocks(), 3);
  for (int c = 7; c <= 9; ++c) {
    EXPECT_EQ(Model().Tile(6, c).isPut, 0);
    EXPECT_EQ(Model().Tile(6, c).Last, 1);
  }
  Frames(2);
  EXPECT_EQ(Model().Resource()[0], 57);
  auto* screen = dynamic_cast<TMini_BlockPuzzle*>(BlockPuzzleScreen.get());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->ResLabel[0]->CurrText, "57");
  EXPECT_EQ(screen->ResLabel[1]->CurrText, "60");
}

TEST_F(BlockPuzzleScreenTest, RightButtonAndSpaceTurnThePieceAndTheWinKeyPaysTheGoalOnce) {
  StartToTitle(false, 10);
  const TBlockShape l{{{1, 0, 0}, {2, 3, 4}, {0, 0, 0}}};
  pieces = {l};
  EnterAndChoose(2, 2);
  Pointer(CellX(7), CellY(6));
  Frames(40);
  ASSERT_EQ(Model().CurrBlock()->Colour, l);
  plat::PostInputEvent({plat::InputEvent::ButtonDown, 2});
  Frames(1);
  plat::PostInputEvent({plat::InputEvent::ButtonUp, 2});
  EXPECT_TRUE(Model().CurrBlock()->isRotating);
  Frames(8);
  Look("blockpuzzle-turning");
  Frames(20);
  EXPECT_EQ(Model().CurrBlock()->Colour, TBlockPuzzleModel::Turned(l));
  Key(32);
  Frames(25);
  EXPECT_EQ(Model().CurrBlock()->Colour, TBlockPuzzleModel::Turned(TBlockPuzzleModel::Turned(l)));
  // The developer keys need "Cheats.txt"; the win pays the chosen goal when its window opens.
  Key('W');
  Frames(5);
  EXPECT_FALSE(IsOpen(MiniSummaryScreen));
  CheatsEnabled = 1;
  Key('W');
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+80");
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, BlockPuzzleScreen->GetTxt(4));
  EXPECT_EQ(CurrentProfile->Gold, 90);
  Look("blockpuzzle-win");
  // Replay: the start window again, nothing paid twice.
  Click(960 - 160 + 48, 540 + 400 - 170 + 48);
  Settle();
  Frames(40);
  EXPECT_TRUE(IsOpen(BlockPuzzlesSetupScreen));
  EXPECT_FALSE(Model().IsActivated());
  EXPECT_EQ(CurrentProfile->Gold, 90);
}

}  // namespace
