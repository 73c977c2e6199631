// Helpers shared by the menus: keyboard shortcuts and typed look-ups of named scene objects.
#pragma once
#include <memory>
#include <string>

#include "engine/core/base/Report.h"
#include "engine/core/scene/AppObj.h"
#include "engine/core/scene/GameObject.h"

// True once per press of the engine key code; presses made with Alt held are left to the
// main loop's toggles.
bool MenuKeyHit(int key);

// The first game object of the tree named `name` (exactly) as a T; null, reported, when there is
// none or it is of another class.
template <class T>
std::shared_ptr<T> FindMenuObject(const TAppObj& root, const std::string& name) {
  auto found = std::dynamic_pointer_cast<T>(root.FindGameObject(name));
  if (!found) ReportWarning("'" + root.Name + "' has no object '" + name + "' of class " + T::StaticClassName() + ".");
  return found;
}

class TUIObject;
// Activates a widget, or deactivates it and draws it greyed and faded.
void SetMenuWidgetActive(TUIObject* widget, bool active);

// The object was clicked this frame (false for null).
bool WasClicked(const std::shared_ptr<TGameObject>& clicked, const std::shared_ptr<TGameObject>& widget);
