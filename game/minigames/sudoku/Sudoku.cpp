// The sudoku screen, grid and digit picker.
#include "game/minigames/sudoku/Sudoku.h"


#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/puzzle/VarnelsSizes.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Draws the sudoku grid and the digit picker and turns clicks and keys into calls on the grid's
// model. The screen's setup finds the scene objects, loads the pictures and hands the model its
// puzzles; its prepare step then starts one, so setup has to come first. A click that the model
// accepts opens the picker at that cell, and the picker sends the digit back to the same model
// through SudokuGameObject, then closes and has the grid checked. A win reported by the model's
// update ends in the screen's Win.
int SudokuDigitSet = 0;
std::array<std::array<std::array<TAppImagePtr, 10>, 2>, SudokuDigitSetsCount> SudokuDigitImages;
TAppImagePtr SudokuTileImage;
std::shared_ptr<TMini_Sudoku> TheSudokuScreen;
std::shared_ptr<TSudokuGameObject> SudokuGameObject;

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyW = 87;
constexpr int kKey1 = 49;
constexpr int kWinTextLine = 3;
constexpr int kHalf = SudokuTileSize / 2;

// The picture of a digit in the current set, null for 0.
const TAppImagePtr& DigitImage(bool given, int n) {
  // Static because the function returns a reference, which has to outlive the call.
  static const TAppImagePtr none;
  if (n < 1 || n > 9 || SudokuDigitSet < 0 || SudokuDigitSet >= SudokuDigitSetsCount) return none;
  return SudokuDigitImages[SudokuDigitSet][given ? 1 : 0][n];
}

// The puzzle's own digits are white: the player's are tinted sky blue to tell them from the given.
void SetDigitColour(bool given) {
  if (SudokuDigitSet == 0 && !given)
    plat::SetColor(74, 144, 200);
  else
    plat::SetColor(255, 255, 255);
}

}  // namespace

std::string SudokuDigitImageUrl(int set, bool given, int n) {
  const std::string dark = given ? "Dark_" : "";
  // The puzzle's own digits at their largest size.
  if (set <= 0)
    return "MainGame/VarnelsData/" + dark + "Set-0-Num-" + std::to_string(NumberSizesCount - 1) + "-" +
           std::to_string(n) + ".png";
  // File numbers run one behind the set: set 2, given, digit 7 is "Dark_Set-1-Num-0-7.png".
  return "MiniGames/Mini_Sudoku/" + dark + "Set-" + std::to_string(set - 1) + "-Num-0-" + std::to_string(n) + ".png";
}

// Grid ----------------------------------------------------------------------------------------

void TSudokuGameObject::CreateGame() { Model.CreateGame(); }

int TSudokuGameObject::CellX(int c) const { return TruncToInt(x) + TSudokuModel::CellX(c); }
int TSudokuGameObject::CellY(int r) const { return TruncToInt(y) + TSudokuModel::CellY(r); }

void TSudokuGameObject::OnUpdate() {
  int r = -1, c = -1;
  // A miss puts both back to -1, which the hover and the test below take as no cell.
  if (!TSudokuModel::CellAt(Mouse::X - TruncToInt(x), Mouse::Y - TruncToInt(y), r, c)) r = c = -1;
  Model.SetHover(r, c);
  if (r >= 0 && Model.IsGameActive() && !Model.Field(r, c).isNumberLocked) {
    // Space comes first: in a frame with both, the click is not looked at.
    if (plat::KeyHit(kKeySpace)) {
      if (Model.StepDown(r, c)) GameSounds::Tick();
    } else if (Mouse::Hit1 && Model.ClickCell(r, c)) {
      GameSounds::Tick();
      if (TheSudokuScreen && TheSudokuScreen->Picker) TheSudokuScreen->Picker->ShowUp(CellX(c), CellY(r));
    }
  }
  // Outside the test above, so the model also advances while the mouse is off the grid or over a
  // locked cell.
  if (Model.Update() == TMiniGameEvent::Won && TheSudokuScreen) TheSudokuScreen->Win();
}

void TSudokuGameObject::OnDraw() {
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const TSudokuField& f = Model.Field(r, c);
      const float cx = static_cast<float>(CellX(c)), cy = static_cast<float>(CellY(r));
      plat::SetColor(255, 255, 255);
      plat::SetAlpha(1);
      DrawAppImage(SudokuTileImage, cx, cy);
      // The glow is the same tile drawn once more: HoverA 0.5 adds it at alpha 0.175. Blend and
      // alpha are then put back for what follows.
      if (f.HoverA != 0) {
        plat::SetBlend(plat::BlendMode::Light);
        plat::SetAlpha(f.HoverA * 0.35f);
        DrawAppImage(SudokuTileImage, cx, cy);
        plat::SetBlend(plat::BlendMode::Alpha);
        plat::SetAlpha(1);
      }
      // Drawn over the plain tile and its glow, so it has to come before the digit.
      if (f.isError) {
        plat::SetColor(255, 0, 0);
        DrawAppImage(SudokuTileImage, cx, cy);
      }
      if (f.Number) {
        // Also replaces the red that an error tile leaves as the current colour.
        SetDigitColour(f.isNumberLocked != 0);
        // Digit pictures have their handle in the middle, set in OnSetup, so they are placed by
        // the tile's centre, half a tile in from its corner.
        DrawAppImage(DigitImage(f.isNumberLocked != 0, f.Number), cx + kHalf, cy + kHalf);
      }
    }
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
}

// Picker --------------------------------------------------------------------------------------

void TSudokuPickNumber::ShowUp(int px, int py) {
  Dim.x = static_cast<float>(px);
  Dim.y = static_cast<float>(py);
  // Drawn and hit-tested where it opens from this frame on.
  x = Dim.x;
  y = Dim.y;
  Hover = -1;
  Enable();
  // OnUpdate takes any Hit1 as a pick or a close, so the click that opened the picker must not
  // still be there when it runs.
  Mouse::Clear();
}

void TSudokuPickNumber::HideDown() {
  Disable();
  if (SudokuGameObject) SudokuGameObject->Model.CheckGrid();
}

int TSudokuPickNumber::CellAtPoint(int px, int py) const {
  // The nine tiles begin half a tile left of and above the picker's place, the same offset OnDraw
  // uses; change both together.
  const int left = TruncToInt(x) - kHalf, top = TruncToInt(y) - kHalf;
  // Tested first, since the division below would round a small negative distance to 0 and hit the
  // first column or row.
  if (px < left || py < top) return -1;
  const int k = (px - left) / SudokuTileSize, j = (py - top) / SudokuTileSize;
  // Column 2 of row 1 gives 1 * 3 + 2 = 5, which OnUpdate turns into digit 6.
  return k < 3 && j < 3 ? j * 3 + k : -1;
}

void TSudokuPickNumber::OnUpdate() {
  Hover = CellAtPoint(Mouse::X, Mouse::Y);
  if (!Mouse::Hit1) return;
  GameSounds::Tick();
  // A click beside the picker only closes it.
  if (SudokuGameObject) SudokuGameObject->Model.PickDigit(Hover >= 0 ? Hover + 1 : 0);
  // Comes after PickDigit, so the grid check runs once the pick has reached the model.
  HideDown();
  // The same click opens nothing on the grid below.
  Mouse::Hit1 = 0;
}

void TSudokuPickNumber::OnDraw() {
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetBlend(plat::BlendMode::Alpha);
  const float ox = static_cast<float>(TruncToInt(x)), oy = static_cast<float>(TruncToInt(y));
  // All nine shadows go first, 5 pixels right and down, so none falls on a neighbouring tile.
  plat::SetAlpha(0.35f);
  plat::SetColor(0, 0, 0);
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k)
      DrawAppImage(SudokuTileImage, ox + k * SudokuTileSize - kHalf + 5, oy + j * SudokuTileSize - kHalf + 5);
  plat::SetAlpha(1);
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) {
      const int index = j * 3 + k;
      if (index == Hover)
        plat::SetColor(255, 0, 0);
      else
        plat::SetColor(255, 255, 255);
      DrawAppImage(SudokuTileImage, ox + k * SudokuTileSize - kHalf, oy + j * SudokuTileSize - kHalf);
      SetDigitColour(false);
      // No half tile is taken off here: the tile starts that much earlier, so this point is its
      // centre, where a middle-handled digit belongs.
      DrawAppImage(DigitImage(false, index + 1), ox + k * SudokuTileSize, oy + j * SudokuTileSize);
    }
  plat::SetColor(255, 255, 255);
}

// Screen --------------------------------------------------------------------------------------

void TMini_Sudoku::OnSetup() {
  OnSetupGameBase();
  for (int i = 0; i < SudokuDigitSetsCount; ++i) {
    PickedSetImage[i] = FindGameObjectAs<TUIImage>(*this, "Set" + std::to_string(i) + "Picked");
    SetButton[i] = FindGameObjectAs<TUILightButton>(*this, "Set" + std::to_string(i));
  }
  Game = FindGameObjectAs<TSudokuGameObject>(*this, "Game_Sudoku");
  SudokuGameObject = Game;
  Picker = FindGameObjectAs<TSudokuPickNumber>(*this, "Picker");
  TimeLabel = FindGameObjectAs<TUILabel>(*this, "Label_Time");
  for (int set = 0; set < SudokuDigitSetsCount; ++set)
    for (int given = 0; given < 2; ++given)
      for (int n = 1; n <= 9; ++n) {
        const std::string url = SudokuDigitImageUrl(set, given != 0, n);
        TAppImagePtr& image = SudokuDigitImages[set][given][n];
        image = LoadAppImage("[BDIR]" + url);
        // Both the grid and the picker place digits by their centre and rely on this; the tile
        // picture is left as loaded and placed by its corner.
        if (image) MidHandleAppImage(image);
      }
  SudokuTileImage = LoadAppImage("[BDIR]MiniGames/Mini_Sudoku/Tile.png");
  SetupGrids();
}

void TMini_Sudoku::SetupGrids() {
  if (Game) Game->Model.SetPuzzles(LoadSudokuLevels(BaseFolder + SudokuLevelsFile));
}

void TMini_Sudoku::OnPrepare() {
  if (Game) Game->CreateGame();
  PrepareTime();
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
  GameSounds::PlayBonusLevelMusic();
  if (Picker) Picker->Disable();
  UpdateSetButtons();
}

void TMini_Sudoku::UpdateSetButtons() {
  for (int i = 0; i < SudokuDigitSetsCount; ++i) {
    // A mark not found in the scene is null and is passed over.
    if (!PickedSetImage[i]) continue;
    if (i == SudokuDigitSet)
      PickedSetImage[i]->Enable();
    else
      PickedSetImage[i]->Disable();
  }
}

void TMini_Sudoku::OnUpdate() {
  // Repeated each frame because the buttons and keys in Interface change only SudokuDigitSet, not
  // the marks.
  UpdateSetButtons();
  UpdateGameBase();
  if (TimeLabel) TimeLabel->SetText(GetTimeString());
}

void TMini_Sudoku::Interface() {
  // Taken before InterfaceGameBase runs, so the set buttons are compared with the click as it
  // stood at the start.
  const TGameObjectPtr clicked = GetClickedUI();
  InterfaceGameBase(RestartGame);
  // The test for a null click is needed: a button missing from the scene is null too and would
  // equal it.
  for (int i = 0; i < SudokuDigitSetsCount; ++i)
    if (clicked && clicked == SetButton[i]) SudokuDigitSet = i;
  if (!CheatsEnabled) return;
  if (plat::KeyHit(kKeyW) && Game && Game->Model.IsGameActive()) Win();
  // Keys 1 to 3 choose sets 0 to 2, as 49 + i is the key of digit i + 1.
  for (int i = 0; i < SudokuDigitSetsCount; ++i)
    if (plat::KeyHit(kKey1 + i)) SudokuDigitSet = i;
}

void TMini_Sudoku::Win() {
  // Needed for the W key, which gets here without the model having reported a win.
  if (Game) Game->Model.Stop();
  // Disabled directly and not through HideDown, so no further grid check is started.
  if (Picker) Picker->Disable();
  ShowWin(GetTxt(kWinTextLine));
}

void TMini_Sudoku::RestartGame() { ChangeGameScreen(SudokuScreen); }

// Factory and registration --------------------------------------------------------------------

std::shared_ptr<TMini_Sudoku> CreateSudokuScreen() {
  TheSudokuScreen = std::make_shared<TMini_Sudoku>();
  TheSudokuScreen->Init(202, "Mini_Sudoku");
  SudokuScreen = TheSudokuScreen;
  return TheSudokuScreen;
}

void RegisterSudokuClasses() {
  RegisterClass<TMini_Sudoku, TMiniGameBase>();
  RegisterClass<TSudokuGameObject, TGameObject>();
  RegisterClass<TSudokuPickNumber, TGameObject>();
}

// Puts the globals defined at the top back to their start values; the screen and grid go away once
// nothing else holds them.
void ResetSudokuForTests() {
  SudokuDigitSet = 0;
  SudokuDigitImages = {};
  SudokuTileImage = nullptr;
  TheSudokuScreen = nullptr;
  SudokuGameObject = nullptr;
}
