// The lights out screen.
#include "game/minigames/lightsout/LightsOutScreen.h"

#include "engine/core/assets/Images.h"
#include "engine/core/base/Convert.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/minigames/frame/MiniGames.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace {

// Shows the lamp board and carries clicks to its model and the win to the screen. On a frame of a
// running game the board finds the lamp under the mouse, clicks it, then steps the model, whose
// win event calls Win on the screen. Win can also come from the developer key, and stopping the
// model is what keeps the two ways apart. The lamp images and the screen pointer are shared here,
// filled by OnSetup and CreateLightsOutScreen.
constexpr int kKeyW = 87;
constexpr int kWinLine = 4;

TAppImagePtr lampDark, lampLit;
std::shared_ptr<TMini_LightsOut> theScreen;

}  // namespace

// Board -------------------------------------------------------------------------------------

void TLightsOutGame::OnPrepare() { StartGame(); }

void TLightsOutGame::StartGame() {
  SeedMiniGameBoard();
  Model.StartGame();
  // The model's StartGame leaves its hover position alone, so both copies are cleared here.
  HoverR = HoverC = -1;
  Model.SetHover(-1, -1);
}

void TLightsOutGame::UpdateHover() {
  int r = -1, c = -1;
  // The reset is needed because CellAt writes r and c even when it fails: 800 pixels right of the
  // corner gives column 6, one past the last.
  if (!TLightsOutModel::CellAt(Mouse::X - TruncToInt(x), Mouse::Y - TruncToInt(y), r, c)) r = c = -1;
  HoverR = r;
  HoverC = c;
  Model.SetHover(r, c);
}

void TLightsOutGame::OnUpdate() {
  if (!Model.IsGameActive()) {
    // Over: no clicks, but the last lamps still fade out under the win window.
    Model.SetHover(-1, -1);
    // The result can be dropped, since a stopped model returns None.
    Model.Update();
    return;
  }
  UpdateHover();
  // The click comes before Update, so putting out the last lamp wins in the same frame.
  if (HoverR >= 0 && Mouse::Hit1 && Model.Click(HoverR, HoverC)) GameSounds::LightTurn();
  if (Model.Update() == TMiniGameEvent::Won && theScreen) theScreen->Win();
}

void TLightsOutGame::OnDraw() {
  const int ox = TruncToInt(x), oy = TruncToInt(y);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  for (int r = 0; r < LightsRows; ++r) {
    for (int c = 0; c < LightsCols; ++c) {
      const TLightsTile& t = Model.Tile(r, c);
      const float px = static_cast<float>(ox + c * LightsTileSize);
      const float py = static_cast<float>(oy + r * LightsTileSize);
      plat::SetBlend(plat::BlendMode::Alpha);
      plat::SetColor(255, 255, 255);
      plat::SetAlpha(1);
      DrawAppImage(lampDark, px, py);
      // The lit image covers the opaque dark one by t.a, which gives the fade. The second pass
      // adds a glow in Light blend, at most 0.35 strong.
      if (t.a != 0) {
        plat::SetAlpha(t.a);
        DrawAppImage(lampLit, px, py);
        plat::SetBlend(plat::BlendMode::Light);
        plat::SetAlpha(t.a * 0.35f);
        DrawAppImage(lampLit, px, py);
        plat::SetBlend(plat::BlendMode::Alpha);
      }
      if (t.HoverA != 0) {
        // The dark image tinted red serves as the hover mark, at no more than half opacity so the
        // lamp shows through.
        plat::SetColor(255, 0, 0);
        plat::SetAlpha(t.HoverA * 0.5f);
        DrawAppImage(lampDark, px, py);
      }
    }
  }
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
}

// Screen ------------------------------------------------------------------------------------

void TMini_LightsOut::OnSetup() {
  OnSetupGameBase();
  Game = std::dynamic_pointer_cast<TLightsOutGame>(FindGameObject("Game"));
  TimeLabel = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_Time"));
  lampDark = LoadAppImage("[BDIR]MiniGames/Mini_LightsOut/Light0.png");
  lampLit = LoadAppImage("[BDIR]MiniGames/Mini_LightsOut/Light1.png");
}

void TMini_LightsOut::OnPrepare() {
  PrepareTime();
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
  GameSounds::PlayBonusLevelMusic();
}

void TMini_LightsOut::OnUpdate() {
  UpdateGameBase();
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
}

void TMini_LightsOut::Interface() {
  InterfaceGameBase(RestartGame);
  // The active test keeps the key from winning again, because Win stops the model.
  if (CheatsEnabled && plat::KeyHit(kKeyW) && Game && Game->Model.IsGameActive()) Win();
}

void TMini_LightsOut::Win() {
  // Stopped first, so that neither the board nor the developer key wins twice.
  if (Game) Game->Model.Stop();
  ShowWin(GetTxt(kWinLine));
}

void TMini_LightsOut::RestartGame() { ChangeGameScreen(LightsOutScreen); }

std::shared_ptr<TMini_LightsOut> CreateLightsOutScreen() {
  theScreen = std::make_shared<TMini_LightsOut>();
  theScreen->Init(213, "Mini_LightsOut");
  LightsOutScreen = theScreen;
  return theScreen;
}

void RegisterLightsOutClasses() {
  RegisterClass<TLightsOutGame, TGameObject>();
  RegisterClass<TMini_LightsOut, TMiniGameBase>();
}

// Lets go of the references held here; LightsOutScreen is a separate pointer and is not touched.
void ResetLightsOutForTests() {
  theScreen = nullptr;
  lampDark = lampLit = nullptr;
}
