// The developer console: command line, built-in commands, coloured and wrapped log lines,
// drawing over the top half of the window.
#include "engine/core/runtime/Console.h"
#include "engine/core/base/Convert.h"

#include <cstdio>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/InputFeed.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/scene/RegVars.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

// Runs the console: typed characters collect in an input line, Enter executes it as a command or
// registered function, and messages go into a log of coloured, wrapped lines. A message is split
// into words, which take their colour from a code or from the word before, and the words are
// packed into lines by width. The log keeps its newest line at the front. InitConsole connects
// this to the main loop and to engine reports; the command list is filled separately by
// CreateConsoleCommands.
int Console::ConsoleOpen = 0;
std::string Console::ConsoleInput;
std::vector<TConsoleFunctionPtr> Console::ConsoleCommands;
std::deque<TConsoleLinePtr> Console::ConsoleLines;
int Console::ConsoleWordGap = 12;

namespace {

// While these two are empty, the console font measures the text and the platform's dialog asks for
// the path.
TConsoleMeasure Measure;
TConsoleSaveDialog SaveDialog;
bool CursorShown = false;
// AppMilliSecs value from which the cursor may flip again.
int CursorFlipTime = 0;
float CursorX = 0;

plat::ImageFontPtr ConsoleFont() {
  // Loaded once, on the first call. If that fails, the null pointer is kept and later calls use
  // the default font without trying again.
  static plat::ImageFontPtr font = plat::LoadImageFont(plat::kDefaultFontUrl, ConsoleFontSize);
  return font ? font : plat::DefaultFont();
}

// The words of a message without their colour codes, for standard error.
std::string PlainText(const std::string& text) {
  std::string out;
  for (const std::string& piece : Explode(text, " ")) {
    if (TrimText(piece).empty()) continue;
    TConsoleWord w;
    // Strips the code without measuring the word, so this also works before the graphics are open.
    w.SetText(piece);
    if (!out.empty()) out += ' ';
    out += w.txt;
  }
  return out;
}

// Adds the message; `onStderr`: it has been written to standard error already.
void AddMessage(const std::string& text, bool onStderr) {
  if (TrimText(text).empty()) return;
  if (!IsGraphicsOpen()) {
    // Nothing can be measured yet: the message goes to standard error instead of being lost.
    if (!onStderr) std::fprintf(stderr, "%s\n", PlainText(text).c_str());
    return;
  }
  // Pushing the wrapped lines in reading order leaves the last one at index 0. DrawLog starts
  // there and goes upwards, so the message reads from top to bottom. Beyond MaxLines the oldest
  // lines are dropped from the back.
  for (const TConsoleLinePtr& line : MakeConsoleLines(text)) Console::ConsoleLines.push_front(line);
  while (Console::ConsoleLines.size() > Console::MaxLines) Console::ConsoleLines.pop_back();
}

// The smallest code-point index from which the rest of the text is at most `width` wide; 0
// when all of it fits; the last index when not even the last character fits.
size_t VisibleTailStart(const std::string& text, int width) {
  const size_t n = plat::Utf8Length(text);
  // Drops one code point at a time from the left: 13 characters of 10 pixels in a width of 100
  // give 3, which leaves ten characters.
  for (size_t i = 0; i < n; ++i)
    if (ConsoleTextWidth(std::string_view(text).substr(plat::Utf8Offset(text, i))) <= width) return i;
  return n ? n - 1 : 0;
}

void SaveLog(const std::string& path) {
  if (!plat::SaveText(path, Console::GetLogFile()))
    Console::AddError("Couldn't save log file at location: \\3'" + path + "'");
}

} // namespace

// --- Commands ---

int TConsoleFunction::Execute(const std::vector<std::string>&) { return 0; }

void TConsoleFunction::Error_ParametersDifference(int given, int needed) const {
  // A code directly before a number colours that number. The lone "\2" is a word without text
  // whose colour the following words take over.
  Console::AddError("Function '" + Name + "' needs \\3" + std::to_string(needed) + " \\2 parameters instead of \\3" +
                    std::to_string(given) + " \\2!");
}

int TConsole_Cls::Execute(const std::vector<std::string>&) {
  // Execute has already logged the typed command, so that line disappears as well.
  Console::ConsoleLines.clear();
  return 1;
}

int TConsole_FPS::Execute(const std::vector<std::string>& params) {
  if (params.size() != 1) {
    Error_ParametersDifference(static_cast<int>(params.size()), 1);
    return 0;
  }
  MainLoop::ShowFPS();
  Console::ConsoleLines.clear();
  return 1;
}

int TConsole_ShowGlobalVars::Execute(const std::vector<std::string>&) {
  const std::vector<TRegVarPtr> vars = RegisteredVariables();
  for (const TRegVarPtr& v : vars)
    if (v) Console::AddText("\\3" + v->name + " \\4= \\1" + v->GetValueString());
  return 1;
}

int TConsole_ExtractLog::Execute(const std::vector<std::string>& params) {
  if (!params.empty()) {
    // The rest of the line is the path, so a path with blanks stays whole.
    SaveLog(JoinList(params, " "));
    // Tells that a path was given; a failed save is reported by SaveLog and does not change the
    // result.
    return 1;
  }
  std::string path;
  const plat::DialogResult result =
      SaveDialog ? SaveDialog("Pick location", "Text Files:txt;AllFiles:*", path)
                 : plat::SaveFileDialog("Pick location", "Text Files:txt;AllFiles:*", path);
  switch (result) {
    case plat::DialogResult::Chosen:
      SaveLog(path);
      return 1;
    case plat::DialogResult::Cancelled:
      return 0;
    // Leaves the switch to reach the hint below, while a cancelled dialog ends without a message.
    case plat::DialogResult::Unavailable:
      break;
  }
  Console::AddError("No save-file dialog on this system! Give the path: \\3ExtractLog <path>");
  return 0;
}

int TConsole_SetGlobalVar::Execute(const std::vector<std::string>& params) {
  if (params.size() < 2) {
    Console::AddError("Missing parameters! Requires: 'GlobalVarName' and 'Value'");
    return 0;
  }
  // Parameters are split at blanks, so a value with a blank in it counts as several and is
  // refused.
  if (params.size() > 2) {
    Console::AddError("Too many function parameters! Requires: 'GlobalVarName' and 'Value'");
    return 0;
  }
  const TRegVarPtr var = FindRegisteredVar(params[0]);
  if (!var) {
    Console::AddError("Unknown variable '" + params[0] + "'!");
    return 0;
  }
  var->SetValue(params[1]);
  // Printed after the assignment, so the log shows the variable as it is now.
  Console::AddText(var->ToString());
  return 1;
}

void CreateConsoleCommands() {
  // Replaces the whole list: a second call makes no duplicates, but commands added in between are
  // gone.
  Console::ConsoleCommands = {std::make_shared<TConsole_Cls>(), std::make_shared<TConsole_FPS>(),
                              std::make_shared<TConsole_ShowGlobalVars>(), std::make_shared<TConsole_ExtractLog>(),
                              std::make_shared<TConsole_SetGlobalVar>()};
}

// --- Words and lines ---

void TConsoleWord::SetText(const std::string& text) {
  // A lone backslash is too short for a code and stays ordinary text.
  if (text.size() > 1 && text[0] == '\\') {
    // The code is the digit after the backslash; the word starts after it.
    const size_t third = plat::Utf8Offset(text, 2);
    const char code = text[1];
    // "\3Hello" gives type 3 and the text "Hello". A character that is no digit is removed too and
    // gives type 0.
    WordType = code >= '0' && code <= '9' ? code - '0' : 0;
    txt = text.substr(third);
    CheckColor();
  } else if (!text.empty() && text[0] == '"') {
    // An opening quote acts like code 1, but the quote itself stays in the text.
    WordType = 1;
    txt = text;
    CheckColor();
  } else {
    txt = text;
  }
}

void TConsoleWord::CheckColor() {
  static const int colors[6][3] = {{0, 0, 0}, {100, 50, 0}, {150, 0, 0}, {0, 0, 255}, {0, 150, 0}, {255, 150, 0}};
  // Keeps the index inside the table; for codes 6 to 9 the word keeps the colour it had.
  if (WordType < 0 || WordType > 5) return;
  Rgb.r = colors[WordType][0];
  Rgb.g = colors[WordType][1];
  Rgb.b = colors[WordType][2];
}

int TConsoleWord::iAmQuoteEnd() const { return !txt.empty() && txt.back() == '"' ? 1 : 0; }

void TConsoleWord::Draw(float x, float y) const {
  plat::SetColor(Rgb.r, Rgb.g, Rgb.b);
  plat::SetAlpha(Rgb.a);
  plat::DrawText(txt, x, y);
}

void TConsoleLine::Draw(float x, float y) const {
  for (const TConsoleWordPtr& w : Words) {
    w->Draw(x, y);
    x += static_cast<float>(w->Width + Console::ConsoleWordGap);
  }
}

int TConsoleLine::CountWidth() {
  Width = 0;
  // The gap counts between words only: widths 30 and 20 with a gap of 12 make 62.
  for (size_t i = 0; i < Words.size(); ++i) Width += Words[i]->Width + (i ? Console::ConsoleWordGap : 0);
  return Width;
}

std::string TConsoleLine::GetText() const {
  std::string out;
  // The words hold no colour codes any more, so the text can go into a log file as it is.
  for (const TConsoleWordPtr& w : Words) out += w->txt + " ";
  return out + "\n";
}

TConsoleWordPtr NewConsoleWord(const std::string& text, int previousCode) {
  auto w = std::make_shared<TConsoleWord>();
  w->SetText(text);
  // Type 0 means "no colour of its own", so even a written "\0" takes the previous word's code.
  if (w->WordType == 0) {
    w->WordType = previousCode;
    w->CheckColor();
  }
  // Measured after SetText, so that the colour code does not count.
  w->Width = ConsoleTextWidth(w->txt);
  return w;
}

std::vector<TConsoleWordPtr> MakeConsoleWords(const std::vector<std::string>& texts) {
  std::vector<TConsoleWordPtr> words;
  int previous = 0;
  for (const std::string& text : texts) {
    if (TrimText(text).empty()) continue;
    words.push_back(NewConsoleWord(text, previous));
    // A closing quote ends the inherited colour. In: say "big red" now, the words "big and red"
    // get type 1, and now is back at 0.
    previous = words.back()->iAmQuoteEnd() ? 0 : words.back()->WordType;
  }
  return words;
}

std::vector<TConsoleLinePtr> MakeConsoleLines(const std::string& text) {
  std::vector<TConsoleLinePtr> lines;
  const int limit = Console::GetWidth() - 4;
  for (const TConsoleWordPtr& w : MakeConsoleWords(Explode(text, " "))) {
    // With a limit of 792, a line of 700 takes a word of 80 (700 + 12 + 80 = 792) but not one of
    // 81. A word wider than the limit is not broken; it gets a line of its own.
    if (lines.empty() || lines.back()->CountWidth() + Console::ConsoleWordGap + w->Width > limit)
      lines.push_back(std::make_shared<TConsoleLine>());
    lines.back()->Words.push_back(w);
  }
  // The loop above measures a line before adding a word, so the stored width lacks the last word
  // until this pass.
  for (const TConsoleLinePtr& line : lines) line->CountWidth();
  return lines;
}

void SetConsoleMeasure(TConsoleMeasure measure) { Measure = std::move(measure); }

int ConsoleTextWidth(std::string_view text) {
  // An installed measure comes first, so no font is loaded while one is set.
  if (Measure) return Measure(text);
  const plat::ImageFontPtr font = ConsoleFont();
  return font ? font->TextWidth(text) : 0;
}

void SetConsoleSaveDialog(TConsoleSaveDialog dialog) { SaveDialog = std::move(dialog); }

// --- The console ---

void Console::Init() { ConsoleWordGap = 12; }

void Console::UpdateEnter() {
  // At most one character is taken per call, so further typed characters wait for the next calls.
  const int c = plat::GetChar();
  if (c <= 0) return;
  if (c == 13) {
    const std::string line = ConsoleInput;
    // Cleared before the command runs, so anything the command puts into ConsoleInput is kept.
    ConsoleInput.clear();
    Execute(line);
  } else if (c == 8) {
    const size_t n = plat::Utf8Length(ConsoleInput);
    // Removes the last code point with all its bytes, not just one byte.
    if (n) ConsoleInput.erase(plat::Utf8Offset(ConsoleInput, n - 1));
  } else {
    plat::AppendUtf8(ConsoleInput, static_cast<char32_t>(c));
  }
}

void Console::Update() {
  if (!ConsoleEnabled) return;
  if (plat::KeyHit(plat::Key::Tilde) > 0) {
    ConsoleOpen = ConsoleOpen ? 0 : 1;
    // Comes before UpdateEnter in the same call, so pending key input is dropped before a newly
    // opened console reads a character.
    plat::FlushKeys();
  }
  if (ConsoleOpen) UpdateEnter();
}

void Console::DrawBack() {
  const float w = static_cast<float>(AppWidth());
  const float half = static_cast<float>(AppHeight()) * 0.5f;
  plat::SetColor(155, 155, 155);
  plat::SetAlpha(0.95f);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::DrawRect(0, 0, w, half);
  plat::SetColor(255, 255, 255);
  plat::DrawRect(0, 0, w, 1);
  plat::DrawRect(0, 0, 1, half);
  plat::DrawRect(0, half, w, 1);
  plat::DrawRect(w, 0, 1, half);
  // Divides the log from the input line: at a window height of 600 it lies at 284, with the input
  // text at 286.
  plat::DrawRect(0, half - 16, w, 1);
}

void Console::DrawEnter() {
  const float half = static_cast<float>(AppHeight()) * 0.5f;
  // Shows the end of a long input. The 32 pixels leave room for the cursor: in a window 800 wide a
  // fitting tail is at most 768, so the 12 pixel cursor starts at 770 or before and ends by 782.
  const std::string tail =
      ConsoleInput.substr(plat::Utf8Offset(ConsoleInput, VisibleTailStart(ConsoleInput, AppWidth() - 32)));
  plat::SetColor(0, 0, 255);
  plat::SetAlpha(1);
  plat::DrawText(tail, 2, half - 14);
  CursorX = static_cast<float>(ConsoleTextWidth(tail) + 2);
}

void Console::DrawCursor() {
  const int now = AppMilliSecs();
  if (now >= CursorFlipTime) {
    CursorShown = !CursorShown;
    // Counted from now, not from the last flip time, so after a pause in drawing the cursor flips
    // once instead of catching up.
    CursorFlipTime = now + 500;
  }
  if (!CursorShown) return;
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::DrawRect(CursorX, static_cast<float>(AppHeight()) * 0.5f - 14, 12, 12);
}

void Console::DrawLog() {
  // The newest line is lowest: at height 600 it is drawn at 270, older ones 12 pixels higher each,
  // down to y = 6, which makes 23 lines.
  int y = TruncToInt(static_cast<float>(AppHeight()) * 0.5f - 16 - 14);
  // By index: a report made while drawing may add lines.
  for (size_t i = 0; i < ConsoleLines.size() && y >= 0; ++i, y -= 12)
    ConsoleLines[i]->Draw(2, static_cast<float>(y));
}

void Console::Draw() {
  if (!ConsoleEnabled || !ConsoleOpen) return;
  // A copy, because GetDrawState gives access to the live state, which the drawing below changes
  // and the last line sets back.
  const plat::DrawState saved = plat::GetDrawState();
  const plat::ImageFontPtr savedFont = plat::GetImageFont();
  plat::SetHandle(0, 0);
  plat::SetImageFont(ConsoleFont());
  DrawBack();
  DrawLog();
  DrawEnter();
  DrawCursor();
  plat::SetImageFont(savedFont);
  plat::GetDrawState() = saved;
}

void Console::Execute(const std::string& text) {
  if (text.empty()) return;
  // Logged before anything runs, so the command's own messages come after it.
  AddText(text);
  const std::vector<std::string> words = ExplodeCommandText(text);
  if (words.empty()) return;
  const std::vector<std::string> params = GetParams(words);
  const std::string name = plat::UpperAscii(words[0]);
  // Runs over a copy, so a command may change ConsoleCommands without disturbing this loop.
  const std::vector<TConsoleFunctionPtr> commands = ConsoleCommands;
  for (const TConsoleFunctionPtr& c : commands) {
    if (c && plat::UpperAscii(c->Name) == name) {
      c->Execute(params);
      return;
    }
  }
  // Reached only when no command matched, so a command hides a registered function of the same
  // name. Run gets no parameters; further words are ignored.
  if (const TRegFuncPtr f = FindRegisteredFunction(name)) {
    AddText("\\4Executing Registered Function '" + name + "'");
    f->Run();
    return;
  }
  AddError("Unknown command \"" + words[0] + "\" \\2!");
}

void Console::AddText(const std::string& text) { AddMessage(text, false); }
void Console::AddError(const std::string& text) { AddText("\\2ERROR: \\1" + text); }
void Console::AddWarning(const std::string& text) { AddText("\\5WARNING: \\1" + text); }

std::string Console::GetLogFile() {
  std::string out;
  // Goes from the back of the log to the front, so the file starts with the oldest line.
  for (auto it = ConsoleLines.rbegin(); it != ConsoleLines.rend(); ++it) out += (*it)->GetText();
  return out;
}

int Console::GetWidth() { return AppWidth() - 4; }

std::vector<std::string> Console::GetParams(const std::vector<std::string>& words) {
  if (words.size() <= 1) return {};
  return std::vector<std::string>(words.begin() + 1, words.end());
}

std::vector<std::string> Console::ExplodeCommandText(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& piece : Explode(text, " ")) {
    std::string t = TrimText(piece);
    // Leading and repeated blanks leave empty pieces, which are dropped: "  set  a 5" gives "set",
    // "a" and "5".
    if (!t.empty()) out.push_back(std::move(t));
  }
  return out;
}

void InitConsole() {
  Console::Init();
  // Reports have been written to standard error already.
  SetReportHook([](ReportKind kind, const std::string& message) {
    // Uses the same prefixes as AddError and AddWarning but bypasses them, since they would print
    // the message a second time before the graphics are open.
    AddMessage((kind == ReportKind::Error ? "\\2ERROR: \\1" : "\\5WARNING: \\1") + message, true);
  });
  // Both functions check ConsoleEnabled themselves, so the hooks can be set in every run.
  SetMainLoopConsoleHooks({Console::Update, Console::Draw});
  // Developer runs only: end-to-end tests type into the console through a feed file.
  if (ConsoleEnabled) StartInputFeedFromEnvironment();
}

// Leaves the command list empty, so a test that needs commands calls CreateConsoleCommands again.
// The main loop hooks and the loaded font stay.
void ResetConsoleForTests() {
  Console::ConsoleOpen = 0;
  Console::ConsoleInput.clear();
  Console::ConsoleCommands.clear();
  Console::ConsoleLines.clear();
  Console::ConsoleWordGap = 12;
  Measure = nullptr;
  SaveDialog = nullptr;
  CursorShown = false;
  CursorFlipTime = 0;
  CursorX = 0;
  SetReportHook(nullptr);
}
