// Palette reading and the drawing of the campaign's contact sheet.
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace contactsheet {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

const TSheetRGB kSheetBack{48, 48, 52};
const TSheetRGB kBlankSlot{90, 90, 96};
const TSheetRGB kEmptyCell{206, 214, 222};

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

std::vector<TSheetRGB> ParsePalette(std::string_view text) {
  std::map<int, TSheetRGB> entries;
  int count = 0;
  for (std::string_view raw : SplitLines(text)) {
    const std::string_view line = Trim(raw);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    if (name == "i") {
      const std::string_view first = value.substr(0, value.find(','));
      if (!ParseInt(first, count) || count < 0 || count > 1000) count = 0;
      continue;
    }
    int n = 0;
    if (name.size() < 4 || name.substr(0, 3) != "RGB" || !ParseInt(name.substr(3), n) || n < 1 || n > 1000)
      continue;
    int v[3] = {0, 0, 0};
    std::string_view rest = value;
    for (int k = 0; k < 3; ++k) {
      const size_t comma = rest.find(',');
      if (!ParseInt(rest.substr(0, comma), v[k])) v[k] = 0;
      v[k] = std::clamp(v[k], 0, 255);
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    entries[n] = TSheetRGB{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
  }
  if (count == 0 && !entries.empty()) count = entries.rbegin()->first;
  std::vector<TSheetRGB> palette(static_cast<size_t>(count));
  for (const auto& [n, c] : entries)
    if (n <= count) palette[static_cast<size_t>(n - 1)] = c;
  return palette;
}

int SlotX(int slot) { return kSlotMargin + (slot % kLevelsPerStage) * (kSlotSize + kSlotMargin); }
int SlotY(int slot) { return kSlotMargin + (slot / kLevelsPerStage) * (kSlotSize + kSlotMargin); }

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
    const int ox = sx + (kSlotSize - pitch * pic.Grid.Cols) / 2;
    const int oy = sy + (kSlotSize - pitch * pic.Grid.Rows) / 2;
    for (int r = 0; r < pic.Grid.Rows; ++r)
      for (int c = 0; c < pic.Grid.Cols; ++c) {
        const int v = pic.PaletteNumberAt(r, c);
        TSheetRGB color = kEmptyCell;
        if (v > 0 && static_cast<size_t>(v) <= palette.size()) color = palette[static_cast<size_t>(v - 1)];
        Fill(px, ox + c * pitch, oy + r * pitch, pitch, pitch, color);
      }
  }
  return px;
}

} // namespace contactsheet
