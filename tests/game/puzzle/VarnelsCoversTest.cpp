// Covers and displayers over time: the highlight pulse, action covers, the done cross and the
// displayers' fades land exactly on their targets whatever the frame delta.
#include <gtest/gtest.h>

#include <cmath>

#include "game/puzzle/view/VarnelsDisplayers.h"
#include "tests/game/puzzle/VarnelsPlayFixture.h"

namespace {

class VarnelsCoversTest : public VarnelsPlayFixture {};

const float kDeltas[] = {0.7f, 1.3f};

// Frames a value needs to cover a distance at `speed` per frame of delta fd, counted like the
// covers do (float steps, clamped at the end).
int FramesFor(float distance, float speed, float fd) {
  float v = 0;
  int n = 0;
  while (v < distance && n < 10000) {
    v = std::min(distance, v + speed * fd);
    ++n;
  }
  return n;
}

TEST_F(VarnelsCoversTest, PulseSweepsExactlyToOneAndBack) {
  for (const float fd : kDeltas) {
    SCOPED_TRACE(fd);
    FrameDelta = fd;
    TVarnelsTileCover::TileCoverPulse = 0;
    TVarnelsTileCover::TileCoverPulseTarget = 0;
    int up = 0;
    do {
      TVarnelsTileCover::UpdateTileCoverA();
      ++up;
      ASSERT_LE(TVarnelsTileCover::TileCoverPulse, 1.0f);
      ASSERT_LT(up, 1000);
    } while (TVarnelsTileCover::TileCoverPulse != 1.0f);
    EXPECT_EQ(up, FramesFor(1, 0.02f, fd));
    int down = 0;
    do {
      TVarnelsTileCover::UpdateTileCoverA();
      ++down;
      ASSERT_GE(TVarnelsTileCover::TileCoverPulse, 0.0f);
      ASSERT_LT(down, 1000);
    } while (TVarnelsTileCover::TileCoverPulse != 0.0f);
    EXPECT_NEAR(down, up, 1);
    // And up again.
    TVarnelsTileCover::UpdateTileCoverA();
    EXPECT_GT(TVarnelsTileCover::TileCoverPulse, 0.0f);
  }
}

TEST_F(VarnelsCoversTest, ActionCoverWaitsThenLandsExactlyOnItsEndAndRemovesItself) {
  Play({"ab", "ba"});
  for (const float fd : kDeltas) {
    SCOPED_TRACE(fd);
    FrameDelta = fd;
    TVarnelsTile& tile = *T(0, 0, 0);
    const size_t covers = tile.Covers.size();
    AddShowOKCover(tile, 100);
    ASSERT_EQ(tile.Covers.size(), covers + 1);
    auto* cover = dynamic_cast<TVarnelsTileCover_Action*>(tile.Covers.back().get());
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->isVisible, 1);
    EXPECT_EQ(cover->Tile, &tile);
    // Nothing moves before its start time.
    tile.Update();
    EXPECT_EQ(cover->Per, 0.0f);
    EXPECT_EQ(tile.SpecialCoversCounter, 1);
    clock.Advance(100);
    AppMilliSecs();
    const TVarnelsTileCoverPtr keep = tile.Covers.back();
    int frames = 0;
    while (tile.isACoverAnimating() && frames < 100) {
      const float before = cover->Per;
      tile.Update();
      ++frames;
      EXPECT_LE(cover->Per, 1.0f);
      EXPECT_GE(cover->Per, before);
      // Counted in the update in which it ends too.
      EXPECT_EQ(tile.SpecialCoversCounter, 1);
    }
    EXPECT_EQ(cover->Per, 1.0f);
    // The progress frames, then one frame at 1.
    EXPECT_EQ(frames, FramesFor(1, 0.1f, fd) + 1);
    EXPECT_EQ(tile.Covers.size(), covers);
    EXPECT_EQ(keep->Tile, nullptr);  // freed
    tile.Update();
    EXPECT_EQ(tile.SpecialCoversCounter, 0);
  }
}

TEST_F(VarnelsCoversTest, DisplayersFadeExactlyToTheirTargets) {
  for (const float fd : kDeltas) {
    SCOPED_TRACE(fd);
    FrameDelta = fd;
    auto tiles = std::make_shared<TDisplayer_Tiles>();
    tiles->OnPrepare();
    EXPECT_EQ(tiles->EmptyAlpha, 1.0f);
    EXPECT_EQ(TilesEmptyAlpha, 1.0f);
    tiles->HideEmpty();
    int n = 0;
    while (!tiles->isHidden() && n < 1000) {
      tiles->OnUpdate();
      ++n;
      EXPECT_GE(TilesEmptyAlpha, 0.0f);
      EXPECT_EQ(TilesEmptyAlpha, tiles->EmptyAlpha);
    }
    EXPECT_EQ(n, FramesFor(1, 0.05f, fd));
    EXPECT_EQ(TilesEmptyAlpha, 0.0f);

    auto numbers = std::make_shared<TDisplayer_Numbers>();
    numbers->OnPrepare();
    EXPECT_EQ(numbers->isHidden(), 1);
    numbers->dAlpha = 1;
    n = 0;
    while (numbers->RGB.a != 1.0f && n < 1000) {
      numbers->OnUpdate();
      ++n;
      EXPECT_LE(numbers->RGB.a, 1.0f);
    }
    EXPECT_EQ(n, FramesFor(1, 0.05f, fd));
    numbers->HideNumbers();
    while (!numbers->isHidden() && n < 2000) {
      numbers->OnUpdate();
      ++n;
    }
    EXPECT_EQ(numbers->RGB.a, 0.0f);
  }
  TilesEmptyAlpha = 1.0f;
}

TEST_F(VarnelsCoversTest, DoneCrossShowsAndClueAlphaFallsInTwoSteps) {
  // Column 0 of layer a: one run of two (rows 0-1) above an empty cell and a b.
  Play({"ab", "ab", ".a", "ba"});
  TVarnelsNumber& clue = *level->TopNumbers[0][0]->Numbers[0];
  ASSERT_EQ(clue.NumIndex, 2);
  ASSERT_EQ(clue.Covers.size(), 1u);
  auto& cross = *clue.Covers[0];
  for (const float fd : kDeltas) {
    SCOPED_TRACE(fd);
    FrameDelta = fd;
    clue.Alpha = clue.dAlpha = 1;
    for (int r = 0; r < 4; ++r) T(0, r, 0)->isUncovered = 0;
    clue.Draw();
    EXPECT_EQ(cross.isVisible, 0);
    EXPECT_EQ(clue.Alpha, 1.0f);
    // Run and border revealed: done, the cross shows and the alpha falls to exactly 0.5.
    T(0, 0, 0)->isUncovered = T(0, 1, 0)->isUncovered = T(0, 2, 0)->isUncovered = 1;
    int n = 0;
    while (clue.Alpha != 0.5f && n < 1000) {
      clue.Draw();
      EXPECT_GE(clue.Alpha, 0.5f);
      ++n;
    }
    EXPECT_EQ(cross.isVisible, 1);
    // The cover sets the target after the alpha stepped: the fall begins a frame later.
    EXPECT_EQ(n, FramesFor(0.5f, 0.025f, fd) + 1);
    // The whole line resolved: down to exactly 0.1.
    T(0, 3, 0)->isUncovered = 1;
    while (clue.Alpha != 0.1f && n < 2000) {
      clue.Draw();
      EXPECT_GE(clue.Alpha, 0.1f);
      ++n;
    }
    EXPECT_EQ(clue.Alpha, 0.1f);
  }
  // Covers prepare hidden; the clue's Free unhooks them.
  clue.OnPrepare();
  EXPECT_EQ(cross.isVisible, 0);
  const TVarnelsNumberCoverPtr keep = clue.Covers[0];
  level->TopNumbers[0][0]->Free();
  EXPECT_EQ(keep->Number, nullptr);
}

TEST_F(VarnelsCoversTest, CoversComeFromTheLogicsPrototypes) {
  Play({"ab", "ba"});
  for (const auto& layer : level->Tile)
    for (const auto& row : layer)
      for (const auto& t : row) {
        ASSERT_EQ(t->Covers.size(), 3u);
        EXPECT_TRUE(dynamic_cast<TVarnelsTileCover_Hold*>(t->Covers[0].get()));
        EXPECT_TRUE(dynamic_cast<TVarnelsTileCover_Over*>(t->Covers[1].get()));
        EXPECT_TRUE(dynamic_cast<TVarnelsTileCover_OverLine*>(t->Covers[2].get()));
        for (const auto& cover : t->Covers) {
          EXPECT_EQ(cover->Tile, t.get());
          EXPECT_NE(cover, logic->Covers_Tiles[0]);
        }
      }
  // Attaching again replaces the covers; the old ones are freed.
  const TVarnelsTileCoverPtr old = T(0, 0, 0)->Covers[0];
  logic->SetLevel(level);
  EXPECT_EQ(old->Tile, nullptr);
  EXPECT_EQ(T(0, 0, 0)->Covers.size(), 3u);
  // Freeing the level unhooks every cover.
  {
    const TVarnelsTileCoverPtr cover = T(1, 1, 1)->Covers[2];
    const TVarnelsNumberCoverPtr cross = level->LeftNumbers[1][0]->Numbers[0]->Covers[0];
    auto kept = level->Tile;
    level->Free();
    EXPECT_EQ(cover->Tile, nullptr);
    EXPECT_EQ(cross->Number, nullptr);
    EXPECT_TRUE(kept[1][1][1]->Covers.empty());
  }
  Play({"ab", "ba"});
  // Hidden by ClearTilesCovers and by a tile's Prepare.
  for (const auto& cover : T(0, 0, 0)->Covers) cover->isVisible = 1;
  logic->ClearTilesCovers();
  for (const auto& cover : T(0, 0, 0)->Covers) EXPECT_EQ(cover->isVisible, 0);
  T(0, 0, 0)->Covers[0]->isVisible = 1;
  T(0, 0, 0)->Prepare();
  EXPECT_EQ(T(0, 0, 0)->Covers[0]->isVisible, 0);
}

TEST_F(VarnelsCoversTest, DisplayersAreMadeByClassName) {
  ClassRegistry::ClearForTests();
  RegisterGameObjectClasses();
  RegisterVarnelsDisplayerClasses();
  const TGameObjectPtr tiles = CreateGameObjectByClassName("TDisplayer_Tiles");
  ASSERT_TRUE(std::dynamic_pointer_cast<TDisplayer_Tiles>(tiles));
  const TField* field = tiles->FindField("demptyalpha");
  ASSERT_TRUE(field);
  EXPECT_TRUE(SetFieldObject(*field, *tiles, 0.5f, 0));
  EXPECT_EQ(std::static_pointer_cast<TDisplayer_Tiles>(tiles)->dEmptyAlpha, 0.5f);
  EXPECT_TRUE(std::dynamic_pointer_cast<TDisplayer_Numbers>(CreateGameObjectByClassName("TDisplayer_Numbers")));
  ClassRegistry::ClearForTests();
}

}  // namespace
