// The engine's switches.
#include "engine/core/files/AppSwitches.h"

#include <algorithm>
#include <string>

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/IniFile.h"
#include "platform/Files.h"

// These globals start with their defaults, and LoadAppIni overwrites just those whose key it
// finds, so a missing file or key leaves the default in force. Code that reads a switch before
// LoadAppIni has run sees the default.
int AUTOCREATESCREENSFOLDER = 1;
int AUTOCREATEPOPUPSFOLDER = 1;
int AUTOSAVESCREENSTEXTFILES = 1;
int MAXSOUNDSCOUNT = 100;

int ConsoleEnabled = 0;
int SuspendInsensitive = 0;
int NoSounds = 0;

namespace {

// The sound-player pool is made at start: a size outside 1 to 256 is clamped with a warning.
int SoundPoolSize(int asked) {
  constexpr int kMin = 1, kMax = 256;
  // An asked 0 becomes 1 and 1000 becomes 256; a size within the range passes without a warning.
  const int size = std::clamp(asked, kMin, kMax);
  if (size != asked)
    ReportWarning("MAXSOUNDSCOUNT " + std::to_string(asked) + " in 'App.ini' is outside 1 to 256; " +
                  std::to_string(size) + " is used.");
  return size;
}

}  // namespace

void LoadAppIni() {
  const std::string path = AppDataFolder + "App.ini";
  if (!plat::FileExists(path)) {
    ReportFileNotFound(path, "");
    return;
  }
  for (const TIniBlockPtr& block : LoadIni(path)) {
    // Block names play no part: a key counts in whichever block it stands, unknown keys are
    // skipped, and the last of several equal keys wins.
    for (const TIniParamPtr& p : block->params) {
      if (p->id == "AUTOCREATESCREENSFOLDER") AUTOCREATESCREENSFOLDER = p->GetBool();
      else if (p->id == "AUTOCREATEPOPUPSFOLDER") AUTOCREATEPOPUPSFOLDER = p->GetBool();
      else if (p->id == "AUTOSAVESCREENSTEXTFILES") AUTOSAVESCREENSTEXTFILES = p->GetBool();
      else if (p->id == "MAXSOUNDSCOUNT") MAXSOUNDSCOUNT = SoundPoolSize(p->GetInt());
    }
  }
}

void ResetAppSwitchesForTests() {
  AUTOCREATESCREENSFOLDER = AUTOCREATEPOPUPSFOLDER = AUTOSAVESCREENSTEXTFILES = 1;
  MAXSOUNDSCOUNT = 100;
  ConsoleEnabled = SuspendInsensitive = NoSounds = 0;
}
