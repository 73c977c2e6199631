// The input feed that end-to-end tests type into the console with: parsing and pacing.
#include "engine/core/runtime/InputFeed.h"

#include <gtest/gtest.h>

#include "engine/core/base/Report.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Input.h"

namespace {

TEST(ConsoleInputFeedTest, ParsesEventsAndReportsOtherLines) {
  ResetReportsForTests();
  // Comments, blank lines and both kinds of line end are accepted silently; the text step keeps
  // its inner blank and its UTF-8 bytes.
  const auto steps = ParseInputFeed(
      "# a comment\r\nkey 192\n\nwait 2\ntext Set x\xC3\xA9\nchar 13\nKEY 300\nkey\nwait -1\nchar 12345678\njump 3\nkey 9x");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, TInputFeedStep::Key);
  EXPECT_EQ(steps[0].code, 192);
  EXPECT_EQ(steps[1].kind, TInputFeedStep::Wait);
  EXPECT_EQ(steps[1].code, 2);
  EXPECT_EQ(steps[2].kind, TInputFeedStep::Text);
  EXPECT_EQ(steps[2].text, "Set x\xC3\xA9");
  EXPECT_EQ(steps[3].kind, TInputFeedStep::Char);
  // One for each of the last six lines: a code too large, a missing code, a negative wait, a
  // character out of range, an unknown word and trailing letters after a number.
  EXPECT_EQ(ReportWarningCount(), 6);
  // Comments and blank lines count towards the line number, so it matches what an editor shows.
  EXPECT_EQ(LastReportedWarning(), "Input feed line 12 not understood: 'key 9x'");
  ResetReportsForTests();
}

TEST(ConsoleInputFeedTest, PostsEventsFrameByFrame) {
  plat::ResetInputForTests();
  TInputFeed feed(ParseInputFeed("key 192\nwait 2\ntext ab\nchar 13\n"));
  feed.Step();
  // A key step posts the press and the release together: the hit is counted, yet the key is no
  // longer down.
  EXPECT_EQ(plat::KeyHit(plat::Key::Tilde), 1);
  EXPECT_FALSE(plat::KeyDown(plat::Key::Tilde));
  EXPECT_EQ(plat::GetChar(), 0);
  // "wait 2" holds the text back during the second and third steps; the fourth posts everything
  // that is left at once.
  feed.Step();
  feed.Step();
  EXPECT_EQ(plat::GetChar(), 0);
  EXPECT_FALSE(feed.Done());
  feed.Step();
  EXPECT_TRUE(feed.Done());
  EXPECT_EQ(plat::GetChar(), 'a');
  EXPECT_EQ(plat::GetChar(), 'b');
  EXPECT_EQ(plat::GetChar(), 13);
  feed.Step();  // nothing left
  EXPECT_EQ(plat::GetChar(), 0);
  plat::ResetInputForTests();
}

TEST(ConsoleInputFeedTest, HeldKeysStayDownUntilReleased) {
  ResetReportsForTests();
  plat::ResetInputForTests();
  TInputFeed feed(ParseInputFeed("hold 121\nwait 2\nrelease 121\nhold 0\nrelease 999\n"));
  // Codes 0 and 999 are refused while parsing, so the feed holds only the first three steps.
  EXPECT_EQ(ReportWarningCount(), 2);
  feed.Step();
  EXPECT_TRUE(plat::KeyDown(plat::Key::F10));
  feed.Step();
  feed.Step();
  EXPECT_TRUE(plat::KeyDown(plat::Key::F10));
  feed.Step();
  EXPECT_FALSE(plat::KeyDown(plat::Key::F10));
  EXPECT_TRUE(feed.Done());
  plat::ResetInputForTests();
  ResetReportsForTests();
}

TEST(ConsoleInputFeedTest, ScreenStepsWaitForTheirScreen) {
  ResetReportsForTests();
  ResetScreensForTests();
  plat::ResetInputForTests();
  TInputFeed feed(ParseInputFeed("screen Title\nkey 65\nscreen Nowhere\nkey 66\nscreen\n"));
  EXPECT_EQ(ReportWarningCount(), 1);  // a screen step needs a name
  // No screen is current yet, so the key behind the screen step must not be posted.
  for (int i = 0; i < 5; ++i) feed.Step();
  EXPECT_EQ(plat::KeyHit(65), 0);
  auto title = std::make_shared<TAppScreen>();
  // The feed asks for "Title"; letter case does not matter in the match.
  title->Name = "TITLE";
  CurrScreen = title;
  feed.Step();
  EXPECT_EQ(plat::KeyHit(65), 1);
  // A screen that never comes: the feed goes on after its limit, with a warning.
  for (int i = 1; i < kScreenWaitFrames; ++i) feed.Step();
  EXPECT_EQ(plat::KeyHit(66), 0);
  feed.Step();
  EXPECT_EQ(plat::KeyHit(66), 1);
  EXPECT_TRUE(feed.Done());
  EXPECT_EQ(ReportWarningCount(), 2);
  ResetScreensForTests();
  plat::ResetInputForTests();
  ResetReportsForTests();
}

TEST(ConsoleInputFeedTest, PointerStepsParseAndBadOnesAreReported) {
  ResetReportsForTests();
  const auto steps = ParseInputFeed("move 640 360\ndown 1\nup 1\nmove 5\nmove -1 4\nmove 1 2 3\ndown 4\nup 0\n");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, TInputFeedStep::Move);
  EXPECT_EQ(steps[0].x, 640);
  EXPECT_EQ(steps[0].y, 360);
  EXPECT_EQ(steps[1].kind, TInputFeedStep::ButtonDown);
  EXPECT_EQ(steps[1].code, 1);
  EXPECT_EQ(steps[2].kind, TInputFeedStep::ButtonUp);
  // The refused lines are a move with one number, a negative one, one with three numbers, and
  // buttons 4 and 0.
  EXPECT_EQ(ReportWarningCount(), 5);
  ResetReportsForTests();
  // A press and a release reach the input state.
  plat::ResetInputForTests();
  TInputFeed feed(ParseInputFeed("down 1\nwait 1\nup 1\n"));
  feed.Step();
  EXPECT_TRUE(plat::MouseDown(1));
  EXPECT_EQ(plat::MouseHit(1), 1);
  feed.Step();
  feed.Step();
  EXPECT_FALSE(plat::MouseDown(1));
  plat::ResetInputForTests();
}

} // namespace
