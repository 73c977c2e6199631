// Input events read from a text file and posted frame by frame, so that end-to-end tests
// can drive the real program. One event a line:
//   key <code>     a press and release of an engine key code (1-255)
//   hold <code>, release <code>  that key goes down and stays, or goes up
//   char <code>    one typed character (a code point)
//   text <text>    every character after the blank typed
//   move <x> <y>   the pointer to a point of the virtual screen
//   down <b>, up <b>  button b (1 left, 2 right, 3 middle) goes down or up
//   wait <frames>  the lines after it wait that many frames
//   screen <name>  the lines after it wait until the current screen has that name (at most
//                  kScreenWaitFrames frames, then a warning)
// Blank lines and lines starting with "#" are skipped; any other line is reported and skipped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TInputFeedStep {
  enum Kind { Key, KeyDown, KeyUp, Char, Text, Wait, Move, ButtonDown, ButtonUp, Screen };
  Kind kind = Key;
  int code = 0;      // key code, character, button or frames
  int x = 0, y = 0;  // Move
  std::string text;  // Text, Screen
};

constexpr int kScreenWaitFrames = 6000;

std::vector<TInputFeedStep> ParseInputFeed(std::string_view text);

class TInputFeed {
 public:
  explicit TInputFeed(std::vector<TInputFeedStep> steps) : steps_(std::move(steps)) {}
  // Posts the events due in this frame.
  void Step();
  bool Done() const { return next_ >= steps_.size() && wait_ == 0; }

 private:
  std::vector<TInputFeedStep> steps_;
  size_t next_ = 0;
  int wait_ = 0;
  int screenWait_ = 0;
};

// The name of the environment variable that names a feed file.
constexpr const char* InputFeedVariable = "APP_INPUT_FEED";
// When the variable names a readable file, its events are posted, one step each frame.
void StartInputFeedFromEnvironment();

// A fixed seed for runs driven by a feed: when the variable holds a whole number, the start-up
// seeds the random generator with it instead of the clock, and every new mini-game board starts
// from it again, so that a scripted run meets the same boards each time.
constexpr const char* RandomSeedVariable = "APP_RANDOM_SEED";
// True and the seed when the variable holds a whole number 0-4294967295; false otherwise (a
// malformed value is reported).
bool RandomSeedFromEnvironment(uint32_t& seed);
