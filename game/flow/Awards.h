// Award definitions as the profiles need them: the list of every award and the look-up by id.
#pragma once
#include <memory>
#include <string>
#include <vector>

class TAward {
 public:
  int id = 0;
  std::string Name;
  std::string Descr;
  int Variable = -1;  // index into a profile's Stats; -1: no valid condition
  int Value = 0;
  int isCheckedAtSummary = 0;
};
using TAwardPtr = std::shared_ptr<TAward>;

// Every definition in file order (filled by the awards' loader).
extern std::vector<TAwardPtr> AwardsList;
// The first award with that id; null when none.
TAwardPtr GetAwardById(int id);
// The award with that id, or when the list has none (missing or damaged) a stand-in that keeps the
// id and is never met, so that saving the profile again keeps what was earned; null for ids below 1.
TAwardPtr ResolveAwardId(int id);

void ResetAwardsForTests();
