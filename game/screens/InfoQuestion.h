// The message pop-up's question (OK and Cancel) and notice (OK only), reached through seams that
// the message pop-up's module sets at start-up, so that the map and the mini-game frame can ask.
#pragma once
#include <functional>
#include <string>

using TInfoFunc = std::function<void()>;

extern std::function<void(const std::string& text, TInfoFunc ok, TInfoFunc cancel)> ShowInfoHook;
extern std::function<void(const std::string& text)> ShowNoticeHook;

// Asks through ShowInfoHook; without it the question is reported and nothing runs.
void AskQuestion(const std::string& text, TInfoFunc ok, TInfoFunc cancel);
// Shows the notice through ShowNoticeHook; without it the text is reported.
void ShowNotice(const std::string& text);

void ResetInfoQuestionForTests();
