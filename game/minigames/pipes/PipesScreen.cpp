// The pipes game's board object and screen.
#include "game/minigames/pipes/PipesScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Convert.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "platform/Graphics.h"

// Shares ownership of the board found in TMini_Pipes::OnSetup.
TPipesGamePtr PipesGameObject;

namespace {

struct TPipeImages {
  TAppImagePtr TileBack, Tile, Light, Hub[2];
  TAppImagePtr Pipe[PipeTypesCount];  // by type: the corner, straight, cross or T picture
};
TPipeImages images;

// Centred images turn around their middle and are placed by cell centre; the others are placed by
// their top-left corner. A failed load passes through as null, which DrawAt skips.
TAppImagePtr Load(const std::string& name, bool centred) {
  TAppImagePtr image = LoadAppImage("[BDIR]MiniGames/Mini_Pipes/" + name);
  if (image && centred) MidHandleAppImage(image);
  return image;
}

void LoadPipeImages() {
  images.TileBack = Load("TileBack.png", false);
  images.Tile = Load("Tile.png", true);
  images.Light = Load("Light.png", true);
  images.Hub[0] = Load("Hub0.png", true);
  images.Hub[1] = Load("Hub1.png", true);
  // One picture serves each family of types; PipePictureAngle supplies the rotation that tells its
  // members apart.
  const TAppImagePtr corner = Load("Light_Tile0.png", true), straight = Load("Light_Tile4.png", true);
  const TAppImagePtr cross = Load("Light_Tile6.png", true), tee = Load("Light_Tile7.png", true);
  for (int n = 0; n < PipeTypesCount; ++n) images.Pipe[n] = n <= 3 ? corner : n <= 5 ? straight : n == 6 ? cross : tee;
}

// Rotation is set on every call, so no angle carries over from the previous piece. Alpha and blend
// are left to the caller.
void DrawAt(const TAppImagePtr& image, float x, float y, float rotation) {
  if (!image) return;
  plat::SetRotation(rotation);
  DrawAppImage(image, x, y);
}

// Null when PipesScreen is empty or holds another kind of screen, so the result must be tested.
TMini_Pipes* Screen() { return dynamic_cast<TMini_Pipes*>(PipesScreen.get()); }

}  // namespace

// Board object ------------------------------------------------------------------------------

int TPipesGame::CellX(int c) const { return TruncToInt(x) + c * PipeTileSize; }
// The position is cut to whole pixels, just as OnUpdate does for the mouse, so the clickable cells
// match the drawn ones.
int TPipesGame::CellY(int r) const { return TruncToInt(y) + r * PipeTileSize; }

void TPipesGame::OnPrepare() {
  // Seeding has to precede NewGame, which draws the maze, the pieces and their turns at random.
  SeedMiniGameBoard();
  Model.NewGame();
}

void TPipesGame::OnUpdate() {
  if (Model.GameState() == 1) {
    int r = -1, c = -1;
    // A failed CellAt can leave indices beyond the board, such as column 13 for a point at 1170,
    // so both are reset before the r >= 0 test below.
    if (!TPipesModel::CellAt(Mouse::X - TruncToInt(x), Mouse::Y - TruncToInt(y), r, c)) r = c = -1;
    Model.SetHover(r, c);
    if (r >= 0) {
      if (Mouse::Hit1)
        Model.Click(r, c, 1);
      else if (Mouse::Hit2)
        Model.Click(r, c, -1);
    }
  } else {
    Model.SetHover(-1, -1);
  }
  // The model runs after the input, so a click's sounds play in the same frame. A board already
  // connected by NewGame delivers its Connected sound here on the first update.
  const TMiniGameEvent event = Model.Update();
  for (const TPipesSound s : Model.TakeSounds()) {
    if (s == TPipesSound::Rotate) GameSounds::BLockRotate();
    if (s == TPipesSound::Connected) GameSounds::PipesOk();
  }
  if (event == TMiniGameEvent::Won) {
    if (TMini_Pipes* screen = Screen()) screen->Win();
  }
}

void TPipesGame::OnDraw() {
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
  // All backgrounds are drawn before any piece; otherwise a later cell's background could cover
  // the corners of a piece in mid-turn.
  for (int r = 0; r < PipesRows; ++r) {
    for (int c = 0; c < PipesCols; ++c)
      DrawAt(images.TileBack, static_cast<float>(CellX(c)), static_cast<float>(CellY(r)), 0);
  }
  const float light = Model.LightProgress();
  for (int r = 0; r < PipesRows; ++r) {
    for (int c = 0; c < PipesCols; ++c) {
      const TPipeTile& t = Model.Tile(r, c);
      if (!t.HasBlock) continue;
      const TPipeBlock& b = t.Block;
      const float cx = static_cast<float>(CellX(c) + PipeTileSize / 2),
                  cy = static_cast<float>(CellY(r) + PipeTileSize / 2);
      // Rot is what remains of the turn and fades to 0, leaving the resting angle. Hubs never
      // turn, so theirs is 0.
      const float angle = b.Rot + static_cast<float>(PipePictureAngle(b.n, b.Dir));
      const bool pipe = b.n < PipeTypesCount;
      const TAppImagePtr& back = pipe ? images.Tile : images.Hub[b.n == PipeSourceHub ? 0 : 1];
      plat::SetAlpha(1);
      DrawAt(back, cx, cy, angle);
      if (pipe) DrawAt(images.Pipe[b.n], cx, cy, angle);
      if (b.Hover != 0) {
        plat::SetBlend(plat::BlendMode::Light);
        plat::SetAlpha(b.Hover * 0.35f);
        DrawAt(back, cx, cy, angle);
      }
      // The light runs from the source along the connected pipes, one cell every 5 frames.
      if (light != 0) {
        plat::SetBlend(plat::BlendMode::Light);
        if (pipe && t.Temp != 0) {
          // Temp - 1 is the light's delay for this cell. With Temp 3 nothing shows until Light
          // reaches 2; at 2.5 the alpha is 0.25, and at 3 it reaches its full 0.5.
          const float m = b.Light - static_cast<float>(t.Temp - 1);
          if (m >= 0) {
            plat::SetAlpha(std::min(1.0f, m) * 0.5f);
            DrawAt(images.Pipe[b.n], cx, cy, angle);
          }
        } else if (!pipe) {
          // Both hubs brighten together whatever their distance, reaching full strength when
          // LightA is 1, halfway through the light-up.
          plat::SetAlpha(std::min(light, 1.0f) * 0.7f);
          DrawAt(images.Light, cx, cy, 0);
        }
      }
      // The next piece's backing needs normal blending again after the glow or light.
      plat::SetBlend(plat::BlendMode::Alpha);
    }
  }
  plat::SetAlpha(1);
  plat::SetRotation(0);
}

// Game screen -------------------------------------------------------------------------------

void TMini_Pipes::OnSetup() {
  OnSetupGameBase();
  // The board is also published through PipesGameObject below. The time label may be missing; each
  // use tests for it.
  Game = FindGameObjectAs<TPipesGame>(*this, "Game");
  TimeLabel = FindGameObjectAs<TUILabel>(*this, "Label_Time");
  LoadPipeImages();
  PipesGameObject = Game;
}

// Only the clock and the music are reset here; the new board comes from TPipesGame::OnPrepare.
void TMini_Pipes::OnPrepare() {
  PrepareTime();
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
  GameSounds::PlayBonusLevelMusic();
}

void TMini_Pipes::OnUpdate() {
  UpdateGameBase();
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
}

void TMini_Pipes::Interface() { InterfaceGameBase(RestartGame); }

// Called by the board once its light-up has finished, not at the connecting turn.
void TMini_Pipes::Win() { ShowWin(GetTxt(3)); }

// Static, so that Interface can pass it on as a plain function.
void TMini_Pipes::RestartGame() { ChangeGameScreen(PipesScreen); }

// PipesScreen is not assigned here, yet the win report and RestartGame go through it. Until it
// holds this screen, a finished board finds no screen to call Win on.
std::shared_ptr<TMini_Pipes> CreatePipesScreen() {
  auto screen = std::make_shared<TMini_Pipes>();
  screen->Init(215, "Mini_Pipes");
  return screen;
}

void RegisterPipesScreenClasses() {
  RegisterClass<TPipesGame, TGameObject>();
  RegisterClass<TMini_Pipes, TMiniGameBase>();
}

void ResetPipesScreenForTests() {
  // Dropping the board and the image handles lets the next setup start without leftovers.
  PipesGameObject = nullptr;
  images = {};
}
