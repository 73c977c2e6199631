// Game sounds: every function plays its table entry, repeats within 75 ms sound once, level
// music never repeats itself, silence while sound is off; the shipped tables hold every number.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/assets/Sounds.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/TestReset.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameSounds.h"
#include "platform/Clock.h"

namespace {

// Plays game sounds against a fake clock and samples made in memory, and checks which ids
// SoundManager started. The fixture registers one sample for each id in these two lists; a test
// then calls a GameSounds function and reads the ids back from the playing effects or the current
// music. Time moves only through Later, which the tests of the repeat limit depend on. The last
// test leaves the fixture out and looks for the same ids in the shipped tables.
const int kEffects[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26};
const int kMusics[] = {1, 2, 3, 13};

class GameSoundsTest : public ::testing::Test {
 protected:
  plat::FakeClock clock{5000};
  void SetUp() override {
    plat::CloseAudioDevice();
    // Installed before the first AppMilliSecs call below, so that call already runs on the fake
    // clock, which starts at 5000.
    plat::SetClock(&clock);
    ResetEngineCoreForTests();
    ResetGameFlowForTests();
    AppMilliSecs();
    SoundOn = MusicOn = 1;
    NoSounds = 0;
    MAXSOUNDSCOUNT = 100;
    FrameDelta = 1.0f;
    FillSoundPool();
    for (int id : kEffects) SoundManager::AddGlobalSound(Make<TAppSound>(id));
    for (int id : kMusics) SoundManager::AddGlobalMusic(Make<TAppMusic>(id));
  }
  void TearDown() override {
    ResetEngineCoreForTests();
    // The clock is a member of the fixture, so the global pointer to it must be dropped before the
    // fixture is destroyed.
    plat::SetClock(nullptr);
  }
  template <class T>
  static TAppSoundPtr Make(int id) {
    // Builds a constant one-channel sample and marks it loaded by hand, so no sound file is
    // needed.
    auto s = std::make_shared<T>();
    std::vector<int16_t> pcm(static_cast<size_t>(plat::kAudioRate) / 2, 1000);
    s->Snd = plat::MakeAudioSound(plat::MakeAudioSample(std::move(pcm), 1), false);
    s->isLoaded = 1;
    s->id = id;
    return s;
  }
  // Ids of the effects started, in order.
  static std::vector<int> Started() {
    std::vector<int> ids;
    for (const auto& p : SoundManager::PlayingSounds) ids.push_back(p->Sound->id);
    return ids;
  }
  void Later(int ms) {
    // Advancing the fake clock is followed at once by AppMilliSecs, so the game's own time is
    // brought up to date before the next sound.
    clock.Advance(static_cast<uint32_t>(ms));
    AppMilliSecs();
  }
};

TEST_F(GameSoundsTest, EveryEffectPlaysItsTableNumber) {
  const std::pair<void (*)(), int> table[] = {
      {GameSounds::UI_Click, 5},       {GameSounds::Click, 5},         {GameSounds::UI_Hover, 6},
      {GameSounds::PopUpShow, 1},      {GameSounds::Tile_Wrong, 4},    {GameSounds::Tick, 2},
      {GameSounds::SceneShow, 8},      {GameSounds::Unlock, 9},        {GameSounds::Lose, 10},
      {GameSounds::FireCannon, 12},    {GameSounds::Destroy, 12},      {GameSounds::ShipHit, 13},
      {GameSounds::ShipDestroyed, 14}, {GameSounds::BallInToWater, 15}, {GameSounds::PutBlockImpossible, 16},
      {GameSounds::WrongBall, 16},     {GameSounds::Match, 17},        {GameSounds::PutBlock, 18},
      {GameSounds::MovePuzzle, 19},    {GameSounds::BLockRotate, 19},  {GameSounds::CollectScore, 22},
      {GameSounds::LightTurn, 23},     {GameSounds::HexColorsChange, 24}, {GameSounds::CollectBall, 24},
      {GameSounds::PipesOk, 25},       {GameSounds::Wrong, 26},
  };
  for (const auto& [play, id] : table) {
    SoundManager::PlayingSounds.clear();
    // 100 ms is past the 75 ms repeat limit. Without the step, neighbours that share an id, such
    // as FireCannon and Destroy with 12, would hold each other back.
    Later(100);
    play();
    EXPECT_EQ(Started(), std::vector<int>{id});
  }
  // Tile_Ok draws 2 or 3; both come up.
  std::set<int> ok;
  // With even draws, 40 rounds miss one of the two ids about twice in 2^40 runs.
  for (int i = 0; i < 40; ++i) {
    SoundManager::PlayingSounds.clear();
    Later(100);
    GameSounds::Tile_Ok();
    ASSERT_EQ(Started().size(), 1u);
    ok.insert(Started()[0]);
  }
  EXPECT_EQ(ok, (std::set<int>{2, 3}));
  SoundManager::PlayingSounds.clear();
  GameSounds::LevelWin();
  EXPECT_TRUE(Started().empty());
}

TEST_F(GameSoundsTest, ARepeatWithin75MsSoundsOnceAndSilenceWhenOff) {
  GameSounds::UI_Click();
  Later(74);
  GameSounds::UI_Click();
  GameSounds::UI_Hover();  // another sound is not held back
  EXPECT_EQ(Started(), (std::vector<int>{5, 6}));
  // This makes 75 ms since the first click, so the limit ends exactly there. The click refused at
  // 74 ms did not start a new wait, or this one would be refused too.
  Later(1);
  GameSounds::UI_Click();
  EXPECT_EQ(Started(), (std::vector<int>{5, 6, 5}));
  SoundManager::PlayingSounds.clear();
  SoundOn = 0;
  // Long enough to rule out the repeat limit, so the silence can only come from SoundOn.
  Later(500);
  GameSounds::UI_Click();
  GameSounds::UI_Hover();
  GameSounds::PopUpShow();
  EXPECT_TRUE(Started().empty());
}

TEST_F(GameSoundsTest, LevelMusicNeverRepeatsItself) {
  std::set<int> seen;
  // 0 is no music id, so the first draw passes the comparison with the previous one.
  int last = 0;
  // A fixed seed gives the same draws on every run, so the check that all three ids turn up cannot
  // fail by chance.
  SeedRnd(3);
  for (int i = 0; i < 30; ++i) {
    GameSounds::PlayLevelMusic();
    ASSERT_TRUE(SoundManager::CurrMusic);
    const int id = SoundManager::CurrMusic->Sound->id;
    EXPECT_NE(id, last);
    EXPECT_EQ(id, LastLevelMusic);
    seen.insert(id);
    last = id;
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // The picture music goes to its own slot, IntermissionMusic, and its id 13 is not among the
  // level music drawn above.
  GameSounds::PictureShow();
  ASSERT_TRUE(SoundManager::IntermissionMusic);
  EXPECT_EQ(SoundManager::IntermissionMusic->Sound->id, 13);
}

TEST(GameSoundTablesTest, TheShippedTablesHoldEveryNumberTheGamePlays) {
  const TBlockFilePtr sounds = LoadBlockFile(std::string(TEST_DATA_FOLDER) + "/App/GlobalSounds.BlockFile");
  const TBlockFilePtr musics = LoadBlockFile(std::string(TEST_DATA_FOLDER) + "/App/GlobalMusics.BlockFile");
  std::set<int> soundIds, musicIds;
  for (const auto& b : GetBlocksNamed(sounds, "Sound")) soundIds.insert(GetBlockInt(b, "Id"));
  for (const auto& b : GetBlocksNamed(musics, "Music")) musicIds.insert(GetBlockInt(b, "Id"));
  // Only missing ids fail; the tables may hold more than the game plays.
  for (int id : kEffects) EXPECT_TRUE(soundIds.count(id)) << "sound " << id;
  for (int id : kMusics) EXPECT_TRUE(musicIds.count(id)) << "music " << id;
}

}  // namespace
