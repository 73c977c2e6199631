// One reset of every presentation module's global state, for tests (with ResetEngineCoreForTests
// for the engine core below it).
#pragma once

void ResetPresentationForTests();
