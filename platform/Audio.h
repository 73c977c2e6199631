// Audio: decoded samples (Ogg Vorbis, WAV), our own float stereo mixer with channels
// (cue, volume, pause, resume, stop, playing test) and the SDL2 audio device that drives it.
// With no device open, channels run virtually on the platform clock and finish after their length.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The mixer's rate: every sample is converted to it when decoded.
constexpr int kAudioRate = 44100;
// Longest sample accepted when decoding (a damaged header cannot ask for more).
constexpr int64_t kMaxAudioFrames = int64_t{kAudioRate} * 60 * 20;

// 16-bit PCM at kAudioRate, interleaved, one or two channels.
struct AudioSample {
  int channels = 1;
  std::vector<int16_t> pcm;

  int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(pcm.size()) / channels : 0; }
  int Rate() const { return kAudioRate; }
  // Length in milliseconds: frames / rate * 1000.
  double LengthMs() const { return static_cast<double>(Frames()) * 1000.0 / kAudioRate; }
};
using AudioSamplePtr = std::shared_ptr<const AudioSample>;

// Decodes Ogg Vorbis or RIFF WAV bytes (told apart by their signature). Null on failure.
AudioSamplePtr DecodeAudioSample(std::string_view bytes);
// Reads and decodes a file (found ignoring case) or a "zip::" package entry. Null when missing
// or unreadable.
AudioSamplePtr LoadAudioSample(const std::string& path);
// A sample from PCM already at kAudioRate (tools, tests).
AudioSamplePtr MakeAudioSample(std::vector<int16_t> pcm, int channels);

// A sample with its loop flag: what a channel is cued with.
struct AudioSound {
  AudioSamplePtr sample;
  bool looped = false;
};
using AudioSoundPtr = std::shared_ptr<const AudioSound>;
AudioSoundPtr MakeAudioSound(AudioSamplePtr sample, bool looped);

class Mixer;
struct MixerVoice;

// One playing (or paused) instance of a sound. Dropping the last handle stops it.
class AudioChannel {
 public:
  AudioChannel(Mixer* mixer, std::shared_ptr<MixerVoice> voice);
  ~AudioChannel();
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  void SetVolume(float volume);  // clamped to 0..4; changes glide over a few ms
  float Volume() const;
  void Pause();
  void Resume();  // starts a cued channel, or resumes a paused one
  void Stop();    // for good
  // True while it sounds: started, not paused, not stopped, not at the end of a one-shot.
  bool Playing() const;
  bool Paused() const;
  // Play position in frames of kAudioRate (wraps for a looped sound).
  int64_t Position() const;

 private:
  Mixer* mixer_;
  std::shared_ptr<MixerVoice> voice_;
};
using AudioChannelPtr = std::shared_ptr<AudioChannel>;

// Float stereo mixer. All state is behind one lock; Mix runs on the audio thread.
class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A new paused channel at the start of the sound; null for a sound without a sample.
  AudioChannelPtr Cue(const AudioSound& sound);
  // Adds every sounding voice into `out` (frames × 2 floats, overwritten), clamped to -1..1.
  void Mix(float* out, int frames);
  // Without a device: advances the voices by the platform clock time since the last call.
  void AdvanceVirtual();
  // Switches between device-driven and virtual (clock-driven) time.
  void SetVirtual(bool isVirtual);
  bool IsVirtual() const;
  // Voices not yet finished or stopped (playing or paused).
  int ActiveVoices() const;

 private:
  friend class AudioChannel;
  void AdvanceVirtualLocked();
  void ReapLocked();
  void TakeRetiredLocked(std::vector<std::shared_ptr<MixerVoice>>& out);

  mutable std::mutex lock_;
  std::vector<std::shared_ptr<MixerVoice>> voices_;
  std::vector<std::shared_ptr<MixerVoice>> retired_;  // freed on the caller's thread, not the audio thread
  bool virtual_ = true;
  uint32_t lastVirtualMs_ = 0;
  double virtualCarry_ = 0.0;
};

// The program's mixer (the device feeds from it).
Mixer& GetMixer();
// Cues on the program's mixer; null for a null sound.
AudioChannelPtr CueSound(const AudioSoundPtr& sound);

// Opens the default SDL audio output (float stereo at kAudioRate) feeding from GetMixer().
// False, with the mixer left virtual, when there is no device.
bool OpenAudioDevice();
void CloseAudioDevice();
bool IsAudioDeviceOpen();

} // namespace plat
