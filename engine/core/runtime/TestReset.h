// One reset of every engine-core module's global state, for tests: the state before start-up.
#pragma once

// Highest modules first (they may still use the lower ones while letting go), then the
// platform's input and draw state. The class registry is left as it is: fixtures register
// the classes they use.
void ResetEngineCoreForTests();
