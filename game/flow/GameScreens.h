// The game's screen globals, filled once at start-up, and the seams through which the level
// flow reaches screens that are built by their own modules.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/screens/PopUp.h"
#include "engine/core/screens/Screen.h"
#include "game/puzzle/VarnelsLevel.h"

class TAppImage;

// Screens the flow and the start-up program name; null until their screen exists.
extern TAppScreenPtr LoadingScreen;
extern TAppScreenPtr LogosScreen;
extern TAppScreenPtr TitleScreen;
extern TAppScreenPtr MainGameScreen;
extern TAppScreenPtr MapScreen;
extern TAppScreenPtr DiaryScreen;
extern TAppScreenPtr CreditsScreen;

// File type of "Cheats.txt" in the working folder at start (0 missing, 1 file, 2 folder), set by
// the start-up program; non-zero switches on the developer keys (NewsletterCheatsEnabled, the
// newsletter's copy, is the publisher's).
extern int CheatsEnabled;

// The play screen's SetLevel.
extern std::function<void(const TVarnelsLevelPtr&)> SetPlayScreenLevel;
// The diary shows the new picture of (stage, level) when it opens, returning nowhere special.
extern std::function<void(int stage, int level)> ShowDiaryNewPicture;
// The picture of player character `index` (the map's traveller pictures).
extern std::function<std::shared_ptr<TAppImage>(int index)> CharacterImageOf;

// ChangeScreen, or a report when the screen does not exist (yet).
void ChangeGameScreen(const TAppScreenPtr& screen, std::function<void()> func = nullptr);

void ResetGameScreensForTests();
