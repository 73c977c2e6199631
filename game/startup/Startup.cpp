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
#include "engine/presentation/particles/Emitter.h"
#include "engine/presentation/particles/Emitters.h"
#include "engine/presentation/particles/ParticleImages.h"
#include "engine/presentation/scripting/LuaScript.h"
#include "engine/presentation/scripting/Scripting.h"
#include "engine/presentation/widgets/UIObject.h"
#include "engine/presentation/widgets/Widgets.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/Background.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainGame.h"
#include "game/screens/Summary.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "publisher/Launcher.h"
#include "publisher/Newsletter.h"
#include "publisher/NewsletterPopUp.h"
#include "publisher/PublisherReset.h"
#include "publisher/Splash.h"

int CheatsEnabled = 0;

namespace {

bool prepared = false;

// The plain title screen until the title's own class lands.
TAppScreenPtr CreateTitleScreen() {
  auto screen = std::make_shared<TGameScreen>();
  screen->Init(0, "Title");
  return screen;
}

} // namespace

void RegisterGameClasses() {
  RegisterGameScreenClasses();
  RegisterBackgroundClass();
  RegisterLoadingScreenClass();
  RegisterSplashClass();
  RegisterNewsletterClasses();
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
  // Scene files may hold triggers, Lua scripts, the built-in objects and particle emitters.
  RegisterScriptingClasses();
  PublishDeltaTimeToLua();
  RegisterParticleClasses();
  LoadParticlesListStep = LoadParticlesList;
  IsParticleEmitterHook = [](const TGameObject& obj) { return dynamic_cast<const TEmitter*>(&obj) != nullptr; };
  ClearEmitterParticlesHook = [](TGameObject& obj) {
    if (auto* emitter = dynamic_cast<TEmitter*>(&obj)) emitter->ClearParticles();
  };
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
  // 14-15. The newsletter offer (its message pop-up and reward come with the menus and the
  // play screen), then the launcher of the studio's other games with its own display.
  InitNewsletter();
  InitLauncher(kLauncherAppId, LauncherPackageUrl());
  RunStartLauncher();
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
  ResetPublisherForTests();
}
