// The wall clock's local date and time, and the user's locale for formatting dates.
#include "platform/LocalTime.h"

#include <optional>
#include <stdexcept>

namespace plat {

namespace {
std::optional<std::tm> FixedTime;
} // namespace

std::tm LocalTimeNow() {
  if (FixedTime) return *FixedTime;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) local = std::tm{};
  return local;
}

void SetLocalTimeForTests(const std::tm* time) {
  if (time)
    FixedTime = *time;
  else
    FixedTime.reset();
}

std::locale UserTimeLocale() {
  try {
    return std::locale(std::locale::classic(), std::locale(""), std::locale::time);
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

} // namespace plat
