// Keyboard, mouse and window events: SDL events mapped onto the engine's key codes (the
// Windows virtual-key numbers), hit counts, held state, the typed-character queue and the
// suspend/resume/quit requests. Tests inject events instead of SDL delivering them.
#pragma once
#include <cstdint>

namespace plat {

// The engine's key codes.
namespace Key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18,
              Pause = 19, CapsLock = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34,
              End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, PrintScreen = 44,
              Insert = 45, Delete = 46, Digit0 = 48, A = 65, F = 70, S = 83, Z = 90, LWin = 91,
              RWin = 92, Menu = 93, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109,
              Decimal = 110, Divide = 111, F1 = 112, F4 = 115, F10 = 121, F12 = 123,
              NumLock = 144, ScrollLock = 145, LShift = 160, RShift = 161, LControl = 162,
              RControl = 163, LAlt = 164, RAlt = 165, Semicolon = 186, Equals = 187,
              Comma = 188, Minus = 189, Period = 190, Slash = 191, Tilde = 192,
              LBracket = 219, Backslash = 220, RBracket = 221, Quote = 222;
constexpr int Count = 256;
} // namespace Key

// The engine key code of an SDL key code (SDL_Keycode value); 0 when it has none.
int KeyCodeFromSdl(int32_t sdlKeycode);

// One input event, as delivered by SDL or injected by a test.
struct InputEvent {
  enum Type {
    KeyDown,      // code: engine key code
    KeyUp,        // code: engine key code
    Char,         // code: typed character (code point)
    MouseMove,    // x, y: pointer in real pixels
    ButtonDown,   // code: 1 left, 2 right, 3 middle
    ButtonUp,     // code: button
    Wheel,        // code: wheel steps (positive away from the user)
    FocusLost,    // the window became inactive (suspend)
    FocusGained,  // resume
    Quit,         // the window was closed
  };
  Type type = KeyDown;
  int code = 0;
  int x = 0, y = 0;
};

// Applies one event to the input state.
void PostInputEvent(const InputEvent& e);
// Delivers pending SDL events (no-op when SDL video is not running).
void PollSystem();

// Key hits since the last query of that key (the query resets them); held state.
int KeyHit(int key);
bool KeyDown(int key);
// Hits of `key` made while left Alt was held, since the last query of this kind. Such presses
// (other than modifiers) are not plain hits, and nothing is typed while left Alt is held.
int KeyHitWithLeftAlt(int key);
// Drops pending key hits and typed characters.
void FlushKeys();
// The next typed character (Enter, Backspace, Tab and Escape included), 0 when none.
int GetChar();

// Pointer in real pixels; buttons 1 left, 2 right, 3 middle.
int MouseX();
int MouseY();
void SetMousePosition(int x, int y);  // what a pointer warp reports
int MouseZ();                          // wheel position
int MouseHit(int button);              // presses since the last query of that button
bool MouseDown(int button);
void FlushMouse();

// The window is inactive (lost the focus or was minimised).
bool AppSuspended();
// A close request arrived (window closed) or the process was told to terminate.
bool AppTerminate();

// Back to the initial state (tests).
void ResetInputForTests();

} // namespace plat
