/*
 * Saves lists of values to text files, loads them back and compares the results, then feeds the
 * loaders files written by hand, short lines and missing paths. The fixture gives its tests a
 * fresh temporary folder and resets the engine on both sides of each one, which the exact error
 * counts depend on. The last two tests do without it: one touches no file, the other makes and
 * deletes its own folder.
 */
#include "engine/core/files/ValueFiles.h"
#include "engine/core/runtime/TestReset.h"

#include "engine/core/base/Report.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ValueFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/valuefiles-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array. The
    // added slash lets tests append bare file names.
    root_ = std::string(::mkdtemp(tmpl)) + "/";
    ResetEngineCoreForTests();
  }
  void TearDown() override {
    plat::DeleteFolder(root_);
    ResetEngineCoreForTests();
  }
  std::string root_;
};

// The lists hold shared pointers, and comparing those would compare addresses; the texts compare
// the values.
template <typename T>
std::vector<std::string> Texts(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::string> out;
  for (const auto& v : list) out.push_back(v->ToString());
  return out;
}

TEST_F(ValueFilesTest, ListsRoundTrip) {
  TDimList dims = {NewDim(1, 2), NewDim(0.5f, 1, 2, 3), NewDim(1, 2, 3, 4, 0.25f, 5, 6, 7, 8, 1)};
  ASSERT_EQ(SaveDimList(dims, root_ + "dims.txt"), 1);
  EXPECT_EQ(Texts(LoadDimList(root_ + "dims.txt")), Texts(dims));
  std::string text;
  ASSERT_TRUE(plat::LoadText(root_ + "dims.txt", text));
  // Twelve characters are exactly the first entry with its line end, which pins the file format
  // itself and not just the round trip.
  EXPECT_EQ(text.substr(0, 12), "Dim = \"1,2\"\n");

  // The empty array in the middle has to come back as an entry of its own, or the third would move
  // up.
  std::vector<TDimList> arrays = {dims, {}, {NewDim(9, 9)}};
  ASSERT_EQ(SaveDimArrays(arrays, root_ + "arrays.txt"), 1);
  auto back = LoadDimArrays(root_ + "arrays.txt");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(Texts(back[0]), Texts(dims));
  EXPECT_TRUE(back[1].empty());
  EXPECT_EQ(Texts(back[2]), std::vector<std::string>{"9,9"});

  std::vector<std::shared_ptr<TTFR>> keys = {NewTFR(), NewTFR(2, 0.5f, 45, 1, 3, 2)};
  ASSERT_EQ(SaveTFRList(keys, root_ + "tfr.txt"), 1);
  EXPECT_EQ(Texts(LoadTFRList(root_ + "tfr.txt")), Texts(keys));

  std::vector<std::shared_ptr<TRGB>> colors = {NewRGB(255, 128, 0), NewRGB(1, 2, 3, 0.25f, 0.5f, 7)};
  ASSERT_EQ(SaveRGBList(colors, root_ + "rgb.txt"), 1);
  EXPECT_EQ(Texts(LoadRGBList(root_ + "rgb.txt")), Texts(colors));
  EXPECT_EQ(ReportErrorCount(), 0);
}

TEST_F(ValueFilesTest, RectanglesAndErrors) {
  ASSERT_TRUE(plat::SaveText(root_ + "rects.txt", "r = 1, 2.5, 3, 4\nr = 5\n"));
  // A number missing from the line reads as zero, without an error.
  EXPECT_EQ(Texts(LoadDimRects(root_ + "rects.txt")), (std::vector<std::string>{"1,2.50000000,3,4", "5,0"}));
  EXPECT_TRUE(LoadDimList(root_ + "missing.txt").empty());
  EXPECT_EQ(LastReportedError(), "Can't read '" + root_ + "missing.txt' - File not found! ");
  EXPECT_TRUE(LoadDimArrays(root_ + "missing.txt").empty());
  EXPECT_EQ(SaveRGBList({NewRGB()}, root_ + "no/folder/x.txt"), 0);
  // One error each from the two loads of the missing file and the save into a folder that does not
  // exist.
  EXPECT_EQ(ReportErrorCount(), 3);
}

TEST(DimCornersTest, ClockwiseFromTopLeft) {
  // Right is 1 + 10 = 11 and bottom is 2 + 20 = 22; the third number counts the corners from 1 to
  // 4.
  EXPECT_EQ(Texts(DimCorners(1, 2, 10, 20)), (std::vector<std::string>{"1,2,1,0", "11,2,2,0", "11,22,3,0", "1,22,4,0"}));
}

TEST(ValueLinesTest, ValuesAfterTheFirstEqualsSign) {
  char tmpl[] = "/tmp/maths-test-XXXXXX";
  const std::string root = std::string(::mkdtemp(tmpl)) + "/";
  const std::string path = root + "Values.txt";
  ASSERT_TRUE(plat::SaveText(path, "a=1\nb = 2\r\nnoequals\nkey=x=7\nlast=9"));
  // The line without an equals sign is skipped, and so is "last=9", which has no line end. Blanks
  // and the carriage return stay in the value.
  EXPECT_EQ(LoadValueLines(path), (std::vector<std::string>{"1", " 2\r", "x=7"}));
  // The path differs from the file's name in letter case and is still found. "x=7" is no number
  // and gives 0.
  EXPECT_EQ(LoadValueLinesInt(root + "VALUES.TXT"), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(LoadValueLinesFloat(path), (std::vector<float>{1, 2, 0}));
  EXPECT_TRUE(LoadValueLines(root + "missing.txt").empty());
  plat::DeleteFolder(root);
}

} // namespace
