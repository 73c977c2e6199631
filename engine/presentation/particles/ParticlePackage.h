// The particle pool of an emitter: every particle made once, moved between the free list and
// the live lists of the alpha and light blends; advancing and batched drawing of the live ones.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/presentation/particles/Particle.h"

class TAppObj;
struct TField;

class TParticlePackage {
 public:
  // An intrusive list of particles in emission order.
  struct TPartList {
    TParticle* First = nullptr;
    TParticle* Last = nullptr;
    int Count = 0;
  };
  enum : int { kEmptyList = 0, kAlphaList = 1, kLightList = 2 };

  TParticlePackage() = default;
  TParticlePackage(const TParticlePackage&) = delete;
  TParticlePackage& operator=(const TParticlePackage&) = delete;
  ~TParticlePackage() { Free(); }

  TPartList EmptyPart, AlphaPart, LightPart;
  float Alpha = 1;  // multiplies the alpha of particles that are not locked

  // count particles made by the prototype, all free; then the lock object.
  void Init(int count, const TParticle& prototype, const std::shared_ptr<TAppObj>& lockObject);
  // Frees every particle; the pool is empty afterwards.
  void Free();
  // Every live particle back to the free list.
  void ClearParticles();
  int isEmpty() const { return AlphaPart.Count == 0 && LightPart.Count == 0; }
  // Live particles.
  int Count() const { return AlphaPart.Count + LightPart.Count; }
  int Size() const { return static_cast<int>(all_.size()); }
  // Advances every live particle (alpha list, then light list) and draws the active ones,
  // batched per image and blend. DrawAt draws every particle after its update.
  void Draw();
  void DrawAt();
  void SetLockObject(const std::shared_ptr<TAppObj>& object) { LockObject = object; }
  std::shared_ptr<TAppObj> GetLockObject() const { return LockObject.lock(); }
  // A reset free particle put into the live list of its blend (4 light, else alpha); null
  // when none is free.
  TParticle* GetEmptyParticle(int blend);
  // Puts a free particle into the live list of its blend.
  void AddParticle(TParticle& particle);
  // Takes the particle out of the list it is in and frees it.
  void DestroyParticle(TParticle& particle);
  // The reflected field of the pool's own type named so (ignoring case); the pool has none.
  const TField* FindField(const std::string& name) const;

 private:
  void Walk(TPartList& list, int id, bool drawAll);
  TPartList& ListOf(int id);
  void Unlink(TParticle& p);
  void Append(TParticle& p, int id);

  std::weak_ptr<TAppObj> LockObject;
  std::vector<std::unique_ptr<TParticle>> all_;
};

// Draws one particle with the pool's lock object and alpha (outside the batched walk).
void DrawParticleNow(const TParticle& particle, const TParticlePackage* package);
// Geometry submissions made by particle drawing since the last reset (benchmarks, tests).
int ParticleDrawCalls();
void ResetParticleDrawCallsForTests();
