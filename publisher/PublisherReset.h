// One reset of the publisher services' global state, for tests.
#pragma once

// The newsletter's and the launcher's module state and their hooks, back to their defaults.
void ResetPublisherForTests();
