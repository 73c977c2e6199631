// A sound and a music cross-fade played through the real SDL audio device with its "disk"
// driver, which records the mixed output to a file; the recording is then checked.
#include "engine/core/assets/Sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/screens/Loader.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

// The recording: float stereo frames at the mixer's rate.
struct Recording {
  std::vector<float> samples;
  int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
  float Level(int64_t f) const { return std::max(std::fabs(samples[f * 2]), std::fabs(samples[f * 2 + 1])); }
};

// One frame of the game: 16 ms, then the sound manager's update.
void Frame() {
  plat::GetClock().SleepMs(16);
  FrameDelta = 1.0f;
  SoundManager::Update();
}

TEST(SoundDevice, EffectAndMusicCrossFadeThroughTheDiskDriver) {
  const std::string file = std::string(TEST_BIN_DIR) + "/sound_device_test_" + std::to_string(getpid()) + ".raw";
  plat::CloseAudioDevice();  // an earlier test in this process may have opened another driver
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ResetSoundsForTests();
  ResetAppClockForTests();
  SoundVolume = MusicVolume = 1.0f;
  SoundOn = MusicOn = 1;
  NoSounds = 0;
  const std::string savedApp = AppDataFolder, savedBase = BaseFolder;
  AppDataFolder = std::string(TEST_DATA_FOLDER) + "/App/";
  BaseFolder = std::string(TEST_DATA_FOLDER) + "/";
  SoundManager::Init();
  FillSoundPool();
  SoundManager::IntermissionLevel = SoundManager::IntermissionTarget = 0.0f;
  auto effect = FindGlobalSoundById(8);  // a chime of about 1.8 s
  auto first = FindGlobalMusicById(1), second = FindGlobalMusicById(2);
  ASSERT_TRUE(effect && first && second);
  effect->Load();
  first->Load();
  second->Load();
  ASSERT_TRUE(effect->Snd && first->Snd && second->Snd);

  ASSERT_TRUE(plat::OpenAudioDevice()) << "SDL's disk audio driver";
  const uint32_t opened = plat::GetClock().Millisecs();
  AppMilliSecs();
  // The effect alone, until it has finished.
  auto p = PlaySound(effect, 1, 1, 1, 0, 0, 1, 75);
  ASSERT_TRUE(p);
  for (int i = 0; i < 400 && !SoundManager::PlayingSounds.empty(); ++i) Frame();
  EXPECT_TRUE(SoundManager::PlayingSounds.empty());
  for (int i = 0; i < 10; ++i) Frame();
  // One music, then a cross-fade into the other, then the second fades out.
  PlayMusicSound(first, 1, 0);
  for (int i = 0; i < 30; ++i) Frame();
  PlayMusicSound(second, 0, 0);
  for (int i = 0; i < 40; ++i) Frame();
  SoundManager::StopMusic();
  for (int i = 0; i < 30; ++i) Frame();
  plat::CloseAudioDevice();
  const uint32_t wall = plat::GetClock().Millisecs() - opened;

  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(file, bytes));
  plat::DeleteFile(file);
  Recording rec;
  rec.samples.resize(bytes.size() / sizeof(float));
  std::memcpy(rec.samples.data(), bytes.data(), rec.samples.size() * sizeof(float));
  const double rate = plat::kAudioRate;
  // The device ran in real time for as long as it was open.
  EXPECT_NEAR(rec.Frames() / rate * 1000.0, wall, wall * 0.25 + 100) << "recorded length";

  float peak = 0;
  for (int64_t f = 0; f < rec.Frames(); ++f) peak = std::max(peak, rec.Level(f));
  EXPECT_GT(peak, 0.05f) << "not silent";
  EXPECT_LT(peak, 0.999f) << "no clipping";

  // Runs of sound separated by at least 50 ms of silence.
  struct Run {
    int64_t begin, end;
  };
  std::vector<Run> runs;
  const int64_t gap = static_cast<int64_t>(rate * 0.05);
  for (int64_t f = 0; f < rec.Frames(); ++f) {
    if (rec.Level(f) > 1e-4f) {
      if (runs.empty() || f - runs.back().end > gap) runs.push_back({f, f});
      runs.back().end = f;
    }
  }
  ASSERT_EQ(runs.size(), 2u) << "the effect, then the musics without a break";
  const double effectMs = (runs[0].end - runs[0].begin) / rate * 1000.0;
  EXPECT_NEAR(effectMs, effect->SoundTime, 40.0) << "the effect plays for its length";
  const double musicMs = (runs[1].end - runs[1].begin) / rate * 1000.0;
  EXPECT_GT(musicMs, 90 * 16 * 0.8) << "30 + 40 frames of music, then a fade of 20";

  // During the cross-fade the level never drops to near silence.
  const int64_t mid0 = runs[1].begin + static_cast<int64_t>(rate * 0.45);
  const int64_t mid1 = runs[1].begin + static_cast<int64_t>(rate * 0.9);
  float lowest = 1.0f;
  const int64_t window = static_cast<int64_t>(rate * 0.02);
  for (int64_t f = mid0; f + window < std::min(mid1, rec.Frames()); f += window) {
    float w = 0;
    for (int64_t k = f; k < f + window; ++k) w = std::max(w, rec.Level(k));
    lowest = std::min(lowest, w);
  }
  EXPECT_GT(lowest, 0.005f) << "the cross-fade has no hole";

  ResetSoundsForTests();
  ResetLoaderForTests();
  AppDataFolder = savedApp;
  BaseFolder = savedBase;
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

} // namespace
