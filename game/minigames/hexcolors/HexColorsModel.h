// Rules of hex colours: 18 x 30 hexes in four free colours; the player (white, top-left corner)
// and the computer (dark, bottom-right) take turns, each taking a connected region of one free
// colour that touches its territory. A side without a move passes; when neither can move, the
// side with more hexes wins.
#pragma once
#include <array>
#include <vector>

#include "game/minigames/MiniGameEvent.h"

constexpr int HexRows = 18;
constexpr int HexCols = 30;
constexpr int HexComputer = 0;  // colours 0 and 1 are the sides, 2..5 free
constexpr int HexPlayer = 1;
constexpr int HexFirstFree = 2;
constexpr int HexLastFree = 5;
constexpr int HexColorsReward = 150;

struct THexTile {
  int r = 0, c = 0;
  int Color = HexFirstFree;
  int LastColor = HexFirstFree;  // the colour before the last change, fading out
  float ChangeA = 0;             // 1 right after a change, falls to 0
  float HoverA = 0, dHoverA = 0;
  int isMarked = 0;
  std::array<THexTile*, 6> Pointer{};  // neighbours, nullptr off the board
};

class THexColorsModel {
 public:
  THexColorsModel();
  THexColorsModel(const THexColorsModel&) = delete;
  THexColorsModel& operator=(const THexColorsModel&) = delete;

  // A new random board (the one generator), the corners to the sides, a random side begins.
  void StartGame();
  // A given board (for fixtures): one string per row, '0'..'5' per hex; whose turn it is.
  void SetBoard(const std::vector<const char*>& rows, int state);

  // The hex under the mouse, or (-1, -1); the region the player would take follows it.
  void SetHover(int r, int c);
  // A click on (r, c) during the player's turn: takes its region when it is a move.
  // False when nothing happened; true means the screen plays the change sound.
  bool Click(int r, int c);
  // One frame: fades by FrameDelta; on the computer's turn it moves; Won, Lost or Tie once.
  // ComputerMoved tells whether the computer moved in this frame (for the sound).
  TMiniGameEvent Update();
  bool ComputerMoved() const { return computerMoved; }

  // The region of the hex that side k could take: every hex of its colour connected to it, in
  // breadth-first order from it; empty unless the hex is free and the region touches side k.
  std::vector<THexTile*> MarkGroup(int r, int c, int k);
  // The computer's move: the first largest region in row-major order; empty when none.
  std::vector<THexTile*> ComputerChoice();
  bool IsMoveAvailable(int k);
  int CountScore(int color) const;

  // Centre of hex (r, c) relative to the board's origin; odd columns sit half a hex lower.
  static void HexCenter(int r, int c, int& x, int& y);
  // The last hex whose outline holds the point, or false.
  static bool HexAt(float px, float py, int& r, int& c);

  const THexTile& Hex(int r, int c) const { return Hexes[r][c]; }
  THexTile* GetHex(int r, int c);
  int State = HexPlayer;  // whose turn: 1 the player, 0 the computer
  bool IsActivated() const { return isActivated != 0; }
  const std::vector<THexTile*>& HoverGroup() const { return hoverGroup; }
  int GetCash() const { return HexColorsReward; }

 private:
  void ChangeGroup(std::vector<THexTile*>& list, int color);
  void SwitchPlayers();

  std::array<std::array<THexTile, HexCols>, HexRows> Hexes{};
  int isActivated = 1;
  int hoverR = -1, hoverC = -1;
  std::vector<THexTile*> hoverGroup;
  bool computerMoved = false;
  TMiniGameEvent pending = TMiniGameEvent::None;
};
