// The diary's pages for a profile with some levels solved, the shipped pictures, the reveal of a
// new picture over the frames of the real loop, and where Exit and Play lead.
#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/runtime/MainLoop.h"
#include "game/flow/Profile.h"
#include "game/screens/DiaryBook.h"
#include "game/screens/ScreensReset.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

// Drives a TDiaryBook directly, with no diary screen around it, against a profile that has some
// levels solved. SetUp loads the shipped pictures and hands them to the book, and each test then
// sets the profile's stage and level and calls Prepare, which picks the page and starts a reveal
// if one is asked for. After that the tests step the book themselves: Frame moves the clock and
// the main loop, while Reveal.Update and UpdatePage are called by hand in every frame. Exit and
// PlayFirstUnplayed are judged by the screen reached and the profile left behind.
class DiaryBookTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // Installed before the pictures load, so that any problem found while reading them is kept for
    // the first test.
    SetReportHook([this](ReportKind, const std::string& text) { reports.push_back(text); });
    LoadDiaryPictures(static_cast<int>(logic->RGBS.size()));
    book.Setup(DiaryPictures);
    profile = std::make_shared<TProfile>();
    profile->Name = "Ann";
    CurrentProfile = profile;
    // Stage 1 complete, stage 2 levels 1 and 3 solved, stage 3 open at level 1.
    for (int l = 1; l <= 6; ++l) Solve(1, l);
    Solve(2, 1);
    Solve(2, 3);
    profile->FLOW_UnlockLevel(2, 4);
    profile->FLOW_UnlockLevel(3, 1);
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
    SetReportHook(nullptr);
    CurrentProfile = nullptr;
    profile = nullptr;
    ResetGameScreensStateForTests();
    FlowTest::TearDown();
  }
  // Stage comes first here and in FLOW_UnlockLevel, but GetLevelData takes the level first.
  void Solve(int stage, int level) {
    const TProfileLevelPtr r = profile->GetLevelData(level, stage, 1);
    r->Played = 1;
    r->unlocked = 1;
  }
  // Counts every cell flagged 1, background cells included, so a fully coloured picture gives
  // TileSHow.size() rather than Cells().
  static int Colored(const TDiaryPicState& pic) {
    return static_cast<int>(std::count(pic.TileSHow.begin(), pic.TileSHow.end(), uint8_t{1}));
  }
  // Cells with a nonzero value: the ones that take part in the reveal, one flying tile for each.
  static int Cells(const TDiaryPicState& pic) {
    return static_cast<int>(pic.Pic.Tile.size() - std::count(pic.Pic.Tile.begin(), pic.Pic.Tile.end(), 0));
  }
  // The reveal's flight: button cells at (100 + 10 c, 500 + 10 r), page cells at (1000 + 20 c, 400 + 20 r).
  void SetCellPositions() {
    // The outer call picks the picture and returns a function from cell to point. Row 2, column 3
    // lies at (130, 520) on the button and at (1060, 440) on the page.
    book.ButtonCellPos = [](int, int) {
      return [](int r, int c) { return TDiaryPoint{100.0f + 10.0f * c, 500.0f + 10.0f * r}; };
    };
    book.PageCellPos = [](int, int) {
      return [](int r, int c) { return TDiaryPoint{1000.0f + 20.0f * c, 400.0f + 20.0f * r}; };
    };
    book.PageCellScale = [](int, int) { return 20.0f; };
  }
  // The clock moves first, so the frame and the later AppMilliSecs() calls see the same new time.
  void Frame() {
    clock_.Advance(16);
    MainLoop::RunFrame();
  }

  TDiaryBook book;
  TProfilePtr profile;
  std::vector<std::string> reports;
};

TEST_F(DiaryBookTest, ShippedPicturesAreWholeAndSolvedOnesShowInColour) {
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(reports.empty()) << reports.front();
  for (int id = 1; id <= DiaryPicturesCount; ++id) {
    SCOPED_TRACE(id);
    const TDiaryPicture& pic = GetLevelMiniature(id);
    EXPECT_FALSE(pic.isEmpty());
    // The longer side fills a box of 170 units: 15 columns at a scale of 11.33 give 170. The bound
    // leaves room for rounding.
    EXPECT_GT(DiaryPixScale(pic) * static_cast<float>(std::max(pic.Rows, pic.Cols)), 169.9f);
  }
  EXPECT_TRUE(GetLevelMiniature(0).isEmpty());
  EXPECT_TRUE(GetLevelMiniature(121).isEmpty());

  profile->Stage = 2;
  profile->Level = 4;
  book.Prepare(*profile);
  EXPECT_EQ(book.CurrSceneInd, 1);
  EXPECT_EQ(profile->Screen, DiaryScreen);
  // Indexed by level - 1. Level 4 is unlocked but not played, so it stays uncoloured.
  const int expected[6] = {1, 0, 1, 0, 0, 0};
  for (int l = 0; l < 6; ++l) {
    const TDiaryPicState& pic = book.CurrPage().Pics[static_cast<size_t>(l)];
    EXPECT_EQ(Colored(pic), expected[l] ? static_cast<int>(pic.TileSHow.size()) : 0) << l;
  }
  EXPECT_EQ(book.CurrPage().BackPer, 0.0f);
  // Pages below the last open one show completed at once.
  EXPECT_EQ(book.Pages[0].isAnimated, 1);
  EXPECT_EQ(book.Pages[1].isAnimated, 1);
  EXPECT_EQ(book.Pages[2].isAnimated, 0);
  book.SetScene(0, *profile);
  EXPECT_EQ(book.CurrPage().BackPer, 1.0f);
}

TEST_F(DiaryBookTest, LeftAndRightWrapOverTheOpenPages) {
  EXPECT_EQ(book.GetMaxCurrScene(*profile), 2);
  // Page 19 is not open, yet SetScene accepts it; Right from there goes to 0 instead of running
  // past the end.
  const struct {
    int from;
    bool right;
    int to;
  } moves[] = {{0, false, 2}, {2, false, 1}, {1, false, 0}, {0, true, 1}, {1, true, 2}, {2, true, 0}, {19, true, 0}};
  for (const auto& m : moves) {
    book.SetScene(m.from, *profile);
    if (m.right) {
      book.Right(*profile);
    } else {
      book.Left(*profile);
    }
    EXPECT_EQ(book.CurrSceneInd, m.to) << m.from << (m.right ? " right" : " left");
  }
  // A stage outside 1-20 from a damaged profile opens the nearest page.
  for (const auto& [stage, page] : {std::pair{37, 19}, std::pair{0, 0}, std::pair{-5, 0}}) {
    profile->Stage = stage;
    book.Prepare(*profile);
    EXPECT_EQ(book.CurrSceneInd, page) << stage;
    // Only the page shown is limited to 0-19; the profile keeps its odd stage.
    EXPECT_EQ(profile->Stage, stage);
  }
}

TEST_F(DiaryBookTest, RevealFliesEveryCellOntoThePageOverTheFrames) {
  SetCellPositions();
  Solve(2, 2);
  Solve(2, 4);
  Solve(2, 5);
  Solve(2, 6);  // the last picture of stage 2: the page completes after the reveal
  profile->Stage = 2;
  profile->Level = 6;
  book.NewStage = 2;
  book.NewLevel = 6;
  book.Prepare(*profile);
  EXPECT_EQ(profile->Stage, 2);
  EXPECT_EQ(profile->Level, 6);
  ASSERT_EQ(book.CurrSceneInd, 1);
  TDiaryPicState& pic = book.CurrPage().Pics[5];
  const int cells = Cells(pic);
  ASSERT_GT(cells, 0);
  EXPECT_EQ(pic.isNew, 1);
  // Level 6 is already solved in the profile, but being the new picture it starts uncoloured,
  // unlike level 5 below.
  EXPECT_EQ(Colored(pic), 0);
  EXPECT_EQ(Colored(book.CurrPage().Pics[4]), static_cast<int>(book.CurrPage().Pics[4].TileSHow.size()));
  EXPECT_TRUE(book.Reveal.isAnimatingNow());

  int soundFrames = 0, pageSounds = 0, frames = 0, lastColored = 0;
  bool sawFlight = false;
  const int start = AppMilliSecs();
  // The frame limit turns a reveal that never ends into a failure instead of a hang.
  while (book.Reveal.isAnimatingNow() && frames < 1000) {
    Frame();
    ++frames;
    // Update returns true in a single frame, the one where the 500 ms wait ends and the tiles
    // exist. The window of 32 ms allows two frames of 16 ms.
    if (book.Reveal.Update(AppMilliSecs(), FrameDelta)) {
      ++soundFrames;
      EXPECT_GE(AppMilliSecs() - start, 500);
      EXPECT_LT(AppMilliSecs() - start, 500 + 32);
      EXPECT_EQ(static_cast<int>(book.Reveal.Tiles.size()), cells);
    }
    if (book.UpdatePage(book.CurrPage(), *profile)) ++pageSounds;
    for (const TDSETile& t : book.Reveal.Tiles) {
      // Each tile waits out its own delay first.
      if (!t.isStarted) continue;
      sawFlight = sawFlight || (t.Per > 0.3f && t.Per < 0.7f);
      // Cells are stored row by row: with 15 columns, row 2, column 3 is index 33.
      EXPECT_EQ(pic.TileLevShow[static_cast<size_t>(t.r * pic.Pic.Cols + t.c)], 1);
    }
    const int colored = Colored(pic);
    EXPECT_GE(colored, lastColored);  // cells only ever land
    lastColored = colored;
    if (book.Reveal.isAnimatingNow()) EXPECT_EQ(book.CurrPage().BackDPer, 0.0f);  // the page waits for it
  }
  EXPECT_FALSE(book.Reveal.isAnimatingNow());
  EXPECT_EQ(soundFrames, 1);
  EXPECT_TRUE(sawFlight);
  // Delays up to 2 s, then about 100 frames of flight each.
  EXPECT_GT(AppMilliSecs() - start, 500 + 1500);
  // 110 frames of 16 ms are 1760 ms, so the limit is 4360 ms.
  EXPECT_LT(AppMilliSecs() - start, 500 + 2000 + 110 * 16 + 100);
  int shown = 0;
  for (int r = 0; r < pic.Pic.Rows; ++r)
    for (int c = 0; c < pic.Pic.Cols; ++c)
      if (pic.Pic.At(r, c) != 0) shown += pic.Shown(r, c) ? 1 : 0;
  EXPECT_EQ(shown, cells);
  // The next frame ends the new state, completes the page and plays its sound once.
  for (int k = 0; k < 80; ++k) {
    Frame();
    if (book.UpdatePage(book.CurrPage(), *profile)) ++pageSounds;
  }
  EXPECT_EQ(pic.isNew, 0);
  // Counted over both loops, so a sound during the flight would show up here too.
  EXPECT_EQ(pageSounds, 1);
  EXPECT_EQ(book.CurrPage().BackPer, 1.0f);
}

TEST_F(DiaryBookTest, ExitAdvancesOnlyFromTheRevealedLevel) {
  struct Case {
    const char* name;
    int stage, level;        // the profile when the diary opens
    int newStage, newLevel;  // the picture to reveal (0: none)
    bool fromMap;
    int page;            // the page shown
    const char* screen;  // after Exit
    int endStage, endLevel;
  };
  // Exit moves the profile on only when the revealed picture is the profile's own level: 2-3
  // becomes 2-4 and 1-6 becomes 2-1, but 2-1 with 1-6 revealed stays.
  const Case cases[] = {
      {"first win of a level", 2, 3, 2, 3, false, 1, "Map", 2, 4},
      {"first win of a stage's sixth level", 1, 6, 1, 6, false, 0, "Map", 2, 1},
      // The flow already moved on to the next stage: the profile stays, Exit only leaves.
      {"sixth picture after the flow moved on", 2, 1, 1, 6, false, 0, "Map", 2, 1},
      {"opened from the map", 2, 4, 0, 0, true, 1, "Map", 2, 4},
      {"continued into the diary", 2, 4, 0, 0, false, 1, "Map", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts away from the map, so the last case's screen cannot pass for this one's
    // result.
    SetScreen(TitleScreen);
    profile->Stage = c.stage;
    profile->Level = c.level;
    book.GoToScreen = c.fromMap ? MapScreen : nullptr;
    book.NewStage = c.newStage;
    book.NewLevel = c.newLevel;
    book.Prepare(*profile);
    EXPECT_EQ(book.CurrSceneInd, c.page);
    EXPECT_EQ(profile->Stage, c.stage);
    EXPECT_EQ(profile->Level, c.level);
    book.Exit(*profile);
    RunFrames();
    EXPECT_EQ(GetCurrScreenName(), c.screen);
    EXPECT_EQ(profile->Stage, c.endStage);
    EXPECT_EQ(profile->Level, c.endLevel);
  }
}

TEST_F(DiaryBookTest, PlayStartsTheFirstUnplayedLevelOrTheCredits) {
  // Level 4 of stage 2 is open and unplayed, yet Play goes to 3-1: gaps in earlier stages do not
  // hold it back.
  book.PlayFirstUnplayed(*profile);
  RunFrames();
  EXPECT_EQ(GetCurrScreenName(), "MainGame");
  EXPECT_EQ(profile->Stage, 3);
  EXPECT_EQ(profile->Level, 1);
  ASSERT_TRUE(playLevel);

  for (int s = 1; s <= 20; ++s)
    for (int l = 1; l <= 6; ++l) Solve(s, l);
  // Stage 21 is one past the last, which is how a finished game looks in the profile.
  profile->FLOW_UnlockLevel(21, 1);
  book.PlayFirstUnplayed(*profile);
  RunFrames();
  EXPECT_EQ(GetCurrScreenName(), "Credits");
  EXPECT_EQ(profile->Screen, MapScreen);
}

}  // namespace
