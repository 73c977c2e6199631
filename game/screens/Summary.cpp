// The summary and lose pop-ups.
#include "game/screens/Summary.h"

#include <algorithm>

#include "engine/core/assets/Images.h"
#include "engine/core/assets/Sounds.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/InfoQuestion.h"
#include "game/screens/MainGame.h"
#include "platform/Graphics.h"

// Ends a level with a win or a lose pop-up. Preparing the win pop-up rebuilds the mini picture,
// adds the score to the profile's gold, then books and saves the level; its buttons ask about a
// replay or move on, after a mini-game offer when one is due. The mini picture copies what it
// needs from the level once and then animates from its own cells. Answers arrive later through
// static callbacks without arguments, so the offered game travels in SummaryMiniGameIndex and each
// callback checks the profile again.
std::shared_ptr<TAppImage> TSummary::SinglePixImage;

namespace {

int Tutorial() { return CurrentProfile ? CurrentProfile->TutorialLevel : 0; }

} // namespace

// ---- the mini picture ----

std::shared_ptr<TSummaryLevel> BuildSummaryLevel(const TVarnelsLevel& level, float cx, float cy, float w, float h) {
  auto s = std::make_shared<TSummaryLevel>();
  InitNewGameObject(*s);
  s->Rows = level.Rows;
  s->Cols = level.Cols;
  // The cell fits both ways, so a picture taller or wider than its box stays inside it.
  const float t = level.Cols > 0 && level.Rows > 0
                      ? std::min(w / static_cast<float>(level.Cols), h / static_cast<float>(level.Rows))
                      : 0.0f;
  // Negative sizes become 0 before the cast; a negative int cast to size_t would ask for an
  // enormous table.
  s->Tab.assign(static_cast<size_t>(std::max(0, level.Rows)),
                std::vector<TSummaryLevel::TCell>(static_cast<size_t>(std::max(0, level.Cols))));
  for (int r = 0; r < level.Rows; ++r)
    for (int c = 0; c < level.Cols; ++c) {
      auto& cell = s->Tab[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (const auto tile = level.TileAt(0, r, c)) {
        cell.x1 = tile->x;
        cell.y1 = tile->y;
      }
      cell.palette = level.GetTileColorIndex(r, c);
      // The grid is centred on (cx, cy). With 10 columns and 5 rows in a 200 x 200 box, t is
      // min(20, 40) = 20, so column 0 lands at cx - 100, column 9 at cx + 80 and row 0 at cy - 50.
      cell.x2 = cx - static_cast<float>(level.Cols) * t / 2 + t * static_cast<float>(c);
      cell.y2 = cy - static_cast<float>(level.Rows) * t / 2 + t * static_cast<float>(r);
    }
  s->Size = {static_cast<float>(level.GetCurrTileSize()), t};
  s->Img = GetVarnelsTileImage(-1);
  return s;
}

// With the dots option on, AlphaPer first runs to 1, about 20 updates at a FrameDelta of 1, and
// holds the glide back meanwhile. Per then takes about 100 updates to go from 0 to 1.
void TSummaryLevel::OnUpdate() {
  if (CurrentProfile && CurrentProfile->isDrawDotsInsteadOfColors && AlphaPer < 1.0f) {
    AlphaPer = std::min(1.0f, AlphaPer + 0.05f * FrameDelta);
    return;
  }
  Per = std::min(1.0f, Per + 0.01f * FrameDelta);
}

// Draws the tile image and the flat square at the same eased place and size. Their alphas are 1 -
// Per and Per, so one fades into the other while the cell travels.
void TSummaryLevel::DrawTile(const TCell& cell) const {
  const auto e = [this](float a, float b) { return CubicEase(a, b, Per); };
  const float px = e(cell.x1, cell.x2), py = e(cell.y1, cell.y2), s = e(Size[0], Size[1]);
  const TRGBPtr rgb = GetVarnelsRGB(cell.palette);
  if (rgb) plat::SetColor(rgb->r, rgb->g, rgb->b);
  if (Img && Img->GetWidth() > 0) {
    // Dividing by the width plus 1 leaves a thin gap between tiles: a 39 wide image in a cell of
    // 40 keeps scale 1 and covers 39. The flat square below divides by its exact width and fills
    // the cell.
    const float k = s / static_cast<float>(Img->GetWidth() + 1);
    plat::SetScale(k, k);
    plat::SetAlpha(1 - Per);
    DrawAppImage(Img, px, py);
  }
  if (TSummary::SinglePixImage && TSummary::SinglePixImage->GetWidth() > 0) {
    const float k = s / static_cast<float>(TSummary::SinglePixImage->GetWidth());
    plat::SetScale(k, k);
    plat::SetAlpha(Per);
    DrawAppImage(TSummary::SinglePixImage, px, py);
  }
}

void TSummaryLevel::OnDraw() {
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
  for (const auto& row : Tab)
    for (const auto& cell : row)
      if (cell.palette != -1) DrawTile(cell);
  // DrawTile leaves its last scale, alpha and colour set, so they are put back for whatever is
  // drawn next.
  plat::SetScale(1, 1);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
}

// ---- summary ----

void TSummary::OnSetup() {
  LevelHandle = FindGameObject("LevelCenter");
  LevelSize = FindGameObject("LevelFramer");
  ButtonRestart = FindGameObject("ButtonRestart");
  ButtonPlay = FindGameObject("ButtonPlay");
  LevelTitle = std::dynamic_pointer_cast<TUILabel>(FindGameObject("LevelTitle"));
  if (LevelSize) {
    LevelW = LevelSize->Dim.w;
    LevelH = LevelSize->Dim.h;
  }
  if (!SinglePixImage) SinglePixImage = LoadAppImage(BaseFolder + "MainGame/SinglePix.png", 6);
  // The toast that shows an award earned at the summary.
  ImportGameObject(BaseFolder + "Awards/GiveAwardInfo.GameObject", this);
}

void TSummary::OnUpdate() { RunSummaryAwards(); }

// The order matters: the score is paid before the statistics are counted, and the save comes after
// the booking, so the stored profile holds the payment and the closed level together.
void TSummary::OnPrepare() {
  WasChecked = 0;
  Calculate();
  CalculateChildren();
  if (!CurrentProfile) return;
  TProfile& p = *CurrentProfile;
  if (LevelTitle) {
    // Level titles are numbered through all stages, six to a stage: stage 1 level 1 is text 1,
    // stage 2 level 3 is 2 * 6 + 3 - 6 = 9. Texts 121 to 123 serve the questions and the tutorial
    // title.
    LevelTitle->SetText(p.TutorialLevel != 0 ? GetTxt(123) + " " + std::to_string(p.TutorialLevel)
                                             : GetTxt(p.Stage * 6 + p.Level - 6));
  }
  const auto level = PlayScreenLink ? PlayScreenLink->GetLevel() : nullptr;
  if (LevelHandle) {
    // Walks a copy of the child list, so freeing a child cannot upset the iteration.
    for (const auto& child : std::vector<TAppObj::Ptr>(LevelHandle->Children().begin(), LevelHandle->Children().end()))
      child->Free();
    if (level)
      LevelHandle->AddChild(BuildSummaryLevel(*level, static_cast<float>(TruncToInt(LevelHandle->x)),
                                              static_cast<float>(TruncToInt(LevelHandle->y)), LevelW, LevelH));
  }
  if (p.TutorialLevel == 0 && level) {
    // Four or more mistakes count in the first statistic and none in the second; one to three
    // count in neither.
    if (level->Mistakes >= 4) p.Stats[STAT_LevelsWith4or5Mistakes] += 1;
    if (level->Mistakes == 0) p.Stats[STAT_LevelsWithNoMistakes] += 1;
  }
  LevelData = p.FLOW_UpdateLevelData();
  p.AddGold(level ? level->Score : 0);
  p.CountStats();
  // Booked: quitting now must not leave the won level to be continued and paid again.
  p.FLOW_LevelBooked();
  p.Save();
  if (p.TutorialLevel != 0 || p.isLevelPlayed(p.Level, p.Stage) >= 2) return;
  if (ShowDiaryNewPicture) ShowDiaryNewPicture(p.Stage, p.Level);
}

void TSummary::GoReplay() { AskQuestion(GetTxt(121), OnYesReplay, DoNothing); }

void TSummary::OnYesReplay() {
  if (!CurrentProfile) return;
  CurrentProfile->FLOW_RestartLevel();
  SoundManager::FinishMusicIntermission();
}

// Offers the first game in index order that is playable, still locked, affordable and not yet
// asked about. With 500 gold and prices 600, 300 and 200, game 1 is offered and game 2 has to wait
// for another summary, because WasChecked allows one offer per showing. On 0 neither callback is
// used and the caller must go on itself.
int TSummary::CheckMiniGamesUnlock(std::function<void()> after, std::function<void()> afterNo) {
  // Never in the tutorial: the offer would change screens twice.
  if (WasChecked || Tutorial() != 0 || !CurrentProfile || !SummaryMiniGames.Price || !SummaryMiniGames.Offer) return 0;
  TProfile& p = *CurrentProfile;
  for (int i = 0; i < MiniGamesCount; ++i) {
    const int price = SummaryMiniGames.Price(i);
    if (price < 0 || p.MiniGamesUnlocked[i] || p.Gold < price || p.MiniGamesQuestion[i]) continue;
    WasChecked = 1;
    SummaryMiniGameIndex = i;
    // Marked when the offer is made, so declining it also keeps the game from being offered here
    // again.
    p.MiniGamesQuestion[i] = 1;
    SummaryMiniGames.Offer(i, std::move(after), std::move(afterNo));
    return 1;
  }
  return 0;
}

// Being static, it reaches the pop-up's texts through SummaryScreen; if that holds no TSummary,
// the question is asked with an empty text.
void TSummary::PlayAfterPurchase() {
  auto* summary = dynamic_cast<TSummary*>(SummaryScreen.get());
  AskQuestion(summary ? summary->GetTxt(122) : std::string(), PlayMiniGameNow, PlayOn);
}

void TSummary::PlayOn() {
  if (!CurrentProfile) return;
  CurrentProfile->FLOW_PlayFromSummary(1);
  SoundManager::FinishMusicIntermission();
}

void TSummary::PlayMiniGameNow() {
  if (!CurrentProfile) return;
  TProfile& p = *CurrentProfile;
  // The level is booked as after Play on; the game returns to the next level's place.
  if (p.FLOW_PlayFromSummary(0) != 0) p.FLOW_NextLevel(0);
  p.Screen = DiaryScreen;
  // Tells the map that the unlock was already seen; otherwise its bonus entry would play the lock
  // animation on the next visit.
  if (SummaryMiniGameIndex >= 0 && SummaryMiniGameIndex < MiniGamesCount) p.MiniGamesUnlockAnimShowed[SummaryMiniGameIndex] = 1;
  if (SummaryMiniGames.Enter) SummaryMiniGames.Enter(SummaryMiniGameIndex);
  SoundManager::FinishMusicIntermission();
}

void TSummary::OnInterface() {
  const auto clicked = GetClickedUI();
  if (!clicked || !CurrentProfile) return;
  if (clicked == ButtonRestart) {
    GoReplay();
  } else if (clicked == ButtonPlay) {
    // A result of 1 means the offer has taken over, and the game goes on from one of the two
    // callbacks. Calling PlayOn as well would advance twice.
    if (!CheckMiniGamesUnlock(PlayAfterPurchase, [] {
          if (CurrentProfile) CurrentProfile->FLOW_PlayFromSummary(1);
        })) {
      PlayOn();
    }
  }
}

// ---- lose ----

void TLoseLevel::OnSetup() {
  ButtonRestart = FindGameObject("Restart");
  ButtonMainMenu = FindGameObject("MainMenu");
}

void TLoseLevel::OnPrepare() { GameSounds::Lose(); }

void TLoseLevel::OnInterface() {
  const auto clicked = GetClickedUI();
  if (!clicked || !CurrentProfile) return;
  if (clicked == ButtonRestart) {
    CurrentProfile->FLOW_RestartLevel();
  } else if (clicked == ButtonMainMenu) {
    ChangeGameScreen(TitleScreen, TProfile::RestartLevelFunc);
  }
}

void CreateSummaryScreen() {
  auto s = std::make_shared<TSummary>();
  s->Init(112, "Summary");
  SummaryScreen = s;
}

void CreateLoseScreen() {
  auto s = std::make_shared<TLoseLevel>();
  s->Init(113, "Lose");
  LoseScreen = s;
}

TSummaryMiniGames SummaryMiniGames;
int SummaryMiniGameIndex = 0;

// Empty hooks make CheckMiniGamesUnlock return 0, so a test sees no offer until it installs its
// own.
void ResetSummaryForTests() {
  SummaryMiniGames = {};
  SummaryMiniGameIndex = 0;
}

void RegisterSummaryClasses() {
  RegisterClass<TSummary, TPopUp>();
  RegisterClass<TLoseLevel, TPopUp>();
  RegisterClass<TSummaryLevel, TGameObject>();
}
