// Error and warning reports: written to stderr; a hook lets the console or a test see them.
#pragma once
#include <functional>
#include <string>

enum class ReportKind { Error, Warning };

void ReportError(const std::string& message);
void ReportWarning(const std::string& message);

// Called with every report after it is written to stderr. An empty hook clears it.
using ReportHook = std::function<void(ReportKind, const std::string&)>;
void SetReportHook(ReportHook hook);

// Counters and the last message of each kind, for tests.
int ReportErrorCount();
int ReportWarningCount();
const std::string& LastReportedError();
const std::string& LastReportedWarning();
void ResetReportsForTests();

// Reports that name files (console lines, also on stderr).

void ReportFileReadError(const std::string& file, const std::string& extra);
void ReportFileNotFound(const std::string& file, const std::string& extra);
void ReportGameObjectLoadFailure(const std::string& name);

// A fatal start-up failure: the message box with `message`, then the program ends (code 1).
[[noreturn]] void FatalStartupError(const std::string& message);


// Placeholders of the diagnostic output, which prints nothing.
void DoNothing();
void DebugPrint(const std::string& text);
