// Keyed curves over a position from 0 to 1: tracks (TDim keys: position and size, straight or
// Bezier segments), transforms (TTFR keys: scale and rotation) and gradients (TRGB keys: colour
// and alpha), their one-line text forms, builders, preset gradients and the editor libraries.
//
// Evaluation:
// - A key starts the segment up to the next key. Positions before the first key, at or after the
//   last key give the last key's values.
// - A curve with exactly one key gives that key whatever the position.
// - A curve without keys leaves the target unchanged.
// - The Put... calls write into the caller's record and allocate nothing; the Get... calls return
//   a new record. Evaluation keeps no state between calls.
//
// Text forms: track keys (TDim texts) joined by "|", transform keys (TTFR texts) and gradient
// keys (TRGB texts) joined by "#". Parsing keeps every piece, also empty ones, except an empty
// last piece, so "" gives no keys; the keys keep the order of the text.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Values.h"

// The two keys around a position and the fraction between them. Both keys are the last key
// (fraction 1) outside every segment; both are null for a curve without keys.
template <class Key>
struct TKeyBracket {
  const Key* first = nullptr;
  const Key* second = nullptr;
  float fraction = 0;
};

using TDimPtr = std::shared_ptr<TDim>;
using TTFRPtr = std::shared_ptr<TTFR>;
using TRGBPtr = std::shared_ptr<TRGB>;

class TTrack;
class TTransform;
class TGradient;
using TTrackPtr = std::shared_ptr<TTrack>;
using TTransformPtr = std::shared_ptr<TTransform>;
using TGradientPtr = std::shared_ptr<TGradient>;

// A path of TDim keys. A key's isBezier shapes the segment it starts: 0 straight (x, y, w, h
// blended), 1 quadratic with handle (x1, y1), 2 cubic with handles (x1, y1) and (x2, y2) (the
// Bezier forms move x and y only); other values leave the target apart from its position.
class TTrack {
 public:
  std::vector<TDimPtr> dim;

  void Free() { dim.clear(); }
  // A track with copies of every key.
  TTrackPtr Copy() const;
  // Index of that very key object; 0 when it is not in the track.
  int GetIndex(const TDim* key) const;
  TDimPtr GetDim(float position) const;
  // Sets the target's position to the given one (curves of two or more keys).
  void PutDim(TDim& target, float position) const;
  // Appends the key and sorts.
  void PutIn(const TDimPtr& key);
  // A new key holding the track's value at the position, inserted with PutIn.
  TDimPtr SplitIn(float position);
  // An index outside the track is ignored.
  void RemoveDim(int index);
  void RemoveDimObj(const TDim* key);
  // Ascending position; keys less than 0.001 apart keep their order.
  void Sort();
  // (a.position - b.position) x 1000, truncated toward zero.
  static int TrackSortFunction(const TDim& a, const TDim& b);
  TKeyBracket<TDim> FindTwo(float position) const;
  // Replaces the keys by those of the text.
  void FromString(std::string_view text);
  std::string ToString() const;
};

// A scale and rotation curve of TTFR keys. A key's isBezier 1 or 2 selects its handles (mx1, my1,
// mrot1 and mx2, my2, mrot2); otherwise its isSplaszczenie eases the straight blend.
class TTransform {
 public:
  std::vector<TTFRPtr> tfr;
  float position = 0;

  void Free() { tfr.clear(); }
  TTransformPtr Copy() const;
  int GetIndex(const TTFR* key) const;
  TTFRPtr GetTfr(float position) const;
  // Writes sx, sy and Rotation (curves of two or more keys); the target's Position is kept.
  void PutTfr(TTFR& target, float position) const;
  // Interpolated values; unchanged for a transform without keys.
  void PutToVar(float& sx, float& sy, float& rotation, float position) const;
  // The values of the key at or before the position, without blending.
  void PutSolidToVar(float& sx, float& sy, float& rotation, float position) const;
  void PutIn(const TTFRPtr& key);
  TTFRPtr SplitIn(float position);
  void AddTFR(const TTFRPtr& key) { PutIn(key); }
  // An index outside the transform is ignored.
  void RemoveTFR(int index);
  TKeyBracket<TTFR> FindTwo(float position) const;
  void FromString(std::string_view text);
  void Sort();
  static int TFRSortFunction(const TTFR& a, const TTFR& b);
  std::string ToString() const;
};

// A colour and alpha curve of TRGB keys; segments are always straight.
class TGradient {
 public:
  std::vector<TRGBPtr> rgb;
  float Position = 0;

  void Free() { rgb.clear(); }
  TGradientPtr Copy() const;
  // The keys become copies of the other gradient's keys.
  void CopyFrom(const TGradient& other);
  int GetIndex(const TRGB* key) const;
  TRGBPtr GetRGB(float position) const;
  // Writes r, g, b (whole numbers) and a (curves of two or more keys); position is kept.
  void PutRGB(TRGB& target, float position) const;
  void PutToVar(int& r, int& g, int& b, float& alpha, float position) const;
  void PutSolidToVar(int& r, int& g, int& b, float& alpha, float position) const;
  // Removes the key and sorts; a gradient of exactly two keys is left unchanged.
  void DeleteRGB(const TRGB* key);
  void PutIn(const TRGBPtr& key);
  TRGBPtr SplitIn(float position);
  void Sort();
  static int GradientSortFunction(const TRGB& a, const TRGB& b);
  TKeyBracket<TRGB> FindTwo(float position) const;
  void FromString(std::string_view text);
  std::string ToString() const;
};

// Builders. The curves wrap the given arrays (not copied). NewTrack and NewTransform move the
// second of exactly two keys to position 1 when it is at 0; NewGradient keeps the keys as given.
TTrackPtr NewTrack(std::vector<TDimPtr> keys);
TTransformPtr NewTransform(std::vector<TTFRPtr> keys);
TGradientPtr NewGradient(std::vector<TRGBPtr> keys);
// The handle value that stands for "no handle" in NewTwoPointTrack.
constexpr float kNoHandle = -1000000.0f;
// Key 0 at (x1, y1), position 0; key 1 at (x2, y2), position 1. A first handle makes the segment
// quadratic, a second one cubic.
TTrackPtr NewTwoPointTrack(float x1, float y1, float x2, float y2, float hx1 = kNoHandle, float hy1 = kNoHandle,
                           float hx2 = kNoHandle, float hy2 = kNoHandle);
TTrackPtr NewEmptyTrack();
TTrackPtr NewStillTrack(float x, float y);
TTransformPtr NewIdentityTransform();
TTransformPtr NewTwoKeyTransform(float rotation0, float rotation1, float sx0, float sx1, float sy0, float sy1);
TTrackPtr TrackFromString(std::string_view text);
TTransformPtr TransformFromString(std::string_view text);
TGradientPtr GradientFromString(std::string_view text);

// Every key position of both gradients, ascending, duplicates kept.
std::vector<float> MergedKeyPositions(const TGradient& a, const TGradient& b);
// At each merged key position both gradients blended by a fresh random fraction.
TGradientPtr BlendGradientsRandomly(const TGradient& a, const TGradient& b);

// The colour of a gradient at t (TGradient::PutRGB).
void GradientColorInto(TRGB& target, const TGradient& gradient, float t);
TRGBPtr GradientColor(const TGradient& gradient, float t);

// Preset gradients, each a new gradient.
TGradientPtr GradientFadeIn();
TGradientPtr GradientFadeOut();
TGradientPtr GradientWhiteToClearBlack();
TGradientPtr GradientWhiteToBlack();
TGradientPtr GradientRedToBlue();
TGradientPtr GradientRainbowFade();
TGradientPtr GradientFourColours();
TGradientPtr GradientColourSteps();
TGradientPtr GradientHueWheel();

// Editor libraries in EditorFolder: "Tracks.txt" is a block file whose every entry holds one
// track text ("Track" entries on save); "Transforms.txt" and "Gradients.txt" hold one curve text
// per line (blank lines skipped). Without "Gradients.txt" the library gets the presets
// WhiteToBlack, RedToBlue, RainbowFade, FadeIn and FadeOut.
extern std::vector<TTrackPtr> TrackLibrary;
extern std::vector<TTransformPtr> TransformLibrary;
extern std::vector<TGradientPtr> GradientLibrary;
void SetupTrackEditor();
void SetupTransformEditor();
void SetupGradientEditor();
// 1 when the file was written.
int SaveAllTracks();
int SaveAllTransforms();
int SaveAllGradients();
// Empties the three libraries.
void ResetCurveLibrariesForTests();
