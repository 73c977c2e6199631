// One reset of the game flow's global state, for tests: profiles, awards, screens, sounds, the splash's next screen.
#pragma once

void ResetGameFlowForTests();
