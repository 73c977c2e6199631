// The mixer (loop wrap, pause, volume, virtual time), sample decoding and the SDL device.
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/Clock.h"
#include "platform/Files.h"

using namespace plat;

namespace {

// A constant-level sample: every frame is `level` on both channels.
AudioSoundPtr Constant(int frames, int16_t level, bool looped, int channels = 2) {
  // The samples are interleaved, so the buffer holds frames * channels values: 30 stereo frames
  // need 60.
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels, level);
  return MakeAudioSound(MakeAudioSample(std::move(pcm), channels), looped);
}
// Each mono frame holds its own index as its value, so a mixed output value tells which frame it
// came from: frame 30 comes out as 30 / 32768. Beyond 32768 frames the cast to 16 bits would no
// longer keep the index.
AudioSoundPtr Ramp(int frames, bool looped) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) pcm[i] = static_cast<int16_t>(i);
  return MakeAudioSound(MakeAudioSample(std::move(pcm), 1), looped);
}

// Builds a WAV file in memory: a 44-byte header followed by the samples. Only 8 and 16 bits give
// data that agrees with the header, since any other depth is still written as two bytes a sample.
std::string Wav(int rate, int channels, int bits, const std::vector<int>& samples) {
  // Shifting out the low byte first gives the little-endian order of WAV whatever the byte order
  // of the host.
  auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i)); };
  auto u16 = [](std::string& s, uint16_t v) { s += static_cast<char>(v); s += static_cast<char>(v >> 8); };
  std::string data;
  for (int v : samples) {
    if (bits == 8) data += static_cast<char>(v);
    else u16(data, static_cast<uint16_t>(v));
  }
  std::string w = "RIFF";
  // The RIFF size leaves out its own 8-byte chunk header: 4 for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36. 500 samples of 16 bits give 36 + 1000 = 1036.
  u32(w, static_cast<uint32_t>(36 + data.size()));
  w += "WAVEfmt ";
  u32(w, 16);
  u16(w, 1);
  u16(w, static_cast<uint16_t>(channels));
  u32(w, static_cast<uint32_t>(rate));
  u32(w, static_cast<uint32_t>(rate * channels * bits / 8));
  u16(w, static_cast<uint16_t>(channels * bits / 8));
  u16(w, static_cast<uint16_t>(bits));
  w += "data";
  u32(w, static_cast<uint32_t>(data.size()));
  return w + data;
}

// Installs a fake clock for one scope. Declare it before the mixer: locals are destroyed in
// reverse order, so the mixer then goes while the clock is still in place.
struct FakeClockScope {
  FakeClock clock;
  FakeClockScope() { SetClock(&clock); }
  ~FakeClockScope() { SetClock(nullptr); }
};

} // namespace

TEST(Mixer, LoopWrapsSampleAccurateAndOneShotEnds) {
  Mixer mixer;
  mixer.SetVirtual(false);
  auto loop = mixer.Cue(*Ramp(100, true));
  auto once = mixer.Cue(*Constant(30, 1000, false));
  loop->Resume();
  once->Resume();
  // Stereo output is interleaved: frame i has its left value at 2 * i and its right value at 2 * i
  // + 1.
  std::vector<float> out(2 * 250);
  mixer.Mix(out.data(), 250);
  // Frame 130 of the loop is frame 30 of its second pass; the one-shot ended after frame 29.
  EXPECT_NEAR(out[2 * 10], (10 + 1000) / 32768.0f, 1e-6f);
  EXPECT_NEAR(out[2 * 130], 30 / 32768.0f, 1e-6f);
  // The mono ramp must reach the right channel at the same level as the left.
  EXPECT_NEAR(out[2 * 130 + 1], 30 / 32768.0f, 1e-6f);
  EXPECT_NEAR(out[2 * 249], 49 / 32768.0f, 1e-6f);
  EXPECT_TRUE(loop->Playing());
  EXPECT_FALSE(once->Playing());
  // 250 frames through a loop of 100 are two full passes and 50 frames of the third.
  EXPECT_EQ(loop->Position(), 50);
  // The ended one-shot no longer counts as a voice, although its handle is still held.
  EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(Mixer, PauseHoldsPositionAndResumeGoesOn) {
  Mixer mixer;
  mixer.SetVirtual(false);
  auto ch = mixer.Cue(*Ramp(1000, false));
  std::vector<float> out(2 * 100);
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(ch->Position(), 0) << "a cued channel waits paused";
  EXPECT_FALSE(ch->Playing());
  ch->Resume();
  mixer.Mix(out.data(), 100);
  ch->Pause();
  EXPECT_TRUE(ch->Paused());
  EXPECT_FALSE(ch->Playing());
  mixer.Mix(out.data(), 100);
  // Mixing while paused gives silence and must not move the position, so the next Resume starts at
  // frame 100 with nothing skipped or repeated.
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(ch->Position(), 100);
  ch->Resume();
  mixer.Mix(out.data(), 100);
  EXPECT_NEAR(out[0], 100 / 32768.0f, 1e-6f);
  ch->Stop();
  EXPECT_FALSE(ch->Playing());
  // Stopping is a state apart from pausing: neither Playing nor Paused holds afterwards.
  EXPECT_FALSE(ch->Paused());
  ch->Resume();  // a stopped channel stays stopped
  EXPECT_FALSE(ch->Playing());
}

TEST(Mixer, VolumeGlidesWithoutJumpsAndOutputIsClamped) {
  Mixer mixer;
  mixer.SetVirtual(false);
  auto ch = mixer.Cue(*Constant(44100, 16000, true));
  ch->SetVolume(0.5f);  // before the first output: taken at once
  ch->Resume();
  std::vector<float> out(2 * 1000);
  mixer.Mix(out.data(), 1000);
  EXPECT_NEAR(out[0], 0.5f * 16000 / 32768.0f, 1e-5f);
  ch->SetVolume(1.0f);
  mixer.Mix(out.data(), 1000);
  // The left level rises by about 0.244 here. With steps below 0.002 the glide needs more than 120
  // frames, and the check on frame 999 requires it to be over by then.
  float maxStep = 0;
  for (int i = 1; i < 1000; ++i) maxStep = std::max(maxStep, std::fabs(out[2 * i] - out[2 * i - 2]));
  EXPECT_LT(maxStep, 0.002f);
  EXPECT_NEAR(out[2 * 999], 16000 / 32768.0f, 1e-5f);
  auto loud = mixer.Cue(*Constant(44100, 30000, true));
  loud->Resume();
  mixer.Mix(out.data(), 1000);
  for (float v : out) EXPECT_LE(std::fabs(v), 1.0f);
  // Index 100 is the left value of frame 50. The two sounds add up to 46000 / 32768, about 1.4, so
  // exactly 1.0 shows the clamp at work.
  EXPECT_EQ(out[100], 1.0f);
  ch->SetVolume(NAN);
  EXPECT_EQ(ch->Volume(), 0.0f);
}

TEST(Mixer, VirtualChannelsFinishAfterTheirLengthOnTheClock) {
  FakeClockScope fake;
  Mixer mixer;  // virtual: no device
  auto once = mixer.Cue(*Constant(kAudioRate / 2, 100, false));  // 500 ms
  auto loop = mixer.Cue(*Constant(kAudioRate / 10, 100, true));  // 100 ms
  fake.clock.Advance(1000);
  EXPECT_EQ(once->Position(), 0) << "no time passes for a cued channel";
  once->Resume();
  loop->Resume();
  fake.clock.Advance(300);
  EXPECT_TRUE(once->Playing());
  once->Pause();
  // Time spent paused must not count towards the length. The sound has played 300 ms, then 199
  // more make 499, just short of its 500, and the last 2 ms take it past the end.
  fake.clock.Advance(5000);
  once->Resume();
  fake.clock.Advance(199);
  EXPECT_TRUE(once->Playing());
  fake.clock.Advance(2);
  EXPECT_FALSE(once->Playing());
  EXPECT_TRUE(loop->Playing());
  // The loop was never paused, so it ran 300 + 5000 + 199 + 2 = 5501 ms, which leaves 1 ms into
  // its current pass. Two frames of tolerance allow for rounding.
  EXPECT_NEAR(static_cast<double>(loop->Position()), 0.001 * kAudioRate, 2.0) << "5501 ms of a 100 ms loop";
}

TEST(Mixer, DroppedHandleStopsItsVoice) {
  Mixer mixer;
  mixer.SetVirtual(false);
  {
    // The sound loops, so the voice cannot end by itself and only the loss of the handle can bring
    // the count to zero.
    auto ch = mixer.Cue(*Constant(1000, 100, true));
    ch->Resume();
    EXPECT_EQ(mixer.ActiveVoices(), 1);
  }
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(mixer.Cue(AudioSound{}), nullptr);
}

TEST(AudioDecode, OggVorbisIsResampledToTheMixerRate) {
  auto s = LoadAudioSample(std::string(TEST_FIXTURES) + "/TONE.OGG");  // found ignoring case
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->channels, 1);
  EXPECT_NEAR(s->LengthMs(), 250.0, 1.0);
  int16_t peak = 0;
  for (int16_t v : s->pcm) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
  EXPECT_NEAR(peak, 16384, 1500);
}

TEST(AudioDecode, WavOfEveryCommonFormat) {
  // 8-bit unsigned mono at 11025 Hz: 1102 frames are 100 ms.
  std::vector<int> s8(1102, 200);
  auto a = DecodeAudioSample(Wav(11025, 1, 8, s8));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->channels, 1);
  EXPECT_NEAR(a->LengthMs(), 100.0, 2.0);
  // Unsigned 8-bit audio is silent at 128, so 200 becomes (200 - 128) * 256 = 18432. The middle of
  // the sample is read to keep away from the edges of the resampled data.
  EXPECT_NEAR(a->pcm[a->pcm.size() / 2], (200 - 128) * 256, 300);
  // 16-bit stereo at the mixer rate.
  std::vector<int> s16;
  // Opposite signs would reveal swapped or merged channels. At the mixer's own rate the frame
  // count and the values must come through exactly.
  for (int i = 0; i < 441; ++i) {
    s16.push_back(1000);
    s16.push_back(-1000);
  }
  auto b = DecodeAudioSample(Wav(kAudioRate, 2, 16, s16));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->channels, 2);
  EXPECT_EQ(b->Frames(), 441);
  EXPECT_EQ(b->pcm[0], 1000);
  EXPECT_EQ(b->pcm[1], -1000);
}

TEST(AudioDecode, BrokenDataGivesNull) {
  std::string ogg;
  ASSERT_TRUE(LoadBytes(std::string(TEST_FIXTURES) + "/tone.ogg", ogg));
  std::string wav = Wav(22050, 1, 16, std::vector<int>(500, 5));
  std::string hugeWav = wav;
  // The data size sits at bytes 40 to 43, low byte first. Byte 43 is already zero, so the size
  // becomes 0x00FFFFFF, over 16 million bytes where 1000 are present.
  hugeWav[40] = hugeWav[41] = hugeWav[42] = '\xff';  // data size far beyond the file
  const std::string cases[] = {"", "OggS", "RIFF....WAVE", ogg.substr(0, 60), wav.substr(0, 30),
                               "ID3 an mp3 perhaps"};
  for (const auto& c : cases) EXPECT_EQ(DecodeAudioSample(c), nullptr) << c.size();
  auto h = DecodeAudioSample(hugeWav);  // SDL reads what is there, or refuses
  if (h) {
    // The header claims about 8.4 million frames. The bound allows only for the 500 real ones
    // after resampling.
    EXPECT_LE(h->Frames(), 1100);
  }
  EXPECT_EQ(LoadAudioSample("/nonexistent/sound.ogg"), nullptr);
  EXPECT_EQ(CueSound(nullptr), nullptr);
}
