// The play screen's background object and its loader.
#include "game/screens/Background.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"

// Registers the background's index field and loads a background by number, returning it started,
// or null when the file gives no TBackground.
void TBackground::OnRegisterFields() { RegisterField("BackgroundIndex"); }

TBackgroundPtr LoadBackground(int index) {
  // Index 3 reads "Backgrounds/Background-3/Background.GameObject" under BaseFolder.
  const std::string url = BaseFolder + "Backgrounds/Background-" + std::to_string(index) + "/Background.GameObject";
  const TGameObjectPtr obj = ImportGameObject(url, nullptr);
  auto background = std::dynamic_pointer_cast<TBackground>(obj);
  if (!background) {
    if (obj) {
      ReportWarning("'" + url + "' holds no background; the old background stays.");
      // An object of another class was still created by the import, so it is freed before null is
      // returned.
      obj->Free();
    }
    return nullptr;
  }
  background->isNotSaved = 1;
  background->Start();
  return background;
}

void RegisterBackgroundClass() {
  RegisterClass<TBackground, TGameObject>().Field("BackgroundIndex", &TBackground::BackgroundIndex);
}
