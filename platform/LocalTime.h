// The wall clock's local date and time, and the user's locale for formatting dates.
// Tests install a fixed time.
#pragma once
#include <ctime>
#include <locale>

namespace plat {

// The local date and time now (the fixed time while a test has set one).
std::tm LocalTimeNow();
// Fixes the time LocalTimeNow gives; null goes back to the wall clock.
void SetLocalTimeForTests(const std::tm* time);

// The classic locale with the date and time category of the user's environment (LC_ALL,
// LC_TIME, LANG); the classic locale alone when the environment names no usable locale.
std::locale UserTimeLocale();

} // namespace plat
