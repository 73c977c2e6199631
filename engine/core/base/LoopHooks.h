// What the frame loop calls in the layers above it: the current screen, the sound manager
// and the developer console. Each installs its hooks at start-up; empty hooks do nothing.
#pragma once
#include <functional>

class TAppScreen;

using TLoopFunction = std::function<void()>;

// What the frame loop asks of the current screen. Empty members mean "no current screen":
// nothing is updated, drawn or asked for input; the cursor is drawn; the loop suspends.
struct TMainLoopScreenHooks {
  std::function<void()> Update;     // the current screen, or only its top pop-up while shown
  std::function<void()> Draw;       // the screen unless a pop-up hides it, then every pop-up
  std::function<void()> Interface;  // input of the top pop-up or the screen unless locked, ResetUI
  std::function<bool()> IsMouseDrawed;          // the current screen draws the engine cursor
  std::function<bool()> IsNotSuspentionAware;   // the current screen keeps running while inactive
  std::function<void()> AppEnd;     // CloseApp: the OnAppEnd hooks of the screen and its pop-ups
  std::function<const TAppScreen*()> CurrentScreen;  // for AddAtEndFunction's screen filter
};
void SetMainLoopScreenHooks(TMainLoopScreenHooks hooks);
const TMainLoopScreenHooks& GetMainLoopScreenHooks();

// Sound manager steps, installed by the sound system: per frame, pause all, resume all.
struct TSoundHooks {
  TLoopFunction Update, PauseAll, UnPauseAll;
};
void SetMainLoopSoundHooks(TSoundHooks hooks);
// The developer console's frame steps, installed by the console: after the frame functions,
// and after the screen's drawing.
struct TConsoleHooks {
  TLoopFunction Update, Draw;
};
void SetMainLoopConsoleHooks(TConsoleHooks hooks);


// The hooks as installed, for the frame loop.
const TSoundHooks& LoopSoundHooks();
const TConsoleHooks& LoopConsoleHooks();
inline const TMainLoopScreenHooks& LoopScreenHooks() { return GetMainLoopScreenHooks(); }

// No hooks (tests).
void ResetLoopHooksForTests();
