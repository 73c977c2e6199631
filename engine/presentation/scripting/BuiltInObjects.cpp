// Built-in primitive, sound-source and curve objects.
#include "engine/presentation/scripting/BuiltInObjects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Settings.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/Loader.h"
#include "platform/Draw.h"
#include "platform/Graphics.h"

namespace {

// The box with its corners in order (a negative size counts from the other corner).
void Normalise(float& x, float& y, float& w, float& h) {
  // The corner moves before the sign is turned: x 100 with w -30 becomes x 70 with w 30.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
}

// Smallest step of the curve parameter: a curve is at most this many segments.
constexpr float kMinCurveStep = 0.001f;

}  // namespace

// Primitive ----------------------------------------------------------------------------------------

void TAppPrimitive::DrawType() {
  // Works on copies, so normalising never changes the object's own position and size.
  float px = x, py = y, w = Dim.w, h = Dim.h;
  switch (PrimType) {
    case Rectangle:
      Normalise(px, py, w, h);
      plat::DrawRect(px, py, w, h);
      break;
    case Oval:
      Normalise(px, py, w, h);
      plat::DrawOval(px, py, w, h);
      break;
    case Line:
      // Signs are kept here: turning one of them would mirror the slope of the line.
      plat::DrawLine(px, py, px + w, py + h);
      break;
    default:
      break;
  }
}

void TAppPrimitive::SaveTypeData(const TBlockFilePtr& block) {
  // A rectangle is 0 and is not written; on loading, a missing entry leaves PrimType as it is,
  // which is Rectangle in a new object.
  if (PrimType != 0) SetBlockInt(block, "PrimType", PrimType);
}

void TAppPrimitive::LoadTypeData(const TBlockFilePtr& block) {
  if (block->isBlock("PrimType")) PrimType = GetBlockInt(block, "PrimType");
}

void TAppPrimitive::CopyOwn(TGameObject& target) const {
  // A target of another type is left unchanged.
  if (auto* p = dynamic_cast<TAppPrimitive*>(&target)) p->PrimType = PrimType;
}

// Sound source -------------------------------------------------------------------------------------

std::string TAppSoundSource::GetFlagsString() const {
  return IntToText(isEnabled) + " " + IntToText(isAutoPlay) + " " + IntToText(isLoadedOnDemand);
}

void TAppSoundSource::SetFlagsFromString(const std::string& text) {
  // Flags go by position, in the order GetFlagsString writes them. A short text sets only what it
  // has: "1 0" leaves isLoadedOnDemand alone.
  const std::vector<std::string> parts = SplitAtBlanks(text);
  if (parts.size() > 0) isEnabled = TextToInt(parts[0]);
  if (parts.size() > 1) isAutoPlay = TextToInt(parts[1]);
  if (parts.size() > 2) isLoadedOnDemand = TextToInt(parts[2]);
}

float TAppSoundSource::CountVolume() const {
  // Four independent factors: 1 * 0.8 * 0.5 * 0.5 gives 0.2. CurrVolume comes from SetVolume,
  // while Volume belongs to the ramps and is overwritten by them.
  return SoundVolume * (Sound ? Sound->Volume : 0.0f) * CurrVolume * Volume;
}

int TAppSoundSource::isLegitimate() {
  if (!Sound) return 0;
  // A sound loaded on demand is loaded here, at its first use. The starting methods ask this
  // before Cue, which dereferences Sound and Snd without a test.
  if (!Sound->Snd && isLoadedOnDemand == 1) Sound->Load();
  return Sound->Snd && Sound->Snd->sample ? 1 : 0;
}

int TAppSoundSource::isPlaying() const {
  // A channel cued for a delayed start is not playing yet but counts as such while WaitTime is
  // set.
  return Sound && Sound->Snd && Channel && (Channel->Playing() || WaitTime != 0) ? 1 : 0;
}

void TAppSoundSource::Reload() {
  if (Sound && !Sound->isLoaded) Sound->Load();
}

void TAppSoundSource::Cue() {
  // Volume must be set before this call, so that the channel has its right loudness before it is
  // resumed. The mixer may give no channel, hence the tests in the callers.
  Channel = plat::GetMixer().Cue(*Sound->Snd);
  if (Channel) Channel->SetVolume(CountVolume());
}

void TAppSoundSource::StopPlay() {
  // WaitTime is not cleared, but without a channel OnUpdate and isPlaying ignore it. State goes
  // back to Steady, so a ramp has to be set after this call.
  if (Channel) {
    if (Channel->Playing() || Channel->Paused()) Channel->Stop();
    Channel.reset();
  }
  State = Steady;
  isChannelPaused = 0;
}

void TAppSoundSource::PlayNow() {
  if (!isLegitimate()) return;
  WaitTime = 0;
  StartTime = 0;
  StopPlay();
  // A new start after a fade-out plays at the full ramp factor again.
  Volume = 1.0f;
  Cue();
  if (Channel) Channel->Resume();
}

void TAppSoundSource::StartPlay(int delay) {
  // 0 in WaitTime means no delay, so an immediate start has its own path.
  if (delay == 0) {
    PlayNow();
    return;
  }
  if (!isLegitimate()) return;
  // An absolute time: at 5000 with a delay of 200 the sound starts at the first update from 5200
  // on.
  WaitTime = AppMilliSecs() + delay;
  StopPlay();
  StartTime = 0;
  Volume = 1.0f;
  Cue();  // paused until OnUpdate starts it
}

void TAppSoundSource::StartPlayRaising(int delay) {
  // Without a ramp time this is a plain start at the full factor.
  if (StartingTime == 0) {
    StartPlay(delay);
    return;
  }
  if (!isLegitimate()) return;
  const int now = AppMilliSecs();
  WaitTime = delay != 0 ? now + delay : 0;
  StopPlay();
  // Set after StopPlay, which would reset it to Steady.
  State = Rising;
  // For a delayed start OnUpdate sets this again when the sound really begins, so the wait uses up
  // none of the ramp.
  StartTime = now;
  Volume = AutoStartVolume;
  Cue();
  if (delay == 0 && Channel) Channel->Resume();
}

void TAppSoundSource::StartHiding() {
  if (EndingTime == 0) {
    StopPlay();
    return;
  }
  // Only marks the beginning of the fade; OnUpdate lowers the volume and stops the channel at the
  // end.
  if (!isLegitimate()) return;
  StartTime = AppMilliSecs();
  State = Fading;
}

void TAppSoundSource::PausePlay() {
  // A second call resumes, so this works as a toggle.
  if (isPaused_) {
    ResumePlay();
    return;
  }
  isPaused_ = 1;
  PauseTime = AppMilliSecs();
  // Only a channel that was sounding is marked. One still waiting for its delayed start must not
  // be resumed early by ResumePlay.
  if (Channel && Channel->Playing()) {
    Channel->Pause();
    isChannelPaused = 1;
  }
}

void TAppSoundSource::ResumePlay() {
  if (!isPaused_) return;
  // Pending times move on by the length of the pause. A ramp begun at 1000, paused at 1200 and
  // resumed at 1700 gets StartTime 1500, so 200 ms of it have still passed.
  const int span = AppMilliSecs() - PauseTime;
  if (WaitTime != 0) WaitTime += span;
  if (State != Steady) StartTime += span;
  PauseTime = 0;
  isPaused_ = 0;
  if (isChannelPaused && Channel) Channel->Resume();
  isChannelPaused = 0;
}

void TAppSoundSource::OnUpdate() {
  // While paused, the channel is not playing and would be taken below for one that has ended.
  if (!Channel || isPaused_) return;
  const int now = AppMilliSecs();
  // Handled before the Playing test for the same reason: a cued channel is silent until its time
  // comes.
  if (WaitTime != 0) {
    if (now < WaitTime) return;
    Channel->Resume();
    WaitTime = 0;
    if (State != Steady) StartTime = now;
  }
  if (!Channel->Playing()) {
    // Ended by itself.
    StopPlay();
    return;
  }
  if (State == Rising) {
    if (now >= StartTime + StartingTime) {
      State = Steady;
      Volume = 1.0f;
    } else {
      // Straight line from AutoStartVolume to 1: from 0.2 over 500 ms, the factor after 250 ms is
      // 0.2 + 0.5 * 0.8 = 0.6.
      Volume = AutoStartVolume + static_cast<float>(now - StartTime) / static_cast<float>(StartingTime) *
                                     (1.0f - AutoStartVolume);
    }
  } else if (State == Fading) {
    // The channel stops at the end of the fade even when AutoEndVolume is above 0.
    if (now >= StartTime + EndingTime) {
      StopPlay();
      return;
    }
    // Runs from 1 to AutoEndVolume: with 0.2 and half the time gone, 1 + 0.5 * -0.8 = 0.6.
    Volume = 1.0f + static_cast<float>(now - StartTime) / static_cast<float>(EndingTime) * (AutoEndVolume - 1.0f);
  }
  // Also reached in the steady state, so a change by SetVolume is heard from the next update.
  Channel->SetVolume(CountVolume());
}

void TAppSoundSource::CopySoundData(TAppSoundSource* other) const {
  if (!other) return;
  // A global sound is shared by both sources, a local one is copied. The channel and the state of
  // a running play are not carried over.
  if (Sound) other->Sound = SoundisGlobal ? Sound : Sound->Copy();
  if (other->Sound && !SoundisGlobal) other->Sound->Url = Sound->Url;
  other->SoundisGlobal = SoundisGlobal;
  other->isAutoPlay = isAutoPlay;
  other->isLoadedOnDemand = isLoadedOnDemand;
  other->AutoStartVolume = AutoStartVolume;
  other->AutoEndVolume = AutoEndVolume;
  other->StartingTime = StartingTime;
  other->EndingTime = EndingTime;
}

void TAppSoundSource::EDITOR_Draw() {
  // The state is reset so that the marker ignores the object's own rotation, scale and colour. The
  // nested boxes leave a grey rim and a black ring, each one pixel wide.
  plat::SetRotation(0);
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetColor(150, 150, 150);
  plat::DrawRect(x, y, 64, 64);
  plat::SetColor(0, 0, 0);
  plat::DrawRect(x + 1, y + 1, 62, 62);
  plat::SetColor(150, 150, 150);
  plat::DrawRect(x + 2, y + 2, 60, 60);
  DrawTextOutlined("SND", x + 6, y + 20);
}

void TAppSoundSource::SaveOwn(const TBlockFilePtr& block) {
  // Ramp factors keep their fractions (whole numbers read back as before).
  SetBlockFloat(block, "AutoVolume", AutoStartVolume, 0);
  // Both ends of a ramp share one key and differ by index: 0 for the start, 1 for the end. LoadOwn
  // relies on the same order.
  SetBlockFloat(block, "AutoVolume", AutoEndVolume, 1);
  SetBlockInt(block, "AutoTime", StartingTime, 0);
  SetBlockInt(block, "AutoTime", EndingTime, 1);
  SetBlockInt(block, "PlayDelay", PlayDelay);
  if (!Sound) return;
  SetBlockInt(block, "SoundIsGlobal", SoundisGlobal);
  // A global sound is stored by name alone; its address, volume and looping are written only for a
  // local one.
  if (SoundisGlobal) {
    SetBlockString(block, "Name", Sound->Name);
  } else {
    SetBlockString(block, "Url", MakeRelativeUrl(Sound->Url));
    SetBlockFloat(block, "Volume", Sound->Volume);
    SetBlockInt(block, "Looped", Sound->isLooped);
  }
}

void TAppSoundSource::LoadOwn(const TBlockFilePtr& block) {
  AutoStartVolume = GetBlockFloat(block, "AutoVolume", 0);
  AutoEndVolume = GetBlockFloat(block, "AutoVolume", 1);
  StartingTime = GetBlockInt(block, "AutoTime", 0);
  EndingTime = GetBlockInt(block, "AutoTime", 1);
  PlayDelay = GetBlockInt(block, "PlayDelay");
  SoundisGlobal = GetBlockInt(block, "SoundIsGlobal");
  if (SoundisGlobal) {
    Sound = FindGlobalSound(GetBlockString(block, "Name"));
  } else if (block->isBlock("Url")) {
    Sound = std::make_shared<TAppSound>();
    Sound->Url = ExpandUrl(GetBlockString(block, "Url"));
    Sound->Volume = GetBlockFloat(block, "Volume");
    Sound->isLooped = GetBlockInt(block, "Looped");
    // A sound loaded on demand is left to isLegitimate. The flag has to be set before this method
    // runs, since it is not read from the block here.
    if (isLoadedOnDemand != 1) QueueAsset(Sound);
  }
}

// Curve --------------------------------------------------------------------------------------------

std::string CurveTrackToString(const std::vector<TDim>& track) {
  std::string out;
  // The separator goes before each key but the first, so three keys give two bars.
  for (size_t i = 0; i < track.size(); ++i) out += (i ? "|" : "") + track[i].ToString();
  return out;
}

std::vector<TDim> CurveTrackFromString(const std::string& text) {
  std::vector<std::string> pieces = Explode(text, "|");
  // Only one empty piece at the end is dropped: "a|b|" gives two keys, while an empty piece in the
  // middle still makes a key.
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  std::vector<TDim> out(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) out[i].FromString(pieces[i]);
  return out;
}

TAppCurve::TAppCurve() {
  // Two keys give a new curve one segment to draw.
  Track.resize(2);
  Track[1].x = 128;
  Track[1].position = 1;
}

void TAppCurve::SaveTypeData(const TBlockFilePtr& block) {
  // An empty track is not written, and loading then keeps the track the object already has.
  if (!Track.empty()) SetBlockString(block, "Track", CurveTrackToString(Track));
}

void TAppCurve::LoadTypeData(const TBlockFilePtr& block) {
  if (block->isBlock("Track")) Track = CurveTrackFromString(GetBlockString(block, "Track"));
}

void TAppCurve::CopyOwn(TGameObject& target) const {
  if (auto* c = dynamic_cast<TAppCurve*>(&target)) {
    c->Track = Track;
    c->LineThick = LineThick;
    c->CurveDetails = CurveDetails;
  }
}

namespace {

// One segment between screen points: an axis-parallel one (ends in the same pixel column or
// row) as a rectangle LineThick wide, placed in whole pixels.
void DrawCurveSegment(float ax, float ay, float bx, float by, int thick) {
  // Whole-number division keeps the edge on a pixel: thickness 3 gives 1, so the bar covers one
  // pixel before the line's own and one after.
  const float half = static_cast<float>(thick / 2);
  const float rax = std::round(ax), ray = std::round(ay), rbx = std::round(bx), rby = std::round(by);
  if (ax == bx && ay == by) return;
  // Ends at x 10.2 and 10.4 both round to 10 and make an upright bar. The height is taken between
  // rounded ends, so neighbouring bars meet without a gap.
  if (rax == rbx && ray != rby) {
    plat::DrawRect(rax - half, std::min(ray, rby), static_cast<float>(thick), std::fabs(rby - ray));
  } else if (ray == rby && rax != rbx) {
    plat::DrawRect(std::min(rax, rbx), ray - half, std::fabs(rbx - rax), static_cast<float>(thick));
  } else {
    // Slanted segments, and those with both ends in one pixel, keep their exact ends; their width
    // comes from SetLineWidth in DrawMyTrack.
    plat::DrawLine(ax, ay, bx, by);
  }
}

}  // namespace

void TAppCurve::DrawMyLine(const TDim& a, const TDim& b) const {
  float ax, ay, bx, by;
  CalculateLocalXY(a.x, a.y, ax, ay);
  CalculateLocalXY(b.x, b.y, bx, by);
  DrawCurveSegment(ax, ay, bx, by, LineThick);
}

void TAppCurve::DrawMyCurve(const TDim& a, const TDim& b) const {
  float ax, ay, bx, by, c1x, c1y, c2x, c2y;
  CalculateLocalXY(a.x, a.y, ax, ay);
  CalculateLocalXY(b.x, b.y, bx, by);
  // Both control points belong to the key that starts the segment; b gives only the end point.
  CalculateLocalXY(a.x1, a.y1, c1x, c1y);
  CalculateLocalXY(a.x2, a.y2, c2x, c2y);
  // A step of 0 or less (or too small to finish) takes the smallest step.
  const float step = std::isfinite(CurveDetails) ? std::clamp(CurveDetails, kMinCurveStep, 1.0f) : kMinCurveStep;
  // Rounded up so that the end is reached: a step of 0.3 gives 4 segments, at 0.3, 0.6, 0.9 and 1.
  const int n = static_cast<int>(std::ceil(1.0f / step));
  float px = ax, py = ay;
  for (int i = 1; i <= n; ++i) {
    // Multiplied instead of summed, so rounding errors do not build up; the limit makes the last,
    // shorter step end on b.
    const double t = std::min(1.0, static_cast<double>(i) * step);
    float qx, qy;
    // The quadratic form uses the first control point only.
    if (a.isBezier == 1) {
      qx = static_cast<float>(BezierQuad(ax, bx, c1x, t));
      qy = static_cast<float>(BezierQuad(ay, by, c1y, t));
    } else {
      qx = static_cast<float>(BezierCubic(ax, bx, c1x, c2x, t));
      qy = static_cast<float>(BezierCubic(ay, by, c1y, c2y, t));
    }
    DrawCurveSegment(px, py, qx, qy, LineThick);
    px = qx;
    py = qy;
  }
}

void TAppCurve::DrawMyTrack() const {
  // A single key starts no segment.
  if (Track.size() < 2) return;
  plat::SetLineWidth(static_cast<float>(LineThick));
  plat::SetScale(1, 1);
  // The points are taken to the screen with the object's rotation already.
  plat::SetRotation(0);
  // The last key is only an end point: its isBezier and control points are not used. A value other
  // than 0, 1 or 2 leaves a gap in the path.
  for (size_t i = 0; i + 1 < Track.size(); ++i) {
    const TDim& a = Track[i];
    if (a.isBezier == 0)
      DrawMyLine(a, Track[i + 1]);
    else if (a.isBezier == 1 || a.isBezier == 2)
      DrawMyCurve(a, Track[i + 1]);
  }
}
