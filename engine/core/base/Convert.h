// Locale-independent conversions between texts and numbers, as block files read and write them;
// safe float-to-int truncation; tests and parsers of value texts.
#pragma once
#include <string>
#include <string_view>

// Leading white space, an optional sign, then "$" + hex digits, "%" + binary digits or
// decimal digits, up to the first other character. No digits give 0; never throws.
// Decimal values beyond the int range saturate; hex and binary keep their low 32 bits
// (so "$FFFFFFFF" is -1).
int TextToInt(std::string_view text);

// Leading white space, then the longest prefix of the form [sign] digits [. digits]
// [e|E [sign] digits] (at least one digit before the exponent); 0.0 when there is none.
// No nan, inf or hex forms. Values beyond the float range saturate at the largest
// finite float; values too small for it give 0 (keeping the sign).
float TextToFloat(std::string_view text);

// Decimal text of an int.
std::string IntToText(int value);

// The float as printf's "%#.9g" writes it (nine significant digits, always a decimal
// point, trailing zeros kept), independent of the locale.
std::string FloatToText9(float value);

// Truncates toward zero; NaN gives 0 and values outside the int range clamp to it.
int TruncToInt(double value);
// True when value is finite, inside the int range and has no fraction.
bool IsWholeInt(double value);

// Whole values inside the int range as a decimal int ("3"); any other value (fractions,
// huge and non-finite values) in the "%#.9g" form of FloatToText9 ("0.500000000").
std::string FloatToShortText(float value);

// Tests and parsers of value texts.
// Integer part, ".", and exactly `digits` decimals, truncated (a negative value gets a "-").
std::string FloatToFixedText(float value, int digits);
int IsIntText(std::string_view text);
int IsFloatText(std::string_view text);
int IsBoolText(std::string_view text);
// 1 float text, 0 int or bool text, 2 anything else.
int TextValueKind(std::string_view text);
int IsIntChar(int code);
int IsNumberChar(int code);
int IsDigitsOnly(std::string_view text);
// "0"/"FALSE" 0, "1"/"TRUE" 1 (any case), else the text's int value.
int ParseBool(std::string_view text);
