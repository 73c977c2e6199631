// Rules of collecting: coloured balls lie in pairs; the player picks one up, carries it into
// balls of its colour to absorb them (one a frame) and clicks to cash it in for the square of
// its count. An empty board brings the next level with three more pairs. Touching another
// colour bursts the carried ball and drops every ball; when the last has fallen off the screen
// the game is won (there is no loss). No drawing: the screen reads the balls and captions.
#pragma once
#include <string>
#include <vector>

#include "game/minigames/MiniGameEvent.h"

constexpr float CollectStartSize = 0.1f;
constexpr float CollectGrowth = 0.05f;
constexpr int CollectStartPairs = 8;
constexpr int CollectMorePairs = 3;
constexpr int CollectMinX = 132, CollectMaxX = 1400;
constexpr int CollectMinY = 132, CollectMaxY = 900;
constexpr float CollectGravity = 0.5f;
constexpr float CollectGoneY = 1300.0f;
// Random positions tried for one ball before the level stops adding balls.
constexpr int CollectMaxTriesPerBall = 1000;
// The ball colours (red, yellow, blue, green) as r, g, b.
constexpr int CollectColors[4][3] = {{255, 50, 50}, {250, 250, 30}, {80, 150, 255}, {40, 225, 40}};

struct TCollectBall {
  int Counter = 1;  // balls it holds
  float Size = CollectStartSize;
  int Color = 0;  // index into CollectColors
  float x = 0, y = 0;
  float ax = 0, ay = 0;  // falling speed per frame, 0 while resting
  float ShadowA = 0;
  float a = 0;  // fade-in
  bool IsFalling() const { return ax != 0 || ay != 0; }
};

// A floating "+v".
struct TCollectCaption {
  int v = 0;
  int x = 0;
  float y = 0;
  float a = 1;
  float p = 0;  // life 0 -> 1
};

// The pointer of one frame: its position, its movement since the last frame, button 1 hit.
struct TCollectInput {
  float x = 0, y = 0;
  float moveX = 0, moveY = 0;
  bool hit = false;
};

// Where the carried ball burst, for the screen's particles.
struct TCollectBurst {
  int x = 0, y = 0;
  float radius = 0;
};

enum class TCollectSound { CollectBall, WrongBall, CollectScore, SceneShow };

class TCollectingModel {
 public:
  // Half the ball image's width (whole-number division) is a ball's radius at size 1.
  void SetBallImageWidth(int width) { halfWidth = width > 0 ? width / 2 : 0; }
  // A new game at level 1 with score 0.
  void NewGame();
  // One frame: carrying, absorbing, cashing in, bursting, the next level; falling balls and
  // captions move by FrameDelta. Won once when the last ball has fallen off after a burst.
  TMiniGameEvent Update(const TCollectInput& in);

  float Radius(const TCollectBall& b) const { return halfWidth * b.Size; }
  bool Collide(const TCollectBall& a, const TCollectBall& b) const;

  const std::vector<TCollectBall>& Balls() const { return balls; }
  const TCollectBall* Holded() const { return hasHolded ? &holded : nullptr; }
  int HoverIndex() const { return hover; }  // index into Balls(), -1 none
  const std::vector<TCollectCaption>& Captions() const { return captions; }
  int Score() const { return score; }
  int CurrLevel() const { return level; }
  int BallCount() const { return ballCount; }  // pairs of the current level
  bool IsLost() const { return isLost; }
  bool IsGameActive() const { return isGameActive; }
  // A tenth of the score (truncated), at least 1.
  static int CashFor(int score) { return score / 10 > 1 ? score / 10 : 1; }
  int GetCash() const { return CashFor(score); }
  // The win text line with "#LEVEL#" replaced by the level reached.
  std::string WinText(const std::string& line) const;
  std::vector<TCollectSound> TakeSounds();
  std::vector<TCollectBurst> TakeBursts();

 private:
  void CreateGame();
  bool AddNewBall(int colour);
  void UpdateHolded(const TCollectInput& in);
  void Animate();

  std::vector<TCollectBall> balls;
  std::vector<TCollectCaption> captions;
  TCollectBall holded;
  bool hasHolded = false;
  int hover = -1;
  int halfWidth = 64;
  int ballCount = CollectStartPairs;
  int score = 0;
  int level = 1;
  bool isGameActive = false;
  bool isLost = false;
  std::vector<TCollectSound> sounds;
  std::vector<TCollectBurst> bursts;
};
