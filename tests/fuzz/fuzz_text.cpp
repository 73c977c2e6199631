// Fuzz target: text decoding, the block-file tokenizer, number conversions and the scrambler.
#include "engine/core/base/Scrambler.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/IniFile.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = plat::DecodeText(bytes);
  for (const TToken& t : TokenCreator::CreateTokens(text)) {
    (void)t.GetEntryType();
    (void)TextToInt(t.T);
    (void)TextToFloat(t.T);
  }
  (void)SplitIniText(text);
  (void)plat::EncodeText(text);
  // Every text survives a scramble and descramble.
  if (DescrambleText(ScrambleText(text)) != plat::CodePointsToUtf8(plat::Utf8ToCodePoints(text))) std::abort();
  // The float writer's text reads back as the same float.
  const float f = TextToFloat(bytes);
  if (TextToFloat(FloatToText9(f)) != f) std::abort();
  return 0;
}
