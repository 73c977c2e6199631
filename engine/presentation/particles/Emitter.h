// The emitter base: a scene object with a fixed particle pool, images, an emission area and an
// optional object its particles move with; and the particle-system emitter the game starts
// particles on one by one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "engine/presentation/particles/EmitShape.h"
#include "engine/presentation/particles/ParticlePackage.h"

class TEmitter : public TGameObject {
  APP_CLASS(TEmitter)

 public:
  TEmitter();
  ~TEmitter() override;

  std::unique_ptr<TParticlePackage> Package;
  int Counter = 2000;  // pool size
  int LockedObjectId = 0;
  std::vector<TAppImagePtr> Images;
  TEmittShapePtr EmittShape;

  // The object the particles move with (held weakly: it usually owns the emitter).
  std::shared_ptr<TGameObject> GetLockedObject() const { return LockedObject.lock(); }
  void SetLockObject(const std::shared_ptr<TGameObject>& object) { LockedObject = object; }

  virtual void FreeEmitter() {}
  void CopyEmitterData(TEmitter& target) const;
  // Every live particle back to the pool.
  void ClearParticles();
  // Live particles.
  int GetCounter() const;
  // The prototype the pool is filled from.
  virtual const TParticle& GetParticleInstance() const;
  // A random element of Images; null when there are none.
  TAppImagePtr GetParticleImage() const;
  void RemoveImageIndex(int index);
  void RemoveImage(const TAppImagePtr& image);
  virtual void OnStartEmitter() {}
  void SaveEmitterData(const TBlockFilePtr& block) const;
  virtual void SaveEmitterClass(const TBlockFilePtr& /*block*/) const {}
  void LoadEmitterData(const TBlockFilePtr& block);
  virtual void LoadEmitterClass(const TBlockFilePtr& /*block*/) {}

  void DrawType() override;
  void UpdateType() override;
  void OnFree() override;
  void OnStart() override;
  void OnFinishLoad() override;
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;

 protected:
  // The computed placement of the emitter and its parents, before the first draw worked it out.
  void CalculateFromRoot();

 private:
  std::weak_ptr<TGameObject> LockedObject;
};

// Never emits by itself: the game starts system particles on it with EmitSysParticle.
class TParticleSystemEmitter : public TEmitter {
  APP_CLASS(TParticleSystemEmitter)

 public:
  int GetType() const override { return 12; }
  std::shared_ptr<TGameObject> Instantiate() override;
  const TParticle& GetParticleInstance() const override;
  std::string GetClassString() const { return "ParticleSystem"; }
};

// A started particle-system emitter with a pool of counter particles, added to the parent when given.
std::shared_ptr<TParticleSystemEmitter> NewParticleSystemEmitter(int counter, TAppObj* parent);

// Largest pool an emitter takes from its data.
constexpr int kMaxParticleCounter = 100000;
