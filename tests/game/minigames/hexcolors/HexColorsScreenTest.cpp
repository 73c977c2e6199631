// The hex colours screen on the shipped data through the real program and the mouse: the region
// under the pointer lights up, a click takes it and the computer answers in the same frame; on
// fixture boards with one move left the counts decide: the win window with 150 gold, the lose
// window, or the tie's message box with no window and no reward.
#include "game/minigames/hexcolors/HexColorsScreen.h"

#include <string>
#include <vector>

#include "platform/System.h"
#include "tests/game/screens/GameProgramFixture.h"

namespace {

class HexColorsScreenTest : public GameProgramTest {
 protected:
  void TearDown() override {
    plat::SetMessageBoxHandler(nullptr);
    GameProgramTest::TearDown();
  }
  std::shared_ptr<TMini_HexColors> Screen() { return std::dynamic_pointer_cast<TMini_HexColors>(HexColorsScreen); }
  THexColorsModel& Model() { return Screen()->Game->Model; }
  bool IsOpen(const TAppPopUpPtr& popup) { return GetCurrScreen() && GetCurrScreen()->isPopUp(popup); }
  // The centre of hex (r, c) on screen.
  void HexPoint(int r, int c, float& px, float& py) {
    int x = 0, y = 0;
    THexColorsModel::HexCenter(r, c, x, y);
    px = Screen()->Game->x + static_cast<float>(x);
    py = Screen()->Game->y + static_cast<float>(y);
  }
  void Enter() {
    CurrentProfile->MiniGamesTutorialQuestion[4] = 1;
    Go(HexColorsScreen);
    ASSERT_EQ(GetCurrScreen(), HexColorsScreen);
  }
  std::string LabelText(const char* name) {
    auto label = std::dynamic_pointer_cast<TUILabel>(Screen()->FindGameObject(name));
    return label ? label->CurrText : "?";
  }
};

TEST_F(HexColorsScreenTest, HoveredRegionLightsAndAClickTakesItWhileTheComputerAnswers) {
  StartToTitle(false, 0);
  Enter();
  // Whoever began, it is the player's turn by now (the computer moves in its first frame).
  Frames(2);
  ASSERT_EQ(Model().State, HexPlayer);
  EXPECT_EQ(LabelText("Label_White"), std::to_string(Model().CountScore(HexPlayer)));
  EXPECT_EQ(LabelText("Label_Black"), std::to_string(Model().CountScore(HexComputer)));
  Look("hexcolors");
  // The player's largest move.
  int bestR = -1, bestC = -1;
  size_t best = 0;
  for (int r = 0; r < HexRows; ++r)
    for (int c = 0; c < HexCols; ++c) {
      const size_t n = Model().MarkGroup(r, c, HexPlayer).size();
      if (n > best) best = n, bestR = r, bestC = c;
    }
  ASSERT_GT(best, 0u);
  const auto region = Model().MarkGroup(bestR, bestC, HexPlayer);
  float px, py;
  HexPoint(bestR, bestC, px, py);
  Pointer(px, py);
  Frames(30);
  EXPECT_EQ(Model().HoverGroup().size(), best);
  for (const THexTile* h : region) EXPECT_GT(h->HoverA, 0.0f);
  const int white = Model().CountScore(HexPlayer), dark = Model().CountScore(HexComputer);
  const bool computerCanMove = [&] {
    for (int r = 0; r < HexRows; ++r)
      for (int c = 0; c < HexCols; ++c)
        if (!Model().MarkGroup(r, c, HexComputer).empty()) return true;
    return false;
  }();
  Button1(true);
  MainLoop::RunFrame();
  Button1(false);
  // Taken, and answered in the same frame.
  EXPECT_EQ(Model().CountScore(HexPlayer), white + static_cast<int>(best));
  for (const THexTile* h : region) EXPECT_EQ(h->Color, HexPlayer);
  if (computerCanMove) EXPECT_GT(Model().CountScore(HexComputer), dark);
  Frames(2);
  EXPECT_EQ(LabelText("Label_White"), std::to_string(Model().CountScore(HexPlayer)));
}

TEST_F(HexColorsScreenTest, LastMoveEndsTheGameByTheCounts) {
  StartToTitle(false, 20);
  std::vector<std::string> boxes;
  plat::SetMessageBoxHandler([&](const std::string&, const std::string& text) { boxes.push_back(text); });
  // The top rows white, the rest dark, one free hex in the white corner: taking it is the last
  // move of the game.
  enum End { kWin, kLose, kTie };
  const struct {
    const char* name;
    int whiteRows;
    End end;
  } cases[] = {{"more hexes win", 10, kWin}, {"fewer hexes lose", 8, kLose}, {"equal counts tie", 9, kTie}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Enter();
    std::vector<std::string> rows(HexRows);
    for (int r = 0; r < HexRows; ++r) rows[r] = std::string(HexCols, r < k.whiteRows ? '1' : '0');
    rows[0][0] = '2';
    std::vector<const char*> ptrs;
    for (const auto& s : rows) ptrs.push_back(s.c_str());
    Model().SetBoard(ptrs, HexPlayer);
    float px, py;
    HexPoint(0, 0, px, py);
    Click(px, py);
    EXPECT_FALSE(Model().IsActivated());
    Frames(40);
    if (k.end == kWin) {
      ASSERT_TRUE(IsOpen(MiniSummaryScreen));
      EXPECT_EQ(MiniSummaryScreen->Cash->CurrText, "+150");
      EXPECT_EQ(MiniSummaryScreen->InfoText->CurrText, "You own more of the board! Well done.");
      EXPECT_EQ(CurrentProfile->Gold, 170);
    } else if (k.end == kLose) {
      ASSERT_TRUE(IsOpen(MiniLoseScreen));
      EXPECT_EQ(MiniLoseScreen->Text->CurrText, "The computer owns more of the board.");
    }
    if (k.end != kTie) {
      EXPECT_TRUE(boxes.empty());
      Click(960 + 64 + 48, 540 + 400 - 170 + 48);  // Back
      Settle();
    } else {
      // Only the message box: no window, no reward, the buttons still lead out.
      EXPECT_EQ(boxes, std::vector<std::string>{"TIE"});
      EXPECT_FALSE(GetCurrScreen()->isPopUpShowed());
      Look("hexcolors-tie");
      Click(Screen()->ButtonMenu->x + 48, Screen()->ButtonMenu->y + 48);
      ASSERT_TRUE(questionOk);
      questionOk();
      Settle();
    }
    EXPECT_EQ(GetCurrScreen(), TitleScreen);
    EXPECT_EQ(CurrentProfile->Gold, 170);
  }
}

}  // namespace
