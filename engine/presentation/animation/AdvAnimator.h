// Advanced animators: the second animation component of a game object (run only when the object
// has no clip animator). A clip (TAdvAnim) drives up to nine channels, each by its own keyframe
// controller, and sets them outright, scaled by the parent's computed values:
//   0 x = v x parent scale x          1 y = v x parent scale y       2 rotation += v
//   3 scale x = v x parent scale x    4 scale y = v x parent scale y
//   5..7 red, green, blue = v truncated toward zero                  8 alpha = v x parent alpha
// A channel without a controller is left alone.
//
// Scene-file block "AdvAnimator": "DefaultAnim", "isDefaultAnimLooped", "isDefaultAnimRandom",
// then one "Anim" block per clip: "Base" = name, id; "Ctrl0" .. "Ctrl8" = controller texts for the
// channels that have one.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Timers.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/animation/Controller.h"

constexpr int kAdvChannels = 9;

class TAdvAnim;
using TAdvAnimPtr = std::shared_ptr<TAdvAnim>;

class TAdvAnim {
 public:
  std::string Name;
  int Id = 0;
  std::array<TAppControllerPtr, kAdvChannels> Cv{};
  int StandardPlayTime = 1000;  // ms; not part of the scene file

  // Same name, id and time, copies of the controllers.
  TAdvAnimPtr Copy() const;
  void Save(const TBlockFilePtr& block) const;
  // A "Ctrl" entry with a non-empty text replaces its channel's controller; others keep theirs.
  void Load(const TBlockFilePtr& block);
  // The channel's value at the percent; 0 without a controller (or for a channel out of range).
  float GetValue(int channel, float percent) const;
  // Writes the value only when the channel has a controller.
  void PutValue(int channel, float percent, float& out) const;
};

class TAppAdvAnimator;
using TAppAdvAnimatorPtr = std::shared_ptr<TAppAdvAnimator>;

class TAppAdvAnimator : public TAppComponent {
 public:
  TAppAdvAnimator();

  TGameObject* Obj = nullptr;
  std::vector<TAdvAnimPtr> Anims;
  TAdvAnimPtr CurrAnim;
  TAdvAnimPtr DefaultAnim;
  int isDefaultAnimLooped = 0;
  int isDefaultAnimRandom = 0;
  TAppPerTimer AnimTimer;  // 1000 ms, started at construction
  int isLooped = 0;
  // The object's computed values when the current clip started.
  float StartX = 0, StartY = 0, StartRotation = 0, StartScaleX = 0, StartScaleY = 0, StartAlpha = 0;

  void Start(TGameObject& owner) override;
  void Calculate(TGameObject& owner) override;
  void Save(const TBlockFilePtr& block) const override;
  void Load(const TBlockFilePtr& block, TGameObject& owner) override;
  // Copies of the clips; the default clip is the copy of the original's default.
  TAppComponentPtr Copy(TGameObject& newOwner) const override;
  void Free() override;
  int isAnimatingNow() const override;

  void Reset() { Stop(); }
  void Start();
  void Stop() { CurrAnim.reset(); }
  void Pause();
  void AddAnim(const TAdvAnimPtr& clip);
  void RemoveAnim(const TAdvAnim* clip);
  void CalculateAnimation(const TAdvAnim& clip, float percent);
  // The point (x, y) turned by angle degrees; CountRotatedY uses the radius and direction of the
  // last CountRotatedX (call them as a pair).
  static float CountRotatedX(float x, float y, float angle);
  static float CountRotatedY(float x, float y, float angle);
  // The owner calls Calculate; this Update is the animator's own step.
  using TAppComponent::Update;
  void Update();
  int isAnimEnd() const { return AnimTimer.PerFinished; }
  void PlayTheAnim(const TAdvAnimPtr& clip, int time, int looped);
  // A clip that is not found is reported as a console error.
  void PlayAnim(const std::string& name, int time, int looped);
  void PlayAnimId(int id, int time, int looped);
  void PlayAnimInd(int index, int time, int looped);
  void SetAnimAndPer(const TAdvAnimPtr& /*clip*/, float /*percent*/) {}
  TAdvAnimPtr GetAnimByName(const std::string& name) const;
  TAdvAnimPtr GetAnimById(int id) const;
  TAdvAnimPtr GetAnimByInd(int index) const;

 private:
  int playRuns_ = 0;  // counts PlayTheAnim calls
};

TAdvAnimPtr CreateAdvAnim(int id, const std::string& name);
TAppAdvAnimatorPtr CreateAdvAnimator(TGameObject* obj);
// The object's advanced animator; null when it has none.
TAppAdvAnimator* GetAdvAnimator(const TGameObject& obj);
