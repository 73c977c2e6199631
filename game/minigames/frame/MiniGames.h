// The mini-game frame: the table of the nine games, their prices and how a game was entered; the
// base of every game screen (play clock, Menu, Replay and Help, the leave and replay questions,
// the help offer, the reward); the chooser, not-enough-gold, pay, unlock-offer, help, win and lose
// windows.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/presentation/text/TextClass.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Profile.h"
#include "game/screens/GameScreen.h"

struct TMiniGameEntry {
  const char* ScreenClass;
  int Id;
  const char* Name;
};
// In game index order: block puzzle, lights out, mines, battleships, hex colours, sudoku, pipes,
// collecting, sliding puzzle.
extern const std::array<TMiniGameEntry, MiniGamesCount> MiniGamesTable;

// Prices in gold, registered as "UnlockGame_0" to "UnlockGame_8" (0 until the variables load).
extern std::array<int, MiniGamesCount> MiniGamePrices;
// 0 from the chooser, 1 from a map entry, 2 from the level summary's unlock offer.
extern int MiniGamesEntryMode;
// [0] "BonusGamesPriceCantAfford", [1] "BonusGamesPrice", by TProfile::CanAffordToPay.
extern std::array<TTextClassPtr, 2> PriceTextClasses;

// The nine game screens, null until a game's screen exists.
extern TAppScreenPtr BlockPuzzleScreen, LightsOutScreen, MineSweeperScreen, BattleshipsScreen, HexColorsScreen,
    SudokuScreen, PipesScreen, CollectingScreen, PuzzleScreen;
// The nine screen globals in game index order.
std::array<TAppScreenPtr, MiniGamesCount> MiniGameScreenGlobals();
// The game index of a game screen class name, -1 for none.
int MiniGameIndexOfClass(const std::string& className);
// The price of game i; 0 outside 0-8.
int MiniGamePrice(int index);
// No unlock is offered to a profile in the tutorial (nor without a profile).
bool CanOfferMiniGameUnlock(const TProfile* profile);

class TMiniGames : public TPopUp {
  APP_CLASS(TMiniGames)
};

// The base of every game screen.
class TMiniGameBase : public TGameScreen {
  APP_CLASS(TMiniGameBase)

 public:
  std::shared_ptr<TUILightButton> ButtonMenu, ButtonReplay, ButtonHelp;
  int Seconds = 0, Minutes = 0, Hours = 0;
  int NextSecond = 0;

  std::string GetUrl() const override;
  void OnSetupGameBase();
  std::string GetTimeString() const;
  void UpdateTime();
  void PrepareTime();
  virtual void Restart() {}
  void GoHelp();
  void GoMenu();
  void GoRestart(const std::function<void()>& restart);
  static void YesShowTutorial();
  static void YesBackToMenu();
  virtual int GetCash() { return 0; }

  // The game's index (by its screen class; games outside the table override it).
  virtual int GameIndex() const { return MiniGameIndexOfClass(ClassName()); }
  // Steps of the common protocol: the one-time help offer and the clock (each game frame); the
  // three buttons (each input step, `restart` for Replay); the win and lose windows.
  void UpdateGameBase();
  void InterfaceGameBase(const std::function<void()>& restart);
  void ShowWin(const std::string& text);
  void ShowLose(const std::string& text);
};
using TMiniGameBasePtr = std::shared_ptr<TMiniGameBase>;

class TUILightButton2 : public TUILightButton {
  APP_CLASS(TUILightButton2)

 public:
  void DrawType() override;
  void OnDrawEnd() override;
};

// The frame's windows take their files from the screens folder's "MiniGames/" folder.
class TMiniGameWindow : public TPopUp {
  APP_CLASS(TMiniGameWindow)

 public:
  std::string GetUrl() const override;
};

class TPickMiniGames : public TMiniGameWindow {
  APP_CLASS(TPickMiniGames)

 public:
  std::array<std::shared_ptr<TUILightButton>, MiniGamesCount> MiniButton;
  std::shared_ptr<TUIButton> ButtonExit;
  std::array<std::shared_ptr<TUILabel>, MiniGamesCount> PriceLabel;
  std::array<TGameObjectPtr, MiniGamesCount> LockedGame;
  std::array<TAppScreenPtr, MiniGamesCount> MiniGamesArray;
  TAppScreenPtr BackTo;

  void OnSetup() override;
  void RegisterVariables() override;
  void OnPrepare() override;
  void OnInterface() override;
  void ShowInfoWrong(int index);
  // Game i's screen exists (entries without one stay locked and cannot be entered).
  bool isGameAvailable(int index) const;
};

class TMiniSummary : public TMiniGameWindow {
  APP_CLASS(TMiniSummary)

 public:
  std::shared_ptr<TUILabel> Time;
  std::shared_ptr<TUILightButton> ButtonReplay, ButtonBack;
  TMiniGameBasePtr Source;
  TGameObjectPtr Black;
  std::shared_ptr<TUILabel> Cash;
  std::shared_ptr<TUITextBox> InfoText;
  int AddCash = 0;
  int isPaid = 0;  // the reward of the last SetMiniGame has been paid

  void OnSetup() override;
  void OnUpdate() override;
  void OnPrepare() override;
  void OnInterface() override;
  void SetMiniGame(const TMiniGameBasePtr& source, const std::string& text);
};

class TMiniLose : public TMiniGameWindow {
  APP_CLASS(TMiniLose)

 public:
  std::shared_ptr<TUILightButton> ButtonBack, ButtonReplay;
  TMiniGameBasePtr Source;
  TGameObjectPtr Black;
  std::shared_ptr<TUITextBox> Text;

  void OnSetup() override;
  void OnUpdate() override;
  void OnPrepare() override;
  void OnInterface() override;
  void SetLoseText(const std::string& text);
};

class TLockedBonusGamePopUp : public TMiniGameWindow {
  APP_CLASS(TLockedBonusGamePopUp)

 public:
  std::shared_ptr<TUILabel> Price;
  std::shared_ptr<TUILightButton> OkButton;

  void OnSetup() override;
  void OnInterface() override;
  void SetData(int price);
};

class TUnlockMiniGamePopUp : public TMiniGameWindow {
  APP_CLASS(TUnlockMiniGamePopUp)

 public:
  std::function<void()> FuncAFter, FuncAfterNo;
  std::array<TGameObjectPtr, MiniGamesCount> Games;
  std::shared_ptr<TUILightButton> ButtonOK, ButtonCancel;
  std::shared_ptr<TUILabel> Price;
  int CurrGame = 0;

  void OnSetup() override;
  void OnInterface() override;
  void SetGame(int index);
  void RunFunc1();
  void RunFunc2();
  void UnlockBonusGame(int index);
};

class TPayForMiniGame : public TMiniGameWindow {
  APP_CLASS(TPayForMiniGame)

 public:
  std::array<TGameObjectPtr, MiniGamesCount> Games;
  std::shared_ptr<TUILightButton> ButtonOk, ButtonCancel;
  std::shared_ptr<TUILabel> Price;
  int CurrGame = 0;

  void OnSetup() override;
  void OnInterface() override;
  void SetGame(int index);
  void UnlockBonusGame(int index);
};

class TMiniTutorialPopUp : public TMiniGameWindow {
  APP_CLASS(TMiniTutorialPopUp)

 public:
  std::shared_ptr<TUIButton> Button_Close;
  std::array<TGameObjectPtr, MiniGamesCount> Lessons;
  int CurrLessonInd = 0;

  void OnSetup() override;
  void OnInterface() override;
  void SetLesson(int index);
};

extern std::shared_ptr<TMiniGames> MiniGamesScreen;
extern std::shared_ptr<TPickMiniGames> PickMiniGamesScreen;
extern std::shared_ptr<TMiniSummary> MiniSummaryScreen;
extern std::shared_ptr<TMiniLose> MiniLoseScreen;
extern std::shared_ptr<TLockedBonusGamePopUp> LockedBonusGameScreen;
extern std::shared_ptr<TUnlockMiniGamePopUp> UnlockMiniScreen;
extern std::shared_ptr<TPayForMiniGame> PayForMiniGameScreen;
extern std::shared_ptr<TMiniTutorialPopUp> MiniTutorialScreen;

// Each creates its window, keeps it in its global and registers it (Init with its id and name).
std::shared_ptr<TMiniGames> CreateMiniGamesScreen();
std::shared_ptr<TPickMiniGames> CreatePickMiniGamesScreen();
std::shared_ptr<TMiniSummary> CreateMiniSummaryScreen();
std::shared_ptr<TMiniLose> CreateMiniLoseScreen();
std::shared_ptr<TLockedBonusGamePopUp> CreateLockedBonusGameScreen();
std::shared_ptr<TUnlockMiniGamePopUp> CreateUnlockMiniScreen();
std::shared_ptr<TPayForMiniGame> CreatePayForMiniGameScreen();
std::shared_ptr<TMiniTutorialPopUp> CreateMiniTutorialScreen();
// All eight windows.
void CreateMiniGameFrameScreens();

// Each new board of a game calls it: with the fixed seed of a scripted run (APP_RANDOM_SEED) the
// generator starts from that seed again, so the board does not depend on what came before.
void SeedMiniGameBoard();

// The not-enough-gold window for a game of that price.
void ShowLockedBonusGame(int price);

void RegisterMiniGameFrameClasses();
void ResetMiniGameFrameForTests();
