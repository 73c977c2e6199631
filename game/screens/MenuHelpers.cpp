// Helpers shared by the menus.
#include "game/screens/MenuHelpers.h"

#include "engine/presentation/widgets/UIObject.h"
#include "platform/Input.h"

// Stateless helpers for the menus: a key press counts only while neither Alt key is held, two null
// objects never count as a click, and a widget's activation, grey level and fade change together.
bool MenuKeyHit(int key) {
  const bool hit = plat::KeyHit(key) > 0;
  return hit && !plat::KeyDown(plat::Key::Alt) && !plat::KeyDown(plat::Key::LAlt);
}

bool WasClicked(const std::shared_ptr<TGameObject>& clicked, const std::shared_ptr<TGameObject>& widget) {
  return clicked && widget && clicked == widget;
}

void SetMenuWidgetActive(TUIObject* widget, bool active) {
  if (!widget) return;
  active ? widget->Activate() : widget->Deactivate();
  const int grey = active ? 255 : 150;
  widget->RGB.r = widget->RGB.g = widget->RGB.b = grey;
  widget->RGB.a = active ? 1.0f : 0.7f;
}
