// The play screen's objects around the grid: colour, tool, info, stars and holder panels, flying
// hints, flying coins and the tile animations of the start and of a loss. They reach the play
// screen through TPlayScreenLink.
#pragma once
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "game/puzzle/VarnelsTile.h"

class TAppImage;
class TParticleSystemEmitter;
class TUILabel;
class TVarnelsLevel;
class TVarnelsLogic;
using TAppImagePtr = std::shared_ptr<TAppImage>;

// Play screen states; only GAME takes puzzle input.
constexpr int PLAY_BEGIN = 0;
constexpr int PLAY_GAME = 1;
constexpr int PLAY_LOSE = 2;
constexpr int PLAY_WIN = 3;
constexpr int PLAY_HINT = 4;

// What the panels ask of the play screen.
class TPlayScreenLink {
 public:
  virtual ~TPlayScreenLink() = default;
  virtual int GetState() const = 0;
  virtual void SetGameState(int s) = 0;
  virtual int isColorChangingLocked() const = 0;
  virtual TVarnelsLogic* GetLogic() const = 0;
  virtual std::shared_ptr<TVarnelsLevel> GetLevel() const = 0;
  // The emitter of the hints' sparks; null when the screen has none.
  virtual TParticleSystemEmitter* GetParticles() const = 0;
  // Where flying hints start (the hint counter's screen position).
  virtual void GetHintStart(float& px, float& py) const = 0;
  // The profile's tutorial level, stage and level (0 without a profile).
  virtual int TutorialLevel() const = 0;
  virtual int ProfileStage() const = 0;
  virtual int ProfileLevel() const = 0;
  // The tutorial refuses colour changes, or allows them again.
  virtual void LockColorChanging() {}
  virtual void UnLockColorChanging() {}
};
// The play screen, while it exists (not owned).
extern TPlayScreenLink* PlayScreenLink;

class TColorButton;

class TColorsPanel : public TGameObject {
  APP_CLASS(TColorsPanel)

 public:
  std::array<std::shared_ptr<TColorButton>, 4> ColorPanels;
  int AreAllColorsDone = 0;

  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  // The first unfinished layer from button a on becomes current (the scan wraps).
  void SwitchNextColor(int a);
};

class TColorButton : public TGameObject {
  APP_CLASS(TColorButton)

 public:
  std::shared_ptr<TGameObject> ImageColor, ImageGear, ImageRed, ImageStandard, ImageTick, ImageLock, ImageHover;
  int InLevelIndex = 0;  // the layer it stands for
  int HasColor = 0;      // the level has that layer
  float OverA = 0, dOverA = 0;
  int State_Done = 0, State_Current = 0;

  void OnDraw() override;
  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  void OnRegisterFields() override { RegisterField("InLevelIndex"); }
  void UpdateState();
  void UpdateHover();
  int iAmCurrent() const;
  int iAmDone() const;
  int iAmAvailable() const { return HasColor && !iAmDone() ? 1 : 0; }
  int isHammer() const;
  // The pointer is over the button in this frame.
  int isPointerOver() const;
};

class THandTool : public TGameObject {
  APP_CLASS(THandTool)

 public:
  std::shared_ptr<TGameObject> Picked, Hover;
  int ToolIndex = 0;  // 0 hand, 1 hammer

  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  int isNoAction() const;
};
class THand : public THandTool {
  APP_CLASS(THand)
};
class THammer : public THandTool {
  APP_CLASS(THammer)
};

class TToolsPanel : public TGameObject {
  APP_CLASS(TToolsPanel)

 public:
  std::array<std::shared_ptr<THandTool>, 2> Tools;
  void OnSetup() override;
};

class TInfoPanel : public TGameObject {
  APP_CLASS(TInfoPanel)

 public:
  std::shared_ptr<TUILabel> LevelLabel, MistakesLabel;
  int CurrMistakes = 0;

  void OnUpdate() override;
  void OnSetup() override;
  void OnPrepare() override;
  std::string GetMistakesString() const;
};

class TGameStar : public TGameObject {
  APP_CLASS(TGameStar)

 public:
  int isDropping = 0;
  float ax = 0, ay = 1.0f;

  void OnUpdate() override;
  void OnPrepare() override;
  void Drop();
  void Show();
};

class TStarsPanel : public TGameObject {
  APP_CLASS(TStarsPanel)

 public:
  std::array<std::shared_ptr<TGameStar>, 3> Stars;

  void OnSetup() override;
  void OnPrepare() override {}
  // Drops the star lost next: "Star-3", then "Star-1", then "Star-2".
  void DropStar(const TVarnelsLevel& level);
  void OnSetLevel(const TVarnelsLevel& level);
};

class THintsPanel : public TGameObject {
  APP_CLASS(THintsPanel)
};
class TGoldPanel : public TGameObject {
  APP_CLASS(TGoldPanel)
};
class TBackCover : public TGameObject {
  APP_CLASS(TBackCover)
};

// A hint flying from the hint counter to its tile along an S-curve, leaving sparks.
class TFlyingHint {
 public:
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx1 = 0, my1 = 0, mx2 = 0, my2 = 0, x = 0, y = 0, per = 0;
  TVarnelsTilePtr Tile;
  int isBlue = 0;
  int LastX = 0, LastY = 0;
  int PartTime = 0;

  void MakeTrack(float side);
  void Generate();
  // Advances; false once it arrived (its burst started and its tile revealed).
  bool Update();
  void Destroy();
};

class THintDisplayer : public TGameObject {
  APP_CLASS(THintDisplayer)

 public:
  std::vector<std::shared_ptr<TFlyingHint>> FlyingHints;

  void OnDraw() override;
  void OnPrepare() override;
};

class TCashCaption {
 public:
  float x = 0, y = 0, Alpha = 0, Scale = 0;
  int StartTime = 0, Frame = 0, StartFrame = 0, NextFrame = 0, LifeTime = 0;

  static std::vector<TAppImagePtr> CoinImages;
  static constexpr float CoinRiseSpeed = 2.0f;
  static constexpr int CoinLifeTime = 400;
  // The coin frames of "MainGame/Coin.png", each centred (once).
  static void Setup();

  void Start(int delay);
  // -1 before its start, 1 once its life is over, else 0 (alive: moved and faded).
  int Update();
  void Draw() const;
};

class TCaptionsDisplayer : public TGameObject {
  APP_CLASS(TCaptionsDisplayer)

 public:
  std::vector<TCashCaption> Captions;

  void OnDraw() override;
  void AddCashCaption(float px, float py, int delay);
};

// One tile's animation: the start (slide in and fade in) or a loss (thrown away).
class TTileFantom {
 public:
  virtual ~TTileFantom() = default;
  TVarnelsTilePtr Tile;
  int WaitTime = 0;
  float Per = 0, PerSpeed = 0.075f, Alpha = 0, x = 0, y = 0;
  int TileR = 0, TileC = 0, RemX = 0, RemY = 0, SigX = 0, SigY = 0;
  bool Finished = false;

  virtual void Draw();
  virtual void OnUpdate();
  virtual void Update();
  // The cell's tiles are enabled again and this tile goes back to (RemX, RemY).
  void Destroy();
};

class TTileFantom_LoseBlow : public TTileFantom {
 public:
  float bx1 = 0, by1 = 0, bx2 = 0, by2 = 0, bmx1 = 0, bmy1 = 0, bmx2 = 0, bmy2 = 0;
  TTileFantom_LoseBlow() { PerSpeed = 0.005f; }
  void Draw() override;
  void OnUpdate() override;
  void Update() override {}
};

// The running tile animations.
extern std::list<std::shared_ptr<TTileFantom>> TileFantomList;

class TTilesFantomsObject : public TGameObject {
  APP_CLASS(TTilesFantomsObject)

 public:
  void OnDraw() override;
  int isFinished() const { return TileFantomList.empty() ? 1 : 0; }
};

// A flying hint to the tile from the hint counter; the play screen enters HINT.
void AddFlyingHint(const TVarnelsTilePtr& tile, float side, int scheme);
// The start animation of cell (r, c) after delay ms.
void AddTileFantom(int r, int c, int delay);
// The loss animation of a tile after delay ms (later the farther from the grid's middle).
void AddLoseBlowFantom(const TVarnelsTilePtr& tile, int delay);
void ClearTileFantoms();
// The hint displayer and the coin displayer of the play screen (set by their set-up).
extern std::weak_ptr<THintDisplayer> CurrentHintDisplayer;

void RegisterPlayPanelClasses();
void ResetPlayPanelsForTests();
