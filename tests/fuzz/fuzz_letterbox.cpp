// Fuzz target: the letterbox maths with any game-area and window sizes (huge, negative, NaN).
#include "engine/core/display/GraphicsSetup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  float w = 0, h = 0;
  int32_t mode = 0, gw = 0, gh = 0;
  uint8_t buf[20] = {};
  std::memcpy(buf, data, size < sizeof buf ? size : sizeof buf);
  std::memcpy(&w, buf, 4);
  std::memcpy(&h, buf + 4, 4);
  std::memcpy(&mode, buf + 8, 4);
  std::memcpy(&gw, buf + 12, 4);
  std::memcpy(&gh, buf + 16, 4);
  const TLetterboxLayout l = ComputeLetterbox(w, h, mode, gw, gh);
  // A layout is either empty or has a view of no negative size.
  if (l.viewW < 0 || l.viewH < 0) std::abort();
  return 0;
}
