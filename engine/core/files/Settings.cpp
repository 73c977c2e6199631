// User settings: globals, load with fallback, and the block that is saved.
#include "engine/core/files/Settings.h"
#include "engine/core/base/Convert.h"

#include "engine/core/base/Colors.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/files/Folders.h"
#include "platform/Files.h"

float SoundVolume = 0.5f;
float MusicVolume = 0.5f;
float AmbientVolume = 0.5f;
int FullScreen = 0;
int MusicOn = 1;
int SoundOn = 1;
int Stretched = 0;
int CustomCursor = 1;

namespace {

// The damaged user file has been set aside and reported in this run.
bool DamageReported = false;

const char* const kSettingKeys[] = {"SoundVolume", "MusicVolume", "AmbientVolume", "Fullscreen",
                                    "MusicOn",     "SoundOn",     "Stretched",     "CustomCursor"};

// A settings file the game did not write whole: syntax errors, or an engine key missing
// (empty, cut short or not text at all).
bool IsDamaged(const TBlockFilePtr& root, int parseErrors) {
  if (parseErrors > 0) return true;
  for (const char* key : kSettingKeys)
    if (GetEntriesNamed(root, key).empty()) return true;
  return false;
}

// Keeps a copy of a damaged file beside it before the next save replaces it, and says so once.
void SetDamagedFileAside(const std::string& path, bool userFile) {
  if (DamageReported) return;
  DamageReported = true;
  std::string message = "Settings file '" + path + "' is damaged";
  std::string bytes;
  if (userFile && plat::LoadBytes(path, bytes) && plat::SaveBytesAtomic(path + ".bad", bytes))
    message += "; it was kept as '" + path + ".bad'";
  message += ". Settings it lacks are off.";
  ReportWarning(message);
  TRGB red;
  red.r = 255;
  ShowSpecialInfo(message, ColorRed ? *ColorRed : red);
}

float SafeVolume(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // also not a number
  return v > 1.0f ? 1.0f : v;
}

// A switch read as a float and truncated toward zero; any value but 0 is on. Callers index
// two-element tables with it.
int ReadSwitch(const TBlockFilePtr& root, const char* key) {
  const int v = TruncToInt(GetBlockFloat(root, key));
  return v != 0 ? 1 : 0;
}

} // namespace

void Settings::SoundSafetyCheck() {
  SoundVolume = SafeVolume(SoundVolume);
  MusicVolume = SafeVolume(MusicVolume);
  AmbientVolume = SafeVolume(AmbientVolume);
}

TBlockFilePtr Settings::CreateSave() {
  TBlockFilePtr root = NewBlockFile(UserDataFolder + "Settings.txt");
  SoundSafetyCheck();
  SetBlockFloat(root, "SoundVolume", SoundVolume);
  SetBlockFloat(root, "MusicVolume", MusicVolume);
  SetBlockFloat(root, "AmbientVolume", AmbientVolume);
  SetBlockInt(root, "FullScreen", FullScreen);
  SetBlockInt(root, "MusicOn", MusicOn);
  SetBlockInt(root, "SoundOn", SoundOn);
  SetBlockInt(root, "Stretched", Stretched);
  SetBlockInt(root, "CustomCursor", CustomCursor);
  return root;
}

TBlockFilePtr Settings::CreateLoad() {
  std::string path = UserDataFolder + "Settings.txt";
  const bool userFile = plat::FileExists(path);
  if (!userFile) {
    path = AppDataFolder + "Settings.ini";
    if (!plat::FileExists(path)) {
      ReportFileNotFound(path, "");
      return nullptr;
    }
  }
  const int errorsBefore = BlockParseErrorCount();
  TBlockFilePtr root = LoadBlockFile(path);
  if (IsDamaged(root, BlockParseErrorCount() - errorsBefore)) SetDamagedFileAside(path, userFile);
  SoundVolume = GetBlockFloat(root, "SoundVolume");
  MusicVolume = GetBlockFloat(root, "MusicVolume");
  AmbientVolume = GetBlockFloat(root, "AmbientVolume");
  SoundSafetyCheck();
  FullScreen = ReadSwitch(root, "Fullscreen");
  MusicOn = ReadSwitch(root, "MusicOn");
  SoundOn = ReadSwitch(root, "SoundOn");
  CustomCursor = ReadSwitch(root, "CustomCursor");
  Stretched = ReadSwitch(root, "Stretched");
  return root;
}

void LoadUserSettings() { Settings::CreateLoad(); }
void ToggleMusic() { MusicOn = MusicOn ? 0 : 1; }
void ToggleSound() { SoundOn = SoundOn ? 0 : 1; }

void ResetSettingsForTests() {
  SoundVolume = MusicVolume = AmbientVolume = 0.5f;
  FullScreen = 0;
  MusicOn = SoundOn = 1;
  Stretched = 0;
  CustomCursor = 1;
  DamageReported = false;
}
