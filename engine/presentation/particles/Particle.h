// Particles: small pooled records with a position, look, start delay and life span, advanced and
// drawn by their pool; the standard (velocity, force, acceleration), routed (along a track) and
// system (start and end values) kinds, and the settings that describe system particles in a file.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Values.h"
#include "engine/presentation/animation/Curves.h"

class TBlockFile;
using TBlockFilePtr = std::shared_ptr<TBlockFile>;
class TParticlePackage;
class TParticleSystemEmitter;

class TParticle {
 public:
  virtual ~TParticle() = default;

  TParticlePackage* Package = nullptr;  // the pool it belongs to
  // Screen position, or the offset from the pool's lock object when isLocked.
  float x = 0, y = 0;
  float Alpha = 1, ScaleX = 1, ScaleY = 1, Rotation = 0;
  int Red = 255, Green = 255, Blue = 255;
  int Blend = 3;     // 4 draws as light, anything else as alpha
  TAppImagePtr Img;  // null draws a 1 x 1 rectangle
  int isLocked = 0;
  int LifeTime = 0, DelayTime = 0;  // ms; a delay of 0 or less is no delay
  float WaitPer = 0, LifePer = 0;   // progress of the delay and of the life, 0..1

  // A new particle of the same class.
  virtual std::unique_ptr<TParticle> MakeNewInstance() const { return std::make_unique<TParticle>(); }
  virtual void Free() { Img.reset(); }
  // One frame: the delay, else the life and the class's motion. True when the particle is
  // active (to be drawn). A particle whose life is full goes back to its pool here and is
  // still drawn this once.
  bool Update();
  void UpdateLife();
  virtual void OnUpdate() {}
  // Back to the pool.
  void Destroy();
  // Fresh look and timing when taken from the pool.
  void Reset();
  virtual void OnReset() {}
  // Pre-filling: the particle as if percent of its life had passed.
  virtual void SetLife(float percent, int lifeTime);
  // Draws this particle alone with the pool's lock object and alpha.
  void Draw();

  // The list the particle is in (its pool's free, alpha or light list) and its neighbours there.
  int List = -1;
  TParticle* Prev = nullptr;
  TParticle* Next = nullptr;
};

class TSimpleParticle : public TParticle {};

// A particle whose colour and alpha may follow a gradient and whose scale and rotation may
// follow a transform over its life.
class TTransGradParticle : public TParticle {
 public:
  TTransformPtr Transform;
  TGradientPtr Gradient;
  void Free() override;
  void UpdateRGB();
  void UpdateTransform();
};

class TStandardParticle : public TTransGradParticle {
 public:
  float StartVX = 0, StartVY = 0;
  float vx = 0, vy = 0;  // velocity per frame
  float Force = 0;       // velocity added per update, not scaled by the frame delta
  int ForceAngle = 0;
  float Acc = 0;
  int AccAngle = 0;
  float AccX = 0, AccY = 0;  // acceleration per frame

  std::unique_ptr<TParticle> MakeNewInstance() const override { return std::make_unique<TStandardParticle>(); }
  void OnUpdate() override;
  void OnReset() override;
  void SetLife(float percent, int lifeTime) override;
  void Accelerate();
  void UpdateMove();
  void UpdateAcc();
};

class TRoutedParticle : public TTransGradParticle {
 public:
  TTrackPtr Route;
  float StartRot = 0, StartScaleX = 0, StartScaleY = 0;
  float StartX = 0, StartY = 0;  // the point the route is added to

  std::unique_ptr<TParticle> MakeNewInstance() const override { return std::make_unique<TRoutedParticle>(); }
  void Free() override;
  void OnUpdate() override;
  void OnReset() override;
  void UpdateMove();
};

// Interpolates between explicit start and end values over its life.
class TSysParticle : public TTransGradParticle {
 public:
  TTrackPtr Track;
  float a1 = 0, a2 = 0, sx1 = 0, sx2 = 0, sy1 = 0, sy2 = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
  float rot1 = 0, rot2 = 0;
  float r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
  float StartX = 0, StartY = 0;
  int isAlphaSin = 1, isAlphaBack = 1, isScaleXSin = 1, isScaleYSin = 1, isUsingBothPoints = 1, isRouteSin = 1,
      isColorSin = 1, isRotationSin = 1;

  std::unique_ptr<TParticle> MakeNewInstance() const override { return std::make_unique<TSysParticle>(); }
  void Free() override;
  void OnUpdate() override;
  void OnReset() override {}
  std::string GetClassString() const { return "ParticleSysEmitter"; }
  void UpdateAlpha();
  void UpdateScale();
  void UpdateColor();
  void UpdateRotation();
  void UpdatePosition();
  void UpdateTrack();
};

// Ranges of system-particle values read from a block file.
class TSysParticleSettings {
 public:
  std::string TheUrl;
  std::vector<TTransformPtr> Transform;
  std::vector<TGradientPtr> Gradient;
  std::vector<TTrackPtr> Track;
  std::vector<int> Images;  // particle image indexes
  int Blend = 3;
  // Two-element ranges: minimum, maximum.
  int ModX[2] = {0, 0}, ModY[2] = {0, 0};
  float x1[2] = {0, 0}, y1[2] = {0, 0}, x2[2] = {0, 0}, y2[2] = {0, 0};
  float mx1[2] = {0, 0}, my1[2] = {0, 0}, mx2[2] = {0, 0}, my2[2] = {0, 0};
  int Red1[2] = {0, 0}, Red2[2] = {0, 0}, Green1[2] = {0, 0}, Green2[2] = {0, 0}, Blue1[2] = {0, 0}, Blue2[2] = {0, 0};
  int Rotation1[2] = {0, 0}, Rotation2[2] = {0, 0};
  float ScaleX1[2] = {0, 0}, ScaleY1[2] = {0, 0}, ScaleX2[2] = {0, 0}, ScaleY2[2] = {0, 0};
  float Alpha1[2] = {0, 0}, Alpha2[2] = {0, 0};
  int DelayTime[2] = {0, 0}, LifeTime[2] = {0, 0};
  int isAlphaSin = 1, isAlphaBack = 1, isScaleXSin = 1, isScaleYSin = 1, isUsingBothPoints = 1, isRouteSin = 1,
      isColorSin = 1, isRotationSin = 1;

  void Load(const std::string& url);
  void LoadFrom(const TBlockFilePtr& block);
  void Reload();
  // Fills the particle with values picked from the ranges.
  void SetParticle(TSysParticle& particle) const;
};
std::shared_ptr<TSysParticleSettings> NewParticleSettings(const std::string& url);

// Starts a system particle on the emitter's pool; null when the pool has no free particle.
// The image is the emitter's image at imageIndex (none outside its images).
TSysParticle* EmitSysParticle(TParticleSystemEmitter& emitter, int imageIndex, int x1, int y1, int x2, int y2, int mx1,
                              int my1, int mx2, int my2, int r1, int g1, int b1, int r2, int g2, int b2, float a1,
                              float a2, float sx1, float sx2, float sy1, float sy2, float rot1, float rot2, int blend,
                              int delay, int life, int isUsingBothPoints, int isAlphaBack, int isAlphaSin,
                              int isScaleXSin, int isScaleYSin, int isRotationSin, int isRouteSin, int isColorSin,
                              int isLocked);
TSysParticle* EmitSysParticleFromSettings(TParticleSystemEmitter& emitter, const TSysParticleSettings& settings,
                                          const TAppImagePtr& image, int isLocked);
TSysParticle* EmitSysParticleWithCurves(TParticleSystemEmitter& emitter, int unused, const TTrackPtr& track,
                                        const TGradientPtr& gradient, const TTransformPtr& transform, int blend,
                                        int delay, int life, int isLocked);
