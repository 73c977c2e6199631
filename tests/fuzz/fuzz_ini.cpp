// Fuzz target: the INI parser and writer on arbitrary file bytes.
#include "engine/core/files/IniFile.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads every parsed parameter as a number and as a switch, then parses the text written from the
// same blocks. No result is compared: the target looks for crashes and hangs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  const TIniFile blocks = ParseIniText(text);
  for (const auto& b : blocks)
    for (const auto& p : b->params) {
      (void)b->GetParamInt(p->id);
      (void)b->GetParamFloat(p->id);
      (void)p->GetBool();
    }
  (void)ParseIniText(IniText(blocks));
  return 0;
}
