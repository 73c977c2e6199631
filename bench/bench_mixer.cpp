// The audio mixer mixing 32 voices (looped, mono and stereo, some gliding in volume).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Audio.h"

namespace {

void BM_Mix32Voices(benchmark::State& state) {
  plat::Mixer mixer;
  mixer.SetVirtual(false);
  std::vector<plat::AudioChannelPtr> channels;
  for (int v = 0; v < 32; ++v) {
    const int channelsPerFrame = v % 2 ? 2 : 1;
    const int frames = 20000 + v * 977;  // loops of different lengths wrap at different points
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channelsPerFrame);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i * 131 + v * 17) % 2000 - 1000);
    auto ch = mixer.Cue(*plat::MakeAudioSound(plat::MakeAudioSample(std::move(pcm), channelsPerFrame), true));
    ch->SetVolume(0.02f * (v + 1));
    ch->Resume();
    channels.push_back(ch);
  }
  constexpr int kBlock = 1024;  // one audio callback
  std::vector<float> out(kBlock * 2);
  int round = 0;
  for (auto _ : state) {
    // A quarter of the voices change volume every block, as fades do.
    for (int v = round % 4; v < 32; v += 4) channels[static_cast<size_t>(v)]->SetVolume(0.01f * ((round + v) % 50));
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  // Seconds of audio mixed per second: how many times faster than real time.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(kBlock) / plat::kAudioRate, benchmark::Counter::kIsIterationInvariantRate);
  channels.clear();
}

} // namespace

BENCHMARK(BM_Mix32Voices);
