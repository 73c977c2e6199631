/*
 * Runs the blocktool program and the data check script as child processes and compares their exit
 * codes and printed text with fixed expectations. Blocktool and CheckData build quoted command
 * lines for Shell, which collects output and exit code in a ToolRun. Standard error is dropped by
 * default, so a test that needs it must redirect it itself or set withStderr.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ToolRun {
  // Stays -1 when the command cannot be started or does not exit normally, for example when a
  // signal ends it.
  int code = -1;
  std::string out;
};

// Runs a command line, returning its exit code and standard output (with or without stderr).
ToolRun Shell(const std::string& command, bool withStderr = false) {
  ToolRun r;
  FILE* p = ::popen((command + (withStderr ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // pclose waits for the command and returns a wait status, not the exit code. Reading to the end
  // first keeps the child from blocking on a full pipe.
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The argument must not hold a single quote, which would end the quoting early.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

ToolRun Blocktool(const std::string& args) { return Shell(Quote(BLOCKTOOL) + " " + args); }

const std::string kFixtures = TEST_FIXTURES;

TEST(Blocktool, DumpsThePlayerExampleAsSevenLines) {
  const ToolRun r = Blocktool("dump " + Quote(kFixtures + "/Player.BlockFile"));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "PLAYER{\n\tname = \"apple\"\n\tpos = 3, 4\n\tITEMS{\n\t}\n}\n\n");
}

TEST(Blocktool, DumpPrintsParseErrorsOnStandardErrorAndFails) {
  const std::string file = kFixtures + "/Errors.BlockFile";
  const ToolRun r = Blocktool("dump " + Quote(file));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "A{\n\tv = 1\n\tw = 1\n\ts = \"text\", 2.50000000\n}\n\n");
  // The order of the redirections matters: standard error goes to the pipe first, then standard
  // output is dropped. The other way round both would be lost.
  const ToolRun errors = Shell("(" + Quote(BLOCKTOOL) + " dump " + Quote(file) + " 2>&1 >/dev/null)");
  EXPECT_EQ(errors.out,
            "ERROR in '" + file + "' (Line 2 Char 16): Coma (',') before data entry!!\n"
            "ERROR in '" + file + "' (Line 3 Char 16): Character '=' found again in the same entry!\n");
}

TEST(Blocktool, DumpWritesTheSavedBytes) {
  char tmpl[] = "/tmp/blocktool-test-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  // A UTF-8 file with a character above 255 is dumped as UTF-16LE with its mark.
  ASSERT_TRUE(plat::SaveBytesAtomic(dir + "wide.txt", "\xEF\xBB\xBFv = \"\xC5\x81\"\n"));
  const ToolRun r = Blocktool("dump " + Quote(dir + "wide.txt"));
  EXPECT_EQ(r.code, 0);
  // The length is given because the text holds zero bytes: 2 for the mark and 9 characters of 2
  // bytes make 20. U+0141 appears as 41 01, low byte first.
  EXPECT_EQ(r.out, std::string("\xFF\xFEv\0 \0=\0 \0\"\0\x41\x01\"\0\n\0\n\0", 20));
  plat::DeleteFolder(dir);
}

TEST(Blocktool, GetsOneValue) {
  const std::string file = Quote(kFixtures + "/Errors.BlockFile");
  // out holds three lines, the value as text, as a whole number and with eight decimals: 2.5 gives
  // 2.5, 2 and 2.50000000.
  struct Case {
    std::string args, out;
  } cases[] = {
      {"a::s 1", "2.5\n2\n2.50000000\n"},
      {"A::S 0", "text\n0\n0.00000000\n"},
      {"a::v 0", "1\n1\n1.00000000\n"},
      {"a::missing 0", "\n0\n0.00000000\n"},
      {"nothing::v 3", "\n0\n0.00000000\n"},
  };
  for (const auto& c : cases) {
    const ToolRun r = Blocktool("get " + file + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args;
    // The load's parse-error lines come first.
    ASSERT_GE(r.out.size(), c.out.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.out.size()), c.out) << c.args;
  }
}

TEST(Blocktool, RejectsBadUseAndUnreadableFiles) {
  EXPECT_EQ(Blocktool("").code, 2);
  EXPECT_EQ(Blocktool("dump").code, 2);
  EXPECT_EQ(Blocktool("frob x").code, 2);
  EXPECT_EQ(Blocktool("get x a").code, 2);
  EXPECT_EQ(Blocktool("get " + Quote(kFixtures + "/Player.BlockFile") + " player::pos 1x").code, 2);
  const ToolRun missing = Blocktool("dump /nonexistent/file.BlockFile");
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "\n");
  EXPECT_EQ(Blocktool("get /nonexistent/file a 0").code, 1);
}

ToolRun CheckData(const std::string& folder) {
  // CMake needs the -D values before -P, or the script does not see them.
  return Shell(Quote(CMAKE_COMMAND) + " -DBLOCKTOOL=" + Quote(BLOCKTOOL) + " -DDATA=" + Quote(folder) +
               " -DPATTERNS=" + Quote(BLOCKFILE_PATTERNS) + " -P " + Quote(CHECK_DATA_SCRIPT),
               true);
}

TEST(Blocktool, DataCheckFailsOnAParseError) {
  // Only files named as block files are checked: Notes.txt is not one.
  const ToolRun good = CheckData(kFixtures + "/data");
  EXPECT_EQ(good.code, 0) << good.out;
  EXPECT_NE(good.out.find("Checked 1 block files"), std::string::npos) << good.out;
  const ToolRun bad = CheckData(kFixtures + "/baddata");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.out.find("Sub/broken.gameobject"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("broken.gameobject' (Line 2"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("Checked 2 block files"), std::string::npos) << bad.out;
}

} // namespace
