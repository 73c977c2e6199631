// The player's engine settings (volumes, full screen, stretched mode, cursor, music and sound
// switches): read from "Settings.txt" in the per-user folder, else the shipped "Settings.ini".
#pragma once
#include "engine/core/files/BlockFile.h"

extern float SoundVolume;    // 0..1
extern float MusicVolume;    // 0..1
extern float AmbientVolume;  // 0..1
extern int FullScreen;       // 0 or 1
extern int MusicOn;
extern int SoundOn;
extern int Stretched;
extern int CustomCursor;

class Settings {
 public:
  // A new root named UserDataFolder + "Settings.txt" (not written) holding the settings after
  // SoundSafetyCheck; the caller adds its own entries and saves it with SaveBlockFile.
  static TBlockFilePtr CreateSave();
  // Reads "Settings.txt", else "Settings.ini" (missing keys read as 0, switches as 0 or 1)
  // and returns the loaded root; null (with a warning) when neither file exists. A damaged
  // file (syntax errors, a key missing) is reported once; a damaged "Settings.txt" is first
  // copied to "Settings.txt.bad", so the next save does not lose it.
  static TBlockFilePtr CreateLoad();
  // Each volume into 0..1 (not a number: 0).
  static void SoundSafetyCheck();
};

void LoadUserSettings();
void ToggleMusic();
void ToggleSound();

void ResetSettingsForTests();
