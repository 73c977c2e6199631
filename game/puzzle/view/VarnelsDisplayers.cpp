// The tile and clue displayers of the play screen.
#include "game/puzzle/view/VarnelsDisplayers.h"

#include "engine/core/assets/Images.h"
#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "platform/Graphics.h"

// Shared by all tile displayers: [0] holds the dots for the hand, [1] the hammers, each by tile
// size index. The 7 must not fall below TileSizesCount, because OnSetup fills that many.
std::array<std::array<TAppImagePtr, 7>, 2> TDisplayer_Tiles::MouseToolIcons;

// ---------------------------------------------------------------- tiles

void TDisplayer_Tiles::OnSetup() {
  NoImage = LoadAppImage(BaseFolder + "MainGame/Panel/no.png");
  for (int n = 0; n < TileSizesCount; ++n) {
    MouseToolIcons[0][static_cast<size_t>(n)] =
        LoadAppImage(BaseFolder + "MainGame/GameElements/ColorDot-" + std::to_string(n) + ".png");
    MouseToolIcons[1][static_cast<size_t>(n)] =
        LoadAppImage(BaseFolder + "MainGame/GameElements/Hammer-" + std::to_string(n) + ".png");
  }
}

// Sets the current value as well as the target, so a fade left over from the last level does not
// run on.
void TDisplayer_Tiles::OnPrepare() {
  TilesEmptyAlpha = 1;
  dEmptyAlpha = 1;
  EmptyAlpha = 1;
}

// To fade the marks, change dEmptyAlpha: TilesEmptyAlpha is overwritten here at every update.
void TDisplayer_Tiles::OnUpdate() {
  EmptyAlpha = MoveTowards(EmptyAlpha, dEmptyAlpha, 0.05f, -1);
  TilesEmptyAlpha = EmptyAlpha;
}

void TDisplayer_Tiles::DrawTile(int r, int c) {
  if (!Level) return;
  // A cell whose colour is revealed shows it in every layer.
  const int revealed = Level->isTileColored(r, c);
  // A negative result means not revealed, and the tile of the current layer is drawn instead.
  const TVarnelsTilePtr tile = Level->TileAt(revealed >= 0 ? revealed : Level->CurrColor, r, c);
  if (tile) tile->Draw();
}

void TDisplayer_Tiles::DrawTiles() {
  if (!Level) return;
  for (int r = 0; r < Level->Rows; ++r)
    for (int c = 0; c < Level->Cols; ++c) DrawTile(r, c);
}

// Takes the covers from the current layer only, even where DrawTile shows a revealed cell's tile
// from another layer.
void TDisplayer_Tiles::DrawCovers() {
  if (!Level || Level->CurrColor < 0 || static_cast<size_t>(Level->CurrColor) >= Level->Tile.size()) return;
  for (const auto& row : Level->Tile[static_cast<size_t>(Level->CurrColor)])
    for (const auto& t : row) t->DrawCovers();
}

void TDisplayer_Tiles::DrawMouseIcon() {
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  // The tool icon shows only while nothing is held and a tile is under the mouse.
  if (!logic || !Level || logic->isHolded != 0 || !logic->Over) return;
  const int size = Level->CurrTileSize;
  if (size < 0 || size >= TileSizesCount) return;
  plat::DrawState& ds = plat::GetDrawState();
  // The setters below change the shared draw state, so it is copied here and put back at the end;
  // otherwise the tint would carry over to whatever is drawn next.
  const plat::DrawState saved = ds;
  plat::SetColor(255, 255, 255);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
  const TVarnelsTile& over = *logic->Over;
  if (logic->CurrHand == VarnelsHand) {
    // Only the hand's dot takes the current colour; the hammer is drawn with the white set above.
    Level->SetColorToCurrent();
    DrawAppImage(MouseToolIcons[0][static_cast<size_t>(size)], over.x, over.y);
  } else {
    DrawAppImage(MouseToolIcons[1][static_cast<size_t>(size)], over.x, over.y);
  }
  ds = saved;
}

void TDisplayer_Tiles::OnDraw() {
  if (!Level) return;
  DrawTiles();
  // Runs after all tiles are drawn, so a cover that reaches beyond its cell is not painted over by
  // a neighbour.
  DrawCovers();
  if (IsAnyVarnelsTileHeld()) {
    plat::DrawState& ds = plat::GetDrawState();
    const plat::DrawState saved = ds;
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    DrawAppImage(NoImage, Level->CurrX - 68, Level->CurrY - 68);
    ds = saved;
  }
  DrawMouseIcon();
}

// ---------------------------------------------------------------- numbers

void TDisplayer_Numbers::OnPrepare() {
  // Target and current value both start at 0, so RGB.a stays there until dAlpha is raised;
  // OnUpdate then moves it in steps.
  dAlpha = 0;
  RGB.a = 0;
  Alpha = 0;
}

void TDisplayer_Numbers::OnUpdate() { RGB.a = MoveTowards(RGB.a, dAlpha, 0.05f, -1); }

void TDisplayer_Numbers::OnDraw() {
  if (!Level) return;
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  // While a hold runs, its first tile decides which clue lines are highlighted, and the tile under
  // the mouse counts only without one. Dragging from column 3 to column 6 keeps column 3 lit.
  const TVarnelsTilePtr start = logic ? logic->HoldStart : nullptr;
  const TVarnelsTilePtr over = logic ? logic->Over : nullptr;
  const int L = Level->CurrColor;
  // The layer must exist in both clue tables, as both are indexed with it below.
  if (L < 0 || static_cast<size_t>(L) >= Level->TopNumbers.size() || static_cast<size_t>(L) >= Level->LeftNumbers.size())
    return;
  for (const auto& line : Level->TopNumbers[static_cast<size_t>(L)]) {
    if (!line) continue;
    // Written for every line at each draw, which also clears the highlight of the line the mouse
    // has left. rc is a column here and a row in the loop below.
    line->isHover = start ? start->c == line->rc : (over && over->c == line->rc);
    line->Draw();
  }
  for (const auto& line : Level->LeftNumbers[static_cast<size_t>(L)]) {
    if (!line) continue;
    line->isHover = start ? start->r == line->rc : (over && over->r == line->rc);
    line->Draw();
  }
}

void RegisterVarnelsDisplayerClasses() {
  RegisterClass<TDisplayer_Tiles, TGameObject>()
      .Field("dEmptyAlpha", &TDisplayer_Tiles::dEmptyAlpha)
      .Field("EmptyAlpha", &TDisplayer_Tiles::EmptyAlpha);
  // Only the target is registered; RGB.a follows it in OnUpdate.
  RegisterClass<TDisplayer_Numbers, TGameObject>().Field("dAlpha", &TDisplayer_Numbers::dAlpha);
}
