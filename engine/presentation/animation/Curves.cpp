// Tracks, transforms and gradients: evaluation, editing, text forms, builders and libraries.
#include "engine/presentation/animation/Curves.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "platform/Files.h"

// Evaluates, edits, parses and saves three kinds of keyed curve that share templates for sorting,
// finding a segment, copying and text conversion. For two or more keys, evaluation has FindTwo
// pick the keys around a position and hands them with the fraction to a blend function. This needs
// ascending, non-null keys: PutIn and SplitIn sort, but the builders and text parsers keep the
// given order. Key objects are shared by pointer, so separate curves need Copy or CopyFrom. The
// Setup functions fill the global libraries from the editor folder, and the SaveAll functions
// write them back.
std::vector<TTrackPtr> TrackLibrary;
std::vector<TTransformPtr> TransformLibrary;
std::vector<TGradientPtr> GradientLibrary;

namespace {

float KeyPos(const TDim& k) { return k.position; }
float KeyPos(const TTFR& k) { return k.Position; }
float KeyPos(const TRGB& k) { return k.position; }

// The sort comparison of the three curve kinds: keys less than 0.001 apart compare equal.
template <class Key>
int CompareKeys(const Key& a, const Key& b) {
  // Negative means a comes first, the opposite sign of TAppController::TrackSortFunction.
  // Positions 0.25 and 0.5 give -250; 0.5 and 0.5005 give about -0.5, which truncates to 0 and
  // counts as equal.
  return TruncToInt((static_cast<double>(KeyPos(a)) - KeyPos(b)) * 1000.0);
}

// Stable insertion sort by a comparison that need not be a strict weak order: a key moves in
// front of earlier keys only while it compares lower, so keys that compare equal keep their order.
template <class Key, class Cmp>
void StableKeySort(std::vector<std::shared_ptr<Key>>& keys, Cmp cmp) {
  // Equality doesn't carry over: 0 equals 0.0006 and 0.0006 equals 0.0012, yet 0 sorts before
  // 0.0012. std::sort requires an ordering without such cases, so the keys are moved by neighbour
  // swaps instead.
  for (size_t i = 1; i < keys.size(); ++i) {
    // A null key stops the walk, so keys never move past it.
    for (size_t j = i; j > 0 && keys[j] && keys[j - 1] && cmp(*keys[j], *keys[j - 1]) < 0; --j)
      std::swap(keys[j], keys[j - 1]);
  }
}

template <class Key>
TKeyBracket<Key> FindTwoOf(const std::vector<std::shared_ptr<Key>>& keys, float position) {
  TKeyBracket<Key> b;
  if (keys.empty()) return b;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = *keys[i];
    const Key& c = *keys[i + 1];
    // The end is excluded: at a position shared by two keys the later one wins, and the divisor
    // below is above zero. Keys at 0.25 and 0.75 give fraction 0.5 at position 0.5.
    if (KeyPos(a) <= position && position < KeyPos(c)) {
      b.first = &a;
      b.second = &c;
      b.fraction = (position - KeyPos(a)) / (KeyPos(c) - KeyPos(a));
      return b;
    }
  }
  // With keys at 0.2 and 0.8, position 0.1 lands here as well as 0.9, so a curve meant to begin
  // with its first key needs that key at position 0.
  b.first = b.second = keys.back().get();
  b.fraction = 1;
  return b;
}

template <class Key>
int IndexOf(const std::vector<std::shared_ptr<Key>>& keys, const Key* key) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].get() == key) return static_cast<int>(i);
  // 0 is also the index of the first key, so the result alone doesn't tell whether the key was
  // found.
  return 0;
}

template <class Key>
std::vector<std::shared_ptr<Key>> CopyKeys(const std::vector<std::shared_ptr<Key>>& keys) {
  std::vector<std::shared_ptr<Key>> out;
  out.reserve(keys.size());
  // A null slot becomes a default key, which keeps the indexes and gives the copy something to
  // evaluate.
  for (const auto& k : keys) out.push_back(k ? k->Copy() : std::make_shared<Key>());
  return out;
}

template <class Key>
std::string JoinKeys(const std::vector<std::shared_ptr<Key>>& keys, const char* separator) {
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) out += separator;
    if (keys[i]) out += keys[i]->ToString();
  }
  return out;
}

template <class Key>
std::vector<std::shared_ptr<Key>> ParseKeys(std::string_view text, const char* separator) {
  std::vector<std::shared_ptr<Key>> out;
  for (const std::string& piece : Explode(text, separator)) {
    auto k = std::make_shared<Key>();
    k->FromString(piece);
    out.push_back(std::move(k));
  }
  return out;
}

// Keys shared by the builders: the second of exactly two keys at position 0 goes to 1.
template <class Key>
void SpreadTwoKeys(std::vector<std::shared_ptr<Key>>& keys) {
  // With both keys at 0 no position lies between them, and the curve would show its second key
  // everywhere. The key object itself is changed, so other holders of it see the move.
  if (keys.size() == 2 && keys[1]) {
    if constexpr (std::is_same_v<Key, TTFR>) {
      if (keys[1]->Position == 0) keys[1]->Position = 1;
    } else {
      if (keys[1]->position == 0) keys[1]->position = 1;
    }
  }
}

TRGBPtr Key(int r, int g, int b, float a, float position) { return NewRGB(r, g, b, a, position); }

}  // namespace

// Tracks ---------------------------------------------------------------------------------------

TTrackPtr TTrack::Copy() const {
  auto t = std::make_shared<TTrack>();
  t->dim = CopyKeys(dim);
  return t;
}

int TTrack::GetIndex(const TDim* key) const { return IndexOf(dim, key); }

TDimPtr TTrack::GetDim(float position) const {
  auto d = std::make_shared<TDim>();
  PutDim(*d, position);
  return d;
}

void TTrack::PutDim(TDim& target, float position) const {
  if (dim.empty()) return;
  // A lone key is copied whatever its isBezier says, while the switch below writes no values for
  // an unknown shape.
  if (dim.size() == 1) {
    target.SetDataFromOtherDim(*dim[0]);
    return;
  }
  target.position = position;
  const TKeyBracket<TDim> b = FindTwo(position);
  const TDim& a = *b.first;
  // The first key alone picks the shape and supplies the handles. Outside every segment both keys
  // are the last one and the fraction is 1, so the blend ends on that key.
  switch (a.isBezier) {
    case 0:
      LerpDimInto(target, a, *b.second, b.fraction);
      break;
    case 1:
      BezierQuadDimInto(target, a, *b.second, a.x1, a.y1, b.fraction);
      break;
    case 2:
      BezierCubicDimInto(target, a, *b.second, a.x1, a.y1, a.x2, a.y2, b.fraction);
      break;
    default:
      break;
  }
}

void TTrack::PutIn(const TDimPtr& key) {
  if (!key) return;
  dim.push_back(key);
  Sort();
}

TDimPtr TTrack::SplitIn(float position) {
  TDimPtr k = GetDim(position);
  // Set here because GetDim writes the asked position only for two or more keys, and before PutIn
  // because the sort reads it. A key in front keeps its handles, which now shape a shorter
  // segment.
  k->position = position;
  PutIn(k);
  return k;
}

void TTrack::RemoveDim(int index) {
  if (index < 0 || static_cast<size_t>(index) >= dim.size()) return;
  dim.erase(dim.begin() + index);
}

void TTrack::RemoveDimObj(const TDim* key) {
  auto it = std::find_if(dim.begin(), dim.end(), [key](const TDimPtr& k) { return k.get() == key; });
  if (it != dim.end()) dim.erase(it);
}

void TTrack::Sort() { StableKeySort(dim, TrackSortFunction); }

int TTrack::TrackSortFunction(const TDim& a, const TDim& b) { return CompareKeys(a, b); }

TKeyBracket<TDim> TTrack::FindTwo(float position) const { return FindTwoOf(dim, position); }

void TTrack::FromString(std::string_view text) { dim = ParseKeys<TDim>(text, "|"); }

std::string TTrack::ToString() const { return JoinKeys(dim, "|"); }

// Transforms -----------------------------------------------------------------------------------

TTransformPtr TTransform::Copy() const {
  auto t = std::make_shared<TTransform>();
  t->tfr = CopyKeys(tfr);
  t->position = position;
  return t;
}

int TTransform::GetIndex(const TTFR* key) const { return IndexOf(tfr, key); }

TTFRPtr TTransform::GetTfr(float pos) const {
  auto t = std::make_shared<TTFR>();
  PutTfr(*t, pos);
  return t;
}

void TTransform::PutTfr(TTFR& target, float pos) const {
  if (tfr.empty()) return;
  if (tfr.size() == 1) {
    target.SetDataFromOtherTFR(*tfr[0]);
    return;
  }
  const TKeyBracket<TTFR> b = FindTwo(pos);
  InterpolateTFRInto(target, *b.first, *b.second, b.fraction);
}

void TTransform::PutToVar(float& sx, float& sy, float& rotation, float pos) const {
  // Leaves the caller's variables alone; going on would overwrite them with the defaults of the
  // local key.
  if (tfr.empty()) return;
  TTFR t;
  PutTfr(t, pos);
  sx = t.sx;
  sy = t.sy;
  rotation = t.Rotation;
}

void TTransform::PutSolidToVar(float& sx, float& sy, float& rotation, float pos) const {
  if (tfr.empty()) return;
  // Holds a key's values until the next key: with keys at 0 and 1, position 0.75 still gives the
  // first key and 1 gives the second.
  const TTFR& k = *FindTwo(pos).first;
  sx = k.sx;
  sy = k.sy;
  rotation = k.Rotation;
}

void TTransform::PutIn(const TTFRPtr& key) {
  if (!key) return;
  tfr.push_back(key);
  Sort();
}

TTFRPtr TTransform::SplitIn(float pos) {
  TTFRPtr k = GetTfr(pos);
  k->Position = pos;
  PutIn(k);
  return k;
}

void TTransform::RemoveTFR(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tfr.size()) return;
  tfr.erase(tfr.begin() + index);
  Sort();
}

TKeyBracket<TTFR> TTransform::FindTwo(float pos) const { return FindTwoOf(tfr, pos); }

void TTransform::FromString(std::string_view text) { tfr = ParseKeys<TTFR>(text, "#"); }

void TTransform::Sort() { StableKeySort(tfr, TFRSortFunction); }

int TTransform::TFRSortFunction(const TTFR& a, const TTFR& b) { return CompareKeys(a, b); }

std::string TTransform::ToString() const { return JoinKeys(tfr, "#"); }

// Gradients ------------------------------------------------------------------------------------

TGradientPtr TGradient::Copy() const {
  auto g = std::make_shared<TGradient>();
  g->rgb = CopyKeys(rgb);
  g->Position = Position;
  return g;
}

// Position stays as it is, unlike in Copy. The copies are complete before the old keys go, so a
// gradient can copy from itself.
void TGradient::CopyFrom(const TGradient& other) { rgb = CopyKeys(other.rgb); }

int TGradient::GetIndex(const TRGB* key) const { return IndexOf(rgb, key); }

TRGBPtr TGradient::GetRGB(float pos) const {
  auto c = std::make_shared<TRGB>();
  PutRGB(*c, pos);
  return c;
}

void TGradient::PutRGB(TRGB& target, float pos) const {
  if (rgb.empty()) return;
  if (rgb.size() == 1) {
    target.SetDataFromOtherRGB(*rgb[0]);
    return;
  }
  const TKeyBracket<TRGB> b = FindTwo(pos);
  LerpRGBInto(target, *b.first, *b.second, b.fraction);
}

void TGradient::PutToVar(int& r, int& g, int& b, float& alpha, float pos) const {
  if (rgb.empty()) return;
  TRGB c;
  PutRGB(c, pos);
  r = c.r;
  g = c.g;
  b = c.b;
  alpha = c.a;
}

void TGradient::PutSolidToVar(int& r, int& g, int& b, float& alpha, float pos) const {
  if (rgb.empty()) return;
  const TRGB& k = *FindTwo(pos).first;
  r = k.r;
  g = k.g;
  b = k.b;
  alpha = k.a;
}

void TGradient::DeleteRGB(const TRGB* key) {
  // Keeps a segment to blend: three keys can go down to two, after which further calls change
  // nothing, not even the order.
  if (rgb.size() == 2) return;
  auto it = std::find_if(rgb.begin(), rgb.end(), [key](const TRGBPtr& k) { return k.get() == key; });
  if (it != rgb.end()) rgb.erase(it);
  Sort();
}

void TGradient::PutIn(const TRGBPtr& key) {
  if (!key) return;
  rgb.push_back(key);
  Sort();
}

TRGBPtr TGradient::SplitIn(float pos) {
  TRGBPtr k = GetRGB(pos);
  k->position = pos;
  PutIn(k);
  return k;
}

void TGradient::Sort() { StableKeySort(rgb, GradientSortFunction); }

int TGradient::GradientSortFunction(const TRGB& a, const TRGB& b) { return CompareKeys(a, b); }

TKeyBracket<TRGB> TGradient::FindTwo(float pos) const { return FindTwoOf(rgb, pos); }

void TGradient::FromString(std::string_view text) { rgb = ParseKeys<TRGB>(text, "#"); }

std::string TGradient::ToString() const { return JoinKeys(rgb, "#"); }

// Builders -------------------------------------------------------------------------------------

TTrackPtr NewTrack(std::vector<TDimPtr> keys) {
  // Runs before the move below, which empties keys. Nothing sorts them here, so they must come in
  // ascending position.
  SpreadTwoKeys(keys);
  auto t = std::make_shared<TTrack>();
  t->dim = std::move(keys);
  return t;
}

TTransformPtr NewTransform(std::vector<TTFRPtr> keys) {
  SpreadTwoKeys(keys);
  auto t = std::make_shared<TTransform>();
  t->tfr = std::move(keys);
  return t;
}

TGradientPtr NewGradient(std::vector<TRGBPtr> keys) {
  auto g = std::make_shared<TGradient>();
  g->rgb = std::move(keys);
  return g;
}

TTrackPtr NewTwoPointTrack(float x1, float y1, float x2, float y2, float hx1, float hy1, float hx2, float hy2) {
  TDimPtr a = NewDim(x1, y1);
  TDimPtr b = NewDim(x2, y2);
  a->position = 0;
  b->position = 1;
  // Only the x of a handle is compared with kNoHandle; its y is then taken as given. Ends (0, 0)
  // and (10, 0) with hx1 5 and hy1 8 give a quadratic arc bending toward (5, 8).
  if (hx1 != kNoHandle) {
    a->x1 = hx1;
    a->y1 = hy1;
    a->isBezier = 1;
  }
  // Comes second so that it overrides isBezier 1 when both handles are given.
  if (hx2 != kNoHandle) {
    a->x2 = hx2;
    a->y2 = hy2;
    a->isBezier = 2;
  }
  return NewTrack({a, b});
}

TTrackPtr NewEmptyTrack() { return NewTwoPointTrack(0, 0, 0, 0); }

TTrackPtr NewStillTrack(float x, float y) { return NewTwoPointTrack(x, y, x, y); }

TTransformPtr NewIdentityTransform() { return NewTwoKeyTransform(0, 0, 1, 1, 1, 1); }

TTransformPtr NewTwoKeyTransform(float rotation0, float rotation1, float sx0, float sx1, float sy0, float sy1) {
  return NewTransform({NewTFR(sx0, sy0, rotation0, 0), NewTFR(sx1, sy1, rotation1, 1)});
}

TTrackPtr TrackFromString(std::string_view text) {
  // Calls FromString directly, so two keys at position 0 stay there; NewTrack would move the
  // second to 1.
  auto t = std::make_shared<TTrack>();
  t->FromString(text);
  return t;
}

// Going through NewTransform moves the second of two keys from position 0 to 1, which the member
// FromString does not do.
TTransformPtr TransformFromString(std::string_view text) { return NewTransform(ParseKeys<TTFR>(text, "#")); }

TGradientPtr GradientFromString(std::string_view text) { return NewGradient(ParseKeys<TRGB>(text, "#")); }

std::vector<float> MergedKeyPositions(const TGradient& a, const TGradient& b) {
  std::vector<float> out;
  for (const auto& k : a.rgb) out.push_back(k->position);
  for (const auto& k : b.rgb) out.push_back(k->position);
  std::stable_sort(out.begin(), out.end());
  return out;
}

TGradientPtr BlendGradientsRandomly(const TGradient& a, const TGradient& b) {
  std::vector<TRGBPtr> keys;
  // Each position gets its own random fraction, repeats included. Two gradients with keys at 0 and
  // 1 give keys at 0, 0, 1, 1: the segment runs from the second key to the third, and position 1
  // gives the fourth.
  for (float p : MergedKeyPositions(a, b)) {
    // Fresh default records each round, since PutRGB leaves the target unchanged for a gradient
    // without keys.
    TRGB ca, cb;
    a.PutRGB(ca, p);
    b.PutRGB(cb, p);
    TRGBPtr k = LerpRGB(ca, cb, RndFloat());
    k->position = p;
    keys.push_back(std::move(k));
  }
  return NewGradient(std::move(keys));
}

void GradientColorInto(TRGB& target, const TGradient& gradient, float t) { gradient.PutRGB(target, t); }

TRGBPtr GradientColor(const TGradient& gradient, float t) { return gradient.GetRGB(t); }

// Presets --------------------------------------------------------------------------------------

TGradientPtr GradientFadeIn() { return NewGradient({Key(255, 255, 255, 0, 0), Key(255, 255, 255, 1, 1)}); }
TGradientPtr GradientFadeOut() { return NewGradient({Key(255, 255, 255, 1, 0), Key(255, 255, 255, 0, 1)}); }
TGradientPtr GradientWhiteToClearBlack() { return NewGradient({Key(255, 255, 255, 1, 0), Key(0, 0, 0, 0, 1)}); }
TGradientPtr GradientWhiteToBlack() { return NewGradient({Key(255, 255, 255, 1, 0), Key(0, 0, 0, 1, 1)}); }
TGradientPtr GradientRedToBlue() { return NewGradient({Key(255, 0, 0, 1, 0), Key(0, 0, 255, 1, 1)}); }

TGradientPtr GradientRainbowFade() {
  return NewGradient({Key(255, 255, 255, 1, 0), Key(255, 255, 0, 0.9f, 0.15f), Key(0, 255, 0, 0.9f, 0.3f),
                      Key(255, 0, 0, 0.8f, 0.45f), Key(255, 0, 255, 0.8f, 0.6f), Key(0, 255, 255, 0.6f, 0.75f),
                      Key(0, 0, 255, 0.6f, 0.9f), Key(0, 0, 0, 0.4f, 1)});
}

TGradientPtr GradientFourColours() {
  return NewGradient({Key(255, 0, 0, 0.5f, 0), Key(0, 255, 0, 0.25f, 0.33f), Key(255, 255, 0, 0.75f, 0.66f),
                      Key(0, 0, 255, 1, 1)});
}

TGradientPtr GradientColourSteps() {
  const int colours[9][3] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},     {0, 0, 255},  {255, 0, 255},
                             {0, 255, 255}, {255, 255, 0}, {255, 255, 255}, {0, 0, 0}};
  std::vector<TRGBPtr> keys;
  // Nine keys an eighth apart run from position 0 to 0.125 x 8 = 1, so the whole range is covered.
  for (int i = 0; i < 9; ++i) keys.push_back(Key(colours[i][0], colours[i][1], colours[i][2], 1, 0.125f * i));
  return NewGradient(std::move(keys));
}

TGradientPtr GradientHueWheel() {
  // Positions below 0.15 lie before the first key and so give the last one, which is the same red;
  // the start is a flat stretch with no jump.
  return NewGradient({Key(255, 0, 0, 1, 0.15f), Key(0, 255, 0, 1, 0.3f), Key(0, 0, 255, 1, 0.45f),
                      Key(255, 0, 255, 1, 0.6f), Key(0, 255, 255, 1, 0.75f), Key(255, 255, 0, 1, 0.9f),
                      Key(255, 0, 0, 1, 1)});
}

// Editor libraries -----------------------------------------------------------------------------

namespace {

std::vector<std::string> CurveLines(const std::string& path) {
  std::vector<std::string> out;
  std::string text;
  if (!plat::LoadText(path, text)) return out;
  for (const std::string& line : SplitLines(text)) {
    const std::string t = TrimText(line);
    if (!t.empty()) out.push_back(t);
  }
  return out;
}

template <class Curve>
int SaveCurveLines(const std::vector<std::shared_ptr<Curve>>& curves, const std::string& path) {
  std::string text;
  // Null curves are skipped. A curve without keys writes a blank line, which CurveLines drops on
  // the next load.
  for (const auto& c : curves)
    if (c) text += c->ToString() + "\n";
  return plat::SaveText(path, text) ? 1 : 0;
}

}  // namespace

void SetupTrackEditor() {
  const std::string path = EditorFolder + "Tracks.txt";
  // A missing file leaves the library as it was; once the file exists the library is emptied
  // first, so a failed load ends with no tracks.
  if (!plat::FileExists(path)) return;
  TrackLibrary.clear();
  if (TBlockFilePtr root = LoadBlockFile(path))
    for (const TBlockFilePtr& e : root->SubFiles)
      if (e && !e->isABlock()) TrackLibrary.push_back(TrackFromString(e->GetString(0)));
}

void SetupTransformEditor() {
  const std::string path = EditorFolder + "Transforms.txt";
  if (!plat::FileExists(path)) return;
  TransformLibrary.clear();
  for (const std::string& line : CurveLines(path)) TransformLibrary.push_back(TransformFromString(line));
}

void SetupGradientEditor() {
  const std::string path = EditorFolder + "Gradients.txt";
  if (!plat::FileExists(path)) {
    for (auto make : {GradientWhiteToBlack, GradientRedToBlue, GradientRainbowFade, GradientFadeIn, GradientFadeOut})
      GradientLibrary.push_back(make());
    return;
  }
  GradientLibrary.clear();
  for (const std::string& line : CurveLines(path)) GradientLibrary.push_back(GradientFromString(line));
}

int SaveAllTracks() {
  TBlockFilePtr root = NewBlockFile(EditorFolder + "Tracks.txt");
  for (const auto& t : TrackLibrary)
    if (t) SetBlockString(root, "Track", t->ToString(), 0, 1);
  return SaveBlockFile(root);
}

int SaveAllTransforms() { return SaveCurveLines(TransformLibrary, EditorFolder + "Transforms.txt"); }

// The name must match the one SetupGradientEditor reads; once this file exists, that function
// loads it instead of the presets.
int SaveAllGradients() { return SaveCurveLines(GradientLibrary, EditorFolder + "Gradients.txt"); }

void ResetCurveLibrariesForTests() {
  TrackLibrary.clear();
  TransformLibrary.clear();
  GradientLibrary.clear();
}
