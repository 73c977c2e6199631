// The engine's switches.
#include "engine/core/files/AppSwitches.h"

#include <string>

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/IniFile.h"
#include "platform/Files.h"

int AUTOCREATESCREENSFOLDER = 1;
int AUTOCREATEPOPUPSFOLDER = 1;
int AUTOSAVESCREENSTEXTFILES = 1;
int MAXSOUNDSCOUNT = 100;

int ConsoleEnabled = 0;
int SuspendInsensitive = 0;
int NoSounds = 0;

void LoadAppIni() {
  const std::string path = AppDataFolder + "App.ini";
  if (!plat::FileExists(path)) {
    ReportFileNotFound(path, "");
    return;
  }
  for (const TIniBlockPtr& block : LoadIni(path)) {
    for (const TIniParamPtr& p : block->params) {
      if (p->id == "AUTOCREATESCREENSFOLDER") AUTOCREATESCREENSFOLDER = p->GetBool();
      else if (p->id == "AUTOCREATEPOPUPSFOLDER") AUTOCREATEPOPUPSFOLDER = p->GetBool();
      else if (p->id == "AUTOSAVESCREENSTEXTFILES") AUTOSAVESCREENSTEXTFILES = p->GetBool();
      else if (p->id == "MAXSOUNDSCOUNT") MAXSOUNDSCOUNT = p->GetInt();
    }
  }
}

void ResetAppSwitchesForTests() {
  AUTOCREATESCREENSFOLDER = AUTOCREATEPOPUPSFOLDER = AUTOSAVESCREENSTEXTFILES = 1;
  MAXSOUNDSCOUNT = 100;
  ConsoleEnabled = SuspendInsensitive = NoSounds = 0;
}
