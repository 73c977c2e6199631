// The sliding puzzle on the shipped scenes through the real program and input: the start window's
// buttons and keys, pictures that did not load, slides by clicks, a solve that wins and pays once,
// and Replay back to the start window.
#include "game/minigames/slidingpuzzle/SlidingPuzzle.h"

#include <functional>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "tests/game/minigames/DataOverlay.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

// Drives the puzzle screen through pointer positions and key codes, then reads the model behind it
// to judge the result. Enter opens the screen with its start window up; no pieces exist until
// Play, so a test that needs a known mix seeds the random numbers before that click. Solution
// searches the live board for the clicks that finish it, and the solve test makes them one slide
// at a time. Tests with unusable pictures prepare a changed data folder before Enter, because load
// failures are reported on the way in.
constexpr float kNextX = 960 + 374 + 48, kPrevX = 960 - 470 + 48, kArrowY = 540 - 88 + 48;
constexpr float kPlayX = 960, kPlayY = 540 + 270 + 54;
constexpr float kCloseX = 960 + 450 + 48, kCloseY = 540 - 370 + 48;

class SlidingPuzzleScreenTest : public GameProgramTest {
 protected:
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  // Into the game from the chooser with the help offer already made; the start window up.
  void Enter(int gold = 0) {
    StartToTitle(false, gold);
    // Both flags are written after the profile is in use and before Go, so they are in place when
    // the screen opens.
    CurrentProfile->MiniGamesUnlocked[8] = 1;
    CurrentProfile->MiniGamesTutorialQuestion[8] = 1;
    Go(PuzzleScreen);
    Frames(40);
  }
  TPuzzleImagePicker& Picker() { return *PuzzleSetupScreen->PuzzlePicker; }
  // The board starts at (448, 250) with cells of 256, so column 3 has its centre at 448 + 768 +
  // 128 = 1344.
  static float CellCentreX(int c) { return 448.0f + c * 256 + 128; }
  static float CellCentreY(int r) { return 250.0f + r * 256 + 128; }
  const TSlidingPuzzleModel& Model() { return PuzzleGameObject->Model; }

  // The shortest list of cells to click that solves the board (the mix has 12 slides).
  std::vector<std::pair<int, int>> Solution() {
    std::array<int, 12> board{};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        const int p = Model().PieceAt(r, c);
        // Each entry is the home cell of the piece lying there: home row 1, column 2 gives 6. The
        // hole is 0 because its own home is the top left corner, so the solved board reads 0 to 11
        // in order.
        board[r * 4 + c] = p < 0 ? 0 : Model().Pieces()[p].TargetR * 4 + Model().Pieces()[p].TargetC;
      }
    std::vector<int> path;
    // Depth-first search that moves the hole. A success leaves the clicks in path; a failure
    // undoes each swap, so board and path are as before the call.
    std::function<bool(int, int, int)> search = [&](int hole, int depth, int last) {
      bool solved = true;
      for (int i = 0; i < 12; ++i) solved = solved && board[i] == i;
      if (solved) return true;
      // Tested after the solved check, so a solution that uses up the whole depth still counts.
      if (depth == 0) return false;
      const int hr = hole / 4, hc = hole % 4;
      for (const auto& [dr, dc] : {std::pair{0, -1}, {-1, 0}, {0, 1}, {1, 0}}) {
        const int r = hr + dr, c = hc + dc, cell = r * 4 + c;
        // The column test matters even when the index is in range: left of cell 4 gives 3, which
        // lies at the end of the row above. Skipping the cell the hole just left avoids undoing
        // the last slide.
        if (r < 0 || r > 2 || c < 0 || c > 3 || cell == last) continue;
        std::swap(board[hole], board[cell]);
        // The hole moves into this cell, so this is where the piece to click lies.
        path.push_back(cell);
        if (search(cell, depth - 1, hole)) return true;
        path.pop_back();
        std::swap(board[hole], board[cell]);
      }
      return false;
    };
    int hole = 0;
    for (int i = 0; i < 12; ++i)
      if (board[i] == 0) hole = i;
    // Depths are tried in rising order, so the first hit is a shortest solution. The path stays
    // empty both for a solved board and when nothing is found.
    for (int depth = 0; depth <= 12; ++depth)
      if (search(hole, depth, -1)) break;
    std::vector<std::pair<int, int>> cells;
    for (const int cell : path) cells.emplace_back(cell / 4, cell % 4);
    return cells;
  }
};

TEST_F(SlidingPuzzleScreenTest, StartWindowChoosesByButtonsAndKeysAndPlayCutsThePicture) {
  Enter();
  ASSERT_TRUE(IsOpen(PuzzleSetupScreen));
  EXPECT_TRUE(Model().Pieces().empty());
  EXPECT_EQ(Picker().CurrInd, 0);
  ASSERT_TRUE(Picker().CurrImg);
  EXPECT_EQ(Picker().CurrImg->Width(), 1024);
  EXPECT_EQ(Picker().CurrImg->Height(), 768);
  Look("puzzle-start");
  Key(39);
  EXPECT_EQ(Picker().CurrInd, 1);
  Click(kNextX, kArrowY);
  EXPECT_EQ(Picker().CurrInd, 2);
  // Back from 2: the button gives 1, the first key 0, and the second wraps round to 4.
  Click(kPrevX, kArrowY);
  Key(37);
  Key(37);
  EXPECT_EQ(Picker().CurrInd, 4);
  Key(32);
  Frames(40);
  EXPECT_FALSE(IsOpen(PuzzleSetupScreen));
  EXPECT_EQ(PuzzleGameObject->Picture, Picker().Pictures[4]);
  EXPECT_EQ(Model().Pieces().size(), 11u);
  EXPECT_EQ(Model().MovesDone, 0);
  Look("puzzle-play");
}

TEST_F(SlidingPuzzleScreenTest, ClicksSolveTheMixAndTheWinPaysOnceThenReplayChoosesAgain) {
  Enter(5);
  // Must come before Play, which mixes the pieces; otherwise the board would differ from run to
  // run.
  SeedRnd(7);
  Click(kNextX, kArrowY);
  Click(kPlayX, kPlayY);
  Frames(40);
  ASSERT_EQ(Model().Pieces().size(), 11u);
  const auto solution = Solution();
  ASSERT_FALSE(solution.empty());
  // A piece away from the hole does not move.
  int far = -1;
  for (int r = 0; r < 3 && far < 0; ++r)
    for (int c = 0; c < 4 && far < 0; ++c) {
      int fr, fc;
      const int p = Model().PieceAt(r, c);
      // The hole has a negative index and is ruled out before the model is asked about a piece.
      if (p >= 0 && !Model().FreeNeighbour(p, fr, fc)) far = r * 4 + c;
    }
  ASSERT_GE(far, 0);
  Click(CellCentreX(far % 4), CellCentreY(far / 4));
  // The refused click also leaves the board as it was when the solution was worked out.
  EXPECT_EQ(Model().MovesDone, 0);
  for (size_t i = 0; i < solution.size(); ++i) {
    Click(CellCentreX(solution[i].second), CellCentreY(solution[i].first));
    EXPECT_EQ(Model().MovesDone, static_cast<int>(i + 1));
    // The last click ends the game, so the wait and the label check for a running game are left
    // out.
    if (i + 1 == solution.size()) break;
    // The slide runs out before the next click.
    Frames(60);
    EXPECT_EQ(ThePuzzleScreen->MovesLabel->CurrText, std::to_string(i + 1));
  }
  Frames(40);
  ASSERT_TRUE(IsOpen(MiniSummaryScreen));
  EXPECT_TRUE(Model().IsWin());
  EXPECT_EQ(CurrentProfile->Gold, 5 + 250);
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "The picture is whole again!");
  Frames(30);
  Look("puzzle-win");
  // Replay: the start window again, on the picture played.
  Click(960 - 160 + 48, 540 + 230 + 48);
  Settle();
  Frames(40);
  EXPECT_EQ(GetCurrScreen(), PuzzleScreen);
  ASSERT_TRUE(IsOpen(PuzzleSetupScreen));
  EXPECT_EQ(Picker().CurrInd, 1);
  EXPECT_TRUE(Model().Pieces().empty());
  // Still 255 after Replay: the prize was not paid a second time.
  EXPECT_EQ(CurrentProfile->Gold, 5 + 250);
}

TEST_F(SlidingPuzzleScreenTest, PicturesThatDidNotLoadAreSkippedAndWithoutAnyPlayIsRefused) {
  const std::string dir = "MiniGames/Mini_Puzzle/";
  ASSERT_TRUE(MakeDataOverlay(TEST_DATA_FOLDER, root_ + "/DataFolder",
                              {{dir + "Image0.jpg", std::nullopt}, {dir + "Image2.jpg", "not a picture"}}));
  const int errors = ReportErrorCount();
  Enter();
  ASSERT_TRUE(IsOpen(PuzzleSetupScreen));
  // One report for the absent picture and one for the file that is not an image.
  EXPECT_EQ(ReportErrorCount(), errors + 2);
  EXPECT_EQ(Picker().CurrInd, 1);
  // From 1 the key skips 2 to reach 3, then goes to 4, then wraps past 0 back to 1.
  for (const int want : {3, 4, 1}) {
    Key(39);
    EXPECT_EQ(Picker().CurrInd, want);
  }
  Click(kPrevX, kArrowY);
  EXPECT_EQ(Picker().CurrInd, 4);
  Click(kPlayX, kPlayY);
  Frames(40);
  EXPECT_EQ(PuzzleGameObject->Picture, Picker().Pictures[4]);
}

TEST_F(SlidingPuzzleScreenTest, WithoutPicturesPlayIsRefusedAndCloseLeaves) {
  std::map<std::string, std::optional<std::string>> none;
  for (int i = 0; i < PuzzleImageCount; ++i) none[PuzzleImagePath(i)] = std::nullopt;
  ASSERT_TRUE(MakeDataOverlay(TEST_DATA_FOLDER, root_ + "/DataFolder", none));
  Enter();
  ASSERT_TRUE(IsOpen(PuzzleSetupScreen));
  EXPECT_FALSE(Picker().CurrImg);
  // Counted after Enter, so reports from the failed loads do not mix with those from Play.
  const int errors = ReportErrorCount();
  Key(32);
  Click(kPlayX, kPlayY);
  Key(39);
  Frames(40);
  // Space and the Play button are each refused with one report; the arrow key adds none.
  EXPECT_EQ(ReportErrorCount(), errors + 2);
  EXPECT_TRUE(IsOpen(PuzzleSetupScreen));
  EXPECT_TRUE(Model().Pieces().empty());
  Click(kCloseX, kCloseY);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
}

}  // namespace
