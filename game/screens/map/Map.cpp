// The campaign map.
#include "game/screens/map/Map.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/minigames/frame/MiniGames.h"
#include "game/screens/InfoQuestion.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

// Runs the campaign map, a tall stack of tiles that scrolls by changing Map->Dim.y. TMapScreen
// turns the mouse into scrolling or into MouseLeftPressed, a click flag that the level markers and
// bonus-game entries read through TheMapScreen to start a level or a game. Markers are read from a
// file at setup and take their locks and stars from the profile at each prepare; the traveller
// then looks up its marker among them. The images, the caption and the pending purchase are shared
// globals, which ResetMapForTests clears.
std::array<std::array<TAppImagePtr, 3>, 2> MapLevelImages;
TAppImagePtr MapStarImage;
int PendingUnlockGame = 0;
std::shared_ptr<TMapScreen> TheMapScreen;

namespace {

// The key code of the letter U, which unlocks all scenes when cheats are enabled.
constexpr int kKeyU = 85;
// The tiles stack downwards without gaps: tile k starts k * 1024 below the top of the map, and
// twelve of them cover 12288.
constexpr int kTileHeight = 1024;
constexpr int kTilesCount = 12;

// Filled on demand by GetCharImage.
std::array<TAppImagePtr, MapCharsCount> charImages;
TTextClassPtr levelTextClass;
std::string levelCaption;

// Stops exactly on the target instead of passing it: 0.98 towards 1 with a step of 0.05 gives 1.
// DrawCurrent relies on this when it compares with ==. The step must not be negative.
float MoveToward(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

// The search resumes behind the inserted text, so a replacement that contains the searched word is
// not replaced again. The searched word must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Runs of blanks and tabs give no empty pieces: " 3  120 400" yields 3, 120 and 400.
std::vector<std::string> SplitBlanks(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Accepts an optional sign followed by digits. An empty text or a lone sign fails the length test,
// and the limit of 9 characters keeps each accepted value within an int.
bool IsWholeNumber(const std::string& text) {
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i >= text.size() || text.size() > 9) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

// Positions, limits ---------------------------------------------------------------------------

std::vector<TMapLevelPosition> ReadMapLevelPositions(const std::string& url) {
  std::vector<TMapLevelPosition> out;
  const TBlockFilePtr root = LoadBlockFile(url);
  if (!root) {
    ReportWarning("Map markers file '" + url + "' could not be read!");
    return out;
  }
  std::set<int> seen;
  for (const TBlockFilePtr& entry : root->SubFiles) {
    // Entries of another type or name are passed over silently; the warnings below are for Level
    // entries with bad contents.
    if (!entry || entry->MyType != 1 || !plat::EqualsIgnoreCase(entry->name, "Level")) continue;
    std::vector<int> values;
    bool numbers = true;
    for (const std::string& p : SplitBlanks(entry->GetString(0))) {
      numbers = numbers && IsWholeNumber(p);
      values.push_back(TextToInt(p));
    }
    // Needs at least id, x and y, all whole numbers; further numbers are checked but not used. "5
    // 300 900" puts marker 5 at (300, 900).
    if (!numbers || values.size() < 3) {
      ReportWarning("Map marker '" + entry->GetString(0) + "' has no id, x and y; skipped!");
      continue;
    }
    const int id = values[0];
    // The range test comes first, so an id outside it never enters the set. Of two entries with
    // the same id, the first one is kept.
    if (id < 1 || id > MapLevelsCount || !seen.insert(id).second) {
      ReportWarning("Map marker id " + std::to_string(id) + " is outside 1-120 or repeated; skipped!");
      continue;
    }
    out.push_back({id, values[1], values[2]});
  }
  return out;
}

// Scroll positions are 0 at the top of the map and negative further down. This is the limit for
// dragging, the wheel and the glide to a level; the opening sweep uses MapSweepBottom instead.
float ClampMapScroll(float y) { return std::clamp(y, MapScrollBottom, 0.0f); }

// The scroll at which the map's lower edge meets the lower edge of the view: a map 5000 high in a
// view 1000 high would give -4000.
float MapSweepBottom() { return -static_cast<float>(MapHeight - OpenedGraphics::VirtualAppHeight); }

int ClampMapChar(int index) { return std::clamp(index, 0, MapCharsCount - 1); }

// Clamps the index, so any number is accepted, and loads each picture on first use. A picture that
// failed to load stays null and is tried again on the next call.
TAppImagePtr GetCharImage(int index) {
  index = ClampMapChar(index);
  if (!charImages[index]) {
    charImages[index] = LoadAppImage("[BDIR]Map/Traveler/Pic-" + std::to_string(index) + ".png");
    if (charImages[index]) MidHandleAppImage(charImages[index]);
  }
  return charImages[index];
}

// Markers -------------------------------------------------------------------------------------

void TMapLevel::Setup() {
  // Ids run through all stages from 1. With 6 levels to a stage, id 13 is stage 3 level 1, and id
  // 12 is stage 2 level 6, the last of its stage, which gets the second image set.
  Stage = (id - 1) / StageLevels + 1;
  Level = (id - 1) % StageLevels + 1;
  SizeIndex = Level == StageLevels ? 1 : 0;
}

// Turns map coordinates into screen coordinates. Called before both the hit test and the drawing,
// so each uses the drawer's current position.
void TMapLevel::Calculate(float ox, float oy) {
  DrawX = TruncToInt(ox + static_cast<float>(x));
  DrawY = TruncToInt(oy + static_cast<float>(y));
}

void TMapLevel::Prepare(TProfile* profile) {
  isUnlocked = 0;
  isCurrent = 0;
  // -1 means not played and hides the stars; 0 is a played level and shows three dark ones.
  Stars = -1;
  OverA = dOverA = 0;
  isOver = 0;
  if (!profile) return;
  isUnlocked = profile->isLevelUnlocked(Level, Stage);
  // The level the player stands on is open even if the profile does not list it as unlocked.
  if (profile->Stage == Stage && profile->Level == Level) {
    isUnlocked = 1;
    isCurrent = 1;
  }
  if (profile->isLevelPlayed(Level, Stage)) Stars = profile->GetProfileStars(Level, Stage);
}

void TMapLevel::Update() {
  isOver = 0;
  if (isUnlocked) {
    // The hit area follows the unlocked image and is centred on the marker, as the images are
    // drawn by their middle. Without an image a 96 x 96 area keeps the marker clickable.
    const TAppImagePtr& image = MapLevelImages[SizeIndex][1];
    const int w = image ? AppImageWidth(image) : 96;
    const int h = image ? AppImageHeight(image) : 96;
    isOver = Mouse::InRect(DrawX - w / 2, DrawY - h / 2, w, h);
  }
  dOverA = isOver ? 1.0f : 0.0f;
  OverA = MoveToward(OverA, dOverA, 0.05f * FrameDelta);
}

void TMapLevel::Draw() {
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  // The second index picks the state: 0 locked, 1 unlocked, 2 the highlight laid over the marker
  // for hovering and for the current level.
  if (const TAppImagePtr& image = MapLevelImages[SizeIndex][isUnlocked ? 1 : 0]) DrawAppImage(image, DrawX, DrawY);
  if (isCurrent) DrawCurrent();
  if (OverA != 0) {
    plat::SetAlpha(OverA);
    if (const TAppImagePtr& image = MapLevelImages[SizeIndex][2]) DrawAppImage(image, DrawX, DrawY);
    plat::SetAlpha(1);
  }
  if (isUnlocked) DrawLevelNumber();
}

void TMapLevel::DrawCurrent() {
  // Pulses the highlight: at each end the target flips between 0 and 1, and one way takes about 40
  // units of FrameDelta. The pulse advances in drawing, so it rests while the marker is not drawn.
  currA = MoveToward(currA, dCurrA, 0.025f * FrameDelta);
  if (currA == dCurrA) dCurrA = dCurrA > 0.5f ? 0.0f : 1.0f;
  plat::SetAlpha(currA);
  if (const TAppImagePtr& image = MapLevelImages[SizeIndex][2]) DrawAppImage(image, DrawX, DrawY);
  plat::SetAlpha(1);
}

void TMapLevel::DrawLevelNumber() {
  if (!levelTextClass) return;
  SetTextClass(levelTextClass);
  const std::string text = levelCaption + " " + std::to_string(id);
  DrawTextWithClass(text, static_cast<float>(DrawX) - TextWidthWithClass(text) / 2, static_cast<float>(DrawY + 32));
}

void TMapLevel::DrawStar(int isLit, float angle) {
  if (!MapStarImage) return;
  // Places the star on a circle of 64 around the marker. Screen y grows downwards, so -90 degrees
  // is straight above it, and -135 lies about 45 to the left and 45 up, before the common offset.
  const float rad = angle * 3.14159265f / 180.0f;
  const float sx = static_cast<float>(DrawX) + 64 * std::cos(rad) + MapStarOffsetX;
  const float sy = static_cast<float>(DrawY) + 64 * std::sin(rad) + MapStarOffsetY;
  if (isLit) {
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
  } else {
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(0.5f);
  }
  DrawAppImage(MapStarImage, sx, sy);
}

void TMapLevel::DrawStars() {
  if (Stars < 0) return;
  // One star lights the top, two light the sides and leave the top dark, three or more light all.
  DrawStar(Stars >= 2, -135);
  DrawStar(Stars >= 2, -45);
  DrawStar(Stars == 1 || Stars >= 3, -90);
  // Restores the drawing state, since a dark star leaves black at half alpha behind.
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
}

void TMapLevelDrawer::OnSetup() {
  // Emptied first, so a second setup does not double the markers.
  MapLevels.clear();
  for (const TMapLevelPosition& p : ReadMapLevelPositions(ExpandUrl("[BDIR]") + MapLevelsPositionsUrl)) {
    auto level = std::make_shared<TMapLevel>();
    level->id = p.id;
    level->x = p.x;
    level->y = p.y;
    level->Setup();
    MapLevels.push_back(level);
  }
  levelTextClass = GetTextClass("MapLevel");
  levelCaption = GetTxt(1);
}

void TMapLevelDrawer::OnPrepare() {
  Hover = nullptr;
  // Without a profile this locks every marker and hides its stars.
  for (const TMapLevelPtr& level : MapLevels) level->Prepare(CurrentProfile.get());
}

void TMapLevelDrawer::OnUpdate() {
  Hover = nullptr;
  for (const TMapLevelPtr& level : MapLevels) {
    level->Calculate(x, y);
    level->Update();
    // If markers overlap, the later one in the list takes the click. The level starts after the
    // loop, once all markers are updated.
    if (level->isOver) Hover = level;
  }
  if (Hover && TheMapScreen && TheMapScreen->MouseLeftPressed) PlayLevel(Hover);
}

void TMapLevelDrawer::OnDraw() {
  for (const TMapLevelPtr& level : MapLevels) {
    level->Calculate(x, y);
    level->Draw();
  }
  // Stars get their own pass after all markers, so a neighbouring marker cannot cover them.
  for (const TMapLevelPtr& level : MapLevels) level->DrawStars();
}

void TMapLevelDrawer::PlayLevel(const TMapLevelPtr& level) {
  // Checks the lock again, because the method can be called with any marker, not just a hovered
  // one.
  if (!level || !CurrentProfile || !level->isUnlocked) return;
  CurrentProfile->FLOW_PlayLevelFromMap(level->Stage, level->Level);
}

TMapLevelPtr TMapLevelDrawer::GetMapLevel(int stage, int level) const {
  for (const TMapLevelPtr& m : MapLevels)
    if (m->Stage == stage && m->Level == level) return m;
  return nullptr;
}

TMapLevelPtr TMapLevelDrawer::GetMapLevelById(int id) const {
  for (const TMapLevelPtr& m : MapLevels)
    if (m->id == id) return m;
  return nullptr;
}

// Scrollers -----------------------------------------------------------------------------------

void TMapScroller::CheckBorders(TDim& dim) { dim.y = std::clamp(dim.y, MapSweepBottom(), 0.0f); }

// Moves by the remaining share of the distance: the full DistX and DistY at Per 1, about 0.71 of
// them at 0.5. The result is true once the scroll is spent, and UpdateScrolling then drops the
// scroller.
bool TMapScroller::Update(TDim& dim) {
  // Inertia: the distance shrinks with the sine of what is left.
  const float s = std::sin(90.0f * Per * 3.14159265f / 180.0f);
  dim.x += DistX * s;
  dim.y += DistY * s;
  Per = std::max(0.0f, Per - 1.0f * FrameDelta);
  CheckBorders(dim);
  return Per <= 0;
}

void TMapScroller::SetDist(float dx, float dy) {
  StartDistX = DistX = dx;
  StartDistY = DistY = dy;
  Per = 1;
  isStarted = 1;
}

// Starts from the map's present position, so a new target given during a move continues without a
// jump.
void TMapScrollToPoint::SetTargetPoint(const TDim& dim, float x, float y) {
  x1 = mx1 = dim.x;
  y1 = my1 = dim.y;
  x2 = mx2 = x;
  y2 = my2 = y;
  Per = 0;
  isStarted = 1;
}

bool TMapScrollToPoint::Update(TDim& dim) {
  Per = std::min(1.0f, Per + MapScrollToPointSpeed * FrameDelta);
  dim.x = BezierCubicF(x1, x2, mx1, mx2, Per);
  dim.y = BezierCubicF(y1, y2, my1, my2, Per);
  // Held between the sweep bottom and 0 at every step, even if the target lies outside.
  CheckBorders(dim);
  return Per >= 1;
}

std::shared_ptr<TMapScrollToPoint> MakeMapScrollToPoint(const TDim& dim, float x, float y) {
  auto s = std::make_shared<TMapScrollToPoint>();
  s->SetTargetPoint(dim, x, y);
  return s;
}

// Traveller -----------------------------------------------------------------------------------

void TMapTraveler::OnSetup() {
  for (int i = 0; i < MapCharsCount; ++i) Pics[i] = FindGameObject("Pic-" + std::to_string(i));
  // The markers are searched from the root screen, as they do not belong to the traveller.
  if (TAppScreen* screen = GetRootScreen()) LevelDrawer = FindGameObjectAs<TMapLevelDrawer>(*screen, "MapLevels");
}

void TMapTraveler::OnPrepare() {
  const int ch = CurrentProfile ? ClampMapChar(CurrentProfile->CurrChar) : 0;
  for (int i = 0; i < MapCharsCount; ++i)
    if (Pics[i]) {
      if (i == ch)
        Pics[i]->Enable();
      else
        Pics[i]->Disable();
    }
  CurrLevel = nullptr;
  if (CurrentProfile && LevelDrawer) {
    // Markers count levels from 1, so a profile at level 0 would find none. The correction is
    // written to the profile itself.
    if (CurrentProfile->Level == 0) CurrentProfile->Level = 1;
    CurrLevel = LevelDrawer->GetMapLevel(CurrentProfile->Stage, CurrentProfile->Level);
  }
  // A traveller without a marker stays hidden.
  if (!CurrLevel) {
    Disable();
    // A finished walk keeps OnUpdate idle, and forgetting the last marker makes the next
    // appearance start on the spot.
    Per = 1;
    LastLevel = nullptr;
    return;
  }
  Enable();
  tx = CurrLevel->x;
  ty = CurrLevel->y;
  // Walks only from the marker numbered like the level before the current one in its stage.
  if (LastLevel && LastLevel != CurrLevel && LastLevel->id == CurrentProfile->Level - 1) {
    StartX = LastLevel->x;
    StartY = LastLevel->y;
    Per = 0;
  } else {
    StartX = tx;
    StartY = ty;
    Per = 1;
  }
  // Put at the start of the walk at once; OnUpdate then moves it to the target over about 100
  // units of FrameDelta. Without a walk, start and target are the same.
  Dim.x = static_cast<float>(StartX);
  Dim.y = static_cast<float>(StartY);
  LastLevel = CurrLevel;
}

void TMapTraveler::OnUpdate() {
  if (Per >= 1) return;
  Per = std::min(1.0f, Per + 0.01f * FrameDelta);
  const float sx = static_cast<float>(StartX), sy = static_cast<float>(StartY);
  const float ex = static_cast<float>(tx), ey = static_cast<float>(ty);
  Dim.x = BezierCubicF(sx, ex, sx, ex, Per);
  Dim.y = BezierCubicF(sy, ey, sy, ey, Per);
}

// Bonus-game entries --------------------------------------------------------------------------

void TBonusGameLevel::OnRegisterFields() { RegisterField("GameIndex"); }

void TBonusGameLevel::OnSetup() {
  Lock = FindGameObject("Lock");
  LockUpper = FindGameObject("UpperLock");
  LockLower = FindGameObject("LowerLock");
  Button = FindGameObjectAs<TUIButton>(*this, "Button");
  Image = {FindGameObject("LockedImage"), FindGameObject("Normal"), FindGameObject("Hover")};
  LockedText = FindGameObjectAs<TUILabel>(*this, "Locked");
  Title = FindGameObjectAs<TUILabel>(*this, "Title");
  // The index is used unchecked on the profile's and the chooser's arrays by the other methods, so
  // it is forced into range here, before any of them needs it.
  GameIndex = std::clamp(GameIndex, 0, MiniGamesCount - 1);
  // Game names start at text 3: game 0 uses text 3, game 2 uses text 5.
  if (Title) Title->SetText(GetTxt(GameIndex + 3));
  if (LockedText) LockedText->SetText(GetTxt(2));
}

int TBonusGameLevel::isGameAvailable() const {
  return PickMiniGamesScreen && PickMiniGamesScreen->isGameAvailable(GameIndex) ? 1 : 0;
}

// Bought, but the lock has not been seen opening. A purchase on the map sets the second flag
// through StartUnlocking, and entering the game from the summary sets it too.
int TBonusGameLevel::isToBeUnlockedNow() const {
  return CurrentProfile && CurrentProfile->MiniGamesUnlocked[GameIndex] &&
                 !CurrentProfile->MiniGamesUnlockAnimShowed[GameIndex]
             ? 1
             : 0;
}

// Sets up the opening, which OnDraw then carries out after the delay. The animation counts as
// shown from here on, so leaving the map halfway does not replay it.
void TBonusGameLevel::StartUnlocking(int delay) {
  WaitTime = AppMilliSecs() + delay;
  if (Button) Button->Disable();
  State = 1;
  if (CurrentProfile) CurrentProfile->MiniGamesUnlockAnimShowed[GameIndex] = 1;
}

void TBonusGameLevel::OnPrepare() {
  State = 0;
  Hover = dHover = 0;
  // A finished unlock disabled both halves; they are enabled again before the state is worked out
  // anew.
  for (const TGameObjectPtr& half : {LockUpper, LockLower})
    if (half) half->Enable();
  if (!CurrentProfile) return;
  if (isToBeUnlockedNow()) {
    if (Lock) Lock->Enable();
    StartUnlocking(1000);
    return;
  }
  const bool bought = CurrentProfile->MiniGamesUnlocked[GameIndex] != 0;
  for (const TGameObjectPtr& o : {Lock, std::static_pointer_cast<TGameObject>(Button)}) {
    if (!o) continue;
    if (bought)
      o->Disable();
    else
      o->Enable();
  }
  for (const TGameObjectPtr& half : {LockUpper, LockLower})
    if (half)
      if (TAppAnimator* a = GetAnimator(*half)) a->Stop();
  // Set straight to its final value, so entering the map shows no fade between the locked and the
  // open look.
  LockA = dLockA = Lock && Lock->isEnabled ? 1.0f : 0.0f;
}

void TBonusGameLevel::OnUpdate() {
  Hover = MoveToward(Hover, dHover, 0.025f * FrameDelta);
  // The target is cleared each time and set again below while the pointer is over the entry, so
  // the highlight fades out by itself once the pointer leaves.
  dHover = 0;
  // A game whose screen does not exist yet stays behind its lock.
  if ((Lock && Lock->isEnabled) || !isGameAvailable()) {
    Hover = 0;
    return;
  }
  if (Mouse::InRect(TruncToInt(x) - 128, TruncToInt(y) - 106, 256, 210)) {
    dHover = 1;
    if (TheMapScreen && TheMapScreen->MouseLeftPressed) Play();
  }
}

void TBonusGameLevel::OnDraw() {
  const bool locked = (Lock && Lock->isEnabled) || !isGameAvailable();
  LockA = MoveToward(LockA, locked ? 1.0f : 0.0f, 0.05f * FrameDelta);
  auto alpha = [](const TGameObjectPtr& o, float a) {
    if (o) o->RGB.a = a;
  };
  alpha(LockedText, LockA);
  alpha(Image[0], LockA);
  alpha(Title, 1 - LockA);
  alpha(Image[1], 1 - LockA);
  alpha(Image[2], Hover * 0.25f);
  // The opening has three steps spread over several draws: wait for the delay, play both halves,
  // then remove the lock.
  if (State != 1) return;
  if (WaitTime != 0) {
    if (AppMilliSecs() < WaitTime) return;
    for (const TGameObjectPtr& half : {LockUpper, LockLower})
      if (half)
        if (TAppAnimator* a = GetAnimator(*half)) a->PlayAnimInd(0, 2000, 0);
    WaitTime = 0;
    // The sound is left out when the entry is scrolled away from the visible middle range of the
    // screen.
    if (y >= 64 && y <= 1000) GameSounds::Unlock();
    // Leaves before the check below, so the animation is first tested for its end at the next
    // draw.
    return;
  }
  const bool animating = (LockUpper && LockUpper->isAnimatingNow()) || (LockLower && LockLower->isAnimatingNow());
  if (!animating) {
    // Disabling Lock is what opens the entry: the fade turns to the open look, and OnUpdate begins
    // to react to the pointer and clicks.
    for (const TGameObjectPtr& o : {LockUpper, LockLower, Lock})
      if (o) o->Disable();
    State = 0;
  }
}

void TBonusGameLevel::Play() {
  if (!isGameAvailable() || !PickMiniGamesScreen) return;
  // The way back and the entry mode are set before the screen changes, so they are in place when
  // the game starts.
  PickMiniGamesScreen->BackTo = MapScreen;
  MiniGamesEntryMode = 1;
  ChangeGameScreen(PickMiniGamesScreen->MiniGamesArray[GameIndex]);
}

// Parallax ------------------------------------------------------------------------------------

void TMapParalaxBackground::OnPrepare() { OnUpdate(); }

void TMapParalaxBackground::OnUpdate() {
  // Follows the map at its own rate: with Zakres 0.5 and the map at -2000, the layer stands at
  // -1000.
  if (TheMapScreen) Dim.y = Zakres * TheMapScreen->MapY();
}

// The screen ----------------------------------------------------------------------------------

float TMapScreen::MapY() const { return Map ? Map->Dim.y : 0.0f; }

void TMapScreen::OnSetup() {
  // Needs the screen to be owned by a shared_ptr already, as CreateMapScreen ensures before
  // calling Init. The global keeps the screen alive until it is replaced or reset.
  TheMapScreen = std::static_pointer_cast<TMapScreen>(shared_from_this());
  Map = FindGameObject("Map");
  MapLevels = FindGameObjectAs<TMapLevelDrawer>(*this, "MapLevels");
  MapTraveler = FindGameObjectAs<TMapTraveler>(*this, "Traveler");
  ButtonDiary = FindGameObjectAs<TUILightButton>(*this, "Diary");
  ButtonPlay = FindGameObjectAs<TUILightButton>(*this, "Play");
  ButtonMenu = FindGameObjectAs<TUILightButton>(*this, "Menu");
  ButtonTutorial = FindGameObjectAs<TUILightButton>(*this, "TutorialButton");
  LabelStars = FindGameObjectAs<TUILabel>(*this, "Stars");
  LabelLevel = FindGameObjectAs<TUILabel>(*this, "Level");
  LabelCash = FindGameObjectAs<TUILabel>(*this, "Cash");
  Hud = FindGameObject("Hud");
  // The order of the rows must match SizeIndex, and the file numbers 0 to 2 must match the states
  // that Draw picks.
  const char* rows[2] = {"Map/Level-", "Map/Level-Stage-"};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      MapLevelImages[r][c] = LoadAppImage("[BDIR]" + std::string(rows[r]) + std::to_string(c) + ".png");
      if (MapLevelImages[r][c]) MidHandleAppImage(MapLevelImages[r][c]);
    }
  MapStarImage = LoadAppImage("[BDIR]Map/Star.png");
  if (MapStarImage) MidHandleAppImage(MapStarImage);
  for (int i = 0; i < MiniGamesCount; ++i)
    MiniGameButton[i] = FindGameObjectAs<TBonusGameLevel>(*this, "BonusGame" + std::to_string(i));
  if (!ScreenMusic) ScreenMusic = FindGlobalMusicById(10);
}

void TMapScreen::OnPrepare() {
  // Cleared before PrepareFirstEnterAnimation, because that call may start a glide and set
  // ScrollingToPoint again.
  MouseLeftPressed = 0;
  ScrollingToPoint = 0;
  Holded = 0;
  isPressOnHud = 0;
  PrepareFirstEnterAnimation();
  if (!CurrentProfile) return;
  CurrentProfile->Screen = MapScreen;
  CurrentProfile->CountStats();
  CurrentProfile->Save();
  if (LabelStars) LabelStars->SetText(std::to_string(CurrentProfile->Stars));
  if (LabelCash) LabelCash->SetText(std::to_string(CurrentProfile->Gold));
  if (LabelLevel)
    LabelLevel->SetText(GetTxt(1) + " " + std::to_string(CurrentProfile->Stage) + " - " +
                        std::to_string(CurrentProfile->Level));
}

void TMapScreen::PrepareFirstEnterAnimation() {
  Scroller = nullptr;
  if (!Map || !CurrentProfile) return;
  // Later visits return to the stored position and glide to the current level. The first visit
  // sweeps the map from top to bottom instead, and is marked as shown when the sweep starts.
  if (CurrentProfile->isMapShowEffectShowed) {
    Map->Dim.x = static_cast<float>(CurrentProfile->MapX);
    Map->Dim.y = ClampMapScroll(static_cast<float>(CurrentProfile->MapY));
    if (const TMapLevelPtr level = GetMapLevel(CurrentProfile->Stage, CurrentProfile->Level))
      ScrollMap(static_cast<float>(level->x), static_cast<float>(level->y));
  } else {
    Map->Dim.x = Map->Dim.y = 0;
    Scroller = MakeMapScrollToPoint(Map->Dim, 0, MapSweepBottom());
    CurrentProfile->isMapShowEffectShowed = 1;
  }
}

void TMapScreen::ScrollMap(float /*x*/, float y) {
  if (!Map) return;
  y1 = my1 = Map->Dim.y;
  // Aims to bring the marker to height 540 on the screen: a marker at y 3000 needs a scroll of
  // -2460. One at y 300 would need 240, which the clamp turns into 0. The x value plays no part.
  y2 = my2 = ClampMapScroll(540 - y);
  per = 0;
  ScrollingToPoint = 1;
}

TMapLevelPtr TMapScreen::GetMapLevel(int stage, int level) const {
  return MapLevels ? MapLevels->GetMapLevel(stage, level) : nullptr;
}

bool TMapScreen::isPointerOverHud() const {
  if (!Hud || !Hud->isEnabled) return false;
  // Checks that no parent is disabled as well, so hidden HUD parts do not swallow presses on the
  // map.
  for (const TAppObj::Ptr& o : Hud->FindUIObjects2()) {
    const TGameObject* g = o->AsGameObject();
    if (g && g->isEnabled && !g->isAnyParentDisabled() && g->isObjectOver()) return true;
  }
  return false;
}

void TMapScreen::OnUpdate() {
  if (Map && ScrollingToPoint) {
    // Tested before the step, so the update that reaches 1 still places the map exactly on its
    // target, and the glide ends one update later.
    if (per >= 1) ScrollingToPoint = 0;
    per = std::min(1.0f, per + 0.01f * FrameDelta);
    Map->Dim.y = BezierCubicF(y1, y2, my1, my2, per);
    // Clicks are ignored during the glide, as the markers are still moving under the pointer.
    MouseLeftPressed = 0;
  } else {
    UpdateScrolling();
  }
  if (Map && CurrentProfile) {
    CurrentProfile->MapX = TruncToInt(Map->Dim.x);
    CurrentProfile->MapY = TruncToInt(Map->Dim.y);
  }
  if (CurrentProfile && LabelCash) LabelCash->SetText(std::to_string(CurrentProfile->Gold));
  // Only the tiles on screen are drawn.
  if (Map)
    for (int k = 0; k < kTilesCount; ++k)
      if (const TGameObjectPtr tile = Map->FindGameObject("Tile-" + std::to_string(k))) {
        const float top = Map->Dim.y + static_cast<float>(k * kTileHeight);
        // A tile shows if any part of it is in view. With the map at -2500 and a view 1080 high,
        // tile 2 spans -452 to 572 and tile 3 starts at 572, so both show; tile 1 ends at -452 and
        // tile 4 starts at 1596, so both are hidden.
        const bool visible = top < static_cast<float>(OpenedGraphics::VirtualAppHeight) && top + kTileHeight > 0;
        tile->isEnabled = visible ? 1 : 0;
      }
}

void TMapScreen::UpdateScrolling() {
  // Cleared at each call, so a click lasts for one update and cannot start two things.
  MouseLeftPressed = 0;
  if (!Map) return;
  // The opening sweep has the map to itself; mouse input is not looked at until it ends.
  if (Scroller) {
    if (Scroller->Update(Map->Dim)) Scroller = nullptr;
    return;
  }
  if (Holded) {
    // A click counts on release, since only then is it known whether the press became a drag.
    if (!Mouse::Down1) {
      // A press that moved the map, or that began on the HUD, is no click on the map.
      if (!isScrolled && !isPressOnHud) MouseLeftPressed = 1;
      Holded = 0;
      isPressOnHud = 0;
      return;
    }
    if (isPressOnHud) return;
    if (Mouse::MoveY != 0) isScrolled = 1;
    // The map moves one and a half times as far as the mouse.
    Map->Dim.y = ClampMapScroll(Map->Dim.y + 1.5f * static_cast<float>(Mouse::MoveY));
  } else if (Mouse::Hit1 || Mouse::Down1) {
    // Holded doubles as the flag for a held button, so the time is raised to at least 1: a clock
    // reading of 0 would look like no press. Testing Hit1 too catches a press released within the
    // same update.
    Holded = std::max(1, AppMilliSecs());
    isScrolled = 0;
    isPressOnHud = isPointerOverHud() ? 1 : 0;
  }
}

void TMapScreen::Interface() {
  if (Map && !Scroller && !Mouse::Down1 && Mouse::MoveZ != 0)
    Map->Dim.y = ClampMapScroll(Map->Dim.y + static_cast<float>(Mouse::MoveZ) * 100);
  if (CheatsEnabled && plat::KeyHit(kKeyU) && CurrentProfile) {
    CurrentProfile->CHEAT_UnlockAllScenes();
    // Markers keep their own copy of the lock state, so they must read the profile again to show
    // the change.
    if (MapLevels) MapLevels->OnPrepare();
  }
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonDiary) {
    GoDiary();
  } else if (clicked == ButtonPlay) {
    GoPlay();
  } else if (clicked == ButtonMenu) {
    GoMenu();
  } else if (clicked == ButtonTutorial) {
    GoTutorial();
  } else {
    // The button of a bonus entry leads to buying the game; entering a bought one is handled by
    // the entry itself.
    for (int i = 0; i < MiniGamesCount; ++i)
      if (MiniGameButton[i] && MiniGameButton[i]->Button && clicked == MiniGameButton[i]->Button) TryUnlock(i);
  }
}

void TMapScreen::GoPlay() {
  if (isAutoScrolling() || !CurrentProfile) return;
  CurrentProfile->FLOW_PlayFromMap();
}

void TMapScreen::GoDiary() {
  if (isAutoScrolling()) return;
  ChangeGameScreen(DiaryScreen);
}

void TMapScreen::GoMenu() {
  if (isAutoScrolling()) return;
  ChangeGameScreen(TitleScreen);
}

void TMapScreen::GoTutorial() { AskQuestion(GetTxt(15), FUNC_GoTutorial, DoNothing); }

void TMapScreen::FUNC_GoTutorial() {
  if (!CurrentProfile) return;
  // The tutorial values must be set before FLOW_RestartLevel, which reads no argument and has to
  // find them in the profile.
  CurrentProfile->TutorialLevel = 1;
  CurrentProfile->TutorialState = 1;
  CurrentProfile->FLOW_RestartLevel();
}

void TMapScreen::TryUnlock(int index) {
  if (index < 0 || index >= MiniGamesCount || !CurrentProfile) return;
  // An entry whose game does not exist yet is not for sale.
  if (MiniGameButton[index] && !MiniGameButton[index]->isGameAvailable()) return;
  const int price = MiniGamePrice(index);
  const int gold = CurrentProfile->Gold;
  const std::string name = GetTxt(index + 3);
  if (gold >= price) {
    // UnlockFunc takes no arguments and runs when the question is answered, so the chosen game is
    // remembered here.
    PendingUnlockGame = index;
    AskQuestion(ReplaceAll(ReplaceAll(GetTxt(13), "#VALUE#", std::to_string(price)), "#NAME#", name), UnlockFunc,
             DoNothing);
  } else {
    // Shows the missing amount, not the price: 300 gold against a price of 500 gives 200.
    ShowNotice(ReplaceAll(ReplaceAll(GetTxt(12), "#VALUE#", std::to_string(price - gold)), "#NAME#", name));
  }
}

void TMapScreen::UnlockFunc() {
  const int i = PendingUnlockGame;
  if (!TheMapScreen || !CurrentProfile || i < 0 || i >= MiniGamesCount) return;
  // Bought once, and only with the gold it costs.
  if (CurrentProfile->MiniGamesUnlocked[i] || CurrentProfile->Gold < MiniGamePrice(i)) return;
  // Also marks the lock animation as shown, so the next visit does not treat this purchase as one
  // still to be presented.
  if (const auto& entry = TheMapScreen->MiniGameButton[i]) entry->StartUnlocking(0);
  CurrentProfile->PayGold(MiniGamePrice(i));
  CurrentProfile->MiniGamesUnlocked[i] = 1;
}

std::shared_ptr<TMapScreen> CreateMapScreen() {
  auto screen = std::make_shared<TMapScreen>();
  screen->Init(2, "Map");
  MapScreen = screen;
  // Installs the loader of the traveller's pictures as a hook, so other code can get them without
  // the map screen.
  CharacterImageOf = GetCharImage;
  return screen;
}

void RegisterMapClasses() {
  RegisterClass<TMapScreen, TGameScreen>();
  RegisterClass<TMapLevelDrawer, TGameObject>();
  RegisterClass<TMapTraveler, TGameObject>();
  RegisterClass<TBonusGameLevel, TGameObject>().Field("GameIndex", &TBonusGameLevel::GameIndex);
  RegisterClass<TMapParalaxBackground, TGameObject>().Field("Zakres", &TMapParalaxBackground::Zakres);
}

// Clearing the globals also releases the images and the reference that keeps the screen alive; a
// new setup loads them again.
void ResetMapForTests() {
  for (auto& row : MapLevelImages) row = {};
  MapStarImage = nullptr;
  PendingUnlockGame = 0;
  TheMapScreen = nullptr;
  charImages = {};
  levelTextClass = nullptr;
  levelCaption.clear();
}
