// Built-in scene objects that scene files name by type code: a primitive (rectangle, oval or
// line in the object's size and colour), a sound source (a local or global sound with a delayed
// start and volume ramps) and a curve (the segments of a track, straight or Bezier).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/Sounds.h"
#include "engine/core/base/Values.h"
#include "engine/core/scene/GameObject.h"

class TAppPrimitive : public TGameObject {
  APP_CLASS(TAppPrimitive)

 public:
  enum { Rectangle = 0, Oval = 1, Line = 2 };
  int PrimType = Rectangle;

  int GetType() const override { return 16; }
  std::string GetClassString() const { return "Primitive"; }
  // A box with a negative width or height is drawn from its normalised corners.
  void DrawType() override;
  void SaveTypeData(const TBlockFilePtr& block) override;
  void LoadTypeData(const TBlockFilePtr& block) override;
  void CopyOwn(TGameObject& target) const override;
};

class TAppSoundSource : public TGameObject {
  APP_CLASS(TAppSoundSource)

 public:
  enum { Steady = 0, Rising = 1, Fading = 2 };
  TAppSoundPtr Sound;
  plat::AudioChannelPtr Channel;
  int SoundisGlobal = 0;
  int isAutoPlay = 1;
  int isLoadedOnDemand = 0;
  float AutoStartVolume = 0;
  float AutoEndVolume = 0;
  int StartingTime = 500;
  int EndingTime = 500;
  int PlayDelay = 0;
  int StartTime = 0;
  int EndTime = 0;
  float CurrVolume = 1.0f;
  float Volume = 1.0f;  // ramp factor
  int State = Steady;
  int WaitTime = 0;     // time of a delayed start; 0 for none
  int PauseTime = 0;
  int isChannelPaused = 0;

  int GetType() const override { return 17; }
  std::string GetClassString() const { return "SoundSource"; }
  // isEnabled, isAutoPlay, isLoadedOnDemand.
  std::string GetFlagsString() const override;
  void SetFlagsFromString(const std::string& text) override;
  void OnUpdate() override;
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;
  void CopyOwn(TGameObject& target) const override { CopySoundData(dynamic_cast<TAppSoundSource*>(&target)); }

  void CopySoundData(TAppSoundSource* other) const;
  float CountVolume() const;
  void EDITOR_Draw();
  void PlayNow();
  void PausePlay();
  void ResumePlay();
  void StopPlay();
  void StartPlay(int delay);
  void StartPlayRaising(int delay);
  void StartHiding();
  int isSoundGlobal() const { return SoundisGlobal; }
  int isLegitimate();
  int isPlaying() const;
  void SetVolume(float v) { CurrVolume = v; }
  void SetStartVolume(float v) { AutoStartVolume = v; }
  void SetEndVolume(float v) { AutoEndVolume = v; }
  void Reload();

 private:
  void Cue();
  int isPaused_ = 0;
};

class TAppCurve : public TGameObject {
  APP_CLASS(TAppCurve)

 public:
  // Keys of the path in the object's space; a key's isBezier shapes the segment it starts.
  std::vector<TDim> Track;
  int LineThick = 1;
  float CurveDetails = 0.01f;  // step of the curve parameter

  TAppCurve();
  int GetType() const override { return 18; }
  std::string GetClassString() const { return "Curve"; }
  void DrawType() override { DrawMyTrack(); }
  void SaveTypeData(const TBlockFilePtr& block) override;
  void LoadTypeData(const TBlockFilePtr& block) override;
  void CopyOwn(TGameObject& target) const override;

  void DrawMyLine(const TDim& a, const TDim& b) const;
  void DrawMyCurve(const TDim& a, const TDim& b) const;
  void DrawMyTrack() const;
};

// The track text: the keys' texts joined by "|" (an empty last piece is no key).
std::string CurveTrackToString(const std::vector<TDim>& track);
std::vector<TDim> CurveTrackFromString(const std::string& text);
