// Picture source and palette parsing and the drawing of the campaign's contact sheet.
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>
#include <charconv>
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
const TSheetRGB kEmptyCell{248, 246, 240};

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

bool ParsePicture(std::string_view text, int paletteSize, TPicture& out, std::string& error) {
  out = TPicture{};
  std::map<char, int> colors;
  bool haveColors = false;
  std::vector<std::string_view> grid;
  int lineNo = 0;
  for (std::string_view raw : SplitLines(text)) {
    ++lineNo;
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with('#') || line.starts_with("title:")) continue;
    if (line.starts_with("colors:")) {
      if (haveColors) {
        error = "line " + std::to_string(lineNo) + ": second colors line";
        return false;
      }
      haveColors = true;
      std::string_view rest = line.substr(7);
      while (!(rest = Trim(rest)).empty()) {
        const size_t sp = rest.find_first_of(" \t");
        const std::string_view tok = rest.substr(0, sp);
        rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp);
        int number = 0;
        if (tok.size() < 3 || tok[1] != '=' || tok[0] == '.' || !ParseInt(tok.substr(2), number)) {
          error = "line " + std::to_string(lineNo) + ": bad colour \"" + std::string(tok) + "\"";
          return false;
        }
        if (number < 1 || number > paletteSize) {
          error = "line " + std::to_string(lineNo) + ": palette number " + std::to_string(number) +
                  " outside 1.." + std::to_string(paletteSize);
          return false;
        }
        if (!colors.emplace(tok[0], number).second) {
          error = "line " + std::to_string(lineNo) + ": colour '" + std::string(1, tok[0]) + "' given twice";
          return false;
        }
      }
      continue;
    }
    if (Trim(line).empty()) continue;
    grid.push_back(line);
  }
  if (colors.empty() || colors.size() > static_cast<size_t>(kMaxColors)) {
    error = "needs 1 to " + std::to_string(kMaxColors) + " colours, has " + std::to_string(colors.size());
    return false;
  }
  if (grid.empty() || grid.size() > static_cast<size_t>(kMaxSide)) {
    error = "needs 1 to " + std::to_string(kMaxSide) + " rows, has " + std::to_string(grid.size());
    return false;
  }
  const size_t cols = grid[0].size();
  if (cols < 1 || cols > static_cast<size_t>(kMaxSide)) {
    error = "needs 1 to " + std::to_string(kMaxSide) + " columns, has " + std::to_string(cols);
    return false;
  }
  out.Rows = static_cast<int>(grid.size());
  out.Cols = static_cast<int>(cols);
  out.Cells.reserve(grid.size() * cols);
  for (size_t r = 0; r < grid.size(); ++r) {
    if (grid[r].size() != cols) {
      error = "grid row " + std::to_string(r + 1) + " has " + std::to_string(grid[r].size()) +
              " cells, the first has " + std::to_string(cols);
      out = TPicture{};
      return false;
    }
    for (const char ch : grid[r]) {
      if (ch == '.') {
        out.Cells.push_back(0);
        continue;
      }
      const auto it = colors.find(ch);
      if (it == colors.end()) {
        error = "grid row " + std::to_string(r + 1) + ": character '" + std::string(1, ch) + "' has no colour";
        out = TPicture{};
        return false;
      }
      out.Cells.push_back(it->second);
    }
  }
  return true;
}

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

int CellPitch(const TPicture& picture) {
  return std::max(1, kPictureArea / std::max({picture.Rows, picture.Cols, 1}));
}

plat::Pixels DrawSheet(const std::vector<std::optional<TPicture>>& slots,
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
    const TPicture& pic = *slots[static_cast<size_t>(i)];
    const int pitch = CellPitch(pic);
    const int ox = sx + (kSlotSize - pitch * pic.Cols) / 2;
    const int oy = sy + (kSlotSize - pitch * pic.Rows) / 2;
    for (int r = 0; r < pic.Rows; ++r)
      for (int c = 0; c < pic.Cols; ++c) {
        const int v = pic.Cells[static_cast<size_t>(r * pic.Cols + c)];
        TSheetRGB color = kEmptyCell;
        if (v > 0 && static_cast<size_t>(v) <= palette.size()) color = palette[static_cast<size_t>(v - 1)];
        Fill(px, ox + c * pitch, oy + r * pitch, pitch, pitch, color);
      }
  }
  return px;
}

} // namespace contactsheet
