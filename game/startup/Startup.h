// The game's start-up program: class registration, prototypes, the screens in their order,
// the engine's set-up calls, the sound hooks, the splash; and QuitGame, the one way out.
#pragma once
#include "engine/core/screens/Screen.h"
#include "publisher/Newsletter.h"


// A screen class with nothing of its own; registered, never made.
class TTempScreen : public TAppScreen {
  APP_CLASS(TTempScreen)

 public:
  void OnPrepare() override {}
  void Interface() override {}
};

// The game's classes of this program in the class registry.
void RegisterGameClasses();
// The prototypes and screens, in their fixed order, each kept in its global.
void CreateGameScreens();
// Every step of the start-up up to the first screen change (once; later calls do nothing).
void PrepareGameProgram();
// PrepareGameProgram, then the main loop, which never returns.
[[noreturn]] void StartGameProgram();
// The entry of the game code.
[[noreturn]] void MainStub();
// Saves every profile (with the level in progress), then the settings, then ends the process.
[[noreturn]] void QuitGame();

void ResetStartupForTests();
