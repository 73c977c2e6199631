// Particles: delay and life, the kinds' motions, system-particle settings and emission.
#include "engine/presentation/particles/Particle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "engine/core/base/Trig.h"
#include "engine/core/files/BlockFile.h"
#include "engine/presentation/particles/Emitter.h"
#include "engine/presentation/particles/ParticleImages.h"
#include "engine/presentation/particles/ParticlePackage.h"

namespace {

// One scratch record per particle kind: evaluation allocates nothing.
TDim routedScratch, sysScratch;

// The frame delta as a step factor: a broken clock value ages nothing instead of spreading NaN.
float DeltaFactor() { return std::isfinite(FrameDelta) && FrameDelta > 0 ? FrameDelta : 0.0f; }

// Progress starts at 0 and moves towards exactly 1, by a step worked out from the duration and
// weighted with the frame delta. The clamp keeps it inside 0..1, which the `>= 1` tests for the
// end of the delay and of the life, and the curve evaluation, rely on.
float StepToOne(float per, int ms) {
  return std::clamp(MoveTowards(per, 1.0f, StepForTime(static_cast<float>(ms), 60), DeltaFactor()), 0.0f, 1.0f);
}

constexpr int kMaxLifeSteps = 600;

// C++ keeps the sign in %, so the extra turn is needed before indexing the trig tables: -90 gives
// -90, then 270, and 720 gives 0. The result is within 0..359 for negative angles and for several
// turns.
int DegreeIndex(int degrees) { return ((degrees % 360) + 360) % 360; }

// With the flag set, progress is bent into a quarter sine wave that starts fast and ends slowly: 0
// stays 0, 0.5 becomes about 0.71 and 1 stays 1. Start and end values are therefore reached either
// way.
float SinT(float t, int flag) { return flag ? std::sin(static_cast<float>(std::numbers::pi / 2) * t) : t; }

}  // namespace

// --- TParticle ---

bool TParticle::Update() {
  if (DelayTime > 0) {
    WaitPer = StepToOne(WaitPer, DelayTime);
    // The update that completes the wait still returns false, so life starts on the next one with
    // LifePer untouched.
    if (WaitPer >= 1) DelayTime = 0;
    return false;
  }
  DelayTime = 0;
  UpdateLife();
  OnUpdate();
  return true;
}

void TParticle::UpdateLife() {
  // The test comes before the step, so the update that reaches 1 still shows the end state and the
  // following one returns the particle. This method and Update go on using the object after
  // Destroy, so the pool must not delete it there.
  if (LifePer >= 1) Destroy();
  LifePer = StepToOne(LifePer, LifeTime);
}

// A particle without a pool is left alone and simply stays at the end of its life.
void TParticle::Destroy() {
  if (Package) Package->DestroyParticle(*this);
}

// Position, image, blend, lock and LifeTime are not touched, so whoever takes the particle has to
// set the ones it depends on. OnReset comes last and clears what the particular kind adds.
void TParticle::Reset() {
  LifePer = 0;
  DelayTime = 0;
  WaitPer = 0;
  Red = Green = Blue = 255;
  ScaleX = ScaleY = 1;
  Rotation = 0;
  Alpha = 1;
  OnReset();
}

// Jumping straight to a progress value is enough for kinds whose look and place are computed from
// LifePer alone. TStandardParticle overrides this because its motion builds up step by step.
void TParticle::SetLife(float percent, int /*lifeTime*/) { LifePer = std::clamp(percent, 0.0f, 1.0f); }

void TParticle::Draw() { DrawParticleNow(*this, Package); }

// --- TTransGradParticle ---

void TTransGradParticle::Free() {
  TParticle::Free();
  Transform.reset();
  Gradient.reset();
}

// Without a gradient the colour and alpha keep their present values, which after Reset are white
// and opaque.
void TTransGradParticle::UpdateRGB() {
  if (Gradient) Gradient->PutToVar(Red, Green, Blue, Alpha, LifePer);
}

void TTransGradParticle::UpdateTransform() {
  if (Transform) Transform->PutToVar(ScaleX, ScaleY, Rotation, LifePer);
}

// --- TStandardParticle ---

void TStandardParticle::OnUpdate() {
  // UpdateLife has already run, so the curves see this frame's LifePer. Moving before accelerating
  // means a new velocity first counts on the next update; SetLife replays the same order so that
  // pre-filled and live particles follow the same path.
  UpdateMove();
  UpdateAcc();
  UpdateRGB();
  UpdateTransform();
}

// The velocity is not cleared and must be set after this. AccX and AccY also keep old values, but
// UpdateAcc ignores them while Acc is 0.
void TStandardParticle::OnReset() {
  Transform.reset();
  Gradient.reset();
  Force = 0;
  ForceAngle = 0;
  Acc = 0;
  AccAngle = 0;
}

void TStandardParticle::UpdateMove() {
  const float fd = DeltaFactor();
  x += vx * fd;
  y += vy * fd;
  // The position has already moved, so this push shows from the next update on. Force 0.5 at angle
  // -90 uses table entry 270 and takes 0.5 off vy on each update.
  if (Force != 0) {
    const int a = DegreeIndex(ForceAngle);
    vx += Force * CosTable[a];
    vy += Force * SinTable[a];
  }
}

// Splits the acceleration into components once, so updates need no table lookup. It must be called
// again after Acc or AccAngle changes: UpdateAcc only uses Acc to see whether there is any
// acceleration, and adds AccX and AccY.
void TStandardParticle::Accelerate() {
  const int a = DegreeIndex(AccAngle);
  AccX = CosTable[a] * Acc;
  AccY = SinTable[a] * Acc;
}

void TStandardParticle::UpdateAcc() {
  if (Acc == 0) return;
  const float fd = DeltaFactor();
  vx += AccX * fd;
  vy += AccY * fd;
}

// Replays the motion from the current position and velocity, so it belongs on a freshly set up
// particle, after Accelerate; a second call would add its movement on top of the first.
void TStandardParticle::SetLife(float percent, int lifeTime) {
  percent = std::clamp(percent, 0.0f, 1.0f);
  // At most ten seconds of frames: a huge life time in the data must not stall the start.
  const int n = std::clamp(TruncToInt(lifeTime / 1000.0 * percent * 60), 0, kMaxLifeSteps);
  // The loop includes n, so at least one step runs even at 0 percent. A life of 2000 ms at 0.5
  // gives n = 60 and 61 steps, each using the current frame delta.
  for (int i = 0; i <= n; ++i) {
    UpdateMove();
    UpdateAcc();
  }
  // Progress is set in full even when the number of steps was capped. Colour and transform need no
  // replay, since the next update reads them from LifePer.
  LifePer = percent;
}

// --- TRoutedParticle ---

void TRoutedParticle::Free() {
  TTransGradParticle::Free();
  Route.reset();
}

void TRoutedParticle::OnUpdate() {
  UpdateMove();
  UpdateRGB();
  UpdateTransform();
}

// The route and its base point are dropped, so both have to be assigned after the reset.
void TRoutedParticle::OnReset() {
  Transform.reset();
  Gradient.reset();
  Route.reset();
  StartRot = 0;
  StartScaleX = StartScaleY = 1;
  StartX = StartY = 0;
}

// The position is computed afresh from the base point and LifePer, not added to the last one, so
// the inherited SetLife can jump anywhere along the route. With no route, or an empty one, the
// particle stays where it is.
void TRoutedParticle::UpdateMove() {
  if (!Route || Route->dim.empty()) return;
  // The scratch record is shared by all routed particles and overwritten by the next one, so its
  // values are copied out at once.
  Route->PutDim(routedScratch, LifePer);
  x = StartX + routedScratch.x;
  y = StartY + routedScratch.y;
}

// --- TSysParticle ---

void TSysParticle::Free() {
  TTransGradParticle::Free();
  Track.reset();
}

// A curve takes precedence over the matching start and end values, decided separately for
// transform, colour with alpha, and position. A particle may thus follow a track while still
// fading between a1 and a2.
void TSysParticle::OnUpdate() {
  if (Transform) {
    UpdateTransform();
  } else {
    UpdateRotation();
    UpdateScale();
  }
  if (Gradient) {
    UpdateRGB();
  } else {
    UpdateAlpha();
    UpdateColor();
  }
  if (Track)
    UpdateTrack();
  else
    UpdatePosition();
}

// With isAlphaBack the alpha goes from a1 to a2 in the first quarter, holds, and returns to a1 in
// the last. For a1 = 0 and a2 = 1, t = 0.125 gives 0.5, t = 0.5 gives 1 and t = 0.875 gives 0.5.
// The quarters are measured on the eased t, so with isAlphaSin the return begins at about 0.54 of
// the life.
void TSysParticle::UpdateAlpha() {
  const float t = SinT(LifePer, isAlphaSin);
  if (!isAlphaBack) {
    Alpha = a1 + (a2 - a1) * t;
  } else if (t < 0.25f) {
    Alpha = a1 + (a2 - a1) * t / 0.25f;
  } else if (t < 0.75f) {
    Alpha = a2;
  } else {
    Alpha = a1 + (a2 - a1) * (1 - (t - 0.75f) / 0.25f);
  }
}

void TSysParticle::UpdateScale() {
  ScaleX = sx1 + (sx2 - sx1) * SinT(LifePer, isScaleXSin);
  ScaleY = sy1 + (sy2 - sy1) * SinT(LifePer, isScaleYSin);
}

// Channels are interpolated as floats and cut to whole numbers: from 255 to 0 at t = 0.5 gives
// 127. Nothing is clamped here, so the end values must themselves be valid channel values.
void TSysParticle::UpdateColor() {
  const float t = SinT(LifePer, isColorSin);
  Red = TruncToInt(r1 + (r2 - r1) * t);
  Green = TruncToInt(g1 + (g2 - g1) * t);
  Blue = TruncToInt(b1 + (b2 - b1) * t);
}

void TSysParticle::UpdateRotation() { Rotation = rot1 + (rot2 - rot1) * SinT(LifePer, isRotationSin); }

// isUsingBothPoints has three cases: 1 is a cubic curve with both control points, -1 a straight
// line, and anything else a quadratic curve using only mx1 and my1.
void TSysParticle::UpdatePosition() {
  const float t = SinT(LifePer, isRouteSin);
  if (isUsingBothPoints == 1) {
    x = BezierCubicF(x1, x2, mx1, mx2, t);
    y = BezierCubicF(y1, y2, my1, my2, t);
  } else if (isUsingBothPoints == -1) {
    x = x1 + (x2 - x1) * t;
    y = y1 + (y2 - y1) * t;
  } else {
    // Quadratic Bezier, multiplied out. With x1 = 0, mx1 = 100, x2 = 0 and t = 0.5 it gives 0 +
    // 100 - 50 = 50: the path is pulled towards the control point without reaching it.
    x = x1 + 2 * t * (mx1 - x1) + t * t * (x1 + x2 - 2 * mx1);
    y = y1 + 2 * t * (my1 - y1) + t * t * (y1 + y2 - 2 * my1);
  }
}

// The track is read at plain LifePer, so isRouteSin has no effect here.
void TSysParticle::UpdateTrack() {
  if (!Track || Track->dim.empty()) return;
  Track->PutDim(sysScratch, LifePer);
  x = StartX + sysScratch.x;
  y = StartY + sysScratch.y;
}

// --- Emission of system particles ---

namespace {

// Gives null when the emitter has no pool, the pool has nothing free, or the particle is of
// another kind.
TSysParticle* TakeSysParticle(TParticleSystemEmitter& emitter, int blend) {
  TParticlePackage* pool = emitter.Package.get();
  if (!pool) return nullptr;
  TParticle* p = pool->GetEmptyParticle(blend);
  if (!p) return nullptr;
  auto* sp = dynamic_cast<TSysParticle*>(p);
  if (!sp) {
    // The particle has already been taken out, so one of the wrong kind must be handed back or it
    // would stay in use.
    pool->DestroyParticle(*p);
    return nullptr;
  }
  sp->Blend = blend;
  return sp;
}

}  // namespace

// The start and end values given here show only where the particle has no Transform, Gradient or
// Track, because OnUpdate prefers those.
TSysParticle* EmitSysParticle(TParticleSystemEmitter& emitter, int imageIndex, int x1, int y1, int x2, int y2, int mx1,
                              int my1, int mx2, int my2, int r1, int g1, int b1, int r2, int g2, int b2, float a1,
                              float a2, float sx1, float sx2, float sy1, float sy2, float rot1, float rot2, int blend,
                              int delay, int life, int isUsingBothPoints, int isAlphaBack, int isAlphaSin,
                              int isScaleXSin, int isScaleYSin, int isRotationSin, int isRouteSin, int isColorSin,
                              int isLocked) {
  TSysParticle* p = TakeSysParticle(emitter, blend);
  if (!p) return nullptr;
  // Assigned even when the index is out of range, so a reused particle cannot keep an earlier
  // picture.
  p->Img = imageIndex >= 0 && static_cast<size_t>(imageIndex) < emitter.Images.size()
               ? emitter.Images[static_cast<size_t>(imageIndex)]
               : nullptr;
  p->x1 = static_cast<float>(x1);
  p->y1 = static_cast<float>(y1);
  p->x2 = static_cast<float>(x2);
  p->y2 = static_cast<float>(y2);
  p->mx1 = static_cast<float>(mx1);
  p->my1 = static_cast<float>(my1);
  p->mx2 = static_cast<float>(mx2);
  p->my2 = static_cast<float>(my2);
  p->r1 = static_cast<float>(r1);
  p->g1 = static_cast<float>(g1);
  p->b1 = static_cast<float>(b1);
  p->r2 = static_cast<float>(r2);
  p->g2 = static_cast<float>(g2);
  p->b2 = static_cast<float>(b2);
  p->a1 = a1;
  p->a2 = a2;
  p->sx1 = sx1;
  p->sx2 = sx2;
  p->sy1 = sy1;
  p->sy2 = sy2;
  p->rot1 = rot1;
  p->rot2 = rot2;
  p->DelayTime = delay;
  p->LifeTime = life;
  p->isUsingBothPoints = isUsingBothPoints;
  p->isAlphaBack = isAlphaBack;
  p->isAlphaSin = isAlphaSin;
  p->isScaleXSin = isScaleXSin;
  p->isScaleYSin = isScaleYSin;
  p->isRotationSin = isRotationSin;
  p->isRouteSin = isRouteSin;
  p->isColorSin = isColorSin;
  p->isLocked = isLocked;
  // Until its first update the particle shows its start values.
  p->x = p->x1;
  p->y = p->y1;
  return p;
}

TSysParticle* EmitSysParticleFromSettings(TParticleSystemEmitter& emitter, const TSysParticleSettings& settings,
                                          const TAppImagePtr& image, int isLocked) {
  TSysParticle* p = TakeSysParticle(emitter, settings.Blend);
  if (!p) return nullptr;
  p->isLocked = isLocked;
  settings.SetParticle(*p);
  // Must follow SetParticle, which may pick an image of its own; a given image replaces that pick,
  // and null keeps it.
  if (image) p->Img = image;
  return p;
}

// Any of the three curves may be null; OnUpdate then falls back to the start and end values for
// that aspect.
TSysParticle* EmitSysParticleWithCurves(TParticleSystemEmitter& emitter, int /*unused*/, const TTrackPtr& track,
                                        const TGradientPtr& gradient, const TTransformPtr& transform, int blend,
                                        int delay, int life, int isLocked) {
  TSysParticle* p = TakeSysParticle(emitter, blend);
  if (!p) return nullptr;
  p->Track = track;
  p->Gradient = gradient;
  p->Transform = transform;
  p->DelayTime = delay;
  p->LifeTime = life;
  p->isLocked = isLocked;
  return p;
}

// --- TSysParticleSettings ---

namespace {

// Entries 0 and 1 under the key are the minimum and maximum. Both are overwritten even if the key
// is absent, unlike the flags below.
void ReadIntRange(const TBlockFilePtr& b, const char* key, int (&out)[2]) {
  out[0] = GetBlockInt(b, key, 0);
  out[1] = GetBlockInt(b, key, 1);
}
void ReadFloatRange(const TBlockFilePtr& b, const char* key, float (&out)[2]) {
  out[0] = GetBlockFloat(b, key, 0);
  out[1] = GetBlockFloat(b, key, 1);
}
// Point ranges are whole numbers.
void ReadWholeRange(const TBlockFilePtr& b, const char* key, float (&out)[2]) {
  out[0] = static_cast<float>(GetBlockInt(b, key, 0));
  out[1] = static_cast<float>(GetBlockInt(b, key, 1));
}
// An absent key leaves the flag as it was: 1 on new settings, or the earlier value on a reload.
void ReadFlag(const TBlockFilePtr& b, const char* key, int& flag) {
  if (b->isBlock(key)) flag = GetBlockBool(b, key, 0);
}
int W(const int (&r)[2]) { return Rand(r[0], r[1]); }
// The bounds are cut to whole numbers before picking, so 1.9..4.2 would draw from 1..4. U, in
// contrast, can give fractions, as scale and alpha need.
float WF(const float (&r)[2]) { return static_cast<float>(Rand(TruncToInt(r[0]), TruncToInt(r[1]))); }
float U(const float (&r)[2]) { return Rnd(r[0], r[1]); }

}  // namespace

// The address is stored before loading, so Reload can try again even if this attempt yields
// nothing.
void TSysParticleSettings::Load(const std::string& url) {
  TheUrl = url;
  LoadFrom(LoadBlockFile(url));
}

// Settings filled through LoadFrom alone have no address, and this then does nothing.
void TSysParticleSettings::Reload() {
  if (!TheUrl.empty()) Load(TheUrl);
}

// A null block returns before anything is cleared, so a failed reload keeps the previous settings.
void TSysParticleSettings::LoadFrom(const TBlockFilePtr& b) {
  if (!b) return;
  // The lists are appended to below, so without clearing them a reload would double their entries.
  // Empty pieces are skipped, so extra spaces between image indexes do no harm.
  Images.clear();
  for (const std::string& piece : Explode(GetBlockString(b, "Images", 0), " "))
    if (!piece.empty()) Images.push_back(TextToInt(piece));
  Transform.clear();
  for (const TBlockFilePtr& e : GetEntriesNamed(b, "Transform"))
    Transform.push_back(TransformFromString(e->GetString(0)));
  Gradient.clear();
  for (const TBlockFilePtr& e : GetEntriesNamed(b, "Gradient")) Gradient.push_back(GradientFromString(e->GetString(0)));
  Track.clear();
  for (const TBlockFilePtr& e : GetEntriesNamed(b, "Track")) Track.push_back(TrackFromString(e->GetString(0)));
  ReadIntRange(b, "LifeTime", LifeTime);
  ReadIntRange(b, "DelayTime", DelayTime);
  ReadIntRange(b, "ModX", ModX);
  ReadIntRange(b, "ModY", ModY);
  ReadWholeRange(b, "x1", x1);
  ReadWholeRange(b, "y1", y1);
  ReadWholeRange(b, "x2", x2);
  ReadWholeRange(b, "y2", y2);
  ReadWholeRange(b, "mx1", mx1);
  ReadWholeRange(b, "my1", my1);
  ReadWholeRange(b, "mx2", mx2);
  ReadWholeRange(b, "my2", my2);
  ReadIntRange(b, "Red1", Red1);
  ReadIntRange(b, "Red2", Red2);
  ReadIntRange(b, "Green1", Green1);
  ReadIntRange(b, "Green2", Green2);
  ReadIntRange(b, "Blue1", Blue1);
  ReadIntRange(b, "Blue2", Blue2);
  ReadFloatRange(b, "Alpha1", Alpha1);
  ReadFloatRange(b, "Alpha2", Alpha2);
  ReadIntRange(b, "Rotation1", Rotation1);
  ReadIntRange(b, "Rotation2", Rotation2);
  ReadFloatRange(b, "ScaleX1", ScaleX1);
  ReadFloatRange(b, "ScaleY1", ScaleY1);
  ReadFloatRange(b, "ScaleX2", ScaleX2);
  ReadFloatRange(b, "ScaleY2", ScaleY2);
  ReadFlag(b, "isAlphaSin", isAlphaSin);
  ReadFlag(b, "isAlphaBack", isAlphaBack);
  ReadFlag(b, "isScaleXSin", isScaleXSin);
  ReadFlag(b, "isScaleYSin", isScaleYSin);
  ReadFlag(b, "isUsingBothPoints", isUsingBothPoints);
  ReadFlag(b, "isRouteSin", isRouteSin);
  ReadFlag(b, "isColorSin", isColorSin);
  ReadFlag(b, "isRotationSin", isRotationSin);
}

// Each value is drawn on its own: x1 from -10..10 and x2 from 50..80 may give a path from -3 to
// 72. Scale X and Y are separate draws too, so proportions can vary between particles.
void TSysParticleSettings::SetParticle(TSysParticle& p) const {
  // One curve is picked at random. The empty check is needed because the index range would
  // otherwise be 0..-1; with an empty list the particle's present curve is left alone.
  if (!Transform.empty()) p.Transform = Transform[static_cast<size_t>(Rand(0, static_cast<int>(Transform.size()) - 1))];
  if (!Gradient.empty()) p.Gradient = Gradient[static_cast<size_t>(Rand(0, static_cast<int>(Gradient.size()) - 1))];
  if (!Track.empty()) {
    p.Track = Track[static_cast<size_t>(Rand(0, static_cast<int>(Track.size()) - 1))];
    // ModX and ModY shift the track's origin, so particles on the same track can be scattered.
    // They are not used without a track.
    p.StartX = static_cast<float>(W(ModX));
    p.StartY = static_cast<float>(W(ModY));
  }
  if (!Images.empty())
    p.Img = ParticleImageAt(Images[static_cast<size_t>(Rand(0, static_cast<int>(Images.size()) - 1))]);
  p.x1 = WF(x1);
  p.y1 = WF(y1);
  p.x2 = WF(x2);
  p.y2 = WF(y2);
  p.mx1 = WF(mx1);
  p.my1 = WF(my1);
  p.mx2 = WF(mx2);
  p.my2 = WF(my2);
  p.r1 = static_cast<float>(W(Red1));
  p.g1 = static_cast<float>(W(Green1));
  p.b1 = static_cast<float>(W(Blue1));
  p.r2 = static_cast<float>(W(Red2));
  p.g2 = static_cast<float>(W(Green2));
  p.b2 = static_cast<float>(W(Blue2));
  p.rot1 = static_cast<float>(W(Rotation1));
  p.rot2 = static_cast<float>(W(Rotation2));
  p.sx1 = U(ScaleX1);
  p.sy1 = U(ScaleY1);
  p.sx2 = U(ScaleX2);
  p.sy2 = U(ScaleY2);
  p.a1 = U(Alpha1);
  p.a2 = U(Alpha2);
  p.LifeTime = W(LifeTime);
  p.DelayTime = W(DelayTime);
  p.isAlphaSin = isAlphaSin;
  p.isAlphaBack = isAlphaBack;
  p.isScaleXSin = isScaleXSin;
  p.isScaleYSin = isScaleYSin;
  p.isUsingBothPoints = isUsingBothPoints;
  p.isRouteSin = isRouteSin;
  p.isColorSin = isColorSin;
  p.isRotationSin = isRotationSin;
}

// The result is never null: if no block could be loaded, the settings simply hold their defaults.
std::shared_ptr<TSysParticleSettings> NewParticleSettings(const std::string& url) {
  auto s = std::make_shared<TSysParticleSettings>();
  s->Load(url);
  return s;
}
