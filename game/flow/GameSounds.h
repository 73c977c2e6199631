// The game's sounds: one function per effect or music cue, each playing its entry of the global
// sound or music table by number. Game code calls these and never names a sound itself.
#pragma once

class GameSounds {
 public:
  static void Click();
  static void PutBlockImpossible();
  static void MovePuzzle();
  static void PipesOk();
  static void BLockRotate();
  static void PutBlock();
  static void HexColorsChange();
  static void LightTurn();
  static void FireCannon();
  static void BallInToWater();
  static void ShipHit();
  static void ShipDestroyed();
  static void CollectBall();
  static void WrongBall();
  static void Match();
  static void CollectScore();
  static void UI_Click();
  static void UI_Hover();
  static void Tile_Ok();
  static void Tick();
  static void PopUpShow();
  static void Tile_Wrong();
  static void PictureShow();
  static void SceneShow();
  static void Unlock();
  static void Destroy();
  static void PlayBonusLevelMusic();
  static void PlayLevelMusic();
  static void Lose();
  static void LevelWin();
  static void Wrong();
};

// The level music PlayLevelMusic chose last (0 before the first).
extern int LastLevelMusic;
// A repeat of the same effect within this many ms is not started.
constexpr int GameSoundMinInterval = 75;

void ResetGameSoundsForTests();
