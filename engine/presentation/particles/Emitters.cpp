// Standard and routed emitters: rate, bursts, pre-filling, spreads and routes.
#include "engine/presentation/particles/Emitters.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Trig.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/presentation/particles/ParticleImages.h"

namespace {

// The shape's random point; shared by every emitter.
TDim offsetScratch;

// The % operator keeps the sign of its left operand, so 360 is added before the second %: -30
// stays -30, becomes 330 and remains 330, while 360 gives 0. The result lies in 0 to 359 and can
// index SinTable and CosTable directly.
int DegreeIndex(int degrees) { return ((degrees % 360) + 360) % 360; }

void WriteRange(const TBlockFilePtr& b, const char* key, int lo, int hi) {
  SetBlockInt(b, key, lo, 0);
  SetBlockInt(b, key, hi, 1);
}

void ReadRange(const TBlockFilePtr& b, const char* key, int& lo, int& hi) {
  // A missing key leaves both bounds at their current values.
  if (!b->isBlock(key)) return;
  lo = GetBlockInt(b, key, 0);
  hi = GetBlockInt(b, key, 1);
}

template <class T>
std::shared_ptr<T> PickOne(const std::vector<std::shared_ptr<T>>& list) {
  // Without this check Rand would get an upper bound of -1. A null result means that the particle
  // goes without a transform or gradient.
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(Rand(0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

// --- TBasicEmitter ---

void TBasicEmitter::SaveBasicEmitterData(const TBlockFilePtr& b) const {
  SetBlockInt(b, "Blend", Blend, 0);
  SetBlockInt(b, "isBursting", isBursting, 0);
  SetBlockInt(b, "isEmitingFromStart", isEmitingFromStart, 0);
  SetBlockInt(b, "EmitPerSecond", EmitPerSecond, 0);
  WriteRange(b, "LifeTIme", LifeTimeMin, LifeTimeMax);
  WriteRange(b, "BurstWaitTime", BurstWaitTime[0], BurstWaitTime[1]);
  WriteRange(b, "BurstTime", BurstTime[0], BurstTime[1]);
  SetBlockInt(b, "CurrBurstTime", CurrBurstTime, 0);
  SetBlockInt(b, "CurrBurstingTime", CurrBurstingTime, 0);
}

void TBasicEmitter::LoadBasicEmitterData(const TBlockFilePtr& b) {
  // Each single value is guarded by isBlock, so a key missing from the block keeps what the
  // emitter already has.
  if (b->isBlock("Blend")) Blend = GetBlockInt(b, "Blend", 0);
  if (b->isBlock("isBursting")) isBursting = GetBlockInt(b, "isBursting", 0);
  if (b->isBlock("isEmitingFromStart")) isEmitingFromStart = GetBlockInt(b, "isEmitingFromStart", 0);
  if (b->isBlock("EmitPerSecond")) EmitPerSecond = GetBlockInt(b, "EmitPerSecond", 0);
  ReadRange(b, "LifeTime", LifeTimeMin, LifeTimeMax);
  ReadRange(b, "BurstWaitTime", BurstWaitTime[0], BurstWaitTime[1]);
  ReadRange(b, "BurstTime", BurstTime[0], BurstTime[1]);
  if (b->isBlock("CurrBurstTime")) CurrBurstTime = GetBlockInt(b, "CurrBurstTime", 0);
  if (b->isBlock("CurrBurstingTime")) CurrBurstingTime = GetBlockInt(b, "CurrBurstingTime", 0);
}

void TBasicEmitter::CopyBasicEmitterData(TBasicEmitter& t) const {
  t.EmitPerSecond = EmitPerSecond;
  // Element 0 is the lower and element 1 the upper bound, the order in which UpdateBurst hands
  // them to Rand.
  std::copy(BurstWaitTime, BurstWaitTime + 2, t.BurstWaitTime);
  std::copy(BurstTime, BurstTime + 2, t.BurstTime);
  t.isBursting = isBursting;
  t.isEmitingFromStart = isEmitingFromStart;
  t.Counter = Counter;
  t.LifeTimeMin = LifeTimeMin;
  t.LifeTimeMax = LifeTimeMax;
  t.Blend = Blend;
  // The list is copied but the images in it are shared. CurrBurstTime, CurrBurstingTime and
  // LastTime are not carried over here, so the target keeps its own timing.
  t.Images = Images;
}

void TBasicEmitter::OnStartEmitter() {
  if (!isEmitingFromStart || EmitPerSecond <= 0) return;
  if (!Package) return;
  // EmitParticle reads the emitter's computed position, scale and rotation, which are not worked
  // out yet when the emitter starts before its first draw.
  CalculateFromRoot();
  // Never more than the pool holds: large values in the data must not overflow or spin.
  const int64_t wanted = std::max<int64_t>(LifeTimeMax / 1000, 1) * EmitPerSecond;
  // LifeTimeMax is in ms and counts as whole seconds, at least 1: 2500 ms at 50 per second gives 2
  // * 50 = 100 particles, or the pool's size if that is smaller.
  const int64_t n = std::min<int64_t>(wanted, Package->Size());
  for (int64_t i = 0; i < n; ++i) {
    TParticle* p = EmitParticle(0);
    // The cause of a null, such as an exhausted pool, would also stop the remaining tries.
    if (!p) break;
    // A random value for each particle spreads the pre-filled ones over their life, so that they
    // do not all begin and end together.
    p->SetLife(RndFloat(), LifeTimeMax);
  }
}

void TBasicEmitter::UpdateType() {
  // The base step comes first, so the pool knows the current locked object before new particles
  // are added.
  TEmitter::UpdateType();
  // A negative rate is damaged data: it emits nothing, like a rate of 0.
  if (EmitPerSecond <= 0 || !Package) return;
  // OnStart fills the pool, so an emitter that reaches an update unstarted has to be started
  // before it can emit.
  if (!isStarted) Start();
  if (isBursting) {
    UpdateBurst();
    return;
  }
  const int now = AppMilliSecs();
  if (now < LastTime) return;
  const float interval = 1000.0f / static_cast<float>(EmitPerSecond);
  // An interval of 16 ms or more emits one particle per pass. A shorter one emits 16 minus the
  // interval, truncated: 200 per second gives 5 ms and 11 particles. At 64 per second the interval
  // is 15.625 and the formula truncates to 0, which max raises to 1.
  const int n = interval >= 16 ? 1 : std::max(1, TruncToInt((1 - interval / 16) * 16));
  for (int i = 0; i < n; ++i) EmitParticle(0);
  // LastTime holds the moment the next emission is due. It is counted from now and not from the
  // previous due time, so a long pause is not made up for with extra particles. The fraction is
  // dropped: 30 per second gives 33 ms, and above 1000 per second it is 0, so the next update
  // emits again.
  LastTime = now + TruncToInt(interval);
}

void TBasicEmitter::UpdateBurst() {
  const int now = AppMilliSecs();
  if (now < CurrBurstTime) return;
  // CurrBurstTime is when the next burst is due. The wait runs from the start of this burst, not
  // from its end, so a wait shorter than the burst makes the two overlap. The sum is formed in 64
  // bits and clamped because a large wait from the data could overflow an int.
  CurrBurstTime = static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(now) + Rand(BurstWaitTime[0], BurstWaitTime[1]), INT32_MIN, INT32_MAX));
  // Drawn before Burst is called, since Burst spreads its particles over this time.
  CurrBurstingTime = Rand(BurstTime[0], BurstTime[1]);
  Burst();
  OnBurstStart();
}

void TBasicEmitter::Burst() {
  // In burst mode EmitPerSecond is the number of particles in one burst, however long the burst
  // lasts.
  const int n = EmitPerSecond;
  // The i-th of n particles starts (i - 1) / n of the way through the burst.
  for (int i = 1; i <= n; ++i) {
    // With n 4 and a burst of 1000 ms the delays are 0, 250, 500 and 750. The cast is needed
    // because whole-number division would give 0 for every i, and max turns the result of a
    // negative burst time into no delay.
    const int delay = std::max(0, TruncToInt(static_cast<double>(i - 1) / n * CurrBurstingTime));
    if (!EmitParticle(delay)) break;  // the pool is exhausted: the rest would be skipped too
  }
}

// --- TTransGradEmitter ---

void TTransGradEmitter::SaveTransGradEmitter(const TBlockFilePtr& b) const {
  for (const TTransformPtr& t : Transforms) SetBlockString(b, "Transform", t->ToString(), 0, 1);
  for (const TGradientPtr& g : Gradients) SetBlockString(b, "Gradient", g->ToString(), 0, 1);
}

void TTransGradEmitter::LoadTransGradEmitter(const TBlockFilePtr& b) {
  std::vector<TTransformPtr> transforms;
  for (const TBlockFilePtr& e : GetEntriesNamed(b, "Transform")) {
    TTransformPtr t = TransformFromString(e->GetString(0));
    // A transform with an empty tfr is dropped here, so that PickTransform cannot draw it later.
    if (!t->tfr.empty()) transforms.push_back(std::move(t));
  }
  // The list is replaced only when something usable was read; otherwise the emitter keeps its
  // present transforms. Gradients follow the same rule.
  if (!transforms.empty()) Transforms = std::move(transforms);
  std::vector<TGradientPtr> gradients;
  for (const TBlockFilePtr& e : GetEntriesNamed(b, "Gradient")) {
    TGradientPtr g = GradientFromString(e->GetString(0));
    if (!g->rgb.empty()) gradients.push_back(std::move(g));
  }
  if (!gradients.empty()) Gradients = std::move(gradients);
}

// Pointers are compared, not contents: this very object is removed wherever it occurs in the list,
// while an equal copy stays.
void TTransGradEmitter::RemoveGradient(const TGradientPtr& g) { std::erase(Gradients, g); }

void TTransGradEmitter::RemoveTransform(const TTransformPtr& t) { std::erase(Transforms, t); }

void TTransGradEmitter::CopyTransGradData(TTransGradEmitter& target) const {
  // An empty source list leaves the target's own transforms in place. Otherwise the target gets
  // copies, so later edits to one emitter do not show in the other. The target must be a different
  // emitter, because its list is cleared before this one is read.
  if (!Transforms.empty()) {
    target.Transforms.clear();
    for (const TTransformPtr& t : Transforms) target.Transforms.push_back(t->Copy());
  }
  if (!Gradients.empty()) {
    target.Gradients.clear();
    for (const TGradientPtr& g : Gradients) target.Gradients.push_back(g->Copy());
  }
}

void TTransGradEmitter::FreeEmitter() {
  for (const TTransformPtr& t : Transforms) t->Free();
  for (const TGradientPtr& g : Gradients) g->Free();
  Transforms.clear();
  Gradients.clear();
}

TTransformPtr TTransGradEmitter::PickTransform() const { return PickOne(Transforms); }
TGradientPtr TTransGradEmitter::PickGradient() const { return PickOne(Gradients); }

// --- TStandardEmitter ---

const TParticle& TStandardEmitter::GetParticleInstance() const {
  // OnStart fills the pool from this prototype, which is why EmitStandardParticle can cast what it
  // takes to TStandardParticle.
  static const TStandardParticle prototype;
  return prototype;
}

void TStandardEmitter::CopyStandardEmitterData(TStandardEmitter& t) const {
  t.EmitRotation = EmitRotation;
  t.EmitRotationWide = EmitRotationWide;
  t.EmitForceStart = EmitForceStart;
  t.EmitForceEnd = EmitForceEnd;
  t.Gravity = Gravity;
  t.GravityAngle = GravityAngle;
  t.AccelerationStart = AccelerationStart;
  t.AccelerationEnd = AccelerationEnd;
  t.AccelerationAngle = AccelerationAngle;
  t.AccelerationWide = AccelerationWide;
}

void TStandardEmitter::CopyOwn(TGameObject& target) const {
  auto* t = dynamic_cast<TStandardEmitter*>(&target);
  // A target of another class is left untouched. Otherwise the data is copied layer by layer, from
  // the common emitter data down to the class's own.
  if (!t) return;
  CopyEmitterData(*t);
  CopyBasicEmitterData(*t);
  CopyTransGradData(*t);
  CopyStandardEmitterData(*t);
}

void TStandardEmitter::SaveStandardEmitterData(const TBlockFilePtr& b) const {
  // The four values share one key and are told apart only by position, so the positions must match
  // those in LoadStandardEmitterData.
  SetBlockFloat(b, "Emission", EmitRotation, 0);
  SetBlockFloat(b, "Emission", EmitRotationWide, 1);
  SetBlockFloat(b, "Emission", EmitForceStart, 2);
  SetBlockFloat(b, "Emission", EmitForceEnd, 3);
  SetBlockFloat(b, "Gravity", Gravity, 0);
  SetBlockFloat(b, "Gravity", GravityAngle, 1);
  SetBlockFloat(b, "Acceleration", AccelerationStart, 0);
  SetBlockFloat(b, "Acceleration", AccelerationEnd, 1);
  SetBlockFloat(b, "Acceleration", AccelerationAngle, 2);
  SetBlockFloat(b, "Acceleration", AccelerationWide, 3);
}

void TStandardEmitter::LoadStandardEmitterData(const TBlockFilePtr& b) {
  if (b->isBlock("Emission")) {
    EmitRotation = GetBlockFloat(b, "Emission", 0);
    EmitRotationWide = GetBlockFloat(b, "Emission", 1);
    EmitForceStart = GetBlockFloat(b, "Emission", 2);
    EmitForceEnd = GetBlockFloat(b, "Emission", 3);
  }
  if (b->isBlock("Gravity")) {
    Gravity = GetBlockFloat(b, "Gravity", 0);
    GravityAngle = GetBlockFloat(b, "Gravity", 1);
  }
  if (b->isBlock("Acceleration")) {
    AccelerationStart = GetBlockFloat(b, "Acceleration", 0);
    AccelerationEnd = GetBlockFloat(b, "Acceleration", 1);
    AccelerationAngle = GetBlockFloat(b, "Acceleration", 2);
    AccelerationWide = GetBlockFloat(b, "Acceleration", 3);
  }
}

void TStandardEmitter::SaveEmitterClass(const TBlockFilePtr& b) const {
  SaveBasicEmitterData(b);
  SaveTransGradEmitter(b);
  SaveStandardEmitterData(b);
}

void TStandardEmitter::LoadEmitterClass(const TBlockFilePtr& b) {
  LoadBasicEmitterData(b);
  LoadTransGradEmitter(b);
  LoadStandardEmitterData(b);
}

TParticle* TStandardEmitter::EmitParticle(int delay) {
  // Pool and shape are null once the emitter is freed, so a late call emits nothing.
  if (!Package || !EmittShape) return nullptr;
  TDim& off = offsetScratch;
  EmittShape->GetRandomDim(off, *this);
  const float force = Rnd(EmitForceStart, EmitForceEnd);
  // The spread is centred on EmitRotation: 90 with a width of 30 gives 75 to 105 degrees. The
  // emitter's Rotation is then added, so the stream turns with the emitter; the acceleration angle
  // is built the same way.
  const float angle = EmitRotation - EmitRotationWide * 0.5f + Rnd(0, EmitRotationWide) + Rotation;
  const float acc = Rnd(AccelerationStart, AccelerationEnd);
  const float accAngle = AccelerationAngle - AccelerationWide * 0.5f + Rnd(0, AccelerationWide) + Rotation;
  const TTransformPtr transform = PickTransform();
  const TGradientPtr gradient = PickGradient();
  const std::shared_ptr<TGameObject> locked = GetLockedObject();
  int px, py;
  if (!locked) {
    px = TruncToInt(x + off.x);
    py = TruncToInt(y + off.y);
  } else {
    // Particles of a locked emitter are placed relative to the locked object. With the emitter at
    // x 120, the object at 100 and an offset of 5, the particle gets 25; without a lock it would
    // get 125.
    px = TruncToInt(off.x) + TruncToInt(x - locked->x);
    py = TruncToInt(off.y) + TruncToInt(y - locked->y);
  }
  // The tables hold whole degrees, so the fraction is dropped before the angle is wrapped.
  const int a = DegreeIndex(TruncToInt(angle));
  // The gravity and acceleration angles can lie outside 0 to 359 here; EmitStandardParticle wraps
  // them.
  return EmitStandardParticle(*Package, GetParticleImage(), px, py, CosTable[a] * force, SinTable[a] * force, delay,
                              Life(), Blend, Gravity * 0.1f, TruncToInt(GravityAngle + Rotation), transform, gradient,
                              acc, TruncToInt(accAngle), locked ? 1 : 0);
}

TStandardParticle* EmitStandardParticle(TParticlePackage& pool, const TAppImagePtr& image, int x, int y, float vx,
                                        float vy, int delay, int life, int blend, float force, int forceAngle,
                                        const TTransformPtr& transform, const TGradientPtr& gradient, float acc,
                                        int accAngle, int isLocked) {
  TParticle* taken = pool.GetEmptyParticle(blend);
  // Null tells the caller that no particle was to be had; Burst and OnStartEmitter stop on it.
  if (!taken) return nullptr;
  auto* p = dynamic_cast<TStandardParticle*>(taken);
  // A pool filled from another prototype cannot serve standard particles. The particle has already
  // been taken, so it is given back; otherwise each failed call would use up one place in the
  // pool.
  if (!p) {
    pool.DestroyParticle(*taken);
    return nullptr;
  }
  p->isLocked = isLocked;
  p->Img = image;
  p->x = static_cast<float>(x);
  p->y = static_cast<float>(y);
  p->vx = vx;
  p->vy = vy;
  p->Blend = blend;
  // The particle refers to the emitter's own transform and gradient objects, not to copies, so a
  // change to one of them reaches the live particles using it.
  p->Transform = transform;
  p->Gradient = gradient;
  p->Acc = acc;
  p->AccAngle = DegreeIndex(accAngle);
  p->Force = force;
  p->ForceAngle = DegreeIndex(forceAngle);
  p->DelayTime = delay;
  p->LifeTime = life;
  // Called after the assignments, so that it works with the velocity, acceleration and angles of
  // this emission and not with those left from an earlier use of the particle.
  p->Accelerate();
  return p;
}

// --- TRoutedEmitter ---

TRoutedEmitter::TRoutedEmitter() { Routes.push_back(NewEmptyTrack()); }

const TParticle& TRoutedEmitter::GetParticleInstance() const {
  static const TRoutedParticle prototype;
  return prototype;
}

void TRoutedEmitter::CopyRoutedEmitterData(TRoutedEmitter& t) const {
  // Here the target's routes are cleared even when this emitter has none, unlike the transforms
  // and gradients. A target left without routes emits nothing.
  t.Routes.clear();
  for (const TTrackPtr& r : Routes) t.Routes.push_back(r->Copy());
}

void TRoutedEmitter::CopyOwn(TGameObject& target) const {
  auto* t = dynamic_cast<TRoutedEmitter*>(&target);
  if (!t) return;
  CopyEmitterData(*t);
  CopyBasicEmitterData(*t);
  CopyTransGradData(*t);
  CopyRoutedEmitterData(*t);
}

void TRoutedEmitter::SaveRoutedEmitterData(const TBlockFilePtr& b) const {
  for (const TTrackPtr& r : Routes) SetBlockString(b, "Track", r->ToString(), 0, 1);
}

void TRoutedEmitter::LoadRoutedEmitterData(const TBlockFilePtr& b) {
  std::vector<TTrackPtr> routes;
  for (const TBlockFilePtr& e : GetEntriesNamed(b, "Track")) {
    TTrackPtr r = TrackFromString(e->GetString(0));
    if (!r->dim.empty()) routes.push_back(std::move(r));
  }
  // Without a usable route the emitter keeps the one it has.
  if (!routes.empty()) Routes = std::move(routes);
}

// The last route may be removed too; EmitParticle then returns null until a new one is added.
void TRoutedEmitter::RemoveRoute(const TTrackPtr& route) { std::erase(Routes, route); }

void TRoutedEmitter::FreeEmitter() {
  for (const TTrackPtr& r : Routes) r->Free();
  Routes.clear();
}

void TRoutedEmitter::SaveEmitterClass(const TBlockFilePtr& b) const {
  SaveBasicEmitterData(b);
  SaveTransGradEmitter(b);
  SaveRoutedEmitterData(b);
}

void TRoutedEmitter::LoadEmitterClass(const TBlockFilePtr& b) {
  LoadBasicEmitterData(b);
  LoadTransGradEmitter(b);
  LoadRoutedEmitterData(b);
}

TParticle* TRoutedEmitter::EmitParticle(int delay) {
  if (!Package || !EmittShape || Routes.empty()) return nullptr;
  TDim& off = offsetScratch;
  // GetRandomDim2 gives the point without the emitter's scale and rotation, so turning a routed
  // emitter does not turn its starting area.
  EmittShape->GetRandomDim2(off);
  const TTransformPtr transform = PickTransform();
  const TGradientPtr gradient = PickGradient();
  const TTrackPtr route = PickOne(Routes);
  const std::shared_ptr<TGameObject> locked = GetLockedObject();
  const float bx = locked ? locked->x : x, by = locked ? locked->y : y;
  return EmitRoutedParticle(bx, by, *Package, GetParticleImage(), TruncToInt(off.x), TruncToInt(off.y), delay, Life(),
                            Blend, route, transform, gradient, locked ? 1 : 0);
}

TRoutedParticle* EmitRoutedParticle(float baseX, float baseY, TParticlePackage& pool, const TAppImagePtr& image,
                                    int offsetX, int offsetY, int delay, int life, int blend, const TTrackPtr& route,
                                    const TTransformPtr& transform, const TGradientPtr& gradient, int isLocked) {
  TParticle* taken = pool.GetEmptyParticle(blend);
  if (!taken) return nullptr;
  auto* p = dynamic_cast<TRoutedParticle*>(taken);
  // The same check as for standard particles: one of the wrong class goes back to the pool.
  if (!p) {
    pool.DestroyParticle(*taken);
    return nullptr;
  }
  p->Img = image;
  // A locked particle starts at the bare offset, since it is placed relative to the locked object.
  // An offset of 5 with baseX 100 starts at 5 when locked and at 105 otherwise.
  p->StartX = isLocked ? static_cast<float>(offsetX) : offsetX + baseX;
  p->StartY = isLocked ? static_cast<float>(offsetY) : offsetY + baseY;
  p->x = p->StartX;
  p->y = p->StartY;
  p->Route = route;
  p->Transform = transform;
  p->Gradient = gradient;
  p->DelayTime = delay;
  p->LifeTime = life;
  p->Blend = blend;
  p->isLocked = isLocked;
  return p;
}

// --- Registration ---

void RegisterParticleClasses() {
  // Each class names its base, and within this list a base is registered ahead of the classes
  // derived from it. A new class belongs after its base.
  RegisterClass<TEmitter, TGameObject>().Field("Counter", &TEmitter::Counter);
  // The number has to agree with what the class returns from GetType, which is 12 here.
  RegisterClass<TParticleSystemEmitter, TEmitter>(12);
  RegisterClass<TBasicEmitter, TEmitter>()
      .Field("EmitPerSecond", &TBasicEmitter::EmitPerSecond)
      .Field("isBursting", &TBasicEmitter::isBursting)
      .Field("isEmitingFromStart", &TBasicEmitter::isEmitingFromStart);
  RegisterClass<TTransGradEmitter, TBasicEmitter>();
  RegisterClass<TStandardEmitter, TTransGradEmitter>(10);
  RegisterClass<TRoutedEmitter, TTransGradEmitter>(11);
}

void ResetParticlesForTests() {
  ResetParticleImagesForTests();
  ResetParticleDrawCallsForTests();
}
