// The battleships screen, its game object, captions and fleet lists, and the start window with
// its ships arranger.
#include "game/minigames/battleships/BattleshipsScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/screens/MenuHelpers.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Runs the battleships screen over a rules model that holds the boards, ships and balls; the code
// here only feeds it input, draws it and plays its sounds. Set-up finds the scene objects, loads
// the shared pictures and publishes the game object through CurrentBattleshipsGame, which the
// fleet lists and the ships arranger read. The screen's first update lays the player's fleet and
// opens the start window, where the arranger edits that same model. The play button then prepares
// the computer's side, and from there each game update passes the pointer to the model and hands a
// win or loss back to the screen.
TBattleshipsGamePtr CurrentBattleshipsGame;
std::shared_ptr<TShipsArranger> CurrentShipsArranger;
std::shared_ptr<TMini_Battleships> TheBattleshipsScreen;
std::shared_ptr<TPopUp_Battleships> BattleshipsSetupScreen;
float PickedAlpha = 0;
TAppImagePtr BattleshipTileImage, HitMarkImage, TargetImage, CannonImage, CannonBallImage;
std::array<TAppImagePtr, 4> ShipImages;

namespace {

constexpr float kTile = BattleshipTileSize;
constexpr float kHalf = kTile / 2;
// The end that PickedAlpha is moving towards, 0 or 1; TShipsArranger::OnUpdate flips it on
// arrival.
float pickedTarget = 1;

// Moves value towards target and stops exactly on it: 0.98 towards 1 by 0.05 gives min(1, 1.03) =
// 1. The pulse in TShipsArranger::OnUpdate compares for equality and would never turn round if a
// step could overshoot.
float Toward(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

// Colour, alpha, blend, rotation and scale stay set between draw calls, so the drawing methods
// call this to start from known values and to leave none of their own behind.
void ResetDraw() {
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
}

// A ship's picture with its first part's cell corner at (x, y): a vertical ship unrotated, a
// horizontal one turned a quarter to the left from one cell lower.
void DrawShipPicture(const TBattleship& s, float x, float y, float scale) {
  // Sizes 1 to 4 give pictures 0 to 3; the clamp keeps another size from indexing outside the
  // array.
  const TAppImagePtr& image = ShipImages[std::clamp(s.n(), 0, 3)];
  plat::SetScale(scale, scale);
  if (s.Rot == 0) {
    plat::SetRotation(-90);
    // After the quarter turn the picture's width runs upwards from the drawing point, so the point
    // goes to the cell's lower edge: at scale 1 a ship with y = 100 is drawn from 142 and fills
    // 100 to 142.
    DrawAppImage(image, x, y + kTile * scale);
  } else {
    plat::SetRotation(0);
    DrawAppImage(image, x, y);
  }
  plat::SetRotation(0);
}

bool CheatKeyDown(int key) { return CheatsEnabled && plat::KeyDown(key); }

}  // namespace

// Captions ------------------------------------------------------------------------------------

void TBattleshipsCaption::OnPrepare() { Show = dShow = 0; }

void TBattleshipsCaption::CalculateShow() {
  // A full change takes 25 units of FrameDelta (1 / 0.04). It advances from OnDraw, so a caption
  // that isn't drawn stands still.
  Show = Toward(Show, dShow, 0.04f * FrameDelta);
  // A pop with a little overshoot.
  TFR.sx = BezierCubicF(0, 1, 1, 2, Show);
  TFR.sy = BezierCubicF(0, 1, 1, 1.5f, Show);
}

void TBattleshipsCaption::OnDraw() { CalculateShow(); }

// Game object ---------------------------------------------------------------------------------

void TBattleshipsGame::OnRegisterFields() { RegisterField("DistanceBetween"); }

// Gives the model whole-pixel screen coordinates: the parent's position plus this object's own
// offset, or the offset alone without a parent. It runs before either board is made, so the model
// has the current position and gap by then.
void TBattleshipsGame::Place() {
  const float px = Parent ? Parent->x : 0, py = Parent ? Parent->y : 0;
  Model.SetPlacement(static_cast<int>(px + Dim.x), static_cast<int>(py + Dim.y), DistanceBetween);
}

void TBattleshipsGame::ClearGame() { Model.Reset(); }

void TBattleshipsGame::OnFree() { ClearGame(); }

void TBattleshipsGame::InitPlayerField() {
  Place();
  Model.InitPlayerField();
}

void TBattleshipsGame::PrepareGame() {
  Place();
  Model.PrepareGame();
}

// The model only queues sounds during its update; taking the list here hands them over to be
// played.
void TBattleshipsGame::PlaySounds() {
  for (const TBattleshipsSound s : Model.TakeSounds()) {
    switch (s) {
      case TBattleshipsSound::FireCannon:
        GameSounds::FireCannon();
        break;
      case TBattleshipsSound::BallInToWater:
        GameSounds::BallInToWater();
        break;
      case TBattleshipsSound::ShipHit:
        GameSounds::ShipHit();
        break;
      case TBattleshipsSound::ShipDestroyed:
        GameSounds::ShipDestroyed();
        break;
      case TBattleshipsSound::Wrong:
        GameSounds::Wrong();
        break;
    }
  }
}

void TBattleshipsGame::OnUpdate() {
  auto* screen = dynamic_cast<TMini_Battleships*>(GetRootScreen());
  if (Model.IsGameEnabled()) {
    const bool player = Model.IsPlayerMove();
    // Index 1 is the player's caption and 0 the computer's, as in the side constants. They are set
    // before the model's update, so a change of turn shows on the next frame, and they keep their
    // state while the game is off.
    if (PlayerCaption[1]) player ? PlayerCaption[1]->ShowCap() : PlayerCaption[1]->HideCap();
    if (PlayerCaption[0]) player ? PlayerCaption[0]->HideCap() : PlayerCaption[0]->ShowCap();
  }
  const TMiniGameEvent e = Model.Update({Mouse::X, Mouse::Y, Mouse::Hit1 != 0});
  PlaySounds();
  if (screen && screen->MovesLabel) screen->MovesLabel->SetText(std::to_string(Model.MovesLeft()));
  // Without the battleships screen as root the model still runs and its sounds play, but the
  // outcome goes nowhere.
  if (!screen) return;
  if (e == TMiniGameEvent::Won) {
    screen->Win();
  } else if (e == TMiniGameEvent::Lost) {
    screen->Lose();
  }
}

void TBattleshipsGame::DrawField(const TBattleshipField& f) {
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(Alpha);
  // Tiles carry their own row and column, so the order of the list doesn't matter: row 2, column 3
  // lies 126 right and 84 down from the board's corner.
  for (const TBattleshipTile& t : f.Tiles)
    DrawAppImage(BattleshipTileImage, static_cast<float>(f.x) + t.c * kTile, static_cast<float>(f.y) + t.r * kTile);
}

void TBattleshipsGame::DrawShip(int i) {
  const TBattleship& s = Model.Ships()[i];
  if (!s.Placed) return;
  const TBattleshipField& f = Model.Field(s.Side);
  // A computer ship stays hidden until it is sunk, unless cheats are on and D is held down.
  if (s.Side == BattleshipComputer && !s.isDestroyed && !CheatKeyDown('D')) return;
  const float x0 = static_cast<float>(f.x) + s.c * kTile, y0 = static_cast<float>(f.y) + s.r * kTile;
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(Alpha);
  DrawShipPicture(s, x0, y0, 1);
  plat::SetScale(1, 1);
  const bool current = i == Model.CurrShip();
  for (int k = 0; k < s.Size; ++k) {
    const TBattleshipCell p = s.Part(k);
    const TBattleshipTile* t = f.At(p.r, p.c);
    // A hit part has lost its gun, so no cannon is drawn on it.
    if (!t || t->isHit) continue;
    const float cx = static_cast<float>(f.x) + p.c * kTile + kHalf, cy = static_cast<float>(f.y) + p.r * kTile + kHalf;
    // The cannon picture points up at 0 degrees, so at rest the player's guns (-90) face left and
    // the computer's (90) face right, each towards the other board.
    float angle = s.Side == BattleshipPlayer ? -90.0f : 90.0f;
    plat::SetColor(255, 255, 255);
    if (current && k < Model.MovesLeft()) {
      // atan2 gives 0 for a pointer straight to the right, where the picture needs 90, hence the
      // quarter turn added to the result.
      angle = std::atan2(static_cast<float>(Mouse::Y) - cy, static_cast<float>(Mouse::X) - cx) * 180.0f /
                  std::numbers::pi_v<float> +
              90.0f;
      if (k == Model.MovesLeft() - 1) plat::SetColor(255, 90, 90);
    }
    plat::SetRotation(angle);
    DrawAppImage(CannonImage, cx, cy);
    plat::SetRotation(0);
  }
}

void TBattleshipsGame::DrawHits(TBattleshipField& f) {
  for (const TBattleshipTile& t : f.Tiles) {
    if (!t.isHit) continue;
    const float x0 = static_cast<float>(f.x) + t.c * kTile, y0 = static_cast<float>(f.y) + t.r * kTile;
    // Only cells with a ship get the red wash; misses and the ring around a sunk ship get just the
    // mark.
    if (t.Ship >= 0) {
      plat::SetColor(200, 40, 50);
      plat::SetAlpha(0.4f * t.HitAlpha * Alpha);
      plat::DrawRect(x0, y0, kTile, kTile);
    }
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(t.HitAlpha * Alpha);
    // The mark turns from -30 degrees to level as it fades in, fast at first: at HitAlpha 0.5 the
    // sine is about 0.71 and the angle about -8.8.
    plat::SetRotation(-30.0f + 30.0f * std::sin(std::numbers::pi_v<float> / 2 * t.HitAlpha));
    DrawAppImage(HitMarkImage, x0 + kHalf, y0 + kHalf);
    plat::SetRotation(0);
  }
}

// The order of drawing sets what covers what: boards, ships, balls, hit marks, then the target
// frame on top.
void TBattleshipsGame::OnDraw() {
  ResetDraw();
  for (int side = 0; side < 2; ++side) DrawField(Model.Field(side));
  for (int i = 0; i < static_cast<int>(Model.Ships().size()); ++i) DrawShip(i);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(Alpha);
  for (const TCannonBall& b : Model.CannonBalls()) {
    // A ball still waiting out its launch delay is in the list but not yet in the air.
    if (!b.isStarted) continue;
    plat::SetScale(b.Scale, b.Scale);
    plat::SetRotation(b.Rotation);
    DrawAppImage(CannonBallImage, b.x, b.y);
  }
  // The last ball leaves its scale and rotation set, and DrawHits sets no scale of its own, so the
  // marks would come out in the ball's size without this.
  ResetDraw();
  for (int side = 0; side < 2; ++side) DrawHits(Model.Field(side));
  TBattleshipCell cell;
  if (Model.CurrTile(cell)) {
    const TBattleshipField& f = Model.Field(BattleshipComputer);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(Alpha);
    DrawAppImage(TargetImage, static_cast<float>(f.x) + cell.c * kTile, static_cast<float>(f.y) + cell.r * kTile);
  }
  ResetDraw();
}

// Fleet lists ---------------------------------------------------------------------------------

void TBattleshipsDisplayer::DrawShip(const TBattleship& ship, float dx, float dy, float scale) {
  const TAppImagePtr& image = ShipImages[std::clamp(ship.n(), 0, 3)];
  plat::SetScale(scale, scale);
  // The lists show every ship lying flat, whatever its direction on the board.
  plat::SetRotation(-90);
  // The first pass is a black, part-transparent copy two pixels down and right, which serves as a
  // shadow.
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(0.7f * Alpha);
  DrawAppImage(image, dx + 2, dy + 2);
  if (ship.isDestroyed)
    plat::SetColor(230, 60, 60);
  else
    plat::SetColor(255, 255, 255);
  plat::SetAlpha(Alpha);
  DrawAppImage(image, dx, dy);
}

void TBattleshipsDisplayer::OnDraw() {
  if (!CurrentBattleshipsGame) return;
  // The offsets start again each frame and grow by 20 per ship of that side, so a side's third
  // ship is drawn 40 below the object. Unplaced ships are listed too.
  PlayerY = EnemyY = 0;
  for (const TBattleship& s : CurrentBattleshipsGame->Model.Ships()) {
    if (s.Side == BattleshipPlayer) {
      DrawShip(s, x + 128, y + static_cast<float>(PlayerY), 0.4f);
      PlayerY += 20;
    } else {
      DrawShip(s, x - 128, y + static_cast<float>(EnemyY), 0.4f);
      EnemyY += 20;
    }
  }
  ResetDraw();
}

// Screen --------------------------------------------------------------------------------------

void TMini_Battleships::OnSetup() {
  OnSetupGameBase();
  Game = FindGameObjectAs<TBattleshipsGame>(*this, "Game");
  if (Game)
    Game->PlayerCaption = {FindGameObjectAs<TBattleshipsCaption>(*this, "Player0"), FindGameObjectAs<TBattleshipsCaption>(*this, "Player1")};
  Displayer = FindGameObjectAs<TBattleshipsDisplayer>(*this, "ShipsDisplayer");
  MovesLabel = FindGameObjectAs<TUILabel>(*this, "MovesLeft");
  CurrentBattleshipsGame = Game;
  const std::string url = GetUrl();
  BattleshipTileImage = LoadAppImage(url + "Tile.png");
  HitMarkImage = LoadAppImage(url + "HitMark.png");
  // The mark, cannon and ball are turned about their middle and drawn at a centre point. Tile,
  // target and ship pictures keep their corner, since they are placed by a cell's corner.
  MidHandleAppImage(HitMarkImage);
  TargetImage = LoadAppImage(url + "Target.png");
  CannonImage = LoadAppImage(url + "Cannon.png");
  MidHandleAppImage(CannonImage);
  CannonBallImage = LoadAppImage(url + "Ball.png");
  MidHandleAppImage(CannonBallImage);
  for (int i = 0; i < 4; ++i) ShipImages[i] = LoadAppImage(url + "Ship_" + std::to_string(i) + ".png");
}

void TMini_Battleships::OnPrepare() {
  if (MovesLabel) MovesLabel->SetText("0");
  GameSounds::PlayBonusLevelMusic();
  if (Game) Game->ClearGame();
  PrepareTime();
  // Makes the next OnUpdate lay a new fleet and open the start window again.
  isGameStarted = 0;
  SeedMiniGameBoard();
}

// The first call after OnPrepare only sets the game up; UpdateGameBase runs from the following
// call on.
void TMini_Battleships::OnUpdate() {
  if (!Game) return;
  if (!isGameStarted) {
    Game->InitPlayerField();
    // Set before the window opens, so later frames don't lay the player's fleet afresh over what
    // was arranged there.
    isGameStarted = 1;
    if (BattleshipsSetupScreen) {
      ShowPopUp(BattleshipsSetupScreen);
    } else {
      // With no start window the game begins at once with the random fleet.
      Game->PrepareGame();
    }
    return;
  }
  UpdateGameBase();
}

void TMini_Battleships::Interface() {
  InterfaceGameBase([this] { RestartGame(); });
  if (!CheatsEnabled || !Game) return;
  // The keys set the outcome in the model instead of calling Win or Lose, which
  // TBattleshipsGame::OnUpdate does when the model reports it.
  if (plat::KeyHit('W')) Game->Model.EndGame(TMiniGameEvent::Won);
  if (plat::KeyHit('L')) Game->Model.EndGame(TMiniGameEvent::Lost);
}

void TMini_Battleships::Win() { ShowWin(GetTxt(8)); }

void TMini_Battleships::Lose() { ShowLose(GetTxt(9)); }

// Restarts by changing to this same screen again, not by resetting the model here.
void TMini_Battleships::RestartGame() {
  if (TheBattleshipsScreen) ChangeGameScreen(TheBattleshipsScreen);
}

// Ships arranger ------------------------------------------------------------------------------

TShipsArrangement* TShipsArranger::Arrangement() {
  // The arrangement is built over one game's model, so it is made anew when the current game
  // object changes and kept otherwise. With no game the result is null, which callers must check.
  if (game_ != CurrentBattleshipsGame) {
    game_ = CurrentBattleshipsGame;
    arrangement_ = game_ ? std::make_unique<TShipsArrangement>(game_->Model) : nullptr;
  }
  return arrangement_.get();
}

void TShipsArranger::OnPrepare() {
  if (TShipsArrangement* a = Arrangement()) a->Prepare();
}

bool TShipsArranger::GetHoverTile(int& r, int& c) const {
  if (!game_) return false;
  // The floor rounds a fractional position the same way on both sides of zero: -0.5 becomes -1,
  // where a plain cast would give 0. This reads game_ without refreshing it, so Arrangement() has
  // to be called first, as OnUpdate does.
  return game_->Model.Field(BattleshipPlayer)
      .CellAt(Mouse::X - static_cast<int>(std::floor(x)), Mouse::Y - static_cast<int>(std::floor(y)), r, c);
}

void TShipsArranger::OnUpdate() {
  // Turns the pulse round at either end; one way takes 20 units of FrameDelta. It stands ahead of
  // the early returns, so it keeps going while the window moves.
  if (PickedAlpha == pickedTarget) pickedTarget = 1 - pickedTarget;
  PickedAlpha = Toward(PickedAlpha, pickedTarget, 0.05f * FrameDelta);
  TShipsArrangement* a = Arrangement();
  if (!a) return;
  // No input while the window comes in or goes out.
  if (auto* popup = dynamic_cast<TPopUp*>(GetRootScreen()); popup && popup->isPopUpAnimating()) return;
  TArrangerInput in;
  in.onCell = GetHoverTile(in.r, in.c);
  // The left button is passed as held down, since a drag lasts over many frames; the right button
  // and the space key are passed as single hits.
  in.down1 = Mouse::Down1 != 0;
  in.hit2 = Mouse::Hit2 != 0;
  in.space = plat::KeyHit(plat::Key::Space) != 0;
  a->Update(in);
  // One sound is played for each refused action counted since the last call.
  for (int n = a->TakeWrongSounds(); n > 0; --n) GameSounds::Wrong();
}

void TShipsArranger::SwitchDir() {
  if (TShipsArrangement* a = Arrangement()) {
    a->SwitchDir();
    // The window's rotate button comes here outside OnUpdate, so the count is emptied at once to
    // let the sound follow the click.
    for (int n = a->TakeWrongSounds(); n > 0; --n) GameSounds::Wrong();
  }
}

void TShipsArranger::RandomizeShips() {
  if (TShipsArrangement* a = Arrangement()) a->RandomizeShips();
}

bool TShipsArranger::CanRotate() {
  const TShipsArrangement* a = Arrangement();
  return a && a->CanRotate();
}

void TShipsArranger::DrawSingleShip(const TBattleship& ship, int blend, int red, int green, int blue, float alpha) {
  plat::SetBlend(static_cast<plat::BlendMode>(blend));
  plat::SetColor(red, green, blue);
  plat::SetAlpha(alpha);
  // Row and column are read from the ship itself, not from the board, so a lifted ship that no
  // cell names can be drawn too. At scale 0.5 a ship in column 4 starts 84 pixels right of the
  // object.
  DrawShipPicture(ship, x + ship.c * kTile * ScaleX, y + ship.r * kTile * ScaleY, ScaleX);
}

void TShipsArranger::OnDraw() {
  TShipsArrangement* a = Arrangement();
  if (!a) return;
  ResetDraw();
  // game_ is set whenever Arrangement() returned non-null, so it needs no test of its own here.
  const TBattleshipField& f = game_->Model.Field(BattleshipPlayer);
  const float cell = kTile * ScaleX;
  for (const TBattleshipTile& t : f.Tiles) {
    const float cx = x + t.c * cell, cy = y + t.r * cell;
    plat::SetScale(ScaleX, ScaleX);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(Alpha);
    DrawAppImage(BattleshipTileImage, cx, cy);
    // Marks empty cells touching a ship, diagonals included. The rectangle's size already contains
    // the scale, so the drawing scale goes back to 1 for it. A lifted ship is named by no cell and
    // so has no such ring.
    if (t.Ship < 0 && f.IsNeighboringShip(t.r, t.c)) {
      // Where no other ship may go.
      plat::SetScale(1, 1);
      plat::SetColor(200, 72, 90);
      plat::SetAlpha(0.35f * Alpha);
      plat::DrawRect(cx, cy, cell, cell);
    }
  }
  const auto& ships = game_->Model.Ships();
  constexpr int kAlpha = static_cast<int>(plat::BlendMode::Alpha), kLight = static_cast<int>(plat::BlendMode::Light);
  // Placed ships come first, so that the highlight under the pointer, the held ship and the pulse
  // of the selected one lie over them.
  for (const TBattleship& s : ships)
    if (s.Side == BattleshipPlayer && s.Placed) DrawSingleShip(s, kAlpha, 255, 255, 255, Alpha);
  if (a->OverShip() >= 0) DrawSingleShip(ships[a->OverShip()], kLight, 255, 255, 255, 0.5f * Alpha);
  if (a->HoldedShip() >= 0) {
    // The held ship turns red while the arrangement says it can't stay where it is.
    if (a->IsOk())
      DrawSingleShip(ships[a->HoldedShip()], kAlpha, 255, 255, 255, Alpha);
    else
      DrawSingleShip(ships[a->HoldedShip()], kAlpha, 255, 60, 60, Alpha);
  }
  if (a->PickedShip() >= 0) DrawSingleShip(ships[a->PickedShip()], kLight, 0, 255, 255, 0.6f * PickedAlpha * Alpha);
  // The highlights may leave the light blend set, which would carry over into whatever is drawn
  // next.
  ResetDraw();
}

// Start window --------------------------------------------------------------------------------

std::string TPopUp_Battleships::GetUrl() const { return ScreensFolder + "MiniGames/" + Name + "/"; }

void TPopUp_Battleships::OnSetup() {
  Arranger = FindMenuObject<TShipsArranger>(*this, "TheField");
  CurrentShipsArranger = Arranger;
  if (Arranger) Arranger->Ships = FindGameObject("Ships");
  ButtonPlay = FindMenuObject<TUILightButton>(*this, "PlayButton");
  ButtonRandomize = FindMenuObject<TUILightButton>(*this, "RandomButton");
  ButtonRotate = FindMenuObject<TUILightButton>(*this, "RotateButton");
}

// The window opens with rotation off; OnInterface turns it on once a ship is selected.
void TPopUp_Battleships::OnPrepare() { SetMenuWidgetActive(ButtonRotate.get(), false); }

void TPopUp_Battleships::OnInterface() {
  const bool canRotate = Arranger && Arranger->CanRotate();
  // The button is switched only when its state differs, not on every frame.
  if (ButtonRotate && (ButtonRotate->isActivated != 0) != canRotate) SetMenuWidgetActive(ButtonRotate.get(), canRotate);
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  // clicked isn't null here, so a button that set-up didn't find can't match by accident.
  if (clicked == ButtonPlay) {
    GoPlay();
  } else if (clicked == ButtonRotate && Arranger) {
    Arranger->SwitchDir();
  } else if (clicked == ButtonRandomize) {
    RandomizeShips();
  }
}

void TPopUp_Battleships::RandomizeShips() {
  if (Arranger) Arranger->RandomizeShips();
}

void TPopUp_Battleships::GoPlay() {
  // A game already on is left alone, so another click on play while the window goes out doesn't
  // prepare it a second time.
  if (CurrentBattleshipsGame && !CurrentBattleshipsGame->Model.IsGameEnabled()) CurrentBattleshipsGame->PrepareGame();
  HideMe();
}

// Factories -----------------------------------------------------------------------------------

std::shared_ptr<TMini_Battleships> CreateBattleshipsScreen() {
  TheBattleshipsScreen = std::make_shared<TMini_Battleships>();
  TheBattleshipsScreen->Init(211, "Mini_Battleships");
  // The same object is shared with the general screen variable, so both names lead to one screen.
  BattleshipsScreen = TheBattleshipsScreen;
  return TheBattleshipsScreen;
}

std::shared_ptr<TPopUp_Battleships> CreateBattleshipsSetupScreen() {
  BattleshipsSetupScreen = std::make_shared<TPopUp_Battleships>();
  BattleshipsSetupScreen->Init(501, "PopUp_Battleships");
  return BattleshipsSetupScreen;
}

void RegisterBattleshipsClasses() {
  RegisterClass<TMini_Battleships, TMiniGameBase>();
  RegisterClass<TBattleshipsGame, TGameObject>().Field("DistanceBetween", &TBattleshipsGame::DistanceBetween);
  RegisterClass<TBattleshipsCaption, TGameObject>();
  RegisterClass<TBattleshipsDisplayer, TGameObject>();
  RegisterClass<TShipsArranger, TGameObject>();
  RegisterClass<TPopUp_Battleships, TPopUp>();
}

// Drops the shared objects and pictures and puts the pulse back to its starting pair, value 0
// heading for 1, so that one test doesn't affect the next.
void ResetBattleshipsForTests() {
  CurrentBattleshipsGame = nullptr;
  CurrentShipsArranger = nullptr;
  TheBattleshipsScreen = nullptr;
  BattleshipsSetupScreen = nullptr;
  PickedAlpha = 0;
  pickedTarget = 1;
  BattleshipTileImage = HitMarkImage = TargetImage = CannonImage = CannonBallImage = nullptr;
  ShipImages = {};
}
