// Clip animators and their clips.
#include "engine/presentation/animation/Animator.h"

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/presentation/animation/AdvAnimator.h"
#include "platform/Utf8.h"

namespace {

// An entry of that name, or null. An entry whose only value is "" reads back as a node without
// values or children: it counts as an entry with an empty text.
TBlockFilePtr Entry(const TBlockFilePtr& block, std::string_view name) {
  TBlockFilePtr e = block ? block->isBlock(name) : nullptr;
  // A node with children is a nested block that shares the name, so it is not taken as an entry.
  return e && (!e->isABlock() || e->SubFiles.empty()) ? e : nullptr;
}

}  // namespace

// Clips ----------------------------------------------------------------------------------------

TAppAnimPtr TAppAnim::Copy() const {
  auto c = std::make_shared<TAppAnim>();
  // Ids shift with each copy: clips 1 and 2 become 2 and 3, so id 2 in a copied animator finds the
  // copy of the first clip. Names stay the same and are the steadier key across copies.
  c->Id = Id + 1;
  c->Name = Name;
  c->StandardPlayTime = StandardPlayTime;
  if (Gradient) c->Gradient = Gradient->Copy();
  if (Transform) c->Transform = Transform->Copy();
  if (Track) c->Track = Track->Copy();
  return c;
}

void TAppAnim::Save(const TBlockFilePtr& block) const {
  SetBlockInt(block, "Id", Id);
  SetBlockString(block, "Name", Name);
  SetBlockInt(block, "StandardPlayTime", StandardPlayTime);
  if (Gradient) SetBlockString(block, "Gradient", Gradient->ToString());
  if (Transform) SetBlockString(block, "Transform", Transform->ToString());
  if (Track) SetBlockString(block, "Track", Track->ToString());
}

void TAppAnim::Load(const TBlockFilePtr& block) {
  Id = GetBlockInt(block, "Id");
  Name = GetBlockString(block, "Name");
  // Id, name and time are assigned whether or not the block has them, so the member's 1000 ms does
  // not survive a missing entry by itself. The curves below are replaced only when their entry
  // exists.
  StandardPlayTime = GetBlockInt(block, "StandardPlayTime");
  if (TBlockFilePtr e = Entry(block, "Gradient")) Gradient = GradientFromString(e->GetString(0));
  if (TBlockFilePtr e = Entry(block, "Transform")) Transform = TransformFromString(e->GetString(0));
  if (TBlockFilePtr e = Entry(block, "Track")) Track = TrackFromString(e->GetString(0));
}

// Both outputs are overwritten even without a track, so a caller's starting values are lost;
// PutRGB, in contrast, leaves its outputs alone without a gradient.
void TAppAnim::PutXY(float& x, float& y, float percent) const {
  TDim d;
  if (Track) Track->PutDim(d, percent);
  x = d.x;
  y = d.y;
}

void TAppAnim::PutScaleAndRotation(float& sx, float& sy, float& rotation, float percent) const {
  TTFR t;
  if (Transform) Transform->PutTfr(t, percent);
  sx = t.sx;
  sy = t.sy;
  rotation = t.Rotation;
}

void TAppAnim::PutRGB(int& r, int& g, int& b, float& alpha, float percent) const {
  if (Gradient) Gradient->PutToVar(r, g, b, alpha, percent);
}

TAppAnimPtr CreateAppAnim(int id, const std::string& name) {
  auto c = std::make_shared<TAppAnim>();
  c->Id = id;
  c->Name = name;
  return c;
}

// Animator -------------------------------------------------------------------------------------

TAppAnimator::TAppAnimator() { AnimTimer.Reset(1000); }

void TAppAnimator::Start(TGameObject& owner) {
  if (!Obj) Obj = &owner;
  Start();
}

// The animator may sit in either component slot of the owner, so the slot that holds it is looked
// up before its reference is taken.
void TAppAnimator::Calculate(TGameObject& owner) {
  // The owner's OnAnimEnd may drop this animator: keep it alive to the end of the update.
  const TAppComponentPtr keep = owner.Animator.get() == this ? owner.Animator : owner.AdvAnimator;
  Update();
}

void TAppAnimator::Save(const TBlockFilePtr& block) const {
  if (DefaultAnim) SetBlockString(block, "DefaultAnim", DefaultAnim->Name);
  SetBlockInt(block, "isDefaultAnimLooped", isDefaultAnimLooped);
  SetBlockInt(block, "isDefaultAnimRandom", isDefaultAnimRandom);
  for (const auto& c : Anims) c->Save(NewBlockFile("Anim", block));
}

void TAppAnimator::Load(const TBlockFilePtr& block, TGameObject& owner) {
  Obj = &owner;
  for (const TBlockFilePtr& b : GetBlocksNamed(block, "Anim")) {
    auto c = std::make_shared<TAppAnim>();
    c->Load(b);
    Anims.push_back(std::move(c));
  }
  // The old default is dropped first, so a block without the entry, or with a name no clip has,
  // leaves none and Start then does nothing. The lookup needs the clips loaded above; among equal
  // names the first wins.
  DefaultAnim.reset();
  if (TBlockFilePtr e = Entry(block, "DefaultAnim")) DefaultAnim = GetAnimByName(e->GetString(0));
  isDefaultAnimLooped = GetBlockInt(block, "isDefaultAnimLooped");
  isDefaultAnimRandom = GetBlockInt(block, "isDefaultAnimRandom");
}

TAppComponentPtr TAppAnimator::Copy(TGameObject& newOwner) const {
  auto a = std::make_shared<TAppAnimator>();
  a->Obj = &newOwner;
  for (size_t i = 0; i < Anims.size(); ++i) {
    a->Anims.push_back(Anims[i]->Copy());
    // The default is matched by pointer, not by name or id, so clips with equal names are told
    // apart and the raised ids of the copies do not matter.
    if (Anims[i] == DefaultAnim) a->DefaultAnim = a->Anims.back();
  }
  a->isDefaultAnimLooped = isDefaultAnimLooped;
  a->isDefaultAnimRandom = isDefaultAnimRandom;
  return a;
}

// May be called from within OnAnimEnd: Update sees the cleared Obj and CurrAnim after the hook and
// returns without touching the object.
void TAppAnimator::Free() {
  Obj = nullptr;
  DefaultAnim.reset();
  CurrAnim.reset();
  Anims.clear();
}

// For a looping clip this also gives 0 between a wrap and the next count of the timer, because the
// wrap marks the timer as finished.
int TAppAnimator::isAnimatingNow() const { return CurrAnim && !isAnimEnd() ? 1 : 0; }

void TAppAnimator::Start() {
  if (!DefaultAnim) return;
  PlayTheAnim(DefaultAnim, DefaultAnim->StandardPlayTime, isDefaultAnimLooped);
  // Has to follow PlayTheAnim, which resets the timer and would discard a random point set
  // earlier.
  if (isDefaultAnimRandom) AnimTimer.Randomize();
}

void TAppAnimator::Pause() {
  if (CurrAnim && Obj) AnimTimer.Pause();
}

void TAppAnimator::AddAnim(const TAppAnimPtr& clip) {
  if (clip) Anims.push_back(clip);
}

// Only the list entry goes. A clip that is playing or is the default stays alive through CurrAnim
// or DefaultAnim and goes on working.
void TAppAnimator::RemoveAnim(const TAppAnim* clip) {
  for (auto it = Anims.begin(); it != Anims.end(); ++it)
    if (it->get() == clip) {
      Anims.erase(it);
      return;
    }
}

// Track and transform build on the values already in Obj, so each call needs a freshly computed
// placement. With x at 100 and a track offset of 10 the result is 110; a second call on the same
// placement would give 120. The offset is not multiplied by the parent's scale, unlike in
// TAppAdvAnimator.
void TAppAnimator::CalculateAnimation(const TAppAnim& clip, float percent) {
  if (!Obj) return;
  if (clip.Track) {
    float dx = 0, dy = 0;
    clip.PutXY(dx, dy, percent);
    Obj->x += dx;
    Obj->y += dy;
  }
  if (clip.Transform) {
    float sx = 1, sy = 1, rotation = 0;
    clip.PutScaleAndRotation(sx, sy, rotation, percent);
    Obj->ScaleX *= sx;
    Obj->ScaleY *= sy;
    Obj->Rotation += rotation;
  }
  // A gradient without colour keys is skipped, since the zeros that r, g and b start with could
  // otherwise be written as black.
  if (clip.Gradient && !clip.Gradient->rgb.empty()) {
    int r = 0, g = 0, b = 0;
    float a = 1;
    clip.PutRGB(r, g, b, a, percent);
    Obj->ColorRed = r;
    Obj->ColorGreen = g;
    Obj->ColorBlue = b;
    // The parent's computed alpha is what the placement pass holds in ParentAlpha; read from the
    // parent it is also right for a clip started outside that pass.
    if (Obj->Parent) Obj->Alpha = a * Obj->Parent->Alpha;
  }
}

// While isAnimDisabled is set the timer is not counted and OnAnimEnd is not called either; the
// current clip stays in place.
void TAppAnimator::Update() {
  if (!CurrAnim || isAnimDisabled || !Obj) return;
  if (isAnimEnd()) {
    // If the hook starts a clip, even the same one, playRuns_ changes and this update stops. Going
    // on would add the new clip's track offset and rotation a second time in the same frame.
    const int run = playRuns_;
    Obj->OnAnimEnd();
    // The hook may have stopped the clip, freed the object, or started a clip (which applied
    // its first frame already).
    if (!CurrAnim || !Obj || playRuns_ != run) return;
  }
  const TAppAnimPtr clip = CurrAnim;
  AnimTimer.Count(isLooped);
  CalculateAnimation(*clip, AnimTimer.Per);
}

// The count, clip, loop flag and timer are all set before Update, which reads them. Without an
// object the clip is still stored and its timer reset, but nothing is applied until Obj is set.
void TAppAnimator::PlayTheAnim(const TAppAnimPtr& clip, int time, int looped) {
  if (!clip) return;
  ++playRuns_;
  CurrAnim = clip;
  isLooped = looped;
  AnimTimer.Reset(time == 0 ? clip->StandardPlayTime : time);
  Update();
}

// Only the lookup can fail here; a time of 0 is passed on and resolved in PlayTheAnim.
void TAppAnimator::PlayAnim(const std::string& name, int time, int looped) {
  if (TAppAnimPtr c = GetAnimByName(name))
    PlayTheAnim(c, time, looped);
  else
    ReportWarning("Animation '" + name + "' not founed!");
}

void TAppAnimator::PlayAnimId(int id, int time, int looped) {
  if (TAppAnimPtr c = GetAnimById(id))
    PlayTheAnim(c, time, looped);
  else
    ReportWarning("Animation with id '" + IntToText(id) + "' not found!");
}

void TAppAnimator::PlayAnimInd(int index, int time, int looped) {
  if (TAppAnimPtr c = GetAnimByInd(index))
    PlayTheAnim(c, time, looped);
  else
    ReportWarning("Animation at index '" + IntToText(index) + "' not found!");
}

TAppAnimPtr TAppAnimator::GetAnimByName(const std::string& name) const {
  for (const auto& c : Anims)
    if (plat::EqualsIgnoreCase(c->Name, name)) return c;
  return nullptr;
}

// Ids are not checked for duplicates when clips are added or loaded, so the earliest clip in the
// list with this id is returned.
TAppAnimPtr TAppAnimator::GetAnimById(int id) const {
  for (const auto& c : Anims)
    if (c->Id == id) return c;
  return nullptr;
}

TAppAnimPtr TAppAnimator::GetAnimByInd(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Anims.size()) return nullptr;
  return Anims[static_cast<size_t>(index)];
}

TAppAnimatorPtr CreateAnimator(TGameObject* obj) {
  auto a = std::make_shared<TAppAnimator>();
  a->Obj = obj;
  return a;
}

TAppAnimator* GetAnimator(const TGameObject& obj) { return dynamic_cast<TAppAnimator*>(obj.Animator.get()); }

// The factories make animators without an object or clips; Load sets both from the scene block,
// and Start fills in the owner if Obj is still null.
void RegisterAnimationComponents() {
  SetComponentFactory("Animator", [] { return std::make_shared<TAppAnimator>(); });
  SetComponentFactory("AdvAnimator", [] { return std::make_shared<TAppAdvAnimator>(); });
}
