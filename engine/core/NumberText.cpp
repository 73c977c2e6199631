// Safe float-to-int truncation and the short float text of the engine's value texts.
#include "engine/core/NumberText.h"

#include <climits>
#include <cmath>

#include "engine/core/Convert.h"

int TruncToInt(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it, as for
  // values out of range.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

bool IsWholeInt(double value) {
  return std::isfinite(value) && value >= static_cast<double>(INT_MIN) &&
         value <= static_cast<double>(INT_MAX) && value == std::trunc(value);
}

// Negative zero counts as whole and becomes "0", without its sign.
std::string FloatToShortText(float value) {
  if (IsWholeInt(value)) return IntToText(static_cast<int>(value));
  return FloatToText9(value);
}
