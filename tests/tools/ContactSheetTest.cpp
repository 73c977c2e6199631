// Tests of the contact sheet: palette reading, slot drawing, the campaign sources.
#include "tools/contactsheet/ContactSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Files.h"

using namespace contactsheet;

namespace {

std::vector<TSheetRGB> TestPalette() {
  std::vector<TSheetRGB> p(28);
  // Red grows by 9 for each colour, from 0 to 243, so it fits a byte and tells the 28 colours
  // apart.
  for (int i = 0; i < 28; ++i) p[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 9), 10, 20};
  return p;
}

void ExpectPixel(const plat::Pixels& px, int x, int y, TSheetRGB c) {
  const uint8_t* p = px.At(x, y);
  EXPECT_EQ(p[0], c.r) << x << "," << y;
  EXPECT_EQ(p[1], c.g) << x << "," << y;
  EXPECT_EQ(p[2], c.b) << x << "," << y;
}

} // namespace

TEST(ContactSheet, ReadsPalette) {
  const auto palette = SheetPalette(LoadRGBSPalette(TEST_PALETTE));
  ASSERT_EQ(palette.size(), 28u);
  EXPECT_EQ(palette[0].r, 200);
  EXPECT_EQ(palette[0].g, 40);
  EXPECT_EQ(palette[27].b, 160);

  char tmpl[] = "/tmp/sheet-palette-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string damagedFile = dir + "/RGBS.txt";
  // i gives the number of colours, so RGB9 is ignored. 300 and -5 are clamped to 255 and 0, and
  // RGB1 becomes index 0.
  ASSERT_TRUE(plat::SaveText(damagedFile, "RGBS{\n i = 3\n RGB1 = 300, -5, 7\n RGB3 = x\n RGB9 = 1, 2, 3\n junk\n}\n"));
  const auto damaged = SheetPalette(LoadRGBSPalette(damagedFile));
  plat::DeleteFolder(dir);
  ASSERT_EQ(damaged.size(), 3u);
  EXPECT_EQ(damaged[0].r, 255);
  EXPECT_EQ(damaged[0].g, 0);
  EXPECT_EQ(damaged[0].b, 7);
  EXPECT_EQ(damaged[1].r, 0);  // missing entry: black
  EXPECT_EQ(damaged[2].r, 0);  // unreadable entry: black
}

TEST(ContactSheet, DrawsPicturesIntoTheirSlotsAndLeavesMissingOnesBlank) {
  std::vector<std::optional<TVarnelsPicture>> slots(kStages * kLevelsPerStage);
  TVarnelsPicture pic;
  std::vector<std::string> errors;
  // Colour numbers count from 1: a=1 is palette[0], b=28 is palette[27] and c=2 is palette[1].
  ASSERT_TRUE(ParseVarnelsPicture("colors: a=1 b=28 c=2\na.b\n.c.\n", 28, pic, errors));
  slots[7] = pic;  // stage 2, level 2
  const auto palette = TestPalette();
  const plat::Pixels px = DrawSheet(slots, palette);
  // Slot 5 ends the first row and slot 119 is the last one, so the sheet ends one margin beyond
  // them.
  EXPECT_EQ(px.width, SlotX(5) + kSlotSize + kSlotMargin);
  EXPECT_EQ(px.height, SlotY(119) + kSlotSize + kSlotMargin);

  const int pitch = CellPitch(pic);
  EXPECT_EQ(pitch, 50);
  // The picture is centred in its slot: 3 columns and 2 rows at a pitch of 50 take 150 by 100
  // pixels, and half of what remains is the left and top offset.
  const int ox = SlotX(7) + (kSlotSize - 3 * pitch) / 2;
  const int oy = SlotY(7) + (kSlotSize - 2 * pitch) / 2;
  // Pixels are taken from the middle of a cell, away from its edges.
  ExpectPixel(px, ox + pitch / 2, oy + pitch / 2, palette[0]);
  ExpectPixel(px, ox + 2 * pitch + pitch / 2, oy + pitch / 2, palette[27]);
  ExpectPixel(px, ox + pitch + pitch / 2, oy + pitch + pitch / 2, palette[1]);
  // An empty cell differs from both a coloured cell and a blank slot.
  const uint8_t* empty = px.At(ox + pitch + 1, oy + 1);
  const uint8_t* blank = px.At(SlotX(0) + 1, SlotY(0) + 1);
  EXPECT_NE(empty[0], blank[0]);
  // The last slot got no picture, so its middle must have the same colour as the corner of slot 0.
  ExpectPixel(px, SlotX(119) + kSlotSize / 2, SlotY(119) + kSlotSize / 2,
              TSheetRGB{blank[0], blank[1], blank[2]});
}

TEST(ContactSheet, EveryCampaignSourceParses) {
  std::string text;
  const int paletteSize = static_cast<int>(LoadRGBSPalette(TEST_PALETTE).size());
  for (int s = 1; s <= kStages; ++s)
    for (int l = 1; l <= kLevelsPerStage; ++l) {
      const std::string path = std::string(TEST_LEVELS) + "/" + LevelSourceName(s, l);
      // A level without a source file is skipped, so the test covers those that are present.
      if (!plat::FileExists(path)) continue;
      ASSERT_TRUE(plat::LoadText(path, text)) << path;
      TVarnelsPicture pic;
      std::vector<std::string> errors;
      EXPECT_TRUE(ParseVarnelsPicture(text, paletteSize, pic, errors))
          << path << ": " << (errors.empty() ? "" : errors[0]);
    }
}
