// The tutorial's tips and the objects they show: cell lights, arrows and cycling placements
// with curved connectors; a tip also says which cells the hand and the hammer may touch.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"

class TAppImage;
class TPlayScreenLink;
class TTutorialDisplayer;
class TTxtFile;
class TVarnelsLevel;
class TVarnelsTile;

class TTutorialObject {
 public:
  virtual ~TTutorialObject() = default;
  float Alpha = 0;
  virtual void OnTipStart() {}
  virtual void OnTipHide() {}
  virtual void Draw() {}
  virtual void Update() {}
};
using TTutorialObjectPtr = std::shared_ptr<TTutorialObject>;

// Names a puzzle cell (x = row, y = column); a plain tile draws nothing.
class TTutorialTile : public TTutorialObject {
 public:
  TDim TilePos;
  virtual int GetR() const { return static_cast<int>(TilePos.x); }
  virtual int GetC() const { return static_cast<int>(TilePos.y); }
  // The cell of the current colour layer is resolved.
  int isDone() const;
  virtual void DrawTile() {}
};

// Pulsing green light over a cell.
class TTutorialTileLighter : public TTutorialTile {
 public:
  std::shared_ptr<TDim> Dim;
  float a = 0, dA = 0, Pulse = 0, dPulse = 0;
  std::string ToString() const;
  void OnTipStart() override;
  void OnTipHide() override;
  void Draw() override;
  void DrawTile() override;
  virtual void SetMyColor() {}
};
// Steady black light.
class TTutorialTileLighter2 : public TTutorialTileLighter {
 public:
  void DrawTile() override;
};
// Steady red light.
class TTutorialTileLighter3 : public TTutorialTileLighter {
 public:
  void DrawTile() override;
};

class TTutorialWariantSwitcher;

// A curve from (x1, y1) to (x2, y1), bending 128 px down or up.
class TTutorialWariantLine {
 public:
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, isAtDown = 0;
  void Draw(float alpha) const;
  // The curve's point at t (0..1).
  void PointAt(float t, float& px, float& py) const;
};
using TTutorialWariantLinePtr = std::shared_ptr<TTutorialWariantLine>;

// One placement of a clue: its cells and curves.
class TTutorialSingleWariant {
 public:
  std::vector<TDim> Dim;
  std::vector<TDim> ForDoneDims;
  std::vector<TDim> TilesDims;
  std::vector<TTutorialWariantLinePtr> Lines;
  float a = 0, dA = 0, Pulse = 0, dPulse = 0;
  void OnTipStart();
  void DrawLines(float alpha) const;
  void Draw(const TTutorialWariantSwitcher& switcher, float alpha);
};
using TTutorialSingleWariantPtr = std::shared_ptr<TTutorialSingleWariant>;

// Shows the placements one after another, 1500 ms each.
class TTutorialWariantSwitcher : public TTutorialObject {
 public:
  std::vector<std::shared_ptr<TVarnelsTile>> ForDone;
  std::vector<TDim> ForDoneDims;
  std::vector<TTutorialSingleWariantPtr> Wariants;
  TTutorialSingleWariantPtr CurrWariant;
  int CurrWariantId = 0;
  int NextWariant = 0;
  float a = 0, dA = 0;
  void OnTipStart() override;
  // The cells to be done are let go, so a replay starts clean.
  void OnTipHide() override;
  void Draw() override;
  // Every cell to be done is resolved; never while the list is still empty.
  int isDone() const;
  int isTileAvailable(int reserved, int r, int c) const;
  int isTileDone(int i) const;
};

// Pulsing arrow bobbing along its own direction.
class TTutorialArrow : public TTutorialObject {
 public:
  int Rot = 0, x = 0, y = 0;
  float Pulse = 0, dPulse = 0;
  void Draw() override;

 protected:
  void DrawWith(float alpha);
};
// An arrow that fades while the hand is the current tool.
class TTutorialArrow_ConditionHand : public TTutorialArrow {
 public:
  float specAlpha = 1;
  void Draw() override;
};

class TTutorialTip {
 public:
  virtual ~TTutorialTip() = default;
  int Id = 0;
  int Line = 0;
  std::string Name;
  std::vector<TTutorialObjectPtr> Objects;
  std::string Text;
  int WaitTime = 0;
  int Time = 0;
  int TilesAreToBeShow = 1;
  // The play screen of the displayer that shows the tip (set when it starts).
  TPlayScreenLink* Play = nullptr;

  virtual int GetY() const { return 160; }
  // Starts the objects when the wait is over, then updates and draws them.
  virtual void Draw(float alpha);
  virtual int Check(TTutorialDisplayer& /*displayer*/) { return 0; }
  virtual int CheckHide(TTutorialDisplayer& /*displayer*/) { return 0; }
  void LoadTxt(const std::shared_ptr<TTxtFile>& file);
  void StartNow();
  void Start();
  virtual void Hide();
  virtual void OnStart() {}
  virtual void OnHide() {}
  virtual int isTileAvailable_SHOW(int reserved, int r, int c);
  virtual int isTileAvailable_BRAKE(int reserved, int r, int c);

  // The tip's objects started (the wait is over).
  int isStarted() const { return Started; }

 protected:
  // Whether one of the tip's tile objects names (r, c).
  int isOneOfTiles(int r, int c) const;
  int Started = 0;
};
using TTutorialTipPtr = std::shared_ptr<TTutorialTip>;

extern std::vector<TTutorialTipPtr> TutorialTips;
extern std::shared_ptr<TAppImage> TutorialArrowImage;
// The shown lines of the tips text file ("Local/<language>/txt/TutorialTips.txt").
std::string TutorialTipsFile();

// Fills TutorialTips once with the lessons and their texts; loads the arrow image.
void BuildTutorialTips();

std::shared_ptr<TTutorialTileLighter> MakeTileLighter(int r, int c);
std::shared_ptr<TTutorialTileLighter> MakeTileLighter2(int r, int c);
std::shared_ptr<TTutorialTileLighter> MakeTileLighter3(int r, int c);
std::shared_ptr<TTutorialTile> MakeTutorialTile(int r, int c);
std::shared_ptr<TTutorialArrow> MakeTutorialArrow(int x, int y, int rot);
std::shared_ptr<TTutorialArrow> MakeConditionHandArrow(int x, int y, int rot);
TTutorialWariantLinePtr MakeWariantLine(int x1, int y1, int x2, int y2, int isAtDown);
TTutorialSingleWariantPtr MakeSingleWariant(const std::vector<TDim>& cells,
                                            const std::vector<TTutorialWariantLinePtr>& lines);
std::shared_ptr<TTutorialWariantSwitcher> MakeWariantSwitcher(const std::vector<TTutorialSingleWariantPtr>& wariants,
                                                              const std::vector<TDim>& toBeDone);

TTutorialTipPtr FindTutorialTip(int id);
std::string TutorialTipIdsToString();
std::vector<TTutorialTipPtr> TutorialTipsFromString(const std::string& text);

void ResetTutorialForTests();
