// Fuzz target: the letterbox layout of a virtual size on a window, for every aspect mode, with
// sizes of any magnitude (raw float bits: zero, denormal, huge, infinite, not a number).
#include "engine/core/display/GraphicsSetup.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct {
    float w, h;
    int32_t mode, gw, gh;
  } in{};
  std::memcpy(&in, data, std::min(size, sizeof in));
  const TLetterboxLayout l = ComputeLetterbox(in.w, in.h, in.mode, in.gw, in.gh);
  // Ordinary sizes give an area that holds the whole game area, centred.
  const bool ordinary = in.w >= 1 && in.w <= 1e5f && in.h >= 1 && in.h <= 1e5f && in.gw >= 1 && in.gw <= 100000 &&
                        in.gh >= 1 && in.gh <= 100000 && in.mode >= 0 && in.mode <= 5;
  if (ordinary) {
    if (!(l.spaceWidth > 0 && l.spaceHeight > 0)) std::abort();
    if (l.viewW < 0 || l.viewH < 0) std::abort();
    if (in.mode >= 2 && (in.mode & 4) == 0) {
      // Float rounding grows with the size of the space (a very wide window makes it huge).
      const float slack = 1e-3f * (in.w + in.h) + 1e-6f * (l.spaceWidth + l.spaceHeight);
      if (l.spaceWidth + slack < in.w || l.spaceHeight + slack < in.h) std::abort();
      if (std::fabs(2 * l.offsetX + in.w - l.spaceWidth) > slack) std::abort();
    }
  }
  return 0;
}
