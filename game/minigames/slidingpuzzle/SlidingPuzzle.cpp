// The sliding puzzle's screen, board and start window.
#include "game/minigames/slidingpuzzle/SlidingPuzzle.h"

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "platform/Draw.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// The same object as PuzzleScreen, kept under its own type so that the board can call Win without
// a cast.
std::shared_ptr<TMini_Puzzle> ThePuzzleScreen;
std::shared_ptr<TPopUp_Puzzle> PuzzleSetupScreen;
// Set in TMini_Puzzle::OnSetup; the start window reaches the board through it.
std::shared_ptr<TPuzzleGame> PuzzleGameObject;

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeySpace = 32;
constexpr int kKeyW = 87;
constexpr int kWinTextLine = 4;

// Labels missing from the scene are skipped, so callers need no test of their own.
void SetLabel(const std::shared_ptr<TUILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// Board ---------------------------------------------------------------------------------------

void TPuzzleGame::Clear() {
  // With no pieces and no picture, OnDraw shows nothing until the next SetLevel.
  Model.Clear();
  Picture = nullptr;
}

void TPuzzleGame::SetLevel(const plat::ImagePtr& picture) {
  // The old game goes first, so a null picture leaves an empty board rather than the previous one.
  // Don't pass the board's own Picture: the parameter is a reference and would be null after this
  // call.
  Clear();
  if (!picture) return;
  Picture = picture;
  Model.SetLevel();
}

int TPuzzleGame::CellX(int c) const { return TruncToInt(x) + c * PuzzlePieceWidth; }
int TPuzzleGame::CellY(int r) const { return TruncToInt(y) + r * PuzzlePieceHeight; }

// Emptying the model is enough to stop the drawing, since OnDraw tests the pieces before the
// picture.
void TPuzzleGame::OnPrepare() { Model.Clear(); }

void TPuzzleGame::OnUpdate() {
  int r = -1, c = -1;
  // CellX(0) and CellY(0) are the board's top-left corner. Outside the board both indices become
  // -1, which ends the hover and blocks the click below.
  if (!TSlidingPuzzleModel::CellAt(Mouse::X - CellX(0), Mouse::Y - CellY(0), r, c)) r = c = -1;
  Model.SetHover(r, c);
  // The order of the tests matters: Click is reached only in a running game with the mouse on a
  // cell, and the sound plays only when Click reports success.
  if (Model.IsGameActive() && r >= 0 && Mouse::Hit1 && Model.Click(r, c)) GameSounds::MovePuzzle();
  if (Model.IsGameActive() && CheatsEnabled && plat::KeyHit(kKeyW)) CheatWin();
  // Update must stay on the left of the && so that it runs every frame, even without a screen to
  // receive the win.
  if (Model.Update() == TMiniGameEvent::Won && ThePuzzleScreen) ThePuzzleScreen->Win();
}

void TPuzzleGame::OnDraw() {
  // The drawing below dereferences Picture, so both tests are needed.
  if (Model.Pieces().empty() || !Picture) return;
  DrawTiles();
  for (const TPuzzlePiece& piece : Model.Pieces()) DrawPiece(piece);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
}

void TPuzzleGame::DrawTiles() {
  // The whole picture dimmed under the pieces; after the win the hole fills in.
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  for (int r = 0; r < PuzzleRows; ++r)
    for (int c = 0; c < PuzzleCols; ++c) {
      // Cells with a piece keep the dim 64. The hole brightens with WinFade: at 0.5 its grey is 64
      // + 96 = 160.
      const int grey = Model.PieceAt(r, c) < 0 ? 64 + TruncToInt(192 * Model.WinFade) : 64;
      plat::SetColor(grey, grey, grey);
      // Source and target use the same cell, so the hole reveals exactly the part of the picture
      // that belongs there.
      plat::DrawSubImageRect(*Picture, static_cast<float>(CellX(c)), static_cast<float>(CellY(r)), PuzzlePieceWidth,
                             PuzzlePieceHeight, static_cast<float>(c * PuzzlePieceWidth),
                             static_cast<float>(r * PuzzlePieceHeight), PuzzlePieceWidth, PuzzlePieceHeight);
    }
}

void TPuzzleGame::DrawPiece(const TPuzzlePiece& p) {
  // adx and ady shift the piece from its cell in pixels, cut to whole ones so that the one-pixel
  // edge lines below stay aligned with the picture.
  const float px = static_cast<float>(CellX(p.c) + TruncToInt(p.adx));
  const float py = static_cast<float>(CellY(p.r) + TruncToInt(p.ady));
  const float w = PuzzlePieceWidth, h = PuzzlePieceHeight;
  // Draws the piece with whatever colour, blend and alpha are current; the glows below are the
  // same picture laid over itself.
  auto picture = [&] {
    plat::DrawSubImageRect(*Picture, px, py, w, h, static_cast<float>(p.SrcX()), static_cast<float>(p.SrcY()), w, h);
  };
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(1);
  picture();
  if (p.Active != 0) {
    // Pieces next to the hole glow.
    plat::SetBlend(plat::BlendMode::Light);
    plat::SetAlpha(p.Active);
    picture();
    // The edge lines that follow need normal blending, as the black ones would not darken anything
    // under an additive light.
    plat::SetBlend(plat::BlendMode::Alpha);
  }
  if (p.Lines != 0) {
    // A raised edge: light on top and left, dark on the right and bottom. The strips stop one
    // pixel short of the corners, so no translucent pixel is painted twice; the grey dots fill the
    // corners.
    plat::SetAlpha(0.5f * p.Lines);
    plat::SetColor(255, 255, 255);
    plat::DrawRect(px + 1, py, w - 2, 1);
    plat::DrawRect(px, py + 1, 1, h - 2);
    plat::SetColor(0, 0, 0);
    plat::DrawRect(px + w - 1, py + 1, 1, h - 2);
    plat::DrawRect(px + 1, py + h - 1, w - 2, 1);
    plat::SetColor(125, 125, 125);
    for (const auto& [cx, cy] : {std::pair{0.0f, 0.0f}, {w - 1, 0.0f}, {w - 1, h - 1}, {0.0f, h - 1}})
      plat::DrawRect(px + cx, py + cy, 1, 1);
  }
  if (p.Hover != 0) {
    // The edge lines may have left the colour grey, which would dim this glow.
    plat::SetColor(255, 255, 255);
    plat::SetBlend(plat::BlendMode::Light);
    plat::SetAlpha(p.Hover * 0.35f);
    picture();
    plat::SetBlend(plat::BlendMode::Alpha);
  }
}

// Screen --------------------------------------------------------------------------------------

void TMini_Puzzle::OnSetup() {
  OnSetupGameBase();
  Game = FindGameObjectAs<TPuzzleGame>(*this, "Game");
  TimeLabel = FindGameObjectAs<TUILabel>(*this, "Label_Time");
  MovesLabel = FindGameObjectAs<TUILabel>(*this, "Label_Moves");
  PuzzleGameObject = Game;
  // The error is only reported; the methods below test Game, so the screen keeps running without a
  // board.
  if (!Game) ReportError("Mini_Puzzle: the scene has no board \"Game\"");
}

void TMini_Puzzle::OnPrepare() {
  if (Game) Game->Clear();
  // Makes the next OnUpdate open the start window, so every preparation asks for a picture again.
  isGameStarted = 0;
  PrepareTime();
  SetLabel(TimeLabel, GetTimeString());
  SetLabel(MovesLabel, "0");
}

void TMini_Puzzle::OnUpdate() {
  if (!isGameStarted) {
    // Set before the window opens, so it is requested once per preparation. The return leaves the
    // clock and labels alone in this frame.
    isGameStarted = 1;
    if (PuzzleSetupScreen) ShowPopUp(PuzzleSetupScreen);
    return;
  }
  UpdateGameBase();
  SetLabel(TimeLabel, GetTimeString());
  SetLabel(MovesLabel, std::to_string(Game ? Game->MovesDone() : 0));
}

void TMini_Puzzle::Interface() { InterfaceGameBase(RestartGame); }

// Called by the board when its model reports Won.
void TMini_Puzzle::Win() { ShowWin(GetTxt(kWinTextLine)); }

// Static, so that Interface can pass it on as a plain function.
void TMini_Puzzle::RestartGame() { ChangeGameScreen(PuzzleScreen); }

// Start window ----------------------------------------------------------------------------------

void TPuzzleImagePicker::LoadCurrImage() {
  std::vector<bool> loaded(PuzzleImageCount);
  for (int i = 0; i < PuzzleImageCount; ++i) {
    // Pictures already loaded are kept; only empty slots are tried, so one that failed gets
    // another attempt at the next preparation.
    if (!Pictures[i]) {
      const std::string path = BaseFolder + PuzzleImagePath(i);
      Pictures[i] = plat::LoadImage(path, plat::IMAGE_FILTERED);
      // The board cuts its cells from the picture unscaled, so a smaller one could not fill the
      // last row or column. Larger ones are accepted.
      if (Pictures[i] && (Pictures[i]->Width() < PuzzleCols * PuzzlePieceWidth ||
                          Pictures[i]->Height() < PuzzleRows * PuzzlePieceHeight)) {
        ReportError("Sliding puzzle: the picture '" + path + "' is smaller than 1024 x 768 and is left out");
        Pictures[i] = nullptr;
      } else if (!Pictures[i]) {
        // Reached only when the load itself failed; a picture rejected for its size has already
        // been reported above.
        ReportError("Sliding puzzle: the picture '" + path + "' can't be loaded and is left out");
      }
      // OnDraw places the preview by its centre, and scaling and rotation then work around that
      // point.
      if (Pictures[i]) Pictures[i]->MidHandle();
    }
    loaded[i] = Pictures[i] != nullptr;
  }
  // The flags share their index with Pictures. UseChoice has to come after this, because it reads
  // the updated choice.
  Choice.SetLoaded(loaded);
  UseChoice();
}

// CurrInd and CurrImg only mirror Choice, so this must follow every change to it. Without a usable
// picture CurrImg is null and Pictures is not indexed.
void TPuzzleImagePicker::UseChoice() {
  CurrInd = Choice.Current();
  CurrImg = Choice.HasPicture() ? Pictures[CurrInd] : nullptr;
}

void TPuzzleImagePicker::PickPrev() {
  Choice.Prev();
  UseChoice();
}

void TPuzzleImagePicker::PickNext() {
  Choice.Next();
  UseChoice();
}

void TPuzzleImagePicker::OnPrepare() { LoadCurrImage(); }

void TPuzzleImagePicker::OnDraw() {
  if (!CurrImg) return;
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(Alpha);
  plat::SetRotation(Rotation);
  // PictureScale multiplies the object's own scale: 0.5 with a ScaleX of 0.8 draws at 0.4 of the
  // picture's width.
  plat::SetScale(ScaleX * PictureScale, ScaleY * PictureScale);
  plat::DrawImage(*CurrImg, x, y);
  // Scale, rotation and alpha are shared drawing state and would otherwise carry over to whatever
  // is drawn next.
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetAlpha(1);
}

void TPopUp_Puzzle::OnSetup() {
  PuzzlePicker = FindGameObjectAs<TPuzzleImagePicker>(*this, "Picker");
  PrevButton = FindGameObjectAs<TUILightButton>(*this, "Prev");
  NextButton = FindGameObjectAs<TUILightButton>(*this, "Next");
  PlayButton = FindGameObjectAs<TUILightButton>(*this, "Play");
  CloseButton = FindGameObjectAs<TUILightButton>(*this, "Close");
}

void TPopUp_Puzzle::GoPlay() {
  // Everything that can refuse is tested before the board changes, so a refused start leaves the
  // window open and the board as it was.
  if (!PuzzlePicker || !PuzzleGameObject) return;
  if (!PuzzlePicker->Choice.Play()) return;
  PuzzleGameObject->SetLevel(PuzzlePicker->CurrImg);
  HideMe();
}

void TPopUp_Puzzle::OnInterface() {
  if (!PuzzlePicker) return;
  const TGameObjectPtr clicked = GetClickedUI();
  // The test of clicked matters: with no click it is null and would equal the pointer of a button
  // missing from the scene. The chain performs one action per call, so a key or button higher up
  // wins over those below.
  if (plat::KeyHit(kKeyLeft) || (clicked && clicked == PrevButton)) {
    PuzzlePicker->PickPrev();
  } else if (plat::KeyHit(kKeyRight) || (clicked && clicked == NextButton)) {
    PuzzlePicker->PickNext();
  } else if (plat::KeyHit(kKeySpace) || (clicked && clicked == PlayButton)) {
    GoPlay();
  } else if (clicked && clicked == CloseButton) {
    // Leaves the game the way Menu does (also the way out when no picture loaded).
    HideMe();
    TMiniGameBase::YesBackToMenu();
  }
}

// Factories and registration ------------------------------------------------------------------

std::shared_ptr<TMini_Puzzle> CreatePuzzleScreen() {
  ThePuzzleScreen = std::make_shared<TMini_Puzzle>();
  ThePuzzleScreen->Init(217, "Mini_Puzzle");
  // Both pointers hold the same screen: RestartGame switches through PuzzleScreen, the board
  // reports its win through ThePuzzleScreen.
  PuzzleScreen = ThePuzzleScreen;
  return ThePuzzleScreen;
}

std::shared_ptr<TPopUp_Puzzle> CreatePuzzleSetupScreen() {
  // TMini_Puzzle::OnUpdate opens the window through this pointer; while it is null the game goes
  // on without asking for a picture.
  PuzzleSetupScreen = std::make_shared<TPopUp_Puzzle>();
  PuzzleSetupScreen->Init(0, "PopUp_Puzzle");
  return PuzzleSetupScreen;
}

void RegisterSlidingPuzzleClasses() {
  RegisterClass<TMini_Puzzle, TMiniGameBase>();
  RegisterClass<TPopUp_Puzzle, TMiniGameWindow>();
  RegisterClass<TPuzzleGame, TGameObject>();
  // PictureScale is registered by name as well, so the preview's size can be set from outside the
  // code.
  RegisterClass<TPuzzleImagePicker, TGameObject>().Field("PictureScale", &TPuzzleImagePicker::PictureScale);
}

void ResetSlidingPuzzleForTests() {
  ThePuzzleScreen = nullptr;
  PuzzleSetupScreen = nullptr;
  PuzzleGameObject = nullptr;
}
