// Covers: small objects laid over one tile or one clue number. They draw the hover and drag
// highlights, the finished-clue cross and the one-shot animations of a hand or hammer action.
#pragma once
#include <array>
#include <memory>
#include <string>

class TAppImage;
class TVarnelsTile;
class TVarnelsNumber;
using TAppImagePtr = std::shared_ptr<TAppImage>;

class TVarnelsCover {
 public:
  virtual ~TVarnelsCover() = default;
  int isVisible = 0;

  virtual void Free() {}
  virtual void Check() {}
  virtual void OnUpdate() {}
  virtual void OnDraw() {}
  virtual void OnInit() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseLeave() {}
  virtual void OnMouseHover() {}
  virtual void OnPrepare() { isVisible = 0; }
  void Draw() {
    if (isVisible) OnDraw();
  }
  void Update() { OnUpdate(); }
};

class TVarnelsTileCover;
using TVarnelsTileCoverPtr = std::shared_ptr<TVarnelsTileCover>;

// A cover of one tile. The tile owns its covers; the cover points back to it.
class TVarnelsTileCover : public TVarnelsCover {
 public:
  TVarnelsTile* Tile = nullptr;

  // A pulse shared by all highlights, 0 to 1 and back.
  static float TileCoverPulse;
  static float TileCoverPulseTarget;
  // Once per play frame: flip the target when reached, then move towards it by 0.02 x FrameDelta.
  static void UpdateTileCoverA();

  void Free() override {
    Tile = nullptr;
    OnFree();
  }
  // A white pulse rectangle over the tile.
  void OnDraw() override;
  void SetTile(TVarnelsTile* tile) { Tile = tile; }
  virtual void OnFree() {}
  // 1 for the covers of a hand or hammer action.
  virtual int isSpecialTileCover() const { return 0; }
  // Hold covers are drawn after every other cover of the tile.
  virtual int isHoldCover() const { return 0; }
  // A new cover of the same class (covers are made from prototypes).
  virtual TVarnelsTileCoverPtr NewInstance() const = 0;
};

// Hover highlight: visible when nothing is held and the hovered tile is its tile.
class TVarnelsTileCover_Over : public TVarnelsTileCover {
 public:
  void OnUpdate() override;
  void OnDraw() override;
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Over>(); }
};

// Line highlight: visible along the hovered tile's row and column, except on the hovered
// tile itself and on resolved coloured tiles.
class TVarnelsTileCover_OverLine : public TVarnelsTileCover {
 public:
  void OnUpdate() override;
  void OnDraw() override;
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_OverLine>(); }
};

// Hold frame and order number: visible while its tile is held.
class TVarnelsTileCover_Hold : public TVarnelsTileCover {
 public:
  void OnUpdate() override;
  void OnDraw() override;
  int isHoldCover() const override { return 1; }
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Hold>(); }
};

// The timed fade of the hidden look after a hand or hammer action; it removes itself from
// its tile when done.
class TVarnelsTileCover_Action : public TVarnelsTileCover {
 public:
  int WaitTime = 0;     // ms time at which it starts
  float Per = 0.0f;     // progress 0..1
  float pSpeed = 0.1f;  // progress per frame

  void OnUpdate() override;
  // The tile's empty image at alpha 1 - Per.
  void OnDraw() override;
  int isSpecialTileCover() const override { return 1; }
  virtual void OnFinish() {}
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Action>(); }
};

class TVarnelsTileCover_Show_OK : public TVarnelsTileCover_Action {
 public:
  void OnDraw1() { OnDraw(); }
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Show_OK>(); }
};
class TVarnelsTileCover_Show_X : public TVarnelsTileCover_Action {
 public:
  void OnDraw1() { OnDraw(); }
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Show_X>(); }
};
class TVarnelsTileCover_Brake_OK : public TVarnelsTileCover_Action {
 public:
  void OnDraw1() {}
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Brake_OK>(); }
};
class TVarnelsTileCover_Brake_X : public TVarnelsTileCover_Action {
 public:
  void OnDraw1() {}
  TVarnelsTileCoverPtr NewInstance() const override { return std::make_shared<TVarnelsTileCover_Brake_X>(); }
};

class TVarnelsNumberCover;
using TVarnelsNumberCoverPtr = std::shared_ptr<TVarnelsNumberCover>;

// A cover of one clue number.
class TVarnelsNumberCover : public TVarnelsCover {
 public:
  TVarnelsNumber* Number = nullptr;

  void Free() override {
    Number = nullptr;
    OnFree();
  }
  virtual void OnFree() {}
  void SetNumber(TVarnelsNumber* number) { Number = number; }
  virtual TVarnelsNumberCoverPtr NewInstance() const = 0;
};

// The red cross over a done clue; it also lowers the clue's alpha.
class TVarnelsNumberCover_Done : public TVarnelsNumberCover {
 public:
  // [number size 0-5][0 one digit, 1 two digits].
  static std::array<std::array<TAppImagePtr, 2>, 6> CrossImages;
  // prefix + "-" + size + "-0.png" and "-1.png" for every number size, centred.
  static void Setup(const std::string& prefix, int lazy);

  void OnUpdate() override;
  void OnDraw() override;
  TVarnelsNumberCoverPtr NewInstance() const override { return std::make_shared<TVarnelsNumberCover_Done>(); }
};

// An empty class of the puzzle's class tree.
class TVarnelsColor {};

// Action covers, visible, starting delayMs from now, added to the tile's covers.
void AddShowOKCover(TVarnelsTile& tile, int delayMs);
void AddShowXCover(TVarnelsTile& tile, int delayMs);
void AddBrakeOKCover(TVarnelsTile& tile, int delayMs);
void AddBrakeXCover(TVarnelsTile& tile, int delayMs);
