// The game executable: the working folder, then the game's start-up program.
#include "game/startup/Startup.h"
#include "platform/System.h"

int main() {
  // Data and marker files resolve against the executable's folder.
  plat::SetWorkingFolderToExecutable();
  MainStub();
}
