// Clip animators: a component of a game object that plays named clips on it. A clip (TAppAnim)
// holds an optional track of position offsets, transform of scale and rotation, and gradient of
// colour and alpha, run over a play time on the application clock.
//
// Every frame, after the owner's computed placement is worked out, the current clip at the
// timer's percent adds the track's x and y to the computed position, multiplies the computed
// scale by the transform's and adds its rotation, and replaces the computed colour by the
// gradient's (the alpha becomes the gradient's alpha times the parent's computed alpha; an object
// without a parent keeps its alpha).
//
// States: idle (no current clip), playing, finished (a clip that does not loop keeps applying its
// end values every frame until Stop), paused. The owner's OnAnimEnd runs in every update that
// finds the clip ended: every frame once a clip has finished, once after each wrap of a loop.
//
// Scene-file block "Animator": "DefaultAnim" (name of the default clip), "isDefaultAnimLooped",
// "isDefaultAnimRandom", then one "Anim" block per clip: "Id", "Name", "StandardPlayTime" and,
// when present, "Gradient", "Transform", "Track" (curve texts).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Timers.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/animation/Curves.h"

class TAppAnim;
using TAppAnimPtr = std::shared_ptr<TAppAnim>;

class TAppAnim {
 public:
  int Id = 0;
  std::string Name;
  int StandardPlayTime = 1000;  // ms
  TGradientPtr Gradient;
  TTransformPtr Transform;
  TTrackPtr Track;

  // A clip with Id one higher, the same name and time, and copies of the curves.
  TAppAnimPtr Copy() const;
  void Save(const TBlockFilePtr& block) const;
  void Load(const TBlockFilePtr& block);
  // The track's x and y at the percent (0, 0 without a track).
  void PutXY(float& x, float& y, float percent) const;
  // The transform's scale and rotation at the percent (1, 1, 0 without a transform).
  void PutScaleAndRotation(float& sx, float& sy, float& rotation, float percent) const;
  // The gradient's colour and alpha at the percent (unchanged without a gradient).
  void PutRGB(int& r, int& g, int& b, float& alpha, float percent) const;
};

class TAppAnimator;
using TAppAnimatorPtr = std::shared_ptr<TAppAnimator>;

class TAppAnimator : public TAppComponent {
 public:
  TAppAnimator();

  TGameObject* Obj = nullptr;  // the animated object; the animator plays only once it is set
  std::vector<TAppAnimPtr> Anims;
  TAppAnimPtr DefaultAnim;  // played by Start
  int isDefaultAnimLooped = 0;
  int isDefaultAnimRandom = 0;
  TAppAnimPtr CurrAnim;
  TAppPerTimer AnimTimer;  // 1000 ms, started at construction
  int isLooped = 0;
  int isAnimDisabled = 0;  // when set, Update does nothing

  // Component calls of the owner.
  void Start(TGameObject& owner) override;
  void Calculate(TGameObject& owner) override;
  void Save(const TBlockFilePtr& block) const override;
  void Load(const TBlockFilePtr& block, TGameObject& owner) override;
  // A copy with copies of the clips, owned by newOwner, not playing; its default clip is its own
  // clip of the same index.
  TAppComponentPtr Copy(TGameObject& newOwner) const override;
  void Free() override;
  void ScaleObject(float /*sx*/, float /*sy*/) override {}
  int isAnimatingNow() const override;

  // Plays the default clip for its time; with isDefaultAnimRandom from a random point.
  void Start();
  void Stop() { CurrAnim.reset(); }
  void Reset() { Stop(); }
  // Toggles the timer's pause while a clip plays.
  void Pause();
  void AddAnim(const TAppAnimPtr& clip);
  void RemoveAnim(const TAppAnim* clip);
  // Applies the clip at the percent to Obj's computed values.
  void CalculateAnimation(const TAppAnim& clip, float percent);
  // The owner calls Calculate; this Update is the animator's own step.
  using TAppComponent::Update;
  void Update();
  int isAnimEnd() const { return AnimTimer.PerFinished; }

  // A time of 0 means the clip's StandardPlayTime; the first frame applies at once.
  void PlayTheAnim(const TAppAnimPtr& clip, int time, int looped);
  // A clip that is not found gives a console warning and the current clip goes on.
  void PlayAnim(const std::string& name, int time, int looped);
  void PlayAnimId(int id, int time, int looped);
  void PlayAnimInd(int index, int time, int looped);
  void SetAnimAndPer(const TAppAnimPtr& /*clip*/, float /*percent*/) {}
  // Name ignoring case; null when nothing matches (or the index is outside the clips).
  TAppAnimPtr GetAnimByName(const std::string& name) const;
  TAppAnimPtr GetAnimById(int id) const;
  TAppAnimPtr GetAnimByInd(int index) const;

 private:
  int playRuns_ = 0;  // counts PlayTheAnim calls
};

// A new animator of the object (not attached to it).
TAppAnimatorPtr CreateAnimator(TGameObject* obj);
TAppAnimPtr CreateAppAnim(int id, const std::string& name);
// The object's clip animator; null when it has none (or its block had no animation layer).
TAppAnimator* GetAnimator(const TGameObject& obj);

// Makes scene files create clip animators ("Animator") and advanced animators ("AdvAnimator").
// Called once at start-up.
void RegisterAnimationComponents();
