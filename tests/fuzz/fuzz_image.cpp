// Fuzz target: the PNG and JPEG decoders on arbitrary bytes.
#include "platform/ImageCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::Pixels px;
  if (plat::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), px) &&
      px.rgba.size() != static_cast<size_t>(px.width) * px.height * 4)
    __builtin_trap();
  return 0;
}
