// Award definitions: the list and the look-up by id.
#include "game/flow/Awards.h"

std::vector<TAwardPtr> AwardsList;

TAwardPtr GetAwardById(int id) {
  for (const TAwardPtr& award : AwardsList) {
    // Null entries in the list are skipped.
    if (award && award->id == id) return award;
  }
  return nullptr;
}

TAwardPtr ResolveAwardId(int id) {
  if (id < 1) return nullptr;
  if (TAwardPtr award = GetAwardById(id)) return award;
  // Not added to AwardsList, so two calls with the same unknown id give different objects; compare
  // ids, not pointers.
  auto kept = std::make_shared<TAward>();
  kept->id = id;
  return kept;
}

void ResetAwardsForTests() { AwardsList.clear(); }
