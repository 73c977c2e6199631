// Palette colours and the drawing of the campaign's contact sheet.
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>
#include <cstdio>

namespace contactsheet {
namespace {

// Paints the sheet through one rectangle fill, in layers: background, slot, then the cells of the
// picture. Later layers cover earlier ones, so their order matters. DrawSheet takes positions from
// SlotX and SlotY and the cell size from CellPitch, while the colours come ready from
// SheetPalette.
const TSheetRGB kSheetBack{48, 48, 52};
const TSheetRGB kBlankSlot{90, 90, 96};
const TSheetRGB kEmptyCell{206, 214, 222};

// Clips the rectangle to the image, so parts outside are skipped and a width or height of 0 paints
// nothing.
void Fill(plat::Pixels& px, int x0, int y0, int w, int h, TSheetRGB c) {
  for (int y = std::max(0, y0); y < std::min(px.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(px.width, x0 + w); ++x) {
      uint8_t* p = px.At(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
}

} // namespace

std::vector<TSheetRGB> SheetPalette(const std::vector<TRGBPtr>& rgbs) {
  std::vector<TSheetRGB> palette;
  palette.reserve(rgbs.size());
  auto channel = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  for (const TRGBPtr& c : rgbs)
    palette.push_back(c ? TSheetRGB{channel(c->r), channel(c->g), channel(c->b)} : TSheetRGB{});
  return palette;
}

// Slots run along a row first. Slot 7 is column 1 of row 1, so x and y are both 8 + 164 = 172.
int SlotX(int slot) { return kSlotMargin + (slot % kLevelsPerStage) * (kSlotSize + kSlotMargin); }
int SlotY(int slot) { return kSlotMargin + (slot / kLevelsPerStage) * (kSlotSize + kSlotMargin); }

// The longer side decides, so cells stay square: 15 rows by 20 columns give 150 / 20 = 7 pixels.
// The 1 in the inner list avoids dividing by zero for an empty grid.
int CellPitch(const TVarnelsPicture& picture) {
  return std::max(1, kPictureArea / std::max({picture.Grid.Rows, picture.Grid.Cols, 1}));
}

std::string LevelSourceName(int stage, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "stage-%02d/level-%d.txt", stage, level);
  return name;
}

plat::Pixels DrawSheet(const std::vector<std::optional<TVarnelsPicture>>& slots,
                       const std::vector<TSheetRGB>& palette) {
  plat::Pixels px;
  px.Resize(kSlotMargin + kLevelsPerStage * (kSlotSize + kSlotMargin),
            kSlotMargin + kStages * (kSlotSize + kSlotMargin));
  Fill(px, 0, 0, px.width, px.height, kSheetBack);
  for (int i = 0; i < kStages * kLevelsPerStage; ++i) {
    const int sx = SlotX(i);
    const int sy = SlotY(i);
    Fill(px, sx, sy, kSlotSize, kSlotSize, kBlankSlot);
    if (static_cast<size_t>(i) >= slots.size() || !slots[static_cast<size_t>(i)]) continue;
    const TVarnelsPicture& pic = *slots[static_cast<size_t>(i)];
    const int pitch = CellPitch(pic);
    // Centres the picture: 20 columns of 7 pixels leave 16 of 156, so 8 on the left.
    const int ox = sx + (kSlotSize - pitch * pic.Grid.Cols) / 2;
    const int oy = sy + (kSlotSize - pitch * pic.Grid.Rows) / 2;
    for (int r = 0; r < pic.Grid.Rows; ++r)
      for (int c = 0; c < pic.Grid.Cols; ++c) {
        const int v = pic.PaletteNumberAt(r, c);
        TSheetRGB color = kEmptyCell;
        // Palette numbers start at 1; 0 and numbers past the palette keep the empty colour.
        if (v > 0 && static_cast<size_t>(v) <= palette.size()) color = palette[static_cast<size_t>(v - 1)];
        Fill(px, ox + c * pitch, oy + r * pitch, pitch, pitch, color);
      }
  }
  return px;
}

} // namespace contactsheet
