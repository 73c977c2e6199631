// The puzzle logic: hover, hold and drag selection, release, tools, colours, tile sets and
// the frame that runs them from the mouse sample, the keys, the clocks and the frame delta.
#include "game/puzzle/VarnelsLogic.h"

#include <cstdlib>

#include "engine/core/display/Mouse.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "platform/Input.h"

// Turns mouse drags into a straight run of tiles and applies the hand or the hammer to it. Update
// looks for the tile under the pointer, then starts, extends, releases or cancels a hold, and
// updates the tiles last, so the hover and hold steps work with the action cover count of the
// frame before. While that count is not zero, no hover is looked up and no new hold begins. The
// run is not built up step by step: it is worked out afresh from HoldStart and the pointer while
// the hold goes on. SetLevel resets all of this state before another level is played.
int ComboTime = 7000;

namespace {

TVarnelsHost DefaultHost;

// The result points into Level->Tile, so it must not be kept across a change of level or of the
// layer list. A null level and a CurrColor outside the layers both give nullptr, which callers
// treat as nothing to search or update.
const std::vector<std::vector<TVarnelsTilePtr>>* CurrentLayer(const TVarnelsLevelPtr& level) {
  if (!level || level->CurrColor < 0 || level->CurrColor >= static_cast<int>(level->Tile.size())) return nullptr;
  return &level->Tile[static_cast<size_t>(level->CurrColor)];
}

// Visits the tiles of all layers, not just the current one, in layer, row, column order. Each
// entry is dereferenced without a test, so the grid must hold no null tiles.
template <class F>
void ForEachTile(const TVarnelsLevelPtr& level, F&& f) {
  if (!level) return;
  for (const auto& layer : level->Tile)
    for (const auto& row : layer)
      for (const auto& t : row) f(*t);
}

} // namespace

// These are prototypes: TVarnelsTile::InitCovers makes a new instance of each for a tile and keeps
// this order, which is then also the order in which the tile updates its covers.
TVarnelsLogic::TVarnelsLogic() {
  Covers_Tiles = {std::make_shared<TVarnelsTileCover_Hold>(), std::make_shared<TVarnelsTileCover_Over>(),
                  std::make_shared<TVarnelsTileCover_OverLine>()};
  Covers_Numbers = {std::make_shared<TVarnelsNumberCover_Done>()};
}

void TVarnelsLogic::SetHost(TVarnelsHost* host) { host_ = host; }
// Without a host of its own a logic falls back on DefaultHost, so callers need no null test. That
// one object is shared by all logics in this state.
TVarnelsHost& TVarnelsLogic::Host() const { return host_ ? *host_ : DefaultHost; }

// ---------------------------------------------------------------- drag geometry

int TVarnelsLogic::FindDir(const TVarnelsTile& tile, int px, int py) const {
  if (tile.isOver(px, py)) return 0;
  const float mx = static_cast<float>(Mouse::X), my = static_cast<float>(Mouse::Y);
  const int w = tile.Width();
  const float t = static_cast<float>(HoldTolerance);
  const float far = static_cast<float>(w) + 2 * t;
  const float half = static_cast<float>(w / 2);
  if (tile.x - t <= mx && mx <= tile.x + far) return my <= tile.y + half ? 2 : 4;
  if (tile.y - t <= my && my <= tile.y + far) return mx <= tile.x + half ? 1 : 3;
  const int dx = static_cast<int>(std::abs(mx - tile.x)), dy = static_cast<int>(std::abs(my - tile.y));
  if (mx < tile.x && my < tile.y) return dx > dy ? 1 : 2;
  if (mx > tile.x && my < tile.y) return dx > dy ? 3 : 2;
  if (mx > tile.x && my > tile.y) return dx > dy ? 3 : 4;
  if (mx < tile.x && my > tile.y) return dx > dy ? 1 : 4;
  return 0;
}

// Projects px onto the start tile's row. Positions before the first tile or past the left edge of
// the last one are clamped to those tiles, so a drag that leaves the grid still reaches its
// border.
TVarnelsTilePtr TVarnelsLogic::FindTileHorizontal(const TVarnelsTile& start, int px) const {
  const auto* layer = CurrentLayer(Level);
  if (!layer || start.r < 0 || start.r >= static_cast<int>(layer->size())) return nullptr;
  const auto& row = (*layer)[static_cast<size_t>(start.r)];
  if (row.empty()) return nullptr;
  const float x = static_cast<float>(px);
  const float w = static_cast<float>(start.Width());
  if (x < row.front()->x) return row.front();
  if (x > row.back()->x) return row.back();
  if (x == start.x) return nullptr;
  if (x > start.x) {
    // Going right, the first tile whose right edge lies beyond x wins, so a pointer in a gap picks
    // the tile after it. With 36 wide tiles at 100, 138 and 174, x = 137 is past 136 and gives the
    // tile at 138.
    for (int c = start.c; c < static_cast<int>(row.size()); ++c) {
      if (row[static_cast<size_t>(c)]->x + w > x) return row[static_cast<size_t>(c)];
    }
    return nullptr;
  }
  // Going left, the first tile met whose left edge is not beyond x wins. In the same gap, x = 137
  // now gives the tile at 100, so in both directions the gap counts towards the farther tile.
  for (int c = std::min(start.c, static_cast<int>(row.size()) - 1); c >= 0; --c) {
    if (row[static_cast<size_t>(c)]->x <= x) return row[static_cast<size_t>(c)];
  }
  return nullptr;
}

// The same projection along the start tile's column. It relies on a rectangular layer, since the
// column index is checked against row 0 and then used in every row. The tile width serves as the
// height because tiles are square.
TVarnelsTilePtr TVarnelsLogic::FindTileVertical(const TVarnelsTile& start, int py) const {
  const auto* layer = CurrentLayer(Level);
  if (!layer || layer->empty() || start.c < 0) return nullptr;
  const int rows = static_cast<int>(layer->size());
  auto at = [&](int r) -> const TVarnelsTilePtr& { return (*layer)[static_cast<size_t>(r)][static_cast<size_t>(start.c)]; };
  if (start.c >= static_cast<int>((*layer)[0].size())) return nullptr;
  const float y = static_cast<float>(py);
  const float w = static_cast<float>(start.Width());
  if (y < at(0)->y) return at(0);
  if (y > at(rows - 1)->y) return at(rows - 1);
  if (y == start.y) return nullptr;
  if (y > start.y) {
    for (int r = start.r; r < rows; ++r) {
      if (at(r)->y + w > y) return at(r);
    }
    return nullptr;
  }
  for (int r = std::min(start.r, rows - 1); r >= 0; --r) {
    if (at(r)->y <= y) return at(r);
  }
  return nullptr;
}

std::vector<TVarnelsTilePtr> TVarnelsLogic::FindHoldedList(const TVarnelsTilePtr& start) const {
  std::vector<TVarnelsTilePtr> list;
  if (!start) return list;
  list.push_back(start);
  // A tile of the start's row or column under the pointer (as hover finds it) ends the run;
  // elsewhere the pointer is projected onto that row or column.
  TVarnelsTilePtr target = Level ? Level->FindHoverTile(Mouse::X, Mouse::Y) : nullptr;
  // With the pointer still on the start tile the run is that single tile, so a plain click acts on
  // one cell.
  if (target == start) return list;
  bool horizontal = target && target->r == start->r;
  // A hovered tile that shares neither row nor column with the start would make a diagonal run, so
  // it is replaced by its projection onto one of the two lines.
  if (!target || (!horizontal && target->c != start->c)) {
    const int dir = FindDir(*start, Mouse::X, Mouse::Y);
    if (dir == 0) return list;
    horizontal = dir == 1 || dir == 3;
    target = horizontal ? FindTileHorizontal(*start, Mouse::X) : FindTileVertical(*start, Mouse::Y);
  }
  if (!target || target == start) return list;
  const auto* layer = CurrentLayer(Level);
  if (horizontal) {
    const int step = target->c > start->c ? 1 : -1;
    // The loop stops one step past the target, which puts the target itself in the list. From
    // column 5 to column 2 the step is -1 and the run becomes 5, 4, 3, 2. This drag order later
    // decides the delay of each tile's action.
    for (int c = start->c + step; c != target->c + step; c += step) list.push_back((*layer)[static_cast<size_t>(start->r)][static_cast<size_t>(c)]);
  } else {
    const int step = target->r > start->r ? 1 : -1;
    for (int r = start->r + step; r != target->r + step; r += step) list.push_back((*layer)[static_cast<size_t>(r)][static_cast<size_t>(start->c)]);
  }
  return list;
}

// ---------------------------------------------------------------- the frame

void TVarnelsLogic::UpdateNumbers() {
  if (!Level) return;
  for (int L = 0; L < Level->Layers(); ++L) {
    if (static_cast<size_t>(L) < Level->LeftNumbers.size()) {
      for (const auto& line : Level->LeftNumbers[static_cast<size_t>(L)])
        if (line) line->Update();
    }
    if (static_cast<size_t>(L) < Level->TopNumbers.size()) {
      for (const auto& line : Level->TopNumbers[static_cast<size_t>(L)])
        if (line) line->Update();
    }
  }
}

void TVarnelsLogic::UpdateOver() {
  if (!Host().isPlayState()) {
    HoldedList.clear();
    Over = nullptr;
    return;
  }
  LastOver = Over;
  // Action covers are still running, so no new hover is looked up and the pointer triggers no
  // hover events until they end.
  if (CountSpecialCovers != 0) return;
  Over = Level ? Level->FindHoverTile(Mouse::X, Mouse::Y) : nullptr;
  if (Over != LastOver) {
    if (Over) Over->OnMouseEnter();
    if (LastOver) LastOver->OnMouseLeave();
  } else if (Over) {
    Over->OnMouseHover();
  }
}

void TVarnelsLogic::UpdateHold() {
  // Hold numbers are wiped in every frame and given out again below, so tiles that drop out of a
  // shrinking run lose theirs.
  ClearMarks();
  if (!Host().isPlayState()) {
    HoldedList.clear();
    Over = nullptr;
    return;
  }
  if (isHolded == 1 || isHolded == 2) {
    // Any typed character cancels the hold without applying the tool. WaitForRelease then keeps
    // the button that is still down from starting another hold.
    if (plat::GetChar() != 0) {
      ClearHolded();
      WaitForRelease = 1;
      plat::FlushKeys();
      return;
    }
    switch (isHoldedDifferent(isHolded)) {
      case 0:
        ClearHolded();
        WaitForRelease = 1;
        break;
      case -1:
        // The run is rebuilt before it is applied, because the pointer may have moved since the
        // previous frame.
        HoldedList = FindHoldedList(HoldStart);
        ReleaseHand(isHolded);
        break;
      default:
        HoldedList = FindHoldedList(HoldStart);
        for (size_t i = 0; i < HoldedList.size(); ++i) HoldedList[i]->HoldNumber = static_cast<int>(i) + 1;
        break;
    }
    return;
  }
  HoldedList.clear();
  // This test comes after the hold branch, so running covers block new holds but do not interrupt
  // one already in progress.
  if (CountSpecialCovers != 0) return;
  if (WaitForRelease && !Mouse::Down1 && !Mouse::Down2) WaitForRelease = 0;
  // Only a fresh press over a tile starts a hold: not a button held since a cancel, nor a
  // press that began beside the grid and slid onto it.
  if (Over && !WaitForRelease) {
    if (Mouse::Hit1) {
      plat::FlushKeys();
      isHolded = 1;
      HoldStart = Over;
      return;
    }
    if (Mouse::Hit2) {
      plat::FlushKeys();
      // Without right button mode a right press becomes kind 1, the same as a left press, and
      // isHoldedDifferent then accepts either button as holding.
      isHolded = Host().isRightMouseAvailable() ? 2 : 1;
      HoldStart = Over;
      return;
    }
  }
  if (plat::KeyHit(plat::Key::Space)) {
    plat::FlushKeys();
    SwitchTool();
  }
}

void TVarnelsLogic::UpdateTiles() {
  isCoverAnimating = 0;
  // The old count is kept to detect the change from running to finished:
  // OnSpecialTileCoversFinished is called once, in the frame where the count falls to zero, and
  // not in the idle frames after it.
  const int before = CountSpecialCovers;
  CountSpecialCovers = 0;
  if (const auto* layer = CurrentLayer(Level)) {
    for (const auto& row : *layer) {
      for (const auto& t : row) {
        t->Update();
        if (t->isACoverAnimating()) isCoverAnimating = 1;
        CountSpecialCovers += t->SpecialCoversCounter;
      }
    }
  }
  if (before != 0 && CountSpecialCovers == 0) {
    // Clicks made during the animation are dropped.
    Mouse::Clear();
    OnSpecialTileCoversFinished();
  }
}

void TVarnelsLogic::Update() {
  Over = nullptr;
  if (!Level) isHolded = 0;
  // Z, X, C and V select tile sets 0-3.
  const int setKeys[4] = {plat::Key::Z, 'X', 'C', 'V'};
  // The keys are tested in rising order, so when two are hit in the same frame the higher set that
  // exists stays selected.
  for (int s = 0; s < 4; ++s) {
    if (plat::KeyHit(setKeys[s])) SetCurrTileSet(s);
  }
  UpdateNumbers();
  UpdateOver();
  UpdateHold();
  UpdateTiles();
}

// ---------------------------------------------------------------- level, tools, colours

void TVarnelsLogic::SetLevel(const TVarnelsLevelPtr& level) {
  SetCurrentVarnelsLevel(level);
  SetupData();
  Level = level;
  // A hold, hover or running animation of the level played before does not carry over.
  isHolded = 0;
  WaitForRelease = 0;
  CountSpecialCovers = 0;
  isCoverAnimating = 0;
  HoldStart = nullptr;
  HoldedList.clear();
  Over = nullptr;
  LastOver = nullptr;
  // A null level is allowed: the state above is already reset, and the steps below, which need a
  // level, are skipped.
  if (!level) return;
  level->Prepare();
  level->InitInstances(*this);
  level->InitNumbersPointers();
  if (const TRGBPtr rgb = level->GetCurrColorRGB()) Host().SetClueBacksColor(rgb->r, rgb->g, rgb->b);
  Host().SetColorOnceChanged(0);
}

void TVarnelsLogic::SetCurrColorByIndex(int L) {
  if (!Level || L < 0 || L >= Level->Layers()) return;
  Level->CurrColor = L;
  if (const TRGBPtr rgb = Level->GetCurrColorRGB()) Host().SetClueBacksColor(rgb->r, rgb->g, rgb->b);
  // Choosing a colour puts the hammer away, so the next left press on the new layer reveals tiles.
  if (CurrHand == VarnelsHammer) CurrHand = VarnelsHand;
  Host().SetColorOnceChanged(1);
}

void TVarnelsLogic::SwitchTool() { CurrHand = CurrHand == VarnelsHand ? VarnelsHammer : VarnelsHand; }

void TVarnelsLogic::SetCurrTileSet(int s) {
  if (s < 0 || s >= TileSetsCounter) return;
  CurrTileSet = s;
  // Tiles keep pointers to their images, so all layers must fetch them again or they would go on
  // showing the former set.
  ForEachTile(Level, [](TVarnelsTile& t) { t.Prepare(); });
}

// ---------------------------------------------------------------- queries

int TVarnelsLogic::isHoldedDifferent(int kind) const {
  const bool down1 = Mouse::Down1 != 0, down2 = Mouse::Down2 != 0;
  if (Host().isRightMouseAvailable()) {
    if (kind == 1) return !down1 ? -1 : (down2 ? 0 : 1);
    if (kind == 2) return !down2 ? -1 : (down1 ? 0 : 1);
    return 0;
  }
  if (kind == 1 || kind == 2) return down1 || down2 ? 1 : -1;
  return 0;
}

int TVarnelsLogic::isTileHolded(const TVarnelsTile* tile) const {
  for (const auto& t : HoldedList)
    if (t.get() == tile) return 1;
  return 0;
}

int TVarnelsLogic::isTileColoredUncovered(int r, int c) const { return isTileColored(r, c) >= 0 ? 1 : 0; }
int TVarnelsLogic::isTileColored(int r, int c) const { return Level ? Level->isTileColored(r, c) : -1; }

// A left hold uses the current tool and a right hold the other one: with the hammer selected, a
// right hold gives the hand.
int TVarnelsLogic::GetHoldType() const {
  if (isHolded == 1) return CurrHand;
  if (isHolded == 2) return CurrHand == VarnelsHand ? VarnelsHammer : VarnelsHand;
  return 0;
}

std::vector<TVarnelsTilePtr> TVarnelsLogic::GetAllUncoveredTiles() const {
  std::vector<TVarnelsTilePtr> out;
  if (!Level) return out;
  for (int L = 0; L < static_cast<int>(Level->Tile.size()); ++L) {
    const auto more = GetAllUncoveredTilesForColor(L);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

std::vector<TVarnelsTilePtr> TVarnelsLogic::GetAllUncoveredTilesForColor(int L) const {
  std::vector<TVarnelsTilePtr> out;
  if (!Level || L < 0 || L >= static_cast<int>(Level->Tile.size())) return out;
  for (const auto& row : Level->Tile[static_cast<size_t>(L)])
    for (const auto& t : row)
      if (t->isColor() && !t->isUncovered) out.push_back(t);
  return out;
}

int TVarnelsLogic::GetTileHoldedNumber(const TVarnelsTile* tile) const {
  for (size_t i = 0; i < HoldedList.size(); ++i)
    if (HoldedList[i].get() == tile) return static_cast<int>(i) + 1;
  return 1;
}

// ColorsIndex counts from 1 and the result from 0, so a stored 3 is returned as 2. -1 means there
// is no current colour.
int TVarnelsLogic::GetCurrColor() const {
  if (!Level || Level->CurrColor < 0 || static_cast<size_t>(Level->CurrColor) >= Level->ColorsIndex.size()) return -1;
  return Level->ColorsIndex[static_cast<size_t>(Level->CurrColor)] - 1;
}

// ---------------------------------------------------------------- actions

void TVarnelsLogic::Varnels_Show() {
  const std::vector<TVarnelsTilePtr> list = HoldedList;
  for (size_t n = 0; n < list.size(); ++n) list[n]->Show(static_cast<int>(n));
}

void TVarnelsLogic::Varnels_Brake() {
  const std::vector<TVarnelsTilePtr> list = HoldedList;
  bool failed = false;
  for (size_t n = 0; n < list.size(); ++n) {
    if (list[n]->Brake(static_cast<int>(n)) == 0) failed = true;
  }
  // Set after the whole run, this replaces the 0 that a hammer mistake leaves in the counter. A
  // tile the host refuses also returns 0 and has the same effect.
  if (failed) Host().SetCounter(1);
}

void TVarnelsLogic::ReleaseHand(int kind) {
  // Letting go both left of and above the first tile drops the run without applying a tool. Being
  // past only one of these edges does not cancel.
  const bool cancelled = Level && Mouse::X < Level->GetFirstTileX() && Mouse::Y < Level->GetFirstTileY();
  if (!cancelled) {
    const int tool = kind == 1 ? CurrHand : (CurrHand == VarnelsHand ? VarnelsHammer : VarnelsHand);
    if (tool == VarnelsHand) {
      Varnels_Show();
    } else {
      Varnels_Brake();
    }
  }
  ClearHolded();
}

void TVarnelsLogic::ClearHolded() {
  isHolded = 0;
  HoldStart = nullptr;
  HoldedList.clear();
  Mouse::Clear();
  Host().ClearUIObjects();
}

void TVarnelsLogic::ClearMarks() {
  ForEachTile(Level, [](TVarnelsTile& t) {
    t.isMarked = 0;
    t.HoldNumber = 0;
  });
}

void TVarnelsLogic::Clear() {
  ClearHolded();
  Over = nullptr;
  LastOver = nullptr;
}

void TVarnelsLogic::ClearTilesCovers() {
  ForEachTile(Level, [](TVarnelsTile& t) { t.ClearCovers(); });
}

void TVarnelsLogic::UncoverTilesAtPosition(int r, int c) {
  if (!Level) return;
  for (int L = 0; L < Level->Layers(); ++L) {
    if (const TVarnelsTilePtr t = Level->TileAt(L, r, c)) t->ClearProperly();
  }
}

// Reading the event also resets it, so several mistakes made before one call are reported as a
// single 1.
int TVarnelsLogic::CatchEvent_MistakeMade() {
  if (!VARNELS_EVENT_MistakeDone) return 0;
  VARNELS_EVENT_MistakeDone = 0;
  return 1;
}

TVarnelsLogicPtr NewVarnelsLogic() {
  auto logic = std::make_shared<TVarnelsLogic>();
  SetCurrentVarnelsLogic(logic);
  return logic;
}
