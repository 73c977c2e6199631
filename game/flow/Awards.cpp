// Award definitions: the list and the look-up by id.
#include "game/flow/Awards.h"

std::vector<TAwardPtr> AwardsList;

TAwardPtr GetAwardById(int id) {
  for (const TAwardPtr& award : AwardsList) {
    if (award && award->id == id) return award;
  }
  return nullptr;
}

void ResetAwardsForTests() { AwardsList.clear(); }
