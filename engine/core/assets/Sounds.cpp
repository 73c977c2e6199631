// Sound assets, effect, music and ambient players, and the sound manager.
#include "engine/core/assets/Sounds.h"
#include "engine/core/base/Convert.h"

#include <algorithm>

#include "engine/core/assets/AssetQueue.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/LoopHooks.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

// Keeps the tables of loadable sounds and drives the players that make them audible. Effects take
// a player from SoundPool, sit in PlayingSounds while they run and return to the pool through
// Destroy. Music and ambient players are made for each start and held in single slots, with
// PrevMusic fading out while CurrMusic fades in. Once per frame Update moves the shared levels
// first and then the players, whose CountVolume multiplies those levels into the channel volume.
// InitSoundManager has to run first, since without FillSoundPool PlaySound finds no player.
std::vector<TAppSoundPtr> SoundManager::GlobalSounds, SoundManager::GlobalMusics, SoundManager::GlobalAmbients;
std::vector<TAppSoundObjPtr> SoundManager::PlayingSounds;
std::vector<TAppSoundObjPtr> SoundManager::SoundPool;
TAppMusicObjPtr SoundManager::PrevMusic, SoundManager::CurrMusic, SoundManager::CurrAmbient,
    SoundManager::IntermissionMusic;
float SoundManager::IntermissionLevel = 1.0f, SoundManager::IntermissionTarget = 1.0f,
      SoundManager::IntermissionSpeed = 0.05f;
float SoundManager::SpecialMusicVolume = 1.0f, SoundManager::SpecialMusicTarget = 1.0f,
      SoundManager::SpecialMusicSpeed = 0.05f;
float SoundManager::MusicFadeSpeed = 0.05f;
std::function<void()> SoundManager::MusicEndFunction;

namespace {

// Clamps at the target, so a ramp lands on it exactly: 0.9 towards 1.0 with step 0.25 gives 1.0,
// not 1.15. FinishedPlaying relies on this when it compares volumes with 0.
float MoveTowards(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  if (value > target) return std::max(target, value - step);
  return value;
}

bool ChannelPlays(const plat::AudioChannelPtr& c) { return c && c->Playing(); }

// The player's own shared pointer, so that it stays alive while it removes itself from lists.
template <class T>
std::shared_ptr<T> Self(T* p) {
  // shared_from_this needs an owning shared_ptr, so players must be created with make_shared, not
  // on the stack.
  return std::static_pointer_cast<T>(p->shared_from_this());
}

// Resets the slot only if it still holds this player, so a successor already placed there
// survives.
void ClearHolder(TAppMusicObjPtr& holder, const TAppSoundObj* p) {
  if (holder.get() == p) holder.reset();
}

// Appends to the table without clearing it, so loading the same file twice would list its entries
// twice. A missing file is reported and leaves the table as it was.
void LoadTable(const std::string& file, const std::string& blockName, bool music, std::vector<TAppSoundPtr>& table) {
  const std::string path = AppDataFolder + file;
  if (!plat::FileExists(path)) {
    ReportFileNotFound(path, "");
    return;
  }
  const TBlockFilePtr root = LoadBlockFile(path);
  if (!root) return;
  for (const auto& block : GetBlocksNamed(root, blockName)) {
    // Ambients are loaded as TAppMusic too; the flag picks the class, not the table.
    TAppSoundPtr s = music ? std::make_shared<TAppMusic>() : std::make_shared<TAppSound>();
    s->LoadData(block);
    if (s->isLoadedAtSetup) QueueAsset(s);
    table.push_back(s);
  }
}

void SaveTable(const std::string& file, const std::string& blockName, const std::vector<TAppSoundPtr>& table) {
  const TBlockFilePtr root = NewBlockFile(AppDataFolder + file);
  for (const auto& s : table) s->SaveData(NewBlockFile(blockName, root));
  if (!SaveBlockFile(root, 0)) ReportError("Can't save '" + AppDataFolder + file + "'!");
}

// Compares names without regard to ASCII case. With duplicate names the entry added first wins.
TAppSoundPtr FindByName(const std::vector<TAppSoundPtr>& table, const std::string& name) {
  const std::string key = plat::UpperAscii(name);
  for (const auto& s : table)
    if (plat::UpperAscii(s->Name) == key) return s;
  return nullptr;
}

TAppSoundPtr FindById(const std::vector<TAppSoundPtr>& table, int id) {
  for (const auto& s : table)
    if (s->id == id) return s;
  return nullptr;
}

} // namespace

// ---- TAppSound ----

namespace {
// The sound's own data into a new object of the same kind; a music's own fields start fresh.
template <typename T>
std::shared_ptr<TAppSound> CopySoundData(const TAppSound& from) {
  // The copy shares the audio object in Snd with the source instead of loading it again.
  auto s = std::make_shared<T>();
  s->Snd = from.Snd;
  s->Volume = from.Volume;
  s->id = from.id;
  s->Name = from.Name;
  s->SoundTime = from.SoundTime;
  s->isLooped = from.isLooped;
  s->isLoadedAtSetup = from.isLoadedAtSetup;
  return s;
}
} // namespace

std::shared_ptr<TAppSound> TAppSound::Copy() const { return CopySoundData<TAppSound>(*this); }

std::shared_ptr<TAppSound> TAppMusic::Copy() const { return CopySoundData<TAppMusic>(*this); }

// TAppMusic has no override, so MusicStartVolume and Music are not written for musics.
void TAppSound::SaveData(const TBlockFilePtr& block) const {
  SetBlockInt(block, "Id", id);
  SetBlockString(block, "Name", Name);
  SetBlockString(block, "Url", MakeRelativeUrl(Url));
  SetBlockInt(block, "isLooped", isLooped);
  SetBlockInt(block, "isLoadedAtSetup", isLoadedAtSetup);
  SetBlockFloat(block, "Volume", Volume);
}

void TAppSound::LoadData(const TBlockFilePtr& block) {
  id = GetBlockInt(block, "Id");
  Name = GetBlockString(block, "Name");
  const std::string url = GetBlockString(block, "Url");
  // A non-empty redirect replaces the stored url before it is expanded; otherwise the url from the
  // block is used.
  const std::string packed = ZipRedirect(url);
  Url = ExpandUrl(packed.empty() ? url : packed);
  isLooped = GetBlockInt(block, "isLooped");
  isLoadedAtSetup = GetBlockInt(block, "isLoadedAtSetup");
  Volume = GetBlockFloat(block, "Volume");  // missing: 0, silence
}

void TAppSound::OnFree() { Snd.reset(); }

void TAppSound::OnLoad() {
  if (Url.empty()) return;
  // NewAsset stores a url as given, so it is expanded here and not only in LoadData.
  const std::string path = ExpandUrl(Url);
  const plat::AudioSamplePtr sample = plat::LoadAudioSample(path);
  if (!sample) {
    ReportWarning("Can't load the sound '" + path + "'!");
    return;
  }
  SoundTime = TruncToInt(SampleLengthMs(sample));
  // The loop flag is handed over when the audio object is made, so isLooped must be set before
  // loading.
  Snd = plat::MakeAudioSound(sample, isLooped != 0);
}

// ---- effect players ----

void TAppSoundObj::Free() {
  if (ChannelPlays(Channel)) Channel->Stop();
  Channel.reset();
  Sound.reset();
  DelayTime = 0;
  Volume = dVolume = VolSpeed = 1.0f;
  pausedByPause_ = false;
}

void TAppSoundObj::UpdateVolume() {
  Volume = MoveTowards(Volume, dVolume, VolSpeed * FrameDelta);
  if (Channel) Channel->SetVolume(CountVolume());
}

// While a delay is pending nothing else runs, so neither the volume ramp nor the finish check can
// touch a player that has not started. After the start, the volume moves first, so a fade that
// reaches 0 ends the player in the same update.
void TAppSoundObj::Update() {
  const int now = AppMilliSecs();
  if (DelayTime != 0) {
    if (DelayTime < now) StartPlaying();
    return;
  }
  UpdateVolume();
  if (LifeTime != 0 && LifeTime < now) {
    // Zeroing LifeTime makes the switch to the end fade happen once; later updates just continue
    // the ramp at EndVolumeSpeed.
    LifeTime = 0;
    if (isHidingVolumeAtEnd) dVolume = 0.0f;
    VolSpeed = EndVolumeSpeed;
  }
  // A player without a sound is not looped: it goes back to the pool.
  if (FinishedPlaying() && !IsLooped()) Destroy();
}

// Prepares a pooled player and starts it now or after the delay. If the sound is null or has no
// audio after loading, the player is left without a channel, and its next Update sends it back to
// the pool.
void TAppSoundObj::SetData(const TAppSoundPtr& sound, float volume, float target, float speed, int delay, int life,
                           float endSpeed) {
  Free();
  Volume = volume;
  dVolume = target;
  VolSpeed = speed;
  if (!sound) return;
  if (!sound->isLoaded) sound->Load();
  if (!sound->Snd) return;
  Channel = plat::CueSound(sound->Snd);
  LifeTime = life;
  // Set before StartPlaying, because CountVolume reads the sound's own volume for the first
  // channel setting.
  Sound = sound;
  // DelayTime becomes a point on the application clock: a delay of 200 requested at 1000 is stored
  // as 1200, and the sound starts at the first update after that.
  if (delay != 0) DelayTime = AppMilliSecs() + delay;
  else StartPlaying();
  EndVolumeSpeed = endSpeed;
}

void TAppSoundObj::StartPlaying() {
  if (LifeTime != 0) CountAutoFinish();
  DelayTime = 0;
  if (!Channel) return;
  Channel->SetVolume(CountVolume());
  Channel->Resume();
}

// Turns the life length into an end time, counted from the actual start and not from the request.
// A life of 500 started at 2000 becomes 2500. It must run once per start, or the clock would be
// added twice.
void TAppSoundObj::CountAutoFinish() { LifeTime += AppMilliSecs(); }

// All factors multiply, so a ramp at 0.5, SoundVolume 0.8 and a sound volume of 0.5 give 0.2 when
// the rest are 1. SoundOn at 0 silences a running effect at its next volume update.
float TAppSoundObj::CountVolume() const {
  return Volume * SoundVolume * (Sound ? Sound->Volume : 1.0f) * MyOwnStandardVolume * static_cast<float>(SoundOn);
}

int TAppSoundObj::FinishedPlaying() const {
  // Both volume and target must be 0; a player fading in from 0 still has a target above it and is
  // not finished.
  return (Volume == 0.0f && dVolume == 0.0f) || !Channel || !Channel->Playing() ? 1 : 0;
}

// The local pointer keeps the player alive while the list drops its reference. Only a player found
// in PlayingSounds is pushed to the pool, so a second Destroy cannot put it there twice.
void TAppSoundObj::Destroy() {
  const TAppSoundObjPtr self = Self(this);
  Free();
  auto& playing = SoundManager::PlayingSounds;
  const auto it = std::find(playing.begin(), playing.end(), self);
  if (it != playing.end()) {
    playing.erase(it);
    SoundManager::SoundPool.push_back(self);
  }
}

void TAppSoundObj::Pause() {
  if (!ChannelPlays(Channel)) return;
  Channel->Pause();
  // Records that this call stopped the channel, so UnPause leaves alone a channel that was silent
  // for another reason.
  pausedByPause_ = true;
}

void TAppSoundObj::UnPause() {
  if (!Channel || !pausedByPause_) return;
  Channel->Resume();
  pausedByPause_ = false;
}

// ---- music and ambient players ----

TAppMusicObj::TAppMusicObj() {
  Volume = 0.0f;
  dVolume = 1.0f;
  VolSpeed = EndVolumeSpeed = SoundManager::MusicFadeSpeed;
}

// Unlike an effect, a freed music player starts from 0 with target 1, which makes fading in the
// default. MusicFadeSpeed is read here, so a changed speed applies to players prepared afterwards.
void TAppMusicObj::Free() {
  TAppSoundObj::Free();
  Volume = 0.0f;
  dVolume = 1.0f;
  VolSpeed = EndVolumeSpeed = SoundManager::MusicFadeSpeed;
}

void TAppMusicObj::SetMData(const TAppSoundPtr& music, float startVolume, int hide) {
  Free();
  if (music && !music->isLoaded) music->Load();
  if (music && music->Snd) Channel = plat::CueSound(music->Snd);
  // Has to follow Free, which sets the volume to 0. The target stays 1: from 0 at speed 0.05 and a
  // FrameDelta of 1, the fade in takes about 20 updates.
  Volume = startVolume;
  isHidingVolumeAtEnd = hide;
  // The sound is set before the start, so the first volume already counts it.
  Sound = music;
  StartPlaying();
}

// With music off the channel gets its volume but is not resumed.
void TAppMusicObj::StartPlaying() {
  if (LifeTime != 0) CountAutoFinish();
  DelayTime = 0;
  if (!Channel) return;
  Channel->SetVolume(CountVolume());
  if (MusicOn) Channel->Resume();
}

float TAppMusicObj::CountVolume() const {
  return Volume * MusicVolume * SoundManager::SpecialMusicVolume * (Sound ? Sound->Volume : 1.0f) *
         MyOwnStandardVolume * static_cast<float>(MusicOn);
}

void TAppMusicObj::Finish() {
  if (ChannelPlays(Channel)) Channel->Stop();
  Destroy();
}

// Ends the player and empties whichever slot holds it; music players are not pooled.
void TAppMusicObj::Destroy() {
  const TAppSoundObjPtr self = Self(this);
  // The end function runs only for the current music, and before the slots are cleared. It may
  // therefore start the next music: PlayMusic then moves this player to PrevMusic, and the
  // ClearHolder calls below remove it there while the new CurrMusic stays.
  if (!ChannelPlays(Channel) && SoundManager::CurrMusic.get() == this && SoundManager::MusicEndFunction)
    SoundManager::MusicEndFunction();
  Free();
  ClearHolder(SoundManager::PrevMusic, this);
  ClearHolder(SoundManager::CurrMusic, this);
  ClearHolder(SoundManager::CurrAmbient, this);
  ClearHolder(SoundManager::IntermissionMusic, this);
}

void TAppAmbientObj::StartPlaying() {
  if (LifeTime != 0) CountAutoFinish();
  DelayTime = 0;
  if (!Channel) return;
  Channel->SetVolume(Volume * AmbientVolume);
  Channel->Resume();
}

// Ambients follow AmbientVolume alone among the global settings; MusicOn and SpecialMusicVolume do
// not affect them.
float TAppAmbientObj::CountVolume() const {
  return Volume * AmbientVolume * (Sound ? Sound->Volume : 1.0f) * MyOwnStandardVolume;
}

// ---- SoundManager ----

void SoundManager::Init() {
  if (NoSounds) return;
  LoadGlobalSounds();
  LoadGlobalMusics();
  LoadGlobalAmbients();
}

void SoundManager::LoadGlobalSounds() { LoadTable("GlobalSounds.BlockFile", "Sound", false, GlobalSounds); }
void SoundManager::LoadGlobalMusics() { LoadTable("GlobalMusics.BlockFile", "Music", true, GlobalMusics); }
void SoundManager::LoadGlobalAmbients() { LoadTable("GlobalAmbients.BlockFile", "Ambient", true, GlobalAmbients); }
void SoundManager::SaveGlobalSounds() { SaveTable("GlobalSounds.BlockFile", "Sound", GlobalSounds); }
void SoundManager::SaveGlobalMusics() { SaveTable("GlobalMusics.BlockFile", "Music", GlobalMusics); }

void SoundManager::UpdateSpecialVolume() {
  SpecialMusicVolume = MoveTowards(SpecialMusicVolume, SpecialMusicTarget, SpecialMusicSpeed * FrameDelta);
}

void SoundManager::UpdatePlayingSounds() {
  // A snapshot: players leave the list while they are updated.
  const std::vector<TAppSoundObjPtr> players = PlayingSounds;
  // The second lookup skips players that left the list after the snapshot was taken. Players added
  // meanwhile get their first update next frame.
  for (const auto& p : players)
    if (std::find(PlayingSounds.begin(), PlayingSounds.end(), p) != PlayingSounds.end()) p->Update();
}

void SoundManager::UpdateMusic() {
  // The local copy keeps the player alive, since Update may end in Destroy, which resets
  // PrevMusic.
  if (const TAppMusicObjPtr prev = PrevMusic) {
    prev->Hide();
    prev->Update();
  }
  if (const TAppMusicObjPtr curr = CurrMusic) curr->Update();
}

void SoundManager::UpdateAmbiences() {
  if (const TAppMusicObjPtr a = CurrAmbient) a->Update();
}

// Regular music gets the complement of IntermissionLevel: at level 0.25 it plays at 0.75 of its
// volume. Once the intermission slot is empty the target becomes 0, so the regular music comes
// back by itself.
void SoundManager::UpdateIntermissionMusic() {
  IntermissionLevel = MoveTowards(IntermissionLevel, IntermissionTarget, IntermissionSpeed * FrameDelta);
  if (CurrMusic) CurrMusic->MyOwnStandardVolume = 1.0f - IntermissionLevel;
  if (PrevMusic) PrevMusic->MyOwnStandardVolume = 1.0f - IntermissionLevel;
  if (!IntermissionMusic) IntermissionTarget = 0.0f;
  else if (const TAppMusicObjPtr m = IntermissionMusic) m->Update();
}

// The special and intermission levels are updated before UpdateMusic, so the music players use
// this frame's values.
void SoundManager::Update() {
  UpdateSpecialVolume();
  UpdatePlayingSounds();
  UpdateAmbiences();
  UpdateIntermissionMusic();
  UpdateMusic();
}

int SoundManager::isMusicGlobal(const TAppSoundPtr& music) {
  return music && std::find(GlobalMusics.begin(), GlobalMusics.end(), music) != GlobalMusics.end() ? 1 : 0;
}

int SoundManager::isSoundGlobal(const TAppSoundPtr& sound) {
  return sound && std::find(GlobalSounds.begin(), GlobalSounds.end(), sound) != GlobalSounds.end() ? 1 : 0;
}

// The null player leaves CurrMusic empty and moves the running music to PrevMusic, where
// UpdateMusic fades it out instead of cutting it.
void SoundManager::StopMusic() { PlayMusic(nullptr); }

void SoundManager::PlayMusicIntermission(const TAppMusicObjPtr& player, float level) {
  if (const TAppMusicObjPtr old = IntermissionMusic) old->Finish();
  // The starting level decides how far the regular music is already lowered: 0 begins the dip from
  // full volume, 1 mutes it at once.
  IntermissionLevel = level;
  IntermissionTarget = 1.0f;
  IntermissionMusic = player;
}

// At most two musics overlap. If A plays and B starts, A becomes PrevMusic and fades; if C then
// starts, A is stopped at once, B fades and C is current.
void SoundManager::PlayMusic(const TAppMusicObjPtr& player) {
  if (const TAppMusicObjPtr prev = PrevMusic) prev->Finish();
  PrevMusic = CurrMusic;
  CurrMusic = player;
}

// Ambients do not cross-fade: the old one is stopped immediately. HideAmbient is the gradual way
// out.
void SoundManager::PlayAmbient(const TAppMusicObjPtr& player) {
  if (const TAppMusicObjPtr old = CurrAmbient) old->Finish();
  CurrAmbient = player;
}

void SoundManager::AddPlaySound(const TAppSoundObjPtr& player) {
  if (player) PlayingSounds.push_back(player);
}

void SoundManager::AddGlobalSound(const TAppSoundPtr& sound) {
  if (sound) GlobalSounds.push_back(sound);
}
void SoundManager::AddGlobalMusic(const TAppSoundPtr& music) {
  if (music) GlobalMusics.push_back(music);
}
void SoundManager::AddGlobalAmbient(const TAppSoundPtr& ambient) {
  if (ambient) GlobalAmbients.push_back(ambient);
}

void SoundManager::RemoveGlobalSound(const TAppSoundPtr& sound) {
  // Removes every entry equal to the pointer. Players using the sound hold their own reference and
  // keep it.
  GlobalSounds.erase(std::remove(GlobalSounds.begin(), GlobalSounds.end(), sound), GlobalSounds.end());
}

void SoundManager::SetSpecialMusicVolume(float target, float speed) {
  SpecialMusicTarget = target;
  SpecialMusicSpeed = speed;
}

// Starts both ramps together, the regular music rising while the intermission music falls.
void SoundManager::FinishMusicIntermission() {
  IntermissionTarget = 0.0f;
  if (IntermissionMusic) IntermissionMusic->dVolume = 0.0f;
}

void SoundManager::HideAmbient() {
  if (CurrAmbient) CurrAmbient->Hide();
}

void SoundManager::PauseAll() {
  // The intermission music pauses with the rest, so nothing sounds while suspended.
  for (const auto& m : {PrevMusic, CurrMusic, CurrAmbient, IntermissionMusic})
    if (m) m->Pause();
  for (const auto& p : PlayingSounds) p->Pause();
}

void SoundManager::UnPauseAll() {
  for (const auto& m : {PrevMusic, CurrMusic, CurrAmbient, IntermissionMusic})
    if (m) m->UnPause();
  for (const auto& p : PlayingSounds) p->UnPause();
}

// ---- module functions ----

void InitSoundManager() {
  SoundManager::Init();
  FillSoundPool();
  SetMainLoopSoundHooks({SoundManager::Update, SoundManager::PauseAll, SoundManager::UnPauseAll});
  // The closing step is registered only if the device did open. With NoSounds the pool and hooks
  // are still set up, but no device is opened.
  if (!NoSounds && plat::OpenAudioDevice()) plat::AddEndCleanup(plat::CloseAudioDevice);
}

void FillSoundPool() {
  // Appends, so each further call enlarges the pool by MAXSOUNDSCOUNT players.
  for (int i = 0; i < MAXSOUNDSCOUNT; ++i) SoundManager::SoundPool.push_back(std::make_shared<TAppSoundObj>());
}

TAppSoundObjPtr TakePooledSoundObj() {
  auto& pool = SoundManager::SoundPool;
  if (pool.empty()) return nullptr;
  TAppSoundObjPtr p = pool.front();
  pool.erase(pool.begin());
  return p;
}

// Returns null when sound is off, the pool is empty or the same sound started too recently. The
// returned player is reused after it finishes, so a pointer kept longer may refer to a different
// sound.
TAppSoundObjPtr PlaySound(const TAppSoundPtr& sound, float volume, float target, float speed, int delay, int life,
                          float endSpeed, int minInterval) {
  if (NoSounds || !SoundOn || !sound) return nullptr;
  TAppSoundObjPtr p = TakePooledSoundObj();
  if (!p) {
    ReportWarning("Too many sounds played right now!");
    return nullptr;
  }
  if (minInterval != 0) {
    const int ms = MsSinceSoundStarted(sound);
    if (ms != -1 && ms < minInterval) {
      // The player was already taken, so it must be handed back here or the pool would shrink.
      // With minInterval 50, a sound started 30 ms ago is refused.
      SoundManager::SoundPool.push_back(p);
      return nullptr;
    }
  }
  p->SetData(sound, volume, target, speed, delay, life, endSpeed);
  // Marks the request, so a delayed sound counts towards minInterval before it is audible.
  p->PlayingStartedTime = AppMilliSecs();
  SoundManager::PlayingSounds.push_back(p);
  return p;
}

TAppSoundObjPtr PlaySoundSimple(const TAppSoundPtr& sound, int minInterval) {
  return PlaySound(sound, 1, 1, 1, 0, 0, 1, minInterval);
}

namespace {

template <class Player>
std::shared_ptr<Player> NewPlayer(const TAppSoundPtr& music, float startVolume, int hide) {
  // Null here means the callers change no slot, so a failed request leaves the running music
  // alone.
  if (NoSounds || !music) return nullptr;
  auto p = std::make_shared<Player>();
  p->SetMData(music, startVolume, hide);
  return p;
}

} // namespace

TAppMusicObjPtr PlayMusicSound(const TAppSoundPtr& music, float startVolume, int hide) {
  TAppMusicObjPtr p = NewPlayer<TAppMusicObj>(music, startVolume, hide);
  if (p) SoundManager::PlayMusic(p);
  return p;
}

TAppMusicObjPtr PlayIntermissionMusic(const TAppSoundPtr& music, float startVolume, int hide) {
  TAppMusicObjPtr p = NewPlayer<TAppMusicObj>(music, startVolume, hide);
  if (p) SoundManager::PlayMusicIntermission(p, 0.0f);
  return p;
}

TAppMusicObjPtr PlayAmbientSound(const TAppSoundPtr& ambient, float startVolume, int hide) {
  TAppMusicObjPtr p = NewPlayer<TAppAmbientObj>(ambient, startVolume, hide);
  if (p) SoundManager::PlayAmbient(p);
  return p;
}

// Compares pointers, so a copy of a sound counts as another sound. Starts 300 and 80 ms ago give
// 80.
int MsSinceSoundStarted(const TAppSoundPtr& sound) {
  int best = -1;
  const int now = AppMilliSecs();
  for (const auto& p : SoundManager::PlayingSounds)
    if (p->Sound == sound) {
      const int ms = now - p->PlayingStartedTime;
      if (best == -1 || ms < best) best = ms;
    }
  return best;
}

float SampleLengthMs(const plat::AudioSamplePtr& sample) {
  return sample ? static_cast<float>(sample->LengthMs()) : 0.0f;
}

TAppSoundPtr FindGlobalSound(const std::string& name) { return FindByName(SoundManager::GlobalSounds, name); }
TAppSoundPtr FindGlobalMusic(const std::string& name) { return FindByName(SoundManager::GlobalMusics, name); }
TAppSoundPtr FindGlobalAmbient(const std::string& name) { return FindByName(SoundManager::GlobalAmbients, name); }
TAppSoundPtr FindGlobalSoundById(int id) { return FindById(SoundManager::GlobalSounds, id); }
TAppSoundPtr FindGlobalMusicById(int id) { return FindById(SoundManager::GlobalMusics, id); }
TAppSoundPtr FindGlobalAmbientById(int id) { return FindById(SoundManager::GlobalAmbients, id); }

namespace {

TAppSoundPtr NewAsset(TAppSoundPtr s, const std::string& url, int isLooped, int loadNow, int id,
                      const std::string& name) {
  s->Url = url;
  s->isLooped = isLooped;
  s->id = id;
  s->Name = name;
  // Loading comes last because OnLoad reads Url and isLooped.
  if (loadNow) s->Load();
  return s;
}

} // namespace

TAppSoundPtr NewAppSound(const std::string& url, int isLooped, int loadNow, int id, const std::string& name,
                         int addToTable) {
  TAppSoundPtr s = NewAsset(std::make_shared<TAppSound>(), url, isLooped, loadNow, id, name);
  if (addToTable) SoundManager::AddGlobalSound(s);
  return s;
}

TAppSoundPtr NewAppMusic(const std::string& url, int isLooped, int loadNow, int id, const std::string& name,
                         int addToTable) {
  TAppSoundPtr s = NewAsset(std::make_shared<TAppMusic>(), url, isLooped, loadNow, id, name);
  if (addToTable) SoundManager::AddGlobalMusic(s);
  return s;
}

void SetMusicEndFunction(std::function<void()> f) { SoundManager::MusicEndFunction = std::move(f); }

// Drops the players without Destroy, so the music end function is not called. The pool is left
// empty, and FillSoundPool must run before effects can play again.
void ResetSoundsForTests() {
  SoundManager::GlobalSounds.clear();
  SoundManager::GlobalMusics.clear();
  SoundManager::GlobalAmbients.clear();
  SoundManager::PlayingSounds.clear();
  SoundManager::SoundPool.clear();
  SoundManager::PrevMusic.reset();
  SoundManager::CurrMusic.reset();
  SoundManager::CurrAmbient.reset();
  SoundManager::IntermissionMusic.reset();
  SoundManager::IntermissionLevel = SoundManager::IntermissionTarget = 1.0f;
  SoundManager::IntermissionSpeed = 0.05f;
  SoundManager::SpecialMusicVolume = SoundManager::SpecialMusicTarget = 1.0f;
  SoundManager::SpecialMusicSpeed = 0.05f;
  SoundManager::MusicFadeSpeed = 0.05f;
  SoundManager::MusicEndFunction = nullptr;
}
