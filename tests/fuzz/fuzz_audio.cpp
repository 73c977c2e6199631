// Fuzz target: the Ogg Vorbis and WAV decoders on arbitrary bytes.
#include "platform/Audio.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const plat::AudioSamplePtr s = plat::DecodeAudioSample(std::string_view(reinterpret_cast<const char*>(data), size));
  if (s && (s->channels < 1 || s->channels > 2 || s->Frames() > plat::kMaxAudioFrames)) __builtin_trap();
  return 0;
}
