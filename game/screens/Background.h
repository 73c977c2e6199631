// The play screen's background object and its loader from "Backgrounds/Background-N".
#pragma once
#include <memory>

#include "engine/core/scene/GameObject.h"

class TBackground : public TGameObject {
  APP_CLASS(TBackground)

 public:
  int BackgroundIndex = 0;
  void OnRegisterFields() override;
};
using TBackgroundPtr = std::shared_ptr<TBackground>;

// BaseFolder + "Backgrounds/Background-" + index + "/Background.GameObject", started and not saved
// with its screen; null (with a warning, the object freed) when the file holds no background.
TBackgroundPtr LoadBackground(int index);

// Number of shipped backgrounds.
constexpr int BackgroundsCount = 8;

void RegisterBackgroundClass();
