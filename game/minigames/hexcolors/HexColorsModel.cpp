// Rules of hex colours.
#include "game/minigames/hexcolors/HexColorsModel.h"

#include <deque>
#include <string_view>

#include "engine/core/base/Maths.h"

// Plays a two-sided area-capture game on a hex grid, where a side in turn takes a whole
// one-coloured free region bordering its own hexes. StartGame or SetBoard must fill the grid
// before play; the constructor sets just coordinates and neighbour links, raw pointers into Hexes
// that are null past the edge. Click makes the player's move and Update the computer's. Both find
// regions through MarkGroup, recolour them with ChangeGroup and end in SwitchPlayers, which picks
// the next side or stores a result that Update later returns.
THexColorsModel::THexColorsModel() {
  for (int i = 0; i < HexRows; ++i) {
    for (int j = 0; j < HexCols; ++j) {
      THexTile& h = Hexes[i][j];
      h.r = i;
      h.c = j;
      // Above and below, then the four side neighbours: an odd column sits lower, so its side
      // neighbours are in rows i and i + 1, an even column's in rows i - 1 and i.
      if (j % 2 == 1) {
        h.Pointer = {GetHex(i - 1, j), GetHex(i + 1, j),     GetHex(i, j - 1),
                     GetHex(i, j + 1), GetHex(i + 1, j + 1), GetHex(i + 1, j - 1)};
      } else {
        h.Pointer = {GetHex(i - 1, j),     GetHex(i + 1, j), GetHex(i - 1, j - 1),
                     GetHex(i - 1, j + 1), GetHex(i, j + 1), GetHex(i, j - 1)};
      }
    }
  }
}

THexTile* THexColorsModel::GetHex(int r, int c) {
  if (r < 0 || r >= HexRows || c < 0 || c >= HexCols) return nullptr;
  return &Hexes[r][c];
}

void THexColorsModel::StartGame() {
  for (auto& row : Hexes) {
    for (auto& h : row) {
      h.Color = h.LastColor = Rand(HexFirstFree, HexLastFree);
      h.ChangeA = h.HoverA = h.dHoverA = 0;
      h.isMarked = 0;
    }
  }
  // Two mirrored corner triangles of 4, 3, 2 and 1 hexes, so each side starts with 10.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4 - r; ++c) {
      Hexes[r][c].Color = Hexes[r][c].LastColor = HexPlayer;
      Hexes[HexRows - 1 - r][HexCols - 1 - c].Color = Hexes[HexRows - 1 - r][HexCols - 1 - c].LastColor = HexComputer;
    }
  }
  State = Rand(0, 1);
  isActivated = 1;
  hoverR = hoverC = -1;
  hoverGroup.clear();
  pending = TMiniGameEvent::None;
}

// Missing rows, short rows and characters outside '0' to '5' give HexFirstFree. The pointers in
// rows must not be null, and state must be 0 or 1, since turns change by 1 - State.
void THexColorsModel::SetBoard(const std::vector<const char*>& rows, int state) {
  for (int r = 0; r < HexRows; ++r) {
    for (int c = 0; c < HexCols; ++c) {
      int color = HexFirstFree;
      if (r < static_cast<int>(rows.size())) {
        const std::string_view row = rows[r];
        if (c < static_cast<int>(row.size()) && row[c] >= '0' && row[c] <= '5') color = row[c] - '0';
      }
      THexTile& h = Hexes[r][c];
      h.Color = h.LastColor = color;
      h.ChangeA = h.HoverA = h.dHoverA = 0;
      h.isMarked = 0;
    }
  }
  State = state;
  isActivated = 1;
  hoverR = hoverC = -1;
  hoverGroup.clear();
  pending = TMiniGameEvent::None;
}

// Returns the same-coloured region around (r, c) if it borders colour k, otherwise an empty list.
// Off-board and already owned hexes also give an empty list. The isMarked flags are shared
// scratch, cleared on each search, so they mean nothing between calls.
std::vector<THexTile*> THexColorsModel::MarkGroup(int r, int c, int k) {
  std::vector<THexTile*> list;
  THexTile* start = GetHex(r, c);
  if (!start || start->Color == HexComputer || start->Color == HexPlayer) return list;
  for (auto& row : Hexes) {
    for (auto& h : row) h.isMarked = 0;
  }
  bool touches = false;
  // A hex is marked when it joins the queue, so each is listed once; marking only when taken
  // would list hexes again and again, without bound in a large region.
  std::deque<THexTile*> queue{start};
  start->isMarked = 1;
  while (!queue.empty()) {
    THexTile* h = queue.front();
    queue.pop_front();
    list.push_back(h);
    for (THexTile* n : h->Pointer) {
      if (!n) continue;
      if (n->Color == start->Color && !n->isMarked) {
        n->isMarked = 1;
        queue.push_back(n);
      }
      if (n->Color == k) touches = true;
    }
  }
  if (!touches) list.clear();
  return list;
}

std::vector<THexTile*> THexColorsModel::ComputerChoice() {
  std::vector<THexTile*> best;
  for (int r = 0; r < HexRows; ++r) {
    for (int c = 0; c < HexCols; ++c) {
      if (Hexes[r][c].Color < HexFirstFree) continue;
      auto list = MarkGroup(r, c, HexComputer);
      // The strict comparison keeps the first of equally large regions in row order, so the choice
      // is repeatable for a given board.
      if (list.size() > best.size()) best = std::move(list);
    }
  }
  return best;
}

bool THexColorsModel::IsMoveAvailable(int k) {
  for (int r = 0; r < HexRows; ++r) {
    for (int c = 0; c < HexCols; ++c) {
      if (!MarkGroup(r, c, k).empty()) return true;
    }
  }
  return false;
}

int THexColorsModel::CountScore(int color) const {
  int n = 0;
  for (const auto& row : Hexes) {
    for (const auto& h : row) n += h.Color == color;
  }
  return n;
}

// Empties the caller's list as well; Click relies on this to drop hoverGroup once it is captured.
void THexColorsModel::ChangeGroup(std::vector<THexTile*>& list, int color) {
  for (THexTile* h : list) {
    h->LastColor = h->Color;
    h->Color = color;
    h->ChangeA = 1.0f;
  }
  list.clear();
}

void THexColorsModel::SwitchPlayers() {
  State = 1 - State;
  const bool player = IsMoveAvailable(HexPlayer);
  const bool computer = IsMoveAvailable(HexComputer);
  // A side without a move is skipped and the other plays again. The two checks cannot bounce the
  // turn back, because at least one side can move here.
  if (player || computer) {
    if (State == HexComputer && !computer) State = HexPlayer;
    if (State == HexPlayer && !player) State = HexComputer;
    return;
  }
  isActivated = 0;
  const int mine = CountScore(HexPlayer), theirs = CountScore(HexComputer);
  pending = mine > theirs ? TMiniGameEvent::Won : mine < theirs ? TMiniGameEvent::Lost : TMiniGameEvent::Tie;
}

void THexColorsModel::SetHover(int r, int c) {
  if (!GetHex(r, c)) r = c = -1;
  // The cached region is valid while the board is unchanged, so code that recolours hexes must
  // reset hoverR and hoverC to -1.
  if (r == hoverR && c == hoverC) return;
  hoverR = r;
  hoverC = c;
  hoverGroup = r < 0 ? std::vector<THexTile*>{} : MarkGroup(r, c, HexPlayer);
}

bool THexColorsModel::Click(int r, int c) {
  if (!isActivated || State != HexPlayer) return false;
  SetHover(r, c);
  if (hoverGroup.empty()) return false;
  ChangeGroup(hoverGroup, HexPlayer);
  // The region under the mouse is looked up afresh on the next hover.
  hoverR = hoverC = -1;
  SwitchPlayers();
  return true;
}

TMiniGameEvent THexColorsModel::Update() {
  computerMoved = false;
  // One capture at most per call. If the player then has no move, State stays with the computer
  // and the next Update captures again.
  if (isActivated && State == HexComputer) {
    auto best = ComputerChoice();
    if (!best.empty()) {
      ChangeGroup(best, HexComputer);
      computerMoved = true;
      hoverR = hoverC = -1;
      hoverGroup.clear();
      SwitchPlayers();
    }
  }
  for (auto& row : Hexes) {
    for (auto& h : row) h.dHoverA = 0;
  }
  if (isActivated && State == HexPlayer) {
    for (THexTile* h : hoverGroup) h->dHoverA = 1;
  }
  for (auto& row : Hexes) {
    for (auto& h : row) {
      h.HoverA = MoveTowards(h.HoverA, h.dHoverA, 0.05f, -1);
      h.ChangeA = MoveTowards(h.ChangeA, 0, 0.05f, -1);
    }
  }
  // Handing over the result clears it, so a finished game is reported once.
  const TMiniGameEvent e = pending;
  pending = TMiniGameEvent::None;
  return e;
}

// Columns are 45 apart and rows 54, with odd columns half a row lower: hex (2, 3) is centred at
// (135, 135), since 2 * 54 + 27 = 135.
void THexColorsModel::HexCenter(int r, int c, int& x, int& y) {
  x = c * 45;
  y = r * 54 + (c % 2 == 1 ? 27 : 0);
}

bool THexColorsModel::HexAt(float px, float py, int& r, int& c) {
  bool found = false;
  for (int i = 0; i < HexRows; ++i) {
    for (int j = 0; j < HexCols; ++j) {
      int x, y;
      HexCenter(i, j, x, y);
      // A cheap box test, slightly larger than the hexagon, avoids building the vertex lists for
      // distant hexes.
      if (px < x - 31 || px > x + 31 || py < y - 28 || py > y + 28) continue;
      const std::vector<float> xs = {x - 15.0f, x + 15.0f, x + 30.0f, x + 16.0f, x - 16.0f, x - 30.0f};
      const std::vector<float> ys = {y - 27.0f, y - 27.0f, y + 0.0f, y + 27.0f, y + 27.0f, y + 0.0f};
      // The scan goes on after a hit, so where neighbouring outlines overlap by a sliver the later
      // hex wins. Without a hit, r and c keep their old values.
      if (PointInPolygon(px, py, xs, ys)) r = i, c = j, found = true;
    }
  }
  return found;
}
