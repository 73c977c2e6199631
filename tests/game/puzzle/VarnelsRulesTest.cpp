// Rules and input of the puzzle, played headless through the logic's frame: the hand and the
// hammer on every kind of cell, the combo, drags, buttons, keys, hover and the hit box.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/puzzle/VarnelsPlayFixture.h"

namespace {

// Every row and column holds two cells of each colour, so no single action completes a line.
const std::vector<std::string> kGrid = {
    "aabb.",
    ".aabb",
    "b.aab",
    "bb.aa",
    "abb.a",
};

class VarnelsRulesTest : public VarnelsPlayFixture {};

TEST_F(VarnelsRulesTest, HandAndHammerOnEveryKindOfCell) {
  enum Prep { kNone, kResolvedHere, kOtherLayerRevealed, kRefused };
  const struct {
    const char* name;
    int tool;
    int r, c;
    Prep prep;
    std::vector<int> resolved;  // layers a, b at the cell afterwards
    int x;                      // X in layer a
    int mistakes;
    int counter;
    std::vector<int> cash;
    std::map<int, int> stats;
    std::vector<std::string> sounds;
  } cases[] = {
      {"hand, coloured here", 1, 0, 0, kNone, {1, 1}, 0, 0, 3, {2}, {{3, 1}}, {"Tile_Ok"}},
      {"hand, coloured in the other layer", 1, 0, 2, kNone, {1, 0}, 1, 1, 0, {}, {{5, 1}}, {"Tile_Wrong"}},
      {"hand, empty", 1, 0, 4, kNone, {1, 0}, 1, 1, 0, {}, {{5, 1}}, {"Tile_Wrong"}},
      {"hand, already resolved", 1, 0, 0, kResolvedHere, {1, 0}, 0, 0, 2, {}, {}, {}},
      {"hand, colour revealed in the other layer", 1, 0, 2, kOtherLayerRevealed, {1, 1}, 0, 0, 2, {}, {}, {}},
      {"hand, refused by the tutorial", 1, 0, 0, kRefused, {0, 0}, 0, 0, 2, {}, {}, {}},
      {"hammer, coloured here", 2, 0, 0, kNone, {1, 1}, 1, 1, 1, {}, {{5, 1}}, {"Tile_Wrong"}},
      {"hammer, empty", 2, 0, 4, kNone, {1, 0}, 0, 0, 2, {}, {{4, 1}}, {"Tile_Ok"}},
      {"hammer, coloured in the other layer", 2, 0, 2, kNone, {1, 0}, 0, 0, 2, {}, {{4, 1}}, {"Tile_Ok"}},
      {"hammer, colour revealed in the other layer", 2, 0, 2, kOtherLayerRevealed, {1, 1}, 0, 0, 2, {}, {}, {}},
      {"hammer, already resolved", 2, 0, 4, kResolvedHere, {1, 0}, 0, 0, 2, {}, {}, {}},
      // A refused hammer counts as a failed hold: the counter becomes 1, nothing else happens.
      {"hammer, refused by the tutorial", 2, 0, 4, kRefused, {0, 0}, 0, 0, 1, {}, {}, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    host = FakeVarnelsHost();
    host.Counter = 2;
    Play(kGrid);
    logic->CurrHand = tc.tool;
    if (tc.prep == kResolvedHere) T(0, tc.r, tc.c)->isUncovered = 1;
    if (tc.prep == kOtherLayerRevealed) T(1, tc.r, tc.c)->isUncovered = 1;
    if (tc.prep == kRefused) host.refused.insert({tc.r, tc.c});
    Click(tc.r, tc.c);
    EXPECT_EQ(Resolved(tc.r, tc.c), tc.resolved);
    EXPECT_EQ(T(0, tc.r, tc.c)->isX, tc.x);
    EXPECT_EQ(T(1, tc.r, tc.c)->isX, 0);
    EXPECT_EQ(level->Mistakes, tc.mistakes);
    EXPECT_EQ(host.starsDropped, tc.mistakes);
    EXPECT_EQ(logic->CatchEvent_MistakeMade(), tc.mistakes);
    EXPECT_EQ(logic->CatchEvent_MistakeMade(), 0);  // read once
    EXPECT_EQ(host.Counter, tc.counter);
    EXPECT_EQ(host.cash, tc.cash);
    EXPECT_EQ(host.coins, Sum(tc.cash));
    EXPECT_EQ(host.stats, tc.stats);
    EXPECT_EQ(host.sounds, tc.sounds);
    // Every other cell is untouched.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (r != tc.r || c != tc.c) {
          EXPECT_EQ(Resolved(r, c), (std::vector<int>{0, 0})) << r << "," << c;
        }
    // An action ran a cover only where the rule changed something.
    const bool acted = !tc.sounds.empty();
    EXPECT_EQ(T(0, tc.r, tc.c)->isACoverAnimating(), acted ? 1 : 0);
  }
}

TEST_F(VarnelsRulesTest, CorrectRevealSetsTheComboWindowAndPaysTheOldCounter) {
  Play(kGrid);
  host.Counter = 1;
  const int before = AppMilliSecs();
  Click(0, 0);
  EXPECT_EQ(host.cash, (std::vector<int>{1}));
  EXPECT_EQ(host.Counter, 3);
  EXPECT_GE(host.CounterTime, before + ComboTime);
  EXPECT_LE(host.CounterTime, AppMilliSecs() + ComboTime);
  // A second press on a resolved cell changes nothing.
  SettleCovers();
  Click(0, 0);
  EXPECT_EQ(host.cash, (std::vector<int>{1}));
  EXPECT_EQ(host.sounds.size(), 1u);
}

TEST_F(VarnelsRulesTest, ComboInsideOneDrag) {
  // Row 0 of layer a: a run of three, then an empty cell, then one more.
  const std::vector<std::string> grid = {"aaa.a", "bbbbb", "aaaaa"};
  // Three correct cells from a counter of 1 pay 1 + 3 + 3.
  host.Counter = 1;
  Play(grid);
  Drag(Centre(0, 0), Centre(0, 2));
  EXPECT_EQ(host.cash, (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(host.coins, 7);
  EXPECT_EQ(host.stats[3], 3);
  EXPECT_EQ(host.Counter, 3);

  // A mistake mid-drag pays 0 for the next correct cell: 1, mistake, 0.
  host = FakeVarnelsHost();
  host.Counter = 1;
  Play(grid);
  Drag(Centre(0, 2), Centre(0, 4));
  EXPECT_EQ(host.cash, (std::vector<int>{1, 0}));
  EXPECT_EQ(host.coins, 1);
  EXPECT_EQ(level->Mistakes, 1);
  EXPECT_EQ(host.Counter, 3);  // the last reveal opened a new window
  EXPECT_EQ(T(0, 0, 3)->isUncovered, 1);
  EXPECT_EQ(T(0, 0, 3)->isX, 1);

  // A hammer hold across one coloured cell: one mistake, that cell revealed in its colour,
  // the others resolved as empty, the counter at 1.
  host = FakeVarnelsHost();
  host.Counter = 3;
  Play({".a..", "bbbb", "a.aa"});
  logic->CurrHand = VarnelsHammer;
  Drag(Centre(0, 0), Centre(0, 3));
  EXPECT_EQ(level->Mistakes, 1);
  EXPECT_EQ(host.Counter, 1);
  EXPECT_EQ(Resolved(0, 1), (std::vector<int>{1, 1}));
  EXPECT_EQ(T(0, 0, 1)->isX, 1);
  for (int c : {0, 2, 3}) EXPECT_EQ(T(0, 0, c)->isUncovered + T(0, 0, c)->isX, 1) << c;
  EXPECT_EQ(host.stats[4], 3);
  EXPECT_TRUE(host.cash.empty());
}

TEST_F(VarnelsRulesTest, RevealedCellShowsInEveryLayerAndTheActionCoversRunInOrder) {
  Play(kGrid);
  logic->LineMoveTimeInterval = 40;
  Drag(Centre(0, 0), Centre(3, 0));  // a, empty, b, b down column 0
  EXPECT_EQ(Resolved(1, 0), (std::vector<int>{1, 0}));  // b: a mistake in layer a only
  EXPECT_EQ(GetVarnelsRevealedLayer(0, 0), 0);
  EXPECT_EQ(IsVarnelsCellRevealedColor(0, 0), 1);
  EXPECT_EQ(IsVarnelsCellRevealedColor(1, 0), 0);
  // Each cover starts n x 40 ms after the release.
  std::vector<int> waits;
  for (int r = 0; r < 4; ++r) {
    for (const auto& cover : T(0, r, 0)->Covers) {
      if (auto* action = dynamic_cast<TVarnelsTileCover_Action*>(cover.get())) waits.push_back(action->WaitTime);
    }
  }
  ASSERT_EQ(waits.size(), 4u);
  for (size_t i = 1; i < waits.size(); ++i) EXPECT_EQ(waits[i] - waits[0], static_cast<int>(i) * 40);
  EXPECT_EQ(dynamic_cast<TVarnelsTileCover_Show_OK*>(T(0, 0, 0)->Covers.back().get()) != nullptr, true);
  EXPECT_EQ(dynamic_cast<TVarnelsTileCover_Show_X*>(T(0, 1, 0)->Covers.back().get()) != nullptr, true);
  // Switching to layer b selects the hand and recolours the clue backgrounds.
  logic->CurrHand = VarnelsHammer;
  logic->SetCurrColorByIndex(1);
  EXPECT_EQ(level->CurrColor, 1);
  EXPECT_EQ(logic->CurrHand, VarnelsHand);
  EXPECT_EQ(host.backR, 20);
  EXPECT_EQ(host.colorOnceChanged, 1);
  logic->SetCurrColorByIndex(5);  // no such layer
  EXPECT_EQ(level->CurrColor, 1);
  EXPECT_EQ(logic->GetCurrColor(), 2);
}

TEST_F(VarnelsRulesTest, DragSelectsAStraightRunFromTheStart) {
  Play({"abab.", "babab", "ababa", "babab", "ababa"});
  const TVarnelsTilePtr start = T(0, 2, 2);
  const int w = W();
  const int cx = start->GetX() + w / 2, cy = start->GetY() + w / 2;
  auto cells = [&](const std::vector<TVarnelsTilePtr>& list) {
    std::vector<std::pair<int, int>> v;
    for (const auto& t : list) v.push_back({t->r, t->c});
    return v;
  };
  using Cells = std::vector<std::pair<int, int>>;
  const struct {
    const char* name;
    int x, y;
    Cells cells;
  } cases[] = {
      {"inside the start", cx, cy, {{2, 2}}},
      {"right along the row", cx + w, cy, {{2, 2}, {2, 3}}},
      {"right past the grid edge", 2000, cy, {{2, 2}, {2, 3}, {2, 4}}},
      {"left past the grid edge", 0, cy + 3, {{2, 2}, {2, 1}, {2, 0}}},
      {"up past the grid edge", cx, 0, {{2, 2}, {1, 2}, {0, 2}}},
      {"down one", cx - 5, cy + w, {{2, 2}, {3, 2}}},
      {"down-right, mostly right", cx + 2 * w, cy + w, {{2, 2}, {2, 3}, {2, 4}}},
      {"down-right, mostly down", cx + w, cy + 2 * w, {{2, 2}, {3, 2}, {4, 2}}},
      {"up-left, equal distances: vertical", start->GetX() - 20, start->GetY() - 20, {{2, 2}, {1, 2}}},
      {"off the row, projected onto a cell's first pixel column", T(0, 2, 4)->GetX(), start->GetY() + w + 10,
       {{2, 2}, {2, 3}, {2, 4}}},
      {"off the column, projected onto a cell's first pixel row", start->GetX() + w + 10, T(0, 4, 2)->GetY(),
       {{2, 2}, {3, 2}, {4, 2}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    MoveTo(tc.x, tc.y);
    EXPECT_EQ(cells(logic->FindHoldedList(start)), tc.cells);
  }
  // The held tiles are numbered in order while the hold runs, and the cover shows them.
  MoveTo(cx, cy);
  Press();
  Frame();
  MoveTo(2000, cy);
  Frame();
  EXPECT_EQ(logic->HoldStart, start);
  EXPECT_EQ(T(0, 2, 4)->HoldNumber, 3);
  EXPECT_EQ(GetVarnelsHoldNumber(T(0, 2, 3).get()), 2);
  EXPECT_EQ(IsAnyVarnelsTileHeld(), 1);
  EXPECT_EQ(GetVarnelsHoldType(), VarnelsHand);
  // Released in the corner above and left of the grid: cancelled, nothing changes.
  MoveTo(50, 50);
  ReleaseAll();
  Frame();
  EXPECT_EQ(logic->isHolded, 0);
  EXPECT_TRUE(logic->HoldedList.empty());
  EXPECT_EQ(Sum(Resolved(2, 2)) + Sum(Resolved(1, 2)), 0);
  EXPECT_EQ(host.sounds.size(), 0u);
  EXPECT_GT(host.uiCleared, 0);
}

TEST_F(VarnelsRulesTest, DragEndsOnTheTileUnderThePointer) {
  // Every pointer position over the grid's row and column of the start (gaps and first pixels
  // included), through the mouse samples of one running hold.
  Play({"ababab", "bababa", "ababab", "bababa", "ababab", "bababa"});
  for (const auto& [sr, sc] : {std::pair{2, 2}, std::pair{5, 0}}) {
    const TVarnelsTilePtr start = T(0, sr, sc);
    PostMove(Centre(sr, sc));
    PostDown(1);
    SampledFrame();
    ASSERT_EQ(logic->HoldStart, start);
    const int x0 = T(0, 0, 0)->GetX() - 3, x1 = T(0, 0, 5)->GetX() + W() + 5;
    const int y0 = T(0, 0, 0)->GetY() - 3, y1 = T(0, 5, 0)->GetY() + W() + 5;
    int checked = 0, wrong = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const TVarnelsTilePtr under = level->FindHoverTile(x, y);
        if (!under || (under->r != sr && under->c != sc)) continue;
        PostMove({x, y});
        SampledFrame();
        ASSERT_EQ(logic->isHolded, 1);
        ++checked;
        if (logic->HoldedList.empty() || logic->HoldedList.back() != under) {
          if (++wrong <= 5) ADD_FAILURE() << "start " << sr << "," << sc << " pointer " << x << "," << y << " ends on "
                                          << logic->HoldedList.back()->r << "," << logic->HoldedList.back()->c
                                          << " under " << under->r << "," << under->c;
        }
      }
    }
    EXPECT_GT(checked, 2000);
    EXPECT_EQ(wrong, 0) << "of " << checked;
    PostMove({50, 50});  // let go in the cancel corner
    PostUp(1);
    SampledFrame();
  }
  EXPECT_EQ(level->Mistakes, 0);
}

TEST_F(VarnelsRulesTest, RightButtonModeOnAndOff) {
  // Off: a right press behaves like a left one (the hand).
  Play(kGrid);
  Click(0, 0, 2);
  EXPECT_EQ(Resolved(0, 0), (std::vector<int>{1, 1}));
  EXPECT_EQ(level->Mistakes, 0);
  // On: a right press applies the other tool (the hammer on a coloured cell: a mistake).
  host.rightMouse = true;
  Play(kGrid);
  MoveTo(Centre(0, 0));
  Press(2);
  Frame();
  EXPECT_EQ(logic->isHolded, 2);
  EXPECT_EQ(logic->GetHoldType(), VarnelsHammer);
  ReleaseAll();
  Frame();
  EXPECT_EQ(level->Mistakes, 1);
  EXPECT_EQ(T(0, 0, 0)->isX, 1);
  // On: both buttons cancel, and the buttons still held after it start nothing.
  Play(kGrid);
  PostMove(Centre(0, 4));
  PostDown(1);
  SampledFrame();
  ASSERT_EQ(logic->isHolded, 1);
  PostDown(2);
  SampledFrame();
  EXPECT_EQ(logic->isHolded, 0);
  SampledFrame();
  EXPECT_EQ(logic->isHolded, 0);
  PostUp(1);
  PostUp(2);
  SampledFrame();
  EXPECT_EQ(Sum(Resolved(0, 4)), 0);
  EXPECT_EQ(level->Mistakes, 0);
  // The button test itself.
  const struct {
    bool right;
    int kind, down1, down2, result;
  } tests[] = {
      {true, 1, 1, 0, 1}, {true, 1, 0, 0, -1}, {true, 1, 1, 1, 0}, {true, 2, 0, 1, 1}, {true, 2, 0, 0, -1},
      {true, 2, 1, 1, 0}, {true, 3, 1, 0, 0}, {false, 1, 0, 1, 1}, {false, 2, 1, 0, 1}, {false, 1, 0, 0, -1},
      {false, 0, 1, 0, 0},
  };
  for (const auto& t : tests) {
    host.rightMouse = t.right;
    Mouse::Down1 = t.down1;
    Mouse::Down2 = t.down2;
    EXPECT_EQ(logic->isHoldedDifferent(t.kind), t.result) << t.right << " " << t.kind << t.down1 << t.down2;
  }
}

TEST_F(VarnelsRulesTest, CancelledOrSlidInPressesApplyNothing) {
  // Played through the mouse samples: after a cancel the buttons are still down; the pointer
  // then moves to another cell (one a hand would get wrong) and the buttons go up there.
  const std::pair<int, int> outside = {20, 300};  // beside the grid, not in the cancel corner
  const struct {
    const char* name;
    bool rightMouse;
    bool pressOnCell;           // the case starts with a press over (0, 0)
    std::function<void()> act;  // from there to the cancel
  } cases[] = {
      {"both buttons in right-button mode", true, true, [this] { PostDown(2); }},
      {"a typed character", false, true, [this] { PostChar('q'); }},
      {"Space", false, true, [this] {
         PostKey(plat::Key::Space);
         PostChar(' ');
       }},
      {"a typed character, then the other button", false, true, [this] {
         PostChar('q');
         SampledFrame();
         PostDown(2);
       }},
      {"a press beside the grid, then onto a cell", false, false, [&] {
         PostMove(outside);
         PostDown(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host = FakeVarnelsHost{};
    host.rightMouse = c.rightMouse;
    Play(kGrid);
    const int handBefore = logic->CurrHand;
    if (c.pressOnCell) {
      PostMove(Centre(0, 0));
      PostDown(1);
      SampledFrame();
      ASSERT_EQ(logic->isHolded, 1);
    }
    c.act();
    for (int f = 0; f < 3; ++f) {
      SampledFrame();
      EXPECT_EQ(logic->isHolded, 0) << "frame " << f;
    }
    PostMove(Centre(0, 2));  // '.' in every layer: the hand there is a mistake
    SampledFrame();
    SampledFrame();
    EXPECT_EQ(logic->isHolded, 0);
    PostUp(1);
    PostUp(2);
    SampledFrame();
    SampledFrame();
    EXPECT_EQ(level->Mistakes, 0);
    EXPECT_EQ(host.starsDropped, 0);
    for (int col = 0; col < 5; ++col) EXPECT_EQ(Sum(Resolved(0, col)), 0) << col;
    EXPECT_EQ(logic->CurrHand, handBefore);  // Space during a hold cancels, it does not switch
    // A fresh press after everything is up works again.
    PostMove(Centre(0, 0));
    PostDown(1);
    SampledFrame();
    PostUp(1);
    SampledFrame();
    EXPECT_EQ(Sum(Resolved(0, 0)), 2);
  }
}

TEST_F(VarnelsRulesTest, PressWhileActionCoversRunIsDropped) {
  Play(kGrid);
  Click(0, 0);
  ASSERT_EQ(T(0, 0, 0)->isACoverAnimating(), 1);
  // The release frame counted the running cover: no hover and no new hold from then on.
  MoveTo(Centre(0, 4));
  Frame();
  EXPECT_GT(logic->CountSpecialCovers, 0);
  EXPECT_EQ(logic->isCoverAnimating, 1);
  EXPECT_EQ(logic->Over, nullptr);
  Press();
  Frame();
  EXPECT_EQ(logic->isHolded, 0);
  // The button stays down through the animation; the mouse state is cleared when it ends.
  int frames = 0;
  while (logic->CountSpecialCovers != 0 && frames < 100) {
    EXPECT_EQ(Mouse::Down1, 1);
    Frame();
    ++frames;
  }
  EXPECT_EQ(Mouse::Down1, 0);
  EXPECT_EQ(logic->isHolded, 0);
  Frame();
  EXPECT_EQ(logic->isHolded, 0);
  EXPECT_EQ(Sum(Resolved(0, 4)), 0);
  EXPECT_EQ(logic->Over, T(0, 0, 4));
}

TEST_F(VarnelsRulesTest, EasyClearsALineOneUpdateAfterItsLastRunCell) {
  const std::vector<std::string> grid = {"aa..", "..aa", "bbbb"};
  Play(grid);
  Click(0, 0);
  SettleCovers();
  MoveTo(Centre(0, 1));
  Press();
  Frame();
  ReleaseAll();
  Frame();  // the release: the clue lines were updated before it
  EXPECT_EQ(T(0, 0, 1)->isUncovered, 1);
  EXPECT_EQ(T(0, 0, 3)->isUncovered, 0);
  logic->Update();
  EXPECT_EQ(T(0, 0, 2)->isUncovered, 1);
  EXPECT_EQ(T(0, 0, 3)->isUncovered, 1);
  EXPECT_EQ(T(0, 1, 3)->isUncovered, 0);  // row 1 still has its run hidden

  // Hard rules clear only lines without cells of the layer.
  logic->isHard = 1;
  Play(grid);
  Click(0, 0);
  SettleCovers();
  Click(0, 1);
  logic->Update();
  logic->Update();
  EXPECT_EQ(T(0, 0, 1)->isUncovered, 1);
  EXPECT_EQ(T(0, 0, 3)->isUncovered, 0);
  EXPECT_EQ(T(0, 2, 3)->isUncovered, 1);  // row 2 has no cell of layer a
}

TEST_F(VarnelsRulesTest, RulesFollowTheProfileWhenThereIsOne) {
  const struct {
    bool profile;
    int mode, tutorial, isHard, hard;
  } cases[] = {
      {false, 1, 0, 0, 0}, {false, 0, 0, 1, 1}, {true, 1, 0, 0, 1}, {true, 1, 2, 1, 0}, {true, 0, 0, 1, 0},
  };
  for (const auto& tc : cases) {
    host.profile = tc.profile;
    host.mode = tc.mode;
    host.tutorialLevel = tc.tutorial;
    logic->isHard = tc.isHard;
    EXPECT_EQ(IsHardRules(), tc.hard) << tc.profile << tc.mode << tc.tutorial << tc.isHard;
    EXPECT_EQ(IsEasyRules(), 1 - tc.hard);
  }
}

TEST_F(VarnelsRulesTest, KeysSwitchToolsAndTileSetsAndCancelHolds) {
  Play(kGrid);
  // Space switches the tool, with or without a tile under the mouse.
  plat::PostInputEvent({plat::InputEvent::KeyDown, plat::Key::Space});
  Frame();
  EXPECT_EQ(logic->CurrHand, VarnelsHammer);
  plat::PostInputEvent({plat::InputEvent::KeyUp, plat::Key::Space});
  MoveTo(Centre(1, 1));
  plat::PostInputEvent({plat::InputEvent::KeyDown, plat::Key::Space});
  Frame();
  EXPECT_EQ(logic->CurrHand, VarnelsHand);
  // A typed character cancels a hold.
  Press();
  Frame();
  ASSERT_EQ(logic->isHolded, 1);
  plat::PostInputEvent({plat::InputEvent::Char, 'q'});
  Frame();
  EXPECT_EQ(logic->isHolded, 0);
  ReleaseAll();
  Frame();
  EXPECT_EQ(Sum(Resolved(1, 1)), 0);

  // Z, X, C, V select tile sets 0-3, but only sets found on disk (two here); covers stay.
  logic->TileSetsCounter = 2;
  T(0, 0, 0)->Covers.push_back(std::make_shared<TVarnelsTileCover_Show_OK>());
  const auto covers = T(0, 0, 0)->Covers;
  const struct {
    int key, set;
  } keys[] = {{'X', 1}, {'V', 1}, {'C', 1}, {plat::Key::Z, 0}, {'X', 1}};
  for (const auto& k : keys) {
    plat::PostInputEvent({plat::InputEvent::KeyDown, k.key});
    Frame();
    plat::PostInputEvent({plat::InputEvent::KeyUp, k.key});
    plat::FlushKeys();
    EXPECT_EQ(logic->CurrTileSet, k.set) << k.key;
  }
  EXPECT_EQ(T(0, 0, 0)->Covers, covers);
  logic->TileSetsCounter = 0;
  logic->SetCurrTileSet(0);
  EXPECT_EQ(logic->CurrTileSet, 1);
}

TEST_F(VarnelsRulesTest, TheTileContainingThePointWinsTheHitTest) {
  Play({"ababab", "bababa"});
  const int w = W();
  const TVarnelsTilePtr t0 = T(0, 0, 0), t1 = T(0, 0, 1), t4 = T(0, 0, 4), t5 = T(0, 0, 5);
  const int y = t0->GetY() + w / 2;
  const struct {
    const char* name;
    int x, y;
    TVarnelsTilePtr tile;
  } cases[] = {
      {"first pixel of the second tile", t1->GetX(), y, t1},
      {"within the first tile's tolerance, inside the second", t0->GetX() + w + 3, y, t1},
      {"last pixel of the first tile", t0->GetX() + w - 1, y, t0},
      {"gap before the sixth column: tolerance of the fifth", t4->GetX() + w, y, t4},
      {"second gap pixel: still the fifth", t4->GetX() + w + 1, y, t4},
      {"first pixel of the sixth", t5->GetX(), y, t5},
      {"the gap before the first column", t0->GetX() - 1, y, t0},
      {"far left", t0->GetX() - 3, y, nullptr},
      {"between the rows of the grid and below", t0->GetX() + 1, T(0, 1, 0)->GetY() + w + 5, nullptr},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(level->FindHoverTile(tc.x, tc.y), tc.tile) << tc.name;
  }
  // A click on the first pixels of a tile acts on that tile, not on its neighbour.
  MoveTo(t1->GetX(), y);
  Press();
  Frame();
  ReleaseAll();
  Frame();
  EXPECT_EQ(Resolved(0, 1), (std::vector<int>{1, 0}));  // the hand on a cell of layer b
  EXPECT_EQ(Sum(Resolved(0, 0)), 0);
}

TEST_F(VarnelsRulesTest, HoverAndCoversOutsideThePlayState) {
  Play(kGrid);
  MoveTo(Centre(1, 2));
  Frame();
  EXPECT_EQ(logic->Over, T(0, 1, 2));
  EXPECT_EQ(GetVarnelsOverTile(), T(0, 1, 2));
  // Hover cover on the tile, line covers along its row and column, except revealed coloured tiles.
  T(0, 1, 1)->isUncovered = 1;
  Frame();
  auto visible = [&](int r, int c, int k) { return T(0, r, c)->Covers[static_cast<size_t>(k)]->isVisible; };
  EXPECT_EQ(visible(1, 2, 1), 1);  // hover
  EXPECT_EQ(visible(1, 2, 2), 0);  // no line highlight on the hovered tile
  EXPECT_EQ(visible(1, 0, 2), 1);
  EXPECT_EQ(visible(3, 2, 2), 1);
  EXPECT_EQ(visible(1, 1, 2), 0);  // resolved and coloured
  EXPECT_EQ(visible(0, 0, 2), 0);
  // While holding no hover shows; the line highlight and the hold cover do.
  Press();
  Frame();
  MoveTo(Centre(1, 3));
  Frame();
  EXPECT_EQ(visible(1, 3, 1), 0);
  EXPECT_EQ(visible(1, 3, 0), 1);  // held
  EXPECT_EQ(visible(1, 0, 2), 1);
  // Outside the play state the hold list empties and nothing is hovered.
  host.play = false;
  Frame();
  EXPECT_EQ(logic->Over, nullptr);
  EXPECT_TRUE(logic->HoldedList.empty());
  ReleaseAll();
  Frame();
  EXPECT_EQ(Sum(Resolved(1, 3)), 0);
  // No level: nothing held, nothing breaks.
  logic->SetLevel(nullptr);
  Press();
  logic->Update();
  EXPECT_EQ(logic->isHolded, 0);
}

TEST_F(VarnelsRulesTest, QueriesOfTheLogic) {
  Play(kGrid);
  EXPECT_EQ(logic->GetAllUncoveredTiles().size(), 20u);
  EXPECT_EQ(logic->GetAllUncoveredTilesForColor(1).size(), 10u);
  EXPECT_TRUE(logic->GetAllUncoveredTilesForColor(2).empty());
  logic->UncoverTilesAtPosition(0, 2);
  EXPECT_EQ(Resolved(0, 2), (std::vector<int>{1, 1}));
  EXPECT_EQ(logic->isTileColoredUncovered(0, 2), 1);
  EXPECT_EQ(logic->GetAllUncoveredTilesForColor(1).size(), 9u);
  EXPECT_EQ(logic->GetTileHoldedNumber(T(0, 3, 3).get()), 1);
  EXPECT_EQ(logic->GetHoldType(), 0);
  // The developer's resolve: every layer, covers at their end.
  level->CheatResolve(0, 0);
  EXPECT_EQ(Resolved(0, 0), (std::vector<int>{1, 1}));
  EXPECT_EQ(level->Mistakes, 0);
  Frame();
  EXPECT_EQ(T(0, 0, 0)->isACoverAnimating(), 0);
  // Level tests with an attached level.
  EXPECT_EQ(GetVarnelsRows(), 5);
  EXPECT_EQ(GetVarnelsTile(1, 0, 1), T(1, 0, 1));
  EXPECT_EQ(T(0, 0, 0)->Covers.size(), 3u);
  EXPECT_EQ(level->TopNumbers[0][0]->Numbers[0]->Covers.size(), 1u);
}

}  // namespace
