// Emitters that emit by themselves: a steady rate, bursts and pre-filling (TBasicEmitter),
// transforms and gradients picked per particle (TTransGradEmitter), particles shot in a spread of
// directions with force, gravity and acceleration (TStandardEmitter, type 10) or sent along
// tracks (TRoutedEmitter, type 11).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Maths.h"
#include "engine/presentation/animation/Curves.h"
#include "engine/presentation/particles/Emitter.h"

// The emitted particles' blend is the object's own Blend (3 alpha, 4 light; others draw as 3).
class TBasicEmitter : public TEmitter {
  APP_CLASS(TBasicEmitter)

 public:
  int isBursting = 0;
  int isEmitingFromStart = 1;  // fill the effect's life span at start
  int EmitPerSecond = 0;       // below 0 emits nothing
  int LifeTimeMin = 500, LifeTimeMax = 750;
  int BurstWaitTime[2] = {0, 0};  // ms between bursts, min and max
  int BurstTime[2] = {0, 0};      // ms a burst lasts, min and max
  int CurrBurstTime = 0;          // clock time of the next burst
  int CurrBurstingTime = 0;       // length of the current burst
  int LastTime = 0;               // no rate emission before this clock time

  void SaveBasicEmitterData(const TBlockFilePtr& block) const;
  void LoadBasicEmitterData(const TBlockFilePtr& block);
  void CopyBasicEmitterData(TBasicEmitter& target) const;
  // The new particle, or null (always null here; the pool may be exhausted).
  virtual TParticle* EmitParticle(int /*delay*/) { return nullptr; }
  // EmitPerSecond particles spread over the current burst's length.
  void Burst();
  void UpdateBurst();
  virtual void OnBurstStart() {}

  void UpdateType() override;
  void OnStartEmitter() override;

 protected:
  int Life() const { return Rand(LifeTimeMin, LifeTimeMax); }
};

class TTransGradEmitter : public TBasicEmitter {
  APP_CLASS(TTransGradEmitter)

 public:
  std::vector<TTransformPtr> Transforms;
  std::vector<TGradientPtr> Gradients;

  void SaveTransGradEmitter(const TBlockFilePtr& block) const;
  void LoadTransGradEmitter(const TBlockFilePtr& block);
  void AddGradient(const TGradientPtr& g) { Gradients.push_back(g); }
  void AddTransform(const TTransformPtr& t) { Transforms.push_back(t); }
  void RemoveGradient(const TGradientPtr& g);
  void RemoveTransform(const TTransformPtr& t);
  void CopyTransGradData(TTransGradEmitter& target) const;
  void FreeEmitter() override;

 protected:
  TTransformPtr PickTransform() const;
  TGradientPtr PickGradient() const;
};

class TStandardEmitter : public TTransGradEmitter {
  APP_CLASS(TStandardEmitter)

 public:
  float EmitRotation = -90, EmitRotationWide = 32;
  float EmitForceStart = 0, EmitForceEnd = 1;
  float Gravity = 0, GravityAngle = 0;
  float AccelerationStart = 0, AccelerationEnd = 0, AccelerationAngle = 45, AccelerationWide = 64;

  int GetType() const override { return 10; }
  std::string GetClassString() const { return "StandardEmitter"; }
  std::shared_ptr<TGameObject> Instantiate() override { return std::make_shared<TStandardEmitter>(); }
  void CopyOwn(TGameObject& target) const override;
  const TParticle& GetParticleInstance() const override;
  void CopyStandardEmitterData(TStandardEmitter& target) const;
  void SaveStandardEmitterData(const TBlockFilePtr& block) const;
  void LoadStandardEmitterData(const TBlockFilePtr& block);
  void SaveEmitterClass(const TBlockFilePtr& block) const override;
  void LoadEmitterClass(const TBlockFilePtr& block) override;
  TParticle* EmitParticle(int delay) override;
};

class TRoutedEmitter : public TTransGradEmitter {
  APP_CLASS(TRoutedEmitter)

 public:
  TRoutedEmitter();
  int IsLocked = 0;
  std::vector<TTrackPtr> Routes;  // at least one

  int GetType() const override { return 11; }
  std::string GetClassString() const { return "RoutedEmitter"; }
  std::shared_ptr<TGameObject> Instantiate() override { return std::make_shared<TRoutedEmitter>(); }
  void CopyOwn(TGameObject& target) const override;
  const TParticle& GetParticleInstance() const override;
  void CopyRoutedEmitterData(TRoutedEmitter& target) const;
  void SaveRoutedEmitterData(const TBlockFilePtr& block) const;
  void LoadRoutedEmitterData(const TBlockFilePtr& block);
  void AddRoute(const TTrackPtr& route) { Routes.push_back(route); }
  void RemoveRoute(const TTrackPtr& route);
  void FreeEmitter() override;
  void SaveEmitterClass(const TBlockFilePtr& block) const override;
  void LoadEmitterClass(const TBlockFilePtr& block) override;
  TParticle* EmitParticle(int delay) override;
};

// Take a free particle of the blend from the pool and set it up; null when the pool is exhausted.
TStandardParticle* EmitStandardParticle(TParticlePackage& pool, const TAppImagePtr& image, int x, int y, float vx,
                                        float vy, int delay, int life, int blend, float force, int forceAngle,
                                        const TTransformPtr& transform, const TGradientPtr& gradient, float acc,
                                        int accAngle, int isLocked);
TRoutedParticle* EmitRoutedParticle(float baseX, float baseY, TParticlePackage& pool, const TAppImagePtr& image,
                                    int offsetX, int offsetY, int delay, int life, int blend, const TTrackPtr& route,
                                    const TTransformPtr& transform, const TGradientPtr& gradient, int isLocked);

// Registers the emitter classes (with their type codes) in the class registry.
void RegisterParticleClasses();
// Every particle module's global state back to its start (tests).
void ResetParticlesForTests();
