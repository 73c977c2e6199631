// Contact sheet of the campaign: every solved picture, drawn with the puzzle palette, in one image.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ImageCodec.h"

namespace contactsheet {

constexpr int kStages = 20;
constexpr int kLevelsPerStage = 6;
constexpr int kMaxSide = 25;
constexpr int kMaxColors = 4;

// A solved picture: palette number (1-based) of every cell row by row, 0 for an empty cell.
struct TPicture {
  int Rows = 0;
  int Cols = 0;
  std::vector<int> Cells;
};

struct TSheetRGB {
  uint8_t r = 0, g = 0, b = 0;
};

// Parses a picture source ("title:", "colors:", grid lines, "#" comments). False, with the
// reason in `error`, when the text is malformed or uses a palette number outside 1..paletteSize.
bool ParsePicture(std::string_view text, int paletteSize, TPicture& out, std::string& error);

// Reads the "RGB" + n entries ("RGB7 = 75, 45, 25") of the palette file text; palette number n
// lands at index n - 1. Entries up to the count "i" (or the highest one seen); missing ones are black.
std::vector<TSheetRGB> ParsePalette(std::string_view text);

// Layout of the sheet: one row of slots per stage, one column per level.
constexpr int kSlotSize = 156;     // pixels a slot is wide and high
constexpr int kSlotMargin = 8;     // pixels between slots and around the sheet
constexpr int kPictureArea = 150;  // pixels the picture may take inside its slot

// Draws the sheet. `slots` holds kStages * kLevelsPerStage entries in level order; an empty
// entry is drawn as a blank slot.
plat::Pixels DrawSheet(const std::vector<std::optional<TPicture>>& slots,
                       const std::vector<TSheetRGB>& palette);

// Top-left pixel of slot i and the cell pitch the picture gets there.
int SlotX(int slot);
int SlotY(int slot);
int CellPitch(const TPicture& picture);

} // namespace contactsheet
