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
