// Audio decoding (vorbisfile, SDL WAV), the float stereo mixer and the SDL2 audio device.
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Zip.h"

namespace plat {

// Shared by an AudioChannel handle and the mixer's list, with its changing fields guarded by the
// mixer's lock. It starts paused; stopped and finished are one-way, so Resume cannot revive an
// ended voice.
struct MixerVoice {
  AudioSamplePtr sample;
  bool looped = false;
  int64_t pos = 0;
  float target = 1.0f;  // volume asked for
  float gain = 1.0f;    // volume in force; glides to target
  bool sounded = false; // has produced output since it was cued
  bool paused = true;
  bool stopped = false;
  bool finished = false;

  bool Active() const { return !stopped && !finished; }
  bool Sounding() const { return Active() && !paused; }
};

namespace {

// Volume glides from 0 to 1 in 10 ms, so changes never click.
constexpr float kGainStep = 1.0f / (kAudioRate / 100.0f);

int16_t ToPcm(float v) {
  const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lrint(s));
}

// Linear resampling of interleaved PCM to kAudioRate.
std::vector<int16_t> Resample(const std::vector<int16_t>& in, int channels, int rate) {
  if (rate == kAudioRate || in.empty()) return in;
  const int64_t frames = static_cast<int64_t>(in.size()) / channels;
  const int64_t outFrames = frames * kAudioRate / rate;
  std::vector<int16_t> out(static_cast<size_t>(outFrames * channels));
  const double ratio = static_cast<double>(rate) / kAudioRate;
  for (int64_t i = 0; i < outFrames; ++i) {
    // At 22050 Hz the ratio is 0.5, so output frame 3 reads position 1.5, halfway between input
    // frames 1 and 2. Past the last input frame, a and b both stay on it.
    const double src = i * ratio;
    const int64_t a = std::min<int64_t>(static_cast<int64_t>(src), frames - 1);
    const int64_t b = std::min<int64_t>(a + 1, frames - 1);
    const double f = src - static_cast<double>(a);
    for (int c = 0; c < channels; ++c) {
      const double v = in[a * channels + c] * (1.0 - f) + in[b * channels + c] * f;
      out[i * channels + c] = static_cast<int16_t>(std::lrint(v));
    }
  }
  return out;
}

// Read cursor over borrowed bytes, handed to vorbisfile as its data source; the bytes must outlive
// the decoding.
struct MemFile {
  const char* data;
  size_t size;
  size_t pos;
};

// Follows fread: only whole items are copied and counted. With 10 bytes left and items of 4, it
// returns at most 2 and leaves the last 2 bytes unread.
size_t MemRead(void* ptr, size_t size, size_t nmemb, void* ds) {
  auto* f = static_cast<MemFile*>(ds);
  if (size == 0) return 0;
  const size_t avail = f->size - f->pos;
  const size_t n = std::min(nmemb, avail / size);
  std::memcpy(ptr, f->data + f->pos, n * size);
  f->pos += n * size;
  return n;
}

int MemSeek(void* ds, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemFile*>(ds);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(f->pos);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(f->size);
  const ogg_int64_t p = base + offset;
  // Seeking exactly to the end is allowed; a refused seek leaves the position unchanged.
  if (p < 0 || p > static_cast<ogg_int64_t>(f->size)) return -1;
  f->pos = static_cast<size_t>(p);
  return 0;
}

long MemTell(void* ds) { return static_cast<long>(static_cast<MemFile*>(ds)->pos); }

AudioSamplePtr DecodeOgg(std::string_view bytes) {
  MemFile mem{bytes.data(), bytes.size(), 0};
  // The close callback is null because the memory belongs to the caller.
  ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return nullptr;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->rate < 4000 || info->rate > 192000) {
    ov_clear(&vf);
    return nullptr;
  }
  const int rate = static_cast<int>(info->rate);
  const int outCh = info->channels >= 2 ? 2 : 1;
  // The limit is scaled to the source rate, since it is checked before resampling: at 22050 Hz it
  // is 26,460,000 frames, still 20 minutes.
  const int64_t maxFrames = kMaxAudioFrames * rate / kAudioRate;
  std::vector<int16_t> pcm;
  bool ok = true;
  for (;;) {
    float** data = nullptr;
    int link = 0;
    const long n = ov_read_float(&vf, &data, 4096, &link);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the stream; go on with what follows
    if (n < 0) {
      ok = false;
      break;
    }
    const vorbis_info* li = ov_info(&vf, link);
    const int ch = li ? li->channels : 0;
    // A chained stream may change format at each link. A new channel count is mapped to outCh
    // below, but a new rate fails the decode, because Resample takes one rate for the whole
    // buffer.
    if (ch < 1 || (li && li->rate != rate)) {
      ok = false;
      break;
    }
    for (long i = 0; i < n; ++i) {
      if (outCh == 1) {
        pcm.push_back(ToPcm(data[0][i]));
      } else {
        pcm.push_back(ToPcm(data[0][i]));
        // A mono link inside a stereo result feeds both sides; channels beyond the second are
        // dropped.
        pcm.push_back(ToPcm(data[ch >= 2 ? 1 : 0][i]));
      }
    }
    // Tested after each block, so the buffer can pass the limit by no more than one read before
    // decoding stops.
    if (static_cast<int64_t>(pcm.size()) / outCh > maxFrames) {
      ok = false;
      break;
    }
  }
  ov_clear(&vf);
  if (!ok || pcm.empty()) return nullptr;
  auto s = std::make_shared<AudioSample>();
  s->channels = outCh;
  s->pcm = Resample(pcm, outCh, rate);
  return s;
}

// Each byte goes through uint8_t first, or a char of 0x80 and above could sign-extend over the
// higher bytes. The caller must make sure that four bytes exist at this offset.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

void PutLe32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A copy of a PCM or float WAV with only its format and data chunks, the data length cut to
// what the file holds (SDL would otherwise allocate whatever a damaged header claims).
bool CleanWav(std::string_view in, std::string& out) {
  std::string_view fmt, data;
  // Skips the 12-byte RIFF/WAVE header, which DecodeAudioSample has already checked.
  size_t at = 12;
  while (at + 8 <= in.size()) {
    const std::string_view id = in.substr(at, 4);
    const size_t len = Le32(in, at + 4);
    const size_t avail = in.size() - (at + 8);
    // The data chunk ends the walk, so a format chunk must come before it. Only this chunk may
    // claim more than the file holds; its length is cut to fit.
    if (id == "data") {
      data = in.substr(at + 8, std::min(len, avail));
      break;
    }
    if (len > avail) return false;
    if (id == "fmt ") fmt = in.substr(at + 8, len);
    // Chunks are padded to an even length: one of 5 bytes advances 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  if (fmt.size() < 16 || data.empty()) return false;
  const unsigned tag = static_cast<uint8_t>(fmt[0]) | static_cast<uint8_t>(fmt[1]) << 8;
  const unsigned channels = static_cast<uint8_t>(fmt[2]) | static_cast<uint8_t>(fmt[3]) << 8;
  const uint32_t rate = Le32(fmt, 4);
  if ((tag != 1 && tag != 3 && tag != 0xFFFE) || channels < 1 || channels > 8 || rate < 4000 || rate > 192000)
    return false;
  // The block size must be what the channels and sample width make, and only the fields of the
  // format are kept (16 bytes, 40 for the extensible form): bytes a damaged chunk carries beyond
  // them misled the decoder into huge allocations.
  const unsigned blockAlign = static_cast<uint8_t>(fmt[12]) | static_cast<uint8_t>(fmt[13]) << 8;
  const unsigned bits = static_cast<uint8_t>(fmt[14]) | static_cast<uint8_t>(fmt[15]) << 8;
  // For plain PCM and float, 2 channels of 16 bits must give a block size of 4. The extensible
  // form skips this test and is left to SDL.
  if (tag != 0xFFFE) {
    const bool widthOk = tag == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!widthOk || blockAlign != channels * bits / 8) return false;
  }
  const size_t fmtSize = tag == 0xFFFE ? 40 : 16;
  if (fmt.size() < fmtSize) return false;
  fmt = fmt.substr(0, fmtSize);
  out = "RIFF";
  // The RIFF size covers "WAVE" and both chunks with their headers: a 16-byte format and 1000 data
  // bytes give 4 + 8 + 16 + 8 + 1000 = 1036.
  PutLe32(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  out += "WAVEfmt ";
  PutLe32(out, static_cast<uint32_t>(fmt.size()));
  out.append(fmt);
  out += "data";
  PutLe32(out, static_cast<uint32_t>(data.size()));
  out.append(data);
  return true;
}

AudioSamplePtr DecodeWav(std::string_view original) {
  std::string bytes;
  if (original.size() > static_cast<size_t>(INT32_MAX) || !CleanWav(original, bytes)) return nullptr;
  // The stream reads from bytes in place, so that string must stay alive and unchanged until
  // loading ends.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw whether or not the load succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return nullptr;
  AudioSamplePtr result;
  const int outCh = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  // Zero means that no conversion is needed and is as good as a positive result; only a negative
  // one is an error.
  if (len > 0 && spec.freq > 0 && spec.channels > 0 &&
      SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(outCh), kAudioRate) >= 0) {
    // SDL converts in place and may need len_mult times the input size on the way, so the work
    // buffer is sized for that peak.
    const size_t cap = static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult);
    const size_t maxBytes = static_cast<size_t>(kMaxAudioFrames) * outCh * 2;
    // Dividing back detects an overflowed product. The bound leaves room for intermediate data up
    // to 8 times the final limit; for stereo that is 1,693,440,000 bytes, which still fits an int.
    if (cap / static_cast<size_t>(std::max(cvt.len_mult, 1)) == len && cap <= maxBytes * 8) {
      std::vector<Uint8> work(std::max<size_t>(cap, len));
      std::memcpy(work.data(), buf, len);
      cvt.buf = work.data();
      cvt.len = static_cast<int>(len);
      if (SDL_ConvertAudio(&cvt) == 0 && cvt.len_cvt > 0) {
        auto s = std::make_shared<AudioSample>();
        s->channels = outCh;
        // Rounds down to whole frames: 4002 bytes of stereo are 2001 samples, of which 2000 are
        // kept.
        const size_t count = static_cast<size_t>(cvt.len_cvt) / 2 / outCh * outCh;
        s->pcm.resize(count);
        std::memcpy(s->pcm.data(), work.data(), count * 2);
        if (!s->pcm.empty() && s->Frames() <= kMaxAudioFrames) result = s;
      }
    }
  }
  SDL_FreeWAV(buf);
  return result;
}

} // namespace

AudioSamplePtr DecodeAudioSample(std::string_view bytes) {
  // The content alone picks the decoder; the size tests come first so that short input simply
  // yields null.
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return DecodeOgg(bytes);
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return DecodeWav(bytes);
  return nullptr;
}

AudioSamplePtr LoadAudioSample(const std::string& path) {
  std::string bytes;
  if (!LoadUrlBytes(path, bytes)) return nullptr;
  return DecodeAudioSample(bytes);
}

AudioSamplePtr MakeAudioSample(std::vector<int16_t> pcm, int channels) {
  if (channels != 1 && channels != 2) return nullptr;
  auto s = std::make_shared<AudioSample>();
  s->channels = channels;
  // Drops an incomplete last frame, so 5 stereo values become 4. Empty PCM still makes a sample,
  // but Cue refuses it.
  pcm.resize(pcm.size() / channels * channels);
  s->pcm = std::move(pcm);
  return s;
}

AudioSoundPtr MakeAudioSound(AudioSamplePtr sample, bool looped) {
  if (!sample) return nullptr;
  auto s = std::make_shared<AudioSound>();
  s->sample = std::move(sample);
  s->looped = looped;
  return s;
}

// ---- channels ----

AudioChannel::AudioChannel(Mixer* mixer, std::shared_ptr<MixerVoice> voice)
    : mixer_(mixer), voice_(std::move(voice)) {}

// Stop only marks the voice; the mixer drops it at a later reap. The mixer must therefore outlive
// its channels.
AudioChannel::~AudioChannel() { Stop(); }

void AudioChannel::SetVolume(float volume) {
  // NaN would pass through clamp and spoil the gain, so it is replaced first; infinities also
  // become 0, not the upper limit.
  if (!std::isfinite(volume)) volume = 0.0f;
  volume = std::clamp(volume, 0.0f, 4.0f);
  std::lock_guard<std::mutex> g(mixer_->lock_);
  voice_->target = volume;
  // A voice not yet heard takes the volume at once: cued and set to 0.2, it starts at 0.2 instead
  // of gliding down from 1.
  if (!voice_->sounded) voice_->gain = volume;
}

float AudioChannel::Volume() const {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  return voice_->target;
}

void AudioChannel::Pause() {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  // Elapsed virtual time is settled before the flag changes, so frames played up to now still
  // count. Resume does the same to keep paused time out of the position.
  mixer_->AdvanceVirtualLocked();
  voice_->paused = true;
}

void AudioChannel::Resume() {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  mixer_->AdvanceVirtualLocked();
  voice_->paused = false;
}

void AudioChannel::Stop() {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  mixer_->AdvanceVirtualLocked();
  voice_->stopped = true;
}

bool AudioChannel::Playing() const {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  // Catches up with the clock first, so a virtual one-shot whose length has passed already reports
  // false.
  mixer_->AdvanceVirtualLocked();
  return voice_->Sounding();
}

bool AudioChannel::Paused() const {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  mixer_->AdvanceVirtualLocked();
  return voice_->Active() && voice_->paused;
}

int64_t AudioChannel::Position() const {
  std::lock_guard<std::mutex> g(mixer_->lock_);
  mixer_->AdvanceVirtualLocked();
  // On a device this moves in steps, as Mix advances it one block at a time.
  return voice_->pos;
}

// ---- mixer ----

Mixer::Mixer() : lastVirtualMs_(GetClock().Millisecs()) {}
Mixer::~Mixer() = default;

AudioChannelPtr Mixer::Cue(const AudioSound& sound) {
  // Refusing empty sounds also protects the mixing loop: a looped voice of zero frames would never
  // let it end.
  if (!sound.sample || sound.sample->Frames() <= 0) return nullptr;
  auto voice = std::make_shared<MixerVoice>();
  voice->sample = sound.sample;
  voice->looped = sound.looped;
  // Declared outside the locked scope so that retired voices, and perhaps their samples, are freed
  // after the lock is released.
  std::vector<std::shared_ptr<MixerVoice>> toFree;
  {
    std::lock_guard<std::mutex> g(lock_);
    AdvanceVirtualLocked();
    TakeRetiredLocked(toFree);
    voices_.push_back(voice);
    // Makes room for every listed voice to retire, so the audio thread can reap without
    // allocating.
    retired_.reserve(voices_.size() + 64);
  }
  return std::make_shared<AudioChannel>(this, voice);
}

void Mixer::ReapLocked() {
  // Compacts in place and never allocates while retired_ has room: the audio thread calls it too.
  size_t keep = 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    // When retired_ is full, an ended voice stays listed until a later reap; Mix skips it
    // meanwhile.
    if (voices_[i]->Active() || retired_.size() == retired_.capacity()) {
      if (keep != i) voices_[keep] = std::move(voices_[i]);
      ++keep;
    } else {
      retired_.push_back(std::move(voices_[i]));
    }
  }
  // The slots cut off here were all moved from, so shrinking frees no voice.
  voices_.resize(keep);
}

void Mixer::TakeRetiredLocked(std::vector<std::shared_ptr<MixerVoice>>& out) {
  retired_.reserve(voices_.size() + 64);
  ReapLocked();
  out.reserve(retired_.size());
  // Pointers are moved out one by one, not swapped, so retired_ keeps its reserved capacity for
  // the audio thread.
  for (auto& v : retired_) out.push_back(std::move(v));
  retired_.clear();
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard<std::mutex> g(lock_);
  constexpr float kScale = 1.0f / 32768.0f;
  for (const auto& vp : voices_) {
    MixerVoice& v = *vp;
    if (!v.Sounding()) continue;
    const AudioSample& s = *v.sample;
    const int64_t len = s.Frames();
    const int16_t* pcm = s.pcm.data();
    const int ch = s.channels;
    float gain = v.gain;
    const float target = v.target;
    int done = 0;
    while (done < frames) {
      // Checked before mixing, so a one-shot that ends exactly with the buffer is marked finished
      // only on the next call.
      if (v.pos >= len) {
        if (v.looped) {
          v.pos = 0;
        } else {
          v.finished = true;
          break;
        }
      }
      // Stops at the buffer's end or the sample's, whichever is nearer: at position 900 of 1000
      // with 1024 frames wanted, a loop mixes 100, rewinds, then mixes 924.
      int chunk = static_cast<int>(std::min<int64_t>(frames - done, len - v.pos));
      float* o = out + static_cast<size_t>(done) * 2;
      const int16_t* p = pcm + v.pos * ch;
      int i = 0;
      // Glide toward the target, then mix at a constant gain.
      for (; i < chunk && gain != target; ++i) {
        // Each frame moves the gain by 1/441; min and max make it land exactly on the target,
        // which the loop condition relies on.
        gain = gain < target ? std::min(target, gain + kGainStep) : std::max(target, gain - kGainStep);
        const float k = gain * kScale;
        if (ch == 2) {
          o[2 * i] += p[2 * i] * k;
          o[2 * i + 1] += p[2 * i + 1] * k;
        } else {
          o[2 * i] += p[i] * k;
          o[2 * i + 1] += p[i] * k;
        }
      }
      const float k = gain * kScale;
      // A silent voice adds nothing, but its position still advances below.
      if (k != 0.0f) {
        if (ch == 2) {
          for (int j = i * 2; j < chunk * 2; ++j) o[j] += p[j] * k;
        } else {
          for (int j = i; j < chunk; ++j) {
            const float x = p[j] * k;
            o[2 * j] += x;
            o[2 * j + 1] += x;
          }
        }
      }
      v.pos += chunk;
      done += chunk;
    }
    v.gain = gain;
    v.sounded = true;
  }
  // Clamped only after all voices are summed, so loud ones can still cancel each other.
  for (size_t i = 0, n = static_cast<size_t>(frames) * 2; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  // Finished voices leave the list; their memory is freed later on the caller's thread.
  ReapLocked();
}

// Needs lock_ held. It stands in for Mix when no device runs, moving positions without producing
// sound.
void Mixer::AdvanceVirtualLocked() {
  const uint32_t now = GetClock().Millisecs();
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. Differences
  // above 0x7fffffff count as a step backwards and are ignored.
  const uint32_t elapsed = now - lastVirtualMs_;
  lastVirtualMs_ = now;
  if (!virtual_ || elapsed == 0 || elapsed > 0x7fffffffu) return;
  // One millisecond is 44.1 frames, so the fraction is carried over: 5 ms give 220 frames and
  // carry 0.5, and the next 5 ms give 221.
  const double exact = elapsed * (kAudioRate / 1000.0) + virtualCarry_;
  const int64_t frames = static_cast<int64_t>(exact);
  virtualCarry_ = exact - static_cast<double>(frames);
  for (const auto& vp : voices_) {
    MixerVoice& v = *vp;
    if (!v.Sounding()) continue;
    const int64_t len = v.sample->Frames();
    v.pos += frames;
    v.gain = v.target;
    v.sounded = true;
    if (v.pos >= len) {
      // The remainder covers several loops in one step: 2300 in a sample of 1000 becomes 300.
      if (v.looped) v.pos %= len;
      else {
        v.pos = len;
        v.finished = true;
      }
    }
  }
}

void Mixer::AdvanceVirtual() {
  // Declared before the guard, so it is destroyed after the lock is released.
  std::vector<std::shared_ptr<MixerVoice>> toFree;
  std::lock_guard<std::mutex> g(lock_);
  AdvanceVirtualLocked();
  TakeRetiredLocked(toFree);
}

void Mixer::SetVirtual(bool isVirtual) {
  std::lock_guard<std::mutex> g(lock_);
  // Settles time under the old mode first; the new baseline then keeps device time from being
  // counted as virtual time.
  AdvanceVirtualLocked();
  virtual_ = isVirtual;
  lastVirtualMs_ = GetClock().Millisecs();
  virtualCarry_ = 0.0;
}

bool Mixer::IsVirtual() const {
  std::lock_guard<std::mutex> g(lock_);
  return virtual_;
}

int Mixer::ActiveVoices() const {
  std::lock_guard<std::mutex> g(lock_);
  // Catching up changes the voices, hence the cast; without it, one-shots already over would still
  // be counted.
  const_cast<Mixer*>(this)->AdvanceVirtualLocked();
  int n = 0;
  for (const auto& v : voices_) n += v->Active() ? 1 : 0;
  return n;
}

Mixer& GetMixer() {
  // Never destroyed: the audio thread may still read it while the program ends.
  static Mixer* mixer = new Mixer();
  return *mixer;
}

AudioChannelPtr CueSound(const AudioSoundPtr& sound) {
  if (!sound) return nullptr;
  return GetMixer().Cue(*sound);
}

// ---- device ----

namespace {

// Zero is never a valid SDL device id, so it doubles as the closed state.
SDL_AudioDeviceID gDevice = 0;

void AudioCallback(void* user, Uint8* stream, int len) {
  // SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

} // namespace

bool OpenAudioDevice() {
  if (gDevice) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  want.userdata = &GetMixer();
  SDL_AudioSpec have;
  // No changes allowed: SDL converts our float stereo to whatever the hardware wants.
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!gDevice) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so clock time is switched off before the first callback can advance
  // the voices.
  GetMixer().SetVirtual(false);
  SDL_PauseAudioDevice(gDevice, 0);
  return true;
}

void CloseAudioDevice() {
  if (!gDevice) return;
  // Closing comes before the switch to virtual time, so no callback is left running when the clock
  // takes over the voices where they stopped.
  SDL_CloseAudioDevice(gDevice);
  gDevice = 0;
  GetMixer().SetVirtual(true);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool IsAudioDeviceOpen() { return gDevice != 0; }

} // namespace plat
