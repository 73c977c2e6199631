// Locale-independent conversions between texts and numbers, as block files read and write them.
#include "engine/core/base/Convert.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/base/Strings.h"
#include "platform/Utf8.h"

namespace {

// Reads numbers out of text and writes them back with hand-written character tests and the
// charconv functions, so the user's locale plays no part. The two text-to-number parsers take the
// longest usable prefix and give 0 when there is none. The text tests answer 1 or 0 for the whole
// text, and TextValueKind combines them. On the writing side FloatToText9 is the general form,
// which the short and fixed forms fall back on for values they don't handle themselves.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives 0 to 15, or -1 for any other character. TextToInt uses it for binary too and refuses
// digits not below the base, so "%102" stops at the 2 and gives 2.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Power of ten of the leading digit of a valid unsigned decimal number text.
long long DecimalMagnitude(std::string_view s) {
  size_t i = 0;
  // Leading zeros of the integer part are not counted. "00123.4" has three integer digits and
  // gives magnitude 2; "0.004" has two zeros after the point and gives -3.
  long long intDigits = 0, leadingZeros = 0;
  bool seenNonZero = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (s[i] != '0') seenNonZero = true;
    if (seenNonZero) ++intDigits;
  }
  if (i < s.size() && s[i] == '.') {
    // Doesn't run when the integer part already had a non-zero digit; the loop after it skips the
    // remaining decimals to reach the exponent.
    for (++i; i < s.size() && IsDigit(s[i]) && !seenNonZero; ++i) {
      if (s[i] == '0') ++leadingZeros;
      else seenNonZero = true;
    }
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  long long exp = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // The exponent stops growing once it reaches 1000000000, so a very long one can't overflow,
    // yet its digits are still consumed.
    for (; i < s.size() && IsDigit(s[i]); ++i)
      if (exp < 1000000000LL) exp = exp * 10 + (s[i] - '0');
    if (neg) exp = -exp;
  }
  return (intDigits > 0 ? intDigits - 1 : -(leadingZeros + 1)) + exp;
}

} // namespace

int TextToInt(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i < n && (s[i] == '$' || s[i] == '%')) {
    // Hex and binary: the bit pattern of the low 32 bits.
    const int base = s[i] == '$' ? 16 : 2;
    ++i;
    uint32_t v = 0;
    for (; i < n; ++i) {
      const int d = HexDigit(s[i]);
      if (d < 0 || d >= base) break;
      // Unsigned arithmetic wraps, which drops the high digits of a long text: "$100000001" gives
      // 1.
      v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    // Negation modulo 2^32, so "-$1" becomes the pattern FFFFFFFF, which is -1.
    if (negative) v = 0u - v;
    return static_cast<int>(static_cast<int32_t>(v));
  }
  // Decimal: accumulate as a negative number so INT_MIN fits, saturating on overflow.
  int64_t v = 0;
  // Once set, further digits are skipped without being added, so v can't leave the 64-bit range
  // however long the text is.
  bool overflow = false;
  for (; i < n && IsDigit(s[i]); ++i) {
    if (!overflow) {
      v = v * 10 - (s[i] - '0');
      if (v < static_cast<int64_t>(INT_MIN)) overflow = true;
    }
  }
  if (overflow) return negative ? INT_MIN : INT_MAX;
  // "2147483648" gets here without overflow, because its negative fits an int; only the positive
  // value has to be clamped.
  if (!negative) return v < -static_cast<int64_t>(INT_MAX) ? INT_MAX : static_cast<int>(-v);
  return static_cast<int>(v);
}

float TextToFloat(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The sign is handled here, since from_chars accepts no "+". It receives only the digits, point
  // and exponent checked below, so "nan" and "inf" never reach it.
  const size_t start = i;
  size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  // The exponent is included only when a digit follows it: "2e" and "2e+" both read as 2.
  size_t end = i;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < n && IsDigit(s[j])) {
      while (j < n && IsDigit(s[j])) ++j;
      end = j;
    }
  }
  float v = 0.0f;
  const char* first = s.data() + start;
  const char* last = s.data() + end;
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  // "1e50" has magnitude 50 and becomes FLT_MAX; "1e-60" has magnitude -60 and becomes 0.
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves v alone when out of range: the decimal magnitude tells overflow
    // from underflow.
    v = DecimalMagnitude(std::string_view(first, static_cast<size_t>(last - first))) >= 0 ? FLT_MAX : 0.0f;
  } else if (r.ec != std::errc()) {
    v = 0.0f;
  }
  return negative ? -v : v;
}

std::string IntToText(int value) {
  // The longest int, "-2147483648", takes 11 characters. to_chars writes no terminator, so r.ptr
  // marks the end.
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FloatToText9(float value) {
  // These values have no exponent part to split, so they must leave before the search for "e".
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Nine significant digits in scientific form give the digits and the exponent;
  // "%#.9g" then picks fixed notation for exponents -4..8.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 8);
  std::string sci(buf, r.ptr);
  std::string out;
  size_t p = 0;
  if (sci[0] == '-') {
    out.push_back('-');
    p = 1;
  }
  const size_t e = sci.find('e');
  std::string digits;
  for (size_t k = p; k < e; ++k)
    if (sci[k] != '.') digits.push_back(sci[k]);
  const int exp = std::atoi(sci.c_str() + e + 1);
  // For 1234.5 the digits are "123450000" and the exponent is 3, giving "1234.50000". For 0.5 the
  // exponent is -1, giving "0.500000000" with no extra zeros.
  if (exp < -4 || exp >= 9) {
    out += digits.substr(0, 1);
    out += '.';
    out += digits.substr(1);
    out += 'e';
    out += exp < 0 ? '-' : '+';
    const int a = exp < 0 ? -exp : exp;
    // The exponent has at least two digits, as printf writes it: 1e9 gives "1.00000000e+09".
    if (a < 10) out += '0';
    out += std::to_string(a);
  } else if (exp >= 0) {
    out += digits.substr(0, static_cast<size_t>(exp) + 1);
    out += '.';
    out += digits.substr(static_cast<size_t>(exp) + 1);
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-exp - 1), '0');
    out += digits;
  }
  return out;
}

// The limits are tested before the cast, because casting a double outside the int range is
// undefined. NaN would fail both comparisons, so it is tested first.
int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

bool IsWholeInt(double value) {
  return std::isfinite(value) && value >= static_cast<double>(INT_MIN) &&
         value <= static_cast<double>(INT_MAX) && value == std::trunc(value);
}

// Negative zero counts as whole and gives "0".
std::string FloatToShortText(float value) {
  if (IsWholeInt(value)) return IntToText(static_cast<int>(value));
  return FloatToText9(value);
}

std::string FloatToFixedText(float value, int digits) {
  if (!std::isfinite(value)) return FloatToText9(value);
  if (digits < 0) digits = 0;
  // A float's exact decimal expansion has at most 149 decimals, so this form is exact
  // and cutting it truncates.
  constexpr int kExact = 160;
  // At most 39 integer digits, the point and 160 decimals are written, which fits.
  char buf[256];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, kExact);
  std::string exact(buf, r.ptr);
  const size_t dot = exact.find('.');
  // The sign follows the value before it is cut: -0.004 with two digits gives "-0.00", while
  // negative zero gets no sign.
  std::string out = std::signbit(value) && value != 0 ? "-" : "";
  // The point is kept even with no decimals, so 3 with zero digits gives "3.".
  out += exact.substr(0, dot + 1);
  const std::string decimals = exact.substr(dot + 1);
  if (static_cast<size_t>(digits) <= decimals.size()) {
    out += decimals.substr(0, static_cast<size_t>(digits));
  } else {
    out += decimals;
    out.append(static_cast<size_t>(digits) - decimals.size(), '0');
  }
  return out;
}

// A minus counts only in first place and a plus is refused. Nothing is refused in an empty text,
// so it gives 1.
int IsIntText(std::string_view text) {
  const std::string t = TrimText(text);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsDigit(t[i]) && !(t[i] == '-' && i == 0)) return 0;
  }
  return 1;
}

// Needs exactly one point, and exponents are refused: "1.5" gives 1, while "15" and "1e5" give 0.
int IsFloatText(std::string_view text) {
  const std::string t = TrimText(text);
  int dots = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '.') ++dots;
    else if (!IsDigit(t[i]) && !(t[i] == '-' && i == 0)) return 0;
  }
  return dots == 1 ? 1 : 0;
}

int IsBoolText(std::string_view text) {
  const std::string u = plat::UpperAscii(text);
  return u == "TRUE" || u == "FALSE" ? 1 : 0;
}

// The float and int tests can't both succeed, since one requires a point and the other refuses it.
int TextValueKind(std::string_view text) {
  if (IsFloatText(text)) return 1;
  if (IsIntText(text) || IsBoolText(text)) return 0;
  return 2;
}

int IsIntChar(int code) { return (code >= '0' && code <= '9') || code == '-' ? 1 : 0; }

int IsNumberChar(int code) { return IsIntChar(code) || code == '.' ? 1 : 0; }

int IsDigitsOnly(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return 0;
  return 1;
}

// The result is not limited to 0 and 1: "7" gives 7, and a word without a leading number gives 0.
int ParseBool(std::string_view text) {
  const std::string u = plat::UpperAscii(text);
  if (u == "0" || u == "FALSE") return 0;
  if (u == "1" || u == "TRUE") return 1;
  return TextToInt(text);
}
