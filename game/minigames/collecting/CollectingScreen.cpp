// The collecting game's object and screen.
#include "game/minigames/collecting/CollectingScreen.h"

#include <cmath>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/particles/Particle.h"
#include "engine/presentation/text/TextClass.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "platform/Graphics.h"

// Joins the collecting rules to the pointer, the sounds, the particles and the labels. The game
// object feeds the pointer to the model each frame, turns the queued bursts and sounds into
// effects, and on the winning event asks the screen to open the win window. The screen sets up the
// image and the ball radius and copies score and level from the model into its labels. The two
// find each other through globals: the object reaches the screen by CollectingScreen, which has to
// be set for sparks and the win to work.
TCollectingGamePtr CollectingGameObject;

namespace {

constexpr float kPi = 3.14159265f;

// Loaded in the screen's OnSetup; while it is null DrawBall draws nothing.
TAppImagePtr ballImage;
TTextClassPtr captionClass;

void SetLabel(const std::shared_ptr<TUILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Null when the global is empty or holds another class, so callers test the result.
TMini_Collecting* Screen() { return dynamic_cast<TMini_Collecting*>(CollectingScreen.get()); }

// Leaves its scale, colour and alpha set; OnDraw puts them back after the last ball.
void DrawBall(const TCollectBall& b, float ox, float oy, bool hovered, bool lifted) {
  if (!ballImage) return;
  plat::SetScale(b.Size, b.Size);
  plat::SetBlend(plat::BlendMode::Alpha);
  // Falling and carried balls are off the board: their shadow shows.
  if (b.IsFalling() || lifted) {
    // A carried ball has its full shadow at once. For a falling one with ShadowA 0.5 the shadow
    // lies 2 pixels off at a quarter of the ball's alpha.
    const float sa = lifted ? 1.0f : b.ShadowA;
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(0.5f * sa * b.a);
    DrawAppImage(ballImage, ox + b.x + 4 * sa, oy + b.y + 4 * sa);
  }
  // The mask keeps the index within the four colour rows.
  const int* rgb = CollectColors[b.Color & 3];
  plat::SetColor(rgb[0], rgb[1], rgb[2]);
  plat::SetAlpha(b.a);
  DrawAppImage(ballImage, ox + b.x, oy + b.y);
  if (hovered) {
    // The hover glow is a second, white pass over the same ball at 0.35 of its alpha.
    plat::SetBlend(plat::BlendMode::Light);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(b.a * 0.35f);
    DrawAppImage(ballImage, ox + b.x, oy + b.y);
    plat::SetBlend(plat::BlendMode::Alpha);
  }
}

}  // namespace

// Game object -------------------------------------------------------------------------------

void TCollectingGame::OnPrepare() {
  // Has to come before NewGame, which draws the random places; with a fixed seed the board is
  // repeatable.
  SeedMiniGameBoard();
  Model.NewGame();
}

void TCollectingGame::OnUpdate() {
  TCollectInput in;
  // The model works relative to this object, so its position is taken off the pointer. A movement
  // needs no such shift.
  in.x = static_cast<float>(Mouse::X) - x;
  in.y = static_cast<float>(Mouse::Y) - y;
  in.moveX = static_cast<float>(Mouse::MoveX);
  in.moveY = static_cast<float>(Mouse::MoveY);
  in.hit = Mouse::Hit1 != 0;
  const TMiniGameEvent event = Model.Update(in);
  for (const TCollectBurst& b : Model.TakeBursts()) BlowEffect(b.x, b.y, b.radius);
  for (const TCollectSound s : Model.TakeSounds()) {
    switch (s) {
      case TCollectSound::CollectBall:
        GameSounds::CollectBall();
        break;
      case TCollectSound::WrongBall:
        GameSounds::WrongBall();
        break;
      case TCollectSound::CollectScore:
        GameSounds::CollectScore();
        break;
      case TCollectSound::SceneShow:
        GameSounds::SceneShow();
        break;
    }
  }
  if (event == TMiniGameEvent::Won) {
    // Called after the frame's sounds and sparks, and once a game, since the model reports the win
    // a single time.
    if (TMini_Collecting* screen = Screen()) screen->Win();
  }
}

void TCollectingGame::BlowEffect(int bx, int by, float radius) {
  TMini_Collecting* screen = Screen();
  if (!screen || !screen->Particles) return;
  TParticleSystemEmitter& emitter = *screen->Particles;
  // The burst comes in the object's coordinates and is moved to the screen's here.
  const int ox = TruncToInt(x), oy = TruncToInt(y);
  for (int i = 0; i < 128; ++i) {
    const float g = static_cast<float>(Rand(0, 360)) * kPi / 180.0f;
    // Both distances lie along the same angle. With radius 10 a spark starts 0 to 20 pixels out
    // and heads for 25 to 50, so it flies away from the centre.
    const float d1 = Rnd(0.0f, 1.0f) * radius * 2, d2 = Rnd(0.5f, 1.0f) * radius * 5;
    const int x1 = ox + bx + TruncToInt(std::cos(g) * d1), y1 = oy + by + TruncToInt(std::sin(g) * d1);
    const int x2 = ox + bx + TruncToInt(std::cos(g) * d2), y2 = oy + by + TruncToInt(std::sin(g) * d2);
    float rot1 = static_cast<float>(Rand(0, 180)), rot2 = static_cast<float>(Rand(0, 180));
    // One of the two angles is negated, so the sparks turn in both directions.
    if (Rand(0, 1))
      rot1 = -rot1;
    else
      rot2 = -rot2;
    const int delay = Rand(0, 200), life = Rand(700, 1000);
    EmitSysParticle(emitter, Rand(4, 6), x1, y1, x2, y2, x1, y1, x1, y1, 255, 255, 255, 255, 255, 255, 0, 1, 0, 1, 0, 1,
                    rot1, rot2, 4, delay, life, 1, 1, 0, 0, 0, 0, 0, 0, 1);
  }
}

void TCollectingGame::OnDraw() {
  const auto& balls = Model.Balls();
  for (size_t i = 0; i < balls.size(); ++i) DrawBall(balls[i], x, y, static_cast<int>(i) == Model.HoverIndex(), false);
  // Drawn last, so the carried ball lies over the others.
  if (const TCollectBall* held = Model.Holded()) DrawBall(*held, x, y, false, true);
  // Without this the captions would take the scale of the last ball.
  plat::SetScale(1, 1);
  plat::SetColor(255, 255, 255);
  // Looked up at the first draw and tried again while it is not found.
  if (!captionClass) captionClass = GetTextClass("Caption");
  if (captionClass) {
    SetTextClass(captionClass);
    for (const TCollectCaption& c : Model.Captions()) {
      plat::SetAlpha(c.a);
      const std::string text = "+" + std::to_string(c.v);
      DrawTextWithClass(text, x + static_cast<float>(c.x) - TextWidthWithClass(text) / 2, y + c.y);
    }
  }
  // The last caption may have been nearly transparent; later objects must not inherit that.
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
}

// Game screen -------------------------------------------------------------------------------

void TMini_Collecting::OnSetup() {
  OnSetupGameBase();
  Game = FindGameObjectAs<TCollectingGame>(*this, "Game");
  Particles = FindGameObjectAs<TParticleSystemEmitter>(*this, "Particles");
  TimeLabel = FindGameObjectAs<TUILabel>(*this, "Label_Time");
  ScoreLabel = FindGameObjectAs<TUILabel>(*this, "Label_Score");
  LevelLabel = FindGameObjectAs<TUILabel>(*this, "Label_Level");
  ballImage = LoadAppImage("[BDIR]MiniGames/Mini_Collecting/Ball.png");
  // The handle in the middle makes the drawn ball match the collision circle around its x and y.
  if (ballImage) MidHandleAppImage(ballImage);
  CollectingGameObject = Game;
  // Must happen before a board is drawn, as placing tests the radius: a width of 200 gives 100, so
  // a radius of 10 for a fresh ball.
  if (Game) Game->Model.SetBallImageWidth(AppImageWidth(ballImage));
}

void TMini_Collecting::OnPrepare() {
  // Only the clock, labels and old sparks are reset here; the board is renewed by the game
  // object's own OnPrepare.
  PrepareTime();
  SetLabel(ScoreLabel, "0");
  SetLabel(LevelLabel, "1");
  SetLabel(TimeLabel, GetTimeString());
  if (Particles) Particles->ClearParticles();
}

void TMini_Collecting::OnUpdate() {
  UpdateGameBase();
  SetLabel(TimeLabel, GetTimeString());
  if (Game) {
    SetLabel(ScoreLabel, std::to_string(Game->Model.Score()));
    SetLabel(LevelLabel, std::to_string(Game->Model.CurrLevel()));
  }
}

void TMini_Collecting::Interface() { InterfaceGameBase(RestartGame); }

void TMini_Collecting::Win() { ShowWin(Game ? Game->Model.WinText(GetTxt(5)) : GetTxt(5)); }

// Entering the same screen again prepares it anew, and that starts the new game.
void TMini_Collecting::RestartGame() { ChangeGameScreen(CollectingScreen); }

// Does not set CollectingScreen; until that global holds the screen, Screen() returns null.
std::shared_ptr<TMini_Collecting> CreateCollectingScreen() {
  auto screen = std::make_shared<TMini_Collecting>();
  screen->Init(214, "Mini_Collecting");
  return screen;
}

void RegisterCollectingScreenClasses() {
  RegisterClass<TCollectingGame, TGameObject>();
  RegisterClass<TMini_Collecting, TMiniGameBase>();
}

// Lets go of the shared object, image and text class; CollectingScreen itself is cleared by
// ResetMiniGameFrameForTests.
void ResetCollectingScreenForTests() {
  CollectingGameObject = nullptr;
  ballImage = nullptr;
  captionClass = nullptr;
}
