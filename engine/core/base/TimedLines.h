// Timed message lines: short texts shown at the bottom of the game area for a while.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"

class TAppSpecialInfo {
 public:
  TRGB RGB;
  std::string Text;
  int Time = 0;  // application-clock ms after which the line goes
};
using TAppSpecialInfoPtr = std::shared_ptr<TAppSpecialInfo>;
extern std::vector<TAppSpecialInfoPtr> SpecialInfoList;  // newest first
// Adds a line shown for 35 ms per character plus 1000 ms.
void ShowSpecialInfo(const std::string& text, const TRGB& rgb);
// Draws one line with its bottom at y and returns its height; installed by the text layer
// (without it the lines are kept and timed but not drawn).
using TSpecialInfoDrawer = std::function<int(const TAppSpecialInfo& line, float y)>;
void SetSpecialInfoDrawer(TSpecialInfoDrawer drawer);

const TSpecialInfoDrawer& GetSpecialInfoDrawer();

// No lines and no drawer (tests).
void ResetSpecialInfoForTests();
