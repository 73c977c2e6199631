// Sudoku on the shipped scene through the real program and input, with a puzzles file the test
// knows: clicks open the picker and pick digits, a clash marks every cell that holds it, the space
// key steps a digit down, given cells ignore the mouse, the digit sets switch, a solve wins and
// pays once; a missing puzzles file gives an empty grid that still plays.
#include "game/minigames/sudoku/Sudoku.h"

#include <string>
#include <vector>

#include "engine/core/base/Report.h"
#include "tests/game/minigames/DataOverlay.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

// The first shipped puzzle and its one solution; the row after nine is ignored.
const std::vector<std::string> kPuzzle = {"000030069", "004506100", "300000040", "900300000", "005100007",
                                          "032005081", "000000090", "040052003", "091843006"};

class SudokuScreenTest : public GameProgramTest {
 protected:
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  void Enter(int gold = 0) {
    StartToTitle(false, gold);
    CurrentProfile->MiniGamesUnlocked[5] = 1;
    CurrentProfile->MiniGamesTutorialQuestion[5] = 1;
    Go(SudokuScreen);
  }
  const TSudokuModel& Model() { return SudokuGameObject->Model; }
  static float CellX(int c) { return 640.0f + TSudokuModel::CellX(c) + 36; }
  static float CellY(int r) { return 270.0f + TSudokuModel::CellY(r) + 36; }
  // A click on the cell, then on the digit of the picker that opened there.
  void Put(int r, int c, int digit) {
    Click(CellX(c), CellY(r));
    const float px = 640.0f + TSudokuModel::CellX(c), py = 270.0f + TSudokuModel::CellY(r);
    Click(px + (digit - 1) % 3 * 72, py + (digit - 1) / 3 * 72);
  }
  TSudokuGrid Solution() {
    TSudokuGrid solution{};
    EXPECT_EQ(CountSudokuSolutions(ParseSudokuLevels(kPuzzle)[0], 2, &solution), 1);
    return solution;
  }
};

TEST_F(SudokuScreenTest, ClicksAndTheSpaceKeyFillTheGridAndTheSolveWinsOnce) {
  std::string file;
  for (const std::string& row : kPuzzle) file += row + "12\n";
  ASSERT_TRUE(MakeDataOverlay(TEST_DATA_FOLDER, root_ + "/DataFolder", {{SudokuLevelsFile, file}}));
  Enter(7);
  ASSERT_EQ(GetCurrScreen(), SudokuScreen);
  EXPECT_EQ(FormatSudokuGrid([&] {
              TSudokuGrid g{};
              for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c) g[r][c] = Model().Field(r, c).Number;
              return g;
            }()),
            kPuzzle);
  // A given cell opens nothing; a free one opens the picker at its corner.
  Click(CellX(4), CellY(0));
  EXPECT_FALSE(Model().IsPicking());
  Click(CellX(0), CellY(0));
  ASSERT_TRUE(Model().IsPicking());
  EXPECT_EQ(TheSudokuScreen->Picker->isEnabled, 1);
  Look("sudoku-picker");
  // A click beside the picker closes it and writes nothing.
  Click(1700, 1000);
  EXPECT_FALSE(Model().IsPicking());
  EXPECT_EQ(TheSudokuScreen->Picker->isEnabled, 0);
  EXPECT_EQ(Model().Field(0, 0).Number, 0);
  // A 3 beside the given 3 of row 0: both marked, and the 3 of column 0 too.
  Put(0, 0, 3);
  EXPECT_EQ(Model().Field(0, 0).Number, 3);
  EXPECT_TRUE(Model().Field(0, 0).isError);
  EXPECT_TRUE(Model().Field(0, 4).isError);
  EXPECT_TRUE(Model().Field(2, 0).isError);
  EXPECT_FALSE(Model().Field(1, 2).isError);
  Look("sudoku-clash");
  // The space key steps it down; over a given cell it does nothing.
  Pointer(CellX(0), CellY(0));
  Frames(2);
  Key(32);
  Frames(1);
  EXPECT_EQ(Model().Field(0, 0).Number, 2);
  EXPECT_FALSE(Model().Field(0, 4).isError);
  Pointer(CellX(4), CellY(0));
  Frames(2);
  Key(32);
  Frames(1);
  EXPECT_EQ(Model().Field(0, 4).Number, 3);
  // The digit sets.
  Click(312 - 48 + 116 + 48, 570 + 48);
  EXPECT_EQ(SudokuDigitSet, 2);
  EXPECT_EQ(TheSudokuScreen->PickedSetImage[2]->isEnabled, 1);
  EXPECT_EQ(TheSudokuScreen->PickedSetImage[0]->isEnabled, 0);
  Look("sudoku-set2");
  Click(312 - 48 - 116 + 48, 570 + 48);
  EXPECT_EQ(SudokuDigitSet, 0);
  // The rest of the solution.
  const TSudokuGrid solution = Solution();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (kPuzzle[r][c] == '0') Put(r, c, solution[r][c]);
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_TRUE(Model().IsWin());
  EXPECT_FALSE(Model().IsGameActive());
  EXPECT_EQ(CurrentProfile->Gold, 7 + 300);
  Look("sudoku-win");
  // Replay: the same (only) puzzle again, nothing paid again.
  Click(960 - 160 + 48, 540 + 230 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), SudokuScreen);
  EXPECT_EQ(Model().Field(0, 0).Number, 0);
  EXPECT_EQ(Model().Field(0, 4).Number, 3);
  EXPECT_EQ(CurrentProfile->Gold, 7 + 300);
}

TEST_F(SudokuScreenTest, MissingPuzzlesFileIsReportedAndAnEmptyGridPlays) {
  ASSERT_TRUE(MakeDataOverlay(TEST_DATA_FOLDER, root_ + "/DataFolder", {{SudokuLevelsFile, std::nullopt}}));
  const int reports = ReportErrorCount() + ReportWarningCount();
  Enter();
  EXPECT_GT(ReportErrorCount() + ReportWarningCount(), reports);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(Model().Field(i / 9, i % 9).Number, 0);
  Put(4, 4, 9);
  EXPECT_EQ(Model().Field(4, 4).Number, 9);
  EXPECT_FALSE(Model().Field(4, 4).isNumberLocked);
}

TEST_F(SudokuScreenTest, DeveloperKeysWinAndChooseTheDigitSet) {
  Enter();
  CheatsEnabled = 1;
  Key('2');
  Frames(1);
  EXPECT_EQ(SudokuDigitSet, 1);
  Key('W');
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_EQ(CurrentProfile->Gold, 300);
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "Every row, column and box is complete!");
  // Back: to the title.
  Click(960 + 64 + 48, 540 + 230 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
}

}  // namespace
