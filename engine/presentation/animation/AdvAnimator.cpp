// Advanced animators and their controller clips.
#include "engine/presentation/animation/AdvAnimator.h"

#include <cmath>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/scene/AppObj.h"
#include "platform/Utf8.h"

namespace {

// Radius and direction kept from CountRotatedX for CountRotatedY.
float RotatedRadius = 0;
float RotatedAngle = 0;

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Clips ----------------------------------------------------------------------------------------

TAdvAnimPtr TAdvAnim::Copy() const {
  auto c = std::make_shared<TAdvAnim>();
  c->Name = Name;
  c->Id = Id;
  c->StandardPlayTime = StandardPlayTime;
  // Each controller is copied too, so editing a channel of the copy leaves the original clip
  // alone. Channels without a controller stay null, which CalculateAnimation reads as "do not
  // touch".
  for (int i = 0; i < kAdvChannels; ++i)
    if (Cv[i]) c->Cv[i] = Cv[i]->Copy();
  return c;
}

void TAdvAnim::Save(const TBlockFilePtr& block) const {
  SetBlockString(block, "Base", Name, 0);
  SetBlockInt(block, "Base", Id, 1);
  for (int i = 0; i < kAdvChannels; ++i)
    if (Cv[i]) SetBlockString(block, "Ctrl" + IntToText(i), Cv[i]->Save());
}

void TAdvAnim::Load(const TBlockFilePtr& block) {
  Name = GetBlockString(block, "Base", 0);
  Id = GetBlockInt(block, "Base", 1);
  for (int i = 0; i < kAdvChannels; ++i) {
    const std::string text = GetBlockString(block, "Ctrl" + IntToText(i));
    if (!text.empty()) Cv[i] = ControllerFromString(text);
  }
}

float TAdvAnim::GetValue(int channel, float percent) const {
  if (channel < 0 || channel >= kAdvChannels || !Cv[channel]) return 0;
  return Cv[channel]->GetValue(percent);
}

// Unlike GetValue, which answers 0 for a missing controller, this leaves out as the caller set it,
// so a default survives.
void TAdvAnim::PutValue(int channel, float percent, float& out) const {
  if (channel < 0 || channel >= kAdvChannels || !Cv[channel]) return;
  out = Cv[channel]->GetValue(percent);
}

TAdvAnimPtr CreateAdvAnim(int id, const std::string& name) {
  auto c = std::make_shared<TAdvAnim>();
  c->Id = id;
  c->Name = name;
  return c;
}

// Animator -------------------------------------------------------------------------------------

TAppAdvAnimator::TAppAdvAnimator() { AnimTimer.Reset(1000); }

// An object already set by Load, Copy or CreateAdvAnimator is kept; the owner is only the
// fallback.
void TAppAdvAnimator::Start(TGameObject& owner) {
  if (!Obj) Obj = &owner;
  Start();
}

void TAppAdvAnimator::Calculate(TGameObject& owner) {
  // Update calls the owner's OnAnimEnd, which may replace or drop this component. The extra
  // reference keeps the animator alive until Update has returned.
  const TAppComponentPtr keep = owner.AdvAnimator;
  Update();
}

void TAppAdvAnimator::Save(const TBlockFilePtr& block) const {
  if (DefaultAnim) SetBlockString(block, "DefaultAnim", DefaultAnim->Name);
  SetBlockInt(block, "isDefaultAnimLooped", isDefaultAnimLooped);
  SetBlockInt(block, "isDefaultAnimRandom", isDefaultAnimRandom);
  for (const auto& c : Anims) c->Save(NewBlockFile("Anim", block));
}

// Clips are appended to those already held. The default is looked up only after they are loaded,
// since the block stores just its name.
void TAppAdvAnimator::Load(const TBlockFilePtr& block, TGameObject& owner) {
  Obj = &owner;
  for (const TBlockFilePtr& b : GetBlocksNamed(block, "Anim")) {
    auto c = std::make_shared<TAdvAnim>();
    c->Load(b);
    Anims.push_back(std::move(c));
  }
  isDefaultAnimLooped = GetBlockInt(block, "isDefaultAnimLooped");
  isDefaultAnimRandom = GetBlockInt(block, "isDefaultAnimRandom");
  TBlockFilePtr e = block->isBlock("DefaultAnim");
  if (e && !e->isABlock()) {
    const std::string name = e->GetString(0);
    // The loop has no early exit, so among clips of the same name the last becomes the default,
    // while GetAnimByName returns the first. Without a match DefaultAnim stays as it was.
    for (const auto& c : Anims)
      if (plat::EqualsIgnoreCase(c->Name, name)) DefaultAnim = c;
  }
}

// The current clip and the timer's progress are not carried over, so the copy is idle until it is
// started. The default is matched by pointer; one that is not in Anims leaves the copy without a
// default.
TAppComponentPtr TAppAdvAnimator::Copy(TGameObject& newOwner) const {
  auto a = std::make_shared<TAppAdvAnimator>();
  a->Obj = &newOwner;
  for (const auto& c : Anims) {
    a->Anims.push_back(c->Copy());
    if (c == DefaultAnim) a->DefaultAnim = a->Anims.back();
  }
  a->isDefaultAnimLooped = isDefaultAnimLooped;
  a->isDefaultAnimRandom = isDefaultAnimRandom;
  return a;
}

void TAppAdvAnimator::Free() {
  Obj = nullptr;
  DefaultAnim.reset();
  CurrAnim.reset();
  Anims.clear();
}

int TAppAdvAnimator::isAnimatingNow() const { return CurrAnim && !isAnimEnd() ? 1 : 0; }

void TAppAdvAnimator::Start() {
  if (!DefaultAnim) return;
  PlayTheAnim(DefaultAnim, DefaultAnim->StandardPlayTime, isDefaultAnimLooped);
  // PlayTheAnim resets the timer, so the random point has to be set after it. The first frame has
  // by then been applied from the unrandomized timer.
  if (isDefaultAnimRandom) AnimTimer.Randomize();
}

void TAppAdvAnimator::Pause() {
  if (CurrAnim && Obj) AnimTimer.Pause();
}

void TAppAdvAnimator::AddAnim(const TAdvAnimPtr& clip) {
  if (clip) Anims.push_back(clip);
}

// Takes out the first entry with this pointer. CurrAnim and DefaultAnim hold their own references,
// so a removed clip plays on and can still be started as the default.
void TAppAdvAnimator::RemoveAnim(const TAdvAnim* clip) {
  for (auto it = Anims.begin(); it != Anims.end(); ++it)
    if (it->get() == clip) {
      Anims.erase(it);
      return;
    }
}

// Position, scale, colour and alpha are overwritten, so applying the same percent twice gives the
// same result; rotation is added and would build up. With a parent ScaleX of 2, a channel 0 value
// of 50 puts x at 100, whatever x was before.
void TAppAdvAnimator::CalculateAnimation(const TAdvAnim& clip, float percent) {
  if (!Obj) return;
  // The parent's computed values (the placement pass's Parent... values for a root object).
  const TAppObj* p = Obj->Parent;
  const float psx = p ? p->ScaleX : ParentScaleX;
  const float psy = p ? p->ScaleY : ParentScaleY;
  const float palpha = p ? p->Alpha : ParentAlpha;
  const auto& cv = clip.Cv;
  if (cv[0]) {
    Obj->x = clip.GetValue(0, percent) * psx;
    Obj->calcu = 1;
  }
  if (cv[1]) Obj->y = clip.GetValue(1, percent) * psy;
  if (cv[2]) Obj->Rotation += clip.GetValue(2, percent);
  if (cv[3]) Obj->ScaleX = clip.GetValue(3, percent) * psx;
  if (cv[4]) Obj->ScaleY = clip.GetValue(4, percent) * psy;
  if (cv[5]) Obj->ColorRed = TruncToInt(clip.GetValue(5, percent));
  if (cv[6]) Obj->ColorGreen = TruncToInt(clip.GetValue(6, percent));
  if (cv[7]) Obj->ColorBlue = TruncToInt(clip.GetValue(7, percent));
  if (cv[8]) Obj->Alpha = clip.GetValue(8, percent) * palpha;
}

// Goes through polar form: (3, 4) has radius 5 and direction about 53.13 degrees, so a turn by 90
// gives 5 x cos(143.13) = -4, and CountRotatedY then gives 5 x sin(143.13) = 3. The kept values
// are shared by all animators, so no other CountRotatedX call may come between the two.
float TAppAdvAnimator::CountRotatedX(float x, float y, float angle) {
  RotatedRadius = std::sqrt(x * x + y * y);
  RotatedAngle = static_cast<float>(std::atan2(y, x) * 180.0 / kPi);
  return static_cast<float>(RotatedRadius * CosDeg(RotatedAngle + angle));
}

float TAppAdvAnimator::CountRotatedY(float /*x*/, float /*y*/, float angle) {
  return static_cast<float>(RotatedRadius * SinDeg(RotatedAngle + angle));
}

void TAppAdvAnimator::Update() {
  if (!CurrAnim || !Obj) return;
  // The end is tested before the timer is counted, so the frame that reaches the end still applies
  // its values and OnAnimEnd follows in the next update.
  if (isAnimEnd()) {
    // Comparing the play count also catches a hook that starts the same clip again, which a
    // comparison of CurrAnim would miss.
    const int run = playRuns_;
    Obj->OnAnimEnd();
    // The hook may have stopped the clip, freed the object, or started a clip (which applied
    // its first frame already).
    if (!CurrAnim || !Obj || playRuns_ != run) return;
  }
  const TAdvAnimPtr clip = CurrAnim;
  AnimTimer.Count(isLooped);
  CalculateAnimation(*clip, AnimTimer.Per);
}

void TAppAdvAnimator::PlayTheAnim(const TAdvAnimPtr& clip, int time, int looped) {
  if (!clip) return;
  // The start values are taken before Update below writes the first frame over them.
  if (Obj) {
    StartX = Obj->x;
    StartY = Obj->y;
    StartRotation = Obj->Rotation;
    StartScaleX = Obj->ScaleX;
    StartScaleY = Obj->ScaleY;
    StartAlpha = Obj->Alpha;
  }
  ++playRuns_;
  CurrAnim = clip;
  isLooped = looped;
  // The timer must be reset before Update, whose end test reads it; a finished state left from the
  // previous clip would call OnAnimEnd for the new one.
  AnimTimer.Reset(time == 0 ? clip->StandardPlayTime : time);
  Update();
}

// When the name is not found the current clip and its timer are left as they are.
void TAppAdvAnimator::PlayAnim(const std::string& name, int time, int looped) {
  if (TAdvAnimPtr c = GetAnimByName(name))
    PlayTheAnim(c, time, looped);
  else
    ReportError("Animation '" + name + "' not founed!");
}

void TAppAdvAnimator::PlayAnimId(int id, int time, int looped) {
  if (TAdvAnimPtr c = GetAnimById(id))
    PlayTheAnim(c, time, looped);
  else
    ReportError("Animation with id '" + IntToText(id) + "' not found!");
}

void TAppAdvAnimator::PlayAnimInd(int index, int time, int looped) {
  if (TAdvAnimPtr c = GetAnimByInd(index))
    PlayTheAnim(c, time, looped);
  else
    ReportError("Animation at index '" + IntToText(index) + "' not found!");
}

TAdvAnimPtr TAppAdvAnimator::GetAnimByName(const std::string& name) const {
  for (const auto& c : Anims)
    if (plat::EqualsIgnoreCase(c->Name, name)) return c;
  return nullptr;
}

TAdvAnimPtr TAppAdvAnimator::GetAnimById(int id) const {
  for (const auto& c : Anims)
    if (c->Id == id) return c;
  return nullptr;
}

TAdvAnimPtr TAppAdvAnimator::GetAnimByInd(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Anims.size()) return nullptr;
  return Anims[static_cast<size_t>(index)];
}

TAppAdvAnimatorPtr CreateAdvAnimator(TGameObject* obj) {
  auto a = std::make_shared<TAppAdvAnimator>();
  a->Obj = obj;
  return a;
}

// The cast also gives null when the slot holds a component of another type.
TAppAdvAnimator* GetAdvAnimator(const TGameObject& obj) {
  return dynamic_cast<TAppAdvAnimator*>(obj.AdvAnimator.get());
}
