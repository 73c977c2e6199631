// The emitter base and the particle-system emitter.
#include "engine/presentation/particles/Emitter.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/BlockFile.h"
#include "engine/presentation/particles/ParticleImages.h"

// Holds what emitters have in common: a particle pool, the images, the area particles start in and
// the object they may move with. OnStart fills the pool from the prototype given by the virtual
// GetParticleInstance, then hands over to OnStartEmitter. Loading stores only the id of the locked
// object, and OnFinishLoad later looks it up from the root. OnFree drops the pool and the shape,
// so methods check for null before using them.
TEmitter::TEmitter() : Package(std::make_unique<TParticlePackage>()), EmittShape(std::make_shared<TEmittShape>()) {}

TEmitter::~TEmitter() = default;

void TEmitter::CopyEmitterData(TEmitter& target) const {
  target.Counter = Counter;
  target.LockedObject = LockedObject;
  // The target gets its own shape, so resizing one emitter's area leaves the other's alone; a
  // freed source gives a default rectangle of size 0.
  target.EmittShape = EmittShape ? EmittShape->Copy() : std::make_shared<TEmittShape>();
}

void TEmitter::ClearParticles() {
  if (Package) Package->ClearParticles();
}

int TEmitter::GetCounter() const { return Package ? Package->Count() : 0; }

const TParticle& TEmitter::GetParticleInstance() const {
  static const TParticle prototype;
  return prototype;
}

TAppImagePtr TEmitter::GetParticleImage() const {
  if (Images.empty()) return nullptr;
  // Rand includes both bounds, hence the size less 1.
  return Images[static_cast<size_t>(Rand(0, static_cast<int>(Images.size()) - 1))];
}

void TEmitter::RemoveImageIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Images.size()) return;
  Images.erase(Images.begin() + index);
}

void TEmitter::RemoveImage(const TAppImagePtr& image) {
  const auto it = std::find(Images.begin(), Images.end(), image);
  if (it != Images.end()) Images.erase(it);
}

void TEmitter::SaveEmitterData(const TBlockFilePtr& block) const {
  SetBlockInt(block, "Counter", Counter, 0);
  if (const auto locked = LockedObject.lock()) SetBlockInt(block, "LockedObject", locked->Id, 0);
  if (!Images.empty()) {
    std::string text;
    for (const TAppImagePtr& img : Images) text += (text.empty() ? "" : " ") + IntToText(ParticleImageIndex(img));
    SetBlockString(block, "Images", text, 0);
  }
  SetBlockString(block, "Shape", EmittShape ? EmittShape->ToString() : "0|0|0", 0);
}

void TEmitter::LoadEmitterData(const TBlockFilePtr& block) {
  if (block->isBlock("Counter")) {
    const int n = GetBlockInt(block, "Counter", 0);
    // The pool is filled to this size, so the limit bounds its cost: 250000 becomes 100000 and -5
    // becomes 0, each with a warning.
    Counter = std::clamp(n, 0, kMaxParticleCounter);
    if (n != Counter)
      ReportWarning("Emitter '" + Name + "': Counter " + IntToText(n) + " out of range, " + IntToText(Counter) +
                    " used!");
  }
  LockedObjectId = GetBlockInt(block, "LockedObject", 0);
  std::vector<TAppImagePtr> images;
  for (const std::string& piece : Explode(GetBlockString(block, "Images", 0), " ")) {
    if (TrimText(piece).empty()) continue;
    if (TAppImagePtr img = ParticleImageAt(TextToInt(piece))) images.push_back(std::move(img));
  }
  // Indexes that give no image are dropped, and if none is left the present Images stay.
  if (!images.empty()) Images = std::move(images);
  if (block->isBlock("Shape")) EmittShape = EmittShapeFromString(GetBlockString(block, "Shape", 0));
}

void TEmitter::SaveOwn(const TBlockFilePtr& block) {
  SaveEmitterData(block);
  SaveEmitterClass(block);
}

void TEmitter::LoadOwn(const TBlockFilePtr& block) {
  if (!block) return;
  LoadEmitterData(block);
  LoadEmitterClass(block);
}

void TEmitter::OnFinishLoad() {
  // An id of 0 means that the data named no object, so a lock set by other means is kept.
  if (LockedObjectId == 0) return;
  TAppObj* root = GetRoot();
  LockedObject = root ? root->FindGameObjectId(LockedObjectId) : nullptr;
}

void TEmitter::CalculateFromRoot() {
  std::vector<TAppObj*> chain;
  for (TAppObj* o = this; o; o = o->Parent) chain.push_back(o);
  // The chain was collected from this emitter upwards, so it is walked backwards: a parent's
  // placement must be computed before its child's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Calculate();
}

void TEmitter::OnStart() {
  if (!Package) return;
  // Init must come before OnStartEmitter, which may already take particles from the pool. The
  // prototype's class decides what the pool hands out, and the emit functions cast to that class.
  Package->Init(Counter, GetParticleInstance(), LockedObject.lock());
  OnStartEmitter();
}

void TEmitter::UpdateType() {
  // Passed on at each update, so a locked object that has been destroyed reaches the pool as null.
  if (Package) Package->SetLockObject(LockedObject.lock());
}

void TEmitter::DrawType() {
  if (!Package) return;
  if (!LockedObject.lock()) Package->Alpha = Alpha;
  Package->Draw();
}

void TEmitter::OnFree() {
  // The pool goes before FreeEmitter runs, because its particles can still refer to the transforms
  // and gradients freed there.
  if (Package) Package->Free();
  Package.reset();
  LockedObject.reset();
  EmittShape.reset();
  Images.clear();
  FreeEmitter();
}

std::shared_ptr<TGameObject> TParticleSystemEmitter::Instantiate() {
  return std::make_shared<TParticleSystemEmitter>();
}

const TParticle& TParticleSystemEmitter::GetParticleInstance() const {
  static const TSysParticle prototype;
  return prototype;
}

std::shared_ptr<TParticleSystemEmitter> NewParticleSystemEmitter(int counter, TAppObj* parent) {
  auto e = std::make_shared<TParticleSystemEmitter>();
  InitNewGameObject(*e);
  // Counter has to be set before Start, since OnStart sizes the pool from it.
  e->Counter = std::clamp(counter, 0, kMaxParticleCounter);
  if (parent) parent->AddChild(e);
  e->Start();
  return e;
}
