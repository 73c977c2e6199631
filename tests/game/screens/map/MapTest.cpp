// The campaign map on the shipped data through the real program and input: marker positions and
// states, scroll limits and the first-visit sweep, the traveller's walk, clicks on markers and on
// the HUD above them, bonus games bought with gold.
#include <set>

#include "engine/core/display/GraphicsSetup.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

class MapTest : public GameProgramTest {
 protected:
  TMapScreen& Map() { return *TheMapScreen; }
  float MapY() { return TheMapScreen->MapY(); }
  // The map entered for the second time or later (no first-visit sweep), its scroll ended.
  void EnterMap() {
    CurrentProfile->isMapShowEffectShowed = 1;
    Go(MapScreen);
    for (int i = 0; i < 200 && Map().isAutoScrolling(); ++i) Frames(1);
    ASSERT_FALSE(Map().isAutoScrolling());
  }
  // Marks levels 1 .. n of the campaign (by marker id) played with `stars`.
  static void PlayedUpTo(int n, int stars) {
    for (int id = 1; id <= n; ++id) {
      const TProfileLevelPtr r = CurrentProfile->GetLevelData((id - 1) % 6 + 1, (id - 1) / 6 + 1, 1);
      r->Played = 1;
      r->Stars = stars;
    }
  }
  TMapLevelPtr Marker(int id) { return Map().MapLevels->GetMapLevelById(id); }
};

TEST_F(MapTest, PositionsFileHoldsEveryLevelOnceAndBadEntriesAreSkipped) {
  Write("DataFolder2/pos.txt",
        "Level = \"1 10 20\"\nLevel = \"0 5 5\"\nLevel = \"121 5 5\"\nLevel = \"1 7 7\"\n"
        "Level = \"2 x 9\"\nLevel = \"3 4\"\nLevel = \"-4 1 1\"\nLevel = \"120 300 400\"\n");
  const int warnings = ReportWarningCount();
  const auto bad = ReadMapLevelPositions("DataFolder2/pos.txt");
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_EQ(bad[0].id, 1);
  EXPECT_EQ(bad[0].y, 20);
  EXPECT_EQ(bad[1].id, 120);
  EXPECT_EQ(ReportWarningCount() - warnings, 6);
  EXPECT_TRUE(ReadMapLevelPositions("DataFolder2/none.txt").empty());

  const auto shipped = ReadMapLevelPositions("DataFolder/map/LevelsPositions.txt");
  ASSERT_EQ(shipped.size(), 120u);
  std::set<int> ids;
  for (const auto& p : shipped) {
    ids.insert(p.id);
    EXPECT_TRUE(p.x >= 64 && p.x <= 1920 - 64 && p.y >= 200 && p.y <= MapHeight) << p.id;
  }
  EXPECT_EQ(ids.size(), 120u);
}

TEST_F(MapTest, MarkersTakeTheirStatesFromTheProfile) {
  StartToTitle(false);
  struct Case {
    const char* name;
    int stage, level, playedUpTo, stars;
    int current, sizeIndex;
  };
  for (const Case& c : {Case{"the first level", 1, 1, 0, 0, 1, 0}, Case{"a stage's last level", 3, 6, 17, 2, 18, 1},
                        Case{"the campaign's last level", 20, 6, 119, 3, 120, 1}}) {
    SCOPED_TRACE(c.name);
    CurrentProfile->Levels.clear();
    CurrentProfile->Stage = c.stage;
    CurrentProfile->Level = c.level;
    PlayedUpTo(c.playedUpTo, c.stars);
    EnterMap();
    ASSERT_EQ(Map().MapLevels->MapLevels.size(), 120u);
    const TMapLevelPtr current = Marker(c.current);
    EXPECT_EQ(current->Stage, c.stage);
    EXPECT_EQ(current->Level, c.level);
    EXPECT_EQ(current->SizeIndex, c.sizeIndex);
    EXPECT_EQ(current->isCurrent, 1);
    EXPECT_EQ(current->isUnlocked, 1);
    EXPECT_EQ(current->Stars, -1);  // not played yet
    int currents = 0;
    for (const TMapLevelPtr& m : Map().MapLevels->MapLevels) {
      currents += m->isCurrent;
      if (m->id < c.current) {
        EXPECT_EQ(m->isUnlocked, 1) << m->id;
        EXPECT_EQ(m->Stars, c.stars) << m->id;
      } else if (m->id > c.current) {
        EXPECT_EQ(m->isUnlocked, 0) << m->id;
        EXPECT_EQ(m->Stars, -1) << m->id;
      }
    }
    EXPECT_EQ(currents, 1);
    EXPECT_EQ(Map().MapLevels->GetMapLevel(c.stage, c.level), current);
    // The map scrolled the current marker to the screen's middle row (within the drag limits).
    EXPECT_FLOAT_EQ(MapY(), ClampMapScroll(540.0f - static_cast<float>(current->y)));
    Look(std::string("map-") + std::to_string(c.current));
  }
}

TEST_F(MapTest, FirstVisitSweepsDownOnceAndDragAndWheelStopAtTheirLimits) {
  StartToTitle(false);
  Go(MapScreen);
  // First visit: from the top down to the sweep's limit; Play waits for it.
  EXPECT_EQ(CurrentProfile->isMapShowEffectShowed, 1);
  ASSERT_TRUE(Map().Scroller);
  EXPECT_GT(MapY(), -600.0f);
  Click(1800 + 48, 12 + 48);  // Play
  EXPECT_FALSE(playLevel);
  Frames(600);
  EXPECT_FALSE(Map().Scroller);
  EXPECT_FLOAT_EQ(MapY(), MapSweepBottom());
  EXPECT_FLOAT_EQ(MapSweepBottom(), -(11500.0f - OpenedGraphics::VirtualAppHeight));
  // Dragging up goes on to the drag limit and no further; a drag is never a click.
  Pointer(960, 1000);
  Frames(1);
  Button1(true);
  Frames(1);
  for (int y = 1000; y >= 200; y -= 50) {
    Pointer(960, static_cast<float>(y));
    Frames(1);
  }
  Button1(false);
  Frames(2);
  EXPECT_FLOAT_EQ(MapY(), MapScrollBottom);
  EXPECT_FALSE(playLevel);
  // The wheel: towards the top, and stopped at 0.
  for (int i = 0; i < 200; ++i) {
    plat::PostInputEvent({plat::InputEvent::Wheel, 1});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(MapY(), 0.0f);
  // The profile keeps the position; the next visit sweeps no more.
  EXPECT_EQ(CurrentProfile->MapY, 0);
  Go(TitleScreen);
  Go(MapScreen);
  EXPECT_FALSE(Map().Scroller);
  EXPECT_EQ(Map().ScrollingToPoint, 1);
}

TEST_F(MapTest, TravellerWalksToTheNextMarker) {
  StartToTitle(false);
  CurrentProfile->CurrChar = 99;  // damaged: clamped to the last picture
  EnterMap();
  TMapTraveler& traveler = *Map().MapTraveler;
  EXPECT_EQ(traveler.isEnabled, 1);
  EXPECT_EQ(traveler.Pics[13]->isEnabled, 1);
  EXPECT_EQ(traveler.Pics[0]->isEnabled, 0);
  EXPECT_FLOAT_EQ(traveler.Dim.x, static_cast<float>(Marker(1)->x));
  EXPECT_EQ(traveler.isWalking(), 0);
  // Level 1 won: back on the map, the traveller walks from marker 1 to marker 2.
  CurrentProfile->CurrChar = 4;
  PlayedUpTo(1, 3);
  CurrentProfile->Level = 2;
  Go(TitleScreen);
  CurrentProfile->isMapShowEffectShowed = 1;
  ChangeScreen(MapScreen);
  Frames(1);
  for (int i = 0; i < 300 && GetCurrScreen() != MapScreen; ++i) Frames(1);
  EXPECT_EQ(traveler.Pics[4]->isEnabled, 1);
  EXPECT_EQ(traveler.isWalking(), 1);
  EXPECT_EQ(traveler.StartX, Marker(1)->x);
  Look("map-walking");
  Frames(120);
  EXPECT_EQ(traveler.isWalking(), 0);
  EXPECT_FLOAT_EQ(traveler.Dim.x, static_cast<float>(Marker(2)->x));
  EXPECT_FLOAT_EQ(traveler.Dim.y, static_cast<float>(Marker(2)->y));
  EXPECT_EQ(Marker(1)->Stars, 3);
  // A profile beyond the campaign: no marker, no traveller.
  CurrentProfile->Stage = 25;
  Go(TitleScreen);
  Go(MapScreen);
  EXPECT_EQ(traveler.isEnabled, 0);
}

TEST_F(MapTest, ClickOnAnOpenMarkerStartsItsLevelAndTheHudShieldsMarkersBelowIt) {
  StartToTitle(false);
  PlayedUpTo(1, 2);
  CurrentProfile->Level = 2;
  EnterMap();
  // A locked marker does nothing.
  const TMapLevelPtr locked = Marker(3);
  Click(static_cast<float>(locked->DrawX), static_cast<float>(locked->DrawY));
  EXPECT_FALSE(playLevel);
  // Marker 1 brought under the HUD bar by the wheel: a click there is the HUD's.
  const TMapLevelPtr first = Marker(1);
  for (int i = 0; i < 400 && first->DrawY > 60; ++i) {
    plat::PostInputEvent({plat::InputEvent::Wheel, -1});
    Frames(1);
    if (first->DrawY < 40) {
      plat::PostInputEvent({plat::InputEvent::Wheel, 1});
      Frames(1);
      break;
    }
  }
  ASSERT_LT(first->DrawY, 120);
  ASSERT_GT(first->DrawY, 0);
  Click(static_cast<float>(first->DrawX), static_cast<float>(first->DrawY));
  EXPECT_FALSE(playLevel);
  EXPECT_EQ(GetCurrScreen(), MapScreen);
  // Scrolled back to the middle, the same marker starts its level.
  Map().ScrollMap(0, static_cast<float>(first->y));
  Frames(120);
  Click(static_cast<float>(first->DrawX), static_cast<float>(first->DrawY));
  ASSERT_TRUE(playLevel);
  EXPECT_EQ(CurrentProfile->Stage, 1);
  EXPECT_EQ(CurrentProfile->Level, 1);
}

TEST_F(MapTest, BonusGameBoughtWithExactlyEnoughGoldAndRefusedWithOneLess) {
  StartToTitle(true);
  const int price = MiniGamePrices[0];
  ASSERT_GT(price, 0);  // from "GlobalVariables.ini"
  CurrentProfile->Gold = price - 1;
  EnterMap();
  TBonusGameLevel& entry = *Map().MiniGameButton[0];
  Map().ScrollMap(0, entry.Dim.y);
  Frames(120);
  const float bx = entry.x, by = entry.y;
  Click(bx, by);
  EXPECT_EQ(notice, "You need 1 more gold to buy Block Puzzle.");
  EXPECT_TRUE(question.empty());
  CurrentProfile->Gold = price;
  Click(bx, by);
  EXPECT_EQ(question, "Buy Block Puzzle for " + std::to_string(price) + " gold?");
  ASSERT_TRUE(questionOk);
  questionOk();
  questionOk();  // a second OK buys nothing more
  EXPECT_EQ(CurrentProfile->Gold, 0);
  EXPECT_EQ(CurrentProfile->MiniGamesUnlocked[0], 1);
  EXPECT_EQ(entry.State, 1);
  // The lock opens; then a click on the entry plays the game, and Back returns to the map.
  Frames(60);
  Look("map-unlocking");
  Frames(140);
  EXPECT_EQ(entry.Lock->isEnabled, 0);
  Click(bx, by);
  Settle();
  EXPECT_EQ(GetCurrScreen(), BlockPuzzleScreen);
  EXPECT_EQ(MiniGamesEntryMode, 1);
  EXPECT_EQ(PickMiniGamesScreen->BackTo, MapScreen);
  // An entry whose game does not exist yet is locked and cannot be entered nor bought (checked
  // while one is left).
  Go(MapScreen);
  const auto screens = MiniGameScreenGlobals();
  int missing = -1;
  for (int i = 1; i < MiniGamesCount && missing < 0; ++i)
    if (!screens[i]) missing = i;
  if (missing < 0) return;
  TBonusGameLevel& other = *Map().MiniGameButton[missing];
  CurrentProfile->Gold = 100000;
  question.clear();
  Map().ScrollMap(0, other.Dim.y);
  Frames(120);
  Frames(60);
  EXPECT_EQ(other.Lock->isEnabled, 1);
  EXPECT_FLOAT_EQ(other.LockA, 1.0f);
  Click(other.x, other.y);
  EXPECT_TRUE(question.empty());
  EXPECT_EQ(GetCurrScreen(), MapScreen);
  Look("map-bonus");
}

}  // namespace
