// The sound manager on virtual channels and the fake clock: refusals, effect life cycles,
// the tables, music changes, the intermission dip, pausing; and the shipped sound tables.
#include "engine/core/assets/Sounds.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <unistd.h>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/screens/Loader.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

// Runs the sound manager without an audio device, on a clock that moves only when a test advances
// it, so lengths, delays and fades can be checked frame by frame. SetUp installs the clock, resets
// the engine, sets volumes and switches and then fills the pool of players. Tests build sounds in
// memory, start them, and step time with Frames, which calls the manager's Update after each
// advance. Players are taken from the pool, sit in the playing list, and return to the pool when
// they end.
class SoundsTest : public ::testing::Test {
 protected:
  plat::FakeClock clock;
  void SetUp() override {
    plat::CloseAudioDevice();
    plat::SetClock(&clock);
    ResetEngineCoreForTests();
    AppMilliSecs();
    // Full global volumes leave a channel's volume equal to the product of the player's and the
    // sound's own factors, which the tests compare directly.
    SoundVolume = MusicVolume = AmbientVolume = 1.0f;
    SoundOn = MusicOn = 1;
    NoSounds = 0;
    // Set before FillSoundPool, which makes this many players; the pool sizes of 99 and 100
    // expected in the tests follow from it.
    MAXSOUNDSCOUNT = 100;
    // Fades move by their speed times this per frame, whatever the clock does: at speed 0.25 a
    // fade from 1 to 0 takes four frames. Lengths and delays follow the clock instead.
    FrameDelta = 1.0f;
    FillSoundPool();
    // Past the start-up hold of the main music (see IntermissionDip).
    SoundManager::IntermissionLevel = SoundManager::IntermissionTarget = 0.0f;
  }
  void TearDown() override {
    // The reset runs while the fake clock is still installed; the clock belongs to the fixture and
    // is removed only after that.
    ResetEngineCoreForTests();
    plat::SetClock(nullptr);
  }
  // A loaded sound of `ms` milliseconds.
  static TAppSoundPtr Sound(int ms, bool looped = false, float volume = 1.0f) {
    auto s = std::make_shared<TAppSound>();
    // The rate is multiplied by ms before the division, so short sounds keep their exact sample
    // count. The constant level makes the sample non-silent.
    std::vector<int16_t> pcm(static_cast<size_t>(plat::kAudioRate) * ms / 1000, 1000);
    s->Snd = plat::MakeAudioSound(plat::MakeAudioSample(std::move(pcm), 1), looped);
    s->isLooped = looped;
    // Marked as loaded by hand, because the sample is made in memory and there is no file to load.
    s->isLoaded = 1;
    s->Volume = volume;
    return s;
  }
  // Borrows the playable part of a temporary Sound. Musics loop by default here; the jingles pass
  // false so that they can end by themselves.
  static TAppSoundPtr Music(int ms, bool looped = true, float volume = 1.0f) {
    auto m = std::make_shared<TAppMusic>();
    m->Snd = Sound(ms, looped)->Snd;
    m->isLooped = looped;
    m->isLoaded = 1;
    m->Volume = volume;
    return m;
  }
  // Time moves first and Update second, so after n frames the manager has seen n * ms
  // milliseconds: 12 frames are 192 ms.
  void Frames(int n, int ms = 16) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(static_cast<uint32_t>(ms));
      SoundManager::Update();
    }
  }
  // After the sound come start volume, target volume, fade speed, delay, life time, end speed and
  // the least interval between two starts of the same sound, with times in milliseconds.
  static TAppSoundObjPtr Play(const TAppSoundPtr& s) { return PlaySound(s, 1, 1, 1, 0, 0, 1, 75); }
  // Asks whether the manager still holds the player, which is not the same as its channel
  // sounding: a delayed or silent player is held too.
  static bool Playing(const TAppSoundObjPtr& p) {
    return std::find(SoundManager::PlayingSounds.begin(), SoundManager::PlayingSounds.end(), p) !=
           SoundManager::PlayingSounds.end();
  }
};

TEST_F(SoundsTest, EffectsAreRefusedWhenTheyCannotOrShouldNotPlay) {
  auto s = Sound(200);
  NoSounds = 1;
  EXPECT_EQ(Play(s), nullptr);
  NoSounds = 0;
  SoundOn = 0;
  EXPECT_EQ(Play(s), nullptr);
  SoundOn = 1;
  EXPECT_EQ(Play(nullptr), nullptr);
  // The same sound within 75 ms plays once; another sound is not held back.
  EXPECT_NE(Play(s), nullptr);
  clock.Advance(50);
  EXPECT_EQ(Play(s), nullptr);
  EXPECT_EQ(SoundManager::SoundPool.size(), 99u) << "the refused player went back to the pool";
  EXPECT_NE(Play(Sound(100)), nullptr);
  // Now 80 ms after the accepted start but only 30 ms after the refused one. The play succeeds, so
  // a refusal does not restart the 75 ms interval.
  clock.Advance(30);
  EXPECT_NE(Play(s), nullptr);
  EXPECT_NE(PlaySound(s, 1, 1, 1, 0, 0, 1, 0), nullptr) << "no minimum interval";
  // An empty pool refuses with a warning.
  ResetSoundsForTests();
  MAXSOUNDSCOUNT = 3;
  FillSoundPool();
  // Each play uses a new sound, so the interval rule cannot be what refuses the fourth one.
  for (int i = 0; i < 3; ++i) EXPECT_NE(Play(Sound(100)), nullptr);
  EXPECT_EQ(Play(Sound(100)), nullptr);
  EXPECT_EQ(LastReportedWarning(), "Too many sounds played right now!");
}

TEST_F(SoundsTest, EffectsEndAfterTheirLengthDelayAndLifeTime) {
  auto p = Play(Sound(200));
  ASSERT_TRUE(p && p->Channel);
  EXPECT_TRUE(p->Channel->Playing());
  Frames(12);  // 192 ms
  EXPECT_TRUE(Playing(p));
  // 14 frames are 224 ms, past the 200 ms of the sound; the player gives up its channel and goes
  // back to the pool.
  Frames(2);
  EXPECT_FALSE(Playing(p));
  EXPECT_EQ(p->Channel, nullptr);
  EXPECT_EQ(SoundManager::SoundPool.size(), 100u);

  // A delayed start: the channel waits, the start time counts from the request.
  auto d = PlaySound(Sound(500), 1, 1, 1, 300, 0, 1, 0);
  const int requested = d->PlayingStartedTime;
  // 288 ms is just short of the 300 ms delay, and two more frames reach 320.
  Frames(18);  // 288 ms
  EXPECT_FALSE(d->Channel->Playing());
  Frames(2);
  EXPECT_TRUE(d->Channel->Playing());
  EXPECT_EQ(d->PlayingStartedTime, requested);

  // A life time ends in a fade at the end speed.
  auto l = PlaySound(Sound(5000), 1, 1, 1, 0, 100, 0.25f, 0);
  // When the 100 ms are over, the target volume becomes 0 and the speed becomes the end speed.
  // Four frames at 0.25 then finish a sound that had nearly five seconds left.
  Frames(7);  // 112 ms: the life time is over
  EXPECT_EQ(l->dVolume, 0.0f);
  EXPECT_EQ(l->VolSpeed, 0.25f);
  Frames(4);
  EXPECT_FALSE(Playing(l)) << "faded to silence, so it finished";
}

TEST_F(SoundsTest, LoopedEffectFadedOutKeepsItsSlotUntilDestroyed) {
  // Fades from 1 to 0 at 0.25 a frame, long before the 40 frames are over. Silence does not end a
  // looped player, so whoever started it has to call Destroy to free the slot.
  auto p = PlaySound(Sound(100, true), 1, 0, 0.25f, 0, 0, 1, 0);
  Frames(40);
  EXPECT_EQ(p->Volume, 0.0f);
  EXPECT_TRUE(Playing(p));
  EXPECT_EQ(p->Channel->Volume(), 0.0f);
  EXPECT_EQ(SoundManager::SoundPool.size(), 99u);
  p->Destroy();
  EXPECT_EQ(SoundManager::SoundPool.size(), 100u);
  p->Destroy();  // twice: still one pool entry
  EXPECT_EQ(SoundManager::SoundPool.size(), 100u);
}

TEST_F(SoundsTest, PlayersEndingInTheSameFrameAreAllUpdated) {
  std::vector<TAppSoundObjPtr> players;
  // Equal lengths make all six end in the same update, where taking one out of the playing list
  // must not make the manager pass over its neighbour.
  for (int i = 0; i < 6; ++i) players.push_back(PlaySound(Sound(50), 1, 1, 1, 0, 0, 1, 0));
  TAppSoundPtr none = std::make_shared<TAppSound>();  // no sample: no channel, back next update
  auto empty = PlaySound(none, 1, 1, 1, 0, 0, 1, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Channel, nullptr);
  Frames(5);
  EXPECT_TRUE(SoundManager::PlayingSounds.empty());
  EXPECT_EQ(SoundManager::SoundPool.size(), 100u);
}

TEST_F(SoundsTest, TablesLoadSaveAndFindEntries) {
  char tmpl[] = "/tmp/sounds_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string saved = AppDataFolder;
  AppDataFolder = dir + "/";
  // A short WAV for the entries that load.
  std::string wav = "RIFF";
  // Appends a number low byte first, as WAV headers need it. The header strings below get an
  // explicit length because they contain zero bytes.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i)); };
  // The RIFF size counts the 36 header bytes that follow it plus the data. The 882 data bytes are
  // 441 mono 16-bit samples, 10 ms at 44100 Hz, which is the SoundTime expected later.
  u32(36 + 882);
  wav += "WAVEfmt ";
  u32(16);
  wav += std::string("\x01\x00\x01\x00", 4);
  u32(44100);
  u32(88200);
  wav += std::string("\x02\x00\x10\x00", 4);
  wav += "data";
  u32(882);
  wav += std::string(882, '\x10');
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "/beep.wav", wav));
  // Two entries share Id 7 to show which one a search returns. The third has a lower-case block
  // name, an upper-case file name and no Volume.
  ASSERT_TRUE(plat::SaveText(dir + "/GlobalSounds.BlockFile",
                             "Sound{\n\tId = 7\n\tName = \"Beep\"\n\tUrl = \"" + dir +
                                 "/beep.wav\"\n\tisLooped = 0\n\tisLoadedAtSetup = 1\n\tVolume = 0.5\n}\n"
                                 "Sound{\n\tId = 7\n\tName = \"Second\"\n\tisLoadedAtSetup = 1\n\tVolume = 1.0\n}\n"
                                 "sound{\n\tId = 8\n\tName = \"Quiet\"\n\tUrl = \"" +
                                 dir + "/BEEP.WAV\"\n\tisLoadedAtSetup = 0\n}\n"));
  ResetLoaderForTests();
  SoundManager::Init();
  EXPECT_EQ(ReportWarningCount(), 2) << "no music or ambient table here";
  ASSERT_EQ(SoundManager::GlobalSounds.size(), 3u);
  // Only the two entries with isLoadedAtSetup = 1 are queued; Quiet waits until it is played.
  EXPECT_EQ(LoaderQueuedCount(), 2);
  EXPECT_EQ(FindGlobalSound("BEEP"), SoundManager::GlobalSounds[0]);
  EXPECT_EQ(FindGlobalSoundById(7), SoundManager::GlobalSounds[0]) << "the first match in file order";
  EXPECT_EQ(FindGlobalSound("nothing"), nullptr);
  EXPECT_EQ(FindGlobalMusicById(7), nullptr);
  EXPECT_EQ(SoundManager::isSoundGlobal(SoundManager::GlobalSounds[2]), 1);
  // Loaded at its first play; without "Volume" it is silent.
  auto quiet = FindGlobalSound("quiet");
  EXPECT_EQ(quiet->isLoaded, 0);
  auto p = Play(quiet);
  ASSERT_TRUE(p);
  EXPECT_TRUE(quiet->Snd);
  EXPECT_EQ(quiet->SoundTime, 10);
  EXPECT_EQ(p->CountVolume(), 0.0f);
  EXPECT_EQ(p->Channel->Volume(), 0.0f);
  // Written back and read again, the table is the same.
  SoundManager::SaveGlobalSounds();
  // Holds the old entries while the global list is emptied, so the comparison is with what was
  // read back from the file.
  std::vector<TAppSoundPtr> before = SoundManager::GlobalSounds;
  SoundManager::GlobalSounds.clear();
  SoundManager::LoadGlobalSounds();
  ASSERT_EQ(SoundManager::GlobalSounds.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(SoundManager::GlobalSounds[i]->id, before[i]->id);
    EXPECT_EQ(SoundManager::GlobalSounds[i]->Name, before[i]->Name);
    EXPECT_EQ(SoundManager::GlobalSounds[i]->Url, before[i]->Url);
    EXPECT_EQ(SoundManager::GlobalSounds[i]->Volume, before[i]->Volume);
  }
  auto copy = SoundManager::GlobalSounds[0]->Copy();
  EXPECT_EQ(copy->Url, "");
  EXPECT_EQ(copy->Name, "Beep");
  // The loads still queued point into the temporary folder, so they are dropped before it is
  // deleted.
  ResetLoaderForTests();
  AppDataFolder = saved;
  plat::DeleteFolder(dir);
}

TEST_F(SoundsTest, MusicChangesCrossFadeAndARequestDuringTwoFadesFinishesTheOlder) {
  auto a = PlayMusicSound(Music(1000), 0, 0);
  // Started at volume 0, a music gains 0.05 a frame and needs these 20 frames to reach 1. Ten
  // frames into a change, both musics therefore stand at 0.5.
  Frames(20);
  EXPECT_EQ(a->Volume, 1.0f);
  EXPECT_EQ(SoundManager::CurrMusic, a);
  auto b = PlayMusicSound(Music(1000), 0, 0);
  Frames(10);
  EXPECT_NEAR(a->Volume, 0.5f, 1e-4f);
  EXPECT_NEAR(b->Volume, 0.5f, 1e-4f);
  EXPECT_EQ(SoundManager::PrevMusic, a);
  // Keeps the channel alive for the check below, since the player drops its own pointer when it is
  // finished.
  const plat::AudioChannelPtr aChannel = a->Channel;
  // There is room for only one previous music: a is finished at once, b moves into its place and
  // starts to fade from 0.5, and c becomes the current one.
  auto c = PlayMusicSound(Music(1000), 0, 0);
  EXPECT_FALSE(aChannel->Playing()) << "the older fade ends at once";
  EXPECT_EQ(a->Channel, nullptr);
  EXPECT_EQ(SoundManager::PrevMusic, b);
  EXPECT_EQ(SoundManager::CurrMusic, c);
  Frames(20);
  EXPECT_EQ(b->Volume, 0.0f);
  EXPECT_EQ(SoundManager::PrevMusic, b) << "a looped music faded out waits for the next change";
  EXPECT_EQ(c->Volume, 1.0f);
  EXPECT_EQ(c->Channel->Volume(), 1.0f);
  // CurrMusic is cleared at once, but the player fades on for another 20 frames of Update.
  SoundManager::StopMusic();
  EXPECT_EQ(SoundManager::CurrMusic, nullptr);
  Frames(20);
  EXPECT_EQ(c->Volume, 0.0f);
}

TEST_F(SoundsTest, IntermissionDipsTheMainMusicAndBringsItBack) {
  // Undoes the fixture's setting. Level 1 holds the main music fully down and level 0 leaves it
  // alone; it moves by 0.05 a frame.
  SoundManager::IntermissionLevel = SoundManager::IntermissionTarget = 1.0f;  // as at start-up
  auto main = PlayMusicSound(Music(2000), 1, 0);
  Frames(1);
  EXPECT_EQ(main->MyOwnStandardVolume, 0.0f) << "held down after start-up";
  Frames(20);
  EXPECT_NEAR(main->MyOwnStandardVolume, 1.0f, 1e-4f);
  // The jingle lasts 500 ms, about 31 frames, so the 20-frame dip is complete before it ends. The
  // jingle itself is not dipped.
  auto jingle = PlayIntermissionMusic(Music(500, false), 1, 1);
  EXPECT_EQ(SoundManager::IntermissionLevel, 0.0f);
  Frames(10);
  EXPECT_NEAR(main->MyOwnStandardVolume, 0.5f, 1e-4f);
  Frames(10);
  EXPECT_NEAR(main->MyOwnStandardVolume, 0.0f, 1e-4f);
  EXPECT_EQ(jingle->MyOwnStandardVolume, 1.0f);
  EXPECT_GT(jingle->Channel->Volume(), 0.9f);
  Frames(15);  // 560 ms: the jingle has ended
  EXPECT_EQ(SoundManager::IntermissionMusic, nullptr);
  Frames(21);
  EXPECT_NEAR(main->MyOwnStandardVolume, 1.0f, 1e-4f);
  // Finishing an intermission by hand fades it out and brings the music back.
  auto second = PlayIntermissionMusic(Music(5000, false), 1, 1);
  Frames(20);
  // With 5000 ms to play, this one cannot have ended by itself. Finishing only sets its target
  // volume to 0; the fade and the clean-up happen in the updates that follow.
  SoundManager::FinishMusicIntermission();
  EXPECT_EQ(second->dVolume, 0.0f);
  Frames(21);
  EXPECT_NEAR(main->MyOwnStandardVolume, 1.0f, 1e-4f);
  EXPECT_EQ(SoundManager::IntermissionMusic, nullptr) << "faded to silence, it ended";
}

TEST_F(SoundsTest, IntermissionAlsoDipsThePreviousMusicFadingOut) {
  auto old = PlayMusicSound(Music(5000), 1, 0);
  Frames(20);
  auto next = PlayMusicSound(Music(5000), 1, 0);
  // Five frames at 0.05 bring the old music from 1 to 0.75; the ten after the jingle starts bring
  // it to 0.25.
  Frames(5);  // the change is a quarter through its fade
  ASSERT_EQ(SoundManager::PrevMusic, old);
  ASSERT_GT(old->Volume, 0.5f);
  auto jingle = PlayIntermissionMusic(Music(2000, false), 1, 1);
  Frames(10);
  // Half-way down: the music fading out is dipped as much as the new one.
  EXPECT_NEAR(old->MyOwnStandardVolume, 0.5f, 1e-4f);
  EXPECT_NEAR(next->MyOwnStandardVolume, 0.5f, 1e-4f);
  ASSERT_TRUE(old->Channel);
  EXPECT_NEAR(old->Volume, 0.25f, 1e-4f);
  // The change fade and the dip are separate factors that multiply: 0.25 * 0.5 = 0.125 at the
  // channel.
  EXPECT_NEAR(old->Channel->Volume(), 0.25f * 0.5f, 1e-4f);
  EXPECT_NEAR(next->Channel->Volume(), next->Volume * 0.5f, 1e-4f);
  Frames(10);
  EXPECT_NEAR(old->MyOwnStandardVolume, 0.0f, 1e-4f);
  EXPECT_NEAR(next->Channel->Volume(), 0.0f, 1e-4f);
  EXPECT_GT(jingle->Channel->Volume(), 0.9f);
  SoundManager::FinishMusicIntermission();
  Frames(21);
  EXPECT_NEAR(next->MyOwnStandardVolume, 1.0f, 1e-4f);
  EXPECT_NEAR(next->Channel->Volume(), 1.0f, 1e-4f);
}

TEST_F(SoundsTest, MusicPlayersAreSafeWithoutSoundOrChannelAndCountTheirSoundFromTheStart) {
  auto m = PlayMusicSound(Music(1000, true, 0.5f), 1, 0);
  EXPECT_FLOAT_EQ(m->Channel->Volume(), 0.5f) << "the first volume already counts the sound's own";
  auto silent = std::make_shared<TAppMusic>();  // nothing to load
  // A music without a sample still gets a player, only with no channel, so Update, Pause and
  // UnPause all have to cope with a null one.
  auto s = PlayMusicSound(silent, 1, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Channel, nullptr);
  Frames(3);
  s->Pause();
  s->UnPause();
  auto bare = std::make_shared<TAppMusicObj>();  // no sound at all
  EXPECT_EQ(bare->CountVolume(), 0.0f);
  bare->Update();  // no sound: counts as not looped, never a crash
  EXPECT_EQ(PlayMusicSound(nullptr, 1, 0), nullptr);
}

TEST_F(SoundsTest, UnPauseResumesOnlyWhatPauseStopped) {
  // With music off, channels are created but left paused, which sets up a player that PauseAll
  // finds already stopped.
  MusicOn = 0;
  auto m = PlayMusicSound(Music(1000), 1, 0);
  ASSERT_TRUE(m->Channel);
  EXPECT_FALSE(m->Channel->Playing()) << "prepared, not started";
  auto e = PlaySound(Sound(3000), 1, 1, 1, 0, 0, 1, 0);
  auto jingle = PlayIntermissionMusic(Music(3000, false), 1, 1);
  // Music is allowed again before UnPauseAll, so the setting no longer explains why m stays
  // silent: it stays paused because PauseAll was not what stopped it.
  MusicOn = 1;
  // Started by hand, so that the jingle is sounding when PauseAll comes and has to be brought back
  // afterwards.
  jingle->Channel->Resume();
  SoundManager::PauseAll();
  EXPECT_FALSE(e->Channel->Playing());
  EXPECT_FALSE(jingle->Channel->Playing()) << "nothing sounds while suspended";
  clock.Advance(1000);
  SoundManager::UnPauseAll();
  EXPECT_TRUE(e->Channel->Playing());
  EXPECT_TRUE(jingle->Channel->Playing());
  EXPECT_FALSE(m->Channel->Playing()) << "held paused because music was off";
  EXPECT_NEAR(static_cast<double>(e->Channel->Position()), 0.0, 1.0) << "no time passed while paused";
}

// The game's sound table names these entries; every one must exist, load and sound right.
TEST_F(SoundsTest, ShippedTablesHoldEverySoundAndMusicOfTheGame) {
  const std::string savedApp = AppDataFolder, savedBase = BaseFolder;
  AppDataFolder = std::string(TEST_DATA_FOLDER) + "/App/";
  BaseFolder = std::string(TEST_DATA_FOLDER) + "/";
  ResetLoaderForTests();
  SoundManager::Init();
  // A missing table gives a warning, as the test with its own table folder shows, so the ambient
  // table must be present here even though it holds no entries.
  EXPECT_EQ(ReportWarningCount(), 0) << LastReportedWarning();
  EXPECT_TRUE(SoundManager::GlobalAmbients.empty());
  // Ids are not continuous. Sounds are checked by this list, so a new one has to be added here to
  // be covered, while the loop further down takes in the whole music table.
  const std::set<int> sounds = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26};
  const std::set<int> loops = {1, 2, 3, 10, 12}, jingles = {4, 13};
  ASSERT_TRUE(FindGlobalMusic("title"));
  std::vector<TAppSoundPtr> all;
  for (int id : sounds) {
    auto s = FindGlobalSoundById(id);
    ASSERT_TRUE(s) << "sound " << id;
    EXPECT_EQ(s->isLooped, 0);
    all.push_back(s);
  }
  for (int id : loops) ASSERT_TRUE(FindGlobalMusicById(id)) << "music " << id;
  for (int id : jingles) ASSERT_TRUE(FindGlobalMusicById(id)) << "music " << id;
  for (const auto& m : SoundManager::GlobalMusics) all.push_back(m);
  for (const auto& s : all) {
    EXPECT_GT(s->Volume, 0.0f) << s->Name;
    EXPECT_LE(s->Volume, 1.0f) << s->Name;
    s->Load();
    ASSERT_TRUE(s->Snd) << s->Name;
    const plat::AudioSample& pcm = *s->Snd->sample;
    int peak = 0;
    // Widened to int before abs, since the magnitude of -32768 does not fit in 16 bits.
    for (int16_t v : pcm.pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << s->Name << " is not silent";
    EXPECT_LT(peak, 32000) << s->Name << " does not clip";
    const bool music = SoundManager::isMusicGlobal(s) != 0;
    if (!music) {
      EXPECT_LT(s->SoundTime, 2500) << s->Name << ": effects are short";
    }
    if (music && s->isLooped) {
      EXPECT_GE(s->SoundTime, 15000) << s->Name;
      // The loop point is no larger a step than the steps inside the music: it does not click.
      const int ch = pcm.channels;
      const int64_t n = pcm.Frames();
      int maxStep = 0;
      // Samples of the channels are interleaved, so i * ch steps through the first channel only:
      // with two channels, frame 3 is at index 6. The largest step found is the limit for the jump
      // from the last frame back to the first.
      for (int64_t i = 1; i < n; ++i) maxStep = std::max(maxStep, std::abs(pcm.pcm[i * ch] - pcm.pcm[(i - 1) * ch]));
      EXPECT_LE(std::abs(pcm.pcm[0] - pcm.pcm[(n - 1) * ch]), maxStep) << s->Name;
    }
  }
  for (int id : loops) EXPECT_EQ(FindGlobalMusicById(id)->isLooped, 1);
  for (int id : jingles) EXPECT_EQ(FindGlobalMusicById(id)->isLooped, 0);
  EXPECT_EQ(FindGlobalMusic("Title")->isLooped, 1);
  ResetLoaderForTests();
  // The folders are globals shared with the other tests in the process, so their old values are
  // put back.
  AppDataFolder = savedApp;
  BaseFolder = savedBase;
}

} // namespace
