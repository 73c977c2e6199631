// The mines screen and its start window.
#include "game/minigames/mines/MinesScreen.h"

#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Convert.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/minigames/frame/MiniGames.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Runs the mines screen from the choice of size to the result. The screen starts with an empty
// field and opens the start window on its first update; the window's choice goes through the
// shared screen pointer to the field, which moves into place and builds its model. From then on
// the field takes clicks, and the model's events come back to the screen as Win or Lose.
// CreateMineSweeperScreen and CreateMinesSetupScreen fill the two shared pointers, and the
// screen's OnSetup loads the images.
std::shared_ptr<TPopUp_Mines> MinesSetupScreen;

namespace {

constexpr int kKeyD = 68;
constexpr int kWinLine = 6;
constexpr int kLoseLine = 7;

struct TColour {
  int r, g, b;
};
// The colours of the counts 1-8.
constexpr TColour kNumberColors[8] = {{0, 0, 255},   {0, 255, 0},   {255, 0, 0},   {150, 0, 250},
                                      {200, 200, 0}, {0, 200, 200}, {200, 0, 200}, {255, 255, 255}};

TAppImagePtr tileCovered, tileOpen, mineImage, flagImage;
// Index 0 holds the image for count 1, in step with kNumberColors.
std::array<TAppImagePtr, 8> numberImages;
std::shared_ptr<TMini_MineSweeper> theScreen;

void DrawCentred(const TAppImagePtr& image, int cx, int cy) {
  if (!image) return;
  DrawAppImage(image, static_cast<float>(cx - AppImageWidth(image) / 2),
               static_cast<float>(cy - AppImageHeight(image) / 2));
}

}  // namespace

// Field -------------------------------------------------------------------------------------

void TMineSweeperGame::FreeGame() {
  Model.FreeGame();
  // The hovered cell goes with the field, since its indices mean nothing on the next one, which
  // may have another size.
  OverR = OverC = -1;
}

void TMineSweeperGame::OnPrepare() { FreeGame(); }

void TMineSweeperGame::SetLevel(int level) {
  const TMinesLevel* info = MinesLevelInfo(level);
  // An unknown level leaves the field where it is; the model then reports it and stays empty.
  if (info) {
    Dim.x = static_cast<float>(info->PosX);
    Dim.y = static_cast<float>(info->PosY);
  }
  // Must come before the model's SetLevel, which draws the mines from the generator.
  SeedMiniGameBoard();
  Model.SetLevel(level);
  OverR = OverC = -1;
  // The new place counts from this frame on (hover and drawing read x and y).
  Calculate();
}

void TMineSweeperGame::OnUpdate() {
  if (!Model.HasBoard()) {
    Model.Update();
    return;
  }
  const bool active = Model.IsGameActive();
  int r = -1, c = -1;
  // The order of the tests matters: Tile indexes without a check, so CellAt has to confirm the
  // cell first.
  if (active && Model.CellAt(Mouse::X - TruncToInt(x), Mouse::Y - TruncToInt(y), r, c) && Model.Tile(r, c).isUncovered)
    r = c = -1;  // only covered cells take clicks and glow
  // Past the right or bottom edge CellAt fails but leaves the index it worked out: 600 pixels
  // across a 12-column field gives column 12. No tile matches that for the glow, and the model's
  // At rejects it on a click.
  if (!active || r < 0) r = c = -1;
  OverR = r;
  OverC = c;
  Model.SetHover(r, c);
  // Runs before the clicks below, so an uncovered mine or a completed field is reported on the
  // next frame.
  const TMiniGameEvent event = Model.Update();
  if (event == TMiniGameEvent::Won) {
    if (theScreen) theScreen->Win();
    return;
  }
  if (event == TMiniGameEvent::Lost) {
    if (theScreen) theScreen->Lose();
    return;
  }
  if (!Model.IsGameActive() || OverR < 0) return;
  // When both buttons are hit in one frame, the left one wins and no flag is toggled.
  if (Mouse::Hit1) {
    Model.Uncover(OverR, OverC);
  } else if (Mouse::Hit2) {
    Model.ToggleFlag(OverR, OverC);
  }
}

void TMineSweeperGame::OnDraw() {
  if (!Model.HasBoard()) return;
  const int ox = TruncToInt(x), oy = TruncToInt(y);
  // The key shows counts and mines on covered cells while held, without changing the model.
  const bool showAll = CheatsEnabled && plat::KeyDown(kKeyD);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
  for (int r = 0; r < Model.Rows; ++r) {
    for (int c = 0; c < Model.Cols; ++c) {
      const TMSTile& t = Model.Tile(r, c);
      const int px = ox + c * MinesTileSize, py = oy + r * MinesTileSize;
      const int cx = px + MinesTileSize / 2, cy = py + MinesTileSize / 2;
      const TAppImagePtr& image = t.isUncovered ? tileOpen : tileCovered;
      // Tints the tile under the mine that was hit; the colour is set back to white before the
      // mine is drawn.
      if (t.isError)
        plat::SetColor(255, 0, 0);
      else
        plat::SetColor(255, 255, 255);
      plat::SetAlpha(1);
      DrawAppImage(image, static_cast<float>(px), static_cast<float>(py));
      // The same image is drawn again in Light blend, which brightens the tile by up to a third of
      // its strength.
      if (t.Over != 0) {
        plat::SetColor(255, 255, 255);
        plat::SetBlend(plat::BlendMode::Light);
        plat::SetAlpha(t.Over * 0.33f);
        DrawAppImage(image, static_cast<float>(px), static_cast<float>(py));
        plat::SetBlend(plat::BlendMode::Alpha);
      }
      plat::SetAlpha(1);
      // An opened cell shows no flag, even though its flag stays set and is still counted.
      if (t.isUncovered || showAll) {
        // A count of 0 has no image, and a mine's count is 0, so a number and a mine do not
        // overlap.
        if (t.Counter > 0 && t.Counter <= 8) {
          const TColour& k = kNumberColors[t.Counter - 1];
          plat::SetColor(k.r, k.g, k.b);
          DrawCentred(numberImages[t.Counter - 1], cx, cy);
        }
        plat::SetColor(255, 255, 255);
        if (t.isMine) DrawCentred(mineImage, cx, cy);
      } else if (t.isFlaged) {
        plat::SetColor(255, 255, 255);
        DrawCentred(flagImage, cx, cy);
      }
    }
  }
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
}

// Screen ------------------------------------------------------------------------------------

void TMini_MineSweeper::OnSetup() {
  OnSetupGameBase();
  // The casts give null for a missing object or another class, and the code below tests for that.
  Game = std::dynamic_pointer_cast<TMineSweeperGame>(FindGameObject("Game"));
  MinesLabel = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_Score"));
  TimeLabel = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_Time"));
  MovesLabel = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_Matched"));
  const std::string folder = "[BDIR]MiniGames/Mini_Mines/";
  tileCovered = LoadAppImage(folder + "Tile-0.png");
  tileOpen = LoadAppImage(folder + "Tile-1.png");
  mineImage = LoadAppImage(folder + "Mine.png");
  flagImage = LoadAppImage(folder + "Flag.png");
  for (int n = 1; n <= 8; ++n)
    numberImages[n - 1] = LoadAppImage("[BDIR]MainGame/VarnelsData/Set-0-Num-1-" + std::to_string(n) + ".png");
}

void TMini_MineSweeper::RefreshLabels() {
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
  if (Game && MinesLabel) MinesLabel->SetText(std::to_string(Game->Model.MarkedMines));
  if (Game && MovesLabel) MovesLabel->SetText(std::to_string(Game->Model.Moves));
}

void TMini_MineSweeper::OnPrepare() {
  // Makes the next OnUpdate open the start window again.
  isGameStarted = 0;
  // Emptied before RefreshLabels, so flags and moves read 0 while the player chooses.
  if (Game) Game->FreeGame();
  PrepareTime();
  RefreshLabels();
}

void TMini_MineSweeper::OnUpdate() {
  // Runs once per preparation. The flag is set even when there is no start window, so the normal
  // updates follow in either case.
  if (!isGameStarted) {
    PrepareTime();
    RefreshLabels();
    if (MinesSetupScreen) ShowPopUp(MinesSetupScreen);
    isGameStarted = 1;
    return;
  }
  UpdateGameBase();
  RefreshLabels();
}

void TMini_MineSweeper::Interface() { InterfaceGameBase(RestartGame); }

void TMini_MineSweeper::Win() { ShowWin(GetTxt(kWinLine)); }

void TMini_MineSweeper::Lose() { ShowLose(GetTxt(kLoseLine)); }

void TMini_MineSweeper::RestartGame() { ChangeGameScreen(MineSweeperScreen); }

// Start window ------------------------------------------------------------------------------

void TPopUp_Mines::OnSetup() {
  for (int i = 0; i < 3; ++i)
    Level[i] = std::dynamic_pointer_cast<TUILightButton>(FindGameObject("Mode" + std::to_string(i)));
}

void TPopUp_Mines::OnInterface() {
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  // Buttons count from 0 and levels from 1, so "Mode2" starts level 3.
  for (int i = 0; i < 3; ++i)
    if (Level[i] && clicked == Level[i]) SetLevel(i + 1);
}

void TPopUp_Mines::SetLevel(int level) {
  if (theScreen) {
    if (theScreen->Game) theScreen->Game->SetLevel(level);
    // The clock is prepared anew once a field has been chosen.
    theScreen->PrepareTime();
  }
  // The window closes even when there is no screen to receive the level.
  HideMe();
}

// Factories ---------------------------------------------------------------------------------

std::shared_ptr<TMini_MineSweeper> CreateMineSweeperScreen() {
  // Kept here as well as in MineSweeperScreen, because the field and the start window reach the
  // screen through this pointer.
  theScreen = std::make_shared<TMini_MineSweeper>();
  theScreen->Init(216, "Mini_Mines");
  MineSweeperScreen = theScreen;
  return theScreen;
}

std::shared_ptr<TPopUp_Mines> CreateMinesSetupScreen() {
  MinesSetupScreen = std::make_shared<TPopUp_Mines>();
  MinesSetupScreen->Init(501, "PopUp_Mines");
  return MinesSetupScreen;
}

void RegisterMinesClasses() {
  RegisterClass<TMineSweeperGame, TGameObject>();
  RegisterClass<TMini_MineSweeper, TMiniGameBase>();
  RegisterClass<TPopUp_Mines, TMiniGameWindow>();
}

// Drops both shared pointers and the images, so a later run has to create the screens and load the
// images again.
void ResetMinesForTests() {
  theScreen = nullptr;
  MinesSetupScreen = nullptr;
  tileCovered = tileOpen = mineImage = flagImage = nullptr;
  numberImages = {};
}
