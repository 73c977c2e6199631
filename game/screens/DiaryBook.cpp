// The diary's pages, their pictures' colour and reveal state, the reveal's flying cells, and
// where Exit and Play lead.
#include "game/screens/DiaryBook.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"

// Keeps two flags per picture cell, one for colour and one for having left the level button, and
// drives both from page setup, profile progress and the reveal. Setup fills the pages and must
// come first; Prepare then stops any old reveal, picks the page and may start a new reveal on a
// picture inside Pages. Each frame the reveal raises cell flags, and UpdatePage uses them to end
// the new state and fade in a finished page's background. The revealed stage and level stay stored
// so that Exit can tell whether to move on to the next level.
void TDiaryPicState::Init(const TDiaryPicture& pic) {
  Pic = pic;
  // An isEmpty picture gets no flags; otherwise both vectors match Tile, so one index, row * Cols
  // + col, serves all three.
  const size_t n = pic.isEmpty() ? 0 : pic.Tile.size();
  TileSHow.assign(n, 0);
  TileLevShow.assign(n, 1);
  isNew = 0;
}

void TDiaryPicState::ChangeToColor() { std::fill(TileSHow.begin(), TileSHow.end(), uint8_t{1}); }
void TDiaryPicState::ChangeToSepia() { std::fill(TileSHow.begin(), TileSHow.end(), uint8_t{0}); }
void TDiaryPicState::SetShowTiles() { std::fill(TileLevShow.begin(), TileLevShow.end(), uint8_t{1}); }

// With an empty picture there are no flags to clear, so the next Update finds all_of true and ends
// isNew at once.
void TDiaryPicState::SetAsNew() {
  isNew = 1;
  std::fill(TileLevShow.begin(), TileLevShow.end(), uint8_t{0});
}

bool TDiaryPicState::Shown(int row, int col) const {
  if (row < 0 || col < 0 || row >= Pic.Rows || col >= Pic.Cols) return false;
  const size_t k = static_cast<size_t>(row * Pic.Cols + col);
  return k < TileSHow.size() && TileSHow[k] != 0;
}

void TDiaryPicState::Update() {
  if (isNew && std::all_of(TileLevShow.begin(), TileLevShow.end(), [](uint8_t v) { return v != 0; })) isNew = 0;
}

// The smaller ratio makes the longer side fill the box: 10 rows by 20 columns gives min(170 / 20,
// 170 / 10) = 8.5, so 170 wide and 85 high. The empty test keeps zero out of the divisors.
float DiaryPixScale(const TDiaryPicture& pic) {
  if (pic.isEmpty()) return 0.0f;
  return std::min(MiniLevelBoxSize / static_cast<float>(pic.Cols), MiniLevelBoxSize / static_cast<float>(pic.Rows));
}

// --- the reveal ---

void TDiaryReveal::Start(TDiaryPicState* picture, int stage, int level, TCellPos from, float fromScale, TCellPos to,
                         float toScale) {
  Tiles.clear();
  Picture = picture;
  Stage = stage;
  Level = level;
  From = std::move(from);
  To = std::move(to);
  FromScale = fromScale;
  ToScale = toScale;
  // The tiles are made later, in Update, through this raw pointer, so the picture must stay in
  // place until Stop.
  if (Picture) std::fill(Picture->TileLevShow.begin(), Picture->TileLevShow.end(), uint8_t{0});
  // Update compares its nowMs with this time, so both have to come from the same clock.
  StartTime = AppMilliSecs() + 500;
  EffectIsStarted = 0;
  isEnabled = 1;
}

// The cell flags stay as they are, perhaps half raised, which is why Prepare resets them after
// calling this.
void TDiaryReveal::Stop() {
  Tiles.clear();
  EffectIsStarted = 0;
  isEnabled = 0;
  Picture = nullptr;
}

bool TDiaryReveal::Update(int nowMs, float frameDelta) {
  if (!isEnabled || !Picture) return false;
  bool started = false;
  if (!EffectIsStarted) {
    if (nowMs < StartTime) return false;
    EffectIsStarted = 1;
    started = true;
    const TDiaryPicture& pic = Picture->Pic;
    for (int r = 0; r < pic.Rows; ++r) {
      for (int c = 0; c < pic.Cols; ++c) {
        const size_t k = static_cast<size_t>(r * pic.Cols + c);
        if (pic.Tile[k] == 0) {
          // Nothing to fly: an empty cell has left the button at once.
          Picture->TileLevShow[k] = 1;
          continue;
        }
        TDSETile t;
        // An unset position function puts that end of the flight at (0, 0); calling an empty
        // std::function would throw.
        const TDiaryPoint a = From ? From(r, c) : TDiaryPoint{};
        const TDiaryPoint b = To ? To(r, c) : TDiaryPoint{};
        t.x1 = t.x = a.x;
        t.y1 = t.y = a.y;
        t.x2 = b.x;
        t.y2 = b.y;
        // The first control point lies 25 to 75 percent of the way across, with a height near one
        // of two edges: off = 150 gives 150 or 930. The second sits on the target, so the curve
        // slows down as it arrives.
        t.mx1 = t.x1 + (t.x2 - t.x1) * Rnd(0.25f, 0.75f);
        const float off = Rnd(100.0f, 250.0f);
        t.my1 = RandomSign() > 0 ? off : 1080.0f - off;
        t.mx2 = t.x2;
        t.my2 = t.y2;
        t.s1 = t.Scale = FromScale;
        t.s2 = ToScale;
        t.v = pic.Tile[k];
        t.r = r;
        t.c = c;
        t.StartTime = nowMs + Rand(0, 2000);
        Tiles.push_back(t);
      }
    }
  }
  const int cols = Picture->Pic.Cols;
  for (TDSETile& t : Tiles) {
    if (nowMs < t.StartTime) continue;
    // The cell leaves the button on its tile's first moving frame, not at creation, so a tile
    // still waiting out its delay counts as in the button.
    if (!t.isStarted) {
      t.isStarted = 1;
      Picture->TileLevShow[static_cast<size_t>(t.r * cols + t.c)] = 1;
    }
    // Progress follows frameDelta, not the clock: 100 units complete a flight. The max keeps a
    // negative delta from moving a tile back, and the min stops it at the target.
    t.Per = std::min(1.0f, t.Per + 0.01f * std::max(0.0f, frameDelta));
    t.x = BezierCubicF(t.x1, t.x2, t.mx1, t.mx2, t.Per);
    t.y = BezierCubicF(t.y1, t.y2, t.my1, t.my2, t.Per);
    t.Scale = t.s1 + (t.s2 - t.s1) * t.Per;
    // Tiles whose target lies outside this rectangle fade out over the last quarter of the flight:
    // Per 0.875 gives 1 - 0.125 / 0.25 = 0.5.
    const bool outside = t.x2 < 780 || t.x2 > 1596 || t.y2 < 230 || t.y2 > 890;
    t.Alpha = outside && t.Per > 0.75f ? 1.0f - (t.Per - 0.75f) / 0.25f : 1.0f;
    if (t.Per >= 1.0f) Picture->TileSHow[static_cast<size_t>(t.r * cols + t.c)] = 1;
  }
  // Landed cells were coloured above, before their tiles go. Once the last tile is erased,
  // isAnimatingNow turns false although isEnabled stays 1.
  std::erase_if(Tiles, [](const TDSETile& t) { return t.Per >= 1.0f; });
  return started;
}

// --- the book ---

void TDiaryBook::Setup(const std::vector<TDiaryPicture>& pictures) {
  static const TDiaryPicture empty;
  for (int p = 0; p < DiaryPages; ++p) {
    TDiaryPageState& page = Pages[static_cast<size_t>(p)];
    page = TDiaryPageState{};
    page.Stage = p + 1;
    for (int l = 0; l < DiaryPageLevels; ++l) {
      // Pictures run page by page: p = 2, l = 3 gives 2 * 6 + 3 = 15. Indexes past the end get the
      // empty picture, so a short vector is fine.
      const size_t id = static_cast<size_t>(p * DiaryPageLevels + l);
      page.Pics[static_cast<size_t>(l)].Init(id < pictures.size() ? pictures[id] : empty);
    }
  }
}

void TDiaryBook::Prepare(TProfile& profile) {
  // The old reveal points into Pages, so it stops before the flags it writes are reset.
  Reveal.Stop();
  for (TDiaryPageState& page : Pages) {
    for (TDiaryPicState& pic : page.Pics) {
      pic.SetShowTiles();
      pic.isNew = 0;
    }
  }
  profile.Screen = DiaryScreen;
  // Stage and level count from 1 and must both be in range; 0 and 0 means no reveal and gives no
  // warning.
  const bool hasNew = NewLevel >= 1 && NewLevel <= DiaryPageLevels && NewStage >= 1 && NewStage <= DiaryPages;
  if ((NewLevel || NewStage) && !hasNew)
    ReportWarning("The diary was asked to reveal stage " + std::to_string(NewStage) + " level " +
                  std::to_string(NewLevel) + ", which does not exist; nothing is revealed.");
  // The furthest available page is not marked: with last = 4, pages 0 to 3 are. The new picture's
  // page is skipped too and gets its flag from UpdatePage once complete.
  const int last = GetMaxCurrScene(profile);
  for (int i = 0; i < last; ++i) {
    if (hasNew && i == NewStage - 1) continue;
    Pages[static_cast<size_t>(i)].isAnimated = 1;
  }
  SetScene(hasNew ? NewStage - 1 : std::clamp(profile.Stage - 1, 0, DiaryPages - 1), profile);
  RevealStage = RevealLevel = 0;
  if (hasNew) {
    TDiaryPageState& page = Pages[static_cast<size_t>(NewStage - 1)];
    TDiaryPicState& pic = page.Pics[static_cast<size_t>(NewLevel - 1)];
    pic.SetAsNew();
    pic.ChangeToSepia();
    const int p = NewStage - 1, l = NewLevel - 1;
    Reveal.Start(&pic, NewStage, NewLevel, ButtonCellPos ? ButtonCellPos(p, l) : nullptr, DiaryPixScale(pic.Pic),
                 PageCellPos ? PageCellPos(p, l) : nullptr, PageCellScale ? PageCellScale(p, l) : 1.0f);
    // SetScene ran while the picture was not yet new, so it may have set a full background. Back
    // at 0 it can fade in after the reveal, and the sound may play again.
    page.BackPer = page.BackDPer = 0.0f;
    page.isShowedStart = 0;
    RevealStage = NewStage;
    RevealLevel = NewLevel;
  }
  // The request is used up, so the next Prepare does not repeat the reveal.
  NewLevel = NewStage = 0;
}

void TDiaryBook::SetScene(int index, TProfile& profile) {
  CurrSceneInd = std::clamp(index, 0, DiaryPages - 1);
  PrepareLevels(CurrPage(), profile);
}

void TDiaryBook::PrepareLevels(TDiaryPageState& page, TProfile& profile) {
  bool all = true;
  for (int l = 0; l < DiaryPageLevels; ++l) {
    TDiaryPicState& pic = page.Pics[static_cast<size_t>(l)];
    if (profile.isLevelPlayed(l + 1, page.Stage) && !pic.isNew) {
      pic.ChangeToColor();
    } else {
      pic.ChangeToSepia();
      all = false;
    }
  }
  // Value and target are set together, so a page just turned to shows its background without a
  // fade.
  page.BackPer = page.BackDPer = all ? 1.0f : 0.0f;
}

bool TDiaryBook::UpdatePage(TDiaryPageState& page, TProfile& profile) {
  bool all = true, anyNew = false, sound = false;
  for (int l = 0; l < DiaryPageLevels; ++l) {
    TDiaryPicState& pic = page.Pics[static_cast<size_t>(l)];
    pic.Update();
    if (!profile.isLevelPlayed(l + 1, page.Stage) || pic.isNew) all = false;
    if (pic.isNew) anyNew = true;
  }
  if (all) {
    page.isAnimated = 1;
    const bool tilesFlying = Reveal.isAnimatingNow() && Reveal.Stage == page.Stage;
    // isNew ends when the last cell leaves the button, while tiles may still be in the air, so the
    // reveal is asked as well.
    if (!anyNew && !tilesFlying) page.BackDPer = 1.0f;
    // This has to precede the step below, which moves BackPer off 0. A page prepared as complete
    // already has BackPer 1 and stays silent.
    if (page.BackPer == 0.0f && page.BackDPer == 1.0f && &page == &CurrPage() && !page.isShowedStart) {
      page.isShowedStart = 1;
      sound = true;
    }
  }
  // The page's background moves toward its target by 0.02 per frame.
  const float step = 0.02f * std::max(0.0f, FrameDelta);
  if (page.BackPer < page.BackDPer) page.BackPer = std::min(page.BackDPer, page.BackPer + step);
  if (page.BackPer > page.BackDPer) page.BackPer = std::max(page.BackDPer, page.BackPer - step);
  return sound;
}

int TDiaryBook::GetMaxCurrScene(TProfile& profile) const {
  for (int i = DiaryPages - 1; i >= 0; --i) {
    if (profile.isSceneAvailable(i + 1)) return i;
  }
  return 0;
}

void TDiaryBook::Left(TProfile& profile) {
  int i = CurrSceneInd - 1;
  if (i < 0) i = GetMaxCurrScene(profile);
  SetScene(i, profile);
}

void TDiaryBook::Right(TProfile& profile) {
  int i = 0;
  // The next page has index CurrSceneInd + 1 and a stage number one higher: from index 3, stage 5
  // is tested. If it is unavailable, the book wraps to page 0.
  if (profile.isSceneAvailable(CurrSceneInd + 2)) i = CurrSceneInd + 1 >= DiaryPages ? 0 : CurrSceneInd + 1;
  SetScene(i, profile);
}

TDiaryBook::TExit TDiaryBook::ExitTarget(const TProfile& profile) const {
  if (GoToScreen) return TExit::GoToScreen;
  if (RevealStage && profile.TutorialLevel == 0 && profile.Stage == RevealStage && profile.Level == RevealLevel)
    return TExit::NextLevel;
  return TExit::Map;
}

void TDiaryBook::Exit(TProfile& profile) {
  switch (ExitTarget(profile)) {
    case TExit::GoToScreen:
      ChangeGameScreen(GoToScreen);
      break;
    case TExit::NextLevel:
      // Cleared first, so a later Exit does not take this reveal as a reason to advance again.
      RevealStage = RevealLevel = 0;
      profile.FLOW_NextLevel(1);
      break;
    case TExit::Map:
      ChangeGameScreen(MapScreen);
      break;
  }
}

void TDiaryBook::PlayFirstUnplayed(TProfile& profile) {
  const int s = profile.GetMaxStage();
  if (s >= 1 && s <= CampaignStages) {
    profile.Stage = s;
    profile.Level = std::clamp(profile.GetMaxLevel(s), 1, StageLevels);
    profile.FLOW_PlayFromDiary();
    return;
  }
  if (s < 1) {
    // A profile without records starts at the first level.
    profile.Stage = profile.Level = 1;
    profile.FLOW_PlayFromDiary();
    return;
  }
  // Only a stage above CampaignStages gets here, when there is no level left to choose.
  ChangeGameScreen(CreditsScreen);
  profile.Screen = MapScreen;
}
