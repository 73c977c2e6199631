// Lights out: the cross a click toggles, seeded starts undone by their own clicks, the win.
#include "game/minigames/lightsout/LightsOutModel.h"

#include <set>
#include <utility>

#include "tests/game/minigames/MiniGameFixture.h"

namespace {

class LightsOutTest : public MiniGameFixture {
 protected:
  TLightsOutModel model;

  // The seeded start, undone by replaying its clicks (each click is its own inverse).
  void DarkBoard() {
    model.StartGame();
    for (const auto& [r, c] : model.StartClicks()) model.Click(r, c);
    ASSERT_EQ(model.LitCount(), 0);
  }
  std::set<std::pair<int, int>> Lit() const {
    std::set<std::pair<int, int>> lit;
    for (int r = 0; r < LightsRows; ++r) {
      for (int c = 0; c < LightsCols; ++c) {
        if (model.Tile(r, c).Light) lit.emplace(r, c);
      }
    }
    return lit;
  }
};

TEST_F(LightsOutTest, ClickTogglesTheLampAndItsOrthogonalNeighbours) {
  const struct {
    const char* name;
    int r, c;
    std::set<std::pair<int, int>> lit;
  } cases[] = {
      {"top-left corner", 0, 0, {{0, 0}, {1, 0}, {0, 1}}},
      {"bottom-right corner", 5, 5, {{5, 5}, {4, 5}, {5, 4}}},
      {"top edge", 0, 3, {{0, 3}, {0, 2}, {0, 4}, {1, 3}}},
      {"left edge", 3, 0, {{3, 0}, {2, 0}, {4, 0}, {3, 1}}},
      {"inner", 2, 4, {{2, 4}, {1, 4}, {3, 4}, {2, 3}, {2, 5}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DarkBoard();
    EXPECT_TRUE(model.Click(k.r, k.c));
    EXPECT_EQ(Lit(), k.lit);
    model.Click(k.r, k.c);
    EXPECT_EQ(model.LitCount(), 0);
  }
  // Off the board nothing happens.
  EXPECT_FALSE(model.Click(-1, 0));
  EXPECT_FALSE(model.Click(0, 6));
  EXPECT_EQ(model.LitCount(), 0);
}

TEST_F(LightsOutTest, SeededStartDrawsEightLampsAndIsSolvedByReplayingThem) {
  for (const uint32_t seed : {1u, 7u, 2024u}) {
    SCOPED_TRACE(seed);
    SeedRnd(seed);
    model.StartGame();
    // The start is the one generator's eight (row, column) draws.
    SeedRnd(seed);
    ASSERT_EQ(model.StartClicks().size(), 8u);
    for (const auto& [r, c] : model.StartClicks()) {
      EXPECT_EQ(r, Rand(0, 5));
      EXPECT_EQ(c, Rand(0, 5));
    }
    ASSERT_GT(model.LitCount(), 0);
    // The start shows at once, without fading in.
    for (const auto& [r, c] : Lit()) EXPECT_EQ(model.Tile(r, c).a, 1.0f);
    EXPECT_EQ(model.Update(), TMiniGameEvent::None);

    for (const auto& [r, c] : model.StartClicks()) model.Click(r, c);
    // The win reads the lamps, not their fading light.
    bool fading = false;
    for (int r = 0; r < LightsRows; ++r) {
      for (int c = 0; c < LightsCols; ++c) fading |= model.Tile(r, c).a > 0;
    }
    EXPECT_TRUE(fading);
    EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
    EXPECT_FALSE(model.IsGameActive());
    EXPECT_EQ(model.Update(), TMiniGameEvent::None);  // reported once
    EXPECT_FALSE(model.Click(2, 2));                  // clicks do nothing after the win
    EXPECT_EQ(model.GetCash(), 500);
  }
}

TEST_F(LightsOutTest, AllDarkStartIsWonInTheFirstFrame) {
  // The eight random clicks may cancel out; find a seed where they do.
  uint32_t seed = 0;
  for (uint32_t s = 1; s < 2000000 && !seed; ++s) {
    SeedRnd(s);
    model.StartGame();
    if (model.LitCount() == 0) seed = s;
  }
  ASSERT_NE(seed, 0u);
  SeedRnd(seed);
  model.StartGame();
  EXPECT_TRUE(model.IsGameActive());
  EXPECT_EQ(model.Update(), TMiniGameEvent::Won);
}

TEST_F(LightsOutTest, LightFadesOverTenFramesAndHoverFollowsTheMouse) {
  // From a dark board with settled light, one click lights the lamp and its neighbours.
  DarkBoard();
  for (int r = 0; r < LightsRows; ++r) {
    for (int c = 0; c < LightsCols; ++c) ASSERT_TRUE(model.Click(r, c));
  }
  for (int i = 0; i < 10; ++i) ASSERT_EQ(model.Update(), TMiniGameEvent::None);
  const float before = model.Tile(2, 2).Light ? 1.0f : 0.0f;
  ASSERT_EQ(model.Tile(2, 2).a, before);
  model.Click(2, 2);
  model.SetHover(2, 2);
  for (int i = 0; i < 9; ++i) model.Update();
  EXPECT_NE(model.Tile(2, 2).a, 1.0f - before);
  EXPECT_FLOAT_EQ(model.Tile(2, 2).HoverA, 0.9f);
  model.Update();
  EXPECT_EQ(model.Tile(2, 2).a, 1.0f - before);
  EXPECT_EQ(model.Tile(2, 2).HoverA, 1.0f);
  EXPECT_EQ(model.Tile(0, 0).HoverA, 0.0f);

  int r = -1, c = -1;
  EXPECT_TRUE(TLightsOutModel::CellAt(3 * 128 + 5, 127, r, c));
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(0, 3));
  EXPECT_FALSE(TLightsOutModel::CellAt(6 * 128, 0, r, c));
  EXPECT_FALSE(TLightsOutModel::CellAt(-1, 0, r, c));
}

}  // namespace
