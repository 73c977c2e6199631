// Error and warning reports: written to stderr; a hook lets the console or a test see them.
#include "engine/core/base/Report.h"

#include <cstdio>

#include "platform/Graphics.h"
#include "platform/System.h"

namespace {

// Counts, stores and prints each error or warning, then hands it to an optional hook. ReportError
// and ReportWarning both end in Emit, and the helpers that name files or game objects go through
// them. Emit updates the counters and the last message before it calls the hook, so a hook can
// already read the new totals. The hook and the state are function-local statics, built on first
// use, so a report made during static initialisation finds them ready.
ReportHook& Hook() {
  static ReportHook hook;
  return hook;
}

struct ReportState {
  int errors = 0;
  int warnings = 0;
  std::string lastError;
  std::string lastWarning;
};

ReportState& State() {
  static ReportState state;
  return state;
}

void Emit(ReportKind kind, const std::string& message) {
  ReportState& s = State();
  if (kind == ReportKind::Error) {
    ++s.errors;
    s.lastError = message;
    std::fprintf(stderr, "ERROR: %s\n", message.c_str());
  } else {
    ++s.warnings;
    s.lastWarning = message;
    std::fprintf(stderr, "WARNING: %s\n", message.c_str());
  }
  // Calling an empty std::function throws, hence the test first.
  if (Hook()) Hook()(kind, message);
}

} // namespace

void ReportError(const std::string& message) { Emit(ReportKind::Error, message); }
void ReportWarning(const std::string& message) { Emit(ReportKind::Warning, message); }

void SetReportHook(ReportHook hook) { Hook() = std::move(hook); }

int ReportErrorCount() { return State().errors; }
int ReportWarningCount() { return State().warnings; }
// Refers to the stored text, which the next error or a reset changes; copy it to keep it.
const std::string& LastReportedError() { return State().lastError; }
const std::string& LastReportedWarning() { return State().lastWarning; }
// The hook stays installed.
void ResetReportsForTests() { State() = ReportState(); }

void ReportFileReadError(const std::string& file, const std::string& extra) {
  ReportError("Can't read '" + file + "' - File not found! " + extra);
}

void ReportFileNotFound(const std::string& file, const std::string& extra) {
  ReportWarning("File '" + file + "' not found! " + extra);
}

void ReportGameObjectLoadFailure(const std::string& name) {
  ReportWarning("Couldn't load game object '" + name + "'!");
}

// Bypasses Emit, so neither the counters nor the hook see this message.
void FatalStartupError(const std::string& message) {
  plat::ShowMessageBox(plat::AppTitle(), message);
  plat::EndProgram(1);
}

void DoNothing() {}
void DebugPrint(const std::string&) {}
