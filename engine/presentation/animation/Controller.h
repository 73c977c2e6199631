// Keyframe controllers: a float value over a position from 0 to 1, built from keys that each
// start a straight, quadratic or cubic segment, with compact text forms.
//
// Key text: Pos, Value and isBezier joined by "|", then "|" Mod1 (isBezier 1) or "|" Mod1 "|" Mod2
// (isBezier 2); whole floats without decimals, others with nine significant digits. Controller
// text: the key texts separated by single blanks, in array order.
//
// A controller without keys gives 0; a controller of one key gives that key's Value everywhere.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/presentation/animation/Curves.h"

// One key. isBezier shapes the segment that starts here: 0 straight, 1 quadratic with control
// Mod1, 2 cubic with controls Mod1 and Mod2.
class TContValStat {
 public:
  float Value = 0;
  float Pos = 0;
  float Mod1 = 0;
  float Mod2 = 0;
  int isBezier = 0;

  std::shared_ptr<TContValStat> Copy() const;
  // "" for an isBezier other than 0, 1 or 2.
  std::string Save() const;
  // Pieces 0..4 of the text (split at "|") go to Pos, Value, isBezier, Mod1, Mod2; missing
  // pieces leave their fields unchanged.
  void Load(std::string_view text);
};
using TContValStatPtr = std::shared_ptr<TContValStat>;

class TAppController;
using TAppControllerPtr = std::shared_ptr<TAppController>;

class TAppController {
 public:
  std::vector<TContValStatPtr> Values;  // ascending Pos after Sort and the editing calls

  std::string Save() const;
  // Replaces the keys by those of the text (split at " "), in text order, unsorted.
  void Load(std::string_view text);
  TAppControllerPtr Copy() const;
  // Ascending Pos; keys less than 0.001 apart keep their order.
  void Sort();
  // The keys become the list's keys, in list order.
  void CreateValuesFromList(const std::vector<TContValStatPtr>& list);
  void RemovePoint(const TContValStat* key);
  void AddNewPoint(const TContValStatPtr& key);
  // (b.Pos x 1000 - a.Pos x 1000) truncated toward zero: larger for a key that comes first.
  static int TrackSortFunction(const TContValStat& a, const TContValStat& b);
  // A straight key holding the current value at the position, inserted and returned.
  TContValStatPtr PutNewPoint(float position);
  TKeyBracket<TContValStat> FindTwo(float position) const;
  float GetValue(float position) const;
  // The key after that key object; null for the last one or a key not in the controller.
  TContValStatPtr GetNextCVS(const TContValStat* key) const;
  // The first key whose Pos equals the position exactly; null when none.
  TContValStatPtr FindCVSOnPosition(float position) const;
};

TContValStatPtr NewContValStat(float value, float position, int isBezier, float mod1, float mod2);
TContValStatPtr ContValStatFromString(std::string_view text);
// A controller of the keys, sorted. With smooth set every key but the last of the given array
// becomes cubic from its own Value to the next key's (an ease-in and ease-out).
TAppControllerPtr NewController(std::vector<TContValStatPtr> keys, int smooth);
TAppControllerPtr ControllerFromString(std::string_view text);
