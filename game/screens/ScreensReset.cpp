// One reset of the game screens' global state, for tests.
#include "game/screens/ScreensReset.h"

#include "game/screens/AwardChecks.h"
#include "game/screens/AwardsScreen.h"
#include "game/screens/Diary.h"
#include "game/screens/DiaryPictures.h"
#include "game/screens/Summary.h"

void ResetGameScreensStateForTests() {
  ResetDiaryPicturesForTests();
  ResetAwardChecksForTests();
  ResetAwardsScreenForTests();
  ResetDiaryForTests();
  ResetSummaryForTests();
}
