// The tutorial's tips and tip objects.
#include "game/tutorial/TutorialTips.h"

#include <cmath>
#include <sstream>

#include "engine/core/assets/Images.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/TextFiles.h"
#include "game/flow/Profile.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"
#include "game/tutorial/Lessons.h"
#include "platform/Draw.h"
#include "platform/Graphics.h"

// Holds the shared tip list and the behaviour of tips and the objects they own. BuildTutorialTips
// fills the list once; after that a tip goes through Start, an optional wait, StartNow, repeated
// Draw calls and Hide, passing start and hide on to its objects. Progress is read from the tiles
// of the current level, while the place in the sequence is kept in the profile's TutorialState.
// The draw calls also advance fades, pulses and the wait, so a tip that is not drawn stands still.
std::vector<TTutorialTipPtr> TutorialTips;
std::shared_ptr<TAppImage> TutorialArrowImage;

namespace {

constexpr float kPi = 3.14159265f;

float Approach(float value, float target, float speed) {
  const float step = speed * FrameDelta;
  if (value < target) return std::min(target, value + step);
  if (value > target) return std::max(target, value - step);
  return value;
}

// Swings between 0 and 1 by swapping the target on arrival. The exact comparison works because
// Approach clamps to the target. At speed 0.05 and a FrameDelta of 1, each direction takes about
// 20 steps.
void PulseStep(float& pulse, float& dPulse, float speed) {
  if (pulse == dPulse) dPulse = dPulse == 0 ? 1.0f : 0.0f;
  pulse = Approach(pulse, dPulse, speed);
}

// The cell of a colour layer of the current level; null outside the grid.
std::shared_ptr<TVarnelsTile> CellOf(int layer, int r, int c) {
  const std::shared_ptr<TVarnelsLevel> level = GetCurrentVarnelsLevel();
  if (!level || r < 0 || c < 0 || r >= level->Rows || c >= level->Cols) return nullptr;
  return level->TileAt(layer, r, c);
}

// Takes the position from layer 0 whichever colour is selected. Null means there is no level or
// the cell lies outside the grid.
std::shared_ptr<TDim> ScreenRect(int r, int c) {
  const std::shared_ptr<TVarnelsLevel> level = GetCurrentVarnelsLevel();
  const std::shared_ptr<TVarnelsTile> tile = CellOf(0, r, c);
  if (!level || !tile) return nullptr;
  auto dim = std::make_shared<TDim>();
  const float size = static_cast<float>(level->GetCurrTileSize());
  dim->SetData(static_cast<float>(tile->GetX()), static_cast<float>(tile->GetY()), size, size);
  return dim;
}

int CurrentLayer() {
  const std::shared_ptr<TVarnelsLevel> level = GetCurrentVarnelsLevel();
  return level ? level->CurrColor : 0;
}

// Sets scale and rotation as well, since an arrow or other drawing may have left different values.
void FillRect(const TDim& d, int red, int green, int blue, float alpha) {
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetColor(red, green, blue);
  plat::SetAlpha(alpha);
  plat::DrawRect(d.x, d.y, d.w, d.h);
}

TDim Cell(int r, int c) {
  TDim d;
  d.x = static_cast<float>(r);
  d.y = static_cast<float>(c);
  return d;
}

}  // namespace

// Looks the tile up on each call, so the answer follows the selected colour layer: one cell can be
// done on layer 0 and not on layer 2.
int TTutorialTile::isDone() const {
  const std::shared_ptr<TVarnelsTile> tile = CellOf(CurrentLayer(), GetR(), GetC());
  return tile && tile->isDone() ? 1 : 0;
}

std::string TTutorialTileLighter::ToString() const { return std::to_string(GetR()) + ", " + std::to_string(GetC()); }

void TTutorialTileLighter::OnTipStart() {
  // The rectangle is taken once, when the tip starts, and is not updated if the grid moves later.
  // It stays null for a cell outside the grid, and DrawTile then paints nothing.
  Dim = ScreenRect(GetR(), GetC());
  a = 0;
  dA = 1;
}

void TTutorialTileLighter::OnTipHide() { dA = 0; }

// Only advances the animation. The square itself is painted in DrawTile, which the displayer calls
// for the matching tile.
void TTutorialTileLighter::Draw() {
  PulseStep(Pulse, dPulse, 0.05f);
  // Fades this light as soon as its own cell is done, while the others keep pulsing. OnTipStart
  // sets it glowing again.
  if (isDone()) dA = 0;
  a = Approach(a, dA, 0.05f);
}

void TTutorialTileLighter::DrawTile() {
  if (!Dim) return;
  // Fully faded in, with Alpha 1, the opacity swings between 0.2 at Pulse 0 and 0.5 at Pulse 1.
  FillRect(*Dim, 0, 255, 0, a * (0.3f * std::sin(kPi / 2 * Pulse) + 0.2f * Alpha));
}

// Steady darkening at up to half opacity, without the pulse.
void TTutorialTileLighter2::DrawTile() {
  if (Dim) FillRect(*Dim, 0, 0, 0, 0.5f * Alpha * a);
}

void TTutorialTileLighter3::DrawTile() {
  if (Dim) FillRect(*Dim, 255, 0, 0, 0.5f * Alpha * a);
}

void TTutorialWariantLine::PointAt(float t, float& px, float& py) const {
  // The control point lies midway in x and 128 above or below the line. From x 617 to 825 at y 750
  // with isAtDown 1 it is (721, 878).
  const float cx = static_cast<float>(x1) + 0.5f * static_cast<float>(x2 - x1);
  const float cy = static_cast<float>(y1) + (isAtDown != 0 ? 128.0f : -128.0f);
  px = BezierQuadF(static_cast<float>(x1), static_cast<float>(x2), cx, t);
  py = BezierQuadF(static_cast<float>(y1), static_cast<float>(y1), cy, t);
}

void TTutorialWariantLine::Draw(float alpha) const {
  for (int pass = 0; pass < 2; ++pass) {
    plat::SetLineWidth(pass == 0 ? 4.0f : 2.0f);
    const int shade = pass == 0 ? 0 : 255;
    plat::SetColor(shade, shade, shade);
    float lastX = static_cast<float>(x1), lastY = static_cast<float>(y1);
    for (int step = 1; step <= 50; ++step) {
      const float t = static_cast<float>(step) * 0.02f;
      // Fades both ends of the curve: t = 0.1 and t = 0.9 give half strength, and 0.2 to 0.8 is
      // full.
      const float ramp = t < 0.2f ? t / 0.2f : (t > 0.8f ? 1 - (t - 0.8f) / 0.2f : 1.0f);
      float px = 0, py = 0;
      PointAt(t, px, py);
      plat::SetAlpha(alpha * 0.75f * ramp);
      plat::DrawLine(lastX, lastY, px, py);
      lastX = px;
      lastY = py;
    }
  }
  plat::SetLineWidth(1);
}

void TTutorialSingleWariant::OnTipStart() {
  Dim.clear();
  for (const TDim& cell : TilesDims) {
    // The stored cells hold the row in x and the column in y.
    const std::shared_ptr<TDim> rect = ScreenRect(static_cast<int>(cell.x), static_cast<int>(cell.y));
    // A cell outside the grid still gets an empty rectangle, so the positions in Dim keep matching
    // those in TilesDims.
    Dim.push_back(rect ? *rect : TDim());
  }
  a = 0;
  dA = 1;
}

void TTutorialSingleWariant::DrawLines(float alpha) const {
  for (const auto& line : Lines) line->Draw(a * alpha);
}

void TTutorialSingleWariant::Draw(const TTutorialWariantSwitcher& switcher, float alpha) {
  PulseStep(Pulse, dPulse, 0.05f);
  // Advances only while this variant is on show, so each one fades in at its first turn and is at
  // full strength when its turn comes round again.
  a = Approach(a, dA, 0.05f);
  const float opacity = a * (0.3f * std::sin(kPi / 2 * Pulse) + 0.2f * alpha);
  for (size_t i = 0; i < Dim.size(); ++i) {
    // A cell that is already done is no longer painted, though the curves remain.
    if (!switcher.isTileDone(static_cast<int>(i))) FillRect(Dim[i], 0, 255, 0, opacity);
  }
  DrawLines(alpha);
}

void TTutorialWariantSwitcher::OnTipStart() {
  ForDone.clear();
  for (const TDim& cell : ForDoneDims) {
    // Keeps the tiles of the layer selected at this moment, so a later colour change does not
    // alter what has to be done. Cells outside the grid are left out.
    if (auto tile = CellOf(CurrentLayer(), static_cast<int>(cell.x), static_cast<int>(cell.y))) ForDone.push_back(tile);
  }
  CurrWariantId = 0;
  CurrWariant = Wariants.empty() ? nullptr : Wariants.front();
  NextWariant = AppMilliSecs() + 1500;
  for (const auto& w : Wariants) w->OnTipStart();
  a = 0;
  dA = 1;
}

void TTutorialWariantSwitcher::OnTipHide() {
  dA = 0;
  for (const auto& w : Wariants) w->dA = 0;
  // With the list empty, no cell is open to the hand during the fade-out.
  ForDone.clear();
}

void TTutorialWariantSwitcher::Draw() {
  if (Wariants.empty()) return;
  // Moves on every 1.5 seconds and wraps round: three variants give 0, 1, 2, 0. A single variant
  // simply stays at 0.
  if (AppMilliSecs() > NextWariant) {
    NextWariant = AppMilliSecs() + 1500;
    CurrWariantId = (CurrWariantId + 1) % static_cast<int>(Wariants.size());
    CurrWariant = Wariants[static_cast<size_t>(CurrWariantId)];
  }
  if (CurrWariant) CurrWariant->Draw(*this, Alpha);
}

int TTutorialWariantSwitcher::isDone() const {
  // Before the tip has started there are no tiles yet, and that must not count as finished.
  if (ForDone.empty()) return 0;
  for (const auto& tile : ForDone) {
    if (!tile->isDone()) return 0;
  }
  return 1;
}

int TTutorialWariantSwitcher::isTileAvailable(int /*reserved*/, int r, int c) const {
  for (const auto& tile : ForDone) {
    if (tile->r == r && tile->c == c) return 1;
  }
  return 0;
}

// An index past the list counts as not done, so such a cell stays painted.
int TTutorialWariantSwitcher::isTileDone(int i) const {
  if (i < 0 || i >= static_cast<int>(ForDone.size())) return 0;
  return ForDone[static_cast<size_t>(i)]->isDone();
}

void TTutorialArrow::DrawWith(float alpha) {
  PulseStep(Pulse, dPulse, 0.02f);
  if (!TutorialArrowImage) return;
  // Runs from 1 to -1 and back as Pulse swings, slowing down at both ends.
  const float bob = std::cos(kPi * Pulse);
  const float rad = static_cast<float>(Rot) * kPi / 180.0f;
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(alpha);
  plat::SetRotation(static_cast<float>(Rot));
  // Squeezes the arrow along its length between 1.0 and 0.8 in step with the movement.
  plat::SetScale(0.9f + 0.1f * bob, 1);
  plat::SetColor(255, 255, 255);
  // Shifts the arrow up to 16 pixels along its own direction. Rotation 0 moves it in x; 270 moves
  // it in y.
  DrawAppImage(TutorialArrowImage, static_cast<float>(x) + std::cos(rad) * 16 * bob,
               static_cast<float>(y) + std::sin(rad) * 16 * bob);
  // Rotation and scale are put back so that drawing after the arrow is not turned or squeezed.
  plat::SetRotation(0);
  plat::SetScale(1, 1);
}

void TTutorialArrow::Draw() { DrawWith(Alpha); }

void TTutorialArrow_ConditionHand::Draw() {
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  const bool hand = logic && logic->CurrHand == VarnelsHand;
  // Fades out while the hand is held and in otherwise, also when there is no puzzle logic. The
  // step is a fixed 0.05 per draw, so a full fade takes about 20 draws.
  specAlpha = hand ? std::max(0.0f, specAlpha - 0.05f) : std::min(1.0f, specAlpha + 0.05f);
  DrawWith(Alpha * specAlpha);
}

void TTutorialTip::Draw(float alpha) {
  // A non-zero Time means the tip is still waiting: nothing is drawn until it is reached. It is
  // cleared before StartNow, so the start happens once.
  if (Time != 0) {
    if (AppMilliSecs() < Time) return;
    Time = 0;
    StartNow();
  }
  for (const auto& obj : Objects) {
    // Set before Update and Draw because the objects scale their own opacity by it.
    obj->Alpha = alpha;
    obj->Update();
    obj->Draw();
  }
}

void TTutorialTip::LoadTxt(const std::shared_ptr<TTxtFile>& file) { Text = GetTxtLine(file, Line); }

void TTutorialTip::StartNow() {
  Started = 1;
  // The objects are started before OnStart, so a lesson's OnStart finds its lights and switchers
  // ready.
  for (const auto& obj : Objects) obj->OnTipStart();
  OnStart();
}

void TTutorialTip::Start() {
  Started = 0;
  if (WaitTime != 0) {
    // The wait ends at the first Draw after this time, not by a timer of its own.
    Time = AppMilliSecs() + WaitTime;
  } else {
    Time = 0;
    StartNow();
  }
}

// Clearing Time cancels a start that is still waiting. The state is raised before OnHide, and it
// is what lets the next tip's Check pass.
void TTutorialTip::Hide() {
  Time = 0;
  for (const auto& obj : Objects) obj->OnTipHide();
  if (CurrentProfile) CurrentProfile->TutorialState += 1;
  OnHide();
}

int TTutorialTip::isOneOfTiles(int r, int c) const {
  for (const auto& obj : Objects) {
    if (const auto* tile = dynamic_cast<const TTutorialTile*>(obj.get())) {
      if (tile->GetR() == r && tile->GetC() == c) return 1;
    }
  }
  return 0;
}

// TilesAreToBeShow decides which tool may touch the listed cells. The hand and the hammer never
// both get a yes for the same cell from these two methods.
int TTutorialTip::isTileAvailable_SHOW(int /*reserved*/, int r, int c) {
  return TilesAreToBeShow != 0 && isOneOfTiles(r, c) ? 1 : 0;
}

int TTutorialTip::isTileAvailable_BRAKE(int /*reserved*/, int r, int c) {
  return TilesAreToBeShow == 0 && isOneOfTiles(r, c) ? 1 : 0;
}

std::string TutorialTipsFile() { return BaseFolder + "Local/" + LanguageCode + "/txt/TutorialTips.txt"; }

void BuildTutorialTips() {
  // Makes repeated calls harmless: the lessons are not added twice and a running tip keeps its
  // instance.
  if (!TutorialTips.empty()) return;
  const std::shared_ptr<TTxtFile> file = LoadTxtFile(TutorialTipsFile());
  AppendLessons(TutorialTips);
  // Each tip picks its text by its own Line, so the lessons have to exist before this loop.
  for (const auto& tip : TutorialTips) tip->LoadTxt(file);
  TutorialArrowImage = LoadAppImage(BaseFolder + "MainGame/Arrow.png", 2, 0, 1, 1);
  if (TutorialArrowImage) MidHandleAppImage(TutorialArrowImage);
}

std::shared_ptr<TTutorialTileLighter> MakeTileLighter(int r, int c) {
  auto t = std::make_shared<TTutorialTileLighter>();
  t->TilePos = Cell(r, c);
  return t;
}
std::shared_ptr<TTutorialTileLighter> MakeTileLighter2(int r, int c) {
  std::shared_ptr<TTutorialTileLighter> t = std::make_shared<TTutorialTileLighter2>();
  t->TilePos = Cell(r, c);
  return t;
}
std::shared_ptr<TTutorialTileLighter> MakeTileLighter3(int r, int c) {
  std::shared_ptr<TTutorialTileLighter> t = std::make_shared<TTutorialTileLighter3>();
  t->TilePos = Cell(r, c);
  return t;
}
std::shared_ptr<TTutorialTile> MakeTutorialTile(int r, int c) {
  auto t = std::make_shared<TTutorialTile>();
  t->TilePos = Cell(r, c);
  return t;
}
std::shared_ptr<TTutorialArrow> MakeTutorialArrow(int x, int y, int rot) {
  auto a = std::make_shared<TTutorialArrow>();
  a->x = x;
  a->y = y;
  a->Rot = rot;
  return a;
}
// Returned as a plain arrow, but its Draw adds the fade that depends on the tool in hand.
std::shared_ptr<TTutorialArrow> MakeConditionHandArrow(int x, int y, int rot) {
  std::shared_ptr<TTutorialArrow> a = std::make_shared<TTutorialArrow_ConditionHand>();
  a->x = x;
  a->y = y;
  a->Rot = rot;
  return a;
}
TTutorialWariantLinePtr MakeWariantLine(int x1, int y1, int x2, int y2, int isAtDown) {
  auto l = std::make_shared<TTutorialWariantLine>();
  l->x1 = x1;
  l->y1 = y1;
  l->x2 = x2;
  l->y2 = y2;
  l->isAtDown = isAtDown;
  return l;
}
// Only grid positions are stored here. Rectangles are worked out in OnTipStart, when a level is
// available.
TTutorialSingleWariantPtr MakeSingleWariant(const std::vector<TDim>& cells,
                                            const std::vector<TTutorialWariantLinePtr>& lines) {
  auto w = std::make_shared<TTutorialSingleWariant>();
  w->TilesDims = cells;
  w->Lines = lines;
  return w;
}
std::shared_ptr<TTutorialWariantSwitcher> MakeWariantSwitcher(const std::vector<TTutorialSingleWariantPtr>& wariants,
                                                              const std::vector<TDim>& toBeDone) {
  auto s = std::make_shared<TTutorialWariantSwitcher>();
  s->Wariants = wariants;
  s->ForDoneDims = toBeDone;
  return s;
}

// Returns the first tip with this Id, or null when there is none.
TTutorialTipPtr FindTutorialTip(int id) {
  for (const auto& tip : TutorialTips) {
    if (tip->Id == id) return tip;
  }
  return nullptr;
}

std::string TutorialTipIdsToString() {
  std::string out;
  // Writes the ids separated by spaces; the trailing space is trimmed below.
  // TutorialTipsFromString reads this form back.
  for (const auto& tip : TutorialTips) out += std::to_string(tip->Id) + " ";
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<TTutorialTipPtr> TutorialTipsFromString(const std::string& text) {
  std::vector<TTutorialTipPtr> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const long id = std::strtol(word.c_str(), &end, 10);
    // Takes only whole numbers: "12" passes, while "3x" and "x" are skipped. Ids without a tip are
    // dropped too, and repeated ids stay repeated.
    if (end == word.c_str() || *end != 0) continue;
    if (auto tip = FindTutorialTip(static_cast<int>(id))) out.push_back(tip);
  }
  return out;
}

// An empty list makes the next BuildTutorialTips load texts and arrow again.
void ResetTutorialForTests() {
  TutorialTips.clear();
  TutorialArrowImage = nullptr;
}
