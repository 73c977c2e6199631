// The engine's switches: those of "App.ini" and the developer marker files of the working folder.
#pragma once

// "App.ini" switches (defaults without the file: 1, 1, 1, 100).
extern int AUTOCREATESCREENSFOLDER;
extern int AUTOCREATEPOPUPSFOLDER;
extern int AUTOSAVESCREENSTEXTFILES;
extern int MAXSOUNDSCOUNT;

// Developer marker files of the working folder, tested at start.
extern int ConsoleEnabled;      // "console.txt"
extern int SuspendInsensitive;  // "AppSuspendInsensitive.txt": the loop never suspends
extern int NoSounds;            // "NoSounds.txt"

// Reads AppDataFolder + "App.ini" (a missing file is reported and keeps the defaults).
void LoadAppIni();
// Back to the defaults (tests).
void ResetAppSwitchesForTests();
