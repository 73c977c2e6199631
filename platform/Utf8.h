// Code-point helpers for the engine's UTF-8 strings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Decodes UTF-8 into code points. A malformed byte decodes as itself (Latin-1),
// so any byte string survives a decode/encode round trip of valid parts.
std::u32string Utf8ToCodePoints(std::string_view s);
std::string CodePointsToUtf8(std::u32string_view cps);
void AppendUtf8(std::string& out, char32_t cp);

// Number of code points in s.
size_t Utf8Length(std::string_view s);
// Byte offset of code point index i (clamped to s.size()).
size_t Utf8Offset(std::string_view s, size_t i);

// Latin-1 bytes to UTF-8 and back; characters above 255 become '?' on the way back.
std::string Latin1ToUtf8(std::string_view bytes);
std::string Utf8ToLatin1(std::string_view s);
// True when every code point of s is at most 255.
bool FitsLatin1(std::string_view s);

// ASCII upper and lower casing (the engine's one rule for comparing names).
std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace plat
