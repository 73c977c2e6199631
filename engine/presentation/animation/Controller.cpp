// Keyframe controllers: evaluation, editing and text forms.
#include "engine/presentation/animation/Controller.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"

// Holds a float curve as shared key objects in Values and computes its value at a position on
// demand. GetValue asks FindTwo for the neighbouring keys around the position, then blends them
// with the shape set by the first of the two. FindTwo relies on ascending positions: the point
// edits and NewController sort, while Load and CreateValuesFromList keep the order they are given,
// so unordered keys need a call of Sort before evaluation. Keys are dereferenced unchecked, so the
// calls that take key pointers drop null ones.
TContValStatPtr TContValStat::Copy() const { return std::make_shared<TContValStat>(*this); }

// The text grows with the shape: Pos 1, Value 2, isBezier 1 and Mod1 3 give "1|2|1|3", and only a
// cubic key adds Mod2.
std::string TContValStat::Save() const {
  if (isBezier < 0 || isBezier > 2) return "";
  std::string s = FloatToShortText(Pos) + "|" + FloatToShortText(Value) + "|" + IntToText(isBezier);
  if (isBezier >= 1) s += "|" + FloatToShortText(Mod1);
  if (isBezier == 2) s += "|" + FloatToShortText(Mod2);
  return s;
}

void TContValStat::Load(std::string_view text) {
  const std::vector<std::string> p = Explode(text, "|");
  if (p.size() > 0) Pos = TextToFloat(p[0]);
  if (p.size() > 1) Value = TextToFloat(p[1]);
  if (p.size() > 2) isBezier = TextToInt(p[2]);
  if (p.size() > 3) Mod1 = TextToFloat(p[3]);
  if (p.size() > 4) Mod2 = TextToFloat(p[4]);
}

std::string TAppController::Save() const {
  std::string s;
  for (const auto& k : Values) s += k->Save() + " ";
  return TrimText(s);
}

void TAppController::Load(std::string_view text) {
  std::vector<TContValStatPtr> keys;
  for (const std::string& piece : Explode(text, " ")) keys.push_back(ContValStatFromString(piece));
  Values = std::move(keys);
}

TAppControllerPtr TAppController::Copy() const {
  auto c = std::make_shared<TAppController>();
  for (const auto& k : Values) c->Values.push_back(k->Copy());
  return c;
}

void TAppController::Sort() {
  // Insertion sort: a key moves before an earlier one only when it clearly comes first, so keys
  // that compare equal keep their order (the comparison is no strict weak order).
  for (size_t i = 1; i < Values.size(); ++i)
    for (size_t j = i; j > 0 && TrackSortFunction(*Values[j], *Values[j - 1]) > 0; --j)
      std::swap(Values[j], Values[j - 1]);
}

void TAppController::CreateValuesFromList(const std::vector<TContValStatPtr>& list) {
  // Null entries are dropped; the others are the caller's own key objects, so later edits through
  // either side show in both.
  Values.clear();
  for (const auto& k : list)
    if (k) Values.push_back(k);
}

void TAppController::RemovePoint(const TContValStat* key) {
  // The key is matched by address, so another key with the same Pos and Value stays.
  auto it = std::find_if(Values.begin(), Values.end(), [key](const TContValStatPtr& k) { return k.get() == key; });
  if (it != Values.end()) Values.erase(it);
  Sort();
}

void TAppController::AddNewPoint(const TContValStatPtr& key) {
  if (!key) return;
  Values.push_back(key);
  Sort();
}

int TAppController::TrackSortFunction(const TContValStat& a, const TContValStat& b) {
  // Positive means a comes first, the reverse of the usual sign: Pos 0.25 against 0.5 gives 500 -
  // 250 = 250.
  return TruncToInt(static_cast<double>(b.Pos) * 1000.0 - static_cast<double>(a.Pos) * 1000.0);
}

TContValStatPtr TAppController::PutNewPoint(float position) {
  // GetValue runs before the insertion, so the new key takes the old curve's value: halfway
  // between straight keys of 0 and 10 it holds 5.
  TContValStatPtr k = NewContValStat(GetValue(position), position, 0, 0, 0);
  AddNewPoint(k);
  return k;
}

TKeyBracket<TContValStat> TAppController::FindTwo(float position) const {
  TKeyBracket<TContValStat> b;
  if (Values.empty()) return b;
  for (size_t i = 0; i + 1 < Values.size(); ++i) {
    const TContValStat& a = *Values[i];
    const TContValStat& c = *Values[i + 1];
    // The end is excluded, so two keys at one Pos never form a pair and the division below can't
    // be by zero; at their shared position the later key takes over.
    if (a.Pos <= position && position < c.Pos) {
      b.first = &a;
      b.second = &c;
      b.fraction = (position - a.Pos) / (c.Pos - a.Pos);
      return b;
    }
  }
  b.first = b.second = Values.back().get();
  b.fraction = 1;
  return b;
}

float TAppController::GetValue(float position) const {
  const TKeyBracket<TContValStat> b = FindTwo(position);
  if (!b.first) return 0;
  const TContValStat& a = *b.first;
  switch (a.isBezier) {
    case 0:
      return Lerp(a.Value, b.second->Value, b.fraction);
    case 1:
      return BezierQuadF(a.Value, b.second->Value, a.Mod1, b.fraction);
    case 2:
      return BezierCubicF(a.Value, b.second->Value, a.Mod1, a.Mod2, b.fraction);
    default:
      return 0;
  }
}

TContValStatPtr TAppController::GetNextCVS(const TContValStat* key) const {
  for (size_t i = 0; i + 1 < Values.size(); ++i)
    if (Values[i].get() == key) return Values[i + 1];
  return nullptr;
}

TContValStatPtr TAppController::FindCVSOnPosition(float position) const {
  for (const auto& k : Values)
    if (k->Pos == position) return k;
  return nullptr;
}

TContValStatPtr NewContValStat(float value, float position, int isBezier, float mod1, float mod2) {
  auto k = std::make_shared<TContValStat>();
  k->Value = value;
  k->Pos = position;
  k->isBezier = isBezier;
  k->Mod1 = mod1;
  k->Mod2 = mod2;
  return k;
}

TContValStatPtr ContValStatFromString(std::string_view text) {
  auto k = std::make_shared<TContValStat>();
  k->Load(text);
  return k;
}

TAppControllerPtr NewController(std::vector<TContValStatPtr> keys, int smooth) {
  keys.erase(std::remove(keys.begin(), keys.end(), nullptr), keys.end());
  // The controls follow the array order before sorting, and the caller's key objects are changed
  // in place. Values 2 and 8 make the first key cubic with Mod1 2 and Mod2 8, which flattens the
  // curve at both ends.
  if (smooth) {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      keys[i]->isBezier = 2;
      keys[i]->Mod1 = keys[i]->Value;
      keys[i]->Mod2 = keys[i + 1]->Value;
    }
  }
  auto c = std::make_shared<TAppController>();
  c->Values = std::move(keys);
  c->Sort();
  return c;
}

TAppControllerPtr ControllerFromString(std::string_view text) {
  auto c = std::make_shared<TAppController>();
  c->Load(text);
  return c;
}
