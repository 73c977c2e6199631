// Fuzz target: a profile file and a level in progress read by the profile's loader (with the
// set-aside of damaged files and the backup), then saved and read back.
#include "engine/core/base/Report.h"
#include "engine/core/base/Values.h"
#include "engine/core/files/Folders.h"
#include "game/flow/Profile.h"
#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/fuzz-profile-XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/";
  }();
  static const TVarnelsLogicPtr logic = [] {
    TVarnelsLogicPtr l = NewVarnelsLogic();
    for (int k = 0; k < 28; ++k) l->RGBS.push_back(NewRGB(k * 9, 255 - k * 9, 40, 1, 1, k));
    l->SetupData();
    return l;
  }();
  UserDataFolder = folder;
  SetReportHook([](ReportKind, const std::string&) {});
  plat::DeleteFolder(folder);
  plat::CreateFolders(folder);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TProfile probe;
  probe.Name = "FUZZ";
  // The first byte chooses the file the rest goes to; the other file is a good one or missing.
  const bool asLevel = size > 0 && (data[0] & 1);
  plat::SaveBytesAtomic(asLevel ? probe.GetProfileLevelUrl() : probe.GetProfileUrl(), bytes);
  if (size > 1 && (data[0] & 2)) plat::SaveBytesAtomic(probe.GetProfileUrl() + ".bak", "Data{\nGold = 5\n}\nLog{\n}\n");

  auto profile = std::make_shared<TProfile>();
  profile->Name = "FUZZ";
  const int loaded = profile->Load();
  if (profile->isLoadFailed && profile->Save()) __builtin_trap();  // never over unreadable data
  if (!loaded) return 0;
  // What was loaded saves and loads again with the same position and records.
  profile->Name = "FUZZ";
  if (!profile->Save()) __builtin_trap();
  auto again = std::make_shared<TProfile>();
  again->Name = "FUZZ";
  if (!again->Load() || again->Gold != profile->Gold || again->Levels.size() != profile->Levels.size() ||
      again->Stats != profile->Stats || (profile->CurrLevel && !again->CurrLevel))
    __builtin_trap();
  return 0;
}
