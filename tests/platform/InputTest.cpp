/*
 * Feeds made-up input events into the library and checks what the query functions report. Events
 * update shared state: which keys and buttons are held, how many presses are waiting, and a queue
 * of typed characters. Queries such as KeyHit and GetChar consume what they return, so the order
 * of the checks within a test matters. KeyDown and MouseDown only look at the held state, which
 * the flush functions leave alone. The fixture resets everything around each test because this
 * state outlives it.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

using plat::InputEvent;
namespace Key = plat::Key;

// Resets before as well as after, so that neither earlier events nor this test's leftovers leak
// across.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::ResetInputForTests(); }
  void TearDown() override { plat::ResetInputForTests(); }
  static void Down(int k) { plat::PostInputEvent({InputEvent::KeyDown, k}); }
  static void Up(int k) { plat::PostInputEvent({InputEvent::KeyUp, k}); }
};

TEST_F(InputTest, MapsSdlKeysOntoVirtualKeyNumbers) {
  // SDL key codes: characters are their ASCII value, others the scancode with bit 30 set.
  constexpr int32_t kScan = 1 << 30;
  struct Case {
    int32_t sdl;
    int key;
  } cases[] = {
      {'a', 65},          {'z', 90},          {'0', 48},           {'9', 57},
      {'\r', 13},         {'\b', 8},          {'\t', 9},           {27, 27},
      {' ', 32},          {'`', 192},         {kScan | 58, 112},   {kScan | 61, 115},
      {kScan | 67, 121},  {kScan | 226, 164}, {kScan | 230, 165},  {kScan | 225, 160},
      {kScan | 224, 162}, {kScan | 80, 37},   {kScan | 82, 38},    {kScan | 88, 13},
      {kScan | 98, 96},   {kScan | 89, 97},   {127, 46},           {kScan | 0x1FF, 0},
  };
  // Different SDL keys may share one number: '\r' and scancode 88 both give 13. A key without a
  // counterpart, such as scancode 0x1FF, gives 0.
  for (const Case& c : cases) EXPECT_EQ(plat::KeyCodeFromSdl(c.sdl), c.key) << c.sdl;
}

TEST_F(InputTest, HitsCountPressesUntilQueried) {
  Down(Key::A);
  Down(Key::A);  // still held: no second hit
  Up(Key::A);
  Down(Key::A);
  EXPECT_TRUE(plat::KeyDown(Key::A));
  // Three key-down events make two hits, as the second came without a release. Reading the count
  // sets it back to zero.
  EXPECT_EQ(plat::KeyHit(Key::A), 2);
  EXPECT_EQ(plat::KeyHit(Key::A), 0);
  Up(Key::A);
  Down(Key::A);
  // Drops the waiting hit but not the held state, so a key kept down across a flush still reads as
  // down.
  plat::FlushKeys();
  EXPECT_EQ(plat::KeyHit(Key::A), 0);
  EXPECT_TRUE(plat::KeyDown(Key::A));
  // Numbers outside the key range give an empty answer.
  EXPECT_EQ(plat::KeyHit(999), 0);
  EXPECT_FALSE(plat::KeyDown(-1));
}

TEST_F(InputTest, SidedModifiersHoldTheNeutralKey) {
  Down(Key::RAlt);
  EXPECT_TRUE(plat::KeyDown(Key::Alt));
  EXPECT_FALSE(plat::KeyDown(Key::LAlt));
  Down(Key::LAlt);
  Up(Key::RAlt);
  // The neutral key stays down while either side is held: right Alt is up by now, but left Alt
  // still holds it.
  EXPECT_TRUE(plat::KeyDown(Key::Alt));
  Up(Key::LAlt);
  EXPECT_FALSE(plat::KeyDown(Key::Alt));
  Down(Key::LShift);
  EXPECT_TRUE(plat::KeyDown(Key::Shift));
}

TEST_F(InputTest, LeftAltHitsOnlyCountPressesMadeWhileItIsHeld) {
  Down(Key::F4);  // a stale hit before Alt
  Up(Key::F4);
  Down(Key::LAlt);
  // The earlier F4 press must not turn into an Alt+F4 merely because Alt goes down afterwards.
  EXPECT_EQ(plat::KeyHitWithLeftAlt(Key::F4), 0);
  Down(Key::Enter);
  EXPECT_EQ(plat::KeyHitWithLeftAlt(Key::Enter), 1);
  EXPECT_EQ(plat::KeyHitWithLeftAlt(Key::Enter), 0);
  Up(Key::LAlt);
  Down(Key::RAlt);
  Down(Key::S);
  EXPECT_EQ(plat::KeyHitWithLeftAlt(Key::S), 0);
  EXPECT_EQ(plat::KeyHit(Key::F4), 1);  // the plain count is untouched
}

TEST_F(InputTest, LeftAltCombosAreNotPlainHitsOrTypedCharacters) {
  // As SDL delivers a key press: its control character first, then the key.
  auto press = [](int key, int ch) {
    // A ch of 0 stands for keys that type nothing, such as F4.
    if (ch) plat::PostInputEvent({InputEvent::Char, ch});
    Down(key);
    Up(key);
  };
  struct Case {
    int modifier, key, ch;
    int plain, alt, typed;
  } cases[] = {
      {Key::LAlt, Key::Enter, 13, 0, 1, 0}, {Key::LAlt, Key::S, 's', 0, 1, 0},
      {Key::LAlt, Key::F4, 0, 0, 1, 0},     {Key::RAlt, Key::Enter, 13, 1, 0, 13},
      {0, Key::Enter, 13, 1, 0, 13},        {Key::LShift, Key::S, 'S', 1, 0, 'S'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Needed for each row, since the modifier is pressed but not released in the loop.
    plat::ResetInputForTests();
    if (c.modifier) Down(c.modifier);
    press(c.key, c.ch);
    // A press lands in exactly one of the two counts: left Alt moves it to the Alt count and
    // swallows its character, while right Alt and Shift change neither.
    EXPECT_EQ(plat::KeyHit(c.key), c.plain);
    EXPECT_EQ(plat::KeyHitWithLeftAlt(c.key), c.alt);
    EXPECT_EQ(plat::GetChar(), c.typed);
  }
  // After Alt is let go the same key is a plain hit again.
  Up(Key::LShift);
  Down(Key::LAlt);
  Up(Key::LAlt);
  press(Key::Enter, 13);
  EXPECT_EQ(plat::KeyHit(Key::Enter), 1);
  EXPECT_EQ(plat::GetChar(), 13);
}

TEST_F(InputTest, TypedCharactersQueueInOrder) {
  for (int c : {int{'h'}, 0xE9, 13, 8}) plat::PostInputEvent({InputEvent::Char, c});
  EXPECT_EQ(plat::GetChar(), 'h');
  EXPECT_EQ(plat::GetChar(), 0xE9);
  EXPECT_EQ(plat::GetChar(), 13);
  // The backspace, 8, is still queued here, so the 0 that follows shows that flushing keys also
  // empties the character queue.
  plat::FlushKeys();
  EXPECT_EQ(plat::GetChar(), 0);
  for (int i = 0; i < 1000; ++i) plat::PostInputEvent({InputEvent::Char, 'x'});
  int n = 0;
  while (plat::GetChar()) ++n;
  // Of 1000 characters posted, 256 are kept. The counting loop relies on GetChar giving 0 once the
  // queue is empty.
  EXPECT_EQ(n, 256);  // bounded
}

TEST_F(InputTest, MouseButtonsWheelAndPosition) {
  plat::PostInputEvent({InputEvent::MouseMove, 0, 120, 45});
  plat::PostInputEvent({InputEvent::ButtonDown, 1});
  plat::PostInputEvent({InputEvent::ButtonUp, 1});
  plat::PostInputEvent({InputEvent::ButtonDown, 2});
  plat::PostInputEvent({InputEvent::Wheel, 3});
  plat::PostInputEvent({InputEvent::Wheel, -1});
  // There is no button 9; the event must pass without disturbing the values checked below.
  plat::PostInputEvent({InputEvent::ButtonDown, 9});
  EXPECT_EQ(plat::MouseX(), 120);
  EXPECT_EQ(plat::MouseY(), 45);
  EXPECT_EQ(plat::MouseHit(1), 1);  // a click between two queries still counts
  EXPECT_FALSE(plat::MouseDown(1));
  EXPECT_TRUE(plat::MouseDown(2));
  // Wheel steps add up: 3 - 1 = 2.
  EXPECT_EQ(plat::MouseZ(), 2);
  plat::FlushMouse();
  EXPECT_EQ(plat::MouseHit(2), 0);
  EXPECT_TRUE(plat::MouseDown(2));
}

TEST_F(InputTest, FocusAndQuit) {
  Down(Key::LAlt);
  plat::PostInputEvent({InputEvent::FocusLost});
  EXPECT_TRUE(plat::AppSuspended());
  EXPECT_FALSE(plat::KeyDown(Key::LAlt));  // its release goes to another window
  plat::PostInputEvent({InputEvent::FocusGained});
  EXPECT_FALSE(plat::AppSuspended());
  EXPECT_FALSE(plat::AppTerminate());
  plat::PostInputEvent({InputEvent::Quit});
  EXPECT_TRUE(plat::AppTerminate());
}

} // namespace
