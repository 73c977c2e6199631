// The game executable: working folder, engine set-up in the game's order, the frame loop.
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "engine/presentation/widgets/Widgets.h"
#include "platform/System.h"

namespace {

// Ends the game: the settings are saved to "Settings.txt", then the process ends.
void QuitApp() {
  const TBlockFilePtr settings = Settings::CreateSave();
  SaveBlockFile(settings);
  plat::EndProgram(0);
}

} // namespace

int main() {
  // Data and marker files resolve against the executable's folder.
  plat::SetWorkingFolderToExecutable();
  InitAppEngine();
  InstallWidgets();
  // Scene files create animators as components of their objects.
  RegisterAnimationComponents();
  // The first screen, loaded from the data folder.
  const auto title = std::make_shared<TAppScreen>();
  title->Init(1, "Title");
  AUTOCREATESCREENSFOLDER = 0;
  AUTOSAVESCREENSTEXTFILES = 0;
  FolderNames::SetScreensFolderTitle("");
  FolderNames::SetPopUpsFolderTitle("");
  SetDataFolder("DataFolder");
  SetupAppFolders("", "HeskPlovikVarnelsDromeli", "en", "DataFolder");
  SetAppTitle("");
  SetCursorImage("Common/Cursor.png", 3, 3);
  StartEngine();
  SetExitFunction(QuitApp);
  title->SetupNow();
  ChangeScreen(title);
  RunApp();
}
