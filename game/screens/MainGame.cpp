// The play screen.
#include "game/screens/MainGame.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/assets/Images.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/particles/Emitter.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/Profile.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/view/VarnelsDisplayers.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/Background.h"
#include "game/screens/GameMenus.h"
#include "game/screens/InfoPopUp.h"
#include "game/tutorial/TutorialDisplayer.h"
#include "game/tutorial/TutorialTips.h"
#include "platform/Input.h"
#include "publisher/Newsletter.h"

// Runs a level on the play screen as a chain of states held in State. OnPrepare picks a background
// and enters PLAY_BEGIN; Update_BEGIN waits for the tile fantoms and the fade of the numbers, then
// enters PLAY_GAME, where UpdateGame steps the logic and checks for a loss or a win. Lose and Win
// start hiding the board, and their update methods open the result pop-up once it is hidden. The
// screen is the logic's host and shares the level with the displayers, so a new level goes through
// SetLevel, after OnSetup has created the logic.
TAppPopUpPtr LoseScreen;
TAppPopUpPtr SummaryScreen;
int PlayCheatsEnabled = 0;

namespace {

// Acts only when the state differs, so callers may repeat it on every update without enabling an
// object twice; null is skipped.
void SetOn(const std::shared_ptr<TGameObject>& o, bool on) {
  if (!o) return;
  if (on && !o->isEnabled) o->Enable();
  if (!on && o->isEnabled) o->Disable();
}
// UpdateUI calls this on each update, so the text is set again only when it has changed.
void SetText(const std::shared_ptr<TUILabel>& label, const std::string& text) {
  if (label && label->CurrText != text) label->SetText(text);
}
// 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

TMainGame::TMainGame() = default;

TMainGame::~TMainGame() {
  // The link is cleared only while it still points here, so a play screen set up later keeps its
  // own.
  if (PlayScreenLink == this) PlayScreenLink = nullptr;
  // The logic may have other holders, so it must not keep a pointer to a destroyed screen.
  if (Logic) Logic->SetHost(nullptr);
}

void TMainGame::SetupGame() {
  Logic = NewVarnelsLogic();
  Logic->SetHost(this);
  Logic->Setup(BaseFolder + "MainGame/", 0);
  Logic->SetupData();
  TVarnelsNumberCover_Done::Setup(BaseFolder + "MainGame/VarnelsData/Cross", 0);
}

// Finds the layout's objects by name once. A result may be null, which is why later code tests
// these pointers before use.
void TMainGame::SetupGameObjects() {
  BackgroundHandle = FindGameObject("BackgroundHandle");
  // One object under two names: BackObj is moved to the level's position, NumbersBacks is faded
  // along with the numbers.
  BackObj = NumbersBacks = FindGameObject("Backs");
  BackTop = FindGameObject("BackTop");
  BackLeft = FindGameObject("BackLeft");
  BackMain = FindGameObject("BackMain");
  DisplayerTiles = FindGameObjectAs<TDisplayer_Tiles>(*this, "DisplayerTiles");
  DisplayerNumbers = FindGameObjectAs<TDisplayer_Numbers>(*this, "DisplayerNumbers");
  OptionOn = FindGameObject("Button_1");
  OptionOff = FindGameObject("Button_0");
  TileFantoms = FindGameObjectAs<TTilesFantomsObject>(*this, "TileFantoms");
  ColorPanel = FindGameObjectAs<TColorsPanel>(*this, "Colors");
  HintsPanel = FindGameObject("Hints");
  StarsPanel = FindGameObjectAs<TStarsPanel>(*this, "StarsPanel");
  ToolsPanel = FindGameObjectAs<TToolsPanel>(*this, "Tools");
  InfoPanel = FindGameObjectAs<TInfoPanel>(*this, "Info");
  HintsLabel = FindGameObjectAs<TUILabel>(*this, "HintCounter");
  HintDisplayer = FindGameObjectAs<THintDisplayer>(*this, "HintDisplayer");
  CurrentHintDisplayer = HintDisplayer;
  Particles = FindGameObjectAs<TParticleSystemEmitter>(*this, "Particles");
  CashLabel = FindGameObjectAs<TUILabel>(*this, "CashLabel");
  TimeLabel = FindGameObjectAs<TUILabel>(*this, "TimeLabel");
  CashCaptions = FindGameObjectAs<TCaptionsDisplayer>(*this, "CashCaptions");
  ButtonMenu = FindGameObject("MenuButton");
  ButtonHint = FindGameObject("HintLight");
  TutorialDisplayer = FindGameObjectAs<TTutorialDisplayer>(*this, "TutorialDisplayer");
  if (TutorialDisplayer) TutorialDisplayer->Play = this;
  TutorialButtons = FindGameObject("TutorialButtons");
  const char* holders[3] = {"Tutorial_Prev", "Tutorial_Skip", "Tutorial_Next"};
  // The order of the names matters: PrepareTutorial uses entry 0 as the previous button and entry
  // 2 as the next one.
  for (size_t i = 0; i < TutorialButtonObject.size(); ++i)
    TutorialButtonObject[i] = TutorialButtons ? TutorialButtons->FindGameObject(holders[i]) : nullptr;
  TutorialNext = FindGameObjectAs<TUIButton>(*this, "But_Next");
  TutorialPrev = FindGameObjectAs<TUIButton>(*this, "But_Prev");
  TutorialSkip = FindGameObjectAs<TUIButton>(*this, "But_Skip");
}

void TMainGame::OnSetup() {
  PlayScreenLink = this;
  SetupGame();
  SetupGameObjects();
  TVarnelsNumber::NumberBackImages[0] = LoadAppImage(BaseFolder + "MainGame/GameElements/White-Back-Top.png");
  TVarnelsNumber::NumberBackImages[1] = LoadAppImage(BaseFolder + "MainGame/GameElements/White-Back-Left.png");
  if (TVarnelsNumber::NumberBackImages[0]) TVarnelsNumber::NumberBackImages[0]->SetHandle(0, 128);
  if (TVarnelsNumber::NumberBackImages[1]) TVarnelsNumber::NumberBackImages[1]->SetHandle(128, 0);
  TCashCaption::Setup();
  BuildTutorialTips();
  // The toast that shows an award earned in play.
  ImportGameObject(BaseFolder + "Awards/GiveAwardInfo.GameObject", this);
}

// Hands the level to the logic, the displayers and the panels; null leaves the current one in
// place. CheatKeys calls it again with the same level after a size change, so that the backs are
// measured anew.
void TMainGame::SetLevel(const TVarnelsLevelPtr& level) {
  if (!level) return;
  Level = level;
  Logic->SetLevel(level);
  if (DisplayerTiles) DisplayerTiles->SetLevel(level);
  if (DisplayerNumbers) DisplayerNumbers->SetLevel(level);
  if (BackObj) {
    BackObj->Dim.x = level->CurrX;
    BackObj->Dim.y = level->CurrY;
  }
  CalculateBackDims();
  SetText(HintsLabel, std::to_string(level->Hints));
  Logic->Update();
  if (StarsPanel) StarsPanel->OnSetLevel(*level);
}

void TMainGame::CalculateBackDims() {
  if (!Level) return;
  // The tile size widens each clue strip by one tile. With a numbers height of 200 and tiles of
  // 56, BackTop gets a vertical scale of 256 / 128 = 2.
  const float w = static_cast<float>(Level->GetCurrTileSize());
  if (BackTop) {
    BackTop->TFR.sx = Level->Width;
    BackTop->TFR.sy = (static_cast<float>(Level->NumbersHeight()) + w) / 128;
  }
  if (BackLeft) {
    BackLeft->TFR.sx = (static_cast<float>(Level->NumbersWidth()) + w) / 128;
    BackLeft->TFR.sy = Level->Height;
  }
  if (BackMain) {
    BackMain->TFR.sx = Level->Width;
    BackMain->TFR.sy = Level->Height;
  }
}

void TMainGame::PrepareBackground() {
  // The old background is freed before the next one is loaded, so backgrounds do not pile up from
  // one showing to the next.
  if (Background) {
    Background->Free();
    Background.reset();
  }
  // Drawn again until it differs from LastBack, so the same background does not come twice in a
  // row.
  int n = Rand(1, 8);
  while (n == LastBack) n = Rand(1, 8);
  LastBack = n;
  Background = LoadBackground(n);
  if (Background && BackgroundHandle) BackgroundHandle->AddChild(Background);
}

void TMainGame::PrepareBegin() {
  Logic->Over = nullptr;
  Logic->ClearTilesCovers();
  if (CurrentProfile) {
    CurrentProfile->Screen = MainGameScreen;
    CurrentProfile->Save();
  }
  State = PLAY_BEGIN;
  // Fantoms left from an earlier run go first, since Update_BEGIN waits until the fantoms are
  // finished.
  ClearTileFantoms();
  SetOn(TileFantoms, true);
  // Both the alpha and its target are 0, so the numbers stay hidden until Update_BEGIN sets the
  // target to 1.
  if (DisplayerNumbers) DisplayerNumbers->RGB.a = DisplayerNumbers->dAlpha = 0;
  if (NumbersBacks) NumbersBacks->RGB.a = 0;
  GameSounds::PlayLevelMusic();
  if (Level) {
    SetText(CashLabel, std::to_string((CurrentProfile ? CurrentProfile->Gold : 0) + Level->Score));
    SetText(TimeLabel, GetTimeSTring());
    // The last argument grows with r + c: 500 for tile (0, 0) and 750 for (2, 3), so tiles on one
    // diagonal share a value and the board builds up from a corner.
    for (int r = 0; r < Level->Rows; ++r)
      for (int c = 0; c < Level->Cols; ++c) AddTileFantom(r, c, (r + c) * 50 + 500);
  }
  Counter = 1;
  // From here on TimeLabel shows Counter and not the clock; UpdateCounter keeps it current.
  SetText(TimeLabel, "1");
}

void TMainGame::OnPrepare() {
  // Keys and clicks left over from the previous screen must not act on the board.
  plat::FlushKeys();
  plat::FlushMouse();
  Mouse::Clear();
  PrepareBackground();
  // Update_WIN switches the tiles off, so each showing has to switch them on again.
  SetOn(DisplayerTiles, true);
  SetOn(DisplayerNumbers, true);
  if (Level) Logic->SetLevel(Level);
  PrepareBegin();
  PrepareTutorial();
  // The clock starts with the play: a stale tick time would count a second at every showing.
  NextSecond = AppMilliSecs() + 1000;
  UpdateTime();
}

void TMainGame::PrepareTutorial() {
  if (TutorialDisplayer) TutorialDisplayer->ClearTutorial();
  // Level 0 means that no tutorial runs: the displayer goes off and colour changing is free. In a
  // tutorial level colour changing is locked.
  if (TutorialLevel() == 0) {
    if (TutorialDisplayer && TutorialDisplayer->isEnabled) TutorialDisplayer->Disable();
    UnLockColorChanging();
  } else {
    if (TutorialDisplayer && !TutorialDisplayer->isEnabled) TutorialDisplayer->Enable();
    LockColorChanging();
    const int level = TutorialLevel();
    // The first tutorial level has nothing before it and the last has nothing after it, so the
    // matching button is switched off.
    SetOn(TutorialButtonObject[0], level != 1);
    SetOn(TutorialButtonObject[2], level != TutorialLevels);
  }
}

// These three ask before they leave the level. DoNothing is passed as the second answer because
// ShowInfo shows Cancel only when an answer for it is given.
void TMainGame::GoNextTutorial() { ShowInfo(GetTxt(10), TProfile::GoNextTutorialFunc, DoNothing); }
void TMainGame::GoPrevTutorial() { ShowInfo(GetTxt(10), TProfile::GoPrevTutorialFunc, DoNothing); }
void TMainGame::GoSkipTutorial() { ShowInfo(GetTxt(11), TProfile::GoSkipTutorialFunc, DoNothing); }

// Without a tutorial displayer every tile is available; with one, the displayer decides, here and
// in the method below.
bool TMainGame::isTileAvailable_SHOW(int r, int c) {
  return !TutorialDisplayer || TutorialDisplayer->isTileAvailable_SHOW(0, r, c) != 0;
}

bool TMainGame::isTileAvailable_BRAKE(int r, int c) {
  return !TutorialDisplayer || TutorialDisplayer->isTileAvailable_BRAKE(0, r, c) != 0;
}

void TMainGame::DrawTutorialTileLighter(TVarnelsTile& tile) {
  if (TutorialDisplayer && TutorialLevel() != 0) TutorialDisplayer->DrawTileLighter(tile);
}

void TMainGame::UpdateUI() {
  if (!Level) return;
  SetText(HintsLabel, std::to_string(Level->Hints));
  // The score of the running level is kept apart from the profile's gold, and the label shows the
  // sum: gold 100 and score 25 show as 125.
  SetText(CashLabel, std::to_string((CurrentProfile ? CurrentProfile->Gold : 0) + Level->Score));
  const bool dots = CurrentProfile && CurrentProfile->isDrawDotsInsteadOfColors;
  // The two option buttons take turns, so one of them is on at a time.
  SetOn(OptionOff, dots);
  SetOn(OptionOn, !dots);
  SetOn(ButtonHint, Level->Hints != 0);
}

void TMainGame::OnUpdate() {
  UpdateUI();
  RunPlayAwards();
  UpdateNewsletter();
  TVarnelsTileCover::UpdateTileCoverA();
  switch (State) {
    case PLAY_BEGIN: Update_BEGIN(); break;
    case PLAY_GAME: UpdateGame(); break;
    case PLAY_LOSE: Update_LOSE(); break;
    case PLAY_WIN: Update_WIN(); break;
    // Reached with State -1, after a result pop-up has been opened.
    default: break;
  }
}

void TMainGame::Update_BEGIN() {
  // Repeated on each update so that nothing stays pointed at or covered before play begins.
  Logic->Over = nullptr;
  Logic->ClearTilesCovers();
  // Pushed forward on each update, so the intro does not count as playing time.
  NextSecond = AppMilliSecs() + 1000;
  // Two steps in a row: the fantoms finish, then the numbers fade in. Play starts only at an alpha
  // of exactly 1, so the fade has to land on 1 and not just near it.
  if (TileFantoms && TileFantoms->isFinished() && DisplayerNumbers) {
    SetOn(TileFantoms, false);
    DisplayerNumbers->dAlpha = 1;
    if (DisplayerNumbers->RGB.a == 1.0f) {
      State = PLAY_GAME;
      NextSecond = AppMilliSecs() + 1000;
    }
  }
  // The backs have no fade of their own here; they copy the alpha of the numbers.
  if (NumbersBacks && DisplayerNumbers) NumbersBacks->RGB.a = DisplayerNumbers->RGB.a;
}

void TMainGame::UpdateTime() {
  if (!Level) return;
  const int now = AppMilliSecs();
  if (now <= NextSecond) return;
  // Counted from now and not from the old mark, so a long pause adds one second and is not caught
  // up. A mark of 5000 met at 5020 moves to 6020.
  NextSecond = now + 1000;
  Level->Seconds += 1;
  // After 59 the seconds return to 0 and a minute is added, so Seconds stays below 60.
  if (Level->Seconds >= 60) {
    Level->Seconds = 0;
    Level->Minutes += 1;
  }
}

void TMainGame::UpdateCounter() {
  const int now = AppMilliSecs();
  if (now > CounterTime) {
    // Counter loses one for each ComboTime that passes, down to 1: at 5000 ms a counter of 3 needs
    // two such steps to get there.
    CounterTime = now + ComboTime;
    Counter = std::max(1, Counter - 1);
  }
  if (Counter < 0) Counter = 1;
  SetText(TimeLabel, std::to_string(Counter));
}

void TMainGame::UpdateGame() {
  Logic->Update();
  UpdateTime();
  UpdateCounter();
  if (!Level) return;
  // The limit itself is still allowed: with MaxMistakes at 3 the fourth mistake loses. The loss
  // waits until the tile covers have finished, and it is tested before the win, so it takes
  // precedence.
  if (Level->Mistakes > Level->MaxMistakes && !isAnyTileAnimating()) {
    Lose();
    return;
  }
  // A win also waits for the running cover animation, so the last tile is seen before the board
  // hides.
  if (Logic->isCoverAnimating) return;
  if (isWin()) Win();
}

void TMainGame::Update_LOSE() {
  if (NumbersBacks && DisplayerNumbers) NumbersBacks->RGB.a = DisplayerNumbers->RGB.a;
  // Both displayers must be hidden before the pop-up opens. Leaving PLAY_LOSE at that moment keeps
  // the next update from opening it again.
  if (DisplayerTiles && DisplayerNumbers && DisplayerTiles->isHidden() && DisplayerNumbers->isHidden()) {
    State = -1;  // the pop-up is up; nothing more to run
    if (LoseScreen) ShowPopUp(LoseScreen);
  }
}

void TMainGame::Update_WIN() {
  if (NumbersBacks && DisplayerNumbers) NumbersBacks->RGB.a = DisplayerNumbers->RGB.a;
  if (DisplayerTiles && DisplayerNumbers && DisplayerTiles->isHidden() && DisplayerNumbers->isHidden()) {
    State = -1;
    if (SummaryScreen) ShowPopUp(SummaryScreen);
    SetOn(DisplayerTiles, false);
  }
}

std::string TMainGame::GetTimeSTring() const {
  if (!Level) return "00:00";
  return TwoDigits(Level->Minutes) + ":" + TwoDigits(Level->Seconds);
}

// Looks only at the layer of the current colour; covers on other layers do not count.
int TMainGame::isAnyTileAnimating() const {
  if (!Level) return 0;
  for (int r = 0; r < Level->Rows; ++r)
    for (int c = 0; c < Level->Cols; ++c)
      if (const auto t = Level->TileAt(Level->CurrColor, r, c); t && t->isACoverAnimating()) return 1;
  return 0;
}

// Every layer has to be done; the first unfinished one ends the search.
int TMainGame::isWin() const {
  if (!Level) return 0;
  for (int L = 0; L < Level->Layers(); ++L)
    if (!IsVarnelsColorDone(L)) return 0;
  return 1;
}

void TMainGame::UseHint() {
  // A hint works only during play and while some are left, so Hints does not fall below 0 here.
  if (!Level || State != PLAY_GAME || Level->Hints <= 0) return;
  std::vector<TVarnelsTilePtr> chosen;
  // Fills chosen up to two tiles at random. The pool is a copy, so tiles can be removed from it:
  // first those already chosen, then each one drawn, which keeps the two tiles different.
  auto take = [&chosen](std::vector<TVarnelsTilePtr> pool) {
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&chosen](const TVarnelsTilePtr& t) {
                                return std::find(chosen.begin(), chosen.end(), t) != chosen.end();
                              }),
               pool.end());
    while (chosen.size() < 2 && !pool.empty()) {
      const size_t k = static_cast<size_t>(Rand(0, static_cast<int>(pool.size()) - 1));
      chosen.push_back(pool[k]);
      pool.erase(pool.begin() + static_cast<long>(k));
    }
  };
  // The current colour comes first, and the other colours only fill the gap. With one uncovered
  // tile left in this colour, the second is drawn from all uncovered tiles.
  take(Logic->GetAllUncoveredTilesForColor(Level->CurrColor));
  if (chosen.size() < 2) take(Logic->GetAllUncoveredTiles());
  // With nothing to show, the method ends before the statistic and the hint are used up.
  if (chosen.empty()) return;
  AddProfileStat(STAT_HintsUsed, 1);
  for (size_t i = 0; i < chosen.size(); ++i) AddFlyingHint(chosen[i], i == 0 ? 90.0f : -90.0f, i == 0 ? 0 : 1);
  // One hint is spent whether it showed one tile or two.
  Level->Hints -= 1;
}

void TMainGame::Lose() {
  Logic->Clear();
  Logic->ClearTilesCovers();
  // Every tile of the current colour gets its own random value from 0 to 500, so that they do not
  // all blow up together.
  if (Level)
    for (int r = 0; r < Level->Rows; ++r)
      for (int c = 0; c < Level->Cols; ++c) AddLoseBlowFantom(Level->TileAt(Level->CurrColor, r, c), Rand(0, 500));
  if (DisplayerTiles) DisplayerTiles->HideEmpty();
  if (DisplayerNumbers) DisplayerNumbers->HideNumbers();
  State = PLAY_LOSE;
  // Update_BEGIN switched this object off when play began, so it has to be on again for the blow
  // fantoms to show.
  SetOn(TileFantoms, true);
}

void TMainGame::Win() {
  // Entry 4 exists only with at least five musics loaded; with fewer, the win goes on without this
  // music.
  if (SoundManager::GlobalMusics.size() > 4) PlayIntermissionMusic(SoundManager::GlobalMusics[4], 1.0f, 0);
  if (DisplayerTiles) DisplayerTiles->HideEmpty();
  if (DisplayerNumbers) DisplayerNumbers->HideNumbers();
  State = PLAY_WIN;
  if (TutorialDisplayer) TutorialDisplayer->dAlphaOnEnd = 0;
}

// Only resolves the cells. The win itself is found by UpdateGame, once no cover is animating.
void TMainGame::CheatWin() {
  if (!Level) return;
  for (int r = 0; r < Level->Rows; ++r)
    for (int c = 0; c < Level->Cols; ++c) Level->CheatResolve(r, c);
}

void TMainGame::LoseStar() {
  if (!Level) return;
  // The panel is called before StarsLost is raised, so it sees the count from before this loss.
  if (StarsPanel) StarsPanel->DropStar(*Level);
  Level->SecondsForStars = 0;
  Level->StarsLost += 1;
}

void TMainGame::CheatKeys() {
  if (plat::KeyHit('L') && State == PLAY_GAME) Lose();
  if (plat::KeyHit('W') && State == PLAY_GAME) CheatWin();
  if (!Level) return;
  // KeyDown holds for as long as the key is pressed, so the board keeps moving by 3 on each call;
  // the keys read with KeyHit act once per press.
  if (plat::KeyDown(plat::Key::Left)) Level->SetPosition(Level->CurrX - 3, Level->CurrY);
  if (plat::KeyDown(plat::Key::Right)) Level->SetPosition(Level->CurrX + 3, Level->CurrY);
  if (plat::KeyDown(plat::Key::Up)) Level->SetPosition(Level->CurrX, Level->CurrY - 3);
  if (plat::KeyDown(plat::Key::Down)) Level->SetPosition(Level->CurrX, Level->CurrY + 3);
  // Keys 1 to 7 choose sizes 0 to 6. SetLevel then passes the changed level on to the displayers
  // and the backs.
  for (int k = 0; k < 7; ++k)
    if (plat::KeyHit('1' + k)) {
      Level->SetSize(k);
      SetLevel(Level);
    }
  // F1 to F6 choose number sizes 0 to 5, but not with the left Alt held, so Alt+F4 does not change
  // the size.
  if (!plat::KeyDown(plat::Key::LAlt))
    for (int k = 0; k < 6; ++k)
      if (plat::KeyHit(plat::Key::F1 + k)) {
        Level->SetNumberSize(k);
        SetLevel(Level);
      }
  // F1 + 7 is F8 and F1 + 8 is F9; together with F10 they set a combo time of 5, 10 or 15 seconds.
  if (plat::KeyHit(plat::Key::F1 + 7)) ComboTime = 5000;
  if (plat::KeyHit(plat::Key::F1 + 8)) ComboTime = 10000;
  if (plat::KeyHit(plat::Key::F10)) ComboTime = 15000;
  if (plat::KeyHit(plat::Key::Enter)) {
    std::printf("\tPosition = %d, %d\n\tSize = %d\n\tNumberSize = %d\n", TruncToInt(Level->CurrX),
                TruncToInt(Level->CurrY), Level->CurrTileSize, Level->CurrNumberSize);
  }
}

void TMainGame::Interface() {
  if (PlayCheatsEnabled) CheatKeys();
  // This has to come before GetClickedUI, so that a hold on the tiles does not also press a
  // button.
  if (Logic && (Logic->isHolded || !Logic->HoldedList.empty())) TAppScreen::ClearUIObjects();
  const auto clicked = GetClickedUI();
  if (!clicked) return;
  const std::string& name = clicked->Name;
  if (clicked == ButtonMenu) {
    if (InGameMenuScreen) ShowPopUp(InGameMenuScreen);
  } else if (clicked == TutorialNext) {
    GoNextTutorial();
  } else if (clicked == TutorialPrev) {
    GoPrevTutorial();
  } else if (clicked == TutorialSkip) {
    GoSkipTutorial();
  } else if (name == "Button_1" || name == "Button_0") {
    // Either button flips the same setting; UpdateUI then changes which of the two is shown.
    if (CurrentProfile) CurrentProfile->isDrawDotsInsteadOfColors = !CurrentProfile->isDrawDotsInsteadOfColors;
  } else if (name == "HintLight" && State == PLAY_GAME) {
    UseHint();
  }
}

// A hint starts at the hint counter, or at (0, 0) when there is no such label.
void TMainGame::GetHintStart(float& px, float& py) const {
  px = HintsLabel ? HintsLabel->x : 0;
  py = HintsLabel ? HintsLabel->y : 0;
}

// Without a profile this is 0, which the rest of the screen treats as no tutorial.
int TMainGame::TutorialLevel() const { return CurrentProfile ? CurrentProfile->TutorialLevel : 0; }
int TMainGame::ProfileStage() const { return CurrentProfile ? CurrentProfile->Stage : 0; }
int TMainGame::ProfileLevel() const { return CurrentProfile ? CurrentProfile->Level : 0; }

// Adds to the level's score and leaves the profile's gold alone; UpdateUI shows the new sum on the
// next update.
void TMainGame::AddCash(int n) {
  if (Level) Level->Score += n;
}

void TMainGame::AddCoinCaption(int x, int y, int delayMs) {
  if (CashCaptions) CashCaptions->AddCashCaption(static_cast<float>(x), static_cast<float>(y), delayMs);
}

// Names other than these two are ignored without a report.
void TMainGame::PlayGameSound(const std::string& name) {
  if (name == "Tile_Ok") GameSounds::Tile_Ok();
  if (name == "Tile_Wrong") GameSounds::Tile_Wrong();
}

void TMainGame::AddProfileStat(int index, int n) {
  // The index comes from callers, so it is checked against ProfileStatsCount before it is used on
  // the array; without a profile the count is dropped.
  if (CurrentProfile && index >= 0 && index < ProfileStatsCount) CurrentProfile->Stats[static_cast<size_t>(index)] += n;
}

void TMainGame::SetClueBacksColor(int r, int g, int b) {
  for (const auto& o : {BackTop, BackLeft})
    if (o) {
      o->RGB.r = r;
      o->RGB.g = g;
      o->RGB.b = b;
    }
}

bool TMainGame::HasProfile() { return CurrentProfile != nullptr; }
int TMainGame::ProfileMode() { return CurrentProfile ? CurrentProfile->Mode : 0; }
void TMainGame::SetColorOnceChanged(int value) {
  if (CurrentProfile) CurrentProfile->isColorOnceChanged = value;
}
bool TMainGame::isDrawDotsInsteadOfColors() { return CurrentProfile && CurrentProfile->isDrawDotsInsteadOfColors; }
bool TMainGame::isRightMouseAvailable() { return false; }

std::shared_ptr<TMainGame> CreateMainGameScreen() {
  auto screen = std::make_shared<TMainGame>();
  screen->Init(1, "MainGame");
  MainGameScreen = screen;
  // The global function holds the screen weakly, so it does not keep it alive; once the screen is
  // gone, a call does nothing.
  std::weak_ptr<TMainGame> weak = screen;
  SetPlayScreenLevel = [weak](const TVarnelsLevelPtr& level) {
    if (const auto s = weak.lock()) {
      // SetLevel uses Logic, which exists only after OnSetup, so a level chosen before the first
      // showing forces the setup now.
      if (!s->isSetupedAllready) s->SetupNow();
      s->SetLevel(level);
    }
  };
  return screen;
}

// Also registers the classes of the displayers, panels and tutorial, whose objects
// SetupGameObjects looks up by type.
void RegisterMainGameClasses() {
  RegisterClass<TMainGame, TGameScreen>();
  RegisterVarnelsDisplayerClasses();
  RegisterPlayPanelClasses();
  RegisterTutorialClasses();
}

// Lets go of both result pop-ups and turns the cheats off, then resets the panels and the
// tutorial, so one test leaves no state for the next.
void ResetMainGameForTests() {
  LoseScreen.reset();
  SummaryScreen.reset();
  PlayCheatsEnabled = 0;
  ResetPlayPanelsForTests();
  ResetTutorialForTests();
  ResetTutorialDisplayerForTests();
}
