// A headless play of the puzzle: a logic with injected tables, a fake host recording what the
// rules ask of the play screen, the fake clock, the mouse sample and small levels from grids.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/runtime/TestReset.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"
#include "platform/Clock.h"
#include "platform/Input.h"

class FakeVarnelsHost : public TVarnelsHost {
 public:
  bool play = true;
  bool rightMouse = false;
  bool dots = false;
  bool profile = false;
  int mode = 0, tutorialLevel = 0;
  std::set<std::pair<int, int>> refused;  // cells the tutorial refuses
  std::vector<int> cash;                  // every AddCash
  int coins = 0;                          // coin captions
  int starsDropped = 0;
  std::vector<std::string> sounds;
  std::map<int, int> stats;
  int uiCleared = 0;
  int colorOnceChanged = -1;
  int backR = -1, backG = -1, backB = -1;

  bool isPlayState() override { return play; }
  void AddCash(int n) override { cash.push_back(n); }
  void AddCoinCaption(int, int, int delayMs) override {
    EXPECT_GE(delayMs, 0);
    EXPECT_LE(delayMs, 250);
    ++coins;
  }
  void OnMistakeDone() override { ++starsDropped; }
  void PlayGameSound(const std::string& name) override { sounds.push_back(name); }
  void AddProfileStat(int index, int n) override { stats[index] += n; }
  bool isTileAvailable_SHOW(int r, int c) override { return !refused.count({r, c}); }
  bool isTileAvailable_BRAKE(int r, int c) override { return !refused.count({r, c}); }
  void ClearUIObjects() override { ++uiCleared; }
  void SetClueBacksColor(int r, int g, int b) override {
    backR = r;
    backG = g;
    backB = b;
  }
  bool HasProfile() override { return profile; }
  int ProfileMode() override { return mode; }
  int ProfileTutorialLevel() override { return tutorialLevel; }
  void SetColorOnceChanged(int value) override { colorOnceChanged = value; }
  bool isDrawDotsInsteadOfColors() override { return dots; }
  bool isRightMouseAvailable() override { return rightMouse; }
};

class VarnelsPlayFixture : public ::testing::Test {
 protected:
  TVarnelsLogicPtr logic;
  TVarnelsLevelPtr level;
  FakeVarnelsHost host;
  plat::FakeClock clock{5000};
  // Palette indices of the layers a, b, c, d of the grids.
  std::vector<int> layerColors = {0, 2, 22, 3};

  void SetUp() override {
    plat::SetClock(&clock);
    ResetEngineCoreForTests();
    AppMilliSecs();
    FrameDelta = 1.0f;
    ComboTime = 7000;
    TilesEmptyAlpha = 1.0f;
    TVarnelsTileCover::TileCoverPulse = 0;
    TVarnelsTileCover::TileCoverPulseTarget = 0;
    logic = NewVarnelsLogic();
    logic->SetHost(&host);
    for (int k = 0; k < 28; ++k) logic->RGBS.push_back(NewRGB(10 * k, 100, 200, 1, 1, k));
    logic->SetupData();
  }
  void TearDown() override {
    SetCurrentVarnelsLogic(nullptr);
    SetCurrentVarnelsLevel(nullptr);
    plat::SetClock(nullptr);
    FrameDelta = 1.0f;
  }

  // A level from rows of cells: '.' empty, 'a'-'d' the layers; tile size 1 (30 px), number
  // size 1, the grid corner at (100, 100). It is attached to the logic.
  TVarnelsLevelPtr Play(const std::vector<std::string>& grid, int layers = 2) {
    level = std::make_shared<TVarnelsLevel>();
    SetCurrentVarnelsLevel(level);
    level->InitColors(layers);
    for (int L = 0; L < layers; ++L) {
      level->ColorsIndex[static_cast<size_t>(L)] = layerColors[static_cast<size_t>(L)] + 1;
      level->Colors[static_cast<size_t>(L)] = GetVarnelsRGB(layerColors[static_cast<size_t>(L)]);
    }
    const int rows = static_cast<int>(grid.size()), cols = static_cast<int>(grid[0].size());
    level->SetSettings(1, 1, rows, cols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const char ch = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (ch >= 'a' && ch < 'a' + layers)
          level->TileAt(ch - 'a', r, c)->ColorIndex = layerColors[static_cast<size_t>(ch - 'a')];
      }
    level->BuildNumbers();
    level->SetPosition(100, 100);
    logic->SetLevel(level);
    return level;
  }

  TVarnelsTilePtr T(int L, int r, int c) const { return level->TileAt(L, r, c); }
  int W() const { return level->GetCurrTileSize(); }
  // The centre of a cell.
  std::pair<int, int> Centre(int r, int c) const {
    const TVarnelsTilePtr t = T(0, r, c);
    return {t->GetX() + W() / 2, t->GetY() + W() / 2};
  }

  void MoveTo(int x, int y) {
    Mouse::X = x;
    Mouse::Y = y;
  }
  void MoveTo(std::pair<int, int> p) { MoveTo(p.first, p.second); }
  // One frame of the play screen: the logic's update with the current sample; hits last one sample.
  void Frame() {
    logic->Update();
    Mouse::Hit1 = Mouse::Hit2 = 0;
    clock.Advance(16);
    AppMilliSecs();
  }
  void Press(int button = 1) {
    (button == 1 ? Mouse::Down1 : Mouse::Down2) = 1;
    (button == 1 ? Mouse::Hit1 : Mouse::Hit2) = 1;
  }
  void ReleaseAll() { Mouse::Down1 = Mouse::Down2 = 0; }
  // Press over one cell, move to another point, release there: three frames.
  void Drag(std::pair<int, int> from, std::pair<int, int> to, int button = 1) {
    MoveTo(from);
    Press(button);
    Frame();
    MoveTo(to);
    Frame();
    ReleaseAll();
    Frame();
  }
  void Click(int r, int c, int button = 1) { Drag(Centre(r, c), Centre(r, c), button); }

  // The real input path: events posted to the platform, one mouse sample per frame.
  void PostMove(std::pair<int, int> p) { plat::PostInputEvent({plat::InputEvent::MouseMove, 0, p.first, p.second}); }
  void PostDown(int button) { plat::PostInputEvent({plat::InputEvent::ButtonDown, button}); }
  void PostUp(int button) { plat::PostInputEvent({plat::InputEvent::ButtonUp, button}); }
  void PostChar(int code) { plat::PostInputEvent({plat::InputEvent::Char, code}); }
  void PostKey(int key) {
    plat::PostInputEvent({plat::InputEvent::KeyDown, key});
    plat::PostInputEvent({plat::InputEvent::KeyUp, key});
  }
  // One frame as the play screen runs it: the mouse sample, then the logic.
  void SampledFrame() {
    Mouse::Update();
    logic->Update();
    clock.Advance(16);
    AppMilliSecs();
  }
  // Frames until no action cover runs and the logic has seen them end (at most 200).
  int SettleCovers() {
    int frames = 0;
    while (frames < 200) {
      bool any = logic->CountSpecialCovers != 0;
      for (const auto& layer : level->Tile)
        for (const auto& row : layer)
          for (const auto& t : row)
            if (t->isACoverAnimating()) any = true;
      if (!any) break;
      Frame();
      ++frames;
    }
    return frames;
  }
  std::vector<int> Resolved(int r, int c) const {
    std::vector<int> v;
    for (int L = 0; L < level->Layers(); ++L) v.push_back(T(L, r, c)->isUncovered);
    return v;
  }
  int Sum(const std::vector<int>& v) const {
    int s = 0;
    for (int x : v) s += x;
    return s;
  }
};
