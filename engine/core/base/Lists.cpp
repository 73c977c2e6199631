// Conversions between texts and number lists.
#include "engine/core/base/Lists.h"

#include <climits>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"

// Converts between blank-separated texts and int lists by joining the text helpers to TextToInt,
// so a piece without a leading number becomes 0 and keeps its place.
std::vector<int> StringsToInts(const std::vector<std::string>& list) {
  std::vector<int> out;
  out.reserve(list.size());
  for (const std::string& s : list) out.push_back(TextToInt(s));
  return out;
}

std::vector<int> TextToInts(std::string_view text) { return StringsToInts(Explode(text, " ")); }

std::string IntsToText(const std::vector<int>& ints) { return JoinInts(ints, " "); }
