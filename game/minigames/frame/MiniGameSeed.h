// A test switch for runs of the real program: with APP_MINIGAME_SEED set to a number, every new
// mini-game board is drawn from the generator seeded with it, so that a scripted run knows it.
#pragma once

constexpr const char* MiniGameSeedVariable = "APP_MINIGAME_SEED";

// Seeds the one generator from APP_MINIGAME_SEED when it holds a whole number; else nothing.
// Each game calls it right before it draws a new board.
void SeedNewMiniGame();
