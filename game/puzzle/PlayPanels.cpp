// The play screen's panels, flying hints, flying coins and tile animations.
#include "game/puzzle/PlayPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets/Images.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/SceneRoot.h"
#include "engine/presentation/particles/Emitter.h"
#include "engine/presentation/particles/Particle.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"
#include "platform/Graphics.h"

// Drives the panels and effects of the play screen from the state of the current level. The panels
// find their child objects in OnSetup, reset themselves in OnPrepare and then poll the logic and
// the level in OnUpdate, reaching both through PlayScreenLink, which may be null. Flying hints,
// coins and tile fantoms wait in lists that the Add functions fill and that the OnDraw of a
// displayer object advances, draws and empties. A new hint puts the screen into PLAY_HINT, and the
// displayer returns it to PLAY_GAME once its list is empty. A fantom borrows a real tile for its
// drawing, so the tile is disabled when the fantom is added.
TPlayScreenLink* PlayScreenLink = nullptr;
std::list<std::shared_ptr<TTileFantom>> TileFantomList;
// Weak, so this does not keep the displayer alive; AddFlyingHint does nothing once it is gone.
std::weak_ptr<THintDisplayer> CurrentHintDisplayer;
std::vector<TAppImagePtr> TCashCaption::CoinImages;

namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Moves the object's alpha by step (scaled by the frame delta) within 0..1.
void Fade(const std::shared_ptr<TGameObject>& o, float step) {
  if (o) o->RGB.a = Clamp01(o->RGB.a + step * FrameDelta);
}
void SetAlpha(const std::shared_ptr<TGameObject>& o, float a) {
  if (o) o->RGB.a = a;
}
// Enable and Disable are called only on a real change, so the buttons can run this every frame.
void SetOn(const std::shared_ptr<TGameObject>& o, bool on) {
  if (!o) return;
  if (on && !o->isEnabled) o->Enable();
  if (!on && o->isEnabled) o->Disable();
}
// Null when the child is missing or has another type, which is why the callers test each pointer.
template <class T> std::shared_ptr<T> Child(const TAppObj& owner, const std::string& name) {
  return std::dynamic_pointer_cast<T>(owner.FindGameObject(name));
}
int Now() { return AppMilliSecs(); }
TVarnelsLogic* Logic() { return PlayScreenLink ? PlayScreenLink->GetLogic() : nullptr; }
// Without a link the state counts as PLAY_GAME.
int PlayState() { return PlayScreenLink ? PlayScreenLink->GetState() : PLAY_GAME; }

} // namespace

// ---- colour buttons ----

void TColorsPanel::OnSetup() {
  for (int i = 0; i < 4; ++i) ColorPanels[static_cast<size_t>(i)] = Child<TColorButton>(*this, "Color" + std::to_string(i));
}

void TColorsPanel::OnPrepare() { AreAllColorsDone = 0; }

void TColorsPanel::OnUpdate() {
  // Starts as done and is cleared by any coloured button still unfinished. It has to be settled
  // before the second loop, because SwitchNextColor returns at once when everything is done.
  AreAllColorsDone = 1;
  for (const auto& b : ColorPanels)
    if (b && b->HasColor && !b->iAmDone()) AreAllColorsDone = 0;
  for (int i = 0; i < 4; ++i) {
    const auto& b = ColorPanels[static_cast<size_t>(i)];
    if (b && b->HasColor && b->iAmCurrent() && b->iAmDone()) SwitchNextColor(i + 1);
  }
}

void TColorsPanel::SwitchNextColor(int a) {
  if ((PlayScreenLink && PlayScreenLink->isColorChangingLocked()) || AreAllColorsDone) return;
  TVarnelsLogic* logic = Logic();
  if (!logic) return;
  const bool fourth = ColorPanels[3] && ColorPanels[3]->HasColor;
  if (a >= 4) a = 0;
  if ((a == 3 && fourth) || (a == 2 && !fourth)) a = 0;
  // The second, full pass makes the search wrap round: a = 1 gives 1, 2, 3, 0, 1, 2, 3. The first
  // coloured button that is not done wins, and the repeated entries change nothing because the
  // loop returns on a hit.
  std::vector<int> order;
  for (int i = a; i < 4; ++i) order.push_back(i);
  for (int i = 0; i < 4; ++i) order.push_back(i);
  for (int i : order) {
    const auto& b = ColorPanels[static_cast<size_t>(i)];
    if (b && b->HasColor && !b->iAmDone()) {
      logic->SetCurrColorByIndex(b->InLevelIndex);
      return;
    }
  }
}

void TColorButton::OnSetup() {
  ImageGear = FindGameObject("TStandardEmitter");
  ImageRed = FindGameObject("RedEmitter");
  ImageStandard = FindGameObject("StandardBack");
  ImageTick = FindGameObject("ColorTick");
  ImageColor = FindGameObject("ColorImage");
  ImageLock = FindGameObject("ColorLock");
  ImageHover = FindGameObject("Hover");
}

void TColorButton::OnPrepare() {
  HasColor = 0;
  OverA = dOverA = 0;
  SetAlpha(ImageHover, 0);
  const auto level = PlayScreenLink ? PlayScreenLink->GetLevel() : nullptr;
  // A level with fewer layers than buttons leaves the spare ones locked. HasColor stays 0 for
  // them, which makes iAmCurrent and iAmDone answer 0.
  if (!level || InLevelIndex >= level->Layers() || InLevelIndex < 0) {
    SetOn(ImageLock, true);
    SetOn(ImageTick, false);
    return;
  }
  SetOn(ImageLock, false);
  HasColor = 1;
  const bool done = IsVarnelsColorDone(InLevelIndex) != 0;
  SetOn(ImageTick, done);
  // A colour already done shows its tick at once; otherwise the tick starts transparent so that
  // UpdateState can fade it in when the colour is finished.
  SetAlpha(ImageTick, done ? 1.0f : 0.0f);
}

void TColorButton::OnDraw() {
  if (!ImageColor) return;
  const auto level = PlayScreenLink ? PlayScreenLink->GetLevel() : nullptr;
  // A null colour, from a locked button or a missing level, ends in the faint white of the else
  // branch.
  const TRGBPtr rgb = HasColor && level ? level->GetColorRGB(InLevelIndex) : nullptr;
  if (rgb) {
    ImageColor->RGB.r = rgb->r;
    ImageColor->RGB.g = rgb->g;
    ImageColor->RGB.b = rgb->b;
    ImageColor->RGB.a = 1.0f;
  } else {
    ImageColor->RGB.r = ImageColor->RGB.g = ImageColor->RGB.b = 255;
    ImageColor->RGB.a = 0.25f;
  }
}

int TColorButton::iAmCurrent() const {
  const auto level = PlayScreenLink ? PlayScreenLink->GetLevel() : nullptr;
  return HasColor && level && level->CurrColor == InLevelIndex ? 1 : 0;
}

int TColorButton::iAmDone() const { return HasColor && IsVarnelsColorDone(InLevelIndex) ? 1 : 0; }

int TColorButton::isHammer() const {
  const TVarnelsLogic* logic = Logic();
  return logic && logic->CurrHand == VarnelsHammer ? 1 : 0;
}

int TColorButton::isPointerOver() const { return isObjectOver(); }

void TColorButton::UpdateState() {
  if (iAmCurrent()) {
    State_Current = 1;
    SetOn(ImageStandard, true);
    // The two images get opposite steps, so they cross-fade when the tool changes: the hammer
    // brings up ImageRed, any other hand ImageGear. On a button that is not current both fade out
    // at twice this speed.
    const float s = isHammer() ? -0.025f : 0.025f;
    Fade(ImageGear, s);
    Fade(ImageRed, -s);
  } else {
    State_Current = 0;
    SetOn(ImageStandard, false);
    Fade(ImageGear, -0.05f);
    Fade(ImageRed, -0.05f);
  }
  if (iAmDone()) {
    State_Done = 1;
    SetOn(ImageTick, true);
    Fade(ImageTick, 0.05f);
  } else {
    State_Done = 0;
    SetOn(ImageTick, false);
  }
}

void TColorButton::UpdateHover() {
  // The target of the glow is 1 only for a button that could be switched to, so the current colour
  // does not light up under the pointer.
  dOverA = isPointerOver() && iAmAvailable() && !iAmCurrent() ? 1.0f : 0.0f;
  const float step = 0.05f * FrameDelta;
  // Moves linearly and stops exactly at the target: from 0.98 with a step of 0.05 the result is 1,
  // not 1.03. A full fade takes 20 units of FrameDelta.
  OverA = OverA < dOverA ? std::min(dOverA, OverA + step) : std::max(dOverA, OverA - step);
  SetAlpha(ImageHover, 0.3f * OverA);
}

void TColorButton::OnUpdate() {
  UpdateState();
  UpdateHover();
  // Only a click on the button in this frame, in play and with no tile held, switches the
  // layer (the hover fade lingers after the pointer has left).
  TVarnelsLogic* logic = Logic();
  if (OverA > 0 && dOverA > 0 && Mouse::Hit1 && logic && PlayState() == PLAY_GAME && !logic->isHolded &&
      logic->HoldedList.empty() && !(PlayScreenLink && PlayScreenLink->isColorChangingLocked()))
    logic->SetCurrColorByIndex(InLevelIndex);
}

// ---- tool buttons ----

void TToolsPanel::OnSetup() {
  Tools[0] = Child<THandTool>(*this, "Tool_Hand");
  Tools[1] = Child<THandTool>(*this, "Tool_Hammer");
  // ToolIndex counts from 0 but CurrHand is compared with ToolIndex + 1, so these two tools answer
  // to CurrHand 1 and 2.
  if (Tools[0]) Tools[0]->ToolIndex = 0;
  if (Tools[1]) Tools[1]->ToolIndex = 1;
}

void THandTool::OnSetup() {
  Hover = FindGameObject("Hover");
  Picked = FindGameObject("Picked");
}

// True when nothing is held; a missing logic counts as nothing held too.
int THandTool::isNoAction() const {
  const TVarnelsLogic* logic = Logic();
  return !logic || (logic->GetHoldType() == 0 && logic->HoldedList.empty()) ? 1 : 0;
}

void THandTool::OnPrepare() {
  SetAlpha(Hover, 0);
  const TVarnelsLogic* logic = Logic();
  SetAlpha(Picked, logic && logic->CurrHand == ToolIndex + 1 ? 1.0f : 0.0f);
}

void THandTool::OnUpdate() {
  TVarnelsLogic* logic = Logic();
  if (!logic) return;
  const bool selected = logic->CurrHand == ToolIndex + 1;
  // The mark of the selected tool also fades out while a tile is held, and comes back when the
  // hand is free.
  Fade(Picked, selected && isNoAction() ? 0.05f : -0.05f);
  // The tool can change only in play and with an empty hand, so a tile is not left held by a tool
  // that is no longer selected.
  if (isObjectOver() && PlayState() == PLAY_GAME && isNoAction() && !selected) {
    Fade(Hover, 0.05f);
    if (Mouse::Hit1) logic->SetCurrHand(ToolIndex + 1);
  } else {
    Fade(Hover, -0.05f);
  }
}

// ---- info ----

void TInfoPanel::OnSetup() {
  LevelLabel = Child<TUILabel>(*this, "LevelLabel");
  // Searched from the scene root and not below this panel, so it can be missing independently of
  // LevelLabel.
  if (TSceneRoot* root = GetSceneRoot())
    MistakesLabel = std::dynamic_pointer_cast<TUILabel>(root->RootObject().FindGameObject("MistakesLabel"));
}

void TInfoPanel::OnPrepare() {
  if (!PlayScreenLink) return;
  if (LevelLabel) {
    if (PlayScreenLink->TutorialLevel() != 0) {
      LevelLabel->SetText(GetTxt(13) + " " + std::to_string(PlayScreenLink->TutorialLevel()));
    } else {
      LevelLabel->SetText(GetTxt(1) + " " + std::to_string(PlayScreenLink->ProfileStage()) + " -  " +
                          std::to_string(PlayScreenLink->ProfileLevel()));
    }
  }
  if (MistakesLabel) MistakesLabel->SetText(GetMistakesString());
  const auto level = PlayScreenLink->GetLevel();
  // Remembers the count just shown, so OnUpdate rewrites the label only when the level's count
  // differs.
  CurrMistakes = level ? level->Mistakes : 0;
}

void TInfoPanel::OnUpdate() {
  const auto level = PlayScreenLink ? PlayScreenLink->GetLevel() : nullptr;
  if (!level || level->Mistakes == CurrMistakes) return;
  CurrMistakes = level->Mistakes;
  if (MistakesLabel) MistakesLabel->SetText(GetMistakesString());
}

std::string TInfoPanel::GetMistakesString() const {
  const auto level = PlayScreenLink ? PlayScreenLink->GetLevel() : nullptr;
  if (!level) return "";
  return std::to_string(level->Mistakes) + "/" + std::to_string(level->MaxMistakes) + " " +
         const_cast<TInfoPanel*>(this)->GetTxt(3);
}

// ---- stars ----

void TStarsPanel::OnSetup() {
  for (int i = 0; i < 3; ++i) Stars[static_cast<size_t>(i)] = Child<TGameStar>(*this, "Star-" + std::to_string(i + 1));
}

void TStarsPanel::OnSetLevel(const TVarnelsLevel& level) {
  // All stars are shown first because Show also takes back the offset and rotation left by an
  // earlier drop.
  for (const auto& s : Stars)
    if (s) s->Show();
  auto off = [this](int i) {
    if (Stars[static_cast<size_t>(i)]) Stars[static_cast<size_t>(i)]->Disable();
  };
  // Stars go in the order 2, 0, 1, the same as kOrder in DropStar, so with two lost the middle one
  // remains. The two places must be changed together.
  if (level.StarsLost == 1) off(2);
  if (level.StarsLost == 2) {
    off(0);
    off(2);
  }
  if (level.StarsLost >= 3)
    for (int i = 0; i < 3; ++i) off(i);
}

void TStarsPanel::DropStar(const TVarnelsLevel& level) {
  static constexpr int kOrder[3] = {2, 0, 1};
  // StarsLost is read as the number lost before this one: 0 drops the star at index 2, 1 the one
  // at 0 and 2 the one at 1. Other values have no star left to drop and would run past kOrder.
  if (level.StarsLost < 0 || level.StarsLost > 2) return;
  if (const auto& s = Stars[static_cast<size_t>(kOrder[level.StarsLost])]) s->Drop();
}

void TGameStar::Drop() {
  isDropping = 1;
  ax = Rnd(-3.0f, 3.0f);
  ay = 2.0f;
}

void TGameStar::Show() {
  Dim.x = Dim.y = 0;
  TFR.Rotation = 0;
  Enable();
  isDropping = 0;
}

void TGameStar::OnPrepare() {
  Enable();
  isDropping = 0;
}

// ax and ay are speeds. The sideways speed stays constant and also sets the spin, while the fall
// speed starts at 2 and grows by 0.3 per unit of FrameDelta, which gives a curved fall.
void TGameStar::OnUpdate() {
  if (!isDropping) return;
  Dim.x += ax * FrameDelta;
  Dim.y += ay * FrameDelta;
  ay += 0.3f * FrameDelta;
  TFR.Rotation += ax * FrameDelta;
  // Well below the screen by then.
  if (ay > 1200) {
    isDropping = 0;
    Disable();
  }
}

// ---- flying hints ----

void TFlyingHint::MakeTrack(float side) {
  if (PlayScreenLink) PlayScreenLink->GetHintStart(x1, y1);
  const float w = Tile ? static_cast<float>(Tile->Width()) : 0.0f;
  // Aims at the middle of the tile; half the width serves for both axes, which takes the tile as
  // square. Without a tile the track ends where it starts.
  x2 = Tile ? Tile->x + w / 2 : x1;
  y2 = Tile ? Tile->y + w / 2 : y1;
  const float theta = std::atan2(y2 - y1, x2 - x1);
  const float s = side * kPi / 180.0f;
  float d = Rnd(250.0f, 350.0f);
  // The control points lie near one and two thirds of the way, pushed out by side degrees to
  // opposite sides, which bends the track into an S. From (0, 0) to (330, 0) with side = 90 and d
  // = 300 both times they are (100, 300) and (200, -300).
  mx1 = x1 + (x2 - x1) / 3.3f + d * std::cos(theta + s);
  my1 = y1 + (y2 - y1) / 3.3f + d * std::sin(theta + s);
  d = Rnd(250.0f, 350.0f);
  mx2 = x1 + 2 * (x2 - x1) / 3.3f + d * std::cos(theta - s);
  my2 = y1 + 2 * (y2 - y1) / 3.3f + d * std::sin(theta - s);
  x = x1;
  y = y1;
  LastX = TruncToInt(x1);
  LastY = TruncToInt(y1);
  per = 0;
}

// Lays the trail from the current point back to the point of the last emission, cut into ten
// pieces so that it looks continuous however far the hint moved in between.
void TFlyingHint::Generate() {
  TParticleSystemEmitter* emitter = PlayScreenLink ? PlayScreenLink->GetParticles() : nullptr;
  if (!emitter) return;
  const float sx = static_cast<float>(TruncToInt(x)), sy = static_cast<float>(TruncToInt(y));
  const float dx = static_cast<float>(LastX) - sx, dy = static_cast<float>(LastY) - sy;
  auto at = [&](float t, int& px, int& py) {
    px = TruncToInt(sx + dx * t);
    py = TruncToInt(sy + dy * t);
  };
  auto channel = [] { return Rand(200, 255); };
  for (int i = 1; i <= 10; ++i) {
    const float t0 = static_cast<float>(i - 1) / 10, t1 = static_cast<float>(i) / 10;
    int ax0, ay0, ax1, ay1, c1x, c1y, c2x, c2y;
    at(t0, ax0, ay0);
    at(t1, ax1, ay1);
    // These points lie on the piece itself, about a third and two thirds along, so the particle's
    // path stays straight.
    at(t0 + (t1 - t0) * 0.33f, c1x, c1y);
    at(t0 + (t1 - t0) * 0.66f, c2x, c2y);
    // Each piece gets two particles running in opposite directions; the second swaps the ends and
    // the control points as well.
    for (int dir = 0; dir < 2; ++dir) {
      const int fx = dir == 0 ? ax0 : ax1, fy = dir == 0 ? ay0 : ay1;
      const int tx = dir == 0 ? ax1 : ax0, ty = dir == 0 ? ay1 : ay0;
      const int m1x = dir == 0 ? c1x : c2x, m1y = dir == 0 ? c1y : c2y;
      const int m2x = dir == 0 ? c2x : c1x, m2y = dir == 0 ? c2y : c1y;
      int r1, g1, b1, r2, g2, b2;
      if (isBlue) {
        r1 = 0, g1 = channel(), b1 = channel(), r2 = 0, g2 = channel(), b2 = channel();
      } else {
        r1 = channel(), g1 = 0, b1 = channel(), r2 = channel(), g2 = 0, b2 = channel();
      }
      EmitSysParticle(*emitter, 0, fx, fy, tx, ty, m1x, m1y, m2x, m2y, r1, g1, b1, r2, g2, b2, 0, 1, 0.25f, 0.25f,
                      0.25f, 0.25f, 0, 0, 4, Rand(0, 60), 500, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    }
  }
}

bool TFlyingHint::Update() {
  // Tested before moving, so the hint reaches the tile in one call and bursts in the next. False
  // tells the displayer to drop it.
  if (per >= 1.0f) {
    Destroy();
    return false;
  }
  const int now = Now();
  if (now > PartTime) {
    PartTime = now + 60;
    Generate();
    // The end of this trail becomes the start of the next. Moving this before Generate would leave
    // a trail of no length.
    LastX = TruncToInt(x);
    LastY = TruncToInt(y);
  }
  // The whole flight takes 100 units of FrameDelta whatever the distance, so far tiles are
  // approached faster.
  per = std::min(1.0f, per + 0.01f * FrameDelta);
  x = BezierCubicF(x1, x2, mx1, mx2, per);
  y = BezierCubicF(y1, y2, my1, my2, per);
  return true;
}

void TFlyingHint::Destroy() {
  if (TParticleSystemEmitter* emitter = PlayScreenLink ? PlayScreenLink->GetParticles() : nullptr) {
    const int ex = TruncToInt(x2), ey = TruncToInt(y2);
    // Sends 64 particles from the tile's middle to random points 16 to 64 pixels around it.
    for (int i = 0; i < 64; ++i) {
      const float d = Rnd(16.0f, 64.0f);
      const float a = static_cast<float>(Rand(0, 360)) * kPi / 180.0f;
      const int tx = TruncToInt(ex + d * std::cos(a)), ty = TruncToInt(ey + d * std::sin(a));
      EmitSysParticle(*emitter, 0, ex, ey, tx, ty, ex, ey, tx, ey, 255, 230, 95, 255, 255, 255, 1, 0, 1, 2, 1, 2, 0, 0,
                      4, Rand(0, 1000), 1000, 1, 0, 0, 0, 0, 0, 0, 0, 1);
    }
  }
  // The tile is cleared only here, on arrival, and also when there is no emitter. A hint dropped
  // by THintDisplayer::OnPrepare leaves its tile alone.
  if (Tile) Tile->ClearProperlyNice();
  Tile.reset();
}

void THintDisplayer::OnDraw() {
  // A snapshot: an arriving hint leaves the list.
  const auto hints = FlyingHints;
  // The erase looks the hint up in the live list, since the loop runs over the copy.
  for (const auto& h : hints)
    if (!h->Update()) FlyingHints.erase(std::find(FlyingHints.begin(), FlyingHints.end(), h));
  if (FlyingHints.empty()) {
    Disable();
    // Only PLAY_HINT is turned back, so another state set in the meantime is kept.
    if (PlayScreenLink && PlayScreenLink->GetState() == PLAY_HINT) PlayScreenLink->SetGameState(PLAY_GAME);
  }
}

void THintDisplayer::OnPrepare() {
  // Hints of an earlier showing would hold tiles of a level that may be gone.
  FlyingHints.clear();
  Disable();
}

void AddFlyingHint(const TVarnelsTilePtr& tile, float side, int scheme) {
  const auto displayer = CurrentHintDisplayer.lock();
  if (!displayer || !tile) return;
  auto hint = std::make_shared<TFlyingHint>();
  hint->Tile = tile;
  hint->isBlue = scheme;
  // Needs Tile to be set already, as the end of the track is read from it.
  hint->MakeTrack(side);
  displayer->FlyingHints.push_back(hint);
  // The displayer disables itself whenever its list runs empty, so each new hint has to wake it.
  displayer->Enable();
  if (PlayScreenLink) PlayScreenLink->SetGameState(PLAY_HINT);
}

// ---- coins ----

void TCashCaption::Setup() {
  // The images are static and shared by all coins, so they are loaded once.
  if (!CoinImages.empty()) return;
  CoinImages = LoadTextureImages(BaseFolder + "MainGame/Coin.png");
  for (const auto& img : CoinImages) MidHandleAppImage(img);
}

void TCashCaption::Start(int delay) {
  const int now = Now();
  Frame = 0;
  Alpha = 0;
  StartFrame = Rand(0, 20);
  const int w = GetVarnelsTileSize(-1);
  // Coins shrink with tiles narrower than 40: a width of 30 gives a scale of 0.75. Larger tiles do
  // not enlarge them.
  Scale = w >= 40 ? 1.0f : static_cast<float>(w) / 40.0f;
  NextFrame = now + 25;
  // The delay moves both the start and the end, so a late coin lives as long as an early one.
  LifeTime = now + CoinLifeTime + delay;
  StartTime = now + delay;
}

// Returns -1 while the coin still waits, 0 while it is to be drawn and 1 when it is over and can
// be erased.
int TCashCaption::Update() {
  const int now = Now();
  if (now < StartTime) return -1;
  if (now > LifeTime) return 1;
  // p stays at 1 until 400 ms remain and then falls to 0. Alpha is 0 at p = 1, rises to 1 at p =
  // 0.7, holds, and drops again below 0.25: with 340 ms left p is 0.85 and Alpha 0.5, with 200 ms
  // left Alpha is 1, with 50 ms left 0.5.
  const float p = Clamp01(static_cast<float>(LifeTime - now) / 400.0f);
  if (p < 0.25f) {
    Alpha = p / 0.25f;
  } else if (p >= 0.7f) {
    Alpha = 1 - (p - 0.7f) / 0.3f;
  } else {
    Alpha = 1;
  }
  y -= CoinRiseSpeed * FrameDelta;
  Frame = TruncToInt(static_cast<float>(StartFrame) + p * 20);
  // Wraps the sum back into range: StartFrame 15 at p = 0.5 gives 25 and so frame 5. As p falls,
  // the frames run backwards.
  if (Frame > 20) Frame -= 20;
  return 0;
}

void TCashCaption::Draw() const {
  if (CoinImages.empty()) return;
  // Fewer frames than 21 on disk: the index stays in range.
  const size_t f = static_cast<size_t>(std::max(0, Frame)) % CoinImages.size();
  plat::SetScale(Scale, Scale);
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(Alpha);
  plat::SetColor(255, 255, 255);
  DrawAppImage(CoinImages[f], x, y);
  // Scale and alpha are put back for whatever is drawn next; rotation, blend mode and colour stay
  // as set above.
  plat::SetScale(1, 1);
  plat::SetAlpha(1);
}

void TCaptionsDisplayer::OnDraw() {
  for (auto it = Captions.begin(); it != Captions.end();) {
    const int r = it->Update();
    if (r == 1) {
      // erase already returns the next coin, so the increment is skipped here.
      it = Captions.erase(it);
      continue;
    }
    if (r == 0) it->Draw();
    ++it;
  }
}

void TCaptionsDisplayer::AddCashCaption(float px, float py, int delay) {
  TCashCaption c;
  c.x = px;
  c.y = py;
  c.Start(delay);
  Captions.push_back(c);
}

// ---- tile animations ----

void TTileFantom::Update() {
  if (Now() < WaitTime) return;
  // Tested before Per moves, so the fantom is drawn once at its final place before it is
  // destroyed.
  if (Per >= 1.0f) {
    Destroy();
    return;
  }
  Per = std::min(1.0f, Per + PerSpeed * FrameDelta);
  OnUpdate();
}

void TTileFantom::OnUpdate() {
  const float w = Tile ? static_cast<float>(Tile->Width()) : 0.0f;
  // A quarter turn slides the tile home from one width away while it fades in, slowing towards the
  // end. With a width of 40, Per = 0.5 gives an offset of about 28 and an alpha of 0.71; Per = 1
  // gives none and 1.
  const float c = std::cos(Per * kPi / 2), s = std::sin(Per * kPi / 2);
  x = RemX + SigX * w * c;
  y = RemY + SigY * w * c;
  Alpha = s;
}

void TTileFantom::Draw() {
  if (Finished || !Tile || Now() < WaitTime) return;
  // The real tile is moved for the drawing, which is why Destroy has to set its position back.
  Tile->SetPosition(x, y);
  plat::SetScale(1, 1);
  plat::SetAlpha(Alpha);
  Tile->DrawMyImages();
  plat::SetAlpha(1);
}

// Ends the animation by enabling the cell's tiles on every layer and returning the drawn tile to
// RemX and RemY. It only marks the fantom; TTilesFantomsObject::OnDraw takes it off the list.
void TTileFantom::Destroy() {
  if (Finished) return;
  Finished = true;
  if (const auto level = GetCurrentVarnelsLevel())
    for (int L = 0; L < level->Layers(); ++L)
      if (const auto t = level->TileAt(L, TileR, TileC)) t->Enable();
  if (Tile) Tile->SetPosition(static_cast<float>(RemX), static_cast<float>(RemY));
}

void TTileFantom_LoseBlow::OnUpdate() {
  x = BezierCubicF(bx1, bx2, bmx1, bmx2, Per);
  y = BezierCubicF(by1, by2, bmy1, bmy2, Per);
  Alpha = 1 - Per;
}

// Unlike the base Draw, this one advances Per and the position itself before drawing, and ends the
// fantom when Per has reached 1.
void TTileFantom_LoseBlow::Draw() {
  if (Finished || !Tile || Now() <= WaitTime) return;
  if (Per >= 1.0f) {
    Destroy();
    return;
  }
  Per = std::min(1.0f, Per + PerSpeed * FrameDelta);
  OnUpdate();
  Tile->SetPosition(x, y);
  plat::SetScale(1, 1);
  plat::SetAlpha(Alpha);
  Tile->DrawMyImages2();
  plat::SetAlpha(1);
}

void TTilesFantomsObject::OnDraw() {
  const auto list = TileFantomList;  // a snapshot: finished ones leave the list
  for (const auto& f : list) {
    f->Update();
    f->Draw();
  }
  // Removal waits until the loop is over and goes by the Finished flag, which also releases the
  // fantom's hold on its tile.
  TileFantomList.remove_if([](const std::shared_ptr<TTileFantom>& f) { return f->Finished; });
}

void AddTileFantom(int r, int c, int delay) {
  const auto level = GetCurrentVarnelsLevel();
  if (!level) return;
  const auto tile = level->TileAt(level->CurrColor, r, c);
  if (!tile) return;
  auto f = std::make_shared<TTileFantom>();
  f->Tile = tile;
  // Every layer of the cell is hidden, not just the current colour, so that nothing shows beneath
  // the sliding tile; Destroy enables them again.
  for (int L = 0; L < level->Layers(); ++L)
    if (const auto t = level->TileAt(L, r, c)) t->Disable();
  f->WaitTime = Now() + delay;
  f->RemX = TruncToInt(tile->x);
  f->RemY = TruncToInt(tile->y);
  f->TileR = r;
  f->TileC = c;
  // Picks at random whether the tile slides in along x or along y.
  if (Rand(0, 3) <= 1) {
    f->SigX = 1;
  } else {
    f->SigY = 1;
  }
  // Fills x, y and Alpha for Per at its starting value, before the first frame draws them.
  f->OnUpdate();
  TileFantomList.push_back(f);
}

void AddLoseBlowFantom(const TVarnelsTilePtr& tile, int delay) {
  const auto level = GetCurrentVarnelsLevel();
  if (!level || !tile) return;
  auto f = std::make_shared<TTileFantom_LoseBlow>();
  f->Tile = tile;
  f->TileR = tile->r;
  f->TileC = tile->c;
  // The centre of the blast. If that tile is missing, the tile's own position is used and the
  // distance becomes 0.
  const auto m = level->TileAt(0, level->Rows / 2, level->Cols / 2);
  const float dx = static_cast<float>(TruncToInt(tile->x - (m ? m->x : tile->x)));
  const float dy = static_cast<float>(TruncToInt(tile->y - (m ? m->y : tile->y)));
  const float d = std::sqrt(dx * dx + dy * dy), phi = std::atan2(dy, dx);
  // Half a millisecond of extra wait per pixel makes the blast spread outwards: a tile 200 pixels
  // from the centre starts 100 ms after the central one.
  f->WaitTime = TruncToInt(static_cast<float>(Now() + delay) + d * 0.5f);
  f->bx1 = tile->x;
  f->by1 = tile->y;
  // Both control points sit 1000 pixels outwards and the end lies 1600 below them, so the tile
  // shoots out and then falls. At distance 0 the angle is 0 and the tile flies to the right.
  f->bmx1 = f->bmx2 = tile->x + 1000 * std::cos(phi);
  f->bmy1 = f->bmy2 = tile->y + 1000 * std::sin(phi);
  f->bx2 = f->bmx1;
  f->by2 = f->bmy1 + 1600;
  // Destroy puts the tile at this position, so after the blast it does not return to its old
  // place.
  f->RemX = f->RemY = -100;
  f->Alpha = 1;
  tile->Disable();
  TileFantomList.push_back(f);
}

// Drops the fantoms without calling Destroy, so tiles they disabled are neither enabled nor moved
// back here.
void ClearTileFantoms() { TileFantomList.clear(); }

void RegisterPlayPanelClasses() {
  RegisterClass<TColorsPanel, TGameObject>();
  // InLevelIndex is set from outside by its registered name; TColorButton::OnPrepare locks the
  // button when the value does not fit the level.
  RegisterClass<TColorButton, TGameObject>().Field("InLevelIndex", &TColorButton::InLevelIndex);
  RegisterClass<TToolsPanel, TGameObject>();
  RegisterClass<THandTool, TGameObject>();
  RegisterClass<THand, THandTool>();
  RegisterClass<THammer, THandTool>();
  RegisterClass<TInfoPanel, TGameObject>();
  RegisterClass<TStarsPanel, TGameObject>();
  RegisterClass<TGameStar, TGameObject>();
  RegisterClass<THintsPanel, TGameObject>();
  RegisterClass<TGoldPanel, TGameObject>();
  RegisterClass<TBackCover, TGameObject>();
  RegisterClass<THintDisplayer, TGameObject>();
  RegisterClass<TCaptionsDisplayer, TGameObject>();
  RegisterClass<TTilesFantomsObject, TGameObject>();
}

void ResetPlayPanelsForTests() {
  PlayScreenLink = nullptr;
  TileFantomList.clear();
  CurrentHintDisplayer.reset();
  // An empty list makes the next TCashCaption::Setup load the images again.
  TCashCaption::CoinImages.clear();
}
