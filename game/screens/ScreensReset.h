// One reset of the game screens' global state (diary pictures, award toast finder), for tests.
#pragma once

void ResetGameScreensStateForTests();
