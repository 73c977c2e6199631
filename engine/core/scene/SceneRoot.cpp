// The root of a loaded tree.
#include "engine/core/scene/SceneRoot.h"

#include "engine/core/scene/AppObj.h"
#include "engine/core/scene/GameObject.h"

// Gathers the non-zero ids of game objects, singly or by subtree, while the root keeps them, and
// holds the pointer to the root being loaded.
TSceneRoot* ScreenBeingLoaded = nullptr;

void TSceneRoot::NoteLoadId(int id) {
  if (KeepsLoadIds() && id != 0) loadIds_.insert(id);
}

void TSceneRoot::NoteLoadIds(const TAppObj& subtree) {
  if (!KeepsLoadIds()) return;
  if (subtree.Id != 0 && dynamic_cast<const TGameObject*>(&subtree)) loadIds_.insert(subtree.Id);
  // Children are walked even when the node itself is no game object.
  for (const TAppObj::Ptr& c : subtree.Children()) NoteLoadIds(*c);
}
