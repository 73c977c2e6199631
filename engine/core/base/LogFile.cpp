// Append-mode text logs: one dated line per entry, flushed at once.
#include "engine/core/base/LogFile.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "platform/Files.h"
#include "platform/LocalTime.h"
#include "platform/System.h"

// Keeps text logs open between entries and appends lines to them. OpenLog creates and starts a log
// and makes the first one the default; Log writes to the log it is given or else to that default.
// OpenLogs shares ownership, so a started log stays alive until Finish removes it, even when its
// opener lets go of it.
std::vector<TAppLogPtr> OpenLogs;
TAppLogPtr DefaultLog;

namespace {
bool CleanupInstalled = false;
} // namespace

TAppLog::~TAppLog() {
  if (Stream) std::fclose(Stream);
}

int TAppLog::Start() {
  // Starting an open log again succeeds without a second start line.
  if (Stream) return 1;
  // Append mode creates a missing file and keeps an existing one's content.
  Stream = std::fopen(plat::ResolvePathCase(Url).c_str(), "ab");
  if (!Stream) return 0;
  Locale = std::locale::classic();  // English month names whatever the user's locale
  AddEntry("== LOG STARTED ==");
  OpenLogs.push_back(shared_from_this());
  return 1;
}

void TAppLog::AddEntry(const std::string& text) {
  if (!Stream) return;
  const std::string line = FormatLogLine(plat::LocalTimeNow(), text, Locale);
  std::fwrite(line.data(), 1, line.size(), Stream);
  std::fflush(Stream);
}

void TAppLog::Finish() {
  if (!Stream) return;
  // Has to come before the close, as AddEntry writes nothing without a stream.
  AddEntry("== LOG FINISHED ==");
  std::fclose(Stream);
  Stream = nullptr;
  OpenLogs.erase(std::remove(OpenLogs.begin(), OpenLogs.end(), shared_from_this()), OpenLogs.end());
}

TAppLogPtr OpenLog(const std::string& url) {
  auto log = std::make_shared<TAppLog>();
  log->Url = url;
  if (!log->Start()) return nullptr;
  if (!DefaultLog) DefaultLog = log;
  // The end cleanup is registered once, at the first log that opens, and covers later ones too.
  if (!CleanupInstalled) {
    CleanupInstalled = true;
    plat::AddEndCleanup(CloseAllLogs);
  }
  return log;
}

void Log(const std::string& text, const TAppLogPtr& log) {
  if (log)
    log->AddEntry(text);
  else if (DefaultLog)
    DefaultLog->AddEntry(text);
}

void CloseAllLogs() {
  // Finish erases from OpenLogs, so the loop runs over a copy.
  const std::vector<TAppLogPtr> logs = OpenLogs;
  for (const TAppLogPtr& log : logs) log->Finish();
}

std::string FormatLogLine(const std::tm& time, const std::string& text, const std::locale& locale) {
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&time, "%d %b %Y") << '-' << std::put_time(&time, "%H:%M:%S") << " : " << text
      << '\n';
  return out.str();
}

void ResetLogsForTests() {
  CloseAllLogs();
  OpenLogs.clear();
  DefaultLog.reset();
}
