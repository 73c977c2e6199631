// Locale-independent conversions between texts and numbers, as block files read and write them.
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
