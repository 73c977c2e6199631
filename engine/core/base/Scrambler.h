// Text scrambler for block files stored with the "%%" marker: adds a repeating key to each character.
#pragma once
#include <array>
#include <string>
#include <string_view>

// The seven key values. Each is at most 128, so scrambled ASCII stays one byte per character.
extern std::array<int, 7> ScramblerKey;
// Builds the key (engine start-up); the key holds the same values before it is called.
void InitScramblerKey();

// Character i (a code point) becomes the character key[i mod 7] places further on. The
// characters wrap round the Basic Multilingual Plane without the surrogate range, so every
// scrambled text is valid text again; characters beyond that plane are left as they are.
std::string ScrambleText(std::string_view text);
// The inverse of ScrambleText.
std::string DescrambleText(std::string_view text);
