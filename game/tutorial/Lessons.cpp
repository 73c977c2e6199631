// The lessons: when each tip shows, when it is done and what it lets the player touch.
#include "game/tutorial/Lessons.h"

#include <array>
#include <memory>
#include <string>

#include "game/flow/Profile.h"
#include "game/puzzle/PlayPanels.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "game/puzzle/VarnelsLogic.h"

namespace {

// The play screen's tool buttons (left card) are pointed at from below, the colour button of
// layer 2 from the left.
constexpr int kHandArrowX = 124;
constexpr int kHammerArrowX = 244;
// Both tool arrows use this height with rotation 270. DrawWith moves an arrow up to 16 pixels
// along its rotation, so these swing between y 656 and 688.
constexpr int kToolArrowY = 672;
constexpr int kColorArrowX = 18;
constexpr int kColorArrowY = 438;

// Packs a grid cell into a TDim with the row in x and the column in y, the reverse of screen
// coordinates. Cell(4, 2) gives x = 4 and y = 2.
TDim Cell(int r, int c) {
  TDim d;
  d.x = static_cast<float>(r);
  d.y = static_cast<float>(c);
  return d;
}

// Falls back to 0 when no puzzle logic is running.
int CurrHand() {
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  return logic ? logic->CurrHand : 0;
}

// Checks k against the layer count before asking the level. Without a level the answer is 0, so a
// tip waiting for a colour stays open.
int isColorDone(int k) {
  const std::shared_ptr<TVarnelsLevel> level = GetCurrentVarnelsLevel();
  return level && k >= 0 && k < level->Layers() ? level->isColorDone(k) : 0;
}

// The fallback of -1 matches no layer index, so the tip that waits for layer 2 cannot close while
// there is no level.
int GetCurrentInColorIndex() {
  const std::shared_ptr<TVarnelsLevel> level = GetCurrentVarnelsLevel();
  return level ? level->CurrColor : -1;
}

int isColoredIn(int layer, int r, int c) {
  const std::shared_ptr<TVarnelsLevel> level = GetCurrentVarnelsLevel();
  // The bounds are tested first because the tile returned by TileAt is dereferenced at once.
  if (!level || layer >= level->Layers() || r < 0 || c < 0 || r >= level->Rows || c >= level->Cols) return 0;
  return level->TileAt(layer, r, c)->isColor();
}

void SetCurrColor(int k) {
  if (const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic()) logic->SetCurrColorByIndex(k);
}

// A tip of one level and state, done when its lit cells are.
class TLessonTip : public TTutorialTip {
 public:
  // The level and state pair is the tip's place in the sequence. The base Hide adds 1 to the
  // profile's TutorialState, so level 1 runs through states 1 to 5 with one tip each.
  TLessonTip(const char* name, int line, int level, int state) : LessonLevel(level), LessonState(state) {
    Name = name;
    Line = line;
  }
  // ExtraCheck runs only when level and state already match. It separates tips that share a pair,
  // as tips 11 and 12 do with level 3, state 3.
  int Check(TTutorialDisplayer& /*displayer*/) override {
    return CurrentProfile && CurrentProfile->TutorialLevel == LessonLevel &&
                   CurrentProfile->TutorialState == LessonState && ExtraCheck()
               ? 1
               : 0;
  }
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return LitCellsDone(); }
  // The displayer centres its bar on this value. With the usual bar height of 160, level 4 has the
  // bar's top at 10 and the other levels at 80.
  int GetY() const override { return LessonLevel == 4 ? 90 : 160; }

 protected:
  virtual int ExtraCheck() { return 1; }
  // Every light (or, without lights, every plain tile) is done; never while there is none.
  int LitCellsDone() const {
    // Counts the matching objects so that an empty list is not taken for a finished one. A tip
    // holding just an arrow gets 0 here and has to override CheckHide, or it would stay open.
    int count = 0;
    for (const auto& obj : Objects) {
      if (const auto* lighter = dynamic_cast<const TTutorialTileLighter*>(obj.get())) {
        ++count;
        if (!lighter->isDone()) return 0;
      }
    }
    if (count != 0) return 1;
    // Reached only when the tip has no lights. TLesson_1_LastTile depends on it, as its single
    // object is a plain tile.
    for (const auto& obj : Objects) {
      if (const auto* tile = dynamic_cast<const TTutorialTile*>(obj.get())) {
        ++count;
        if (!tile->isDone()) return 0;
      }
    }
    return count != 0 ? 1 : 0;
  }
  // Follows the same rule as LitCellsDone, for switchers: all must be done, and a tip without one
  // is not done.
  int VariantsDone() const {
    int count = 0;
    for (const auto& obj : Objects) {
      if (const auto* s = dynamic_cast<const TTutorialWariantSwitcher*>(obj.get())) {
        ++count;
        if (!s->isDone()) return 0;
      }
    }
    return count != 0 ? 1 : 0;
  }
  // The switcher answers from its cells to be done, not from the cells its variants draw. Its list
  // is filled at OnTipStart, so during a WaitTime no cell is open yet.
  int SwitcherCell(int reserved, int r, int c) const {
    for (const auto& obj : Objects) {
      if (const auto* s = dynamic_cast<const TTutorialWariantSwitcher*>(obj.get())) {
        if (s->isTileAvailable(reserved, r, c)) return 1;
      }
    }
    return 0;
  }
  void Lights(std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& [r, c] : cells) Objects.push_back(MakeTileLighter(r, c));
  }
  void Arrow(int x, int y, int rot) { Objects.push_back(MakeTutorialArrow(x, y, rot)); }
  // StartTip sets Play before OnStart can run, so the fallback to PlayScreenLink matters only for
  // a tip used without the displayer. With neither screen the call does nothing.
  void LockColours(bool locked) {
    if (!Play) Play = PlayScreenLink;
    if (!Play) return;
    if (locked)
      Play->LockColorChanging();
    else
      Play->UnLockColorChanging();
  }

  // Compared with TutorialLevel and TutorialState of the current profile in Check.
  int LessonLevel, LessonState;
};

// A tip that shows one placement switcher and lets the hand reveal only its cells to be done.
class TVariantLesson : public TLessonTip {
 public:
  using TLessonTip::TLessonTip;
  // Replaces the test on lights, so a light added beside the switcher is decoration and does not
  // decide when the tip closes.
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return VariantsDone(); }
  int isTileAvailable_SHOW(int reserved, int r, int c) override { return SwitcherCell(reserved, r, c); }
};

// Each span is {start x, end x, isAtDown}, and both ends lie at the same y. {617, 825, 1} with y
// 750 becomes a line from (617, 750) to (825, 750) that bends towards larger y.
std::vector<TTutorialWariantLinePtr> Curves(std::initializer_list<std::array<int, 3>> spans, int y) {
  std::vector<TTutorialWariantLinePtr> lines;
  for (const auto& s : spans) lines.push_back(MakeWariantLine(s[0], y, s[1], y, s[2]));
  return lines;
}

}  // namespace

// Row 0, columns 0 to 4. The cells are known by position from construction, so they can be
// revealed during the wait, before the lights appear.
class TLesson_1_FirstFive_Horizontal : public TLessonTip {
 public:
  TLesson_1_FirstFive_Horizontal() : TLessonTip("TLesson_1_FirstFive_Horizontal", 1, 1, 1) {
    Lights({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    Arrow(590, 426, 0);
    // Milliseconds: lights and arrow come one second after the text starts to fade in.
    WaitTime = 1000;
  }
};

// Column 0, rows 0 to 4. Cell (0, 0) was also part of the first tip, so it normally counts as done
// from the start and four cells remain.
class TLesson_1_FirstFive_Vertical : public TLessonTip {
 public:
  TLesson_1_FirstFive_Vertical() : TLessonTip("TLesson_1_FirstFive_Vertical", 2, 1, 2) {
    Lights({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    Arrow(753, 270, 90);
  }
};

// Row 1, columns 0 to 3. Cell (1, 0) overlaps the column of the tip before.
class TLesson_1_FirstFour_Horizontal : public TLessonTip {
 public:
  TLesson_1_FirstFour_Horizontal() : TLessonTip("TLesson_1_FirstFour_Horizontal", 3, 1, 3) {
    Lights({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    Arrow(590, 490, 0);
  }
};

// Column 1, rows 0 to 3. Cells (0, 1) and (1, 1) come from the two row tips, which leaves two to
// reveal.
class TLesson_1_FirstFour_Vertical : public TLessonTip {
 public:
  TLesson_1_FirstFour_Vertical() : TLessonTip("TLesson_1_FirstFour_Vertical", 4, 1, 4) {
    Lights({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    Arrow(830, 270, 90);
  }
};

// Uses a plain tile instead of a light. The base class still finds (2, 2) among its objects, so
// this one cell can be revealed and its state closes the tip.
class TLesson_1_LastTile : public TLessonTip {
 public:
  TLesson_1_LastTile() : TLessonTip("TLesson_1_LastTile", 5, 1, 5) { Objects.push_back(MakeTutorialTile(2, 2)); }
};

// A run of three and a single cell in row 4. Each curve ends at the middle of its run: 825 is
// about column 1, the centre of columns 0 to 2, and 1042 is about column 4.
class TLesson_2_Three_And_One : public TVariantLesson {
 public:
  TLesson_2_Three_And_One() : TVariantLesson("TLesson_2_Three_And_One", 6, 2, 1) {
    const std::vector<TDim> cells = {Cell(4, 0), Cell(4, 1), Cell(4, 2), Cell(4, 4)};
    // The same list serves as the drawn variant and as the cells to be done. That keeps index i
    // the same cell in both, which isTileDone relies on to stop painting finished cells.
    Objects.push_back(
        MakeWariantSwitcher({MakeSingleWariant(cells, Curves({{617, 825, 1}, {680, 1042, 1}}, 750))}, cells));
    // Unlike the first tip of level 1, no cell can be revealed in this second, because the
    // switcher collects its tiles only when the wait ends.
    WaitTime = 1000;
  }
};

// Two runs of two in row 3. The end points 788 and 1005 lie between columns 0 and 1 and between
// columns 3 and 4.
class TLesson_2_Two_and_Two : public TVariantLesson {
 public:
  TLesson_2_Two_and_Two() : TVariantLesson("TLesson_2_Two_and_Two", 7, 2, 2) {
    const std::vector<TDim> cells = {Cell(3, 0), Cell(3, 1), Cell(3, 3), Cell(3, 4)};
    Objects.push_back(
        MakeWariantSwitcher({MakeSingleWariant(cells, Curves({{617, 788, 1}, {680, 1005, 1}}, 675))}, cells));
  }
};

// Three single cells in row 2, so each curve ends on a column itself: x 750, 897 and 1040 for
// columns 0, 2 and 4. The last value of 0 bends the curves towards smaller y.
class TLesson_2_Ones : public TVariantLesson {
 public:
  TLesson_2_Ones() : TVariantLesson("TLesson_2_Ones", 8, 2, 3) {
    const std::vector<TDim> cells = {Cell(2, 0), Cell(2, 2), Cell(2, 4)};
    Objects.push_back(MakeWariantSwitcher(
        {MakeSingleWariant(cells, Curves({{557, 750, 0}, {617, 897, 0}, {680, 1040, 0}}, kLevel2Row2Y))}, cells));
  }
};

class TLesson_3_HorizontalThree : public TVariantLesson {
 public:
  TLesson_3_HorizontalThree() : TVariantLesson("TLesson_3_HorizontalThree", 9, 3, 1) {
    // The three ways to place a run of two and then a single cell in five columns with a gap
    // between: columns 0, 1, 3, then 1, 2, 4, then 0, 1, 4. Column 1 is the only one found in all
    // three.
    const std::vector<TTutorialSingleWariantPtr> variants = {
        MakeSingleWariant({Cell(1, 0), Cell(1, 1), Cell(1, 3)}, Curves({{618, 790, 0}, {680, 970, 0}}, 450)),
        MakeSingleWariant({Cell(1, 1), Cell(1, 2), Cell(1, 4)}, Curves({{618, 860, 0}, {680, 1040, 0}}, 450)),
        MakeSingleWariant({Cell(1, 0), Cell(1, 1), Cell(1, 4)}, Curves({{618, 790, 0}, {680, 1040, 0}}, 450)),
    };
    // Only the shared cell has to be done, so the hand can reveal (1, 1) and nothing else,
    // whichever variant is on show.
    Objects.push_back(MakeWariantSwitcher(variants, {Cell(1, 1)}));
    // Darkens the shared cell so that it stands out from the green of the changing variants.
    Objects.push_back(MakeTileLighter2(1, 1));
  }
};

// Asks for cell (2, 0) to be broken with the hammer. The hammer is then usually still in hand,
// which is what the next tip looks for.
class TLesson_3_DestroyBefore3 : public TLessonTip {
 public:
  TLesson_3_DestroyBefore3() : TLessonTip("TLesson_3_DestroyBefore3", 10, 3, 2) {
    Objects.push_back(MakeTileLighter3(2, 0));
    Arrow(kHammerArrowX, kToolArrowY, 270);
    // Turns the base class's answers round: the listed cell is open to the hammer and no cell to
    // the hand.
    TilesAreToBeShow = 0;
  }
};

// Sends the player back to the hand tool. It shares level 3, state 3 with the next tip and is told
// apart by the tool held.
class TLesson_3_ChangeToolBack : public TLessonTip {
 public:
  TLesson_3_ChangeToolBack() : TLessonTip("TLesson_3_ChangeToolBack", 11, 3, 3) {
    Arrow(kHandArrowX, kToolArrowY, 270);
  }
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return CurrHand() == VarnelsHand ? 1 : 0; }
  // Both tools are blocked on the whole grid, so changing the tool is the only step left.
  int isTileAvailable_SHOW(int, int, int) override { return 0; }
  int isTileAvailable_BRAKE(int, int, int) override { return 0; }
  // The state stays: the next tip of this state follows.
  void Hide() override {
    // Repeats the base Hide without raising TutorialState and without calling OnHide. Raising the
    // state here would skip TLesson_3_ShowThree, which waits for the same state 3.
    Time = 0;
    for (const auto& obj : Objects) obj->OnTipHide();
  }

 protected:
  // A player who has already gone back to the hand never sees this tip; TLesson_3_ShowThree starts
  // straight away.
  int ExtraCheck() override { return CurrHand() == VarnelsHammer ? 1 : 0; }
};

// Row 2, columns 2 to 4. This tip does raise the state, ending state 3 for both tips that use it.
class TLesson_3_ShowThree : public TLessonTip {
 public:
  TLesson_3_ShowThree() : TLessonTip("TLesson_3_ShowThree", 12, 3, 3) { Lights({{2, 2}, {2, 3}, {2, 4}}); }

 protected:
  int ExtraCheck() override { return CurrHand() == VarnelsHand ? 1 : 0; }
};

// Columns 0, 1 and 3 of row 1, the first variant shown in tip 9. Cell (1, 1) was that tip's goal,
// so two cells normally remain.
class TLesson_3_Use2and1 : public TLessonTip {
 public:
  TLesson_3_Use2and1() : TLessonTip("TLesson_3_Use2and1", 13, 3, 4) { Lights({{1, 0}, {1, 1}, {1, 3}}); }
};

// Column 2, rows 2 to 4, starting from cell (2, 2) of the row revealed in tip 12.
class TLesson_3_Vertical3 : public TLessonTip {
 public:
  TLesson_3_Vertical3() : TLessonTip("TLesson_3_Vertical3", 14, 3, 5) { Lights({{2, 2}, {3, 2}, {4, 2}}); }
};

class TLesson_3_Last : public TLessonTip {
 public:
  TLesson_3_Last() : TLessonTip("TLesson_3_Last", 15, 3, 6) { Lights({{0, 3}}); }
};

// Has no objects, so both the end test and the open cells come from overrides: the tip closes when
// colour layer 0 is complete.
class TLesson_4_YellowTiles : public TLessonTip {
 public:
  TLesson_4_YellowTiles() : TLessonTip("TLesson_4_YellowTiles", 16, 4, 1) {}
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return isColorDone(0); }
  // Opens the diagonal and the cells below it: (5, 3) can be revealed, (3, 5) cannot.
  int isTileAvailable_SHOW(int, int r, int c) override { return r >= c ? 1 : 0; }
  // Lights are judged on the current layer, so layer 1 has to be selected before the next tip
  // tests its nine cells.
  void OnHide() override { SetCurrColor(1); }
};

// A block of nine cells, rows 0 to 2 and columns 6 to 8, judged on layer 1, which the tip before
// selected.
class TLesson_4_CloudsColor : public TLessonTip {
 public:
  TLesson_4_CloudsColor() : TLessonTip("TLesson_4_CloudsColor", 17, 4, 2) {
    Lights({{0, 8}, {0, 7}, {0, 6}, {1, 8}, {1, 7}, {1, 6}, {2, 8}, {2, 7}, {2, 6}});
  }
};

// Waits for the player to choose layer 2. It has no tile objects, so neither tool can touch a cell
// meanwhile.
class TLesson_4_ColorChangeToBlue : public TLessonTip {
 public:
  TLesson_4_ColorChangeToBlue() : TLessonTip("TLesson_4_ColorChangeToBlue", 18, 4, 3) {
    Arrow(kColorArrowX, kColorArrowY, 0);
  }
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return GetCurrentInColorIndex() == 2 ? 1 : 0; }
  // The colour button has to be unlocked here, as the player could not finish this tip otherwise.
  void OnStart() override { LockColours(false); }
  // Locked again at once, so the next tip cannot be played on another layer.
  void OnHide() override { LockColours(true); }
};

class TLesson_4_MakeBlueTiles5 : public TLessonTip {
 public:
  TLesson_4_MakeBlueTiles5() : TLessonTip("TLesson_4_MakeBlueTiles5", 19, 4, 4) {
    Lights({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
  }
  int isTileAvailable_SHOW(int, int r, int c) override { return r == 0 && c >= 1 && c <= 5 ? 1 : 0; }
  // Check looks only at the profile's level and state, so this tip can start without the previous
  // one having just closed. It therefore sets the lock itself.
  void OnStart() override { LockColours(true); }
};

// Column 9, rows 1 to 8, on the layer selected two tips earlier; the colour lock is simply left as
// it is.
class TLesson_4_Blue8 : public TLessonTip {
 public:
  TLesson_4_Blue8() : TLessonTip("TLesson_4_Blue8", 20, 4, 5) {
    Lights({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}});
  }
  int isTileAvailable_SHOW(int, int r, int c) override { return c == 9 && r >= 1 && r <= 8 ? 1 : 0; }
};

// Marks cell (1, 5) in red for the hammer. The two overrides give the same answers as the base
// class does with TilesAreToBeShow at 0.
class TLesson_4_DeleteOneTile : public TLessonTip {
 public:
  TLesson_4_DeleteOneTile() : TLessonTip("TLesson_4_DeleteOneTile", 21, 4, 6) {
    Objects.push_back(MakeTileLighter3(1, 5));
    Arrow(kHammerArrowX, kToolArrowY, 270);
    TilesAreToBeShow = 0;
  }
  int isTileAvailable_SHOW(int, int, int) override { return 0; }
  int isTileAvailable_BRAKE(int, int r, int c) override { return r == 1 && c == 5 ? 1 : 0; }
};

// Leaves the rest of layer 2 to the player. The hammer may still be in hand from the tip before,
// so the arrow to the hand button shows only while another tool is held.
class TLesson_4_RestBlue : public TLessonTip {
 public:
  TLesson_4_RestBlue() : TLessonTip("TLesson_4_RestBlue", 22, 4, 7) {
    Objects.push_back(MakeConditionHandArrow(kHandArrowX, kToolArrowY, 270));
  }
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return isColorDone(2); }
  // Opens only the cells that carry colour on layer 2, so an empty cell cannot be revealed by
  // mistake.
  int isTileAvailable_SHOW(int, int r, int c) override { return isColoredIn(2, r, c); }
  void OnStart() override { LockColours(true); }
  // Selects layer 1 for the final tip, which does not select a layer itself.
  void OnHide() override { SetCurrColor(1); }
};

// Closes the tutorial's last level once layer 1 is complete. It has no lights, and just the
// coloured cells of that layer respond to the hand.
class TLesson_4_TheLastWhiteTiles : public TLessonTip {
 public:
  TLesson_4_TheLastWhiteTiles() : TLessonTip("TLesson_4_TheLastWhiteTiles", 23, 4, 8) {}
  int CheckHide(TTutorialDisplayer& /*displayer*/) override { return isColorDone(1); }
  int isTileAvailable_SHOW(int, int r, int c) override { return isColoredIn(1, r, c); }
};

// The displayer starts the first tip in this order whose Check passes. Each call adds new
// instances, so BuildTutorialTips calls it only on an empty list.
void AppendLessons(std::vector<TTutorialTipPtr>& tips) {
  tips.push_back(std::make_shared<TLesson_1_FirstFive_Horizontal>());
  tips.push_back(std::make_shared<TLesson_1_FirstFive_Vertical>());
  tips.push_back(std::make_shared<TLesson_1_FirstFour_Horizontal>());
  tips.push_back(std::make_shared<TLesson_1_FirstFour_Vertical>());
  tips.push_back(std::make_shared<TLesson_1_LastTile>());
  tips.push_back(std::make_shared<TLesson_2_Three_And_One>());
  tips.push_back(std::make_shared<TLesson_2_Two_and_Two>());
  tips.push_back(std::make_shared<TLesson_2_Ones>());
  tips.push_back(std::make_shared<TLesson_3_HorizontalThree>());
  tips.push_back(std::make_shared<TLesson_3_DestroyBefore3>());
  tips.push_back(std::make_shared<TLesson_3_ChangeToolBack>());
  tips.push_back(std::make_shared<TLesson_3_ShowThree>());
  tips.push_back(std::make_shared<TLesson_3_Use2and1>());
  tips.push_back(std::make_shared<TLesson_3_Vertical3>());
  tips.push_back(std::make_shared<TLesson_3_Last>());
  tips.push_back(std::make_shared<TLesson_4_YellowTiles>());
  tips.push_back(std::make_shared<TLesson_4_CloudsColor>());
  tips.push_back(std::make_shared<TLesson_4_ColorChangeToBlue>());
  tips.push_back(std::make_shared<TLesson_4_MakeBlueTiles5>());
  tips.push_back(std::make_shared<TLesson_4_Blue8>());
  tips.push_back(std::make_shared<TLesson_4_DeleteOneTile>());
  tips.push_back(std::make_shared<TLesson_4_RestBlue>());
  tips.push_back(std::make_shared<TLesson_4_TheLastWhiteTiles>());
}
