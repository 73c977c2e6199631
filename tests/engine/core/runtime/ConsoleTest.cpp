// The developer console: command dispatch, colour codes and quotes, wrapping and reading
// order, the capped log, messages before the window, ExtractLog, typing and drawing.
#include "engine/core/runtime/Console.h"
#include "engine/core/runtime/TestReset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/base/Report.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/scene/RegVars.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

namespace {

// Gives each test a fresh console with its commands, a predictable text width and a fake save
// dialog. Tests that need the real font or another window size change these afterwards.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/console-test-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    // The commands and the console are set up after the reset, so that they start from a clean
    // engine.
    ResetEngineCoreForTests();
    CreateConsoleCommands();
    InitConsole();
    // Every character 10 pixels wide; a console 1000 pixels wide.
    SetConsoleMeasure([](std::string_view s) { return 10 * static_cast<int>(plat::Utf8Length(s)); });
    // Records each request and answers with what the test has put in dialogPath_ and
    // dialogResult_. The path is filled in even for a cancelled dialog, so a caller that ignores
    // the result would be noticed.
    SetConsoleSaveDialog([this](const std::string& title, const std::string& filter, std::string& path) {
      dialogCalls_.push_back(title + "|" + filter);
      path = dialogPath_;
      return dialogResult_;
    });
    SetWindow(1000, 600, true);
  }
  void TearDown() override {
    ResetEngineCoreForTests();
    // The command table turns the FPS counter on and some tests enable the console; both are put
    // back here so that they don't leak into the next test.
    MainLoop::HideFPS();
    ConsoleEnabled = 0;
    plat::DeleteFolder(root_);
  }
  // Only sets the size and the open flag in OpenedGraphics; no window is opened.
  static void SetWindow(int w, int h, bool open) {
    OpenedGraphics::VirtualAppWidth = w;
    OpenedGraphics::VirtualAppHeight = h;
    OpenedGraphics::GraphicsOpen = open ? 1 : 0;
  }
  // Returns the raw bytes, without the decoding of LoadText, so that tests can check the encoding
  // of a file.
  static std::string Bytes(const std::string& path) {
    std::string s;
    plat::LoadBytes(path, s);
    return s;
  }
  std::string root_;
  std::vector<std::string> dialogCalls_;
  std::string dialogPath_;
  plat::DialogResult dialogResult_ = plat::DialogResult::Cancelled;
};

// Runs each line against a log that holds just "older", so a case shows both what a command adds
// and whether it erases. Lines of blanks leave no echo, and repeated blanks between words shrink
// to one in the echo.
TEST_F(ConsoleTest, CommandDispatchTable) {
  float speed = 1.5f;
  int level = 3;
  int booms = 0;
  RegisterFloatVar(&speed, "Speed");
  RegisterIntVar(&level, "Level");
  // Registered as "Boom", called as "boom" and reported as "BOOM": names are matched without
  // regard to letter case.
  RegisterFunction([&booms] { ++booms; }, "Boom");
  struct Case {
    const char* line;
    const char* log;  // the whole log afterwards; it held "older" before
  };
  const Case cases[] = {
      {"", "older \n"},
      {"   ", "older \n"},
      {"cls", ""},  // the echo is erased too
      {"Cls with words", ""},
      {"fPs 1", ""},
      {"FPS", "older \nFPS \nERROR: Function 'FPS' needs 1  parameters instead of 0 ! \n"},
      {"FPS 1 2", "older \nFPS 1 2 \nERROR: Function 'FPS' needs 1  parameters instead of 2 ! \n"},
      {"bogus  thing", "older \nbogus thing \nERROR: Unknown command \"bogus\" ! \n"},
      {"boom", "older \nboom \nExecuting Registered Function 'BOOM' \n"},
      {"ShowGlobalVars", "older \nShowGlobalVars \nSPEED = 1.50000000 \nLEVEL = 3 \n"},
      {"SetGlobalVar", "older \nSetGlobalVar \nERROR: Missing parameters! Requires: 'GlobalVarName' and 'Value' \n"},
      {"SetGlobalVar Level",
       "older \nSetGlobalVar Level \nERROR: Missing parameters! Requires: 'GlobalVarName' and 'Value' \n"},
      {"SetGlobalVar a b c",
       "older \nSetGlobalVar a b c \nERROR: Too many function parameters! Requires: 'GlobalVarName' and 'Value' \n"},
      {"SetGlobalVar Nope 3", "older \nSetGlobalVar Nope 3 \nERROR: Unknown variable 'Nope'! \n"},
      {"setglobalvar level 7", "older \nsetglobalvar level 7 \nLEVEL = 7 \n"},
  };
  for (const Case& c : cases) {
    // Clearing the lines directly keeps the cases independent without running a command.
    Console::ConsoleLines.clear();
    Console::AddText("older");
    Console::Execute(c.line);
    EXPECT_EQ(Console::GetLogFile(), c.log) << c.line;
  }
  // Set by "fPs 1", the one FPS case with the right number of parameters. Its log ends up empty,
  // as after cls.
  EXPECT_EQ(MainLoop::FPSCounterOn, 1);
  EXPECT_EQ(booms, 1);
  // The cases with missing, extra or unknown parameters leave the variable alone; just the last
  // case writes it, through a name in other letter case.
  EXPECT_EQ(level, 7);
}

// Lists the colour code of each word in a line, in reading order.
std::vector<int> Codes(const TConsoleLine& line) {
  std::vector<int> codes;
  for (const auto& w : line.Words) codes.push_back(w->WordType);
  return codes;
}

TEST_F(ConsoleTest, ColourCodesHoldUntilTheNextAndQuotesEndTheirSpan) {
  Console::Execute("nosuch");
  ASSERT_EQ(Console::ConsoleLines.size(), 2u);
  // Index 0 is the newest line. The echo was added before the error, so it sits at index 1.
  const TConsoleLine& error = *Console::ConsoleLines[0];
  // "ERROR:" 2, the words after it 1, the quoted command 1, the final "!" 2.
  EXPECT_EQ(Codes(error), (std::vector<int>{2, 1, 1, 1, 2}));
  EXPECT_EQ(error.Words[0]->Rgb.r, 150);
  EXPECT_EQ(error.Words[3]->txt, "\"nosuch\"");
  EXPECT_EQ(error.Words[1]->Rgb.g, 50);
  EXPECT_EQ(Codes(*Console::ConsoleLines[1]), (std::vector<int>{0}));  // the echo: black
  EXPECT_EQ(Console::ConsoleLines[1]->Words[0]->Rgb.r, 0);

  struct Case {
    const char* text;
    std::vector<int> codes;
    std::vector<const char*> words;
  };
  // A code colours the words after it until another code or a quote. Quoted words get 1, and the
  // words after the closing quote fall back to 0, not to the earlier colour. "\0" does not switch:
  // "keeps" stays 2. A backslash before something other than a digit is dropped with that whole
  // character, even a two-byte one, while a backslash standing alone remains as text.
  const Case cases[] = {
      {"\\3blue stays \\4green", {3, 3, 4}, {"blue", "stays", "green"}},
      {"\\3a \"quoted words\" after", {3, 1, 1, 0}, {"a", "\"quoted", "words\"", "after"}},
      {"\\5a \"one\" b", {5, 1, 0}, {"a", "\"one\"", "b"}},
      {"\\x not a digit", {0, 0, 0, 0}, {"", "not", "a", "digit"}},
      {"\\ alone \\", {0, 0, 0}, {"\\", "alone", "\\"}},
      {"\\2red \\0keeps", {2, 2}, {"red", "keeps"}},
      {"\\\xC3\xA9t\xC3\xA9", {0}, {"t\xC3\xA9"}},
  };
  for (const Case& c : cases) {
    const auto lines = MakeConsoleLines(c.text);
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_EQ(Codes(*lines[0]), c.codes) << c.text;
    // Checked with ASSERT because the loop below indexes the words by the expected count.
    ASSERT_EQ(lines[0]->Words.size(), c.words.size()) << c.text;
    for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(lines[0]->Words[i]->txt, c.words[i]) << c.text;
  }
  // A code outside the table keeps the white of a new word.
  const auto nine = NewConsoleWord("\\9x", 0);
  EXPECT_EQ(nine->WordType, 9);
  EXPECT_EQ(nine->Rgb.r, 255);
  // One character of 10 pixels: the code is removed before the word is measured.
  EXPECT_EQ(nine->Width, 10);
}

TEST_F(ConsoleTest, WrappingKeepsReadingOrderNewestLineFirst) {
  SetWindow(108, 600, true);  // lines up to 100 pixels: "aaaa bbbb" is 40 + 12 + 40
  Console::AddText("first");
  Console::AddText("aaaa bbbb cccc dddd eeeeeeeeeeeeeeee ff");
  Console::AddText("third");
  // On screen bottom up: third, ff, eee..., cccc dddd, aaaa bbbb, first.
  ASSERT_EQ(Console::ConsoleLines.size(), 6u);
  EXPECT_EQ(Console::ConsoleLines[0]->GetText(), "third \n");
  EXPECT_EQ(Console::ConsoleLines[1]->GetText(), "ff \n");
  EXPECT_EQ(Console::ConsoleLines[2]->GetText(), "eeeeeeeeeeeeeeee \n");  // too wide alone: its own line
  EXPECT_EQ(Console::ConsoleLines[3]->GetText(), "cccc dddd \n");
  // 40 + 12 + 40: the gap counts between words and is not added after the last one.
  EXPECT_EQ(Console::ConsoleLines[3]->Width, 92);
  // The log is written from the back of the list to the front, so the wrapped pieces of a message
  // come out in reading order.
  EXPECT_EQ(Console::GetLogFile(), "first \naaaa bbbb \ncccc dddd \neeeeeeeeeeeeeeee \nff \nthird \n");
}

TEST_F(ConsoleTest, LogKeepsTheNewestLinesOnly) {
  // 25 lines too many push out "line0" to "line24", which leaves "line25" as the oldest.
  const size_t total = Console::MaxLines + 25;
  for (size_t i = 0; i < total; ++i) Console::AddText("line" + std::to_string(i));
  EXPECT_EQ(Console::ConsoleLines.size(), Console::MaxLines);
  EXPECT_EQ(Console::ConsoleLines.front()->GetText(), "line" + std::to_string(total - 1) + " \n");
  EXPECT_EQ(Console::ConsoleLines.back()->GetText(), "line25 \n");
}

TEST_F(ConsoleTest, MessagesBeforeTheWindowReachStandardError) {
  SetWindow(0, 0, false);
  ::testing::internal::CaptureStderr();
  // Standard error gets plain text, so the colour code has to be gone from the output.
  Console::AddError("no \\3window yet");
  ReportWarning("early warning");
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Messages from before the window are not kept for the console to show later.
  EXPECT_TRUE(Console::ConsoleLines.empty());
  EXPECT_EQ(err, "ERROR: no window yet\nWARNING: early warning\n");  // each once

  SetWindow(1000, 600, true);
  ReportError("broken file");
  ReportWarning("odd value");
  EXPECT_EQ(Console::GetLogFile(), "ERROR: broken file \nWARNING: odd value \n");
  // The newest line is the warning; its first word has code 5, where an error's has 2.
  EXPECT_EQ(Console::ConsoleLines[0]->Words[0]->WordType, 5);
}

TEST_F(ConsoleTest, ExtractLogWritesLatin1OrUtf16AndReportsFailure) {
  Console::AddText("caf\xC3\xA9");
  const std::string latin = root_ + "/latin.txt";
  Console::Execute("extractlog " + latin);
  // The accented letter is a single byte in Latin-1. The command is echoed before the log is
  // saved, so the file ends with the very line that wrote it.
  EXPECT_EQ(Bytes(latin), "caf\xE9 \nextractlog " + latin + " \n");

  Console::ConsoleLines.clear();
  Console::AddText("\xE6\x97\xA5");  // above 255: UTF-16LE with its mark
  const std::string wide = root_ + "/with blank.txt";
  // The path contains a blank and is still taken whole, not cut at its first word.
  Console::Execute("ExtractLog " + wide);
  // The length is given because the text holds zero bytes. The 8 bytes are the mark, then the
  // character 65E5, a blank and the line end, two bytes each with the low byte first.
  EXPECT_EQ(Bytes(wide).substr(0, 8), std::string("\xFF\xFE\xE5\x65 \0\n\0", 8));
  std::string back;
  ASSERT_TRUE(plat::LoadText(wide, back));
  EXPECT_EQ(back, "\xE6\x97\xA5 \nExtractLog " + wide + " \n");

  Console::ConsoleLines.clear();
  const std::string bad = root_ + "/missing/log.txt";
  Console::Execute("ExtractLog " + bad);
  EXPECT_EQ(Console::GetLogFile(),
            "ExtractLog " + bad + " \nERROR: Couldn't save log file at location: '" + bad + "' \n");
  // The quoted path is the last word of the message and has a colour code of its own.
  EXPECT_EQ(Console::ConsoleLines[0]->Words.back()->WordType, 3);
  // With a path given, the dialog must not be asked, even when saving fails.
  EXPECT_TRUE(dialogCalls_.empty());
}

TEST_F(ConsoleTest, ExtractLogWithoutPathAsksTheDialog) {
  dialogPath_ = root_ + "/chosen.txt";
  dialogResult_ = plat::DialogResult::Chosen;
  Console::Execute("ExtractLog");
  EXPECT_EQ(Bytes(dialogPath_), "ExtractLog \n");
  ASSERT_EQ(dialogCalls_.size(), 1u);
  EXPECT_EQ(dialogCalls_[0], "Pick location|Text Files:txt;AllFiles:*");

  Console::ConsoleLines.clear();
  dialogPath_ = root_ + "/cancelled.txt";
  dialogResult_ = plat::DialogResult::Cancelled;
  Console::Execute("ExtractLog");
  // The dialog did hand over a path, but a cancelled choice must not write a file.
  EXPECT_FALSE(plat::FileExists(dialogPath_));
  // Cancelling is no error: the log holds the echo and nothing else.
  EXPECT_EQ(Console::GetLogFile(), "ExtractLog \n");

  dialogResult_ = plat::DialogResult::Unavailable;
  Console::Execute("ExtractLog");
  // The log still holds the lines of the cancelled run, so this searches for the message instead
  // of comparing the whole log.
  EXPECT_NE(Console::GetLogFile().find("ERROR: No save-file dialog on this system! Give the path: ExtractLog <path>"),
            std::string::npos)
      << Console::GetLogFile();

  // A path chosen in the dialog fails with the same message as one typed on the command line.
  dialogPath_ = root_ + "/no/folder.txt";
  dialogResult_ = plat::DialogResult::Chosen;
  Console::Execute("ExtractLog");
  EXPECT_NE(Console::GetLogFile().find("Couldn't save log file at location: '" + dialogPath_ + "'"),
            std::string::npos);
}

// Drives the console through posted input events, as a player would. The frame counts below match
// the number of typed characters, one for each Update.
TEST_F(ConsoleTest, TildeOpensAndTypingRunsTheLine) {
  auto press = [](int key) {
    plat::PostInputEvent({plat::InputEvent::KeyDown, key});
    plat::PostInputEvent({plat::InputEvent::KeyUp, key});
  };
  auto type = [](int c) { plat::PostInputEvent({plat::InputEvent::Char, c}); };
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) Console::Update();
  };
  // Without "console.txt" the key does nothing.
  press(plat::Key::Tilde);
  frames(1);
  EXPECT_EQ(Console::ConsoleOpen, 0);

  ConsoleEnabled = 1;
  press(plat::Key::Tilde);
  type('`');  // typed by the same key: flushed
  frames(1);
  EXPECT_EQ(Console::ConsoleOpen, 1);
  EXPECT_EQ(plat::GetChar(), 0);

  type(8);  // Backspace on an empty line
  for (const char c : std::string("fpx")) type(c);
  type(8);
  type(0xE9);
  frames(6);
  // Six characters in six frames: the first Backspace has nothing to remove, "fpx" loses its x,
  // and code 0xE9 is appended as two UTF-8 bytes.
  EXPECT_EQ(Console::ConsoleInput, "fp\xC3\xA9");
  // Has to remove the whole accented letter; dropping one byte would leave broken UTF-8 and the
  // command would not read "fps".
  type(8);
  type('s');
  // Return runs the line and empties the input.
  type(13);
  frames(3);
  EXPECT_EQ(Console::ConsoleInput, "");
  EXPECT_EQ(Console::GetLogFile(), "fps \nERROR: Function 'FPS' needs 1  parameters instead of 0 ! \n");

  // The same key closes the console, and the x typed with it must not turn up in the input.
  press(plat::Key::Tilde);
  type('x');
  frames(2);
  EXPECT_EQ(Console::ConsoleOpen, 0);
  EXPECT_EQ(Console::ConsoleInput, "");
}

// Drawing into the headless surface with the real font.
TEST_F(ConsoleTest, DrawsTheTopHalfOverTheGame) {
  plat::HeadlessDisplay display;
  // The display is a local variable, so the pointer to it is cleared at the end of the test, after
  // the graphics are closed.
  plat::SetHeadlessDisplay(&display);
  ASSERT_TRUE(plat::OpenHeadlessGraphics(320, 240));
  SetWindow(320, 240, true);
  // Takes away the fixture's ten-pixel measure, which would not match the widths of the drawn
  // letters.
  SetConsoleMeasure(nullptr);
  plat::ResetDrawState();
  plat::SetClsColor(0, 0, 0);
  ConsoleEnabled = 1;
  Console::ConsoleInput = std::string(200, 'W');  // only its tail fits
  Console::AddText("\\3WWWWWWWWWW");

  // Returns the colour as 0xRRGGBB, or -1, which equals no colour, when the pixel could not be
  // read.
  auto pixel = [](int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, 1, 1, px));
    return px.size() == 4 ? (px[0] << 16 | px[1] << 8 | px[2]) : -1;
  };
  plat::Cls();
  Console::Draw();  // closed: nothing
  EXPECT_EQ(pixel(160, 60), 0);

  Console::ConsoleOpen = 1;
  // Taken before drawing, to check at the end that the console puts back the alpha and colour it
  // changes.
  const plat::DrawState before = plat::GetDrawState();
  plat::Cls();
  Console::Draw();
  // Ignores the low four bits of each channel: 255 at alpha 0.95 gives about 242, or 0xF2, which
  // still passes.
  auto white = [](int c) { return (c & 0xF0F0F0) == 0xF0F0F0; };  // white at alpha 0.95
  EXPECT_TRUE(white(pixel(0, 0)));       // the frame
  EXPECT_EQ(pixel(300, 100), 0x939393);  // 155 at alpha 0.95 over black
  EXPECT_EQ(pixel(160, 180), 0);         // the lower half stays the game's
  EXPECT_TRUE(white(pixel(160, 104)));   // the separator above the command line
  // Blue text on the command line and on the log line, nothing else in those colours.
  int blueInput = 0, blueLog = 0;
  std::vector<uint8_t> px;
  // Reads the top 120 of 240 rows, the half that the console covers.
  ASSERT_TRUE(plat::GrabPixels(0, 0, 320, 120, px));
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t* p = &px[(y * 320 + x) * 4];
      // Counts clearly blue pixels. The separator is at row 104, so rows from 106 belong to the
      // command line and those above to the log.
      if (p[2] > 200 && p[0] < 100 && p[1] < 100) (y >= 106 ? blueInput : blueLog)++;
    }
  // A count above 20 shows that letters were drawn without depending on their exact shapes.
  EXPECT_GT(blueInput, 20);
  EXPECT_GT(blueLog, 20);
  EXPECT_EQ(plat::GetDrawState().alpha, before.alpha);
  EXPECT_EQ(plat::GetDrawState().r, before.r);

  plat::CloseGraphics();
  plat::SetHeadlessDisplay(nullptr);
}

} // namespace
