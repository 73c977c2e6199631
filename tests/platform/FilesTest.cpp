/*
 * Runs the file functions against a real temporary folder and compares the bytes, modes and folder
 * listings they leave behind. The fixture makes a new folder for each of its tests, which often
 * plant files with plain streams or system calls so that the starting state does not rest on the
 * code under test. The listings are compared whole, so a leftover temporary file fails a test as
 * surely as a missing one. The expected spellings need a file system that tells upper from lower
 * case. The UTF-8 test at the end works on strings alone and needs no folder.
 */
#include "platform/Files.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// The root path ends in a slash, so tests append names to it directly. TearDown deletes the folder
// with all that a test left in it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/files-test-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    root_ += "/";
  }
  void TearDown() override { plat::DeleteFolder(root_); }
  // The parent folder must already exist. An existing file is emptied and rewritten in place,
  // which keeps its mode.
  void Write(const std::string& rel, const std::string& bytes) {
    std::ofstream(root_ + rel, std::ios::binary) << bytes;
  }
  std::string root_;
};

TEST_F(FilesTest, ResolvesEveryComponentIgnoringCase) {
  ASSERT_TRUE(plat::CreateFolders(root_ + "Local/En/txt"));
  Write("Local/En/txt/Tips.TXT", "x");
  // Every part below the root is spelled in another case than on disk, and the result must carry
  // the spelling on disk.
  EXPECT_EQ(plat::ResolvePathCase(root_ + "local/en/TXT/tips.txt"), root_ + "Local/En/txt/Tips.TXT");
  EXPECT_TRUE(plat::FileExists(root_ + "LOCAL/en/txt/TIPS.txt"));
  EXPECT_TRUE(plat::FolderExists(root_ + "local/EN"));
  // A missing last part keeps its spelling under the resolved folders.
  EXPECT_EQ(plat::ResolvePathCase(root_ + "local/en/New.txt"), root_ + "Local/En/New.txt");
  EXPECT_EQ(plat::GetFileType(root_ + "nothing/here"), plat::FileType::None);
}

TEST_F(FilesTest, DecodesByteOrderMarksAndLatin1) {
  // Cases with zero bytes give their length, since a plain literal would end at the first zero.
  // Some literals are split after a hex escape because a following A would be read as one more hex
  // digit.
  struct Case {
    std::string bytes, utf8;
  } cases[] = {
      {"plain \xE9", "plain \xC3\xA9"},                 // Latin-1 without a mark
      {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 mark
      {std::string("\xFF\xFE" "A\0\x42\x01", 6), "A\xC5\x82"},  // UTF-16LE
      {std::string("\xFE\xFF\0A\x01\x42", 6), "A\xC5\x82"},     // UTF-16BE
      {std::string("\xFF\xFE" "=\xD8\0\xDE", 6), "\xF0\x9F\x98\x80"},  // surrogate pair
      {"", ""},
  };
  // In the surrogate case the bytes 3D D8 00 DE are the units D83D and DE00, which join to
  // U+1F600, four bytes in UTF-8.
  for (const auto& c : cases) EXPECT_EQ(plat::DecodeText(c.bytes), c.utf8);
}

TEST_F(FilesTest, SavesLatin1OrUtf16AndReadsBack) {
  const std::string latin = "caf\xC3\xA9 \xC3\xBF";  // all <= 255
  ASSERT_TRUE(plat::SaveText(root_ + "a.txt", latin));
  std::string raw;
  ASSERT_TRUE(plat::LoadBytes(root_ + "a.txt", raw));
  // Each character up to 255 is stored as one byte without a mark: C3 A9 becomes E9 and C3 BF
  // becomes FF.
  EXPECT_EQ(raw, "caf\xE9 \xFF");

  const std::string wide = "x\xC5\x82\xF0\x9F\x98\x80";  // needs UTF-16
  ASSERT_TRUE(plat::SaveText(root_ + "b.txt", wide));
  ASSERT_TRUE(plat::LoadBytes(root_ + "b.txt", raw));
  // One character above 255 turns the whole file into UTF-16, led by the little-endian mark.
  EXPECT_EQ(raw.substr(0, 2), "\xFF\xFE");
  std::string back;
  ASSERT_TRUE(plat::LoadText(root_ + "b.txt", back));
  EXPECT_EQ(back, wide);

  // Latin-1 text that begins like a byte-order mark still reads back as written.
  for (const std::string text : {"\xC3\xBF\xC3\xBExy", "\xC3\xBE\xC3\xBF", "\xC3\xAF\xC2\xBB\xC2\xBFz"}) {
    // Stored as plain Latin-1, the first text would begin with the bytes FF FE and be loaded as
    // UTF-16, and the third would begin with the UTF-8 mark.
    ASSERT_TRUE(plat::SaveText(root_ + "c.txt", text));
    ASSERT_TRUE(plat::LoadText(root_ + "c.txt", back));
    EXPECT_EQ(back, text);
  }
}

TEST_F(FilesTest, AtomicSaveReplacesAndLeavesNoTemporaries) {
  Write("s.txt", "old");
  ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "S.TXT", "new"));  // existing file of other case
  std::string raw;
  ASSERT_TRUE(plat::LoadBytes(root_ + "s.txt", raw));
  EXPECT_EQ(raw, "new");
  // One entry in its old spelling shows that the save found the existing file, added no second one
  // and removed its temporary.
  EXPECT_EQ(plat::ListFolder(root_), std::vector<std::string>{"s.txt"});
  // A missing folder fails and creates nothing.
  EXPECT_FALSE(plat::SaveBytesAtomic(root_ + "missing/x.txt", "y"));
  EXPECT_FALSE(plat::LoadBytes(root_ + "missing/x.txt", raw));
  // The buffer still held the earlier contents, so a failed load must empty it.
  EXPECT_TRUE(raw.empty());
  EXPECT_FALSE(plat::LoadBytes(root_, raw));  // a folder is not a file
}

TEST_F(FilesTest, AtomicSaveKeepsTheModeAndWritesThroughLinks) {
  std::string raw;
  // A save that replaces the file with a new one would lose these permissions unless it carried
  // them over. The group-writable case matters because a common umask removes that bit from new
  // files.
  const struct {
    const char* name;
    mode_t mode;
  } modes[] = {{"private", 0600}, {"read-only for others", 0644}, {"group-writable", 0660}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.name);
    Write("Settings.txt", "old");
    ASSERT_EQ(::chmod((root_ + "Settings.txt").c_str(), m.mode), 0);
    ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "Settings.txt", "new"));
    struct stat st;
    ASSERT_EQ(::stat((root_ + "Settings.txt").c_str(), &st), 0);
    // The mask drops the file type bits, which stat returns in the same field.
    EXPECT_EQ(st.st_mode & 07777, m.mode);
  }
  // A link (relative, through a second link) stays a link; the file it names gets the bytes.
  ASSERT_TRUE(plat::CreateFolders(root_ + "real"));
  Write("real/target.txt", "old");
  // A relative target counts from the folder of the link, not from the working directory of the
  // test.
  ASSERT_EQ(::symlink("real/target.txt", (root_ + "hop").c_str()), 0);
  ASSERT_EQ(::symlink((root_ + "hop").c_str(), (root_ + "link.txt").c_str()), 0);
  ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "link.txt", "through"));
  struct stat st;
  // lstat looks at the link itself, where stat would follow it and hide that the link had been
  // replaced by a file.
  ASSERT_EQ(::lstat((root_ + "link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_TRUE(plat::LoadBytes(root_ + "real/target.txt", raw));
  EXPECT_EQ(raw, "through");
  EXPECT_EQ(plat::ListFolder(root_ + "real"), std::vector<std::string>{"target.txt"});
}

TEST_F(FilesTest, AtomicSaveRemovesItsOwnStaleTemporaries) {
  // Left by saves killed half-way: old ones of this target go, a fresh one (a save that may be
  // running) and files of other names stay.
  const char* names[] = {"s.txt.tmp-abc123", "s.txt.tmp-ZZZZZZ", "s.txt.tmp-fresh1", "s.txt.tmp-toolong7",
                         "other.txt.tmp-abc123", "s.txt.bad"};
  for (const char* n : names) Write(n, "partial");
  // The two entries are the access and modification times, both an hour back. The fresh1 file is
  // left out of the loop below, so it keeps the present time.
  const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  for (const char* n : {"s.txt.tmp-abc123", "s.txt.tmp-ZZZZZZ", "s.txt.tmp-toolong7", "other.txt.tmp-abc123", "s.txt.bad"})
    ASSERT_EQ(::utimensat(AT_FDCWD, (root_ + n).c_str(), old, 0), 0);
  ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "s.txt", "new"));
  // Only the two old files with a six-character ending are gone. The toolong7 file is just as old
  // but has eight characters there, so it is not taken for a temporary of this target.
  EXPECT_EQ(plat::ListFolder(root_), (std::vector<std::string>{"other.txt.tmp-abc123", "s.txt", "s.txt.bad",
                                                                "s.txt.tmp-fresh1", "s.txt.tmp-toolong7"}));
}

TEST_F(FilesTest, SaveKeepingBackupMakesTheOldFileTheBackup) {
  // No old file: no backup.
  ASSERT_TRUE(plat::SaveBytesAtomicKeepingBackup(root_ + "p.txt", "one", root_ + "p.txt.bak"));
  EXPECT_EQ(plat::ListFolder(root_), std::vector<std::string>{"p.txt"});
  // Only one older state is kept: this save moves "one" to the backup, and the next replaces it
  // there with "two".
  ASSERT_TRUE(plat::SaveBytesAtomicKeepingBackup(root_ + "p.txt", "two", root_ + "p.txt.bak"));
  ASSERT_TRUE(plat::SaveBytesAtomicKeepingBackup(root_ + "p.txt", "three", root_ + "p.txt.bak"));
  std::string raw, bak;
  ASSERT_TRUE(plat::LoadBytes(root_ + "p.txt", raw));
  ASSERT_TRUE(plat::LoadBytes(root_ + "p.txt.bak", bak));
  EXPECT_EQ(raw, "three");
  EXPECT_EQ(bak, "two");
  EXPECT_EQ(plat::ListFolder(root_), (std::vector<std::string>{"p.txt", "p.txt.bak"}));
  // A failed save changes nothing.
  EXPECT_FALSE(plat::SaveBytesAtomicKeepingBackup(root_ + "missing/p.txt", "x", root_ + "missing/p.txt.bak"));
  // The source is found although its case differs from the name on disk.
  ASSERT_TRUE(plat::RenameFile(root_ + "P.TXT", root_ + "q.txt"));
  EXPECT_FALSE(plat::FileExists(root_ + "p.txt"));
  EXPECT_TRUE(plat::FileExists(root_ + "q.txt"));
}

TEST(Utf8Test, MalformedBytesSurviveAsLatin1) {
  // FF can never occur in UTF-8, so it is taken as the single character U+00FF and decoding goes
  // on with the next byte.
  EXPECT_EQ(plat::Utf8ToCodePoints("a\xFF" "b"), (std::u32string{U'a', 0xFF, U'b'}));
  EXPECT_EQ(plat::Utf8Length("\xC3\xA9x"), 2u);
  // Offsets turn a character index into a byte index: character 1 starts at byte 2, after the two
  // bytes of the first.
  EXPECT_EQ(plat::Utf8Offset("\xC3\xA9x", 1), 2u);
  // The second character is U+0142, which has no Latin-1 byte and becomes a question mark.
  EXPECT_EQ(plat::Utf8ToLatin1("\xC3\xA9\xC5\x82"), "\xE9?");
  EXPECT_TRUE(plat::EqualsIgnoreCase("Level-1", "LEVEL-1"));
  EXPECT_FALSE(plat::EqualsIgnoreCase("a", "ab"));
}

} // namespace
