// The campaign map: a tall picture scrolled by dragging, the wheel and automatic scrolls, with a
// marker for each of the 120 levels, the player's character walking from marker to marker, the
// nine mini-game entries bought with gold, a parallax layer and the HUD (diary, play, menu,
// tutorial, stars, level and gold).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/text/TextClass.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Profile.h"
#include "game/screens/GameScreen.h"

constexpr int MapHeight = 11500;
constexpr int MapLevelsCount = 120;
constexpr int MapCharsCount = 14;
// Drag, wheel and scroll-to-marker stop here; the first-visit sweep at -(MapHeight - AppHeight).
constexpr float MapScrollBottom = -11203;
constexpr float MapScrollToPointSpeed = 0.002f;
constexpr int MapStarOffsetX = -6;
constexpr int MapStarOffsetY = 0;
constexpr const char* MapLevelsPositionsUrl = "map/LevelsPositions.txt";

struct TMapLevelPosition {
  int id = 0, x = 0, y = 0;
};
// The "Level" entries of a positions file: "id x y". Ids outside 1-120, repeated ids and entries
// without three numbers are skipped with a warning.
std::vector<TMapLevelPosition> ReadMapLevelPositions(const std::string& url);
// The drag limits: 0 at the top, MapScrollBottom at the bottom.
float ClampMapScroll(float y);
// The bottom of the first-visit sweep.
float MapSweepBottom();
// A character number from a profile, clamped to 0-13.
int ClampMapChar(int index);

class TMapLevel {
 public:
  int id = 0;
  int SizeIndex = 0;
  int Stage = 0, Level = 0;
  int Stars = -1;
  int x = 0, y = 0;
  int DrawX = 0, DrawY = 0;
  int isCurrent = 0;
  int isUnlocked = 0;
  int isOver = 0;
  float currA = 0, dCurrA = 0;
  float OverA = 0, dOverA = 0;

  // Stage, Level and SizeIndex from id.
  void Setup();
  void Calculate(float ox, float oy);
  // Unlock, current mark and stars from the profile.
  void Prepare(TProfile* profile);
  // Hover (unlocked markers only) and its highlight.
  void Update();
  void Draw();
  void DrawCurrent();
  void DrawStar(int isLit, float angle);
  void DrawStars();
  void DrawLevelNumber();
};
using TMapLevelPtr = std::shared_ptr<TMapLevel>;

class TMapScreen;

class TMapLevelDrawer : public TGameObject {
  APP_CLASS(TMapLevelDrawer)

 public:
  std::vector<TMapLevelPtr> MapLevels;
  TMapLevelPtr Hover;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  void PlayLevel(const TMapLevelPtr& level);
  TMapLevelPtr GetMapLevel(int stage, int level) const;
  TMapLevelPtr GetMapLevelById(int id) const;
};

class TMapScroller {
 public:
  virtual ~TMapScroller() = default;
  int isStarted = 0;
  float StartDistX = 0, StartDistY = 0, DistX = 0, DistY = 0, Per = 0;

  // Keeps y within the sweep's limits.
  static void CheckBorders(TDim& dim);
  // One frame; true when finished.
  virtual bool Update(TDim& dim);
  void SetDist(float dx, float dy);
};

class TMapScrollToPoint : public TMapScroller {
 public:
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
  bool Update(TDim& dim) override;
  void SetTargetPoint(const TDim& dim, float x, float y);
};
std::shared_ptr<TMapScrollToPoint> MakeMapScrollToPoint(const TDim& dim, float x, float y);

class TMapTraveler : public TGameObject {
  APP_CLASS(TMapTraveler)

 public:
  std::array<TGameObjectPtr, MapCharsCount> Pics;
  std::shared_ptr<TMapLevelDrawer> LevelDrawer;
  TMapLevelPtr LastLevel, CurrLevel;
  int tx = 0, ty = 0, StartX = 0, StartY = 0;
  float Per = 1;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  int isWalking() const { return Per < 1 ? 1 : 0; }
};

class TBonusGameLevel : public TGameObject {
  APP_CLASS(TBonusGameLevel)

 public:
  TGameObjectPtr Lock, LockUpper, LockLower;
  std::shared_ptr<TUIButton> Button;
  std::array<TGameObjectPtr, 3> Image;  // "LockedImage", "Normal", "Hover"
  std::shared_ptr<TUILabel> LockedText, Title;
  int State = 0;  // 0 idle, 1 unlocking
  int GameIndex = 0;
  float Hover = 0, dHover = 0, LockA = 1, dLockA = 1;
  int WaitTime = 0;

  void OnRegisterFields() override;
  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  void Play();
  int isToBeUnlockedNow() const;
  void StartUnlocking(int delay);
  // The game's screen exists; an entry without one stays locked and cannot be entered.
  int isGameAvailable() const;
};

class TMapParalaxBackground : public TGameObject {
  APP_CLASS(TMapParalaxBackground)

 public:
  float Zakres = 0.07f;
  void OnPrepare() override;
  void OnUpdate() override;
};

class TMapScreen : public TGameScreen {
  APP_CLASS(TMapScreen)

 public:
  int isEditorOn = 0;
  std::array<std::shared_ptr<TBonusGameLevel>, MiniGamesCount> MiniGameButton;
  TGameObjectPtr Map;
  std::shared_ptr<TMapLevelDrawer> MapLevels;
  std::shared_ptr<TMapTraveler> MapTraveler;
  std::shared_ptr<TMapScroller> Scroller;
  std::shared_ptr<TUILightButton> ButtonDiary, ButtonPlay, ButtonMenu, ButtonTutorial;
  std::shared_ptr<TUILabel> LabelStars, LabelLevel, LabelCash;
  TGameObjectPtr Hud;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
  float per = 0;
  int MouseLeftPressed = 0;
  int Holded = 0;
  int isScrolled = 0;
  int ScrollingToPoint = 0;
  int isPressOnHud = 0;  // the current press began on the HUD: it is never a map click

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  void UpdateScrolling();
  void PrepareFirstEnterAnimation();
  void TryUnlock(int index);
  static void UnlockFunc();
  void GoPlay();
  void GoDiary();
  void GoMenu();
  void GoTutorial();
  static void FUNC_GoTutorial();
  void ScrollMap(float x, float y);
  TMapLevelPtr GetMapLevel(int stage, int level) const;
  // The pointer is over a widget of the HUD.
  bool isPointerOverHud() const;
  // An automatic scroll runs (Play, Diary and Menu wait for it).
  bool isAutoScrolling() const { return ScrollingToPoint || Scroller; }
  float MapY() const;
};
using TMapScreenPtr = std::shared_ptr<TMapScreen>;

// Marker images: row 0 the ordinary markers, row 1 each stage's sixth level; columns locked,
// open, hover. Loaded by the map's set-up.
extern std::array<std::array<TAppImagePtr, 3>, 2> MapLevelImages;
extern TAppImagePtr MapStarImage;
// The mini-game the purchase question is about.
extern int PendingUnlockGame;
extern std::shared_ptr<TMapScreen> TheMapScreen;

// The traveller's picture `index` (0-13, clamped), loaded when needed; null when missing.
TAppImagePtr GetCharImage(int index);

// Creates the map screen ("Map", id 2), which also becomes MapScreen.
std::shared_ptr<TMapScreen> CreateMapScreen();
void RegisterMapClasses();
void ResetMapForTests();
