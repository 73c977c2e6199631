// The game's start-up program.
#include "game/startup/Startup.h"

#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/Prefabs.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "engine/presentation/particles/Emitters.h"
#include "engine/presentation/particles/ParticleImages.h"
#include "engine/presentation/scripting/LuaScript.h"
#include "engine/presentation/scripting/Scripting.h"
#include "engine/presentation/widgets/UIObject.h"
#include "engine/presentation/widgets/Widgets.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/Background.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainGame.h"
#include "game/screens/Summary.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "publisher/Splash.h"

int CheatsEnabled = 0;
int NewsletterCheatsEnabled = 0;

namespace {

bool prepared = false;

// The plain title screen until the title's own class lands; Enter stands in for its
// "Continue" (the current profile's level flow).
class TTitleStandIn : public TGameScreen {
 public:
  void Interface() override {
    if (plat::KeyHit(plat::Key::Enter) && CurrentProfile && CurrentProfile->isContinueAvailable())
      CurrentProfile->FLOW_ContinueGame();
  }
};

TAppScreenPtr CreateTitleScreen() {
  auto screen = std::make_shared<TTitleStandIn>();
  screen->Init(0, "Title");
  return screen;
}

} // namespace

void RegisterGameClasses() {
  RegisterGameScreenClasses();
  RegisterBackgroundClass();
  RegisterLoadingScreenClass();
  RegisterSplashClass();
  RegisterMainGameClasses();
  RegisterSummaryClasses();
  RegisterClass<TTempScreen, TAppScreen>();
}

void CreateGameScreens() {
  // Rows whose screens are not built yet are left out; their prototypes too.
  AddPrototype(std::make_shared<TBackground>());
  LoadingScreen = CreateLoadingScreen();
  TitleScreen = CreateTitleScreen();
  LogosScreen = CreateLogosScreen();
  CreateMainGameScreen();
  CreateSummaryScreen();
  CreateLoseScreen();
  SplashNextScreen = LoadingScreen;
}

void PrepareGameProgram() {
  if (prepared) return;
  prepared = true;
  // 1. The engine and the presentation layer.
  InitAppEngine();
  InstallWidgets();
  RegisterAnimationComponents();
  // Scene files may hold triggers, Lua scripts and the built-in objects.
  RegisterScriptingClasses();
  PublishDeltaTimeToLua();
  RegisterParticleClasses();
  LoadParticlesListStep = LoadParticlesList;
  // 2-4. Classes, statistic names (constant), prototypes and screens.
  RegisterGameClasses();
  CreateGameScreens();
  // 5. No screens folder and no empty text files, unless "App.ini" asks for them.
  AUTOCREATESCREENSFOLDER = 0;
  AUTOSAVESCREENSTEXTFILES = 0;
  // 6-7.
  CheatsEnabled = static_cast<int>(plat::GetFileType("Cheats.txt"));
  NewsletterCheatsEnabled = CheatsEnabled;
  PlayCheatsEnabled = CheatsEnabled;
  SeedRnd(plat::GetClock().Millisecs());
  // 8-13. Screen files lie directly in the data folder.
  FolderNames::SetScreensFolderTitle("");
  FolderNames::SetPopUpsFolderTitle("");
  SetDataFolder("DataFolder");
  SetupAppFolders("", "HeskPlovikVarnelsDromeli", "en", "DataFolder");
  SetAppTitle("");
  SetCursorImage("Common/Cursor.png", 3, 3);
  StartEngine();
  // 14-15: the newsletter and the launcher join here when they exist.
  // 16-17.
  SetExitFunction(QuitGame);
  UIClickHook = GameSounds::UI_Click;
  UIHoverHook = GameSounds::UI_Hover;
  // 18-19. The two screens shown before the loader has run.
  LoadingScreen->Setup();
  LogosScreen->SetupNow();
  ChangeScreen(LogosScreen);
}

void StartGameProgram() {
  PrepareGameProgram();
  RunApp();
}

void MainStub() { StartGameProgram(); }

void QuitGame() {
  SaveProfiles();
  SaveBlockFile(Settings::CreateSave());
  plat::EndProgram(0);
}

void ResetStartupForTests() {
  prepared = false;
  CheatsEnabled = NewsletterCheatsEnabled = 0;
  ResetMainGameForTests();
}
