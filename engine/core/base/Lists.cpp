// Conversions between texts and number lists.
#include "engine/core/base/Lists.h"

#include <climits>

#include "engine/core/scene/AppObj.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"

std::vector<int> StringsToInts(const std::vector<std::string>& list) {
  std::vector<int> out;
  out.reserve(list.size());
  for (const std::string& s : list) out.push_back(TextToInt(s));
  return out;
}

std::vector<int> TextToInts(std::string_view text) { return StringsToInts(Explode(text, " ")); }

std::string IntsToText(const std::vector<int>& ints) { return JoinInts(ints, " "); }

std::vector<std::shared_ptr<TGameObject>> TextToObjects(std::string_view text, const TAppObj& root) {
  std::vector<std::shared_ptr<TGameObject>> out;
  for (int n : TextToInts(text)) {
    if (n == INT_MIN) continue;  // n - 1 would overflow; no Id lies below INT_MIN
    if (auto obj = root.FindGameObjectId(n - 1)) out.push_back(std::move(obj));
  }
  return out;
}
