// One reset of the game flow's global state, for tests.
#include "game/flow/FlowReset.h"

#include "game/flow/Awards.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/ProfileStore.h"
#include "publisher/Splash.h"

void ResetGameFlowForTests() {
  ResetProfilesForTests();
  ResetAwardsForTests();
  ResetGameScreensForTests();
  ResetGameSoundsForTests();
  SplashNextScreen = nullptr;
}
