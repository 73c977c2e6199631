// One reset of the game flow's global state, for tests: profiles, awards, screens, sounds.
#pragma once

void ResetGameFlowForTests();
