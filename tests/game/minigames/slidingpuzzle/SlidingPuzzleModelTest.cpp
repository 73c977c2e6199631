// Sliding puzzle: which pieces may slide, seeded mixes that stay solvable, the win, slides in
// flight, and the picture choice that skips pictures that did not load.
#include "game/minigames/slidingpuzzle/SlidingPuzzleModel.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/core/base/Report.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

using TCell = std::pair<int, int>;

class SlidingPuzzleTest : public MiniGameFixture {
 protected:
  TSlidingPuzzleModel model;

  // Solved, then the given cells clicked in turn.
  void SolvedThenClick(const std::vector<TCell>& clicks) {
    model.SetLevel();
    model.CheatWin();
    for (const auto& [r, c] : clicks) ASSERT_TRUE(model.Click(r, c));
  }
  TCell Hole() const {
    for (int r = 0; r < PuzzleRows; ++r) {
      for (int c = 0; c < PuzzleCols; ++c) {
        if (model.PieceAt(r, c) < 0) return {r, c};
      }
    }
    return {-1, -1};
  }
  bool Solved() const {
    for (const auto& p : model.Pieces()) {
      if (p.r != p.TargetR || p.c != p.TargetC) return false;
    }
    return true;
  }
};

TEST_F(SlidingPuzzleTest, OnlyPiecesNextToTheHoleMoveAndTheyMoveIntoIt) {
  const struct {
    const char* name;
    std::vector<TCell> clicks;
    TCell hole;
    std::set<TCell> movable;
  } cases[] = {
      {"hole in the corner", {}, {0, 0}, {{0, 1}, {1, 0}}},
      {"hole on the top edge", {{0, 1}}, {0, 1}, {{0, 0}, {0, 2}, {1, 1}}},
      {"hole inside", {{0, 1}, {1, 1}}, {1, 1}, {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
      {"hole in the far corner", {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}, {2, 3}, {{1, 3}, {2, 2}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SolvedThenClick(k.clicks);
    EXPECT_EQ(Hole(), k.hole);
    std::set<TCell> movable;
    for (int p = 0; p < static_cast<int>(model.Pieces().size()); ++p) {
      int r = -1, c = -1;
      if (model.FreeNeighbour(p, r, c)) {
        movable.emplace(model.Pieces()[p].r, model.Pieces()[p].c);
        EXPECT_EQ(TCell(r, c), k.hole);
      }
    }
    EXPECT_EQ(movable, k.movable);
    // A piece away from the hole does not respond.
    EXPECT_FALSE(model.Click(2, 3 - (k.hole == TCell{2, 3} ? 3 : 0)));
    EXPECT_EQ(model.MovesDone, static_cast<int>(k.clicks.size()));
  }
}

TEST_F(SlidingPuzzleTest, SeededMixesStaySolvable) {
  std::set<std::vector<int>> starts;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    SeedRnd(seed);
    model.SetLevel();
    ASSERT_EQ(model.Pieces().size(), 11u);
    EXPECT_EQ(model.MovesDone, 0);  // the mix is not counted
    // A position is reachable by slides exactly when the parity of the arrangement (the hole
    // as piece 0) equals the parity of the hole's distance from its home corner.
    std::vector<int> order(12, 0);
    for (int r = 0; r < PuzzleRows; ++r) {
      for (int c = 0; c < PuzzleCols; ++c) {
        const int p = model.PieceAt(r, c);
        order[r * 4 + c] = p < 0 ? 0 : model.Pieces()[p].TargetR * 4 + model.Pieces()[p].TargetC;
      }
    }
    int inversions = 0;
    for (int i = 0; i < 12; ++i) {
      for (int j = i + 1; j < 12; ++j) inversions += order[i] > order[j];
    }
    const auto [hr, hc] = Hole();
    EXPECT_EQ(inversions % 2, (hr + hc) % 2);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 12u);
    starts.insert(order);
  }
  EXPECT_GT(starts.size(), 20u);  // the seed decides the mix
}

TEST_F(SlidingPuzzleTest, SolvedStartIsWonInTheFirstFrame) {
  uint32_t seed = 0;
  for (uint32_t s = 1; s < 100000 && !seed; ++s) {
    SeedRnd(s);
    model.SetLevel();
    if (Solved()) seed = s;
  }
  ASSERT_NE(seed, 0u);
  SeedRnd(seed);
  model.SetLevel();
  EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
  EXPECT_TRUE(model.IsWin());
  EXPECT_EQ(model.MovesDone, 0);
  EXPECT_EQ(model.GetCash(), 250);
}

TEST_F(SlidingPuzzleTest, PlayerSolvesByUndoingSlidesAndTheSlidingPieceWaits) {
  SolvedThenClick({{0, 1}, {1, 1}});
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  // The piece that just went from (1, 1) to (0, 1) is sliding: a click on it does nothing.
  const int sliding = model.PieceAt(0, 1);
  EXPECT_TRUE(model.Pieces()[sliding].IsSliding());
  EXPECT_EQ(model.Pieces()[sliding].ady, 256 - 5);
  EXPECT_FALSE(model.Click(0, 1));
  for (int i = 0; i < 60; ++i) model.Update();
  EXPECT_FALSE(model.Pieces()[sliding].IsSliding());
  EXPECT_TRUE(model.Click(0, 1));
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  EXPECT_TRUE(model.Click(0, 0));
  EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
  EXPECT_EQ(model.MovesDone, 4);
  EXPECT_FALSE(model.Click(1, 0));
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
  for (int i = 0; i < 20; ++i) model.Update();
  EXPECT_EQ(model.WinFade, 1.0f);
}

TEST_F(SlidingPuzzleTest, DeveloperWinPutsEveryPieceHome) {
  SeedRnd(3);
  model.SetLevel();
  model.CheatWin();
  EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
  // No pieces (before the start window's choice): never won.
  model.Clear();
  model.CheatWin();
  EXPECT_EQ(model.Update(), TMiniGameEvent::None);
}

TEST_F(SlidingPuzzleTest, PictureChoiceSkipsPicturesThatDidNotLoad) {
  const struct {
    const char* name;
    std::vector<bool> loaded;
    int start;
    std::vector<int> afterNext, afterPrev;  // from the start
  } cases[] = {
      {"all loaded", {true, true, true, true, true}, 0, {1, 2, 3, 4, 0}, {4, 3}},
      {"some missing", {true, false, false, true, false}, 0, {3, 0}, {3, 0}},
      {"first missing", {false, true, true, false, false}, 1, {2, 1}, {2}},
      {"one left", {false, false, true, false, false}, 2, {2}, {2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TPuzzlePictureChoice choice;
    choice.SetLoaded(k.loaded);
    EXPECT_EQ(choice.Current(), k.start);
    for (const int want : k.afterNext) {
      choice.Next();
      EXPECT_EQ(choice.Current(), want);
    }
    choice.SetLoaded(k.loaded);
    while (choice.Current() != k.start) choice.Next();
    for (const int want : k.afterPrev) {
      choice.Prev();
      EXPECT_EQ(choice.Current(), want);
    }
    EXPECT_TRUE(choice.Play());
  }
  // None loaded: Play is refused with a report.
  TPuzzlePictureChoice none;
  none.SetLoaded(std::vector<bool>(5, false));
  none.Next();
  none.Prev();
  EXPECT_FALSE(none.HasPicture());
  const int errors = ReportErrorCount();
  EXPECT_FALSE(none.Play());
  EXPECT_EQ(ReportErrorCount(), errors + 1);
  EXPECT_EQ(PuzzleImagePath(4), "MiniGames/Mini_Puzzle/Image4.jpg");
}

}  // namespace
