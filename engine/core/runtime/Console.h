// The developer console: a command line and a coloured message log over the top half of
// the window, opened with the tilde key when "console.txt" is in the working folder.
// Reports end here too; words carry colour codes ("\2" backslash and digit) and quotes.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Values.h"
#include "platform/FileDialog.h"

// A built-in command, found by its upper-cased Name.
class TConsoleFunction {
 public:
  virtual ~TConsoleFunction() = default;
  std::string Name;
  virtual int Execute(const std::vector<std::string>& params);
  // "Function 'NAME' needs N parameters instead of G!" as an error line.
  void Error_ParametersDifference(int given, int needed) const;
};
using TConsoleFunctionPtr = std::shared_ptr<TConsoleFunction>;

// "CLS": empties the log.
class TConsole_Cls : public TConsoleFunction {
 public:
  TConsole_Cls() { Name = "CLS"; }
  int Execute(const std::vector<std::string>& params) override;
};
// "FPS" with one parameter: shows the frame counter and empties the log.
class TConsole_FPS : public TConsoleFunction {
 public:
  TConsole_FPS() { Name = "FPS"; }
  int Execute(const std::vector<std::string>& params) override;
};
// One line per registered variable: name = value.
class TConsole_ShowGlobalVars : public TConsoleFunction {
 public:
  TConsole_ShowGlobalVars() { Name = "SHOWGLOBALVARS"; }
  int Execute(const std::vector<std::string>& params) override;
};
// Writes the log (oldest line first) to the path given, else to one chosen in the
// save-file dialog.
class TConsole_ExtractLog : public TConsoleFunction {
 public:
  TConsole_ExtractLog() { Name = "EXTRACTLOG"; }
  int Execute(const std::vector<std::string>& params) override;
};
// "SetGlobalVar name value": sets a registered variable and shows it.
class TConsole_SetGlobalVar : public TConsoleFunction {
 public:
  TConsole_SetGlobalVar() { Name = "SETGLOBALVAR"; }
  int Execute(const std::vector<std::string>& params) override;
};

// One word of a log line, its colour code taken off.
class TConsoleWord {
 public:
  std::string txt;
  TRGB Rgb{255, 255, 255};
  int Width = 0;
  int WordType = 0;
  // "\N..." sets the code N (a digit; anything else 0) and drops the two characters;
  // a word starting with a double quote gets code 1.
  void SetText(const std::string& text);
  // Rgb from the code (0-5); other codes leave it.
  void CheckColor();
  int iAmQuoteEnd() const;
  void Draw(float x, float y) const;
};
using TConsoleWordPtr = std::shared_ptr<TConsoleWord>;

class TConsoleLine {
 public:
  std::vector<TConsoleWordPtr> Words;
  int Width = 0;
  void Draw(float x, float y) const;
  // The word widths plus the word gap between words; stored in Width.
  int CountWidth();
  // Each word followed by a blank, then a line feed.
  std::string GetText() const;
};
using TConsoleLinePtr = std::shared_ptr<TConsoleLine>;

class Console {
 public:
  static int ConsoleOpen;
  static std::string ConsoleInput;
  static std::vector<TConsoleFunctionPtr> ConsoleCommands;
  static std::deque<TConsoleLinePtr> ConsoleLines;  // newest first
  static int ConsoleWordGap;
  // The log keeps this many lines; older ones are dropped.
  static constexpr size_t MaxLines = 4000;

  static void Init();
  // The next typed character: Enter executes the line, Backspace removes a character.
  static void UpdateEnter();
  // When enabled: the tilde key opens and closes it; while open, typing.
  static void Update();
  static void DrawBack();
  static void DrawEnter();
  static void DrawCursor();
  static void DrawLog();
  static void Draw();
  // Echoes the line, then runs a built-in command or a registered function by the first
  // word (any letter case); anything else is an error line.
  static void Execute(const std::string& text);
  // Adds a message, wrapped to the console's width, while the window is open; before it
  // opens the message goes to standard error instead.
  static void AddText(const std::string& text);
  static void AddError(const std::string& text);
  static void AddWarning(const std::string& text);
  // The log, oldest line first.
  static std::string GetLogFile();
  static int GetWidth();
  static std::vector<std::string> GetParams(const std::vector<std::string>& words);
  static std::vector<std::string> ExplodeCommandText(std::string_view text);
};

// Console.Init, the report hook and the frame loop's console steps.
void InitConsole();
// The five built-in commands, made anew.
void CreateConsoleCommands();
TConsoleWordPtr NewConsoleWord(const std::string& text, int previousCode);
std::vector<TConsoleWordPtr> MakeConsoleWords(const std::vector<std::string>& texts);
std::vector<TConsoleLinePtr> MakeConsoleLines(const std::string& text);

// The console's font: the built-in font at 12 pixels, one log line high.
constexpr int ConsoleFontSize = 12;
// Text width used for the layout; tests may measure otherwise (empty: the console's font).
using TConsoleMeasure = std::function<int(std::string_view)>;
void SetConsoleMeasure(TConsoleMeasure measure);
int ConsoleTextWidth(std::string_view text);
// The save-file dialog of ExtractLog (empty: the platform's).
using TConsoleSaveDialog =
    std::function<plat::DialogResult(const std::string& title, const std::string& filter, std::string& path)>;
void SetConsoleSaveDialog(TConsoleSaveDialog dialog);

void ResetConsoleForTests();
