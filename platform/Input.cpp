// Input state fed by SDL events (or injected ones): keys, typed characters, mouse, focus, quit.
#include "platform/Input.h"

#include "platform/System.h"
#include "platform/Utf8.h"

#include <SDL.h>

#include <deque>

namespace plat {

namespace {

// Collects keyboard, mouse, focus and quit events into one shared state that the program polls.
// PollSystem drains the SDL queue, Translate turns each relevant event into InputEvents, and
// PostInputEvent applies them to g_in; injected events enter at that last step and so follow the
// same rules. Presses are counted until read: KeyHit, KeyHitWithLeftAlt and MouseHit return the
// count and zero it, while KeyDown and MouseDown report what is held now. g_in has no lock, so
// keep these calls on one thread.
struct InputState {
  int hits[Key::Count] = {};
  int altHits[Key::Count] = {};
  bool down[Key::Count] = {};
  std::deque<int> chars;
  int mouseX = 0, mouseY = 0, mouseZ = 0;
  // Indexed by button number 1 to 3; slot 0 is unused.
  int mouseHits[4] = {};
  bool mouseDown[4] = {};
  bool suspended = false;
  bool quit = false;
};

InputState g_in;
constexpr size_t kMaxChars = 256;

// Key 0 is refused although the arrays have that slot, because 0 stands for no key in
// KeyCodeFromSdl and NeutralOf.
bool ValidKey(int key) { return key > 0 && key < Key::Count; }
bool ValidButton(int b) { return b >= 1 && b <= 3; }

void PushChar(int c) {
  // When the queue is full, new characters are dropped and the oldest 256 are kept.
  if (g_in.chars.size() < kMaxChars) g_in.chars.push_back(c);
}

// The side-neutral key that a left or right modifier also holds down.
int NeutralOf(int key) {
  switch (key) {
    case Key::LShift: case Key::RShift: return Key::Shift;
    case Key::LControl: case Key::RControl: return Key::Control;
    case Key::LAlt: case Key::RAlt: return Key::Alt;
    default: return 0;
  }
}

bool IsModifier(int key) {
  return NeutralOf(key) != 0 || key == Key::Shift || key == Key::Control || key == Key::Alt;
}

// Right Alt does not make a combo, and a modifier pressed with left Alt, such as Shift, still
// counts as a plain hit.
bool LeftAltCombo(int key) { return g_in.down[Key::LAlt] && !IsModifier(key); }

void SetKey(int key, bool isDown) {
  if (!ValidKey(key)) return;
  if (isDown) {
    // Only the change from up to down counts, so a repeated KeyDown without a KeyUp adds no hit.
    if (!g_in.down[key]) {
      // A press made while left Alt is held is an Alt combo only, never also a plain hit.
      if (LeftAltCombo(key))
        g_in.altHits[key]++;
      else
        g_in.hits[key]++;
    }
    g_in.down[key] = true;
  } else {
    g_in.down[key] = false;
  }
  // The neutral key is down while either side is. Pressing left Shift and then right Shift gives
  // Shift one hit, and it stays down until both are released.
  if (const int n = NeutralOf(key)) {
    const bool wasDown = g_in.down[n];
    switch (n) {
      case Key::Shift: g_in.down[n] = g_in.down[Key::LShift] || g_in.down[Key::RShift]; break;
      case Key::Control: g_in.down[n] = g_in.down[Key::LControl] || g_in.down[Key::RControl]; break;
      default: g_in.down[n] = g_in.down[Key::LAlt] || g_in.down[Key::RAlt]; break;
    }
    if (!wasDown && g_in.down[n]) g_in.hits[n]++;
  }
}

// Hit counters are left alone, so presses made before the focus was lost can still be read.
void ReleaseAll() {
  for (bool& d : g_in.down) d = false;
  for (bool& d : g_in.mouseDown) d = false;
}

// Keys whose press also types a control character, as the engine's text entry expects.
int ControlCharOf(int key) {
  switch (key) {
    case Key::Backspace: case Key::Tab: case Key::Enter: case Key::Escape: return key;
    default: return 0;
  }
}

void Translate(const SDL_Event& e) {
  InputEvent out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // An unmapped key is dropped here, but the text it types still arrives through
      // SDL_TEXTINPUT.
      const int key = KeyCodeFromSdl(e.key.keysym.sym);
      if (!key) return;
      if (e.type == SDL_KEYDOWN) {
        // Comes before the repeat test, so holding Backspace keeps typing its character while the
        // key itself counts one hit.
        if (const int c = ControlCharOf(key)) PostInputEvent({InputEvent::Char, c});
        if (e.key.repeat) return;
        out.type = InputEvent::KeyDown;
      } else {
        out.type = InputEvent::KeyUp;
      }
      out.code = key;
      break;
    }
    case SDL_TEXTINPUT: {
      // UTF-8 text: one event per code point.
      for (char32_t cp : Utf8ToCodePoints(e.text.text)) PostInputEvent({InputEvent::Char, static_cast<int>(cp)});
      return;
    }
    case SDL_MOUSEMOTION:
      out.type = InputEvent::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = 0;
      if (e.button.button == SDL_BUTTON_LEFT) b = 1;
      else if (e.button.button == SDL_BUTTON_RIGHT) b = 2;
      else if (e.button.button == SDL_BUTTON_MIDDLE) b = 3;
      if (!b) return;
      // The pointer is moved first, so a press is never paired with an older position if no motion
      // event preceded it.
      PostInputEvent({InputEvent::MouseMove, 0, e.button.x, e.button.y});
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown : InputEvent::ButtonUp;
      out.code = b;
      break;
    }
    case SDL_MOUSEWHEEL:
      out.type = InputEvent::Wheel;
      // SDL reports opposite signs for a flipped wheel; negating gives both settings the same
      // meaning, so a flipped 1 becomes -1.
      out.code = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising is handled as a focus loss too; only a later focus gain ends the suspension.
        case SDL_WINDOWEVENT_MINIMIZED: out.type = InputEvent::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = InputEvent::FocusGained; break;
        default: return;
      }
      break;
    case SDL_QUIT:
      out.type = InputEvent::Quit;
      break;
    default:
      return;
  }
  PostInputEvent(out);
}

} // namespace

int KeyCodeFromSdl(int32_t k) {
  // SDL names letter keys by their lower-case ASCII code, so 'c' becomes Key::A + 2. The range
  // mappings need consecutive codes in Key.
  if (k >= 'a' && k <= 'z') return Key::A + (k - 'a');
  if (k >= '0' && k <= '9') return Key::Digit0 + (k - '0');
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + (k - SDLK_F1);
  // SDL numbers the keypad 1 to 9 and then 0, so keypad 0 cannot join this range and has its own
  // case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key::Numpad0 + 1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_PAUSE: return Key::Pause;
    case SDLK_CAPSLOCK: return Key::CapsLock;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_END: return Key::End;
    case SDLK_HOME: return Key::Home;
    case SDLK_LEFT: return Key::Left;
    case SDLK_UP: return Key::Up;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PRINTSCREEN: return Key::PrintScreen;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LGUI: return Key::LWin;
    case SDLK_RGUI: return Key::RWin;
    case SDLK_APPLICATION: return Key::Menu;
    case SDLK_KP_0: return Key::Numpad0;
    case SDLK_KP_MULTIPLY: return Key::Multiply;
    case SDLK_KP_PLUS: return Key::Add;
    case SDLK_KP_MINUS: return Key::Subtract;
    case SDLK_KP_PERIOD: return Key::Decimal;
    case SDLK_KP_DIVIDE: return Key::Divide;
    case SDLK_NUMLOCKCLEAR: return Key::NumLock;
    case SDLK_SCROLLLOCK: return Key::ScrollLock;
    case SDLK_LSHIFT: return Key::LShift;
    case SDLK_RSHIFT: return Key::RShift;
    case SDLK_LCTRL: return Key::LControl;
    case SDLK_RCTRL: return Key::RControl;
    case SDLK_LALT: return Key::LAlt;
    case SDLK_RALT: case SDLK_MODE: return Key::RAlt;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKQUOTE: return Key::Tilde;
    case SDLK_LEFTBRACKET: return Key::LBracket;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_RIGHTBRACKET: return Key::RBracket;
    case SDLK_QUOTE: return Key::Quote;
    default: return 0;
  }
}

void PostInputEvent(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::KeyDown: SetKey(e.code, true); break;
    case InputEvent::KeyUp: SetKey(e.code, false); break;
    case InputEvent::Char:
      // Characters of left Alt combos (Alt+Enter's carriage return) are not typed.
      if (e.code > 0 && !g_in.down[Key::LAlt]) PushChar(e.code);
      break;
    case InputEvent::MouseMove:
      g_in.mouseX = e.x;
      g_in.mouseY = e.y;
      break;
    case InputEvent::ButtonDown:
      if (ValidButton(e.code)) {
        // As with keys, a second ButtonDown without a ButtonUp between them is not another hit.
        if (!g_in.mouseDown[e.code]) g_in.mouseHits[e.code]++;
        g_in.mouseDown[e.code] = true;
      }
      break;
    case InputEvent::ButtonUp:
      if (ValidButton(e.code)) g_in.mouseDown[e.code] = false;
      break;
    case InputEvent::Wheel: g_in.mouseZ += e.code; break;
    case InputEvent::FocusLost:
      g_in.suspended = true;
      ReleaseAll();  // key-up events go to the newly active window
      break;
    case InputEvent::FocusGained: g_in.suspended = false; break;
    case InputEvent::Quit: g_in.quit = true; break;
  }
}

void PollSystem() {
  // Without SDL's event subsystem there is no queue to read; injected events still work, as they
  // bypass this function.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

// Reading consumes the count: after two presses the first call returns 2 and the next 0, so two
// readers of one key would take hits from each other.
int KeyHit(int key) {
  if (!ValidKey(key)) return 0;
  const int n = g_in.hits[key];
  g_in.hits[key] = 0;
  return n;
}

bool KeyDown(int key) { return ValidKey(key) && g_in.down[key]; }

int KeyHitWithLeftAlt(int key) {
  if (!ValidKey(key)) return 0;
  const int n = g_in.altHits[key];
  g_in.altHits[key] = 0;
  return n;
}

// The down flags stay, so a key held through the flush gives no new hit until it is released and
// pressed again.
void FlushKeys() {
  for (int& h : g_in.hits) h = 0;
  for (int& h : g_in.altHits) h = 0;
  g_in.chars.clear();
}

// 0 can only mean an empty queue, since PostInputEvent admits only codes above 0.
int GetChar() {
  if (g_in.chars.empty()) return 0;
  const int c = g_in.chars.front();
  g_in.chars.pop_front();
  return c;
}

int MouseX() { return g_in.mouseX; }
int MouseY() { return g_in.mouseY; }
// Changes the stored position only; the system pointer is not moved here, and the next MouseMove
// overwrites it.
void SetMousePosition(int x, int y) {
  g_in.mouseX = x;
  g_in.mouseY = y;
}
// A running total of wheel steps that neither reading nor FlushMouse clears; take the difference
// of two readings to get the movement.
int MouseZ() { return g_in.mouseZ; }

int MouseHit(int button) {
  if (!ValidButton(button)) return 0;
  const int n = g_in.mouseHits[button];
  g_in.mouseHits[button] = 0;
  return n;
}

bool MouseDown(int button) { return ValidButton(button) && g_in.mouseDown[button]; }

void FlushMouse() {
  // Held buttons, position and wheel total are kept.
  for (int& h : g_in.mouseHits) h = 0;
}

bool AppSuspended() { return g_in.suspended; }
// The quit flag stays set after a Quit event, so later calls keep returning true.
bool AppTerminate() { return g_in.quit || TerminateRequested(); }

// Both sources read by AppTerminate are cleared, or a quit from one test would end the next.
void ResetInputForTests() {
  g_in = InputState{};
  ClearTerminateRequestForTests();
}

} // namespace plat
