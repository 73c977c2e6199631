// Sound assets and the sound manager: the global sound, music and ambient tables, a pool of
// effect players with volume ramps, delays and life times, cross-fading music, the
// intermission music dip and the ambient loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/files/BlockFile.h"
#include "platform/Audio.h"

class TAppSound : public TAppAsset {
 public:
  int id = 0;
  std::string Name;
  plat::AudioSoundPtr Snd;
  float Volume = 1.0f;
  int SoundTime = 0;  // ms, set on loading
  int isLooped = 0;
  int isLoadedAtSetup = 1;

  virtual std::shared_ptr<TAppSound> Copy() const;  // the url is not copied
  virtual void SaveData(const TBlockFilePtr& block) const;
  virtual void LoadData(const TBlockFilePtr& block);
  void OnFree() override;
  void OnLoad() override;
};
using TAppSoundPtr = std::shared_ptr<TAppSound>;

// Musics and ambients.
class TAppMusic : public TAppSound {
 public:
  float MusicStartVolume = 0.0f;
  int Music = 0;
  std::shared_ptr<TAppSound> Copy() const override;
};
using TAppMusicPtr = std::shared_ptr<TAppMusic>;

// One effect player.
class TAppSoundObj : public std::enable_shared_from_this<TAppSoundObj> {
 public:
  virtual ~TAppSoundObj() = default;
  float MyOwnStandardVolume = 1.0f;
  TAppSoundPtr Sound;
  float Volume = 0.0f;
  float dVolume = 0.0f;
  float VolSpeed = 1.0f;
  float EndVolumeSpeed = 1.0f;
  int PlayingStartedTime = 0;
  int DelayTime = 0;
  int LifeTime = 0;
  plat::AudioChannelPtr Channel;
  int isHidingVolumeAtEnd = 1;

  virtual void Free();
  void UpdateVolume();
  virtual void Update();
  void SetData(const TAppSoundPtr& sound, float volume, float target, float speed, int delay, int life,
               float endSpeed);
  virtual void StartPlaying();
  void CountAutoFinish();
  virtual float CountVolume() const;
  int FinishedPlaying() const;
  virtual void Destroy();
  // Pauses a playing channel; UnPause resumes only what Pause paused.
  void Pause();
  void UnPause();

 protected:
  bool pausedByPause_ = false;
  bool IsLooped() const { return Sound && Sound->isLooped; }
};
using TAppSoundObjPtr = std::shared_ptr<TAppSoundObj>;

class TAppMusicObj : public TAppSoundObj {
 public:
  TAppMusicObj();
  void Free() override;
  // Prepares the music on a paused channel and starts it (when music is on).
  void SetMData(const TAppSoundPtr& music, float startVolume, int hide);
  void StartPlaying() override;
  float CountVolume() const override;
  void Finish();
  void Hide() { dVolume = 0.0f; }
  void Destroy() override;
};
using TAppMusicObjPtr = std::shared_ptr<TAppMusicObj>;

class TAppAmbientObj : public TAppMusicObj {
 public:
  void StartPlaying() override;
  float CountVolume() const override;
};

class SoundManager {
 public:
  static std::vector<TAppSoundPtr> GlobalSounds, GlobalMusics, GlobalAmbients;
  static std::vector<TAppSoundObjPtr> PlayingSounds;
  static std::vector<TAppSoundObjPtr> SoundPool;
  static TAppMusicObjPtr PrevMusic, CurrMusic, CurrAmbient, IntermissionMusic;
  static float IntermissionLevel, IntermissionTarget, IntermissionSpeed;
  static float SpecialMusicVolume, SpecialMusicTarget, SpecialMusicSpeed;
  static float MusicFadeSpeed;
  static std::function<void()> MusicEndFunction;

  static void mPrintCurrSounds() {}
  static void Init();
  static void LoadGlobalSounds();
  static void LoadGlobalMusics();
  static void LoadGlobalAmbients();
  static void SaveGlobalSounds();
  static void SaveGlobalMusics();
  static void UpdateSpecialVolume();
  static void UpdatePlayingSounds();
  static void UpdateMusic();
  static void UpdateAmbiences();
  static void UpdateIntermissionMusic();
  static void Update();
  static int isMusicGlobal(const TAppSoundPtr& music);
  static int isSoundGlobal(const TAppSoundPtr& sound);
  static void StopMusic();
  static void PlayMusicIntermission(const TAppMusicObjPtr& player, float level);
  static void PlayMusic(const TAppMusicObjPtr& player);
  static void PlayAmbient(const TAppMusicObjPtr& player);
  static void AddPlaySound(const TAppSoundObjPtr& player);
  static void AddGlobalSound(const TAppSoundPtr& sound);
  static void AddGlobalMusic(const TAppSoundPtr& music);
  static void AddGlobalAmbient(const TAppSoundPtr& ambient);
  static void RemoveGlobalSound(const TAppSoundPtr& sound);
  static void SetSpecialMusicVolume(float target, float speed);
  static void FinishMusicIntermission();
  static void HideAmbient();
  static void PauseAll();
  static void UnPauseAll();
};

// Init, then FillSoundPool; hooks the manager into the frame and opens the audio output.
void InitSoundManager();
void FillSoundPool();
TAppSoundObjPtr TakePooledSoundObj();
TAppSoundObjPtr PlaySound(const TAppSoundPtr& sound, float volume, float target, float speed, int delay, int life,
                          float endSpeed, int minInterval);
TAppSoundObjPtr PlaySoundSimple(const TAppSoundPtr& sound, int minInterval);
TAppMusicObjPtr PlayMusicSound(const TAppSoundPtr& music, float startVolume, int hide);
TAppMusicObjPtr PlayIntermissionMusic(const TAppSoundPtr& music, float startVolume, int hide);
TAppMusicObjPtr PlayAmbientSound(const TAppSoundPtr& ambient, float startVolume, int hide);
// Milliseconds since the latest start of that sound among the playing effects; -1 when none.
int MsSinceSoundStarted(const TAppSoundPtr& sound);
float SampleLengthMs(const plat::AudioSamplePtr& sample);
TAppSoundPtr FindGlobalSound(const std::string& name);
TAppSoundPtr FindGlobalMusic(const std::string& name);
TAppSoundPtr FindGlobalAmbient(const std::string& name);
TAppSoundPtr FindGlobalSoundById(int id);
TAppSoundPtr FindGlobalMusicById(int id);
TAppSoundPtr FindGlobalAmbientById(int id);
TAppSoundPtr NewAppSound(const std::string& url, int isLooped, int loadNow, int id, const std::string& name,
                         int addToTable);
TAppSoundPtr NewAppMusic(const std::string& url, int isLooped, int loadNow, int id, const std::string& name,
                         int addToTable);
void SetMusicEndFunction(std::function<void()> f);

// Back to the state before start-up: tables, players, pool and levels (tests).
void ResetSoundsForTests();
