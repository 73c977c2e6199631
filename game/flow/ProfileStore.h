// Every loaded profile, the current one and the index file "Profiles.dat"; the profile manager
// works through these.
#pragma once
#include <string>
#include <vector>

#include "game/flow/Profile.h"

// Loaded profiles in index order, new ones appended.
extern std::vector<TProfilePtr> ProfilesList;
// Names listed in the index whose profile could not be read: kept in the index on save.
extern std::vector<std::string> SkippedProfileNames;
// Set by LoadProfiles; SaveProfiles writes nothing before it.
extern int ProfilesLoaded;

std::string ProfilesIndexUrl();
// Reads the index (or its backup) and every profile it lists; a profile that cannot be read is
// skipped with a report. The one matching "CurrProfile", else the first, becomes current.
void LoadProfiles();
// Every profile's own files, then the index, each atomic with ".bak". 1 when all was written.
int SaveProfiles();

void ResetProfilesForTests();
