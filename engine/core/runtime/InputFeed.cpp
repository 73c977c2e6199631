// Input events read from a text file and posted frame by frame, for end-to-end tests.
#include "engine/core/runtime/InputFeed.h"

#include <cstdlib>
#include <memory>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

// Turns a text script into input events that reach the program as if a user had typed and clicked.
// The script is parsed once into a list of steps; a line that doesn't fit is reported and left
// out, so playback meets checked values only. A system function then calls Step once a frame,
// which posts steps in order until a wait, or a screen that is not current yet, holds it back.
// Position and wait counters live in the TInputFeed object, so one object has to serve the whole
// run.
std::vector<TInputFeedStep> ParseInputFeed(std::string_view text) {
  std::vector<TInputFeedStep> steps;
  int number = 0;
  for (std::string line : SplitToList(text, '\n')) {
    // Counted before blank lines and remarks are skipped, so a warning gives the line's place in
    // the file, starting at 1.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (TrimText(line).empty() || TrimText(line)[0] == '#') continue;
    // Without a blank the whole line is the word and the rest is empty. A line that starts with a
    // blank has an empty word and ends up reported.
    const size_t blank = line.find(' ');
    const std::string word = plat::LowerAscii(line.substr(0, blank));
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    TInputFeedStep step;
    // Plain decimal numbers of at most seven digits.
    const std::string digits = TrimText(rest);
    // Seven digits reach at most 9999999, which fits an int, so the length is checked before
    // converting. Words that take no single number set this result afresh below.
    bool ok = !digits.empty() && digits.size() <= 7 && IsDigitsOnly(digits);
    const int value = ok ? TextToInt(digits) : 0;
    if (word == "key" || word == "hold" || word == "release") {
      step.kind = word == "key" ? TInputFeedStep::Key : word == "hold" ? TInputFeedStep::KeyDown : TInputFeedStep::KeyUp;
      ok = ok && value > 0 && value < plat::Key::Count;
    } else if (word == "char") {
      step.kind = TInputFeedStep::Char;
      ok = ok && value > 0 && value <= 0x10FFFF;
    } else if (word == "wait") {
      step.kind = TInputFeedStep::Wait;
      ok = ok && value >= 0 && value <= 1000000;
    } else if (word == "down" || word == "up") {
      step.kind = word == "down" ? TInputFeedStep::ButtonDown : TInputFeedStep::ButtonUp;
      ok = ok && value >= 1 && value <= 3;
    } else if (word == "move") {
      // Two numbers: a point of the virtual screen.
      step.kind = TInputFeedStep::Move;
      const std::vector<std::string> xy = SplitToList(TrimText(rest), ' ');
      // Replaces the single-number result, which "100 200" has already failed because of its
      // blank.
      ok = xy.size() == 2;
      for (const std::string& v : xy) ok = ok && !v.empty() && v.size() <= 6 && IsDigitsOnly(v);
      if (ok) {
        step.x = TextToInt(xy[0]);
        step.y = TextToInt(xy[1]);
      }
    } else if (word == "text") {
      step.kind = TInputFeedStep::Text;
      // Taken untrimmed, unlike the other arguments: blanks after the first one are typed as well.
      step.text = rest;
      ok = true;
    } else if (word == "screen") {
      step.kind = TInputFeedStep::Screen;
      step.text = TrimText(rest);
      ok = !step.text.empty();
    } else {
      ok = false;
    }
    if (!ok) {
      ReportWarning("Input feed line " + std::to_string(number) + " not understood: '" + line + "'");
      continue;
    }
    if (step.kind != TInputFeedStep::Move) step.code = value;
    steps.push_back(std::move(step));
  }
  return steps;
}

void TInputFeed::Step() {
  // With "wait 2" the frame that reads the step stops there, the next two calls only count 2 down
  // to 0, and the call after them posts again.
  if (wait_ > 0) {
    --wait_;
    return;
  }
  while (next_ < steps_.size()) {
    // The position moves on before the step is handled, so a step that must be repeated has to
    // take it back.
    const TInputFeedStep& s = steps_[next_++];
    switch (s.kind) {
      case TInputFeedStep::Key:
        plat::PostInputEvent({plat::InputEvent::KeyDown, s.code});
        plat::PostInputEvent({plat::InputEvent::KeyUp, s.code});
        break;
      case TInputFeedStep::KeyDown:
        plat::PostInputEvent({plat::InputEvent::KeyDown, s.code});
        break;
      case TInputFeedStep::KeyUp:
        plat::PostInputEvent({plat::InputEvent::KeyUp, s.code});
        break;
      case TInputFeedStep::Char:
        plat::PostInputEvent({plat::InputEvent::Char, s.code});
        break;
      case TInputFeedStep::Text:
        for (const char32_t cp : plat::Utf8ToCodePoints(s.text))
          plat::PostInputEvent({plat::InputEvent::Char, static_cast<int>(cp)});
        break;
      case TInputFeedStep::ButtonDown:
        plat::PostInputEvent({plat::InputEvent::ButtonDown, s.code});
        break;
      case TInputFeedStep::ButtonUp:
        plat::PostInputEvent({plat::InputEvent::ButtonUp, s.code});
        break;
      case TInputFeedStep::Move:
        MoveLetterboxMouse(static_cast<float>(s.x), static_cast<float>(s.y));
        break;
      case TInputFeedStep::Wait:
        wait_ = s.code;
        // "wait 0" doesn't end the frame; the following steps are still posted in it.
        if (wait_ > 0) return;
        break;
      case TInputFeedStep::Screen: {
        // Letter case is ignored. On a match the counter is cleared for the next screen step, and
        // the steps after this one go out in the same frame.
        if (plat::UpperAscii(GetCurrScreenName()) == plat::UpperAscii(s.text)) {
          screenWait_ = 0;
          break;
        }
        // Calls 1 to 6000 without a match return here; call 6001 warns and carries on with the
        // next step, so a missing screen can't stall the script for good.
        if (++screenWait_ <= kScreenWaitFrames) {
          --next_;  // asked again next frame
          return;
        }
        ReportWarning("Input feed: screen '" + s.text + "' did not come; going on.");
        screenWait_ = 0;
        break;
      }
    }
  }
}

void StartInputFeedFromEnvironment() {
  const char* path = std::getenv(InputFeedVariable);
  if (!path || !*path) return;
  std::string text;
  if (!plat::LoadText(path, text)) {
    ReportWarning(std::string("Input feed '") + path + "' can't be read!");
    return;
  }
  auto feed = std::make_shared<TInputFeed>(ParseInputFeed(text));
  // The frame loop runs copies of its registered functions. Sharing the feed through the pointer
  // lets each copy advance the same position; a feed held by value would lose its progress.
  AddSystemFunction([feed] { feed->Step(); });
}

bool RandomSeedFromEnvironment(uint32_t& seed) {
  const char* text = std::getenv(RandomSeedVariable);
  if (!text || !*text) return false;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // strtoull accepts a minus sign and wraps the value round, hence the test for it. Trailing
  // characters leave end short of the terminator, and a number too big for the type comes back as
  // its maximum, which the range test rejects. The caller's seed is untouched on failure.
  if (*end != 0 || text[0] == '-' || value > 0xFFFFFFFFull) {
    ReportWarning(std::string(RandomSeedVariable) + " '" + text + "' is not a seed; the clock seeds the generator");
    return false;
  }
  seed = static_cast<uint32_t>(value);
  return true;
}
