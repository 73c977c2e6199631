// Log files: appending, the default log, finishing, failures and the dated line form.
#include "engine/core/base/LogFile.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/LocalTime.h"

namespace {

// Gives each test its own temporary folder, a fixed local time and a reset engine core, since
// DefaultLog and OpenLogs are globals shared by the tests.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/logfile-test-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    plat::SetLocalTimeForTests(&t);
    ResetEngineCoreForTests();
  }
  void TearDown() override {
    // Runs before the folder is deleted and while the time is still fixed.
    ResetEngineCoreForTests();
    plat::SetLocalTimeForTests(nullptr);
    plat::DeleteFolder(root_);
  }
  std::string Read(const std::string& path) {
    std::string s;
    plat::LoadBytes(path, s);
    return s;
  }
  std::string root_;
};

// The line prefix for the time set in SetUp; the two must change together.
constexpr const char* kStamp = "05 Mar 2026-07:08:09 : ";

TEST_F(LogFileTest, StartAppendsToAnExistingFileAndFinishCloses) {
  const std::string path = root_ + "/run.log";
  ASSERT_TRUE(plat::SaveBytesAtomic(path, "older run\n"));
  const TAppLogPtr log = OpenLog(path);
  ASSERT_TRUE(log);
  EXPECT_EQ(DefaultLog, log);
  ASSERT_EQ(OpenLogs.size(), 1u);
  Log("Screen 'Title' opened");
  // Written and flushed at once: readable while the log is open.
  EXPECT_EQ(Read(path), std::string("older run\n") + kStamp + "== LOG STARTED ==\n" + kStamp +
                            "Screen 'Title' opened\n");
  log->Finish();
  EXPECT_TRUE(OpenLogs.empty());
  EXPECT_FALSE(log->IsOpen());
  // After Finish, a further entry and a second Finish write nothing, so the file ends with a
  // single finishing line.
  log->AddEntry("after the end");
  log->Finish();
  EXPECT_EQ(Read(path), std::string("older run\n") + kStamp + "== LOG STARTED ==\n" + kStamp +
                            "Screen 'Title' opened\n" + kStamp + "== LOG FINISHED ==\n");
}

TEST_F(LogFileTest, DefaultLogIsTheFirstAndLogWithoutAnyDoesNothing) {
  Log("nowhere");  // no log at all: nothing happens
  const TAppLogPtr first = OpenLog(root_ + "/a.log");
  const TAppLogPtr second = OpenLog(root_ + "/b.log");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(DefaultLog, first);
  Log("to the default");
  Log("to the second", second);
  EXPECT_NE(Read(root_ + "/a.log").find("to the default"), std::string::npos);
  EXPECT_EQ(Read(root_ + "/a.log").find("to the second"), std::string::npos);
  EXPECT_NE(Read(root_ + "/b.log").find("to the second"), std::string::npos);
  CloseAllLogs();
  EXPECT_TRUE(OpenLogs.empty());
  EXPECT_NE(Read(root_ + "/b.log").find("== LOG FINISHED =="), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedGivesNull) {
  EXPECT_EQ(OpenLog(root_ + "/missing/folder/x.log"), nullptr);
  // A failed open leaves both globals as they were.
  EXPECT_EQ(DefaultLog, nullptr);
  EXPECT_TRUE(OpenLogs.empty());
  TAppLog log;
  log.Url = root_;  // a folder
  EXPECT_EQ(log.Start(), 0);
}

// Month names in the user's locale, not always the classic ones.
struct TestMonths : std::time_put<char> {
  // Replaces just the %b month name and hands other formats to the base class.
  iter_type do_put(iter_type out, std::ios_base& s, char fill, const std::tm* t, char format,
                   char modifier) const override {
    if (format != 'b') return std::time_put<char>::do_put(out, s, fill, t, format, modifier);
    static const char* const names[] = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    for (const char* p = names[t->tm_mon % 12]; *p; ++p) *out++ = *p;
    return out;
  }
};

TEST_F(LogFileTest, DatesFollowTheLocale) {
  const std::tm t = plat::LocalTimeNow();
  EXPECT_EQ(FormatLogLine(t, "x", std::locale::classic()), std::string(kStamp) + "x\n");
  // The locale takes ownership of the facet and deletes it, so there is no delete here.
  const std::locale german(std::locale::classic(), new TestMonths);
  EXPECT_EQ(FormatLogLine(t, "x", german), "05 M\xC3\xA4r 2026-07:08:09 : x\n");

  // The time category comes from the environment; an unusable name falls back to classic.
  const char* old = std::getenv("LC_ALL");
  // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards the old
  // pointer is only tested for null.
  const std::string saved = old ? old : "";
  ::setenv("LC_ALL", "C.UTF-8", 1);
  // A locale mixed from several categories can carry a composite name, hence a search instead of
  // an equality check.
  EXPECT_NE(plat::UserTimeLocale().name().find("C.UTF-8"), std::string::npos)
      << plat::UserTimeLocale().name();
  ::setenv("LC_ALL", "xx_NOWHERE.bogus", 1);
  EXPECT_EQ(plat::UserTimeLocale().name(), "C");
  if (old)
    ::setenv("LC_ALL", saved.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST_F(LogFileTest, LogsWriteEnglishMonthsWhateverTheUserLocale) {
  // A German locale compiled into the test folder stands for the user's.
  const std::string cmd = "localedef -i de_DE -f UTF-8 " + root_ + "/de_DE.UTF-8 >/dev/null 2>&1";
  // The skip leaves the test here, before the environment is touched, so there is nothing to
  // restore.
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE";
  const char* oldAll = std::getenv("LC_ALL");
  const std::string savedAll = oldAll ? oldAll : "";
  ::setenv("LOCPATH", root_.c_str(), 1);
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // The locale works: another program in the same environment writes the German month.
  std::string german;
  if (FILE* date = ::popen("date -d 2026-03-05 +%b", "r")) {
    char buf[32] = {};
    if (std::fgets(buf, sizeof buf, date)) german = buf;
    ::pclose(date);
  }
  // Opened while the German settings are still in force, so a log that took its locale on opening
  // would pick up German.
  const TAppLogPtr log = OpenLog(root_ + "/en.txt");
  ::unsetenv("LOCPATH");
  // The environment is put back before the assertions, since a failing ASSERT returns at once and
  // would leave the German locale to later tests.
  if (oldAll)
    ::setenv("LC_ALL", savedAll.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
  // Shows that the German locale really was active; without it the English month below would prove
  // nothing. fgets keeps the line feed, so it is part of the expected text.
  ASSERT_EQ(german, "M\xC3\xA4r\n");
  ASSERT_TRUE(log);
  log->AddEntry("x");
  log->Finish();
  EXPECT_NE(Read(root_ + "/en.txt").find(std::string(kStamp) + "x\n"), std::string::npos);
}

} // namespace
