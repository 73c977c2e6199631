// The play screen: owns the puzzle logic, shows the level through its displayers and panels,
// runs the intro, play, hint, lose and win states, the clock, the cash combo and the hints,
// and opens the lose and summary pop-ups.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/puzzle/PlayPanels.h"
#include "game/puzzle/VarnelsHost.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"
#include "game/screens/GameScreen.h"

class TBackground;
class TDisplayer_Numbers;
class TDisplayer_Tiles;
class TParticleSystemEmitter;
class TTutorialDisplayer;
class TUIButton;
class TUILabel;

class TMainGame : public TGameScreen, public TPlayScreenLink, public TVarnelsHost {
  APP_CLASS(TMainGame)

 public:
  TMainGame();
  ~TMainGame() override;

  std::shared_ptr<TGameObject> Background, BackgroundHandle, BackObj, BackTop, BackLeft, BackMain;
  std::shared_ptr<TDisplayer_Tiles> DisplayerTiles;
  std::shared_ptr<TDisplayer_Numbers> DisplayerNumbers;
  std::shared_ptr<TGameObject> OptionOn, OptionOff;
  std::shared_ptr<TTilesFantomsObject> TileFantoms;
  std::shared_ptr<TGameObject> NumbersBacks;
  std::shared_ptr<TColorsPanel> ColorPanel;
  std::shared_ptr<TGameObject> HintsPanel;
  std::shared_ptr<TStarsPanel> StarsPanel;
  std::shared_ptr<TToolsPanel> ToolsPanel;
  std::shared_ptr<TInfoPanel> InfoPanel;
  std::shared_ptr<TUILabel> HintsLabel;
  std::shared_ptr<THintDisplayer> HintDisplayer;
  std::shared_ptr<TParticleSystemEmitter> Particles;
  std::shared_ptr<TUILabel> CashLabel, TimeLabel;
  std::shared_ptr<TCaptionsDisplayer> CashCaptions;
  std::shared_ptr<TGameObject> ButtonMenu, ButtonHint;
  std::shared_ptr<TTutorialDisplayer> TutorialDisplayer;
  // The lesson buttons: their group, the holders of previous, skip and next, the buttons.
  std::shared_ptr<TGameObject> TutorialButtons;
  std::array<std::shared_ptr<TGameObject>, 3> TutorialButtonObject;
  std::shared_ptr<TUIButton> TutorialNext, TutorialPrev, TutorialSkip;
  TVarnelsLogicPtr Logic;
  TVarnelsLevelPtr Level;
  int State = PLAY_BEGIN;
  int NextSecond = 0;
  int isColorChangingLockedFlag = 0;
  int LastBack = 0;

  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  void Interface() override;

  void SetLevel(const TVarnelsLevelPtr& level);
  void CalculateBackDims();
  std::string GetTimeSTring() const;
  int isAnyTileAnimating() const;
  int isWin() const;
  // Up to two unresolved coloured tiles get a flying hint; nothing when there is none.
  void UseHint();
  void Lose();
  void Win();
  void CheatWin();
  void LoseStar();
  // Ask first; OK moves to the next or previous lesson, or leaves the lessons for the map.
  void GoNextTutorial();
  void GoPrevTutorial();
  void GoSkipTutorial();
  void LockColorChanging() override { isColorChangingLockedFlag = 1; }
  void UnLockColorChanging() override { isColorChangingLockedFlag = 0; }

  // TPlayScreenLink
  int GetState() const override { return State; }
  void SetGameState(int s) override { State = s; }
  int isColorChangingLocked() const override { return isColorChangingLockedFlag; }
  TVarnelsLogic* GetLogic() const override { return Logic.get(); }
  std::shared_ptr<TVarnelsLevel> GetLevel() const override { return Level; }
  TParticleSystemEmitter* GetParticles() const override { return Particles.get(); }
  void GetHintStart(float& px, float& py) const override;
  int TutorialLevel() const override;
  int ProfileStage() const override;
  int ProfileLevel() const override;

  // TVarnelsHost
  bool isPlayState() override { return State == PLAY_GAME; }
  void AddCash(int n) override;
  void AddCoinCaption(int x, int y, int delayMs) override;
  void OnMistakeDone() override { LoseStar(); }
  void PlayGameSound(const std::string& name) override;
  void AddProfileStat(int index, int n) override;
  void ClearUIObjects() override { TAppScreen::ClearUIObjects(); }
  void SetClueBacksColor(int r, int g, int b) override;
  bool HasProfile() override;
  int ProfileMode() override;
  int ProfileTutorialLevel() override { return TutorialLevel(); }
  void SetColorOnceChanged(int value) override;
  bool isDrawDotsInsteadOfColors() override;
  bool isRightMouseAvailable() override;
  bool isTileAvailable_SHOW(int r, int c) override;
  bool isTileAvailable_BRAKE(int r, int c) override;
  void DrawTutorialTileLighter(TVarnelsTile& tile) override;

 private:
  void SetupGame();
  void SetupGameObjects();
  void UpdateUI();
  void UpdateTime();
  void UpdateCounter();
  void UpdateGame();
  void Update_BEGIN();
  void Update_LOSE();
  void Update_WIN();
  void PrepareBackground();
  void PrepareBegin();
  void PrepareTutorial();
  void CheatKeys();
};

// Creates the play screen (id 1, "MainGame") and hooks it into the level flow.
std::shared_ptr<TMainGame> CreateMainGameScreen();
// The lose and summary pop-ups the play screen opens (set by the start-up program).
extern TAppPopUpPtr LoseScreen;
extern TAppPopUpPtr SummaryScreen;
extern int PlayCheatsEnabled;

void RegisterMainGameClasses();
void ResetMainGameForTests();
