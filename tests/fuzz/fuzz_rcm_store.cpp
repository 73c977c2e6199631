// Fuzz target: the key/value store's reader and writer on arbitrary file bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Files.h"
#include "publisher/RCMFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  TRCMFile file;
  if (!file.LoadFromText(text)) return 0;
  (void)file.getFloat("NewsLetter::Subscribed", 0);
  (void)file.getString("NewsLetter::Game::Seconds", 1);
  file.setFloat("NewsLetter::Game::Minutes", 3, 0);
  TRCMFile again;
  (void)again.LoadFromText(file.ToString());
  return 0;
}
