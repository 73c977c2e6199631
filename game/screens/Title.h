// The title screen, the game's main menu: play, players, options, bonus games, awards, credits
// and quit; it asks for the first player before anything else.
#pragma once
#include <array>
#include <memory>

#include "engine/presentation/widgets/UIAnimImage.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/screens/GameScreen.h"

class TTitleScreen : public TGameScreen {
  APP_CLASS(TTitleScreen)

 public:
  std::array<std::shared_ptr<TGameObject>, 3> BackPart{};  // "BackImage", "Lights", "Front"
  TUIButtonPtr ButtonPlay;                                 // "Play"
  std::shared_ptr<TUILightButton> ButtonPlayers;           // "Players"
  std::shared_ptr<TUILightButton> ButtonOptions;           // "Settings"
  std::shared_ptr<TUILightButton> ButtonGames;             // "BonusGames"
  TUIButtonPtr ButtonQuit;                                 // "Quit"
  std::shared_ptr<TUILightButton> ButtonAwards;            // "Awards"
  std::shared_ptr<TUILightButton> ButtonCredits;           // "Credits"
  TUITextBoxPtr PlayerText;                                // "Player": the current player's name
  int WasFirstTime = 0;
  int isShowingStartEffect = 1;

  void OnSetup() override;
  void OnUpdate() override;
  // Clicks; Enter plays, P players, O options, C credits, Escape asks to quit.
  void Interface() override;
  static void GoPlay();
  void StartDefaultAnims();
  void CheckMusic();
  void UpdatePlayerText();
};
using TTitleScreenPtr = std::shared_ptr<TTitleScreen>;

// A scene object of the title's files (a picture with its animation and its text).
class TLogoPart : public TGameObject {
  APP_CLASS(TLogoPart)

 public:
  TUIAnimImagePtr AnimImg;
  TUIImagePtr Text;
  void OnSetup() override {}
};

// The mini-game chooser and the awards, once they exist; their buttons stay inactive until then.
extern TAppPopUpPtr TitleMiniGamesPopUp;
extern TAppPopUpPtr TitleAwardsPopUp;

TTitleScreenPtr CreateTitleScreen();
void ResetTitleForTests();
