// Puzzle level model: colour layers of tiles, clue lines and clues, layout, done tests, the
// level file (shipped and saved form) and the palette reader.
#include "game/puzzle/VarnelsLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Url.h"
#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

namespace {

// Tokens of a text split at blanks; runs of blanks and blanks at the ends give no empty token.
std::vector<std::string> SplitBlanks(const std::string& text) {
  // Each byte up to the space counts as a blank, tabs and line ends included. The cast to unsigned
  // char keeps bytes above 127 from comparing as negative and so passing for blanks.
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    const size_t b = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ') ++i;
    // Blanks at the end of the text leave i equal to b, which would otherwise give an empty token.
    if (i > b) out.push_back(text.substr(b, i - b));
  }
  return out;
}

// A whole decimal int and nothing else.
bool StrictInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  // from_chars skips no leading blanks and takes no plus sign. It stops at the first character
  // that does not fit, so the test of p refuses "12x", and ec refuses a number too large for an
  // int.
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string Key(const char* name, int n) { return std::string(name) + std::to_string(n); }

} // namespace

// ---------------------------------------------------------------- TVarnelsNumber

void TVarnelsNumber::Free() {
  // Each cover holds a plain pointer back to this number. It is cleared first, in case someone
  // else still shares the cover.
  for (const auto& cover : Covers) cover->Free();
  Covers.clear();
  Tiles.clear();
  BorderTile[0] = nullptr;
  BorderTile[1] = nullptr;
  Image = nullptr;
}

// The clue is the length of its run: three tiles give "3", an empty run gives "0". Color and
// CurrSize must be set before, because the image is chosen by them.
void TVarnelsNumber::Init() {
  NumIndex = static_cast<int>(Tiles.size());
  NumString = std::to_string(NumIndex);
  Image = GetVarnelsNumberImage(IsDarkColor(Color), NumIndex, CurrSize);
}

// Finds the tiles just before and just after the run in its own layer; at the grid's edge there is
// none. A row run over columns 3 to 5 gets columns 2 and 6, a run that starts at column 0 gets no
// first border tile. The tiles come from the current level, so this clue's level must be the
// current one.
void TVarnelsNumber::InitPointers() {
  BorderTile[0] = nullptr;
  BorderTile[1] = nullptr;
  if (Tiles.empty()) return;
  const TVarnelsTile& first = *Tiles.front();
  const TVarnelsTile& last = *Tiles.back();
  if (isHorizontal) {
    if (first.c > 0) BorderTile[0] = GetVarnelsTile(ColorInd, first.r, first.c - 1);
    if (last.c < GetVarnelsCols() - 1) BorderTile[1] = GetVarnelsTile(ColorInd, last.r, last.c + 1);
  } else {
    if (first.r > 0) BorderTile[0] = GetVarnelsTile(ColorInd, first.r - 1, first.c);
    if (last.r < GetVarnelsRows() - 1) BorderTile[1] = GetVarnelsTile(ColorInd, last.r + 1, last.c);
  }
}

// Old covers are freed first, so a second call replaces them instead of adding to them.
// NewInstance gives a fresh cover without the prototype's state, and null prototypes are skipped.
void TVarnelsNumber::InitCovers(const std::vector<TVarnelsNumberCoverPtr>& prototypes) {
  for (const auto& cover : Covers) cover->Free();
  Covers.clear();
  for (const auto& prototype : prototypes) {
    if (!prototype) continue;
    TVarnelsNumberCoverPtr cover = prototype->NewInstance();
    cover->SetNumber(this);
    Covers.push_back(std::move(cover));
  }
}

void TVarnelsNumber::OnPrepare() {
  for (const auto& cover : Covers) cover->OnPrepare();
}
void TVarnelsNumber::OnMouseEnter() {
  for (const auto& cover : Covers) cover->OnMouseEnter();
}
void TVarnelsNumber::OnMouseLeave() {
  for (const auto& cover : Covers) cover->OnMouseLeave();
}
void TVarnelsNumber::OnMouseHover() {
  for (const auto& cover : Covers) cover->OnMouseHover();
}

// Moves the shown alpha towards dAlpha, which the cover of a done clue lowers.
void TVarnelsNumber::UpdateAlpha() { Alpha = MoveTowards(Alpha, dAlpha, 0.025f, -1); }

// A clue 0 asks nothing of the player and is done at once. Only under easy rules with the zero
// mode on must its line be resolved first, and that test reads the current layer.
int TVarnelsNumber::is0Done() const {
  if (IsEasyRules() && IsZeroModeSensitive()) {
    return isHorizontal ? IsRowDoneInCurrentColor(rc) : IsColumnDoneInCurrentColor(rc);
  }
  return 1;
}

// Easy rules look only at the run and its two neighbours, hard rules at the whole line in the
// clue's own layer. A run over columns 4 to 6 is done under easy rules once columns 3 to 7 are
// resolved; under hard rules each column must be. An empty run is settled before the rules are
// asked.
int TVarnelsNumber::isDone() const {
  if (Tiles.empty()) return is0Done();
  if (IsHardRules()) {
    return isHorizontal ? IsVarnelsRowUncovered(rc, ColorInd) : IsVarnelsColumnUncovered(rc, ColorInd);
  }
  return isDoneTileOnly() && isBorderTileDone(0) && isBorderTileDone(1) ? 1 : 0;
}

// An empty run answers 1, which TVarnelsNumberLine::Update uses to clear a line without colour
// under easy rules.
int TVarnelsNumber::isDoneTileOnly() const {
  for (const auto& t : Tiles) {
    if (!t->isUncovered) return 0;
  }
  return 1;
}

// No neighbour at the grid's edge counts as done, otherwise a run touching the edge could not be
// finished.
int TVarnelsNumber::isBorderTileDone(int i) const {
  if (i < 0 || i > 1 || !BorderTile[i]) return 1;
  return BorderTile[i]->isUncovered ? 1 : 0;
}

// A wider test than IsDarkColor, above all for blue: 100, 100, 190 is dark here but not there.
int TVarnelsNumber::isDark() const {
  return Color && Color->r < 160 && Color->g < 160 && Color->b < 200 ? 1 : 0;
}

// ---------------------------------------------------------------- TVarnelsNumberLine

std::string TVarnelsNumberLine::ToString() const {
  std::string s;
  // The clue nearest the grid comes first, and a blank follows each one: runs of 1 and then 3
  // along the line give "3 1 ".
  for (const auto& n : Numbers) s += n->NumString + " ";
  return s;
}

void TVarnelsNumberLine::Free() {
  for (const auto& n : Numbers) n->Free();
  Numbers.clear();
}

// The line's settings are copied before Init is called, because Init picks the image by colour and
// size. The done tests later read rc, ColorInd and isHorizontal from the clue itself.
void TVarnelsNumberLine::Init() {
  for (const auto& n : Numbers) {
    n->CurrSize = CurrSize;
    n->Color = Color;
    n->ColorInd = ColorInd;
    n->isHorizontal = isHorizontal;
    n->rc = rc;
    n->Init();
  }
}

void TVarnelsNumberLine::InitPointers() {
  for (const auto& n : Numbers) n->InitPointers();
}

void TVarnelsNumberLine::InitInstances(const std::vector<TVarnelsNumberCoverPtr>& prototypes) {
  for (const auto& n : Numbers) n->InitCovers(prototypes);
}

void TVarnelsNumberLine::OnPrepare() {
  for (const auto& n : Numbers) n->OnPrepare();
}

int TVarnelsNumberLine::GetMinX() const {
  // A start value meant to lie beyond any clue position. A line without clues answers 5000 and so
  // does not win when the level takes the minimum over its lines.
  int m = 5000;
  for (const auto& n : Numbers) m = std::min(m, n->x);
  return m;
}

int TVarnelsNumberLine::GetMinY() const {
  int m = 5000;
  for (const auto& n : Numbers) m = std::min(m, n->y);
  return m;
}

// Places the first clue, the one nearest the grid, at the given point and each further one a step
// away from the grid, to the left or upwards. With images 20 wide and a multiplier of 1.5 the step
// is 30, so clues from 300 on stand at 300, 270 and 240.
void TVarnelsNumberLine::SetPosition(int /*size*/, int px, int py) {
  const TVarnelsNumberSize image = GetVarnelsNumberSize(CurrSize);
  const int step = TruncToInt(GetNumberDistanceMultiplier() * static_cast<float>(isHorizontal ? image.w : image.h));
  for (const auto& n : Numbers) {
    n->SetPosition(px, py);
    if (isHorizontal) {
      px -= step;
    } else {
      py -= step;
    }
  }
}

void TVarnelsNumberLine::Update() {
  // Worked out anew on each update, so the flag follows the tiles and keeps no earlier result.
  isDoneNow = 0;
  if (IsHardRules()) {
    for (const auto& n : Numbers) {
      n->Update();
      // BuildNumberLines gives an empty run only to a line without any of the colour, as its sole
      // clue. Such a line has nothing to find and resolves itself even under hard rules.
      if (n->Tiles.empty()) {
        Clear();
        isDoneNow = 1;
      }
    }
    // Other lines are only reported as done here: under hard rules the player has to resolve the
    // blank cells too, and nothing is cleared for him.
    if (isHorizontal ? IsVarnelsRowUncovered(rc, ColorInd) : IsVarnelsColumnUncovered(rc, ColorInd)) {
      isDoneNow = 1;
    }
    return;
  }
  // Under easy rules a line counts as found once the tiles of its runs are revealed; their
  // neighbours play no part. The blank cells left over are then resolved by Clear. A line whose
  // clue is 0 passes on its first update.
  bool allRevealed = true;
  for (const auto& n : Numbers) {
    n->Update();
    if (!n->isDoneTileOnly()) allRevealed = false;
  }
  if (allRevealed) {
    Clear();
    isDoneNow = 1;
  }
}

// Resolves the line in its own layer only; the same cells in the other layers keep their state.
void TVarnelsNumberLine::Clear() {
  if (isHorizontal) {
    ClearVarnelsRow(rc, ColorInd);
  } else {
    ClearVarnelsColumn(rc, ColorInd);
  }
}

// ---------------------------------------------------------------- TVarnelsLevel

TVarnelsTilePtr TVarnelsLevel::TileAt(int L, int r, int c) const {
  // Each index is tested against the vector it goes into, so callers may probe beyond the edge, or
  // ask a level without tiles, and get null.
  if (L < 0 || r < 0 || c < 0 || static_cast<size_t>(L) >= Tile.size()) return nullptr;
  const auto& layer = Tile[static_cast<size_t>(L)];
  if (static_cast<size_t>(r) >= layer.size()) return nullptr;
  const auto& row = layer[static_cast<size_t>(r)];
  if (static_cast<size_t>(c) >= row.size()) return nullptr;
  return row[static_cast<size_t>(c)];
}

// The clue lines go first because their clues hold shares of the tiles. Rows, Cols and the sizes
// keep their values, but TileAt answers null from here on.
void TVarnelsLevel::Free() {
  for (auto* lines : {&TopNumbers, &LeftNumbers}) {
    for (auto& layer : *lines) {
      for (auto& line : layer) {
        if (line) line->Free();
      }
    }
    lines->clear();
  }
  for (auto& layer : Tile)
    for (auto& row : layer)
      for (auto& t : row) t->Free();
  Tile.clear();
  Colors.clear();
  ColorsIndex.clear();
}

// Plays the right action on the cell in each layer: the hand where the layer colours it, the
// hammer elsewhere.
void TVarnelsLevel::CheatResolve(int r, int c) {
  for (int L = 0; L < Layers(); ++L) {
    const TVarnelsTilePtr t = TileAt(L, r, c);
    if (!t) continue;
    if (t->isColor()) {
      t->Show(0);
      for (const auto& cover : t->Covers) {
        // With Per at 1 the action cover skips its fade and removes itself on its next update
        // after WaitTime.
        if (auto* action = dynamic_cast<TVarnelsTileCover_Action*>(cover.get())) action->Per = 1.0f;
      }
    } else {
      t->Brake(0);
    }
  }
}

// Only makes the slots, one per layer; the caller fills in palette numbers and colours. A negative
// count gives none.
void TVarnelsLevel::InitColors(int n) {
  n = std::max(0, n);
  Colors.assign(static_cast<size_t>(n), nullptr);
  ColorsIndex.assign(static_cast<size_t>(n), 0);
}

// Makes one full grid per entry of ColorsIndex, so the colours as well as Rows and Cols must be
// set before. Tiles from an earlier call are dropped together with their state.
void TVarnelsLevel::InitTileArray() {
  const int size = GetCurrTileSize();
  Tile.assign(ColorsIndex.size(), {});
  for (auto& layer : Tile) {
    layer.assign(static_cast<size_t>(std::max(0, Rows)), {});
    for (int r = 0; r < Rows; ++r) {
      auto& row = layer[static_cast<size_t>(r)];
      row.reserve(static_cast<size_t>(std::max(0, Cols)));
      for (int c = 0; c < Cols; ++c) {
        auto t = std::make_shared<TVarnelsTile>();
        t->r = r;
        t->c = c;
        t->Size = CurrTileSize;
        // A plain grid without gaps, good only until CalculatePosition places the tiles.
        t->SetPosition(static_cast<float>(c * size), static_cast<float>(r * size));
        row.push_back(std::move(t));
      }
    }
  }
}

void TVarnelsLevel::InitNumbersArrays() {
  // One line slot per column for the top clues and one per row for the left ones, null until
  // BuildNumberLines fills them.
  TopNumbers.assign(ColorsIndex.size(), std::vector<TVarnelsNumberLinePtr>(static_cast<size_t>(std::max(0, Cols))));
  LeftNumbers.assign(ColorsIndex.size(), std::vector<TVarnelsNumberLinePtr>(static_cast<size_t>(std::max(0, Rows))));
}

void TVarnelsLevel::InitNumbersPointers() {
  for (const auto* lines : {&TopNumbers, &LeftNumbers}) {
    for (const auto& layer : *lines) {
      for (const auto& line : layer) {
        if (line) line->InitPointers();
      }
    }
  }
}

// Gives tiles and clues their own covers, made from the logic's prototypes. The clue lines must
// have been built already, as lines made later start without covers.
void TVarnelsLevel::InitInstances(const TVarnelsLogic& logic) {
  for (auto& layer : Tile)
    for (auto& row : layer)
      for (auto& t : row) t->InitCovers(logic.Covers_Tiles);
  for (const auto* lines : {&TopNumbers, &LeftNumbers})
    for (const auto& layer : *lines)
      for (const auto& line : layer)
        if (line) line->InitInstances(logic.Covers_Numbers);
}

// The fields are set first because InitTileArray reads them. Its new tiles replace the old ones,
// so colours and progress have to be loaded afterwards.
void TVarnelsLevel::SetSettings(int tileSize, int numberSize, int rows, int cols) {
  CurrTileSize = tileSize;
  CurrNumberSize = numberSize;
  Rows = rows;
  Cols = cols;
  InitTileArray();
}

void TVarnelsLevel::CalculatePosition() {
  const int size = GetCurrTileSize();
  const int gap = GetVarnelsGap();
  for (auto& layer : Tile) {
    for (int r = 0; r < static_cast<int>(layer.size()); ++r) {
      auto& row = layer[static_cast<size_t>(r)];
      for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        // One gap lies before the first cell and another after each block of five. With size 20
        // and gap 4, column 7 gets 4 * (7 / 5 + 1) = 8 and stands 8 + 140 = 148 to the right of
        // CurrX.
        const int rowGap = gap * (r / 5 + 1);
        const int colGap = gap * (c / 5 + 1);
        row[static_cast<size_t>(c)]->SetPosition(CurrX + static_cast<float>(colGap + c * size),
                                                 CurrY + static_cast<float>(rowGap + r * size));
      }
    }
  }
  const int half = size / 2;
  for (const auto& layer : TopNumbers) {
    for (int c = 0; c < static_cast<int>(layer.size()); ++c) {
      // Tiles of a cell share one position in each layer, so the current layer serves for the
      // clues of them all. The first clue lands half a tile above the grid, at the middle of its
      // column. If CurrColor names no layer, the clues stay where they are.
      const TVarnelsTilePtr t = TileAt(CurrColor, 0, c);
      if (t && layer[static_cast<size_t>(c)]) {
        layer[static_cast<size_t>(c)]->SetPosition(size, TruncToInt(t->x + static_cast<float>(half)),
                                                   TruncToInt(t->y - static_cast<float>(half)));
      }
    }
  }
  for (const auto& layer : LeftNumbers) {
    for (int r = 0; r < static_cast<int>(layer.size()); ++r) {
      // The same for rows: half a tile left of the first column, at the middle of the row's
      // height.
      const TVarnelsTilePtr t = TileAt(CurrColor, r, 0);
      if (t && layer[static_cast<size_t>(r)]) {
        layer[static_cast<size_t>(r)]->SetPosition(size, TruncToInt(t->x - static_cast<float>(half)),
                                                   TruncToInt(t->y + static_cast<float>(half)));
      }
    }
  }
}

void TVarnelsLevel::SetPosition(float x, float y) {
  CurrX = x;
  CurrY = y;
  CalculatePosition();
  const int size = GetCurrTileSize();
  // Measured after the tiles were placed, so the gaps are included: 15 columns of size 20 with gap
  // 4 put the last one at 12 + 280 = 292, which makes the width 312. Without tiles the old value
  // stays.
  if (const TVarnelsTilePtr t = TileAt(0, 0, Cols - 1)) Width = t->x + static_cast<float>(size) - CurrX;
  if (const TVarnelsTilePtr t = TileAt(0, Rows - 1, 0)) Height = t->y + static_cast<float>(size) - CurrY;
}

void TVarnelsLevel::SetSize(int k) {
  // k is an index into the size table, not pixels. It is stored first because the positions worked
  // out at the end read it through GetCurrTileSize.
  CurrTileSize = k;
  for (auto& layer : Tile) {
    for (auto& row : layer) {
      for (auto& t : row) {
        t->Size = k;
        t->Prepare();
      }
    }
  }
  // The new clue lines, then every position.
  BuildNumbers();
}

void TVarnelsLevel::SetNumberSize(int k) {
  // Clues take their size and image when they are built, so a new size means new clue lines.
  CurrNumberSize = k;
  BuildNumbers();
}

int TVarnelsLevel::GetFirstTileX() const {
  const TVarnelsTilePtr t = TileAt(0, 0, 0);
  return t ? t->GetX() : 0;
}

int TVarnelsLevel::GetFirstTileY() const {
  const TVarnelsTilePtr t = TileAt(0, 0, 0);
  return t ? t->GetY() : 0;
}

int TVarnelsLevel::GetCurrTileSize() const { return GetVarnelsTileSize(CurrTileSize); }

// Gives the palette index of the cell's colour, not its layer, or -1 for a blank cell. The first
// coloured layer decides; ValidateVarnelsLevelFile refuses saved files that colour a cell in two
// layers.
int TVarnelsLevel::GetTileColorIndex(int r, int c) const {
  for (int L = 0; L < static_cast<int>(Tile.size()); ++L) {
    const TVarnelsTilePtr t = TileAt(L, r, c);
    if (t && t->isColor()) return t->ColorIndex;
  }
  return -1;
}

TRGBPtr TVarnelsLevel::GetCurrColorRGB() const { return GetColorRGB(CurrColor); }

TRGBPtr TVarnelsLevel::GetColorRGB(int L) const {
  if (L < 0 || static_cast<size_t>(L) >= Colors.size() || !Colors[static_cast<size_t>(L)]) return nullptr;
  // The stored entry only supplies the index. The colour itself is looked up again, so the palette
  // in use now decides it.
  return GetVarnelsRGB(Colors[static_cast<size_t>(L)]->Index);
}

void TVarnelsLevel::SetColorToCurrent() const {
  if (const TRGBPtr rgb = GetCurrColorRGB()) plat::SetColor(rgb->r, rgb->g, rgb->b);
}

// A number that no layer has falls back to layer 0. LoadTiles relies on this for blank cells,
// whose number is 0.
int TVarnelsLevel::GetColorArrayIndex(int n) const {
  const int L = GetColorNumberByIndex(n);
  return L < 0 ? 0 : L;
}

// n is a palette number as written in the level file, counted from 1; the answer is a layer, or
// -1.
int TVarnelsLevel::GetColorNumberByIndex(int n) const {
  for (int L = 0; L < static_cast<int>(ColorsIndex.size()); ++L) {
    if (ColorsIndex[static_cast<size_t>(L)] == n) return L;
  }
  return -1;
}

int TVarnelsLevel::NumbersWidth() const {
  int m = 5000;
  for (const auto& layer : LeftNumbers) {
    for (const auto& line : layer) {
      if (line) m = std::min(m, line->GetMinX());
    }
  }
  // The space from the leftmost clue's position to the grid's origin: 300 - 210 = 90. The clue
  // lines must have been built and placed before.
  return TruncToInt(CurrX - static_cast<float>(m));
}

int TVarnelsLevel::NumbersHeight() const {
  int m = 5000;
  for (const auto& layer : TopNumbers) {
    for (const auto& line : layer) {
      if (line) m = std::min(m, line->GetMinY());
    }
  }
  // Measured upwards from the grid's origin in the same way, with the same need for placed clue
  // lines.
  return TruncToInt(CurrY - static_cast<float>(m));
}

// Sets the tiles' flag directly instead of going through Show or Brake. Cells outside the level
// are skipped.
void TVarnelsLevel::ClearRow(int L, int r) {
  for (int c = 0; c < Cols; ++c) {
    if (const TVarnelsTilePtr t = TileAt(L, r, c)) t->isUncovered = 1;
  }
}

void TVarnelsLevel::ClearColumn(int L, int c) {
  for (int r = 0; r < Rows; ++r) {
    if (const TVarnelsTilePtr t = TileAt(L, r, c)) t->isUncovered = 1;
  }
}

void TVarnelsLevel::BuildTopNumbers(int L) { BuildNumberLines(L, 0); }

void TVarnelsLevel::BuildLeftNumbers(int L) { BuildNumberLines(L, 1); }

// One clue line per column (isHorizontal 0) or per row (1): the runs of layer L's colour,
// nearest the grid first; a line without runs holds the one empty run.
void TVarnelsLevel::BuildNumberLines(int L, int isHorizontal) {
  // A layer without a palette entry matches no tile, so each of its lines ends up with the clue 0.
  const TRGBPtr& own = Colors[static_cast<size_t>(L)];
  const int lines = isHorizontal ? Rows : Cols;
  const int cells = isHorizontal ? Cols : Rows;
  auto& target = isHorizontal ? LeftNumbers[static_cast<size_t>(L)] : TopNumbers[static_cast<size_t>(L)];
  for (int k = 0; k < lines; ++k) {
    auto line = std::make_shared<TVarnelsNumberLine>();
    line->isHorizontal = isHorizontal;
    line->rc = k;
    line->CurrSize = CurrNumberSize;
    line->Color = GetColorRGB(L);
    line->ColorInd = L;
    target[static_cast<size_t>(k)] = line;
    auto run = std::make_shared<TVarnelsNumber>();
    for (int i = 0; i < cells; ++i) {
      const TVarnelsTilePtr t = isHorizontal ? TileAt(L, k, i) : TileAt(L, i, k);
      // TileAt is not tested for null here: the tile grid must match Rows and Cols, as SetSettings
      // leaves it.
      if (own && t->ColorIndex == own->Index) {
        run->Tiles.push_back(t);
      } else if (!run->Tiles.empty()) {
        // A cell of another colour closes the run. Inserting at the front puts the run nearest the
        // grid first: cells X X . X give runs of 2 and 1, stored as 1, 2.
        line->Numbers.insert(line->Numbers.begin(), run);
        run = std::make_shared<TVarnelsNumber>();
      }
    }
    // A run that reaches the last cell has no cell after it to close it, so it is added here. If
    // there was no run at all, the empty one stays as the clue 0.
    if (!run->Tiles.empty()) {
      line->Numbers.insert(line->Numbers.begin(), run);
    } else if (line->Numbers.empty()) {
      line->Numbers.push_back(run);
    }
    // Init counts the tiles of each run, so it has to wait until the runs are complete.
    line->Init();
  }
}

// Derives the clues from the tiles' colours, so the tiles must be loaded first. New lines have no
// place yet, hence the layout at the end. Their covers and border tiles come separately, from
// InitInstances and InitNumbersPointers.
void TVarnelsLevel::BuildNumbers() {
  InitNumbersArrays();
  for (int L = 0; L < Layers(); ++L) {
    BuildTopNumbers(L);
    BuildLeftNumbers(L);
  }
  CalculatePosition();
}

void TVarnelsLevel::Prepare() {
  for (auto& layer : Tile) {
    for (auto& row : layer) {
      for (auto& t : row) t->Prepare();
    }
  }
}

TVarnelsTilePtr TVarnelsLevel::FindHoverTile(int px, int py) const {
  // The layers lie on top of each other at the same positions, so only the one being played is
  // searched.
  if (CurrColor < 0 || static_cast<size_t>(CurrColor) >= Tile.size()) return nullptr;
  // Tolerance boxes overlap the neighbours: only where no tile contains the point do they count.
  TVarnelsTilePtr near;
  for (const auto& row : Tile[static_cast<size_t>(CurrColor)]) {
    for (const auto& t : row) {
      // A tile that really contains the point wins at once, even if a neighbour's tolerance box
      // was met before it. Otherwise the first tile whose box holds the point is taken.
      if (t->isInside(px, py)) return t;
      if (!near && t->isOver(px, py)) near = t;
    }
  }
  return near;
}

int TVarnelsLevel::isRowUncovered(int L, int r) const {
  for (int c = 0; c < Cols; ++c) {
    const TVarnelsTilePtr t = TileAt(L, r, c);
    // A missing tile counts as unresolved, so a row or layer outside the level is not reported as
    // done.
    if (!t || !t->isUncovered) return 0;
  }
  return 1;
}

int TVarnelsLevel::isColUncovered(int L, int c) const {
  for (int r = 0; r < Rows; ++r) {
    const TVarnelsTilePtr t = TileAt(L, r, c);
    if (!t || !t->isUncovered) return 0;
  }
  return 1;
}

int TVarnelsLevel::isTileColored(int r, int c) const {
  for (int L = 0; L < static_cast<int>(Tile.size()); ++L) {
    const TVarnelsTilePtr t = TileAt(L, r, c);
    // The first coloured layer settles the answer: if its tile is still hidden the result is -1,
    // and no later layer is asked.
    if (t && t->isColor()) return t->isUncovered ? L : -1;
  }
  return -1;
}

// A layer is finished when both its row and its column clues are done. A layer outside the level,
// or one whose clue lines are not built, is not finished.
int TVarnelsLevel::isColorDone(int L) const {
  if (L < 0 || L >= Layers() || static_cast<size_t>(L) >= LeftNumbers.size() ||
      static_cast<size_t>(L) >= TopNumbers.size()) {
    return 0;
  }
  for (const auto* lines : {&LeftNumbers[static_cast<size_t>(L)], &TopNumbers[static_cast<size_t>(L)]}) {
    for (const auto& line : *lines) {
      if (!line || !line->isDone()) return 0;
    }
  }
  return 1;
}

// n is a palette number as in ColorsIndex, counted from 1, not a tile's ColorIndex, which is one
// less.
int TVarnelsLevel::isColorIndexCurrentColor(int n) const {
  if (CurrColor < 0 || CurrColor >= Layers()) return 0;
  return ColorsIndex[static_cast<size_t>(CurrColor)] == n ? 1 : 0;
}

int TVarnelsLevel::isTileColorCurrentColor(int r, int c) const {
  const TVarnelsTilePtr t = TileAt(CurrColor, r, c);
  return t && t->isColor() ? 1 : 0;
}

void TVarnelsLevel::SaveColors(const TBlockFilePtr& block) const {
  std::string text;
  // The blank after the last number does no harm, since LoadColors splits without empty tokens.
  for (int n : ColorsIndex) text += IntToText(n) + " ";
  SetBlockString(block, "Colors", text);
}

void TVarnelsLevel::SaveData(const TBlockFilePtr& block) const {
  SaveColors(block);
  SetBlockInt(block, "Size", CurrTileSize);
  SetBlockInt(block, "NumberSize", CurrNumberSize);
  SetBlockInt(block, "Dims", Rows, 0);
  SetBlockInt(block, "Dims", Cols, 1);
  SetBlockInt(block, "Score", Score);
  SetBlockInt(block, "Mistakes", Mistakes, 0);
  SetBlockInt(block, "Mistakes", MaxMistakes, 1);
  // The position is stored in whole pixels; any fraction is lost.
  SetBlockInt(block, "Position", TruncToInt(CurrX), 0);
  SetBlockInt(block, "Position", TruncToInt(CurrY), 1);
  SetBlockInt(block, "Hints", Hints);
  SetBlockInt(block, "SecondsForStars", SecondsForStars);
  SetBlockInt(block, "Time", Minutes, 0);
  SetBlockInt(block, "Time", Seconds, 1);
  SetBlockInt(block, "StarsLost", StarsLost);
}

void TVarnelsLevel::SaveTiles(const TBlockFilePtr& block) const {
  SetBlockInt(block, "WasSaved", 1);
  for (int L = 0; L < static_cast<int>(Tile.size()); ++L) {
    const TBlockFilePtr layerBlock = NewBlockFile(Key("Color", L), block);
    const auto& layer = Tile[static_cast<size_t>(L)];
    for (int r = 0; r < static_cast<int>(layer.size()); ++r) {
      std::string text;
      // Tokens are parted by blanks only, so what a tile's Save returns must not contain one: the
      // reader would count it as two cells.
      for (const auto& t : layer[static_cast<size_t>(r)]) text += t->Save() + " ";
      SetBlockString(layerBlock, Key("Row", r), TrimText(text));
    }
  }
}

void TVarnelsLevel::Save(const TBlockFilePtr& root) const {
  SaveData(NewBlockFile("Data", root));
  SaveTiles(NewBlockFile("rows", root));
}

void TVarnelsLevel::LoadColors(const std::string& text) {
  const std::vector<std::string> tokens = SplitBlanks(text);
  // The token count sets the number of layers, and with it how many grids InitTileArray makes.
  InitColors(static_cast<int>(tokens.size()));
  for (size_t L = 0; L < tokens.size(); ++L) {
    ColorsIndex[L] = TextToInt(tokens[L]);
    // Level files count palette numbers from 1, the palette itself from 0: "2 3 5" gives the
    // entries 1, 2 and 4.
    Colors[L] = GetVarnelsRGB(ColorsIndex[L] - 1);
  }
}

void TVarnelsLevel::LoadData(const TBlockFilePtr& block) {
  // The colours must come before SetSettings, which builds one tile grid for each of them.
  LoadColors(GetBlockString(block, "Colors"));
  SetSettings(GetBlockInt(block, "Size"), GetBlockInt(block, "NumberSize"), GetBlockInt(block, "Dims", 0),
              GetBlockInt(block, "Dims", 1));
  Mistakes = GetBlockInt(block, "Mistakes", 0);
  MaxMistakes = GetBlockInt(block, "Mistakes", 1);
  SecondsForStars = GetBlockInt(block, "SecondsForStars");
  Minutes = GetBlockInt(block, "Time", 0);
  Seconds = GetBlockInt(block, "Time", 1);
  StarsLost = GetBlockInt(block, "StarsLost");
  Score = GetBlockInt(block, "Score");
  // A level that does not mention hints gets 3, while a written 0 stays 0.
  Hints = HasChildBlock(block, "Hints") ? GetBlockInt(block, "Hints") : 3;
}

// Each layer has its own block, and each token restores the state of one tile. Where a row is
// short, the remaining tiles stay as newly made.
void TVarnelsLevel::LoadSavedTiles(const TBlockFilePtr& block) {
  for (int L = 0; L < static_cast<int>(Tile.size()); ++L) {
    const TBlockFilePtr layerBlock = block->GetBlock(Key("Color", L));
    for (int r = 0; r < Rows; ++r) {
      const std::vector<std::string> tokens = SplitBlanks(GetBlockString(layerBlock, Key("Row", r)));
      for (int c = 0; c < Cols && c < static_cast<int>(tokens.size()); ++c) {
        TileAt(L, r, c)->Load(tokens[static_cast<size_t>(c)]);
      }
    }
  }
}

void TVarnelsLevel::LoadTiles(const TBlockFilePtr& block) {
  // Two forms exist: a saved game stores each layer by itself with the state of its tiles, a
  // shipped level stores one grid of palette numbers for all layers.
  if (GetBlockInt(block, "wasSaved") != 0) {
    LoadSavedTiles(block);
    return;
  }
  // Without layers there is no tile to write to, and TileAt below would give null.
  if (Tile.empty()) return;
  for (int r = 0; r < Rows; ++r) {
    const std::vector<std::string> tokens = SplitBlanks(GetBlockString(block, Key("Row", r)));
    for (int c = 0; c < Cols && c < static_cast<int>(tokens.size()); ++c) {
      const int b = TextToInt(tokens[static_cast<size_t>(c)]);
      // With the colours "2 3 5", a cell 3 goes to layer 1 with ColorIndex 2. A blank cell 0 falls
      // to layer 0 and gets -1, which matches no palette entry. The cell's tiles in the other
      // layers are left as newly made.
      TileAt(GetColorArrayIndex(b), r, c)->ColorIndex = b - 1;
    }
  }
}

// The order matters: Data gives the layers and the grid, the tiles then receive their colours, and
// the clues are counted from those. The position comes last, since placing the level moves tiles
// and clues alike.
void TVarnelsLevel::Load(const TBlockFilePtr& root) {
  const TBlockFilePtr data = root->GetBlock("Data");
  LoadData(data);
  LoadTiles(root->GetBlock("Rows"));
  BuildNumbers();
  SetPosition(static_cast<float>(GetBlockInt(data, "Position", 0)),
              static_cast<float>(GetBlockInt(data, "Position", 1)));
}

// ---------------------------------------------------------------- files

std::vector<std::string> ValidateVarnelsLevelFile(const TBlockFilePtr& root, int paletteCount) {
  std::vector<std::string> problems;
  constexpr size_t kMaxProblems = 8;
  // Lists eight problems at most. The ninth becomes the closing remark and the rest are dropped,
  // so a badly damaged file does not flood the log.
  auto problem = [&problems](const std::string& text) {
    if (problems.size() < kMaxProblems) {
      problems.push_back(text);
    } else if (problems.size() == kMaxProblems) {
      problems.push_back("(further problems not listed)");
    }
  };
  const TBlockFilePtr data = root ? root->isBlock("Data") : nullptr;
  // All later checks read from Data, so nothing more can be said without it.
  if (!data || data->MyType != 0) {
    problems.push_back("no block \"Data\"");
    return problems;
  }
  // Layers.
  std::vector<int> numbers;
  for (const std::string& token : SplitBlanks(GetBlockString(data, "Colors"))) {
    int n = 0;
    if (!StrictInt(token, n)) {
      problem("colour \"" + token + "\" is not a palette number");
    } else if (n < 1 || n > paletteCount) {
      problem("palette number " + std::to_string(n) + " is outside the palette (1-" + std::to_string(paletteCount) + ")");
    } else if (std::find(numbers.begin(), numbers.end(), n) != numbers.end()) {
      problem("palette number " + std::to_string(n) + " is given twice");
    }
    // Wrong numbers are added as well, so that the count below covers each token in the file.
    numbers.push_back(n);
  }
  if (numbers.empty() || numbers.size() > 4) {
    problem("a level has 1 to 4 colours, this one " + std::to_string(numbers.size()));
  }
  const int rows = GetBlockInt(data, "Dims", 0), cols = GetBlockInt(data, "Dims", 1);
  // A fully coloured line gives a clue as large as the line is long, so neither side may exceed
  // MaxClueNumber.
  if (rows < 1 || rows > MaxClueNumber || cols < 1 || cols > MaxClueNumber) {
    problem("Dims " + std::to_string(rows) + " x " + std::to_string(cols) + " is outside 1-" +
            std::to_string(MaxClueNumber) + " each way");
  }
  const int size = GetBlockInt(data, "Size"), numberSize = GetBlockInt(data, "NumberSize");
  if (size < 0 || size >= TileSizesCount) problem("Size " + std::to_string(size) + " is not a tile size");
  if (numberSize < 0 || numberSize >= NumberSizesCount) {
    problem("NumberSize " + std::to_string(numberSize) + " is not a number size");
  }
  const TBlockFilePtr tiles = root->isBlock("Rows");
  if (!tiles || tiles->MyType != 0) problem("no block \"Rows\"");
  // The cell checks index by layer, row and column and are only sound once these values hold.
  if (!problems.empty()) return problems;

  const int layers = static_cast<int>(numbers.size());
  auto where = [](int r, int c) { return "row " + std::to_string(r) + " column " + std::to_string(c); };
  if (GetBlockInt(tiles, "wasSaved") == 0) {
    for (int r = 0; r < rows; ++r) {
      if (!HasChildBlock(tiles, Key("Row", r))) {
        problem("no entry \"Row" + std::to_string(r) + "\"");
        continue;
      }
      const std::vector<std::string> tokens = SplitBlanks(GetBlockString(tiles, Key("Row", r)));
      // The loader would take a short row without complaint and leave its last cells blank, so the
      // count has to match here.
      if (static_cast<int>(tokens.size()) != cols) {
        problem("Row" + std::to_string(r) + " has " + std::to_string(tokens.size()) + " cells, not " + std::to_string(cols));
        continue;
      }
      for (int c = 0; c < cols; ++c) {
        int b = 0;
        const std::string& token = tokens[static_cast<size_t>(c)];
        // 0 is a blank cell; any other number must be one of the level's colours, or the loader
        // would put it into layer 0.
        if (!StrictInt(token, b) || (b != 0 && std::find(numbers.begin(), numbers.end(), b) == numbers.end())) {
          problem(where(r, c) + ": \"" + token + "\" is neither 0 nor a palette number of the level");
        }
      }
    }
    return problems;
  }
  // For each cell the layer that last coloured it, -1 for none, stored row by row: in a grid of 10
  // columns, row 2 column 3 is entry 23.
  std::vector<int> owner(static_cast<size_t>(rows * cols), -1);
  for (int L = 0; L < layers; ++L) {
    const TBlockFilePtr layerBlock = tiles->isBlock(Key("Color", L));
    if (!layerBlock || layerBlock->MyType != 0) {
      problem("no block \"Color" + std::to_string(L) + "\"");
      continue;
    }
    for (int r = 0; r < rows; ++r) {
      if (!HasChildBlock(layerBlock, Key("Row", r))) {
        problem("Color" + std::to_string(L) + ": no entry \"Row" + std::to_string(r) + "\"");
        continue;
      }
      const std::vector<std::string> tokens = SplitBlanks(GetBlockString(layerBlock, Key("Row", r)));
      if (static_cast<int>(tokens.size()) != cols) {
        problem("Color" + std::to_string(L) + " Row" + std::to_string(r) + " has " + std::to_string(tokens.size()) +
                " cells, not " + std::to_string(cols));
        continue;
      }
      for (int c = 0; c < cols; ++c) {
        const std::string& token = tokens[static_cast<size_t>(c)];
        int index = 0;
        // Only the part before the first '|' is the colour index; without a '|' the whole token is
        // read. A layer with palette number 3 accepts 2 or -1 there.
        if (!StrictInt(std::string_view(token).substr(0, token.find('|')), index) ||
            (index != -1 && index != numbers[static_cast<size_t>(L)] - 1)) {
          problem("Color" + std::to_string(L) + " " + where(r, c) + ": tile \"" + token +
                  "\" has a colour index other than -1 or its layer's");
          continue;
        }
        if (index == -1) continue;
        int& o = owner[static_cast<size_t>(r * cols + c)];
        // A cell has one colour at most. After a clash the later layer takes over, so a third one
        // is reported against the second.
        if (o >= 0) problem(where(r, c) + " is coloured in layers " + std::to_string(o) + " and " + std::to_string(L));
        o = L;
      }
    }
  }
  return problems;
}

// The whole file is checked before anything changes, so after a failure the former level is still
// the current one. Problems are reported and also added to the caller's list, which keeps what it
// already held.
TVarnelsLevelPtr LoadVarnelsLevel(const TBlockFilePtr& root, const std::string& name,
                                  std::vector<std::string>* problems) {
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  // Without a palette the numbers in the file cannot be checked, so this one message replaces the
  // validation. A null root is allowed and is reported as having no Data block.
  const std::vector<std::string> found =
      !logic || logic->RGBS.empty() ? std::vector<std::string>{"no puzzle palette is loaded"}
                                    : ValidateVarnelsLevelFile(root, static_cast<int>(logic->RGBS.size()));
  if (!found.empty()) {
    for (const std::string& p : found) ReportError("Level file '" + name + "': " + p + "!");
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    return nullptr;
  }
  logic->SetupData();
  auto level = std::make_shared<TVarnelsLevel>();
  // Made current before loading, so that accessors called during the load see this level and not
  // the former one.
  SetCurrentVarnelsLevel(level);
  level->Load(root);
  return level;
}

TVarnelsLevelPtr LoadVarnelsLevelFile(const std::string& url, std::vector<std::string>* problems) {
  const std::string path = ResolveUrl(url);
  if (!plat::FileExists(path)) {
    ReportError("Level file '" + url + "': file not found!");
    if (problems) problems->push_back("file not found");
    return nullptr;
  }
  // With no palette a null root goes on to LoadVarnelsLevel, which tests the palette first and so
  // names that as the cause.
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  // Without a palette the file is not worth reading.
  return LoadVarnelsLevel(logic && !logic->RGBS.empty() ? LoadBlockFile(path) : nullptr, url, problems);
}

// The url serves as the name of the root block, under which SaveBlockFile then writes it. False
// means that writing failed.
bool SaveVarnelsLevelFile(const TVarnelsLevel& level, const std::string& url) {
  const TBlockFilePtr root = NewBlockFile(url);
  level.Save(root);
  return SaveBlockFile(root, 0) != 0;
}

// A missing file gives an empty palette, with which LoadVarnelsLevel refuses to load a level.
std::vector<TRGBPtr> LoadRGBSPalette(const std::string& url) {
  std::vector<TRGBPtr> palette;
  const std::string path = ResolveUrl(url);
  if (!plat::FileExists(path)) {
    ReportError("Can't read palette '" + url + "' - file not found!");
    return palette;
  }
  const TBlockFilePtr root = LoadBlockFile(path);
  constexpr int kMaxColors = 4096;
  int n = GetBlockInt(root, "RGBS::i");
  // The count comes from the file and drives the loop below, so it is limited: 5000 becomes 4096
  // and -3 becomes 0.
  if (n < 0 || n > kMaxColors) {
    ReportWarning("Palette '" + url + "': colour count " + std::to_string(n) + " is outside 0-" +
                  std::to_string(kMaxColors) + "; using " + std::to_string(std::clamp(n, 0, kMaxColors)));
    n = std::clamp(n, 0, kMaxColors);
  }
  for (int k = 0; k < n; ++k) {
    // Entries are named from 1 while the index kept in the colour starts at 0: "RGB1" becomes
    // entry 0. This is why level files hold an index plus one.
    const std::string entry = "RGBS::" + Key("RGB", k + 1);
    palette.push_back(NewRGB(GetBlockInt(root, entry, 0), GetBlockInt(root, entry, 1), GetBlockInt(root, entry, 2), 1.0f,
                             1.0f, k));
  }
  return palette;
}

// Needs a palette that has the entries 1, 2 and 4, otherwise it reports the missing one and
// returns null. The level is returned without being made the current one.
TVarnelsLevelPtr BuildTestVarnelsLevel() {
  const int indices[3] = {1, 2, 4};
  auto level = std::make_shared<TVarnelsLevel>();
  level->InitColors(3);
  for (int L = 0; L < 3; ++L) {
    // The palette number is the index plus one, as LoadColors would read it, so the layers get 2,
    // 3 and 5.
    level->ColorsIndex[static_cast<size_t>(L)] = indices[L] + 1;
    level->Colors[static_cast<size_t>(L)] = GetVarnelsRGB(indices[L]);
    if (!level->Colors[static_cast<size_t>(L)]) {
      ReportError("Test level: the palette has no colour " + std::to_string(indices[L]) + "!");
      return nullptr;
    }
  }
  level->SetSettings(0, 0, 15, 15);
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) {
      // The distance to the nearest edge, 0 at the rim and 7 in the middle, which draws square
      // rings whose colours repeat every three. Row 2 column 5 has distance 2 and goes to layer 2
      // with ColorIndex 4; the middle has 7 % 3 = 1. Each cell is coloured in exactly one layer.
      const int frame = std::min(std::min(r, c), std::min(14 - r, 14 - c));
      level->TileAt(frame % 3, r, c)->ColorIndex = indices[frame % 3];
    }
  }
  // Clues are counted from the colours just set, and SetPosition then also works out width and
  // height.
  level->BuildNumbers();
  level->SetPosition(0, 0);
  return level;
}
