// The root of a loaded tree.
#include "engine/core/scene/SceneRoot.h"

TSceneRoot* ScreenBeingLoaded = nullptr;
