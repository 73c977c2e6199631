// "Diary/LevelPics.dat" read defensively: whole files, size 0 records, damaged sizes, files cut
// short, cells beyond the palette and bytes after the last record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/DiaryBook.h"
#include "game/screens/DiaryPictures.h"

namespace {

void Put(std::string& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

// `count` records of 2 x 3 pictures whose cells count up from the record's number.
std::string Records(int count) {
  std::string out;
  for (int k = 0; k < count; ++k) {
    Put(out, 2);
    Put(out, 3);
    for (int c = 0; c < 6; ++c) Put(out, (k + c) % 5);
  }
  return out;
}

TEST(DiaryPicturesTest, DamageEmptiesOnlyWhatCannotBeRead) {
  struct Case {
    const char* name;
    std::string bytes;
    int readRecords;  // records that keep their picture
    int problems;
  };
  std::string zero = Records(3);
  Put(zero, 0);
  Put(zero, 0);  // a size 0 record: skipped, the next follows at once
  zero += Records(DiaryPicturesCount - 4);
  std::string hugeSize = Records(10);
  Put(hugeSize, 2);
  Put(hugeSize, 1 << 30);
  hugeSize += Records(5);
  std::string negative = Records(7);
  Put(negative, -3);
  Put(negative, 4);
  std::string cut = Records(50);
  Put(cut, 10);
  Put(cut, 10);
  Put(cut, 1);  // 1 of 100 cells
  const Case cases[] = {
      {"whole file", Records(DiaryPicturesCount), DiaryPicturesCount, 0},
      {"size 0 record", zero, DiaryPicturesCount - 1, 0},
      {"huge size", hugeSize, 10, 1},
      {"negative size", negative, 7, 1},
      {"cells cut short", cut, 50, 1},
      {"ends between records", Records(30), 30, 1},
      {"ends inside a size", Records(30) + std::string(2, '\1'), 30, 1},
      {"empty file", "", 0, 1},
      {"bytes after the last record", Records(DiaryPicturesCount) + "xyz", DiaryPicturesCount, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> problems;
    const std::vector<TDiaryPicture> pics = ParseLevelPics(c.bytes, 10, problems);
    ASSERT_EQ(pics.size(), static_cast<size_t>(DiaryPicturesCount));
    int read = 0;
    for (const TDiaryPicture& p : pics) read += p.isEmpty() ? 0 : 1;
    EXPECT_EQ(read, c.readRecords);
    EXPECT_EQ(static_cast<int>(problems.size()), c.problems);
    for (const TDiaryPicture& p : pics) {
      if (p.isEmpty()) {
        EXPECT_EQ(DiaryPixScale(p), 0.0f);  // no division by a zero size
        continue;
      }
      EXPECT_EQ(p.Tile.size(), static_cast<size_t>(p.Rows * p.Cols));
    }
  }
}

TEST(DiaryPicturesTest, CellsAreReadRowByRowAndCheckedAgainstThePalette) {
  std::string bytes;
  Put(bytes, 2);
  Put(bytes, 2);
  for (int v : {0, 3, 11, -1}) Put(bytes, v);  // 11 and -1 lie outside a palette of 10
  bytes += Records(DiaryPicturesCount - 1);
  std::vector<std::string> problems;
  const std::vector<TDiaryPicture> pics = ParseLevelPics(bytes, 10, problems);
  EXPECT_EQ(pics[0].At(0, 0), 0);
  EXPECT_EQ(pics[0].At(0, 1), 3);
  EXPECT_EQ(pics[0].At(1, 0), 0);
  EXPECT_EQ(pics[0].At(1, 1), 0);
  EXPECT_EQ(pics[0].At(5, 5), 0);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(pics[1].At(1, 1), 4);  // the next record follows
}

TEST(DiaryPicturesTest, PictureScaleFitsTheButtonBox) {
  TDiaryPicture wide;
  wide.Rows = 10;
  wide.Cols = 15;
  TDiaryPicture square;
  square.Rows = square.Cols = 15;
  TDiaryPicture tall;
  tall.Rows = 17;
  tall.Cols = 5;
  EXPECT_NEAR(DiaryPixScale(wide), 11.33f, 0.01f);
  EXPECT_NEAR(DiaryPixScale(square), 11.33f, 0.01f);
  EXPECT_NEAR(DiaryPixScale(tall), 10.0f, 0.01f);
}

}  // namespace
