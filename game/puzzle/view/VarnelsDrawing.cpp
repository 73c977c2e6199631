// Drawing of the puzzle: tiles (revealed, dotted, hidden, mistaken), their covers, clue
// numbers with their done crosses and the hovered clue lines' backgrounds.
#include <cmath>

#include "engine/core/assets/Images.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsCovers.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"
#include "platform/Draw.h"
#include "platform/Graphics.h"

// Draws the tiles, their covers and the clue lines straight into the platform's one shared draw
// state. A tile's look is chosen from isUncovered, isColor and isX, and its covers are drawn by a
// separate call, DrawCovers, after which nothing of the tile itself is repeated. A clue line draws
// its hover background, then its numbers, and each number draws its own covers within its scale
// and alpha. Because the state is shared, steps put back what they change, by hand or with
// DrawStateGuard. Colour is often left changed, so a step sets the colour it needs before it
// draws.
TAppImagePtr TVarnelsNumber::NumberBackImages[2];
std::array<std::array<TAppImagePtr, 2>, 6> TVarnelsNumberCover_Done::CrossImages;

namespace {

// Restores the whole draw state when a drawing step returns.
struct DrawStateGuard {
  // This is a copy of the state, not a reference, so the destructor can write the old values back
  // on every return path.
  plat::DrawState saved = plat::GetDrawState();
  ~DrawStateGuard() { plat::GetDrawState() = saved; }
};

// A null colour leaves the current draw colour in force.
void SetRGB(const TRGBPtr& rgb) {
  if (rgb) plat::SetColor(rgb->r, rgb->g, rgb->b);
}

// Cover drawing starts from white, alpha blend, no rotation, unit scale, no shape handle.
void CoverDrawState(float alpha) {
  // These values replace the caller's instead of multiplying them, so a cover drawn this way does
  // not follow an outer fade or scale. The callers hold a DrawStateGuard to get the old values
  // back.
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetHandle(0, 0);
  plat::SetAlpha(alpha);
}

// A pulse of 0 gives 0, 0.5 gives about 0.71 and 1 gives 1.
float PulseSine() { return static_cast<float>(SinDeg(90.0 * TVarnelsTileCover::TileCoverPulse)); }

// The hover rectangle of the hover and line covers.
void DrawHoverRect(const TVarnelsTile* tile) {
  if (!tile) return;
  DrawStateGuard guard;
  // The alpha is 0.05 at pulse 0 and 0.10 at pulse 1. Black has to be set after this call, which
  // sets white.
  CoverDrawState(0.05f + 0.05f * PulseSine());
  plat::SetColor(0, 0, 0);
  const float w = static_cast<float>(tile->Width());
  plat::DrawRect(tile->x, tile->y, w, w);
}

// The mistake X at three quarters of the tile, centred, at half alpha times alphaScale.
void DrawXMark(const TVarnelsTile& tile, float alphaScale) {
  plat::DrawState& ds = plat::GetDrawState();
  const float a0 = ds.alpha, sx = ds.scaleX, sy = ds.scaleY;
  ds.alpha = a0 * alphaScale * 0.5f;
  ds.scaleX = sx * 0.75f;
  ds.scaleY = sy * 0.75f;
  plat::SetColor(255, 255, 255);
  // Half of the quarter that the scale takes off goes on each side: a 64 pixel tile gives an inset
  // of 8 and leaves 48 for the mark.
  const float inset = static_cast<float>(tile.Width()) * 0.25f * 0.5f;
  DrawAppImage(tile.ImageX, tile.x + inset, tile.y + inset);
  ds.alpha = a0;
  ds.scaleX = sx;
  ds.scaleY = sy;
}

} // namespace

// ---------------------------------------------------------------- tiles

void TVarnelsTile::SetMyColor() const { SetRGB(GetVarnelsRGB(ColorIndex)); }

void TVarnelsTile::DrawCovers() {
  // The tutorial's drawing comes before the covers, so they lie over it.
  if (const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic()) logic->Host().DrawTutorialTileLighter(*this);
  // Two passes keep the hold covers on top of the others, whatever their order in the list.
  for (const auto& cover : Covers)
    if (!cover->isHoldCover()) cover->Draw();
  for (const auto& cover : Covers)
    if (cover->isHoldCover()) cover->Draw();
}

void TVarnelsTile::DrawDot(int red, int green, int blue) {
  plat::DrawState& ds = plat::GetDrawState();
  const float a0 = ds.alpha;
  // Background and dot share this alpha, so they fade together with the empty marks. Only the
  // alpha is put back; the colour stays at the dot's.
  ds.alpha = a0 * TilesEmptyAlpha;
  plat::SetColor(255, 255, 255);
  DrawAppImage(ImageDotBack, x, y);
  plat::SetColor(red, green, blue);
  DrawAppImage(ImageDot, x, y);
  ds.alpha = a0;
}

void TVarnelsTile::DrawTile() {
  const TRGBPtr rgb = GetVarnelsRGB(ColorIndex);
  const TVarnelsLevelPtr level = GetCurrentVarnelsLevel();
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  // The level is asked with the tile's index plus one. Without a level or logic the tile is drawn
  // in full colour, never as a dot.
  const bool asDot = level && logic && !level->isColorIndexCurrentColor(ColorIndex + 1) &&
                     logic->Host().isDrawDotsInsteadOfColors();
  const int red = rgb ? rgb->r : 255, green = rgb ? rgb->g : 255, blue = rgb ? rgb->b : 255;
  if (asDot && TilesEmptyAlpha >= 1.0f) {
    DrawDot(red, green, blue);
    return;
  }
  plat::DrawState& ds = plat::GetDrawState();
  if (asDot) {
    // The win fade: the dots cross-fade into coloured tiles.
    const float a0 = ds.alpha;
    // DrawDot multiplies by TilesEmptyAlpha once more, so the dot fades by its square: at 0.5 the
    // dot has alpha 0.25 and the coloured tile 0.5.
    ds.alpha = TilesEmptyAlpha;
    DrawDot(red, green, blue);
    ds.alpha = 1.0f - TilesEmptyAlpha;
    plat::SetColor(red, green, blue);
    DrawAppImage(ImageTile, x, y);
    ds.alpha = a0;
    plat::SetColor(255, 255, 255);
    return;
  }
  plat::SetColor(red, green, blue);
  DrawAppImage(ImageTile, x, y);
  // The cover image goes on in white, so it keeps its own colours over the tinted tile.
  plat::SetColor(255, 255, 255);
  DrawAppImage(ImageTileCover, x, y);
}

void TVarnelsTile::DrawX() { DrawXMark(*this, TilesEmptyAlpha); }

void TVarnelsTile::DrawEmpty() {
  plat::DrawState& ds = plat::GetDrawState();
  const float a0 = ds.alpha;
  ds.alpha = a0 * TilesEmptyAlpha;
  plat::SetColor(255, 255, 255);
  DrawAppImage(ImageEmpty, x, y);
  ds.alpha = a0;
}

// Makes the same choices as DrawMyImages, but the dot, the X and the empty image ignore
// TilesEmptyAlpha. A coloured tile still goes through DrawTile, which may use it.
void TVarnelsTile::DrawMyImages2() {
  plat::SetColor(255, 255, 255);
  if (isUncovered) {
    if (isColor()) {
      DrawTile();
    } else {
      DrawAppImage(ImageDot, x, y);
    }
    if (isX) DrawXMark(*this, 1.0f);
    return;
  }
  DrawAppImage(ImageEmpty, x, y);
}

void TVarnelsTile::DrawMyImages() {
  if (!isUncovered) {
    DrawEmpty();
    return;
  }
  if (isColor()) {
    DrawTile();
  } else {
    DrawDot(255, 255, 255);
  }
  // The X comes last so that it lies over the tile or dot, and it fades with TilesEmptyAlpha.
  if (isX) DrawX();
}

void TVarnelsTile::Draw() {
  if (!isEnabled) return;
  DrawMyImages();
  // The mark is an extra red square over the finished tile; a disabled tile has returned before
  // this and shows neither.
  if (!isMarked) return;
  plat::DrawState& ds = plat::GetDrawState();
  plat::SetColor(255, 0, 0);
  ds.alpha = 0.5f;
  ds.blend = plat::BlendMode::Light;
  const float w = static_cast<float>(Width());
  plat::DrawRect(x, y, w, w);
  ds.alpha = 1.0f;
  ds.blend = plat::BlendMode::Alpha;
  plat::SetColor(255, 255, 255);
}

// ---------------------------------------------------------------- tile covers

void TVarnelsTileCover::OnDraw() {
  if (!Tile) return;
  DrawStateGuard guard;
  // The white square has alpha 0.15 at pulse 0 and 0.25 at pulse 1.
  CoverDrawState(0.15f + 0.1f * PulseSine());
  const float w = static_cast<float>(Tile->Width());
  plat::DrawRect(Tile->x, Tile->y, w, w);
}

void TVarnelsTileCover_Over::OnDraw() { DrawHoverRect(Tile); }
void TVarnelsTileCover_OverLine::OnDraw() { DrawHoverRect(Tile); }

void TVarnelsTileCover_Hold::OnDraw() {
  if (!Tile) return;
  DrawStateGuard guard;
  CoverDrawState(1.0f);
  const float x = Tile->x, y = Tile->y;
  const float w = static_cast<float>(Tile->Width());
  const int type = GetVarnelsHoldType();
  if (type == VarnelsHand) {
    // Without a level the frame keeps the white set by CoverDrawState.
    if (const TVarnelsLevelPtr level = GetCurrentVarnelsLevel()) level->SetColorToCurrent();
    plat::DrawRect(x, y, w, 3);
    plat::DrawRect(x, y, 4, w);
    plat::DrawRect(x + w - 3, y, 3, w);
    plat::DrawRect(x, y + w - 4, w, 3);
    // Back to white, so that the frame's colour does not tint the number. The hammer has no frame
    // and a red number instead.
    plat::SetColor(255, 255, 255);
  } else if (type == VarnelsHammer) {
    plat::SetColor(255, 0, 0);
  }
  // The division is in whole numbers, so a 33 pixel tile gives an offset of 16.
  const float half = static_cast<float>(Tile->Width() / 2);
  DrawAppImage(GetVarnelsNumberImage(0, Tile->HoldNumber, -1), x + half, y + half);
}

void TVarnelsTileCover_Action::OnDraw() {
  if (!Tile) return;
  DrawStateGuard guard;
  plat::SetColor(255, 255, 255);
  // The empty image lies over the tile and thins out as Per grows, at 0.25 to alpha 0.75, which
  // uncovers the tile gradually.
  plat::SetAlpha(1.0f - Per);
  DrawAppImage(Tile->ImageEmpty, Tile->x, Tile->y);
}

// ---------------------------------------------------------------- clue numbers

void TVarnelsNumberCover_Done::Setup(const std::string& prefix, int lazy) {
  for (int s = 0; s < NumberSizesCount; ++s) {
    for (int v = 0; v < 2; ++v) {
      // Size 2 with variant 1 and the prefix "Cross" reads "Cross-2-1.png". CrossImages has six
      // rows, so NumberSizesCount must not exceed six.
      const std::string url = prefix + "-" + std::to_string(s) + "-" + std::to_string(v) + ".png";
      TAppImagePtr image = LoadAppImage(url, 2, lazy);
      MidHandleAppImage(image);
      CrossImages[static_cast<size_t>(s)][static_cast<size_t>(v)] = image;
    }
  }
}

void TVarnelsNumberCover_Done::OnDraw() {
  // A size outside the table draws no cross, which keeps the index below within bounds.
  if (!Number || Number->CurrSize < 0 || Number->CurrSize >= NumberSizesCount) return;
  plat::SetColor(255, 0, 0);
  // NumIndex 9 still takes variant 0, and 10 takes variant 1.
  const auto& image = CrossImages[static_cast<size_t>(Number->CurrSize)][Number->NumIndex > 9 ? 1 : 0];
  DrawAppImage(image, static_cast<float>(Number->x), static_cast<float>(Number->y));
}

void TVarnelsNumber::Draw() {
  UpdateAlpha();
  plat::DrawState& ds = plat::GetDrawState();
  const float a0 = ds.alpha, sx = ds.scaleX, sy = ds.scaleY, rotation = ds.rotation;
  plat::SetColor(255, 255, 255);
  // Scale and alpha multiply the caller's values, while the rotation replaces the caller's.
  ds.scaleX = Scale * sx;
  ds.scaleY = Scale * sy;
  ds.rotation = Rotation;
  ds.blend = plat::BlendMode::Alpha;
  ds.alpha = Alpha * a0;
  const float px = static_cast<float>(x), py = static_cast<float>(y);
  DrawAppImage(Image, px, py);
  // A second pass of the same image in light blend, at 0.3 of its alpha: with Alpha 1 and an outer
  // alpha of 0.5 it is drawn at 0.15. Blend and alpha are then reset for the covers.
  if (isDark()) {
    ds.blend = plat::BlendMode::Light;
    ds.alpha = Alpha * a0 * 0.3f;
    DrawAppImage(Image, px, py);
    ds.blend = plat::BlendMode::Alpha;
    ds.alpha = Alpha * a0;
  }
  for (const auto& cover : Covers) {
    cover->Update();
    cover->Draw();
  }
  // This runs after the image is drawn, so the new target cannot affect the current drawing.
  // Nothing here sets dAlpha back if the line is no longer uncovered.
  if (isHorizontal ? IsVarnelsRowUncovered(rc, ColorInd) : IsVarnelsColumnUncovered(rc, ColorInd)) {
    dAlpha = GetNumberAlphaWhenAllDone();
  }
  ds.scaleX = sx;
  ds.scaleY = sy;
  ds.rotation = rotation;
  ds.alpha = a0;
}

void TVarnelsNumberLine::DrawColumnBack() {
  const TVarnelsLevelPtr level = GetCurrentVarnelsLevel();
  const TVarnelsTilePtr first = level ? level->TileAt(0, 0, rc) : nullptr;
  if (!first) return;
  // The top clue background's vertical scale: its image is 128 pixels high.
  const float w = static_cast<float>(level->GetCurrTileSize());
  // With clues 96 high and tiles of 32 the scale is (96 + 32) / 128 = 1, so the background spans
  // the clues and one tile. The tile size itself is the scale across the column.
  const float backScale = (static_cast<float>(level->NumbersHeight()) + w) / 128.0f;
  plat::SetScale(w, backScale);
  DrawAppImage(TVarnelsNumber::NumberBackImages[0], first->x, first->y);
}

void TVarnelsNumberLine::DrawRowBack() {
  const TVarnelsLevelPtr level = GetCurrentVarnelsLevel();
  const TVarnelsTilePtr first = level ? level->TileAt(0, rc, 0) : nullptr;
  if (!first) return;
  // The left clue background's horizontal scale: its image is 128 pixels wide.
  const float w = static_cast<float>(level->GetCurrTileSize());
  const float backScale = (static_cast<float>(level->NumbersWidth()) + w) / 128.0f;
  plat::SetScale(backScale, w);
  DrawAppImage(TVarnelsNumber::NumberBackImages[1], first->x, first->y);
}

void TVarnelsNumberLine::DrawBack() {
  if (!isHover) return;
  // The guard also covers the row and column helpers, which set the scale and leave it set.
  DrawStateGuard guard;
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(0.2f);
  plat::SetBlend(plat::BlendMode::Light);
  if (isHorizontal) {
    DrawRowBack();
  } else {
    DrawColumnBack();
  }
}

void TVarnelsNumberLine::Draw() {
  // The background goes first so that the numbers lie over it.
  DrawBack();
  for (const auto& n : Numbers) n->Draw();
}
