// Fuzz target: the XML and text region-file readers on arbitrary bytes.
#include "engine/core/assets/Images.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<TRegionRecord> records;
  (void)ParseRegionXml(bytes, records);
  (void)ParseRegionText(plat::DecodeText(bytes));
  return 0;
}
