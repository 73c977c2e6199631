// The game's sounds by table number.
#include "game/flow/GameSounds.h"

#include "engine/core/assets/Sounds.h"
#include "engine/core/base/Maths.h"

int LastLevelMusic = 0;

namespace {

// The effects go through here, so they share one volume and repeat interval. Several cues use the
// same number: a new sound at entry 19 changes both MovePuzzle and BLockRotate.
void Effect(int id) { PlaySound(FindGlobalSoundById(id), 1.0f, 1.0f, 1.0f, 0, 0, 1.0f, GameSoundMinInterval); }

} // namespace

void GameSounds::Click() { UI_Click(); }
void GameSounds::PutBlockImpossible() { Effect(16); }
void GameSounds::MovePuzzle() { Effect(19); }
void GameSounds::PipesOk() { Effect(25); }
void GameSounds::BLockRotate() { Effect(19); }
void GameSounds::PutBlock() { Effect(18); }
void GameSounds::HexColorsChange() { Effect(24); }
void GameSounds::LightTurn() { Effect(23); }
void GameSounds::FireCannon() { Effect(12); }
void GameSounds::BallInToWater() { Effect(15); }
void GameSounds::ShipHit() { Effect(13); }
void GameSounds::ShipDestroyed() { Effect(14); }
void GameSounds::CollectBall() { Effect(24); }
void GameSounds::WrongBall() { Effect(16); }
void GameSounds::Match() { Effect(17); }
void GameSounds::CollectScore() { Effect(22); }
void GameSounds::UI_Click() { Effect(5); }
void GameSounds::UI_Hover() { Effect(6); }
void GameSounds::Tile_Ok() { Effect(Rand(2, 3)); }
void GameSounds::Tick() { Effect(2); }
void GameSounds::PopUpShow() { Effect(1); }
void GameSounds::Tile_Wrong() { Effect(4); }
// Plays from the music table, so the effects' repeat interval does not apply.
void GameSounds::PictureShow() { PlayIntermissionMusic(FindGlobalMusicById(13), 1.0f, 1); }
void GameSounds::SceneShow() { Effect(8); }
void GameSounds::Unlock() { Effect(9); }
void GameSounds::Destroy() { Effect(12); }
void GameSounds::PlayBonusLevelMusic() { PlayLevelMusic(); }

void GameSounds::PlayLevelMusic() {
  // Draws again until the number differs from the last one, so no track follows itself: after 2,
  // another 2 is thrown away. The range must offer at least two numbers, or the loop could not
  // end.
  int n = Rand(1, 3);
  while (n == LastLevelMusic) n = Rand(1, 3);
  PlayMusicSound(FindGlobalMusicById(n), 0.0f, 0);
  LastLevelMusic = n;
}

void GameSounds::Lose() { Effect(10); }
// Plays nothing, so a call has no effect.
void GameSounds::LevelWin() {}
void GameSounds::Wrong() { Effect(26); }

void ResetGameSoundsForTests() { LastLevelMusic = 0; }
