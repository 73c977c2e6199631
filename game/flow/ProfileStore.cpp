// Every loaded profile and the index file.
#include "game/flow/ProfileStore.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "game/flow/UserFiles.h"

// Turns the index file into live profiles and writes both back. Loading splits the listed names in
// two: profiles that loaded, and names whose profile failed. Saving builds the index from both
// lists, so a failed name keeps its entry. Saving before loading does nothing, because the lists
// would still be empty and the index would lose its names.
std::vector<TProfilePtr> ProfilesList;
std::vector<std::string> SkippedProfileNames;
int ProfilesLoaded = 0;

std::string ProfilesIndexUrl() { return UserDataFolder + "Profiles.dat"; }

void LoadProfiles() {
  ProfilesLoaded = 1;
  const TUserFileLoad index = LoadUserBlockFile(ResolveUrl(ProfilesIndexUrl()), nullptr);
  if (index.Source == TUserFileSource::Unreadable) {
    ReportError("The profile index cannot be read; the profile files are kept as they are.");
  }
  if (!index.Root) return;
  const std::string current = GetBlockString(index.Root, "CurrProfile");
  for (const TBlockFilePtr& block : GetBlocksNamed(index.Root, "Profile")) {
    auto profile = std::make_shared<TProfile>();
    profile->Name = GetBlockString(block, "Name");
    if (!profile->Load()) {
      SkippedProfileNames.push_back(profile->Name);
      continue;
    }
    ProfilesList.push_back(profile);
    // The index stores the id form of the name, so it is compared with GetNameId, not with Name.
    if (!CurrentProfile && profile->GetNameId() == current) CurrentProfile = profile;
  }
  if (!CurrentProfile && !ProfilesList.empty()) CurrentProfile = ProfilesList.front();
}

int SaveProfiles() {
  if (!ProfilesLoaded) return 1;
  int ok = 1;
  const TBlockFilePtr root = NewBlockFile(ProfilesIndexUrl());
  if (CurrentProfile) SetBlockString(root, "CurrProfile", CurrentProfile->GetNameId());
  auto list = [&root](const TProfile& p) {
    const TBlockFilePtr block = NewBlockFile("Profile", root);
    SetBlockString(block, "Name", p.Name);
    SetBlockString(block, "Id", p.GetNameId());
  };
  for (const TProfilePtr& profile : ProfilesList) {
    list(*profile);
    // "&=" still calls Save after an earlier failure, so one failing profile does not keep the
    // others from being written.
    ok &= profile->Save();
  }
  for (const std::string& name : SkippedProfileNames) {
    // A temporary profile supplies the id, which depends on the name alone; its Save is not
    // called, so the unreadable files stay untouched.
    TProfile skipped;
    skipped.Name = name;
    list(skipped);
  }
  ok &= SaveUserBlockFile(root);
  return ok;
}

void ResetProfilesForTests() {
  ProfilesList.clear();
  SkippedProfileNames.clear();
  ProfilesLoaded = 0;
  CurrentProfile = nullptr;
}
