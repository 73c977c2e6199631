// The collecting game's screen: the object that draws the balls and the floating scores and
// passes the pointer to the rules each frame (a burst goes to the screen's particles), and the
// game screen with its clock, score and level labels.
#pragma once
#include <memory>

#include "engine/presentation/particles/Emitter.h"
#include "game/minigames/collecting/CollectingModel.h"
#include "game/minigames/frame/MiniGames.h"

class TCollectingGame : public TGameObject {
  APP_CLASS(TCollectingGame)

 public:
  TCollectingModel Model;

  // Each preparation of the screen starts a new game at level 1.
  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  // 128 sparks from around (x, y) outward, on the screen's particle emitter.
  void BlowEffect(int bx, int by, float radius);
};
using TCollectingGamePtr = std::shared_ptr<TCollectingGame>;

class TMini_Collecting : public TMiniGameBase {
  APP_CLASS(TMini_Collecting)

 public:
  TCollectingGamePtr Game;
  std::shared_ptr<TParticleSystemEmitter> Particles;
  std::shared_ptr<TUILabel> TimeLabel, ScoreLabel, LevelLabel;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void Interface() override;
  int GetCash() override { return Game ? Game->Model.GetCash() : 1; }
  void Win();
  static void RestartGame();
};

extern TCollectingGamePtr CollectingGameObject;

// Screen "Mini_Collecting" (214).
std::shared_ptr<TMini_Collecting> CreateCollectingScreen();
void RegisterCollectingScreenClasses();
void ResetCollectingScreenForTests();
