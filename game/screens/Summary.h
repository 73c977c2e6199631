// The pop-ups that end a level: the summary after a win (title, the solved picture morphing into
// a mini picture, the payment, statistics and level record; play on or replay) and the lose
// pop-up (restart or the main menu).
#pragma once
#include <functional>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/base/Values.h"
#include "engine/core/scene/GameObject.h"
#include "game/flow/Profile.h"
#include "game/screens/GameScreen.h"

class TAppImage;
class TUILabel;
class TVarnelsLevel;

// The solved grid gliding into the summary's box and turning into flat squares.
class TSummaryLevel : public TGameObject {
  APP_CLASS(TSummaryLevel)

 public:
  struct TCell {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int palette = -1;  // palette index, -1 empty
  };
  int Rows = 0, Cols = 0;
  std::vector<std::vector<TCell>> Tab;
  std::shared_ptr<TAppImage> Img;
  std::array<float, 2> Size{};  // [0] tile size in the grid, [1] cell size in the box
  float Per = 0, AlphaPer = 0;

  void OnDraw() override;
  void OnUpdate() override;
  void DrawTile(const TCell& cell) const;
};

// A mini picture of the level centred on (cx, cy) in a box of w x h: cells of
// min(w / columns, h / rows), so any picture fits.
std::shared_ptr<TSummaryLevel> BuildSummaryLevel(const TVarnelsLevel& level, float cx, float cy, float w, float h);

// What the summary needs of the mini-game frame, which stands above the screens: set by the
// start-up program once the frame exists; empty, the summary offers no game.
struct TSummaryMiniGames {
  // The price of game i, or -1 when the game cannot be played.
  std::function<int(int index)> Price;
  // Shows the unlock offer of game i: `after` runs on a purchase, `afterNo` when it is declined.
  std::function<void(int index, std::function<void()> after, std::function<void()> afterNo)> Offer;
  // Enters game i from the summary (returning to the map after a win or a loss).
  std::function<void(int index)> Enter;
};
extern TSummaryMiniGames SummaryMiniGames;
// The game index of the last offer.
extern int SummaryMiniGameIndex;

class TSummary : public TPopUp {
  APP_CLASS(TSummary)

 public:
  std::shared_ptr<TGameObject> LevelHandle, LevelSize, ButtonRestart, ButtonPlay;
  std::shared_ptr<TUILabel> LevelTitle;
  float LevelW = 0, LevelH = 0;
  TProfileLevelPtr LevelData;
  int WasChecked = 0;
  static std::shared_ptr<TAppImage> SinglePixImage;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnInterface() override;
  void GoReplay();
  static void OnYesReplay();
  // The mini-game unlock offer: 1 when a game was offered (once per game and profile).
  int CheckMiniGamesUnlock(std::function<void()> after, std::function<void()> afterNo);
  // After a purchase: play the new game now, or go on.
  static void PlayAfterPurchase();
  static void PlayMiniGameNow();
  static void PlayOn();
};

class TLoseLevel : public TPopUp {
  APP_CLASS(TLoseLevel)

 public:
  std::shared_ptr<TGameObject> ButtonRestart, ButtonMainMenu;

  void OnSetup() override;
  void OnPrepare() override;
  void OnInterface() override;
};

// The pop-ups "Summary" (id 112) and "Lose" (id 113), kept in SummaryScreen and LoseScreen.
void CreateSummaryScreen();
void CreateLoseScreen();
void RegisterSummaryClasses();
void ResetSummaryForTests();
