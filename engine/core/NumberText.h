// Safe float-to-int truncation and the short float text of the engine's value texts.
#pragma once
#include <string>

// Truncates toward zero; NaN gives 0 and values outside the int range clamp to it.
int TruncToInt(double value);
// True when value is finite, inside the int range and has no fraction.
bool IsWholeInt(double value);

// Whole values inside the int range as a decimal int ("3"); any other value (fractions,
// huge and non-finite values) in the "%#.9g" form of FloatToText9 ("0.500000000").
std::string FloatToShortText(float value);
