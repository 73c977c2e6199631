// Collecting: placement of the pairs, carrying and absorbing, cashing in, the burst and the fall.
#include "game/minigames/collecting/CollectingModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"

// Plays collecting one frame at a time. Update either moves the carried ball through UpdateHolded
// or, with empty hands, looks after the resting board: its end, the next level, the hover and the
// pick-up. Animate then moves and fades what is left. The carried ball is taken out of the list,
// so it never meets itself and the list may be empty while it is held. Sounds and bursts wait in
// queues until the Take methods fetch them.
bool TCollectingModel::Collide(const TCollectBall& a, const TCollectBall& b) const {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) < Radius(a) + Radius(b);
}

// The pair count and level are reset before CreateGame, which reads both.
void TCollectingModel::NewGame() {
  balls.clear();
  captions.clear();
  hasHolded = false;
  hover = -1;
  ballCount = CollectStartPairs;
  isLost = false;
  score = 0;
  level = 1;
  CreateGame();
  isGameActive = true;
}

// A free place is drawn again and again, at most CollectMaxTriesPerBall times.
bool TCollectingModel::AddNewBall(int colour) {
  TCollectBall b;
  b.Color = colour;
  // A fresh ball has size 0.1, so with a half width of 64 its radius is 6.4 and two fresh centres
  // must lie at least 12.8 apart. On failure the list is unchanged.
  for (int tries = 0; tries < CollectMaxTriesPerBall; ++tries) {
    b.x = static_cast<float>(Rand(CollectMinX, CollectMaxX));
    b.y = static_cast<float>(Rand(CollectMinY, CollectMaxY));
    const bool free = std::none_of(balls.begin(), balls.end(), [&](const TCollectBall& o) { return Collide(b, o); });
    if (free) {
      balls.push_back(b);
      return true;
    }
  }
  return false;
}

// Every level starts with pairs; when a ball finds no place the level keeps the pairs placed
// so far (the unpaired ball is taken off again).
void TCollectingModel::CreateGame() {
  isLost = false;
  for (int i = 0; i < ballCount; ++i) {
    const int colour = Rand(0, 3);
    // If the second ball fails, the count is odd and the first is popped; if the first fails,
    // nothing is. This counts on an empty list at the start, which both callers give.
    if (AddNewBall(colour) && AddNewBall(colour)) continue;
    if (balls.size() % 2) balls.pop_back();
    ReportWarning("Collecting: level " + std::to_string(level) + " has room for " + std::to_string(i) + " of its " +
                  std::to_string(ballCount) + " pairs");
    break;
  }
}

void TCollectingModel::UpdateHolded(const TCollectInput& in) {
  // Moved by the pointer's movement, not to its position, so the ball keeps the offset at which it
  // was grabbed.
  holded.x += in.moveX;
  holded.y += in.moveY;
  for (size_t i = 0; i < balls.size(); ++i) {
    if (!Collide(holded, balls[i])) continue;
    if (balls[i].Color == holded.Color) {
      holded.Size += CollectGrowth;
      holded.Counter += 1;
      // The return below ends the walk after the first contact, so erasing here is harmless to the
      // loop; a click in the same frame is not looked at.
      balls.erase(balls.begin() + static_cast<long>(i));
      sounds.push_back(TCollectSound::CollectBall);
    } else {
      bursts.push_back({static_cast<int>(holded.x), static_cast<int>(holded.y), Radius(holded)});
      sounds.push_back(TCollectSound::WrongBall);
      hasHolded = false;
      for (TCollectBall& b : balls) {
        // The upward start speed is never zero, so IsFalling holds for every ball; gravity then
        // turns it downward.
        b.ax = Rnd(-2.0f, 2.0f);
        b.ay = -Rnd(1.0f, 1.25f);
      }
      isLost = true;
    }
    return;
  }
  if (in.hit) {
    // Four balls carried together score 16, but two loads of two only 8.
    score += holded.Counter * holded.Counter;
    TCollectCaption cap;
    cap.v = holded.Counter * holded.Counter;
    cap.x = static_cast<int>(holded.x);
    cap.y = static_cast<float>(static_cast<int>(holded.y));
    captions.push_back(cap);
    hasHolded = false;
    sounds.push_back(TCollectSound::CollectScore);
  }
}

TMiniGameEvent TCollectingModel::Update(const TCollectInput& in) {
  TMiniGameEvent event = TMiniGameEvent::None;
  if (isGameActive) {
    if (hasHolded) {
      UpdateHolded(in);
    } else {
      // Set when the board has just ended or been refilled, so this frame's click picks nothing
      // up.
      bool stop = false;
      if (isLost) {
        if (balls.empty()) {
          isGameActive = false;
          event = TMiniGameEvent::Won;
          stop = true;
        }
      } else if (balls.empty()) {
        ballCount += CollectMorePairs;
        level += 1;
        CreateGame();
        sounds.push_back(TCollectSound::SceneShow);
        stop = true;
      }
      hover = -1;
      if (!stop) {
        for (size_t i = 0; i < balls.size(); ++i) {
          const float dx = in.x - balls[i].x, dy = in.y - balls[i].y;
          // No break: of overlapping balls the last in the list wins, which is also the one drawn
          // on top.
          if (std::sqrt(dx * dx + dy * dy) < Radius(balls[i])) hover = static_cast<int>(i);
        }
        if (hover >= 0 && in.hit) {
          holded = balls[hover];
          hasHolded = true;
          balls.erase(balls.begin() + hover);
          hover = -1;
        }
      }
    }
  }
  // Runs after the game has ended too, so captions finish fading.
  Animate();
  return event;
}

// The drawing pass's work: falls, fades and captions. Balls that fell off and finished
// captions are removed after the walk over their list.
void TCollectingModel::Animate() {
  const float d = FrameDelta;
  auto step = [d](TCollectBall& b) {
    if (b.IsFalling()) {
      b.x += b.ax * d;
      b.y += b.ay * d;
      b.ay += CollectGravity * d;
    }
    b.ShadowA = std::min(1.0f, b.ShadowA + 0.01f * d);
    b.a = std::min(1.0f, b.a + 0.05f * d);
  };
  for (TCollectBall& b : balls) step(b);
  if (hasHolded) step(holded);
  const size_t before = balls.size();
  std::erase_if(balls, [](const TCollectBall& b) { return b.y > CollectGoneY; });
  // Removal shifts the indices, so the hover is dropped until the next Update.
  if (balls.size() != before) hover = -1;
  for (TCollectCaption& c : captions) {
    if (c.p >= 1.0f) continue;
    c.p = std::min(1.0f, c.p + 0.01f * d);
    // Opaque until 0.8 of its life, then linear: at 0.9 the alpha is 0.5.
    c.a = c.p < 0.8f ? 1.0f : 1.0f - (c.p - 0.8f) / 0.2f;
    c.y -= 0.25f * d;
  }
  std::erase_if(captions, [](const TCollectCaption& c) { return c.p >= 1.0f; });
}

std::string TCollectingModel::WinText(const std::string& line) const {
  std::string out = line;
  const std::string tag = "#LEVEL#", value = std::to_string(level);
  // The search goes on behind the inserted number, so several tags are all replaced.
  for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + value.size())) {
    out.replace(at, tag.size(), value);
  }
  return out;
}

std::vector<TCollectSound> TCollectingModel::TakeSounds() {
  // Swapping empties the queue, so each sound is handed out once.
  std::vector<TCollectSound> out;
  out.swap(sounds);
  return out;
}

std::vector<TCollectBurst> TCollectingModel::TakeBursts() {
  std::vector<TCollectBurst> out;
  out.swap(bursts);
  return out;
}
