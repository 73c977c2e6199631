// Fuzz target: the HTTP reply's line split, the sign-up answer and the dotted-address reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Net.h"
#include "publisher/HttpPost.h"
#include "publisher/Newsletter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const auto lines = SplitReplyLines(reply);
  if (lines.empty()) __builtin_trap();
  (void)ClassifyNewsletterAnswer(lines.back());
  uint32_t address = 0;
  (void)plat::ParseDottedIPv4(reply, address);
  (void)IsUsableHost(std::string(reply));
  return 0;
}
