// The hex colours screen.
#include "game/minigames/hexcolors/HexColorsScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Convert.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/minigames/frame/MiniGames.h"
#include "platform/Graphics.h"
#include "platform/System.h"

namespace {

// Draws the hex board and links its rules to the game screen. On a frame the board object turns
// the mouse into a hex, gives hover and click to the model, steps the model and passes an end
// event to the screen, which shows the result. The screen reads both counts back from the same
// model for its labels. The tile images and the screen pointer are shared through variables here:
// OnSetup loads the images, and CreateHexColorsScreen must have run for an end event to reach a
// screen.
constexpr int kWinLine = 7;
constexpr int kLoseLine = 8;

struct TColour {
  int r, g, b;
};
// Drawing colours of the hex colours: 0 the computer, 1 the player, 2-5 free.
constexpr TColour kHexPalette[6] = {{60, 60, 60}, {255, 255, 255}, {255, 0, 0},
                                    {0, 255, 0},  {255, 255, 0},   {0, 0, 255}};

TAppImagePtr tileImage, markedImage;
// The board's way to its screen. Null before CreateHexColorsScreen and after
// ResetHexColorsForTests, so OnUpdate tests it before use.
std::shared_ptr<TMini_HexColors> theScreen;

void SetPaletteColour(int colour) {
  // The clamp keeps the index inside the six entries: colour 7 would draw as 5, and -1 as 0.
  const TColour& k = kHexPalette[std::clamp(colour, 0, 5)];
  plat::SetColor(k.r, k.g, k.b);
}

void DrawCentred(const TAppImagePtr& image, int cx, int cy) {
  if (!image) return;
  // Integer halves keep the corner on whole pixels: an image 51 wide starts 25 left of the centre.
  DrawAppImage(image, static_cast<float>(cx - AppImageWidth(image) / 2),
               static_cast<float>(cy - AppImageHeight(image) / 2));
}

}  // namespace

// Board -------------------------------------------------------------------------------------

void THexColorsGame::OnPrepare() { StartGame(); }

void THexColorsGame::StartGame() {
  // Seeding comes first, because the model draws its random board from the generator straight
  // afterwards.
  SeedMiniGameBoard();
  Model.StartGame();
}

void THexColorsGame::OnUpdate() {
  if (Model.IsActivated() && Model.State == HexPlayer) {
    int r = -1, c = -1;
    // The board's position is truncated just as in OnDraw, so the hit test and the drawn hexes
    // share one origin.
    const float px = static_cast<float>(Mouse::X - TruncToInt(x));
    const float py = static_cast<float>(Mouse::Y - TruncToInt(y));
    if (!THexColorsModel::HexAt(px, py, r, c)) r = c = -1;
    Model.SetHover(r, c);
    if (r >= 0 && Mouse::Hit1 && Model.Click(r, c)) GameSounds::HexColorsChange();
  } else {
    // Outside the player's turn no region stays marked under the mouse.
    Model.SetHover(-1, -1);
  }
  // The computer answers in the same frame.
  const TMiniGameEvent event = Model.Update();
  // Asked after Update, since the answer concerns the frame just run.
  if (Model.ComputerMoved()) GameSounds::HexColorsChange();
  if (!theScreen) return;
  if (event == TMiniGameEvent::Won) theScreen->Win();
  if (event == TMiniGameEvent::Lost) theScreen->Lose();
  if (event == TMiniGameEvent::Tie) theScreen->Tie();
}

void THexColorsGame::OnDraw() {
  const int ox = TruncToInt(x), oy = TruncToInt(y);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
  for (int r = 0; r < HexRows; ++r) {
    for (int c = 0; c < HexCols; ++c) {
      const THexTile& h = Model.Hex(r, c);
      int cx = 0, cy = 0;
      THexColorsModel::HexCenter(r, c, cx, cy);
      cx += ox;
      cy += oy;
      plat::SetAlpha(1);
      SetPaletteColour(h.Color);
      DrawCentred(tileImage, cx, cy);
      // The hover mark waits until the colour change has faded out, so the two overlays do not
      // mix.
      if (h.HoverA != 0 && h.ChangeA == 0) {
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(h.HoverA);
        DrawCentred(markedImage, cx, cy);
      }
      // Color already holds the new colour, so the old one is laid over it and thins out: at
      // ChangeA 0.25 a quarter of it still covers the tile.
      if (h.ChangeA != 0) {
        SetPaletteColour(h.LastColor);
        plat::SetAlpha(h.ChangeA);
        DrawCentred(tileImage, cx, cy);
      }
    }
  }
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
}

// Screen ------------------------------------------------------------------------------------

void TMini_HexColors::OnSetup() {
  OnSetupGameBase();
  // A missing object or one of another class gives null here, which the later users of these
  // pointers check for.
  Game = std::dynamic_pointer_cast<THexColorsGame>(FindGameObject("Game"));
  Label_White = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_White"));
  Label_Black = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_Black"));
  TimeLabel = std::dynamic_pointer_cast<TUILabel>(FindGameObject("Label_Time"));
  tileImage = LoadAppImage("[BDIR]MiniGames/Mini_HexColors/Tile.png");
  markedImage = LoadAppImage("[BDIR]MiniGames/Mini_HexColors/Marked.png");
}

void TMini_HexColors::RefreshLabels() {
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
  if (!Game) return;
  if (Label_White) Label_White->SetText(std::to_string(Game->Model.CountScore(HexPlayer)));
  if (Label_Black) Label_Black->SetText(std::to_string(Game->Model.CountScore(HexComputer)));
}

void TMini_HexColors::OnPrepare() {
  // The clock is prepared before RefreshLabels reads it through GetTimeString.
  PrepareTime();
  GameSounds::PlayBonusLevelMusic();
  RefreshLabels();
}

void TMini_HexColors::OnUpdate() {
  UpdateGameBase();
  RefreshLabels();
}

void TMini_HexColors::Interface() { InterfaceGameBase(RestartGame); }

void TMini_HexColors::Win() { ShowWin(GetTxt(kWinLine)); }

void TMini_HexColors::Lose() { ShowLose(GetTxt(kLoseLine)); }

void TMini_HexColors::Tie() { plat::ShowMessageBox(GetTxt(1), "TIE"); }

// Static, so that Interface can hand it over as a plain function.
void TMini_HexColors::RestartGame() { ChangeGameScreen(HexColorsScreen); }

std::shared_ptr<TMini_HexColors> CreateHexColorsScreen() {
  theScreen = std::make_shared<TMini_HexColors>();
  theScreen->Init(212, "Mini_HexColors");
  HexColorsScreen = theScreen;
  return theScreen;
}

void RegisterHexColorsClasses() {
  RegisterClass<THexColorsGame, TGameObject>();
  RegisterClass<TMini_HexColors, TMiniGameBase>();
}

void ResetHexColorsForTests() {
  theScreen = nullptr;
  tileImage = markedImage = nullptr;
}
