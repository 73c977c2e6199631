/*
 * Checks reading through addresses of the form "zip::archive//entry". The splitting is tested as
 * plain text, the loading against a fixture archive. Damaged copies of that archive, written to a
 * temporary folder, must make the loads report failure.
 */
#include "platform/Files.h"
#include "platform/Zip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kArchive = std::string(TEST_FIXTURES) + "/zip/Music.AppData";

TEST(ZipTest, SplitsUrlsWithEitherPrefix) {
  struct Case {
    const char* url;
    bool ok;
    const char* archive;
    const char* entry;
  } cases[] = {
      {"zip::DataFolder/Music.AppData//a.ogg", true, "DataFolder/Music.AppData", "a.ogg"},
      {"Zip::DataFolder/Music.pak//sub/b.ogg", true, "DataFolder/Music.pak", "sub/b.ogg"},
      {"ZIP::x.zip//y", true, "x.zip", "y"},
      {"DataFolder/Music/a.ogg", false, "", ""},
      {"zip::nothing-separates", false, "", ""},
      {"zip:://a.ogg", false, "", ""},
      {"zip::x.zip//", false, "", ""},
  };
  // A refused address must leave both parts empty. An empty archive or entry name is refused just
  // like a missing separator.
  for (const Case& c : cases) {
    std::string archive, entry;
    EXPECT_EQ(plat::SplitZipUrl(c.url, archive, entry), c.ok) << c.url;
    EXPECT_EQ(archive, c.archive) << c.url;
    EXPECT_EQ(entry, c.entry) << c.url;
  }
}

TEST(ZipTest, ReadsEntriesIgnoringCase) {
  std::string bytes;
  ASSERT_TRUE(plat::LoadUrlBytes("zip::" + kArchive + "//tunes/THEME.txt", bytes));
  EXPECT_EQ(bytes.substr(0, 10), "hello zip\n");
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_TRUE(plat::ZipEntryExists("Zip::" + kArchive + "//A.OGG"));
  EXPECT_FALSE(plat::ZipEntryExists("zip::" + kArchive + "//missing.ogg"));
  // Plain paths read the file on disk.
  ASSERT_TRUE(plat::LoadUrlBytes(kArchive, bytes));
  EXPECT_EQ(bytes.substr(0, 2), "PK");
}

TEST(ZipTest, DamagedOrMissingArchivesReadNothing) {
  char tmpl[] = "/tmp/zip-test-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  std::string whole;
  ASSERT_TRUE(plat::LoadBytes(kArchive, whole));
  // A zip file keeps its directory of entries at the end, so half a file has lost it.
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "/cut.zip", whole.substr(0, whole.size() / 2)));
  std::string flipped = whole;
  flipped[50] ^= 0x55;  // inside the first entry's compressed data
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "/flipped.zip", flipped));

  // Starts with old text to show that a failed load empties the output instead of leaving it as it
  // was.
  std::string out = "stale";
  EXPECT_FALSE(plat::LoadZipEntry("zip::" + dir + "/cut.zip//a.ogg", out));
  EXPECT_TRUE(out.empty());
  // The directory is intact in this copy, so the entry can still be found; the failure has to come
  // from unpacking or checking its data.
  EXPECT_FALSE(plat::LoadZipEntry("zip::" + dir + "/flipped.zip//Tunes/Theme.txt", out));
  EXPECT_FALSE(plat::LoadZipEntry("zip::" + dir + "/none.zip//a.ogg", out));
  EXPECT_FALSE(plat::LoadUrlText("zip::" + dir + "/none.zip//a.ogg", out));
  plat::DeleteFolder(dir);
}

} // namespace
