// Seams of the message pop-up.
#include "game/screens/InfoQuestion.h"

#include "engine/core/base/Report.h"

// Forwards questions and notices to two hooks, so that callers need not know the pop-up; an unset
// hook turns the call into a warning.
std::function<void(const std::string&, TInfoFunc, TInfoFunc)> ShowInfoHook;
std::function<void(const std::string&)> ShowNoticeHook;

void AskQuestion(const std::string& text, TInfoFunc ok, TInfoFunc cancel) {
  if (!ShowInfoHook) {
    ReportWarning("No message pop-up to ask: " + text);
    return;
  }
  ShowInfoHook(text, std::move(ok), std::move(cancel));
}

void ShowNotice(const std::string& text) {
  if (!ShowNoticeHook) {
    ReportWarning("No message pop-up to show: " + text);
    return;
  }
  ShowNoticeHook(text);
}

// Empties both hooks, so one test's pop-up does not answer in the next.
void ResetInfoQuestionForTests() {
  ShowInfoHook = nullptr;
  ShowNoticeHook = nullptr;
}
