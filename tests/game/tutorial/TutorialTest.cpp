// The tutorial played through the rules: each level's tips in order with real clicks on the
// shipped levels, the cells each tip refuses, waits, colour locks and where arrows point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/runtime/TestReset.h"
#include "engine/presentation/TestReset.h"
#include "game/flow/FlowReset.h"
#include "game/flow/Profile.h"
#include "game/puzzle/PlayPanels.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"
#include "game/tutorial/Lessons.h"
#include "game/tutorial/TutorialDisplayer.h"
#include "game/tutorial/TutorialTips.h"
#include "platform/Clock.h"
#include "platform/Input.h"

namespace {

// The play screen as the displayer and the lessons see it.
class FakePlay : public TPlayScreenLink {
 public:
  // In play from the start, since tips do not come up in other states.
  int state = PLAY_GAME;
  int locked = 0;
  // Not owned; the fixture's shared pointer keeps the rules alive.
  TVarnelsLogic* logic = nullptr;
  std::shared_ptr<TVarnelsLevel> level;
  int GetState() const override { return state; }
  void SetGameState(int s) override { state = s; }
  int isColorChangingLocked() const override { return locked; }
  TVarnelsLogic* GetLogic() const override { return logic; }
  std::shared_ptr<TVarnelsLevel> GetLevel() const override { return level; }
  // No emitter, so the tips run here without particles.
  TParticleSystemEmitter* GetParticles() const override { return nullptr; }
  void GetHintStart(float& px, float& py) const override { px = py = 0; }
  // Read from the profile on each call, so a test that changes TutorialLevel is heard at once. 0
  // means no tutorial, also when there is no profile.
  int TutorialLevel() const override { return CurrentProfile ? CurrentProfile->TutorialLevel : 0; }
  int ProfileStage() const override { return 1; }
  int ProfileLevel() const override { return 1; }
  void LockColorChanging() override { locked = 1; }
  void UnLockColorChanging() override { locked = 0; }
};

// The rules ask the displayer, as the play screen does.
class TutorialHost : public TVarnelsHost {
 public:
  // Not owned, and used without a check below: SetUp fills it before the first click can reach the
  // rules.
  TTutorialDisplayer* displayer = nullptr;
  bool isTileAvailable_SHOW(int r, int c) override { return displayer->isTileAvailable_SHOW(0, r, c) != 0; }
  bool isTileAvailable_BRAKE(int r, int c) override { return displayer->isTileAvailable_BRAKE(0, r, c) != 0; }
  int ProfileTutorialLevel() override { return CurrentProfile ? CurrentProfile->TutorialLevel : 0; }
  bool HasProfile() override { return true; }
};

class TutorialTest : public ::testing::Test {
 protected:
  // Moves only when Frame advances it, so waits and fades take the same number of frames on a slow
  // machine.
  plat::FakeClock clock{5000};
  TVarnelsLogicPtr logic;
  TVarnelsLevelPtr level;
  TutorialHost host;
  FakePlay play;
  std::shared_ptr<TTutorialDisplayer> displayer;

  // The fake clock goes in first, so that the resets and the first AppMilliSecs already see its
  // time. The global state is cleared before the rules, displayer and tips are built on it.
  void SetUp() override {
    plat::SetClock(&clock);
    ResetEngineCoreForTests();
    ResetPresentationForTests();
    ResetGameFlowForTests();
    AppMilliSecs();
    FrameDelta = 1.0f;
    BaseFolder = std::string(TEST_DATA_FOLDER) + "/";
    LanguageCode = "en";
    logic = NewVarnelsLogic();
    logic->Setup(std::string(TEST_DATA_FOLDER) + "/MainGame/");
    logic->SetupData();
    logic->SetHost(&host);
    SetCurrentVarnelsLogic(logic);
    displayer = std::make_shared<TTutorialDisplayer>();
    displayer->Play = &play;
    host.displayer = displayer.get();
    play.logic = logic.get();
    // Fills the global list that tests address by index, for example 5 for the first tip of level
    // 2 and 8 for the first of level 3.
    BuildTutorialTips();
    CurrentProfile = std::make_shared<TProfile>();
  }
  // The global clock pointer refers to a member of this fixture, so it is dropped before that
  // member is destroyed.
  void TearDown() override {
    CurrentProfile = nullptr;
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    ResetGameFlowForTests();
    plat::SetClock(nullptr);
  }

  // The rules, the current-level global and the play screen must share this one object, or the
  // tests would read tiles that clicks do not change. State 1 selects the level's first tip.
  // ClearTutorial drops what an earlier level left up, which matters where one test starts several
  // levels.
  void StartLevel(int n) {
    level = LoadVarnelsLevelFile(std::string(TEST_DATA_FOLDER) + "/MainGame/Levels/Tutorial-Level-" +
                                 std::to_string(n) + ".vl");
    ASSERT_TRUE(level);
    logic->SetLevel(level);
    SetCurrentVarnelsLevel(level);
    play.level = level;
    CurrentProfile->TutorialLevel = n;
    CurrentProfile->TutorialState = 1;
    displayer->ClearTutorial();
    play.LockColorChanging();
  }

  // One frame of the play screen: mouse sample, the displayer, the rules, the draw pass.
  void Frame() {
    // The input is sampled first so that an event posted before the frame counts in it. The
    // displayer runs before the rules, so a click is judged by this frame's tip.
    Mouse::Update();
    displayer->OnUpdate();
    logic->Update();
    displayer->StepFades();
    if (displayer->CurrTip) displayer->CurrTip->Draw(displayer->ShowA);
    // At 16 ms a frame, the 600 frames a tip is waited for come to 9.6 seconds of game time.
    clock.Advance(16);
    AppMilliSecs();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Takes the place from layer 0 whatever colour is current; clicks on the other layers of level 4
  // rely on the cells lying at the same spot.
  std::pair<int, int> Centre(int r, int c) const {
    const auto t = level->TileAt(0, r, c);
    const int w = level->GetCurrTileSize();
    return {t->GetX() + w / 2, t->GetY() + w / 2};
  }
  // Press and release over a cell through the input feed, then let the covers run.
  void Click(int r, int c) {
    const auto [x, y] = Centre(r, c);
    plat::PostInputEvent({plat::InputEvent::MouseMove, 0, x, y});
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
    Frame();
    // Released a frame after the press, so that the two are seen by separate mouse samples.
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
    Frames(2);
    Settle();
  }
  // Frames until no cover animates (clicks meanwhile would be dropped).
  void Settle() {
    for (int frames = 0; frames < 300; ++frames) {
      // Tiles of every layer are looked at, not just the current one, along with the count of
      // special covers.
      bool any = logic->CountSpecialCovers != 0;
      for (const auto& layer : level->Tile)
        for (const auto& row : layer)
          for (const auto& t : row)
            if (t->isACoverAnimating()) any = true;
      if (!any) return;
      Frame();
    }
  }
  void Clicks(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [r, c] : cells) Click(r, c);
  }
  // Looks at the current colour's layer, so the answer for the same cell can change when a tip
  // switches colours.
  int Done(int r, int c) const { return level->TileAt(level->CurrColor, r, c)->isDone(); }
  // Frames until the named tip is up and its objects started.
  bool WaitForTip(const std::string& name) {
    // Being current is not enough: while a tip's placement waits, its cells are still refused and
    // a click would be lost.
    for (int i = 0; i < 600; ++i) {
      if (displayer->CurrTip && displayer->CurrTip->Name == name && displayer->CurrTip->isStarted()) return true;
      Frame();
    }
    // Marks the failure but does not stop the test; callers wrap the call in ASSERT_TRUE for that.
    ADD_FAILURE() << "tip " << name << " did not come; current "
                  << (displayer->CurrTip ? displayer->CurrTip->Name : std::string("none"));
    return false;
  }
  // Frames until no tip is up.
  void WaitNoTip() {
    for (int i = 0; i < 600 && displayer->CurrTip; ++i) Frame();
    EXPECT_FALSE(displayer->CurrTip);
  }
  // A click on a cell the tip does not allow changes nothing.
  void ExpectRefused(int r, int c) {
    // Needs a cell that is still open, since one already done would fail the check without having
    // been clicked.
    Click(r, c);
    EXPECT_EQ(Done(r, c), 0) << r << "," << c << " should be refused";
  }
  bool Won() const {
    for (int L = 0; L < level->Layers(); ++L) {
      if (!level->isColorDone(L)) return false;
    }
    return true;
  }
  // Lists the open colour cells row by row, as they are at the time of the call. Clicking them
  // works only while that layer is the current colour.
  std::vector<std::pair<int, int>> CellsOf(int layer, const std::function<bool(int, int)>& pick) const {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < level->Rows; ++r)
      for (int c = 0; c < level->Cols; ++c)
        if (level->TileAt(layer, r, c)->isColor() && !level->TileAt(layer, r, c)->isDone() && pick(r, c))
          out.push_back({r, c});
    return out;
  }
};

TEST_F(TutorialTest, TwentyThreeLessonsWithTheirTexts) {
  ASSERT_EQ(TutorialTips.size(), 23u);
  for (size_t i = 0; i < TutorialTips.size(); ++i) {
    EXPECT_EQ(TutorialTips[i]->Line, static_cast<int>(i) + 1);
    EXPECT_FALSE(TutorialTips[i]->Text.empty()) << TutorialTips[i]->Name;
  }
  // Levels 1 to 4 have 5, 3, 7 and 8 tips, so index 8 is where level 3 begins.
  EXPECT_EQ(TutorialTips[8]->Name, "TLesson_3_HorizontalThree");
}

TEST_F(TutorialTest, Level1RowsThenColumns) {
  StartLevel(1);
  ASSERT_TRUE(WaitForTip("TLesson_1_FirstFive_Horizontal"));
  ExpectRefused(2, 2);
  Click(0, 0);
  // Cell (0, 0) is clicked a second time here and must stay done.
  Clicks({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  ASSERT_TRUE(WaitForTip("TLesson_1_FirstFive_Vertical"));
  EXPECT_EQ(CurrentProfile->TutorialState, 2);
  ExpectRefused(1, 1);
  Clicks({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  ASSERT_TRUE(WaitForTip("TLesson_1_FirstFour_Horizontal"));
  Clicks({{1, 1}, {1, 2}, {1, 3}});
  ASSERT_TRUE(WaitForTip("TLesson_1_FirstFour_Vertical"));
  Clicks({{2, 1}, {3, 1}});
  ASSERT_TRUE(WaitForTip("TLesson_1_LastTile"));
  // The clicks so far opened 5 + 4 + 3 + 2 = 14 cells; (2, 2) is the one left.
  EXPECT_FALSE(Won());
  Click(2, 2);
  WaitNoTip();
  // Five tips took the state from 1 to 6, which no tip belongs to.
  EXPECT_EQ(CurrentProfile->TutorialState, 6);
  Frames(5);
  EXPECT_TRUE(Won());
}

TEST_F(TutorialTest, Level2TipWaitsBeforeItsCellsAndIsNotDoneMeanwhile) {
  StartLevel(2);
  Frames(2);
  ASSERT_TRUE(displayer->CurrTip);
  EXPECT_EQ(displayer->CurrTip->Name, "TLesson_2_Three_And_One");
  EXPECT_FALSE(displayer->CurrTip->isStarted());
  // While its placement waits, the tip is not done and its cells are still refused.
  Frames(30);
  EXPECT_EQ(CurrentProfile->TutorialState, 1);
  EXPECT_GT(displayer->dShowA, 0);
  // This is one of the tip's own cells, so the wait alone is what refuses it; the same click
  // counts once the tip has started.
  ExpectRefused(4, 0);
  ASSERT_TRUE(WaitForTip("TLesson_2_Three_And_One"));
  ExpectRefused(3, 0);
  Clicks({{4, 0}, {4, 1}, {4, 2}, {4, 4}});
  ASSERT_TRUE(WaitForTip("TLesson_2_Two_and_Two"));
  Clicks({{3, 0}, {3, 1}, {3, 3}, {3, 4}});
  ASSERT_TRUE(WaitForTip("TLesson_2_Ones"));
  Clicks({{2, 0}, {2, 2}, {2, 4}});
  WaitNoTip();
  Frames(5);
  EXPECT_TRUE(Won());
  // A hidden switcher lets its cells go, so a replay starts clean.
  for (const auto& obj : TutorialTips[5]->Objects) {
    if (auto* s = dynamic_cast<TTutorialWariantSwitcher*>(obj.get())) {
      EXPECT_TRUE(s->ForDone.empty());
      // An emptied ForDone counts as not done. Otherwise the tip would be over at once on a
      // replay.
      EXPECT_EQ(s->isDone(), 0);
    }
  }
}

TEST_F(TutorialTest, Level3PlacementsHammerAndToolBack) {
  StartLevel(3);
  ASSERT_TRUE(WaitForTip("TLesson_3_HorizontalThree"));
  ExpectRefused(1, 0);
  Click(1, 1);
  ASSERT_TRUE(WaitForTip("TLesson_3_DestroyBefore3"));
  // The hand is refused on the cell to break; only the hammer may act, only there.
  ExpectRefused(2, 0);
  logic->SetCurrHand(VarnelsHammer);
  ExpectRefused(2, 2);
  Click(2, 0);
  // Breaking a cell with the hammer makes it done too, which is what moves the tip on.
  EXPECT_EQ(Done(2, 0), 1);
  ASSERT_TRUE(WaitForTip("TLesson_3_ChangeToolBack"));
  EXPECT_EQ(CurrentProfile->TutorialState, 3);
  ExpectRefused(2, 2);
  logic->SetCurrHand(VarnelsHand);
  // The right tool is back in hand, but the next tip has not started yet, so its first cell is
  // still closed.
  ExpectRefused(2, 2);
  ASSERT_TRUE(WaitForTip("TLesson_3_ShowThree"));
  // The tool tip and this one share state 3; which of them comes up depends on the tool in hand.
  EXPECT_EQ(CurrentProfile->TutorialState, 3);
  Clicks({{2, 2}, {2, 3}, {2, 4}});
  ASSERT_TRUE(WaitForTip("TLesson_3_Use2and1"));
  Clicks({{1, 0}, {1, 3}});
  ASSERT_TRUE(WaitForTip("TLesson_3_Vertical3"));
  Clicks({{3, 2}, {4, 2}});
  ASSERT_TRUE(WaitForTip("TLesson_3_Last"));
  Click(0, 3);
  WaitNoTip();
  Frames(5);
  EXPECT_TRUE(Won());
}

TEST_F(TutorialTest, Level3HandAlreadyChosenSkipsTheToolTip) {
  StartLevel(3);
  // Set after StartLevel, which puts the state back to 1. With the hand chosen, the first of the
  // two tips of state 3 is passed over.
  CurrentProfile->TutorialState = 3;
  ASSERT_TRUE(WaitForTip("TLesson_3_ShowThree"));
}

TEST_F(TutorialTest, Level4ColoursSwitchedAndLockedByTheTips) {
  StartLevel(4);
  ASSERT_TRUE(WaitForTip("TLesson_4_YellowTiles"));
  EXPECT_EQ(displayer->CurrTip->GetY(), 90);
  ExpectRefused(0, 1);
  // The tip covers the cells on and below the diagonal: (3, 1) is picked, while (0, 1), refused
  // above, is not.
  Clicks(CellsOf(0, [](int r, int c) { return r >= c; }));
  ASSERT_TRUE(WaitForTip("TLesson_4_CloudsColor"));
  // The tip switched the layer itself; the test did not touch the colour panel.
  EXPECT_EQ(level->CurrColor, 1);
  Clicks({{0, 8}, {0, 7}, {0, 6}, {1, 8}, {1, 7}, {1, 6}, {2, 8}, {2, 7}, {2, 6}});
  ASSERT_TRUE(WaitForTip("TLesson_4_ColorChangeToBlue"));
  EXPECT_EQ(play.locked, 0);
  // Unlocking the colours does not open the grid: this tip waits for a colour change, not for
  // cells.
  ExpectRefused(0, 9);
  // The colour panel changes the layer only while it is unlocked.
  if (!play.isColorChangingLocked()) logic->SetCurrColorByIndex(2);
  Frames(2);
  // Locked again as soon as the tip hides, before the next tip is up.
  EXPECT_EQ(play.locked, 1);
  ASSERT_TRUE(WaitForTip("TLesson_4_MakeBlueTiles5"));
  EXPECT_EQ(play.locked, 1);
  // Belongs to the tip after this one, so it stays closed although its colour is now current.
  ExpectRefused(1, 9);
  Clicks({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
  ASSERT_TRUE(WaitForTip("TLesson_4_Blue8"));
  Clicks({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}});
  ASSERT_TRUE(WaitForTip("TLesson_4_DeleteOneTile"));
  ExpectRefused(1, 5);
  logic->SetCurrHand(VarnelsHammer);
  Click(1, 5);
  EXPECT_EQ(Done(1, 5), 1);
  ASSERT_TRUE(WaitForTip("TLesson_4_RestBlue"));
  logic->SetCurrHand(VarnelsHand);
  // The hand is taken back first, since these cells are to be opened and not broken. The list
  // leaves out what is already done.
  Clicks(CellsOf(2, [](int, int) { return true; }));
  ASSERT_TRUE(WaitForTip("TLesson_4_TheLastWhiteTiles"));
  EXPECT_EQ(level->CurrColor, 1);
  Clicks(CellsOf(1, [](int, int) { return true; }));
  WaitNoTip();
  Frames(5);
  EXPECT_TRUE(Won());
  // Eight tips, from state 1 to 9.
  EXPECT_EQ(CurrentProfile->TutorialState, 9);
}

TEST_F(TutorialTest, PermissionsOutsideAndBetweenTips) {
  StartLevel(1);
  // Between tips of a tutorial level every action is refused.
  EXPECT_EQ(displayer->isTileAvailable_SHOW(0, 0, 0), 0);
  EXPECT_EQ(displayer->isTileAvailable_BRAKE(0, 0, 0), 0);
  // A state no tip belongs to leaves the grid closed.
  CurrentProfile->TutorialState = 42;
  // Five frames are plenty, as a tip that fits the state comes up within one frame of play.
  Frames(5);
  EXPECT_FALSE(displayer->CurrTip);
  ExpectRefused(0, 0);
  // Disabled displayer or no tutorial: everything is allowed.
  displayer->isEnabled = 0;
  EXPECT_EQ(displayer->isTileAvailable_SHOW(0, 0, 0), 1);
  displayer->isEnabled = 1;
  CurrentProfile->TutorialLevel = 0;
  EXPECT_EQ(displayer->isTileAvailable_BRAKE(0, 3, 3), 1);
  // The same cell that was refused above now opens, so the permission reaches the rules and is not
  // just reported by the displayer.
  Click(0, 0);
  EXPECT_EQ(Done(0, 0), 1);
}

TEST_F(TutorialTest, MissingTextStylesAreSkippedWithAWarning) {
  // The counter is global, so the difference is checked and not its absolute value.
  const int before = ReportWarningCount();
  displayer->OnSetup();
  EXPECT_EQ(ReportWarningCount() - before, 5);
  EXPECT_NE(LastReportedWarning().find("Tutorial-Text-4"), std::string::npos);
  StartLevel(1);
  Frames(2);
  ASSERT_TRUE(displayer->CurrTip);
  EXPECT_EQ(displayer->BarHeight, 160);
}

TEST_F(TutorialTest, NoTipStartsOutsideThePlayState) {
  StartLevel(1);
  play.state = PLAY_BEGIN;
  Frames(5);
  EXPECT_FALSE(displayer->CurrTip);
  play.state = PLAY_GAME;
  // One frame is enough once the state allows tips; nothing has to be started again.
  Frames(1);
  EXPECT_TRUE(displayer->CurrTip);
}

TEST_F(TutorialTest, NextPreviousAndSkipChangeTheTutorialLevel) {
  StartLevel(2);
  // Away from 1, so that the return to the first tip is visible after the restart.
  CurrentProfile->TutorialState = 3;
  TProfile::GoNextTutorialFunc();
  EXPECT_EQ(CurrentProfile->TutorialLevel, 3);
  // What the screen change runs once it lands: the next level loads from its first tip.
  TProfile::RestartLevelFunc();
  EXPECT_EQ(CurrentProfile->TutorialState, 1);
  TProfile::GoPrevTutorialFunc();
  TProfile::GoPrevTutorialFunc();
  // From level 3 the three steps go 2, 1, 1: going back stops at the first lesson, because 0 would
  // mean leaving the tutorial.
  TProfile::GoPrevTutorialFunc();
  EXPECT_EQ(CurrentProfile->TutorialLevel, 1);
  TProfile::GoSkipTutorialFunc();
  EXPECT_EQ(CurrentProfile->TutorialLevel, 0);
  EXPECT_EQ(displayer->isTileAvailable_SHOW(0, 4, 4), 1);
}

// Arrows beside a row point along it at its height; arrows above a column at its centre; every
// curve starts at a clue of its row, at the row's height, and ends over a cell of it.
TEST_F(TutorialTest, ArrowsAndCurvesLandOnWhatTheirTipsName) {
  // The tips of a level as indexes into TutorialTips, with last included: level 2 has 5, 6 and 7.
  struct TLevelTips {
    int level;
    size_t first, last;
  };
  for (const TLevelTips lt : {TLevelTips{1, 0, 4}, TLevelTips{2, 5, 7}, TLevelTips{3, 8, 14}}) {
    StartLevel(lt.level);
    const int w = level->GetCurrTileSize();
    for (size_t i = lt.first; i <= lt.last; ++i) {
      const TTutorialTip& tip = *TutorialTips[i];
      // Gathered before the arrows are checked, so the order of a tip's objects does not matter.
      std::vector<int> rows;
      for (const auto& obj : tip.Objects)
        if (const auto* t = dynamic_cast<const TTutorialTile*>(obj.get())) rows.push_back(t->GetR());
      for (const auto& obj : tip.Objects) {
        if (const auto* a = dynamic_cast<const TTutorialArrow*>(obj.get())) {
          if (a->Rot == 0) {
            ASSERT_FALSE(rows.empty());
            // An arrow with rotation 0 points right, so it must stand left of the grid and within
            // 8 pixels of the row's middle.
            EXPECT_LE(std::abs(a->y - Centre(rows.front(), 0).second), 8) << tip.Name;
            EXPECT_LT(a->x, level->TileAt(0, 0, 0)->GetX()) << tip.Name;
          } else if (a->Rot == 90) {
            // Prefers a tile in the top row and otherwise takes the tip's first tile: with just
            // (2, 1) and (3, 1), the column is 1.
            int col = -1;
            for (const auto& o : tip.Objects)
              if (const auto* t = dynamic_cast<const TTutorialTile*>(o.get()); t && t->GetR() == 0) col = t->GetC();
            for (const auto& o : tip.Objects)
              if (const auto* t = dynamic_cast<const TTutorialTile*>(o.get()); t && col < 0) col = t->GetC();
            EXPECT_LE(std::abs(a->x - Centre(0, col).first), 8) << tip.Name;
            // Screen y grows downwards, so a smaller y puts the arrow above the column's clues.
            EXPECT_LT(a->y, level->TopNumbers[0][static_cast<size_t>(col)]->GetMinY()) << tip.Name;
          }
        }
        const auto* s = dynamic_cast<const TTutorialWariantSwitcher*>(obj.get());
        if (!s) continue;
        for (const auto& variant : s->Wariants) {
          // A TDim serves as a cell here, with the row in x and the column in y.
          const int row = static_cast<int>(variant->TilesDims.front().x);
          for (const auto& line : variant->Lines) {
            EXPECT_LE(std::abs(line->y1 - Centre(row, 0).second), 6) << tip.Name;
            bool fromClue = false;
            // One clue of the row within 3 pixels is enough; which clue it is does not matter.
            for (const auto& n : level->LeftNumbers[0][static_cast<size_t>(row)]->Numbers)
              if (std::abs(n->x - line->x1) <= 3) fromClue = true;
            EXPECT_TRUE(fromClue) << tip.Name << " curve from x " << line->x1;
            bool toCell = false;
            for (const TDim& cell : variant->TilesDims) {
              const auto t = level->TileAt(0, static_cast<int>(cell.x), static_cast<int>(cell.y));
              // Allows 4 pixels on both sides: for a cell at x 100 that is 40 wide, the curve may
              // end from 96 to 144.
              if (line->x2 >= t->GetX() - 4 && line->x2 <= t->GetX() + w + 4) toCell = true;
            }
            EXPECT_TRUE(toCell) << tip.Name << " curve to x " << line->x2;
          }
        }
      }
    }
  }
}

}  // namespace
