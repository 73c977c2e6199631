// The game's start-up program.
#include "game/startup/Startup.h"

#include <cstdlib>

#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/InputFeed.h"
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
#include "game/flow/Profile.h"
#include "game/flow/ProfileStore.h"
#include "game/minigames/battleships/BattleshipsScreen.h"
#include "game/minigames/blockpuzzle/BlockPuzzleScreen.h"
#include "game/minigames/collecting/CollectingScreen.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/minigames/hexcolors/HexColorsScreen.h"
#include "game/minigames/lightsout/LightsOutScreen.h"
#include "game/minigames/mines/MinesScreen.h"
#include "game/minigames/pipes/PipesScreen.h"
#include "game/minigames/slidingpuzzle/SlidingPuzzle.h"
#include "game/minigames/sudoku/Sudoku.h"
#include "game/screens/AwardToast.h"
#include "game/screens/AwardsScreen.h"
#include "game/screens/Background.h"
#include "game/screens/Credits.h"
#include "game/screens/Diary.h"
#include "game/screens/GameMenus.h"
#include "game/screens/GameScreen.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/InfoQuestion.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainGame.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/Options.h"
#include "game/screens/ProfileScreens.h"
#include "game/screens/ScreensReset.h"
#include "game/screens/Summary.h"
#include "game/screens/Title.h"
#include "game/screens/map/Map.h"
#include "game/tutorial/ColourHint.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "publisher/Launcher.h"
#include "publisher/Newsletter.h"
#include "publisher/NewsletterPopUp.h"
#include "publisher/PublisherReset.h"
#include "publisher/Splash.h"


namespace {

bool prepared = false;

} // namespace

void RegisterGameClasses() {
  RegisterGameScreenClasses();
  RegisterBackgroundClass();
  RegisterLoadingScreenClass();
  RegisterSplashClass();
  RegisterNewsletterClasses();
  RegisterMapClasses();
  RegisterMiniGameFrameClasses();
  RegisterBattleshipsClasses();
  RegisterSudokuClasses();
  RegisterSlidingPuzzleClasses();
  RegisterBlockPuzzleScreenClasses();
  RegisterCollectingScreenClasses();
  RegisterPipesScreenClasses();
  RegisterHexColorsClasses();
  RegisterLightsOutClasses();
  RegisterMinesClasses();
  RegisterMenuClasses();
  RegisterMainGameClasses();
  RegisterSummaryClasses();
  RegisterDiaryClasses();
  RegisterAwardsScreenClasses();
  RegisterClass<TTempScreen, TAppScreen>();
}

void CreateGameScreens() {
  // Rows whose screens are not built yet are left out; their prototypes too.
  AddPrototype(std::make_shared<TBackground>());
  // Scene files of the mini-game screens use the glowing light button.
  AddPrototype(std::make_shared<TUILightButton2>());
  LoadingScreen = CreateLoadingScreen();
  EnterNameScreen = CreateEnterNameScreen();
  ProfilesScreen = CreateProfilesScreen();
  InfoScreen = CreateInfoScreen();
  OptionsScreen = CreateOptionsScreen();
  GameModeScreen = CreateGameModeScreen();
  ContinueGameScreen = CreateContinueGameScreen();
  InGameMenuScreen = CreateInGameMenuScreen();
  AddPrototype(std::make_shared<TCreditsObject>());
  CreditsScreen = CreateCreditsScreen();
  AddPrototype(std::make_shared<TRectFrame>());
  // The play screen's one-off hint after the first colour change.
  AddPrototype(std::make_shared<TSpecialTutorialTip>());
  CreateMainGameScreen();
  CreateSummaryScreen();
  CreateLoseScreen();
  AddPrototype(std::make_shared<TLogoPart>());
  const TTitleScreenPtr title = CreateTitleScreen();
  TitleScreen = title;
  TitleStartDefaultAnimsHook = [title] { title->StartDefaultAnims(); };
  OptionsMusicSwitchedHook = [] {
    if (auto* t = dynamic_cast<TTitleScreen*>(GetCurrScreen().get())) t->CheckMusic();
  };
  CreateDiaryScreen();
  CreateMapScreen();
  // The game screens, in the table's order (each with the prototypes of its scene objects).
  AddPrototype(std::make_shared<TBattleshipsGame>());
  AddPrototype(std::make_shared<TBattleshipsDisplayer>());
  AddPrototype(std::make_shared<TBattleshipsCaption>());
  CreateBattleshipsScreen();
  AddPrototype(std::make_shared<TSudokuGameObject>());
  AddPrototype(std::make_shared<TSudokuPickNumber>());
  CreateSudokuScreen();
  AddPrototype(std::make_shared<THexColorsGame>());
  CreateHexColorsScreen();
  AddPrototype(std::make_shared<TBlockPuzzleGameObject>());
  BlockPuzzleScreen = CreateBlockPuzzleScreen();
  AddPrototype(std::make_shared<TLightsOutGame>());
  CreateLightsOutScreen();
  AddPrototype(std::make_shared<TCollectingGame>());
  CollectingScreen = CreateCollectingScreen();
  AddPrototype(std::make_shared<TPipesGame>());
  PipesScreen = CreatePipesScreen();
  AddPrototype(std::make_shared<TMineSweeperGame>());
  CreateMineSweeperScreen();
  AddPrototype(std::make_shared<TPuzzleGame>());
  CreatePuzzleScreen();
  CreateMiniGameFrameScreens();
  // The start windows.
  CreateBlockPuzzlesSetupScreen();
  AddPrototype(std::make_shared<TPuzzleImagePicker>());
  CreatePuzzleSetupScreen();
  CreateMinesSetupScreen();
  AddPrototype(std::make_shared<TShipsArranger>());
  CreateBattleshipsSetupScreen();
  TitleMiniGamesPopUp = PickMiniGamesScreen;
  // The level summary offers games through the frame's unlock window.
  SummaryMiniGames.Price = [](int index) {
    return PickMiniGamesScreen && PickMiniGamesScreen->isGameAvailable(index) ? MiniGamePrice(index) : -1;
  };
  SummaryMiniGames.Offer = [](int index, std::function<void()> after, std::function<void()> afterNo) {
    if (!UnlockMiniScreen) return;
    UnlockMiniScreen->SetGame(index);
    UnlockMiniScreen->FuncAFter = std::move(after);
    UnlockMiniScreen->FuncAfterNo = std::move(afterNo);
    ShowPopUp(UnlockMiniScreen);
  };
  SummaryMiniGames.Enter = [](int index) {
    if (!PickMiniGamesScreen || !PickMiniGamesScreen->isGameAvailable(index)) return;
    PickMiniGamesScreen->BackTo = MapScreen;
    MiniGamesEntryMode = 2;
    ChangeGameScreen(PickMiniGamesScreen->MiniGamesArray[index]);
  };
  // The map and the mini-game frame ask through the message pop-up (tests may put their own in).
  if (!ShowInfoHook) ShowInfoHook = [](const std::string& text, TInfoFunc ok, TInfoFunc cancel) {
    ShowInfo(text, std::move(ok), std::move(cancel));
  };
  if (!ShowNoticeHook) ShowNoticeHook = [](const std::string& text) { ShowInfo(text, DoNothing, nullptr); };
  LogosScreen = CreateLogosScreen();
  // The loader sets the awards pop-up up, reading the award list, before the profiles load.
  AddPrototype(std::make_shared<TGiveAwardObject>());
  CreateAwardsScreen();
  TitleAwardsPopUp = AwardsScreen;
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
  uint32_t seed = 0;
  SeedRnd(RandomSeedFromEnvironment(seed) ? seed : plat::GetClock().Millisecs());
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
  // A sign-up's messages come in the message pop-up; its reward is 1000 gold, saved at once.
  NewsletterHooks().ShowMessage = [](const std::string& text) { ShowInfo(text, DoNothing, nullptr); };
  NewsletterHooks().Reward = [] {
    if (!CurrentProfile) return;
    CurrentProfile->AddGold(1000);
    SaveProfiles();
  };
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
  SaveOptions();
  plat::EndProgram(0);
}

void ResetStartupForTests() {
  prepared = false;
  ResetGameScreensStateForTests();
  CheatsEnabled = NewsletterCheatsEnabled = 0;
  ResetPublisherForTests();
  ResetMainGameForTests();
  ResetMapForTests();
  ResetMiniGameFrameForTests();
  ResetBattleshipsForTests();
  ResetSudokuForTests();
  ResetSlidingPuzzleForTests();
  ResetBlockPuzzleScreenForTests();
  ResetCollectingScreenForTests();
  ResetPipesScreenForTests();
  ResetHexColorsForTests();
  ResetLightsOutForTests();
  ResetMinesForTests();
  ResetInfoQuestionForTests();
  ResetMenusForTests();
  TitleStartDefaultAnimsHook = nullptr;
}
