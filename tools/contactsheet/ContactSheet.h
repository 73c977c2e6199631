// Contact sheet of the campaign: every solved picture, drawn with the puzzle palette, in one image.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/solver/VarnelsPicture.h"
#include "platform/ImageCodec.h"

namespace contactsheet {

constexpr int kStages = 20;
constexpr int kLevelsPerStage = 6;

struct TSheetRGB {
  uint8_t r = 0, g = 0, b = 0;
};

// The puzzle palette (`LoadRGBSPalette`) as sheet colours: palette number n at index n - 1,
// channels clamped to 0-255, a missing entry black.
std::vector<TSheetRGB> SheetPalette(const std::vector<TRGBPtr>& rgbs);

// Layout of the sheet: one row of slots per stage, one column per level.
constexpr int kSlotSize = 156;     // pixels a slot is wide and high
constexpr int kSlotMargin = 8;     // pixels between slots and around the sheet
constexpr int kPictureArea = 150;  // pixels the picture may take inside its slot

// Draws the sheet. `slots` holds kStages * kLevelsPerStage entries in level order; an empty
// entry is drawn as a blank slot.
plat::Pixels DrawSheet(const std::vector<std::optional<TVarnelsPicture>>& slots,
                       const std::vector<TSheetRGB>& palette);

// Top-left pixel of slot i and the cell pitch a picture gets there.
int SlotX(int slot);
int SlotY(int slot);
int CellPitch(const TVarnelsPicture& picture);

// Source file of a campaign level below the levels source folder: "stage-SS/level-L.txt".
std::string LevelSourceName(int stage, int level);

} // namespace contactsheet
