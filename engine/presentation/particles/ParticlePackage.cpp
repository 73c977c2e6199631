// The particle pool and its batched drawing.
#include "engine/presentation/particles/ParticlePackage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene/AppObj.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace {

// Counts the DrawColorQuads calls made by Flush; images that go through DrawAlone do not add to
// it.
int drawCalls = 0;

// Where one image's quads come from: texture, part of it, size, handle and draw scale.
struct TQuadSource {
  const TAppImage* image = nullptr;
  const plat::Texture* tex = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  float w = 1, h = 1, hx = 0, hy = 0;
  float dsx = 1, dsy = 1;
  bool batched = true;  // false: drawn through the image's own drawing
};

// The quads of one pool's walk, gathered per texture and submitted per blend.
class TParticleBatch {
 public:
  // Must come before the first Add of a walk. The sources are forgotten because Resolve picks the
  // texture for mode_ and reads the image's current frame, so an entry from an earlier walk could
  // be stale. The origin is read once here and added to each quad corner.
  void Begin(plat::BlendMode mode) {
    mode_ = mode;
    sources_ = 0;
    const plat::DrawState& st = plat::GetDrawState();
    ox_ = st.originX;
    oy_ = st.originY;
  }

  // A locked particle follows the lock object: its position is an offset (x 10 on an object at x
  // 100 lands at 110), its scale is multiplied by the object's, and the object's alpha replaces
  // packageAlpha. The offset itself is not scaled. A locked particle without a lock object is
  // treated as an unlocked one.
  void Add(const TParticle& p, const TAppObj* lock, float packageAlpha) {
    float sx = p.ScaleX, sy = p.ScaleY, alpha, px, py;
    if (p.isLocked && lock) {
      sx *= lock->ScaleX;
      sy *= lock->ScaleY;
      alpha = p.Alpha * lock->Alpha;
      px = lock->x + p.x;
      py = lock->y + p.y;
    } else {
      alpha = p.Alpha * packageAlpha;
      px = p.x;
      py = p.y;
    }
    // Tested before the two drawing paths part, so DrawAlone never gets such an angle either.
    if (!std::isfinite(p.Rotation)) return;
    const TQuadSource& src = SourceOf(p.Img.get());
    if (!src.batched) {
      DrawAlone(p, sx, sy, alpha, px, py);
      return;
    }
    // A null texture without an image is the plain rectangle and goes on.
    if (!src.tex && p.Img) return;  // graphics closed: nothing to draw into
    std::vector<plat::ColorVertex>& v = BucketOf(src.tex);
    const float scx = sx * src.dsx, scy = sy * src.dsy;
    float c = 1, s = 0;
    if (p.Rotation != 0) {
      const double rad = p.Rotation * std::numbers::pi / 180.0;
      c = static_cast<float>(std::cos(rad));
      s = static_cast<float>(std::sin(rad));
    }
    // Scale first, then rotation, folded into one matrix. At 90 degrees and scale 1 the local
    // point (8, 0) ends at (0, 8).
    const float ix = c * scx, iy = -s * scy, jx = s * scx, jy = c * scy;
    const float bx = px + ox_, by = py + oy_;
    const uint8_t r = Channel(p.Red), g = Channel(p.Green), b = Channel(p.Blue);
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // clamp lets NaN through, so it is turned to 0 before rounding. An alpha of 0.5 gives 127.5
    // and is stored as 128.
    const uint8_t a8 = static_cast<uint8_t>(std::lround((std::isnan(a) ? 0.0f : a) * 255.0f));
    // Corners run top left, top right, bottom right, bottom left, and us and vs below keep the
    // same order. The handle is the origin: width 32 with handle 16 spans -16 to 16.
    const float lx[4] = {-src.hx, src.w - src.hx, src.w - src.hx, -src.hx};
    const float ly[4] = {-src.hy, -src.hy, src.h - src.hy, src.h - src.hy};
    const float us[4] = {src.u0, src.u1, src.u1, src.u0};
    const float vs[4] = {src.v0, src.v0, src.v1, src.v1};
    // Built aside and appended whole, so a corner rejected below leaves no partial quad; Flush
    // counts quads as vertices divided by 4.
    plat::ColorVertex quad[4];
    for (int i = 0; i < 4; ++i) {
      plat::ColorVertex& cv = quad[i];
      cv.x = lx[i] * ix + ly[i] * iy + bx;
      cv.y = lx[i] * jx + ly[i] * jy + by;
      // Far outside any screen: the rasteriser's fixed-point coordinates would overflow.
      if (!(std::fabs(cv.x) < kFar) || !(std::fabs(cv.y) < kFar)) return;
      cv.r = r;
      cv.g = g;
      cv.b = b;
      cv.a = a8;
      cv.u = us[i];
      cv.v = vs[i];
    }
    v.insert(v.end(), quad, quad + 4);
  }

  // One geometry submission per texture used since Begin.
  void Flush() {
    // The blend lives in the shared draw state, so it is set for the submissions and then put back
    // for whoever draws next.
    plat::DrawState& st = plat::GetDrawState();
    const plat::BlendMode keep = st.blend;
    st.blend = mode_;
    for (TBucket& b : buckets_) {
      if (b.verts.empty()) continue;
      plat::DrawColorQuads(b.tex, b.verts.data(), static_cast<int>(b.verts.size() / 4));
      ++drawCalls;
      b.verts.clear();
    }
    st.blend = keep;
  }

 private:
  struct TBucket {
    const plat::Texture* tex = nullptr;
    std::vector<plat::ColorVertex> verts;  // kept between frames: no allocation when steady
  };

  // Clamped before narrowing: 300 becomes 255, where a bare cast would wrap to 44.
  static uint8_t Channel(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

  // The last_ test answers runs of particles with one texture without a search. The returned
  // reference holds only until the next call, as push_back may move the buckets.
  std::vector<plat::ColorVertex>& BucketOf(const plat::Texture* tex) {
    if (last_ < buckets_.size() && buckets_[last_].tex == tex) return buckets_[last_].verts;
    for (size_t i = 0; i < buckets_.size(); ++i) {
      // Buckets emptied by the last flush are free for any texture.
      if (buckets_[i].tex == tex || buckets_[i].verts.empty()) {
        buckets_[i].tex = tex;
        last_ = i;
        return buckets_[i].verts;
      }
    }
    buckets_.push_back({tex, {}});
    last_ = buckets_.size() - 1;
    return buckets_.back().verts;
  }

  // The image's quad source, worked out once per walk for each image.
  const TQuadSource& SourceOf(const TAppImage* image) {
    for (size_t i = 0; i < sources_; ++i)
      if (cache_[i].image == image) return cache_[i];
    TQuadSource s;
    s.image = image;
    Resolve(image, s);
    // Once the cache holds 16 entries, further images are resolved again for each particle into
    // scratch_. The next such call overwrites it, so the caller must not keep the reference.
    if (sources_ < kCache) {
      cache_[sources_] = s;
      return cache_[sources_++];
    }
    scratch_ = s;
    return scratch_;
  }

  // Fills s step by step; a return with batched set to false sends the particle to DrawAlone,
  // whatever was filled before.
  void Resolve(const TAppImage* image, TQuadSource& s) const {
    if (!image) return;  // a 1 x 1 rectangle
    const TAppTexturePtr t = image->GetTexture();
    if (!t || !t->Img) {
      s.batched = false;
      return;
    }
    plat::Image& im = *t->Img;
    s.dsx = image->DrawScaleX;
    s.dsy = image->DrawScaleY;
    s.hx = static_cast<float>(image->Handle_X);
    s.hy = static_cast<float>(image->Handle_Y);
    int fx = 0, fy = 0;
    im.FrameOrigin(image->Frame, fx, fy);
    const float tw = static_cast<float>(im.TextureWidth()), th = static_cast<float>(im.TextureHeight());
    if (tw <= 0 || th <= 0) {
      s.batched = false;
      return;
    }
    // A single image covers its whole frame; otherwise x, y, w and h select a part inside the
    // frame. With fx 64, x 16, w 32 and a texture 256 wide, u0 is 80 / 256 = 0.3125 and u1 is
    // 0.4375.
    if (image->isSingle) {
      s.w = static_cast<float>(im.Width());
      s.h = static_cast<float>(im.Height());
      s.u0 = fx / tw;
      s.v0 = fy / th;
    } else {
      if (!t->isLoaded || image->w <= 0 || image->h <= 0) {
        s.batched = false;
        return;
      }
      s.w = static_cast<float>(image->w);
      s.h = static_cast<float>(image->h);
      s.u0 = (fx + image->x) / tw;
      s.v0 = (fy + image->y) / th;
    }
    if (s.w <= 0 || s.h <= 0) {
      s.batched = false;
      return;
    }
    s.u1 = s.u0 + s.w / tw;
    s.v1 = s.v0 + s.h / th;
    // The texture depends on the blend mode, which is why Begin drops the cache. It may be null,
    // and Add then skips the particle.
    s.tex = im.TextureFor(mode_);
  }

  // Images the batch cannot take (not loaded, animated) draw the way every image draws.
  void DrawAlone(const TParticle& p, float sx, float sy, float alpha, float px, float py) const {
    // Drawn at once, while batched quads wait for Flush. The whole state is copied and put back,
    // since blend, alpha, rotation and scale all change here.
    plat::DrawState& st = plat::GetDrawState();
    const plat::DrawState keep = st;
    st.blend = mode_;
    st.alpha = alpha;
    st.rotation = p.Rotation;
    st.scaleX = sx;
    st.scaleY = sy;
    plat::SetColor(p.Red, p.Green, p.Blue);
    DrawAppImage(p.Img, px, py);
    st = keep;
  }

  static constexpr size_t kCache = 16;
  // Limit for either corner coordinate. Add asks for "not below" it, so that NaN is rejected too.
  static constexpr float kFar = 1e6f;
  TQuadSource cache_[kCache];
  TQuadSource scratch_;
  size_t sources_ = 0;
  std::vector<TBucket> buckets_;
  size_t last_ = 0;
  plat::BlendMode mode_ = plat::BlendMode::Alpha;
  float ox_ = 0, oy_ = 0;
};

// A walk must reach Flush before another Begin, because mode, origin and sources belong to this
// single batch.
TParticleBatch& Batch() {
  static TParticleBatch* batch = new TParticleBatch;  // shared by every pool, never freed at exit
  return *batch;
}

}  // namespace

// all_ owns the particles and the lists only link them; linking before the push is sound because a
// particle keeps its heap address. A second call adds to the pool instead of replacing it.
void TParticlePackage::Init(int count, const TParticle& prototype, const std::shared_ptr<TAppObj>& lockObject) {
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TParticle> p = prototype.MakeNewInstance();
    p->Package = this;
    Append(*p, kEmptyList);
    all_.push_back(std::move(p));
  }
  SetLockObject(lockObject);
}

// The lists are reset as a whole because their links point into the particles just deleted. Also
// run by the destructor; on an empty pool it does nothing harmful.
void TParticlePackage::Free() {
  for (const std::unique_ptr<TParticle>& p : all_) p->Free();
  all_.clear();
  EmptyPart = AlphaPart = LightPart = TPartList{};
  LockObject.reset();
}

TParticlePackage::TPartList& TParticlePackage::ListOf(int id) {
  return id == kAlphaList ? AlphaPart : id == kLightList ? LightPart : EmptyPart;
}

void TParticlePackage::Unlink(TParticle& p) {
  // -1 marks a particle in no list; without this test a second call would lower Count again.
  if (p.List < 0) return;
  TPartList& l = ListOf(p.List);
  if (p.Prev)
    p.Prev->Next = p.Next;
  else
    l.First = p.Next;
  if (p.Next)
    p.Next->Prev = p.Prev;
  else
    l.Last = p.Prev;
  p.Prev = p.Next = nullptr;
  p.List = -1;
  --l.Count;
}

// The particle must be in no list: its links are overwritten, and old neighbours would go on
// pointing at it.
void TParticlePackage::Append(TParticle& p, int id) {
  TPartList& l = ListOf(id);
  p.List = id;
  p.Prev = l.Last;
  p.Next = nullptr;
  if (l.Last)
    l.Last->Next = &p;
  else
    l.First = &p;
  l.Last = &p;
  ++l.Count;
}

// Takes the head until none is left. Following Next instead would lead into the free list, as
// DestroyParticle relinks each particle.
void TParticlePackage::ClearParticles() {
  while (AlphaPart.First) DestroyParticle(*AlphaPart.First);
  while (LightPart.First) DestroyParticle(*LightPart.First);
}

// The free list is a queue, so the particle freed longest ago is used first. The live list follows
// the argument, not the particle's Blend.
TParticle* TParticlePackage::GetEmptyParticle(int blend) {
  TParticle* p = EmptyPart.First;
  if (!p) return nullptr;
  Unlink(*p);
  Append(*p, blend == 4 ? kLightList : kAlphaList);
  p->Reset();
  return p;
}

// Works for a live particle too: it moves to the end of the list for its current Blend. A particle
// of another pool is ignored.
void TParticlePackage::AddParticle(TParticle& particle) {
  if (particle.Package != this) return;
  Unlink(particle);
  Append(particle, particle.Blend == 4 ? kLightList : kAlphaList);
}

// Freeing twice does nothing and keeps the particle's place in the free queue.
void TParticlePackage::DestroyParticle(TParticle& particle) {
  if (particle.Package != this || particle.List == kEmptyList) return;
  Unlink(particle);
  Append(particle, kEmptyList);
}

const TField* TParticlePackage::FindField(const std::string& /*name*/) const { return nullptr; }

void TParticlePackage::Walk(TPartList& list, int id, bool drawAll) {
  // Held for the whole walk, so the lock object stays alive even if an update drops the last other
  // reference.
  const std::shared_ptr<TAppObj> lock = LockObject.lock();
  TParticleBatch& batch = Batch();
  batch.Begin(id == kLightList ? plat::BlendMode::Light : plat::BlendMode::Alpha);
  TParticle* p = list.First;
  while (p) {
    // The next one is taken first: the particle may go back to the free list in its update.
    TParticle* next = p->Next;
    // Updated before drawing, so the quad shows the new state. A particle freed by its own update
    // can still be read, as all_ keeps it.
    const bool active = p->Update();
    if (active || drawAll) batch.Add(*p, lock.get(), Alpha);
    // A next particle that left this list means the list was changed under the walk.
    if (next && next->List != id) break;
    // With A, B, C in the list, A freeing B ends the walk here; C then waits for the next one.
    p = next;
  }
  batch.Flush();
}

void TParticlePackage::Draw() {
  Walk(AlphaPart, kAlphaList, false);
  Walk(LightPart, kLightList, false);
}

void TParticlePackage::DrawAt() {
  Walk(AlphaPart, kAlphaList, true);
  Walk(LightPart, kLightList, true);
}

// Neither updates the particle nor looks at its list: the blend comes from the particle itself.
// Without a package there is no lock object and the package alpha is 1.
void DrawParticleNow(const TParticle& particle, const TParticlePackage* package) {
  TParticleBatch& batch = Batch();
  batch.Begin(particle.Blend == 4 ? plat::BlendMode::Light : plat::BlendMode::Alpha);
  const std::shared_ptr<TAppObj> lock = package ? package->GetLockObject() : nullptr;
  batch.Add(particle, lock.get(), package ? package->Alpha : 1.0f);
  batch.Flush();
}

int ParticleDrawCalls() { return drawCalls; }
void ResetParticleDrawCallsForTests() { drawCalls = 0; }
