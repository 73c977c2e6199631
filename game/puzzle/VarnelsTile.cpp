// One cell of one colour layer: save form, covers, hit tests, images and the two rules.
#include "game/puzzle/VarnelsTile.h"

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsCovers.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"

// Holds the state of a single cell, owns the covers drawn on it and decides what a hand or hammer
// does to it. Show and Brake mark the cell as uncovered, add an action cover and report the
// outcome to the host and the level. Update then counts the action covers, and the logic holds
// back new input until that count is zero again. Both actions look up the current logic, so
// without one they change nothing.
float TilesEmptyAlpha = 1.0f;

// The order of the four fields must match the one in Load. A revealed tile of colour 3 is written
// as 3|1|0|0.
std::string TVarnelsTile::Save() const {
  return IntToText(ColorIndex) + "|" + IntToText(isUncovered) + "|" + IntToText(isX) + "|" +
         IntToText(isDot);
}

// A short text fills only the leading fields and the others keep their values: 3|1 sets ColorIndex
// and isUncovered. Anything after the fourth field is ignored.
void TVarnelsTile::Load(std::string_view text) {
  int* fields[] = {&ColorIndex, &isUncovered, &isX, &isDot};
  size_t start = 0;
  for (int* field : fields) {
    if (start > text.size()) break;
    const size_t bar = text.find('|', start);
    const std::string_view token =
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    *field = TextToInt(token);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

void TVarnelsTile::Free() {
  for (const auto& cover : Covers) cover->Free();
  Covers.clear();
}

int TVarnelsTile::GetX() const { return TruncToInt(x); }
int TVarnelsTile::GetY() const { return TruncToInt(y); }
int TVarnelsTile::Width() const { return GetVarnelsTileSize(-1); }

// ---------------------------------------------------------------- covers

void TVarnelsTile::InitCovers(const std::vector<TVarnelsTileCoverPtr>& prototypes) {
  Free();
  Covers.reserve(prototypes.size() + 1);
  for (const auto& prototype : prototypes) {
    if (!prototype) continue;
    TVarnelsTileCoverPtr cover = prototype->NewInstance();
    cover->SetTile(this);
    Covers.push_back(std::move(cover));
  }
}

void TVarnelsTile::AddCover(const TVarnelsTileCoverPtr& cover) {
  if (cover) Covers.push_back(cover);
}

void TVarnelsTile::RemoveCover(const TVarnelsTileCover* cover) {
  for (size_t i = 0; i < Covers.size(); ++i) {
    if (Covers[i].get() == cover) {
      Covers.erase(Covers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void TVarnelsTile::UpdateCovers() {
  // A finished action cover removes itself while it updates; the index then stays.
  size_t i = 0;
  while (i < Covers.size()) {
    // The local pointer keeps the cover alive when its own Update takes it out of the list. The
    // cover is counted before it updates, so one that ends now still counts in this frame.
    const TVarnelsTileCoverPtr cover = Covers[i];
    SpecialCoversCounter += cover->isSpecialTileCover();
    cover->Update();
    if (i < Covers.size() && Covers[i] == cover) ++i;
  }
}

void TVarnelsTile::Update() {
  if (!isEnabled) return;
  SpecialCoversCounter = 0;
  UpdateCovers();
}

int TVarnelsTile::isACoverAnimating() const {
  for (const auto& cover : Covers)
    if (cover->isSpecialTileCover()) return 1;
  return 0;
}

// Only hides the covers. They stay in the list and go on being updated.
void TVarnelsTile::ClearCovers() {
  for (const auto& cover : Covers) cover->isVisible = 0;
}

void TVarnelsTile::OnPrepare() {
  for (const auto& cover : Covers) cover->OnPrepare();
}
void TVarnelsTile::OnMouseEnter() {
  for (const auto& cover : Covers) cover->OnMouseEnter();
}
void TVarnelsTile::OnMouseLeave() {
  for (const auto& cover : Covers) cover->OnMouseLeave();
}
void TVarnelsTile::OnMouseHover() {
  for (const auto& cover : Covers) cover->OnMouseHover();
}

// ---------------------------------------------------------------- hit tests, images

int TVarnelsTile::isOver(int px, int py) const {
  const float w = static_cast<float>(Width());
  const float t = static_cast<float>(HoldTolerance);
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  return x - t <= fx && fx <= x + w + 2 * t && y - t <= fy && fy <= y + w + 2 * t ? 1 : 0;
}

// The right and bottom edges are excluded: a 36 wide tile at 100 ends before 136, so a tile
// starting at 136 does not share that pixel.
int TVarnelsTile::isInside(int px, int py) const {
  const float w = static_cast<float>(Width());
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  return x <= fx && fx < x + w && y <= fy && fy < y + w ? 1 : 0;
}

int TVarnelsTile::isHolded() const {
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  return logic ? logic->isTileHolded(this) : 0;
}

void TVarnelsTile::GetImage_Tile() {
  if (isColor()) {
    ImageTile = GetVarnelsTileImage(Size);
    ImageTileCover = GetVarnelsTileCoverImage(Size);
  } else {
    ImageTile = nullptr;
    ImageTileCover = nullptr;
  }
}

void TVarnelsTile::GetImage_Dot() {
  ImageDot = GetVarnelsDotImage(Size);
  ImageDotBack = GetVarnelsDotBackImage(Size);
}

void TVarnelsTile::GetImage_X() { ImageX = GetVarnelsXImage(Size); }
void TVarnelsTile::GetImage_Empty() { ImageEmpty = GetVarnelsEmptyImage(Size); }

void TVarnelsTile::Prepare() {
  GetImage_Tile();
  GetImage_Dot();
  GetImage_X();
  GetImage_Empty();
  OnPrepare();
}

// ---------------------------------------------------------------- the rules

namespace {

// Spreads a run out in time: with an interval of 40, tiles 0, 1 and 2 get delays of 0, 40 and 80.
// The default interval of 0 gives them all the same delay.
int ActionDelay(const TVarnelsLogic& logic, int n) { return n * logic.LineMoveTimeInterval; }

// The mistake of a hand or a hammer, shared by both.
void MistakeDone(TVarnelsLogic& logic, TVarnelsTile& tile) {
  logic.VARNELS_EVENT_MistakeDone = 1;
  if (logic.Level) logic.Level->AddMistake();
  logic.Host().OnMistakeDone();
  tile.isX = 1;
}

} // namespace

// Returns 1 when the cell is right or already settled, and 0 for a mistake, a refusal by the host
// or a missing logic. A refused cell stays covered and can be tried again.
int TVarnelsTile::Show(int n) {
  if (isUncovered) return 1;
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  if (!logic) return 0;
  TVarnelsHost& host = logic->Host();
  if (!host.isTileAvailable_SHOW(r, c)) return 0;
  isUncovered = 1;
  if (isColor()) {
    AddShowOKCover(*this, ActionDelay(*logic, n));
    UncoverVarnelsCell(r, c);
    // The reward uses the counter as it was before this tile raises it to 3. If it starts at 0, a
    // run of three right tiles pays 0, 3 and 3.
    const int counter = host.GetCounter();
    const int half = Width() / 2;
    for (int i = 1; i <= counter; ++i) host.AddCoinCaption(TruncToInt(x + static_cast<float>(half)), TruncToInt(y + static_cast<float>(half)), Rand(0, 250));
    host.AddCash(counter);
    host.PlayGameSound("Tile_Ok");
    host.SetCounter(3);
    host.SetCounterTime(AppMilliSecs() + ComboTime);
    host.AddProfileStat(VarnelsStatTilesUncovered, 1);
    return 1;
  }
  // The cell is empty in this layer but already revealed in another, so it is settled without a
  // mistake, a sound or a cover.
  if (GetVarnelsRevealedLayer(r, c) >= 0) return 1;
  AddShowXCover(*this, ActionDelay(*logic, n));
  MistakeDone(*logic, *this);
  host.PlayGameSound("Tile_Wrong");
  host.SetCounter(0);
  host.AddProfileStat(VarnelsStatMistakesDone, 1);
  return 0;
}

// The reverse of Show: a coloured cell is the mistake and an empty one is right. The 0 returned
// for a mistake is what makes Varnels_Brake set the counter to 1 after the run.
int TVarnelsTile::Brake(int n) {
  if (isUncovered) return 1;
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  if (!logic) return 0;
  TVarnelsHost& host = logic->Host();
  if (!host.isTileAvailable_BRAKE(r, c)) return 0;
  isUncovered = 1;
  if (isColor()) {
    AddBrakeXCover(*this, ActionDelay(*logic, n));
    MistakeDone(*logic, *this);
    // Even a wrongly struck coloured cell is uncovered, so it no longer counts among the
    // unresolved tiles.
    UncoverVarnelsCell(r, c);
    host.PlayGameSound("Tile_Wrong");
    host.SetCounter(0);
    host.AddProfileStat(VarnelsStatMistakesDone, 1);
    return 0;
  }
  if (GetVarnelsRevealedLayer(r, c) >= 0) return 1;
  AddBrakeOKCover(*this, ActionDelay(*logic, n));
  host.PlayGameSound("Tile_Ok");
  host.AddProfileStat(VarnelsStatTilesDoted, 1);
  return 1;
}
