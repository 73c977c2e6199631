// Text scrambler for block files stored with the "%%" marker: adds a repeating key to each character.
#include "engine/core/base/Scrambler.h"

#include "platform/Utf8.h"

namespace {

constexpr std::array<int, 7> kKey = {23, 71, 5, 112, 42, 97, 64};

// The characters that can be scrambled: U+0000..U+FFFF without the surrogates, numbered densely.
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateCount = 0x800;
constexpr int kRing = 0x10000 - static_cast<int>(kSurrogateCount);

bool Scramblable(char32_t c) { return c <= 0xFFFF && (c < kSurrogateFirst || c >= kSurrogateFirst + kSurrogateCount); }
int ToRing(char32_t c) { return static_cast<int>(c < kSurrogateFirst ? c : c - kSurrogateCount); }
char32_t FromRing(int r) {
  const auto c = static_cast<char32_t>(r);
  return c < kSurrogateFirst ? c : c + kSurrogateCount;
}

std::string Shift(std::string_view text, int sign) {
  std::u32string cps = plat::Utf8ToCodePoints(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    if (!Scramblable(cps[i])) continue;
    const int k = ScramblerKey[i % ScramblerKey.size()] % kRing;
    int r = ToRing(cps[i]) + sign * k;
    r %= kRing;
    if (r < 0) r += kRing;
    cps[i] = FromRing(r);
  }
  return plat::CodePointsToUtf8(cps);
}

} // namespace

std::array<int, 7> ScramblerKey = kKey;

void InitScramblerKey() { ScramblerKey = kKey; }

std::string ScrambleText(std::string_view text) { return Shift(text, 1); }
std::string DescrambleText(std::string_view text) { return Shift(text, -1); }
