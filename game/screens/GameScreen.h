// The bases of the game's screens and pop-ups: TGameScreen for full screens, TPopUp for pop-ups
// with their sound, the entrance and exit clips of their "Center" object and input held back
// while those play; ShowPopUp and HidePopUp open and close every pop-up.
#pragma once
#include <memory>
#include <string>

#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/PopUp.h"
#include "engine/core/screens/Screen.h"

class TGameScreen : public TAppScreen {
  APP_CLASS(TGameScreen)
};

class TPopUp : public TAppPopUp {
  APP_CLASS(TPopUp)

 public:
  std::shared_ptr<TGameObject> Center;  // the object "Center"; its animator plays clips 0 and 1
  std::shared_ptr<TGameObject> Candle[2];  // the first two particle emitters of the tree
  int isHiding = 0;
  int isShowing = 0;
  int ShowAnimTime = 500;
  int HideAnimTime = 500;

  void UpdateOwn() override;
  void OnStart() override;
  void Interface() override;
  void OnShow() override;
  // Plays the exit; the pop-up closes when it ends.
  void HideMe();
  virtual void OnShowStart() {}
  virtual void OnHideStart() {}
  // The pop-up's own input, reached only while no clip plays.
  virtual void OnInterface() {}
  int isPopUpAnimating() const { return isHiding || isShowing ? 1 : 0; }

 private:
  void FindCenter();
  // Plays clip `index` of Center's animator; false when there is no such clip to play.
  bool PlayCenterClip(int index, int ms);
  // The clip started by the last show or hide has ended (at once when none could play).
  bool ClipEnded() const;
  bool clipPlaying_ = false;
};
using TPopUpPtr = std::shared_ptr<TPopUp>;

// Opens the pop-up on the current screen at once (any engine pop-up).
void ShowPopUp(const TAppPopUpPtr& popup);
// The pop-up's exit (HideMe for game pop-ups; other pop-ups close at once).
void HidePopUp(const TAppPopUpPtr& popup);

// Finds a game object's first particle emitters for the pop-ups (set by the particle layer).
extern std::function<bool(const TGameObject&)> IsParticleEmitterHook;
// Clears an emitter's particles (set by the particle layer).
extern std::function<void(TGameObject&)> ClearEmitterParticlesHook;

void RegisterGameScreenClasses();
