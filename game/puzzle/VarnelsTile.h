// One cell of one colour layer of a puzzle level: its data and one-line save form, the two
// rules (the hand claims the cell has the layer's colour, the hammer claims it has not), its
// covers and its drawing.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TAppImage;
class TVarnelsTile;
class TVarnelsTileCover;
using TAppImagePtr = std::shared_ptr<TAppImage>;
using TVarnelsTilePtr = std::shared_ptr<TVarnelsTile>;
using TVarnelsTileCoverPtr = std::shared_ptr<TVarnelsTileCover>;

constexpr int HoldTolerance = 2;  // hit-test tolerance in pixels

// Scales the alpha of empty, dot and X images; written each frame by the tile displayer.
extern float TilesEmptyAlpha;

class TVarnelsTile {
 public:
  int ColorIndex = -1;  // palette index when the cell belongs to this layer, else -1
  int isDot = 0;        // stored and restored only
  TAppImagePtr ImageDot, ImageDotBack, ImageTile, ImageX, ImageEmpty, ImageTileCover;
  float x = 0, y = 0;   // top-left corner on screen
  int r = 0, c = 0;
  int Size = 0;         // tile size index
  int isEnabled = 1;
  int isUncovered = 0;  // resolved in this layer
  int isX = 0;          // a mistake was made here
  int isMarked = 0;     // red highlight; cleared every frame
  int HoldNumber = 0;   // 1-based position in the current hold, 0 when not held
  std::vector<TVarnelsTileCoverPtr> Covers;
  int SpecialCoversCounter = 0;  // action covers counted in the last update

  // "ColorIndex|isUncovered|isX|isDot".
  std::string Save() const;
  // Reads the four "|"-separated ints of Save; a missing one keeps its field, a token that is
  // no number reads as 0.
  void Load(std::string_view text);
  // Frees and drops the covers.
  void Free();

  // Frees and drops its covers, then one new cover of each prototype's class, given this tile.
  void InitCovers(const std::vector<TVarnelsTileCoverPtr>& prototypes);
  void AddCover(const TVarnelsTileCoverPtr& cover);
  // Drops the cover from the list (a finished action cover).
  void RemoveCover(const TVarnelsTileCover* cover);
  // Each cover: counts its isSpecialTileCover, then updates.
  void UpdateCovers();
  // When enabled: SpecialCoversCounter = 0, then UpdateCovers.
  void Update();
  // The tutorial light, then every cover but the hold covers, then the hold covers.
  void DrawCovers();

  void DrawTile();
  void DrawDot(int red, int green, int blue);
  void DrawX();
  void DrawEmpty();
  // The variant of the lose animation: without the empty marks' fade.
  void DrawMyImages2();
  void DrawMyImages();
  void Draw();
  // Drawing colour = its palette colour.
  void SetMyColor() const;

  void SetPosition(float px, float py) {
    x = px;
    y = py;
  }
  // W: the pixel size of the current level's tiles.
  int Width() const;
  int GetW() const { return Width(); }
  int GetH() const { return Width(); }
  void GetImage_Tile();
  void GetImage_Dot();
  void GetImage_X();
  void GetImage_Empty();
  int GetX() const;
  int GetY() const;
  void Disable() { isEnabled = 0; }
  void Enable() { isEnabled = 1; }
  // It has an action cover.
  int isACoverAnimating() const;
  int isColor() const { return ColorIndex >= 0 ? 1 : 0; }
  // The hit box with its tolerance: x - T <= px <= x + W + 2T, the same for y.
  int isOver(int px, int py) const;
  // The tile itself: x <= px < x + W, the same for y.
  int isInside(int px, int py) const;
  int isHolded() const;
  int isDone() const { return isUncovered; }
  // The images of the current sets and size, then OnPrepare.
  void Prepare();
  void ClearProperly() { isUncovered = 1; }
  // Hides every cover.
  void ClearCovers();
  // The hand with order 1 (an arriving hint).
  void ClearProperlyNice() { Show(1); }
  // The rules: 1 success, 0 failure or mistake. n is the order in the hold (start delay).
  int Show(int n);
  int Brake(int n);
  // Every cover prepares (hides itself).
  void OnPrepare();
  void OnMouseEnter();
  void OnMouseLeave();
  void OnMouseHover();
};
