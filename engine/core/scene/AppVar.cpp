// Animated variables of game objects: a float moving toward a target, optionally written into the owner.
#include "engine/core/scene/AppVar.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/AppObj.h"

// Moves a value p toward its target dp frame by frame and writes the result through a raw pointer,
// usually into the owning object. Update does the step, flips the target for switching variables
// once it is reached, and then calls UpdatePointer. Save and Load exchange the settings as one
// line of text, and Load finishes by binding the pointer from PointerType. The bound float must
// outlive the variable's updates.
std::shared_ptr<TAppVar> TAppVar::Copy() const { return std::make_shared<TAppVar>(*this); }

std::string TAppVar::Save() const {
  // The order must match the indexes in Load. p and dp are not stored; ValueOnPrepare is what can
  // restore them.
  return std::to_string(Id) + "|" + Name + "|" + FloatToText9(speedInc) + "|" + FloatToText9(speedDec) + "|" +
         std::to_string(isValueSinusoided) + "|" + std::to_string(isValueCosinusoided) + "|" +
         std::to_string(PointerType) + "|" + FloatToText9(ValueOnPrepare) + "|" + std::to_string(isValuedOnPrepare);
}

void TAppVar::Load(const std::string& text, TAppObj* owner) {
  const std::vector<std::string> f = SplitToList(text, '|');
  const size_t n = f.size();
  // Each index is guarded on its own, so a shorter text leaves the remaining members as they were.
  if (n > 0) Id = TextToInt(f[0]);
  if (n > 1) Name = f[1];
  if (n > 2) speedInc = TextToFloat(f[2]);
  if (n > 3) speedDec = TextToFloat(f[3]);
  if (n > 4) isValueSinusoided = TextToInt(f[4]);
  if (n > 5) isValueCosinusoided = TextToInt(f[5]);
  if (n > 6) PointerType = TextToInt(f[6]);
  if (n > 7) ValueOnPrepare = TextToFloat(f[7]);
  if (n > 8) isValuedOnPrepare = TextToInt(f[8]);
  // Must come last, because it depends on the PointerType just read.
  UpdatePointerType(owner);
}

void TAppVar::UpdatePointerType(TAppObj* owner) {
  if (!owner) return;
  // Type 0 or an unknown type leaves Pointer alone, so an address set by SetMyPointer survives.
  switch (PointerType) {
    case 1: Pointer = &owner->RGB.a; break;
    case 2: Pointer = &owner->TFR.sx; break;
    case 3: Pointer = &owner->TFR.sy; break;
    case 4: Pointer = &owner->TFR.Rotation; break;
    default: break;
  }
}

// With p = 0.5, ValueSin(90) is the sine of 45 degrees, about 0.707.
float TAppVar::ValueSin(float x) const { return static_cast<float>(SinDeg(static_cast<double>(x) * p)); }
float TAppVar::ValueCos(float x) const { return static_cast<float>(CosDeg(static_cast<double>(x) * p)); }

void TAppVar::SwitchMinusD() {
  // From any target other than 1 or -1, such as the initial 0, RandomSign picks the first
  // direction.
  if (dp == 1)
    dp = -1;
  else if (dp == -1)
    dp = 1;
  else
    dp = static_cast<float>(RandomSign());
}

void TAppVar::UpdatePointer() {
  if (!Pointer) return;
  // As p goes from 0 to 1, sine eases from 0 to 1 and cosine falls from 1 to 0. Sine wins when
  // both flags are set.
  if (isValueSinusoided)
    *Pointer = static_cast<float>(SinDeg(90.0 * p));
  else if (isValueCosinusoided)
    *Pointer = static_cast<float>(CosDeg(90.0 * p));
  else
    *Pointer = p;
}

void TAppVar::Update() {
  // The clamp stops overshoot: at p = 0.98, dp = 1 and a step of 0.05, the result is 1, not 1.03.
  // It also makes the exact comparisons below hold on arrival.
  if (p < dp) p = std::min(p + speedInc * FrameDelta, dp);
  if (p > dp) p = std::max(p - speedDec * FrameDelta, dp);
  if (isSwitcher && p == dp) SwitchD();
  if (isSwitcherMinus && p == dp) SwitchMinusD();
  if (Pointer) UpdatePointer();
}

std::string TAppVar::ToString() const {
  return Name + ", id = " + std::to_string(Id) + ", value = " + FloatToShortText(p) + "  dp = " + FloatToShortText(dp);
}

std::shared_ptr<TAppVar> NewAppVar(const std::string& name, float speedInc, float speedDec) {
  auto v = std::make_shared<TAppVar>();
  v->Name = name;
  v->speedInc = speedInc;
  v->speedDec = speedDec;
  return v;
}

std::shared_ptr<TAppVar> NewAppVarWithId(int id, const std::string& name, float speedInc, float speedDec) {
  auto v = NewAppVar(name, speedInc, speedDec);
  // AddAppVar later overwrites this Id with the variable's position in the object's list.
  v->Id = id;
  return v;
}
