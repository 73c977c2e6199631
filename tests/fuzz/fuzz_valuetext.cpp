// Fuzz target: value-type text forms and the text splitters.
#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"
#include "engine/core/base/Values.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// A parsed text written back parses to the same text again.
template <typename Parse>
void CheckStable(const std::string& text, Parse parse) {
  const std::string once = parse(text)->ToString();
  if (parse(once)->ToString() != once) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckStable(text, [](const std::string& s) { return DimFromString(s); });
  CheckStable(text, [](const std::string& s) { return TFRFromString(s); });
  CheckStable(text, [](const std::string& s) { return RGBFromString(s); });
  // Splitting without marks loses nothing but the separators and one empty last piece.
  const auto pieces = Explode(text, ",");
  std::string joined = JoinList(pieces, ",");
  if (joined != text && joined + "," != text) std::abort();
  (void)Explode(text, ",", "\"", "\"");
  (void)ExplodeMulti(text, ";", "{", "}");
  (void)ExplodeInts(text, " ");
  (void)SplitWordsAndLines(text);
  for (int mode = 0; mode < 3; ++mode) {
    const auto marked = ExtractMarked(text, "[", "]", mode);
    const std::string rest = RemoveMarked(text, "[", "]", mode);
    if (rest.size() > text.size()) std::abort();
  }
  (void)TextValueKind(text);
  (void)ParseBlend(text);
  (void)CapitalizeFirst(text);
  return 0;
}
