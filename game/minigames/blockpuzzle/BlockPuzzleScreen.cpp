// The block puzzle's board object, game screen and start window.
#include "game/minigames/blockpuzzle/BlockPuzzleScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Connects the puzzle's rules to the window, the mouse and the sounds. The game screen opens the
// start window on its first frame; that window's GoPlay passes the level and goal to SetLevel,
// which starts the model and enables the board object. From then on the board object feeds the
// pointer to the model each update, plays its sounds, draws its cells and pieces, and calls the
// screen's Win or Lose. The tile images are shared by the drawing helpers and loaded in the
// screen's OnSetup.
std::shared_ptr<TPopUp_BlockPuzzles> BlockPuzzlesSetupScreen;
TBlockPuzzleGameObjectPtr BlockPuzzleGameObject;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kKeySpace = 32, kKeyEnter = 13, kKeyW = 'W', kKeyL = 'L';

struct TBlockImages {
  std::array<TAppImagePtr, BlockColours> Tile;
  TAppImagePtr BackTile, NotValid, Cover;
};
TBlockImages images;

// The handle is set to the middle because the drawing code passes cell and block centres. A
// missing image stays null, and DrawAt skips it.
TAppImagePtr LoadCentred(const std::string& name) {
  TAppImagePtr image = LoadAppImage("[BDIR]MiniGames/Mini_BlockPuzzle/" + name);
  if (image) MidHandleAppImage(image);
  return image;
}

void LoadBlockImages() {
  // File numbers start at 0 and colours at 1, so Tile0.png is colour 1.
  for (int k = 0; k < BlockColours; ++k) images.Tile[k] = LoadCentred("Tile" + std::to_string(k) + ".png");
  images.BackTile = LoadCentred("BackTile.png");
  images.NotValid = LoadCentred("notValid.png");
  images.Cover = LoadCentred("Cover.png");
}

const TAppImagePtr& ColourImage(int colour) {
  // Returned by reference for colours outside 1 to 4, so it has to outlive the call.
  static const TAppImagePtr none;
  return colour >= 1 && colour <= BlockColours ? images.Tile[colour - 1] : none;
}

// Leaves its scale and rotation set in the graphics state; OnDraw ends with ResetDrawState so they
// don't carry over to later drawing.
void DrawAt(const TAppImagePtr& image, float x, float y, float scale = 1, float rotation = 0) {
  if (!image) return;
  plat::SetScale(scale, scale);
  plat::SetRotation(rotation);
  DrawAppImage(image, x, y);
}

void ResetDrawState() {
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
}

void DrawTile(const TBlockTile& t, float x, float y) {
  // A cell outside the board leaves the background showing, while a blocked one gets its own
  // image.
  if (t.isValid == 2) return;
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  if (t.isValid == 1) {
    DrawAt(images.BackTile, x, y);
    if (t.isPut) DrawAt(ColourImage(t.isPut), x, y);
    // A vanishing block swells a little and shrinks away.
    if (t.Last) DrawAt(ColourImage(t.Last), x, y, static_cast<float>(BezierQuad(1, 0, 1.25, 1 - t.LastA)));
  } else {
    DrawAt(images.NotValid, x, y);
  }
  // A conflict repaints what is in the way in red: the block lying there, or the blocked-cell
  // image if there is none. The colour goes back to white because it would tint later images.
  if (t.MatchState == 1) {
    plat::SetColor(255, 0, 0);
    DrawAt(t.isPut ? ColourImage(t.isPut) : images.NotValid, x, y);
    plat::SetColor(255, 255, 255);
  } else if (t.MatchState > 1) {
    DrawAt(images.Cover, x, y);
  }
}

// The blocks of a piece around its centre, popping in with Scale and turning with RotationPer;
// a shadow under the piece while it is held.
void DrawPiece(const TBlockPack& p, float cx, float cy) {
  // The sine eases the motion out: at Scale 0.5 the piece is already about 0.71 of its full size.
  const float s = std::sin(kPi / 2 * p.Scale);
  // In degrees, for SetRotation; the block positions below need it in radians. Half-way through a
  // turn it is about 63.6, not 45.
  const float r = 90.0f * std::sin(kPi / 2 * p.RotationPer);
  struct TBlockAt {
    float x, y;
    int colour;
  };
  // Collected first so that the shadows are all drawn before the blocks; otherwise one block's
  // shadow could darken its neighbour.
  std::vector<TBlockAt> blocks;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!p.Colour[i][j]) continue;
      const float dx = static_cast<float>((j - 1) * BlockTileSize), dy = static_cast<float>((i - 1) * BlockTileSize);
      const float dist = std::sqrt(dx * dx + dy * dy);
      // With y pointing down, a growing angle turns clockwise, the same way as Turned. At 90
      // degrees the blocks stand where the turned grid puts them, so the switch at the end causes
      // no jump in position.
      const float angle = std::atan2(dy, dx) + r * kPi / 180.0f;
      blocks.push_back({cx + s * dist * std::cos(angle), cy + s * dist * std::sin(angle), p.Colour[i][j]});
    }
  }
  if (p.PickedA != 0) {
    plat::SetColor(0, 0, 0);
    // The shadow darkens and moves away from the piece as PickedA grows, up to 8 pixels each way.
    plat::SetAlpha(0.25f * p.PickedA);
    for (const TBlockAt& b : blocks) DrawAt(ColourImage(b.colour), b.x + 8 * p.PickedA, b.y + 8 * p.PickedA, s, r);
  }
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  for (const TBlockAt& b : blocks) DrawAt(ColourImage(b.colour), b.x, b.y, s, r);
}

// How far the blocks' middle lies from the piece's centre cell, so that a shown piece sits in
// the middle of its place whatever its shape.
void BlocksMiddle(const TBlockPack& p, float& dx, float& dy) {
  // Start values outside the grid, so the first block sets all four; maxI still at -1 means the
  // piece is empty.
  int minI = 3, maxI = -1, minJ = 3, maxJ = -1;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!p.Colour[i][j]) continue;
      minI = std::min(minI, i), maxI = std::max(maxI, i);
      minJ = std::min(minJ, j), maxJ = std::max(maxJ, j);
    }
  }
  dx = dy = 0;
  if (maxI < 0) return;
  // Blocks in columns 0 and 1 have their middle at 0.5, half a cell left of the centre column,
  // which gives -32.
  dx = (static_cast<float>(minJ + maxJ) / 2 - 1) * BlockTileSize;
  dy = (static_cast<float>(minI + maxI) / 2 - 1) * BlockTileSize;
}

void SetLabel(const std::shared_ptr<TUILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void ShowOnly(const TGameObjectPtr& object, bool shown) {
  if (!object) return;
  if (shown)
    object->Enable();
  else
    object->Disable();
}

// Null when the current screen pointer is empty or of another type, so callers test the result.
TMini_BlockPuzzle* Screen() { return dynamic_cast<TMini_BlockPuzzle*>(BlockPuzzleScreen.get()); }

}  // namespace

// Board object ------------------------------------------------------------------------------

void TBlockPuzzleGameObject::OnSetup() {
  NextPoint = FindGameObject("NextPoint");
  Model.SetShapes(LoadBlockShapes(std::string("[BDIR]") + BlockPuzzleShapesFile));
}

// Runs one frame of the game: builds the input, updates the model, plays what it queued, then
// reports the outcome to the screen.
void TBlockPuzzleGameObject::OnUpdate() {
  if (!Model.IsActivated()) return;
  const TBlockPack* held = Model.CurrBlock();
  // Worked out before Update, which may put the piece down and bring another into the hand that
  // held points to.
  const bool ready = held && held->Scale >= 1.0f && !held->isRotating;
  TBlockPuzzleInput in;
  // The model counts from the centre of cell (0, 0), which lies at this object's position.
  in.x = Mouse::X - TruncToInt(x);
  in.y = Mouse::Y - TruncToInt(y);
  in.rotate = Mouse::Hit2 || (held && held->Scale >= 1.0f && plat::KeyHit(kKeySpace));
  // A turn wins if both buttons are hit in the same frame, and the put is dropped.
  in.put = !in.rotate && Mouse::Hit1;
  const TMiniGameEvent event = Model.Update(in);
  for (const TBlockPuzzleSound s : Model.TakeSounds()) {
    switch (s) {
      case TBlockPuzzleSound::Pick:
        GameSounds::UI_Click();
        break;
      case TBlockPuzzleSound::Rotate:
        GameSounds::BLockRotate();
        break;
      case TBlockPuzzleSound::Put:
        GameSounds::PutBlock();
        break;
      case TBlockPuzzleSound::PutImpossible:
        // A click at or below the panel's top edge is not a try at the board, so it gets no
        // refusal sound.
        if (Mouse::Y < BlockPuzzlePanelY) GameSounds::PutBlockImpossible();
        break;
      case TBlockPuzzleSound::TileOk:
        GameSounds::Tile_Ok();
        break;
      case TBlockPuzzleSound::Match:
        GameSounds::Match();
        break;
    }
  }
  // The click that put (or tried to put) the piece is used up.
  if (in.put && ready) Mouse::Clear();
  if (TMini_BlockPuzzle* screen = Screen()) {
    if (event == TMiniGameEvent::Won) screen->Win();
    if (event == TMiniGameEvent::Lost) screen->Lose();
  }
}

void TBlockPuzzleGameObject::OnDraw() {
  for (int r = 0; r < BlockRows; ++r) {
    for (int c = 0; c < BlockCols; ++c) DrawTile(Model.Tile(r, c), CellX(c), CellY(r));
  }
  if (const TBlockPack* next = Model.NextBlock(); next && NextPoint) {
    float dx = 0, dy = 0;
    BlocksMiddle(*next, dx, dy);
    // Subtracting the offset puts the middle of the blocks, not the centre cell, on NextPoint.
    DrawPiece(*next, static_cast<float>(TruncToInt(NextPoint->x)) - dx,
              static_cast<float>(TruncToInt(NextPoint->y)) - dy);
  }
  const bool helpOpen = BlockPuzzleScreen && MiniTutorialScreen && BlockPuzzleScreen->isPopUp(MiniTutorialScreen);
  // The held piece is hidden while the pointer is over the panel or the help window is open; the
  // model still keeps it in hand.
  if (const TBlockPack* held = Model.CurrBlock(); held && Mouse::Y <= BlockPuzzlePanelY && !helpOpen) {
    DrawPiece(*held, x + static_cast<float>(held->x), y + static_cast<float>(held->y));
  }
  ResetDrawState();
}

// Game screen -------------------------------------------------------------------------------

void TMini_BlockPuzzle::OnSetup() {
  OnSetupGameBase();
  Game = FindGameObjectAs<TBlockPuzzleGameObject>(*this, "Game");
  TimeLabel = FindGameObjectAs<TUILabel>(*this, "Label_Time");
  for (int k = 0; k < BlockColours; ++k) {
    ResLabel[k] = FindGameObjectAs<TUILabel>(*this, "Collect" + std::to_string(k) + "_Label");
    ResPoint[k] = FindGameObject("Collect" + std::to_string(k));
  }
  LoadBlockImages();
  Particles = FindGameObjectAs<TParticleSystemEmitter>(*this, "Particles");
  BlockPuzzleGameObject = Game;
  // The boards are loaded here, while the board object loads the shapes in its own OnSetup.
  if (Game) Game->Model.SetLevels(LoadBlockLevels(std::string("[BDIR]") + BlockPuzzleLevelsFile));
}

void TMini_BlockPuzzle::OnPrepare() {
  if (Game) {
    Game->Model.Clear();
    // The board stays disabled until SetLevel enables it, so no game runs behind the start window.
    Game->Disable();
  }
  PrepareTime();
  for (const auto& label : ResLabel) SetLabel(label, "0");
  SetLabel(TimeLabel, GetTimeString());
  GameSounds::PlayBonusLevelMusic();
  // Makes the next OnUpdate open the start window.
  isGameStarted = 0;
}

void TMini_BlockPuzzle::OnUpdate() {
  // The first frame after OnPrepare just opens the start window; the normal update begins with the
  // next one.
  if (!isGameStarted) {
    PrepareTime();
    SetLabel(TimeLabel, GetTimeString());
    if (BlockPuzzlesSetupScreen) ShowPopUp(BlockPuzzlesSetupScreen);
    isGameStarted = 1;
    return;
  }
  UpdateGameBase();
  SetLabel(TimeLabel, GetTimeString());
  if (Game) {
    for (int k = 0; k < BlockColours; ++k) SetLabel(ResLabel[k], std::to_string(Game->Model.Resource()[k]));
  }
}

void TMini_BlockPuzzle::Interface() {
  InterfaceGameBase(RestartGame);
  // The two keys that decide the game work only with cheats on and while a game is running, so
  // they cannot report an outcome twice.
  if (!CheatsEnabled || !Game || !Game->Model.IsActivated()) return;
  if (plat::KeyHit(kKeyW)) {
    Win();
  } else if (plat::KeyHit(kKeyL)) {
    Lose();
  }
}

void TMini_BlockPuzzle::SetLevel(int level, int goalOption) {
  Level = level;
  if (!Game) return;
  // Comes before StartLevel, which already draws the first two pieces at random.
  SeedMiniGameBoard();
  Game->Model.StartLevel(level, goalOption);
  Game->Enable();
}

void TMini_BlockPuzzle::Win() {
  // Stopped first, because the cheat key also gets here with the game still running; the board
  // object then does nothing in later updates.
  if (Game) Game->Model.Stop();
  ShowWin(GetTxt(4));
}

void TMini_BlockPuzzle::Lose() {
  if (Game) Game->Model.Stop();
  ShowLose(GetTxt(5));
}

void TMini_BlockPuzzle::RestartGame() { ChangeGameScreen(BlockPuzzleScreen); }

// Start window ------------------------------------------------------------------------------

void TPopUp_BlockPuzzles::OnSetup() {
  ButtonOk = FindGameObjectAs<TUILightButton>(*this, "Button_Ok");
  for (int i = 0; i < 3; ++i) {
    CollectOption[i] = FindGameObjectAs<TUILightButton>(*this, "Collect" + std::to_string(i));
    CollectPicked[i] = FindGameObject("PickedCollect" + std::to_string(i));
  }
  for (int n = 0; n < BlockPuzzleLevels; ++n) {
    Level[n] = FindGameObjectAs<TUILightButton>(*this, "Level-" + std::to_string(n + 1));
    // Searched inside the level's own button, since the marks of all the levels share the name
    // "Picked".
    LevelPicked[n] = Level[n] ? Level[n]->FindGameObject("Picked") : nullptr;
  }
}

// Each opening starts again from the first goal option and the first level.
void TPopUp_BlockPuzzles::OnPrepare() {
  CurrOption = 0;
  CurrLevel = 0;
  UpdateOptions();
  UpdateLevels();
}

// OnInterface changes just the two indexes; the marks follow from here, one shown in each group.
void TPopUp_BlockPuzzles::OnUpdate() {
  UpdateOptions();
  UpdateLevels();
}

void TPopUp_BlockPuzzles::UpdateOptions() {
  for (int i = 0; i < 3; ++i) ShowOnly(CollectPicked[i], i == CurrOption);
}

void TPopUp_BlockPuzzles::UpdateLevels() {
  for (int n = 0; n < BlockPuzzleLevels; ++n) ShowOnly(LevelPicked[n], n == CurrLevel);
}

// Takes a level from 1 and stores an index from 0; 0 becomes index 0 and 9 becomes index 7.
void TPopUp_BlockPuzzles::SelectLevel(int level) { CurrLevel = std::clamp(level, 1, BlockPuzzleLevels) - 1; }

void TPopUp_BlockPuzzles::OnInterface() {
  // Enter does the same as the Ok button and is handled before clicks, so the window is not closed
  // twice in one frame.
  if (plat::KeyHit(kKeyEnter)) {
    GoPlay();
    return;
  }
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  if (clicked == ButtonOk) {
    GoPlay();
    return;
  }
  for (int i = 0; i < 3; ++i)
    if (CollectOption[i] && clicked == CollectOption[i]) CurrOption = i;
  for (int n = 0; n < BlockPuzzleLevels; ++n)
    if (Level[n] && clicked == Level[n]) SelectLevel(n + 1);
}

// Starts the chosen game and closes the window. The window closes even when there is no game
// screen to start.
void TPopUp_BlockPuzzles::GoPlay() {
  if (TMini_BlockPuzzle* screen = Screen()) {
    // The index goes back to a level number, as StartLevel counts from 1.
    screen->SetLevel(CurrLevel + 1, CurrOption);
    screen->PrepareTime();
  }
  HideMe();
}

// Factories ---------------------------------------------------------------------------------

std::shared_ptr<TMini_BlockPuzzle> CreateBlockPuzzleScreen() {
  auto screen = std::make_shared<TMini_BlockPuzzle>();
  screen->Init(206, "Mini_BlockPuzzle");
  return screen;
}

std::shared_ptr<TPopUp_BlockPuzzles> CreateBlockPuzzlesSetupScreen() {
  // Kept in the global as well as returned, because the game screen's first update opens the
  // window through it.
  BlockPuzzlesSetupScreen = std::make_shared<TPopUp_BlockPuzzles>();
  BlockPuzzlesSetupScreen->Init(501, "PopUp_BlockPuzzles");
  return BlockPuzzlesSetupScreen;
}

void RegisterBlockPuzzleScreenClasses() {
  RegisterClass<TBlockPuzzleGameObject, TGameObject>();
  RegisterClass<TMini_BlockPuzzle, TMiniGameBase>();
  RegisterClass<TPopUp_BlockPuzzles, TMiniGameWindow>();
}

// Drops the shared pointers held at file level, images included, so that one test does not see
// another's objects. The game screen's own pointer is not touched here.
void ResetBlockPuzzleScreenForTests() {
  BlockPuzzlesSetupScreen = nullptr;
  BlockPuzzleGameObject = nullptr;
  images = {};
}
