// Append-mode text logs: one dated line per entry, flushed at once. Nothing opens a log by
// default, so Log goes nowhere until OpenLog is called.
#pragma once
#include <cstdio>
#include <ctime>
#include <locale>
#include <memory>
#include <string>
#include <vector>

class TAppLog : public std::enable_shared_from_this<TAppLog> {
 public:
  std::string Url;
  ~TAppLog();

  // Opens Url for appending (created when missing), writes "== LOG STARTED ==" and joins
  // OpenLogs. 1 on success, 0 when the file cannot be opened. The log must be held by a
  // shared pointer.
  int Start();
  // One line: local date and time, " : ", the text; flushed. Nothing once finished.
  void AddEntry(const std::string& text);
  // "== LOG FINISHED ==", closes the file and leaves OpenLogs.
  void Finish();
  bool IsOpen() const { return Stream != nullptr; }

 private:
  std::FILE* Stream = nullptr;
  std::locale Locale;  // the date locale: the classic one, set at Start
};
using TAppLogPtr = std::shared_ptr<TAppLog>;

extern std::vector<TAppLogPtr> OpenLogs;  // started logs, in start order
extern TAppLogPtr DefaultLog;             // the first log opened

// A started log on url; null when it cannot be opened. The first becomes DefaultLog.
TAppLogPtr OpenLog(const std::string& url);
// AddEntry on `log`, else on DefaultLog; nothing when neither exists.
void Log(const std::string& text, const TAppLogPtr& log = nullptr);
// Finish of every open log (also run when the program ends).
void CloseAllLogs();

// "%d %b %Y" + "-" + "%H:%M:%S" + " : " + text + line feed, dates in the given locale.
std::string FormatLogLine(const std::tm& time, const std::string& text, const std::locale& locale);

void ResetLogsForTests();
