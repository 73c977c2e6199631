// Timed message lines.
#include "engine/core/base/TimedLines.h"

#include "engine/core/base/AppClock.h"
#include "platform/Utf8.h"

// Keeps the list of timed message lines and the replaceable function that draws them.
// ShowSpecialInfo stamps each line with its end time and puts it at the front.
std::vector<TAppSpecialInfoPtr> SpecialInfoList;

namespace {

TSpecialInfoDrawer SpecialInfoDrawer;

} // namespace

void ShowSpecialInfo(const std::string& text, const TRGB& rgb) {
  auto line = std::make_shared<TAppSpecialInfo>();
  line->Text = text;
  line->RGB = rgb;
  // Counts characters, not bytes: 20 characters end 35 * 20 + 1000 = 1700 ms from now.
  line->Time = AppMilliSecs() + 35 * static_cast<int>(plat::Utf8Length(text)) + 1000;
  SpecialInfoList.insert(SpecialInfoList.begin(), line);
}

void SetSpecialInfoDrawer(TSpecialInfoDrawer drawer) { SpecialInfoDrawer = std::move(drawer); }

const TSpecialInfoDrawer& GetSpecialInfoDrawer() { return SpecialInfoDrawer; }

void ResetSpecialInfoForTests() {
  SpecialInfoList.clear();
  SpecialInfoDrawer = nullptr;
}
