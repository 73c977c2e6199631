// The battleships screen on the shipped data through the real program and the pointer: the start
// window's drags (a fitting drop, a drop beside a ship refused, a drag leaving the board), the
// right-click turn, the rotate button following the selection, random placement and Play; then a
// battle won by clicks on the enemy sea that pays once, and the developer keys.
#include <set>

#include "engine/core/assets/Sounds.h"
#include "engine/core/display/Mouse.h"
#include "game/flow/GameScreens.h"
#include "game/minigames/battleships/BattleshipsScreen.h"
#include "tests/game/screens/GameProgramFixture.h"


namespace {

class BattleshipsScreenTest : public GameProgramTest {
 protected:
  // Into the battleships screen from the chooser's slot, bought, the help offer already made.
  void EnterBattleships(int gold = 0) {
    StartToTitle(false, gold);
    CurrentProfile->MiniGamesUnlocked[3] = 1;
    CurrentProfile->MiniGamesTutorialQuestion[3] = 1;
    ASSERT_TRUE(BattleshipsScreen);
    // Open in the chooser and at the map's bonus entry.
    EXPECT_TRUE(PickMiniGamesScreen->isGameAvailable(3));
    ASSERT_TRUE(TheMapScreen && TheMapScreen->MiniGameButton[3]);
    EXPECT_EQ(TheMapScreen->MiniGameButton[3]->isGameAvailable(), 1);
    Go(BattleshipsScreen);
    Frames(40);
    ASSERT_TRUE(GetCurrScreen()->isPopUp(BattleshipsSetupScreen));
    arranger = CurrentShipsArranger;
    ASSERT_TRUE(arranger);
  }
  TBattleshipsModel& Model() { return CurrentBattleshipsGame->Model; }
  const TBattleship& Ship(int i) { return Model().Ships()[i]; }
  // The centre of cell (r, c) of the start window's sea.
  float ArrX(int c) const { return arranger->x + c * 42.0f + 21; }
  float ArrY(int r) const { return arranger->y + r * 42.0f + 21; }
  // A drag with button 1 from cell (r0, c0) to (r1, c1) of the start window's sea.
  void Drag(int r0, int c0, int r1, int c1) {
    Pointer(ArrX(c0), ArrY(r0));
    Frames(2);
    Button1(true);
    Frames(2);
    Pointer(ArrX(c1), ArrY(r1));
    Frames(2);
    Button1(false);
    Frames(2);
  }
  // Whether a ship of `size` fits with its first part on (r, c) in direction dir, ship `self`'s
  // own cells not counting.
  bool Fits(int self, int size, int dir, int r, int c) {
    const TBattleshipField& f = Model().Field(BattleshipPlayer);
    for (int k = 0; k < size; ++k) {
      const int pr = dir == 0 ? r : r + k, pc = dir == 0 ? c + k : c;
      if (!f.Valid(pr, pc)) return false;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          const TBattleshipTile* t = f.At(pr + dr, pc + dc);
          if (t && t->Ship >= 0 && t->Ship != self) return false;
        }
    }
    return true;
  }
  int PlayerShipOfSize(int size) {
    for (int i = 0; i < static_cast<int>(Model().Ships().size()); ++i)
      if (Ship(i).Side == BattleshipPlayer && Ship(i).Size == size) return i;
    return -1;
  }
  void ExpectNoTouching(int side) {
    const TBattleshipField& f = Model().Field(side);
    for (const TBattleshipTile& t : f.Tiles) {
      if (t.Ship < 0) continue;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          const TBattleshipTile* n = f.At(t.r + dr, t.c + dc);
          if (n && n->Ship >= 0) EXPECT_EQ(n->Ship, t.Ship) << t.r << "," << t.c;
        }
    }
  }
  // How many of the sounds playing now are the refusal sound.
  static int WrongSoundsPlaying() {
    const TAppSoundPtr wrong = FindGlobalSoundById(26);
    int n = 0;
    for (const TAppSoundObjPtr& s : SoundManager::PlayingSounds) n += wrong && s && s->Sound == wrong;
    return n;
  }
  std::shared_ptr<TShipsArranger> arranger;
};

TEST_F(BattleshipsScreenTest, StartWindowDragsTurnsAndPlacesTheFleetThroughThePointer) {
  EnterBattleships();
  int ships = 0;
  for (const TBattleship& s : Model().Ships()) ships += s.Side == BattleshipPlayer && s.Placed;
  EXPECT_EQ(ships, 20);
  EXPECT_FALSE(Model().IsGameEnabled());
  EXPECT_EQ(BattleshipsSetupScreen->ButtonRotate->isActivated, 0);
  Look("battleships-setup");

  // A drag to a free place moves the ship there and selects it.
  const int big = PlayerShipOfSize(4);
  ASSERT_GE(big, 0);
  const TBattleship& s = Ship(big);
  int toR = -1, toC = -1;
  for (int r = 0; r < BattleshipRows && toR < 0; ++r)
    for (int c = 0; c < BattleshipCols && toR < 0; ++c)
      if ((r != s.r || c != s.c) && Fits(big, s.Size, s.Rot, r, c)) toR = r, toC = c;
  ASSERT_GE(toR, 0);
  Drag(s.r, s.c, toR, toC);
  EXPECT_EQ(Ship(big).r, toR);
  EXPECT_EQ(Ship(big).c, toC);
  EXPECT_EQ(Model().Field(BattleshipPlayer).At(toR, toC)->Ship, big);
  EXPECT_EQ(BattleshipsSetupScreen->ButtonRotate->isActivated, 1);

  // A drop beside another ship is refused: the ship goes back where the drag began.
  const int one = PlayerShipOfSize(1);
  const int fromR = Ship(one).r, fromC = Ship(one).c;
  const TBattleshipCell beside = {Ship(big).r, Ship(big).c};
  int besideR = -1, besideC = -1;
  for (const auto& [dr, dc] : {std::pair{-1, 0}, {0, -1}, {1, -1}, {-1, -1}, {-1, 1}})
    if (besideR < 0 && Model().Field(BattleshipPlayer).Valid(beside.r + dr, beside.c + dc) &&
        Model().Field(BattleshipPlayer).At(beside.r + dr, beside.c + dc)->Ship < 0)
      besideR = beside.r + dr, besideC = beside.c + dc;
  ASSERT_GE(besideR, 0);
  EXPECT_EQ(WrongSoundsPlaying(), 0);
  Drag(fromR, fromC, besideR, besideC);
  EXPECT_EQ(WrongSoundsPlaying(), 1);
  EXPECT_EQ(Ship(one).r, fromR);
  EXPECT_EQ(Ship(one).c, fromC);
  EXPECT_EQ(Model().Field(BattleshipPlayer).At(fromR, fromC)->Ship, one);

  // A drag whose pointer leaves the sea: the ship keeps the last cell it was over.
  Pointer(ArrX(fromC), ArrY(fromR));
  Frames(2);
  Button1(true);
  Frames(2);
  Pointer(arranger->x - 200, ArrY(fromR));
  Frames(3);
  EXPECT_EQ(arranger->Arrangement()->HoldedShip(), one);
  EXPECT_EQ(Ship(one).r, fromR);
  EXPECT_EQ(Ship(one).c, fromC);
  Button1(false);
  Frames(2);
  EXPECT_EQ(arranger->Arrangement()->HoldedShip(), -1);
  EXPECT_EQ(Model().Field(BattleshipPlayer).At(fromR, fromC)->Ship, one);

  // A right click turns the ship under the pointer where there is room.
  const int rot = Ship(big).Rot;
  const bool room = Fits(big, 4, 1 - rot, Ship(big).r, Ship(big).c);
  Pointer(ArrX(Ship(big).c), ArrY(Ship(big).r));
  Frames(2);
  plat::PostInputEvent({plat::InputEvent::ButtonDown, 2});
  Frames(2);
  plat::PostInputEvent({plat::InputEvent::ButtonUp, 2});
  Frames(2);
  EXPECT_EQ(Ship(big).Rot, room ? 1 - rot : rot);
  ExpectNoTouching(BattleshipPlayer);

  // Random placement again: the whole fleet, still not touching.
  std::set<std::pair<int, int>> before;
  for (const TBattleship& b : Model().Ships()) before.insert({b.r * 100 + b.c, b.Rot});
  Click(960 + 200 + 170, 540 + 130 + 42);
  std::set<std::pair<int, int>> after;
  for (const TBattleship& b : Model().Ships()) after.insert({b.r * 100 + b.c, b.Rot});
  EXPECT_NE(before, after);
  ExpectNoTouching(BattleshipPlayer);
  for (const TBattleship& b : Model().Ships()) EXPECT_TRUE(b.Placed);

  // Play: the battle begins with the player's move and the window goes.
  Click(960 + 200 + 170, 540 + 290 + 42);
  Frames(40);
  EXPECT_FALSE(GetCurrScreen()->isPopUp(BattleshipsSetupScreen));
  EXPECT_TRUE(Model().IsGameEnabled());
  EXPECT_TRUE(Model().IsPlayerMove());
  EXPECT_EQ(Model().Ships().size(), 40u);
  ExpectNoTouching(BattleshipComputer);
  EXPECT_EQ(TheBattleshipsScreen->MovesLabel->CurrText, std::to_string(Model().MovesLeft()));
}

TEST_F(BattleshipsScreenTest, ClicksOnTheEnemySeaWinTheBattleAndTheRewardIsPaidOnce) {
  EnterBattleships(5);
  Click(960 + 200 + 170, 540 + 290 + 42);  // Play
  Frames(40);
  ASSERT_TRUE(Model().IsGameEnabled());
  std::vector<TBattleshipCell> targets;
  for (const TBattleship& s : Model().Ships())
    if (s.Side == BattleshipComputer)
      for (int k = 0; k < s.Size; ++k) targets.push_back(s.Part(k));
  const TBattleshipField& enemy = Model().Field(BattleshipComputer);
  size_t next = 0;
  bool looked = false;
  for (int step = 0; step < 4000 && !GetCurrScreen()->isPopUp(MiniSummaryScreen); ++step) {
    if (Model().IsPlayerMove() && Model().MovesLeft() > 0 && next < targets.size()) {
      const TBattleshipCell t = targets[next++];
      Click(static_cast<float>(enemy.x + t.c * 42 + 21), static_cast<float>(enemy.y + t.r * 42 + 21));
      if (next == 3) {
        Frames(12);
        if (!looked) Look("battleships-battle");
        looked = true;
      }
    } else {
      Frames(5);
    }
  }
  Frames(40);
  ASSERT_TRUE(GetCurrScreen()->isPopUp(MiniSummaryScreen));
  EXPECT_FALSE(Model().IsGameEnabled());
  EXPECT_TRUE(Model().CheckVictory(BattleshipComputer));
  EXPECT_EQ(CurrentProfile->Gold, 5 + 250);
  EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+250");
  EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "You sank the whole enemy fleet!");
  Look("battleships-win");
  Frames(100);
  EXPECT_EQ(CurrentProfile->Gold, 5 + 250);
  // Back: entered from the chooser, the game returns to the title.
  Click(960 + 64 + 48, 540 + 400 - 170 + 48);
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
  EXPECT_EQ(CurrentProfile->Gold, 5 + 250);
}

TEST_F(BattleshipsScreenTest, DeveloperKeysLoseAndShowTheEnemyFleet) {
  EnterBattleships();
  Click(960 + 200 + 170, 540 + 290 + 42);  // Play
  Frames(40);
  // Without "Cheats.txt" the keys do nothing.
  Key('L');
  Frames(5);
  EXPECT_TRUE(Model().IsGameEnabled());
  CheatsEnabled = 1;
  plat::PostInputEvent({plat::InputEvent::KeyDown, 'D'});
  Frames(3);
  Look("battleships-enemy-shown");
  plat::PostInputEvent({plat::InputEvent::KeyUp, 'D'});
  Key('L');
  Frames(40);
  EXPECT_FALSE(Model().IsGameEnabled());
  ASSERT_TRUE(GetCurrScreen()->isPopUp(MiniLoseScreen));
  EXPECT_EQ(MiniLoseScreen->Text->CurrText, "Your fleet lies at the bottom of the sea.");
  Look("battleships-lose");
  // Replay from the lose window: a new fleet and the start window again.
  Click(960 - 160 + 48, 540 + 400 - 170 + 48);
  Settle();
  Frames(40);
  EXPECT_EQ(GetCurrScreen(), BattleshipsScreen);
  EXPECT_TRUE(GetCurrScreen()->isPopUp(BattleshipsSetupScreen));
  EXPECT_EQ(Model().Ships().size(), 20u);
}

}  // namespace
