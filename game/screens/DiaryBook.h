// The diary's state without its scene: 20 pages of six pictures, which page shows, which
// pictures are in colour, the reveal of a newly solved picture cell by cell and where Exit and
// Play lead. The diary screen draws it and feeds it the frames.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/screens/DiaryPictures.h"

class TProfile;
class TAppScreen;

constexpr int DiaryPages = 20;
constexpr int DiaryPageLevels = 6;
constexpr float MiniLevelBoxSize = 170.0f;

// A page picture: its cells, which are drawn in colour and which have left the level button.
class TDiaryPicState {
 public:
  TDiaryPicture Pic;
  std::vector<uint8_t> TileSHow;     // 1: the cell shows in colour
  std::vector<uint8_t> TileLevShow;  // 1: the cell has left the level button
  int isNew = 0;                     // a reveal is running

  void Init(const TDiaryPicture& pic);
  void ChangeToColor();
  void ChangeToSepia();
  void SetShowTiles();
  // Marks the picture new: every cell still in the button.
  void SetAsNew();
  bool Shown(int row, int col) const;
  // Ends isNew once every cell has left the button.
  void Update();
};

// The cell size of a picture in the 170 x 170 box of a level button; 0 for an empty picture.
float DiaryPixScale(const TDiaryPicture& pic);

class TDiaryPageState {
 public:
  int Stage = 0;  // 1-20
  std::array<TDiaryPicState, DiaryPageLevels> Pics;
  int isAnimated = 0;     // AnimateScene ran (the completed look)
  int isShowedStart = 0;  // the completion sound played
  float BackPer = 0.0f, BackDPer = 0.0f;
};

struct TDiaryPoint {
  float x = 0.0f, y = 0.0f;
};

// One flying cell of the reveal.
class TDSETile {
 public:
  int StartTime = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
  float Per = 0, s1 = 0, s2 = 0;
  float x = 0, y = 0, Scale = 0, Alpha = 1;
  int v = 0, r = 0, c = 0;
  int isStarted = 0;
};

// The reveal: 500 ms after Start, every cell of the picture flies from the level button onto
// the page along a Bezier curve, each after a random delay of up to 2 s, about 100 frames each.
class TDiaryReveal {
 public:
  using TCellPos = std::function<TDiaryPoint(int row, int col)>;
  std::vector<TDSETile> Tiles;
  int StartTime = 0;
  int isEnabled = 0;
  int EffectIsStarted = 0;
  int Stage = 0, Level = 0;
  TDiaryPicState* Picture = nullptr;
  TCellPos From, To;
  float FromScale = 0, ToScale = 0;

  void Start(TDiaryPicState* picture, int stage, int level, TCellPos from, float fromScale, TCellPos to, float toScale);
  // One frame: creation at the start time, then every started tile moves; landed ones leave.
  // True on the frame the tiles were created (the reveal sound plays then).
  bool Update(int nowMs, float frameDelta);
  void Stop();
  bool isAnimatingNow() const { return isEnabled && (!EffectIsStarted || !Tiles.empty()); }
};

class TDiaryBook {
 public:
  enum class TExit { GoToScreen, NextLevel, Map };

  std::array<TDiaryPageState, DiaryPages> Pages;
  TDiaryReveal Reveal;
  int CurrSceneInd = 0;
  int NewLevel = 0, NewStage = 0;          // a picture to reveal at the next Prepare
  int RevealStage = 0, RevealLevel = 0;    // the picture the last Prepare revealed
  std::shared_ptr<TAppScreen> GoToScreen;  // where Exit returns; null after a win

  // The pages' pictures from the shared level pictures.
  void Setup(const std::vector<TDiaryPicture>& pictures);
  // The profile is left alone; the page of a new picture (else of the profile's stage, clamped
  // to 1-20) shows, and a new picture is hidden for its reveal.
  void Prepare(TProfile& profile);
  void SetScene(int index, TProfile& profile);
  void PrepareLevels(TDiaryPageState& page, TProfile& profile);
  // Colour tests and completion; true when the page's completion sound should play.
  bool UpdatePage(TDiaryPageState& page, TProfile& profile);
  int GetMaxCurrScene(TProfile& profile) const;
  void Left(TProfile& profile);
  void Right(TProfile& profile);
  // Where Exit leads: GoToScreen when set; after a reveal on to the next level while the profile
  // is still on the revealed level; the map otherwise.
  TExit ExitTarget(const TProfile& profile) const;
  void Exit(TProfile& profile);
  void PlayFirstUnplayed(TProfile& profile);
  TDiaryPageState& CurrPage() { return Pages[static_cast<size_t>(CurrSceneInd)]; }
  // The reveal's cell positions, set by the screen before Prepare (the button's and the page's).
  std::function<TDiaryReveal::TCellPos(int page, int level)> ButtonCellPos, PageCellPos;
  std::function<float(int page, int level)> PageCellScale;
};
