// Sine and cosine in degrees and their tables.
#include "engine/core/base/Trig.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
} // namespace

double SinDeg(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d == 0 || d == 180) return 0;
  if (d == 90) return 1;
  if (d == 270) return -1;
  return std::sin(d * kDegToRad);
}

double CosDeg(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d == 90 || d == 270) return 0;
  if (d == 0) return 1;
  if (d == 180) return -1;
  return std::cos(d * kDegToRad);
}

float CosTable[361];
float SinTable[361];

void InitTrigTables() {
  for (int i = 0; i <= 360; ++i) {
    CosTable[i] = static_cast<float>(CosDeg(i));
    SinTable[i] = static_cast<float>(SinDeg(i));
  }
}

namespace {
// The tables hold their values from program start; InitTrigTables rebuilds them.
[[maybe_unused]] const bool TrigTablesBuilt = (InitTrigTables(), true);
} // namespace
