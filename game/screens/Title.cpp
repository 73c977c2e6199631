// The title screen.
#include "game/screens/Title.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Console.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/screens/Credits.h"
#include "game/screens/GameMenus.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MenuHelpers.h"
#include "game/screens/Options.h"
#include "game/screens/ProfileScreens.h"
#include "platform/Files.h"
#include "platform/Input.h"

// Runs the main menu: each update refreshes which buttons are active and the player line, and asks
// for a new player while there is no profile. Input goes through one chain of clicks and keys,
// which opens at most one pop-up per call. The two pop-ups declared here are filled in from
// elsewhere; while one is null, its button is kept inactive.
TAppPopUpPtr TitleMiniGamesPopUp;
TAppPopUpPtr TitleAwardsPopUp;

namespace {

// Several pop-ups are created separately from this screen, so a click on one that does not exist
// does nothing.
void ShowIfThere(const TAppPopUpPtr& popup) {
  if (popup) ShowPopUp(popup);
}

}  // namespace

void TTitleScreen::OnSetup() {
  const char* back[3] = {"BackImage", "Lights", "Front"};
  for (int i = 0; i < 3; ++i) BackPart[i] = FindGameObject(back[i]);
  ButtonPlay = FindMenuObject<TUIButton>(*this, "Play");
  ButtonPlayers = FindMenuObject<TUILightButton>(*this, "Players");
  ButtonOptions = FindMenuObject<TUILightButton>(*this, "Settings");
  ButtonGames = FindMenuObject<TUILightButton>(*this, "BonusGames");
  ButtonQuit = FindMenuObject<TUIButton>(*this, "Quit");
  ButtonAwards = FindMenuObject<TUILightButton>(*this, "Awards");
  ButtonCredits = FindMenuObject<TUILightButton>(*this, "Credits");
  PlayerText = std::dynamic_pointer_cast<TUITextBox>(FindGameObject("Player"));
  // With this file present, StartDefaultAnims skips to the end of the opening animations.
  if (plat::FileExists("IgnoreTitleAnimation.txt")) isShowingStartEffect = 0;
}

void TTitleScreen::OnUpdate() {
  // Done at the first update rather than at setup, and once only: the loading screen gives up its
  // resources when the title is already running.
  if (!WasFirstTime) {
    if (auto* loading = dynamic_cast<TLoadingScreen*>(LoadingScreen.get())) loading->Free2();
    WasFirstTime = 1;
  }
  SetMenuWidgetActive(ButtonGames.get(), TitleMiniGamesPopUp != nullptr);
  SetMenuWidgetActive(ButtonAwards.get(), TitleAwardsPopUp != nullptr);
  UpdatePlayerText();
  // Opening a pop-up drops typed keys: not while the developer console takes them.
  if (!CurrentProfile && ProfilesScreen && !Console::ConsoleOpen) TProfileManager::AddNewProfile();
}

void TTitleScreen::UpdatePlayerText() {
  if (!PlayerText) return;
  std::string line = CurrentProfile ? GetTxt(9) : std::string();
  // Without a profile the line is empty, so "%s" is not found and CurrentProfile is not
  // dereferenced.
  if (const size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, CurrentProfile->Name);
  // Comparing first avoids setting the same text again at every update.
  if (line != PlayerText->CurrText) PlayerText->SetText(line);
}

void TTitleScreen::GoPlay() {
  if (!CurrentProfile) return;
  if (CurrentProfile->isContinueAvailable()) {
    ShowIfThere(ContinueGameScreen);
  } else {
    ShowIfThere(GameModeScreen);
  }
}

void TTitleScreen::Interface() {
  // Until a player exists the whole menu is dead, quitting included; OnUpdate is asking for a name
  // meanwhile.
  if (!CurrentProfile) return;
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, ButtonPlay) || MenuKeyHit(plat::Key::Enter)) {
    GoPlay();
  } else if (WasClicked(clicked, ButtonPlayers) || MenuKeyHit('P')) {
    ShowIfThere(ProfilesScreen);
  } else if (WasClicked(clicked, ButtonOptions) || MenuKeyHit('O')) {
    ShowIfThere(OptionsScreen);
  } else if (WasClicked(clicked, ButtonGames)) {
    ShowIfThere(TitleMiniGamesPopUp);
  } else if (WasClicked(clicked, ButtonCredits) || MenuKeyHit('C')) {
    ShowIfThere(CreditsScreen ? std::dynamic_pointer_cast<TAppPopUp>(CreditsScreen) : nullptr);
  } else if (WasClicked(clicked, ButtonAwards)) {
    ShowIfThere(TitleAwardsPopUp);
  } else if (WasClicked(clicked, ButtonQuit) || MenuKeyHit(plat::Key::Escape)) {
    // The game's exit function saves the profiles and the options, then ends the program.
    ShowInfo(
        GetTxt(5), [] { MainLoop::GoExit(); }, DoNothing);
  }
}

void TTitleScreen::StartDefaultAnims() {
  for (const auto& o : FindAllObjects2()) {
    TGameObject* g = o->AsGameObject();
    TAppAnimator* a = g ? GetAnimator(*g) : nullptr;
    if (!a || !a->DefaultAnim) continue;
    a->Start();
    // Moving the start back by the full play time makes the animation count as finished: started
    // at 10000 with a play time of 2000, it now began at 8000 and shows its end state.
    if (!isShowingStartEffect) a->AnimTimer.StartTime -= a->DefaultAnim->StandardPlayTime;
  }
}

void TTitleScreen::CheckMusic() {
  if (MusicOn) PrepareMusic();
}

TTitleScreenPtr CreateTitleScreen() {
  auto screen = std::make_shared<TTitleScreen>();
  screen->Init(0, "Title");
  return screen;
}

// Drops the references to both pop-ups, which also turns their buttons inactive at the next
// update.
void ResetTitleForTests() {
  TitleMiniGamesPopUp = nullptr;
  TitleAwardsPopUp = nullptr;
}
