// One cell of one colour layer of a puzzle level: its data and its one-line save form.
#include "game/puzzle/VarnelsTile.h"

#include "engine/core/Convert.h"
#include <limits>

std::string TVarnelsTile::Save() const {
  return IntToText(ColorIndex) + "|" + IntToText(isUncovered) + "|" + IntToText(isX) + "|" +
         IntToText(isDot);
}

void TVarnelsTile::Load(std::string_view text) {
  int* fields[] = {&ColorIndex, &isUncovered, &isX, &isDot};
  size_t start = 0;
  for (int* field : fields) {
    if (start > text.size()) break;
    const size_t bar = text.find('|', start);
    const std::string_view token =
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    *field = TextToInt(token);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

namespace {

int Trunc(float v) {
  if (!(v == v)) return 0;
  if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

} // namespace

int TVarnelsTile::GetX() const { return Trunc(x); }
int TVarnelsTile::GetY() const { return Trunc(y); }
