// The mini-game frame and its windows.
#include "game/minigames/frame/MiniGames.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/runtime/InputFeed.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/RegVars.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/InfoQuestion.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Carries what surrounds the mini-games: the picker that sells and opens them, the clock, help and
// leave questions during play, and the windows after a win or loss. A finished game passes itself
// as Source to the summary or lose window, which can replay it or go back; the summary also pays
// the gold. Windows are reached through globals that the factories fill, and opening one that is
// null does nothing. The order of this table is the game index shared by screens, prices, unlock
// flags and lessons, so reordering it means changing them all.
const std::array<TMiniGameEntry, MiniGamesCount> MiniGamesTable = {{
    {"TMini_BlockPuzzle", 206, "Mini_BlockPuzzle"},
    {"TMini_LightsOut", 213, "Mini_LightsOut"},
    {"TMini_MineSweeper", 216, "Mini_Mines"},
    {"TMini_Battleships", 211, "Mini_Battleships"},
    {"TMini_HexColors", 212, "Mini_HexColors"},
    {"TMini_Sudoku", 202, "Mini_Sudoku"},
    {"TMini_Pipes", 215, "Mini_Pipes"},
    {"TMini_Collecting", 214, "Mini_Collecting"},
    {"TMini_Puzzle", 217, "Mini_Puzzle"},
}};

// All zero until the registered variables are loaded; readers take the price at the time of use.
std::array<int, MiniGamesCount> MiniGamePrices{};
// Where leaving a game leads: 1 to the map, 2 back into the profile's game, otherwise the title.
// The picker sets 0.
int MiniGamesEntryMode = 0;
// Indexed by whether the player can pay: 0 for too little gold, 1 for enough.
std::array<TTextClassPtr, 2> PriceTextClasses;

// A null screen means that its game is not available. The picker copies these in OnSetup, so they
// have to be filled before that.
TAppScreenPtr BlockPuzzleScreen, LightsOutScreen, MineSweeperScreen, BattleshipsScreen, HexColorsScreen, SudokuScreen,
    PipesScreen, CollectingScreen, PuzzleScreen;

std::shared_ptr<TMiniGames> MiniGamesScreen;
std::shared_ptr<TPickMiniGames> PickMiniGamesScreen;
std::shared_ptr<TMiniSummary> MiniSummaryScreen;
std::shared_ptr<TMiniLose> MiniLoseScreen;
std::shared_ptr<TLockedBonusGamePopUp> LockedBonusGameScreen;
std::shared_ptr<TUnlockMiniGamePopUp> UnlockMiniScreen;
std::shared_ptr<TPayForMiniGame> PayForMiniGameScreen;
std::shared_ptr<TMiniTutorialPopUp> MiniTutorialScreen;

namespace {

constexpr int kKeyC = 67;

void SetLabel(const std::shared_ptr<TUILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetAlpha(const TGameObjectPtr& object, float a) {
  if (object) object->RGB.a = a;
}

// Returns to where a won or lost game was entered from: BackTo once, else the title.
void BackFromGame() {
  // BackTo is cleared before the change, so it serves one return and the next finished game does
  // not land there too.
  TAppScreenPtr back = PickMiniGamesScreen ? PickMiniGamesScreen->BackTo : nullptr;
  if (back) {
    PickMiniGamesScreen->BackTo = nullptr;
    ChangeGameScreen(back);
  } else {
    ChangeGameScreen(TitleScreen);
  }
}

// The black cover grows to 0.7 alpha.
void FadeBlackIn(const TGameObjectPtr& black) {
  // At a frame delta of 1 the fade takes 28 frames, 0.7 / 0.025, and then holds.
  if (black) black->RGB.a = std::min(0.7f, black->RGB.a + 0.025f * FrameDelta);
}

// Shows only the object of game `index`.
void ShowOnlyGame(const std::array<TGameObjectPtr, MiniGamesCount>& games, int index) {
  // Everything is switched off first, so an index out of range leaves no game shown.
  for (const TGameObjectPtr& g : games)
    if (g) g->Disable();
  if (index >= 0 && index < MiniGamesCount && games[index]) games[index]->Enable();
}

template <class T>
std::shared_ptr<T> MakeWindow(std::shared_ptr<T>& global, int id, const std::string& name) {
  // Creating a window again replaces the one in the global; the caller and the global share the
  // new one.
  global = std::make_shared<T>();
  global->Init(id, name);
  return global;
}

}  // namespace

// Returns copies of the pointers in table order; a screen set later does not show up in an array
// taken earlier.
std::array<TAppScreenPtr, MiniGamesCount> MiniGameScreenGlobals() {
  return {BlockPuzzleScreen, LightsOutScreen, MineSweeperScreen, BattleshipsScreen, HexColorsScreen,
          SudokuScreen,      PipesScreen,     CollectingScreen,  PuzzleScreen};
}

// Compares the exact class name; -1 means the class is not a mini-game, and users of the index
// have to test for it.
int MiniGameIndexOfClass(const std::string& className) {
  for (int i = 0; i < MiniGamesCount; ++i)
    if (className == MiniGamesTable[i].ScreenClass) return i;
  return -1;
}

// To be called right before a board is drawn, since each random number taken in between would
// change the board. Without a seed in the environment the generator just runs on.
void SeedMiniGameBoard() {
  uint32_t seed = 0;
  if (RandomSeedFromEnvironment(seed)) SeedRnd(seed);
}

int MiniGamePrice(int index) { return index >= 0 && index < MiniGamesCount ? MiniGamePrices[index] : 0; }

// Any other tutorial level counts as still being in the tutorial, and without a profile nothing is
// offered.
bool CanOfferMiniGameUnlock(const TProfile* profile) { return profile && profile->TutorialLevel == 0; }

// Game screen base -----------------------------------------------------------------------

std::string TMiniGameBase::GetUrl() const { return ScreensFolder + "MiniGames/" + Name + "/"; }

// A button absent from the layout stays null and never matches in InterfaceGameBase, which returns
// early when nothing was clicked.
void TMiniGameBase::OnSetupGameBase() {
  ButtonMenu = FindGameObjectAs<TUILightButton>(*this, "Menu");
  ButtonReplay = FindGameObjectAs<TUILightButton>(*this, "Replay");
  ButtonHelp = FindGameObjectAs<TUILightButton>(*this, "Help");
}

std::string TMiniGameBase::GetTimeString() const {
  // Pads to two digits but does not cut: 1, 5 and 9 give "01:05:09", and 100 hours show all three
  // digits.
  auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
  return two(Hours) + ":" + two(Minutes) + ":" + two(Seconds);
}

void TMiniGameBase::UpdateTime() {
  const int now = AppMilliSecs();
  if (now <= NextSecond) return;
  // Counted from now: time without updates (a window over the game) adds one second at most.
  NextSecond = now + 1000;
  // The carry runs upward, so 00:59:59 becomes 01:00:00. The hours have no limit.
  if (++Seconds >= 60) {
    Seconds = 0;
    if (++Minutes >= 60) {
      Minutes = 0;
      ++Hours;
    }
  }
}

void TMiniGameBase::PrepareTime() {
  // The first second is counted only after a full one has passed.
  NextSecond = AppMilliSecs() + 1000;
  Seconds = Minutes = Hours = 0;
}

void TMiniGameBase::GoHelp() {
  if (!MiniTutorialScreen) return;
  // The lesson is chosen before the window opens, so it does not come up with the previous game's
  // lesson.
  MiniTutorialScreen->SetLesson(GameIndex());
  ShowPopUp(MiniTutorialScreen);
}

void TMiniGameBase::GoMenu() { AskQuestion(GetTaggedText("SureToLeave"), YesBackToMenu, DoNothing); }

void TMiniGameBase::GoRestart(const std::function<void()>& restart) {
  AskQuestion(GetTaggedText("SureToReplay"), restart, DoNothing);
}

void TMiniGameBase::YesShowTutorial() {
  // A static callback has no game of its own, so it takes the current screen; if that is not a
  // mini-game, nothing happens.
  if (auto game = std::dynamic_pointer_cast<TMiniGameBase>(GetCurrScreen())) game->GoHelp();
}

void TMiniGameBase::YesBackToMenu() {
  if (MiniGamesEntryMode == 1) {
    ChangeGameScreen(MapScreen);
  } else if (MiniGamesEntryMode == 2 && CurrentProfile) {
    CurrentProfile->FLOW_ContinueGame();
  } else {
    ChangeGameScreen(TitleScreen);
  }
}

void TMiniGameBase::UpdateGameBase() {
  const int index = GameIndex();
  // The index test keeps -1 from reaching in front of the array.
  if (CurrentProfile && index >= 0 && CurrentProfile->MiniGamesTutorialQuestion[index] == 0) {
    // Marked before asking, whatever the answer, so the question comes once for each profile and
    // game and not again next frame.
    CurrentProfile->MiniGamesTutorialQuestion[index] = 1;
    AskQuestion(GetTaggedText("WantTutorial"), YesShowTutorial, DoNothing);
  }
  UpdateTime();
}

// Every game brings its own restart function; it is run only if the player agrees to the question.
void TMiniGameBase::InterfaceGameBase(const std::function<void()>& restart) {
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonMenu) {
    GoMenu();
  } else if (clicked == ButtonReplay) {
    GoRestart(restart);
  } else if (clicked == ButtonHelp) {
    GoHelp();
  }
}

void TMiniGameBase::ShowWin(const std::string& text) {
  if (!MiniSummaryScreen) return;
  // SetMiniGame has to come before ShowPopUp: it takes the time and cash and marks the win unpaid,
  // and the window pays in its OnPrepare. shared_from_this needs the game to be owned by a
  // shared_ptr.
  MiniSummaryScreen->SetMiniGame(std::static_pointer_cast<TMiniGameBase>(shared_from_this()), text);
  ShowPopUp(MiniSummaryScreen);
}

void TMiniGameBase::ShowLose(const std::string& text) {
  if (!MiniLoseScreen) return;
  // The window keeps the game as Source for its replay button. No cash is read, as a loss pays
  // nothing.
  MiniLoseScreen->Source = std::static_pointer_cast<TMiniGameBase>(shared_from_this());
  MiniLoseScreen->SetLoseText(text);
  ShowPopUp(MiniLoseScreen);
}

// Light button with the image's handle and scale; a light glow while hovered ---------------

void TUILightButton2::DrawType() {
  if (!Image) return;
  // Handle and scale are set right before the draw, so the button does not depend on what was
  // drawn earlier.
  SetAppImageHandle(Image, HandleX, HandleY);
  plat::SetScale(DrawScaleX * ScaleX, DrawScaleY * ScaleY);
  DrawAppImage(Image, x, y);
}

void TUILightButton2::OnDrawEnd() {
  if (OverPer == 0) return;
  plat::SetBlend(plat::BlendMode::Light);
  // At full hover the glow has a tenth of the button's alpha, at half hover a twentieth. It covers
  // a fixed 128 by 128 square from x, y, whatever the image's size.
  plat::SetAlpha(Alpha * OverPer * 0.1f);
  plat::DrawRect(x, y, 128, 128);
  plat::SetBlend(plat::BlendMode::Alpha);
}

// Windows -----------------------------------------------------------------------------------

std::string TMiniGameWindow::GetUrl() const { return ScreensFolder + "MiniGames/" + Name + "/"; }

void TPickMiniGames::RegisterVariables() {
  // The variables write straight into the array through these addresses, named "UnlockGame_0" and
  // on.
  for (int i = 0; i < MiniGamesCount; ++i) RegisterIntVar(&MiniGamePrices[i], "UnlockGame_" + std::to_string(i));
}

void TPickMiniGames::OnSetup() {
  for (int i = 0; i < MiniGamesCount; ++i) {
    MiniButton[i] = FindGameObjectAs<TUILightButton>(*this, "MiniGame" + std::to_string(i));
    // The lock and the price are looked up inside their button, so a missing button leaves both
    // null.
    LockedGame[i] = MiniButton[i] ? MiniButton[i]->FindGameObject("Locked") : nullptr;
    PriceLabel[i] =
        MiniButton[i] ? std::dynamic_pointer_cast<TUILabel>(MiniButton[i]->FindGameObject("Price")) : nullptr;
    SetLabel(PriceLabel[i], std::to_string(MiniGamePrices[i]));
  }
  ButtonExit = FindGameObjectAs<TUIButton>(*this, "ExitButton");
  PriceTextClasses[0] = GetTextClass("BonusGamesPriceCantAfford");
  PriceTextClasses[1] = GetTextClass("BonusGamesPrice");
  // A snapshot: a game whose screen is created after this stays unavailable in the picker.
  MiniGamesArray = MiniGameScreenGlobals();
}

bool TPickMiniGames::isGameAvailable(int index) const {
  return index >= 0 && index < MiniGamesCount && MiniGamesArray[index] != nullptr;
}

// Also called directly, after a purchase and by the cheat key, to redraw locks and prices.
void TPickMiniGames::OnPrepare() {
  // Each preparation drops the return target, so BackTo has to be set after it to take effect.
  BackTo = nullptr;
  for (int i = 0; i < MiniGamesCount; ++i) {
    // The prices come from the variables, loaded after set-up.
    SetLabel(PriceLabel[i], std::to_string(MiniGamePrices[i]));
    const bool unlocked = CurrentProfile && CurrentProfile->MiniGamesUnlocked[i];
    if (LockedGame[i]) {
      // The lock goes only when the game is both unlocked and has a screen; an unlocked game
      // without one still looks locked.
      if (unlocked && isGameAvailable(i))
        LockedGame[i]->Disable();
      else
        LockedGame[i]->Enable();
    }
    if (PriceLabel[i] && CurrentProfile) {
      // The answer of CanAffordToPay is used as an index, so it has to stay within 0 and 1.
      PriceLabel[i]->Class = PriceTextClasses[CurrentProfile->CanAffordToPay(MiniGamePrices[i])];
      // No price for a game that cannot be bought yet.
      if (isGameAvailable(i))
        PriceLabel[i]->Enable();
      else
        PriceLabel[i]->Disable();
    }
    if (MiniButton[i]) MiniButton[i]->RGB.a = isGameAvailable(i) ? 1.0f : 0.55f;
  }
}

void TPickMiniGames::OnInterface() {
  // With cheats enabled the C key unlocks all games for free; OnPrepare then refreshes the window.
  if (CheatsEnabled && plat::KeyHit(kKeyC) && CurrentProfile) {
    CurrentProfile->MiniGamesUnlocked.fill(1);
    OnPrepare();
  }
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonExit) {
    HidePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
    return;
  }
  for (int i = 0; i < MiniGamesCount; ++i) {
    if (!MiniButton[i] || clicked != MiniButton[i]) continue;
    // A game whose screen does not exist yet cannot be entered nor bought.
    if (!isGameAvailable(i) || !CurrentProfile) return;
    // An unlocked game opens at once and costs nothing. With 300 gold a price of 500 leads to the
    // info window, while a price of exactly 300 leads to the purchase window.
    if (CurrentProfile->MiniGamesUnlocked[i]) {
      MiniGamesEntryMode = 0;
      ChangeGameScreen(MiniGamesArray[i]);
    } else if (CurrentProfile->Gold < MiniGamePrices[i]) {
      ShowInfoWrong(i);
    } else if (PayForMiniGameScreen) {
      PayForMiniGameScreen->SetGame(i);
      ShowPopUp(PayForMiniGameScreen);
    }
    return;
  }
}

void TPickMiniGames::ShowInfoWrong(int index) { ShowLockedBonusGame(MiniGamePrice(index)); }

void ShowLockedBonusGame(int price) {
  if (!LockedBonusGameScreen) return;
  // The amount is filled in before the window opens.
  LockedBonusGameScreen->SetData(price);
  ShowPopUp(LockedBonusGameScreen);
}

void TMiniSummary::OnSetup() {
  Time = FindGameObjectAs<TUILabel>(*this, "Time");
  ButtonReplay = FindGameObjectAs<TUILightButton>(*this, "Replay");
  ButtonBack = FindGameObjectAs<TUILightButton>(*this, "Menu");
  Black = FindGameObject("Black");
  Cash = FindGameObjectAs<TUILabel>(*this, "Cash");
  InfoText = FindGameObjectAs<TUITextBox>(*this, "InfoText");
}

// Time and cash are copied now, so what the window shows and pays no longer depends on the game.
// Clearing isPaid lets the next OnPrepare pay; without a source the amount is 0.
void TMiniSummary::SetMiniGame(const TMiniGameBasePtr& source, const std::string& text) {
  Source = source;
  SetLabel(Time, source ? source->GetTimeString() : "");
  AddCash = source ? source->GetCash() : 0;
  isPaid = 0;
  SetLabel(Cash, "+" + std::to_string(AddCash));
  if (InfoText) InfoText->SetText(text);
}

void TMiniSummary::OnPrepare() {
  // The cover starts clear each time, and OnUpdate darkens it again.
  SetAlpha(Black, 0);
  if (const TAppSoundPtr music = FindGlobalMusicById(4)) PlayIntermissionMusic(music, 1.0f, 1);
  // Paid when the window opens, once for each game won, and saved at once.
  if (CurrentProfile && !isPaid) {
    CurrentProfile->AddGold(AddCash);
    isPaid = 1;
    CurrentProfile->Save();
  }
}

void TMiniSummary::OnUpdate() { FadeBlackIn(Black); }

void TMiniSummary::OnInterface() {
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  // Source is the very game that was won, so replay goes back to the same screen object.
  if (clicked == ButtonReplay && Source) {
    Source->Restart();
    ChangeGameScreen(Source);
  } else if (clicked == ButtonBack) {
    BackFromGame();
  }
}

void TMiniLose::OnSetup() {
  Black = FindGameObject("Black");
  ButtonBack = FindGameObjectAs<TUILightButton>(*this, "Menu");
  ButtonReplay = FindGameObjectAs<TUILightButton>(*this, "Replay");
  Text = FindGameObjectAs<TUITextBox>(*this, "Text");
}

void TMiniLose::SetLoseText(const std::string& text) {
  if (Text) Text->SetText(text);
}

void TMiniLose::OnPrepare() {
  SetAlpha(Black, 0);
  GameSounds::Lose();
}

void TMiniLose::OnUpdate() { FadeBlackIn(Black); }

void TMiniLose::OnInterface() {
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonBack) {
    // Returns to where the game was entered from, as after a win, and not by MiniGamesEntryMode.
    BackFromGame();
  } else if (clicked == ButtonReplay && Source) {
    // Without a Source the button does nothing.
    ChangeGameScreen(Source);
  }
}

void TLockedBonusGamePopUp::OnSetup() {
  Price = FindGameObjectAs<TUILabel>(*this, "Price");
  OkButton = FindGameObjectAs<TUILightButton>(*this, "Button_Ok");
}

void TLockedBonusGamePopUp::SetData(int price) {
  const int gold = CurrentProfile ? CurrentProfile->Gold : 0;
  // Shows the gold still missing: price 500 with 300 gold gives 200. The picker opens this only
  // when gold is short, so the number is positive there.
  SetLabel(Price, std::to_string(price - gold));
}

void TLockedBonusGamePopUp::OnInterface() {
  // The null test matters: with no button and no click both sides would be null and the window
  // would close by itself.
  if (OkButton && GetClickedUI() == OkButton) HidePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
}

void TUnlockMiniGamePopUp::OnSetup() {
  // The objects are named from 1 while the index starts at 0, so game 0 is "Game1".
  for (int i = 0; i < MiniGamesCount; ++i) Games[i] = FindGameObject("Game" + std::to_string(i + 1));
  ButtonOK = FindGameObjectAs<TUILightButton>(*this, "Button_Ok");
  ButtonCancel = FindGameObjectAs<TUILightButton>(*this, "Button_Cancel");
  Price = FindGameObjectAs<TUILabel>(*this, "Price");
}

void TUnlockMiniGamePopUp::SetGame(int index) {
  ShowOnlyGame(Games, index);
  // Kept for the OK button, so SetGame has to be called before the window is used.
  CurrGame = index;
  SetLabel(Price, std::to_string(MiniGamePrice(index)));
}

void TUnlockMiniGamePopUp::RunFunc1() {
  // An unset callback is skipped, as calling an empty one would fail.
  if (FuncAFter) FuncAFter();
}

void TUnlockMiniGamePopUp::RunFunc2() {
  if (FuncAfterNo) FuncAfterNo();
}

void TUnlockMiniGamePopUp::UnlockBonusGame(int index) {
  // Never bought in the tutorial, never twice, never beyond the gold there is.
  if (index < 0 || index >= MiniGamesCount || !CanOfferMiniGameUnlock(CurrentProfile.get())) return;
  // Gold equal to the price is enough. A second OK finds the flag set and pays nothing.
  if (CurrentProfile->MiniGamesUnlocked[index] || CurrentProfile->Gold < MiniGamePrices[index]) return;
  CurrentProfile->MiniGamesUnlocked[index] = 1;
  CurrentProfile->PayGold(MiniGamePrices[index]);
}

void TUnlockMiniGamePopUp::OnInterface() {
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonOK) {
    // The callback runs before the purchase, so it still sees the old gold and the locked game.
    // Saving comes last to include the payment.
    RunFunc1();
    UnlockBonusGame(CurrGame);
    SaveProfiles();
  } else if (clicked == ButtonCancel) {
    RunFunc2();
    HideMe();
  }
}

void TPayForMiniGame::OnSetup() {
  for (int i = 0; i < MiniGamesCount; ++i) Games[i] = FindGameObject("Game" + std::to_string(i + 1));
  ButtonOk = FindGameObjectAs<TUILightButton>(*this, "Button_Ok");
  ButtonCancel = FindGameObjectAs<TUILightButton>(*this, "Button_Cancel");
  Price = FindGameObjectAs<TUILabel>(*this, "Price");
}

void TPayForMiniGame::SetGame(int index) {
  // Only the picture of the chosen game stays visible.
  ShowOnlyGame(Games, index);
  CurrGame = index;
  SetLabel(Price, std::to_string(MiniGamePrice(index)));
}

void TPayForMiniGame::UnlockBonusGame(int index) {
  if (index < 0 || index >= MiniGamesCount || !CurrentProfile) return;
  // A second OK during the exit pays nothing more.
  if (!CurrentProfile->MiniGamesUnlocked[index] && CurrentProfile->Gold >= MiniGamePrices[index]) {
    CurrentProfile->MiniGamesUnlocked[index] = 1;
    CurrentProfile->PayGold(MiniGamePrices[index]);
  }
  HideMe();
  // The picker's locks and price colours are brought up to date with the new flag and the gold
  // left. This and the closing happen even if nothing was bought.
  if (PickMiniGamesScreen) PickMiniGamesScreen->OnPrepare();
  SaveProfiles();
}

void TPayForMiniGame::OnInterface() {
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonOk) {
    UnlockBonusGame(CurrGame);
  } else if (clicked == ButtonCancel) {
    HideMe();
  }
}

void TMiniTutorialPopUp::OnSetup() {
  Button_Close = FindGameObjectAs<TUIButton>(*this, "CloseButton");
  // Named from 0, unlike the "Game1" objects of the purchase windows.
  for (int i = 0; i < MiniGamesCount; ++i) Lessons[i] = FindGameObject("Lesson" + std::to_string(i));
}

void TMiniTutorialPopUp::SetLesson(int index) {
  CurrLessonInd = index;
  for (const TGameObjectPtr& lesson : Lessons)
    if (lesson) lesson->Disable();
  // An index of -1, or a game without a lesson object, leaves all lessons hidden and only prints
  // the number.
  if (index >= 0 && index < MiniGamesCount && Lessons[index]) {
    Lessons[index]->Enable();
  } else {
    std::printf("i = %d\n", index);
  }
}

void TMiniTutorialPopUp::OnInterface() {
  // Tested for null first, or a missing button would equal "nothing clicked" and close the window.
  if (Button_Close && GetClickedUI() == Button_Close)
    HidePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
}

// Factories -----------------------------------------------------------------------------------

std::shared_ptr<TMiniGames> CreateMiniGamesScreen() { return MakeWindow(MiniGamesScreen, 102, "MiniGames"); }
std::shared_ptr<TPickMiniGames> CreatePickMiniGamesScreen() {
  return MakeWindow(PickMiniGamesScreen, 109, "Window_PickMiniGames");
}
std::shared_ptr<TMiniSummary> CreateMiniSummaryScreen() {
  return MakeWindow(MiniSummaryScreen, 110, "Window_MiniSummary");
}
std::shared_ptr<TMiniLose> CreateMiniLoseScreen() { return MakeWindow(MiniLoseScreen, 111, "Window_MiniLose"); }
std::shared_ptr<TLockedBonusGamePopUp> CreateLockedBonusGameScreen() {
  return MakeWindow(LockedBonusGameScreen, 3233, "Window_LockedBonusGame");
}
std::shared_ptr<TUnlockMiniGamePopUp> CreateUnlockMiniScreen() {
  return MakeWindow(UnlockMiniScreen, 5123, "Window_UnlockMini");
}
std::shared_ptr<TPayForMiniGame> CreatePayForMiniGameScreen() {
  return MakeWindow(PayForMiniGameScreen, 21324, "Window_PayForMiniGame");
}
std::shared_ptr<TMiniTutorialPopUp> CreateMiniTutorialScreen() {
  return MakeWindow(MiniTutorialScreen, 123123, "Window_MiniTutorial");
}

// Creates the frame's windows only; the screens of the games are not made here.
void CreateMiniGameFrameScreens() {
  CreateMiniGamesScreen();
  CreatePickMiniGamesScreen();
  CreateMiniSummaryScreen();
  CreateMiniLoseScreen();
  CreateLockedBonusGameScreen();
  CreateUnlockMiniScreen();
  CreatePayForMiniGameScreen();
  CreateMiniTutorialScreen();
}

void RegisterMiniGameFrameClasses() {
  // Each class is named with its direct base. TMiniGames hangs directly on TPopUp, the other
  // windows on TMiniGameWindow.
  RegisterClass<TMiniGameBase, TGameScreen>();
  RegisterClass<TMiniGameWindow, TPopUp>();
  RegisterClass<TMiniGames, TPopUp>();
  RegisterClass<TPickMiniGames, TMiniGameWindow>();
  RegisterClass<TMiniSummary, TMiniGameWindow>();
  RegisterClass<TMiniLose, TMiniGameWindow>();
  RegisterClass<TLockedBonusGamePopUp, TMiniGameWindow>();
  RegisterClass<TUnlockMiniGamePopUp, TMiniGameWindow>();
  RegisterClass<TPayForMiniGame, TMiniGameWindow>();
  RegisterClass<TMiniTutorialPopUp, TMiniGameWindow>();
  RegisterClass<TUILightButton2, TUILightButton>();
}

void ResetMiniGameFrameForTests() {
  // A window left open sits on its game's pop-up list while it holds the game: break the ring.
  if (MiniSummaryScreen) MiniSummaryScreen->Source = nullptr;
  if (MiniLoseScreen) MiniLoseScreen->Source = nullptr;
  MiniGamePrices.fill(0);
  MiniGamesEntryMode = 0;
  PriceTextClasses = {};
  // Walks over addresses to clear the globals themselves; MiniGameScreenGlobals would give copies.
  for (TAppScreenPtr* s : {&BlockPuzzleScreen, &LightsOutScreen, &MineSweeperScreen, &BattleshipsScreen,
                           &HexColorsScreen, &SudokuScreen, &PipesScreen, &CollectingScreen, &PuzzleScreen})
    *s = nullptr;
  MiniGamesScreen = nullptr;
  PickMiniGamesScreen = nullptr;
  MiniSummaryScreen = nullptr;
  MiniLoseScreen = nullptr;
  LockedBonusGameScreen = nullptr;
  UnlockMiniScreen = nullptr;
  PayForMiniGameScreen = nullptr;
  MiniTutorialScreen = nullptr;
}
