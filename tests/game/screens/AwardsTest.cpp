// Awards: conditions, the shipped list, each award's check as a table of statistics, the queue
// and the toast through the real frame loop (once per award, one after the other, on the
// summary's toast when it is on top, waiting elsewhere), and awards kept across save and reload
// also when the award list is missing or damaged.
#include <algorithm>
#include <map>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Report.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/presentation/animation/Animator.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Profile.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/AwardToast.h"
#include "game/screens/GameScreen.h"
#include "game/screens/ScreensReset.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

// Stand-ins for the play screen and the summary: they run the award step every frame.
class TPlayStandIn : public TGameScreen {
 public:
  void OnUpdate() override { RunPlayAwards(); }
};
class TSummaryStandIn : public TPopUp {
 public:
  void OnUpdate() override { RunSummaryAwards(); }
};

TGiveAwardObjectPtr AddToast(TAppObj& parent) {
  auto toast = std::make_shared<TGiveAwardObject>();
  toast->Name = "GiveAwardInfo";
  parent.AddChild(toast);
  auto title = std::make_shared<TUILabel>();
  title->Name = "Title";
  toast->AddChild(title);
  auto sub = std::make_shared<TUITextBox>();
  sub->Name = "Subtitle";
  toast->AddChild(sub);
  const TAppAnimatorPtr animator = CreateAnimator(toast.get());
  animator->AddAnim(CreateAppAnim(0, "In"));
  animator->AddAnim(CreateAppAnim(1, "Out"));
  toast->Animator = animator;
  toast->Disable();
  return toast;
}

class AwardsTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetReportHook([this](ReportKind, const std::string& text) { reports.push_back(text); });
    profile = std::make_shared<TProfile>();
    profile->Name = "Ann";
    CurrentProfile = profile;
  }
  void TearDown() override {
    SetReportHook(nullptr);
    CurrentProfile = nullptr;
    profile = nullptr;
    play = nullptr;
    summary = nullptr;
    playToast = summaryToast = nullptr;
    ResetGameScreensStateForTests();
    FlowTest::TearDown();
  }
  // The play stand-in becomes MainGameScreen with its toast; the summary pop-up has one too.
  void MakeScreens() {
    play = std::make_shared<TPlayStandIn>();
    play->Init(1, "MainGame");
    playToast = AddToast(*play);
    MainGameScreen = play;
    summary = std::make_shared<TSummaryStandIn>();
    summary->Init(5, "Summary");
    summaryToast = AddToast(*summary);
  }
  // Frames of the real loop over `ms` milliseconds; counts each time a toast comes up, by text.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 16) {
      clock_.Advance(16);
      MainLoop::RunFrame();
      for (const auto& toast : {playToast, summaryToast}) {
        const bool on = toast && toast->isEnabled;
        bool& was = toast == playToast ? playWas : summaryWas;
        if (on && !was) shownAt.push_back(AppMilliSecs());
        if (on && !was) shown.push_back((toast == playToast ? "play:" : "summary:") + toast->Title->CurrText);
        was = on;
      }
    }
  }
  static TAwardPtr Award(int id, int variable, int value, int atSummary, const std::string& name) {
    auto a = std::make_shared<TAward>();
    a->id = id;
    a->Variable = variable;
    a->Value = value;
    a->isCheckedAtSummary = atSummary;
    a->Name = name;
    return a;
  }
  static std::vector<int> Ids(const std::vector<TAwardPtr>& list) {
    std::vector<int> ids;
    for (const TAwardPtr& a : list) ids.push_back(a->id);
    return ids;
  }

  TProfilePtr profile;
  std::shared_ptr<TPlayStandIn> play;
  std::shared_ptr<TSummaryStandIn> summary;
  TGiveAwardObjectPtr playToast, summaryToast;
  bool playWas = false, summaryWas = false;
  std::vector<std::string> shown, reports;
  std::vector<int> shownAt;
};

TEST(AwardConditionTest, NamesAStatisticAndAThresholdOfOneOrMore) {
  const struct {
    const char* text;
    int variable, value;
  } cases[] = {
      {"CashEarned=5000", STAT_CashEarned, 5000},
      {"cashearned=500", STAT_CashEarned, 500},
      {"LEVELSWITH4OR5MISTAKES=3", STAT_LevelsWith4or5Mistakes, 3},
      {"Stars=1", STAT_Stars, 1},
      {"Coins=5", -1, 0},
      {"", -1, 0},
      {"Stars", -1, 0},     // no threshold
      {"Stars=", -1, 0},    // no threshold
      {"Stars=0", -1, 0},   // would be met at once
      {"Stars=-4", -1, 0},  // would be met at once
      {"Stars=ten", -1, 0},
      {"=5", -1, 0},
  };
  for (const auto& c : cases) {
    const TAwardCondition cond = ParseAwardCondition(c.text);
    EXPECT_EQ(cond.Variable, c.variable) << c.text;
    EXPECT_EQ(cond.Value, c.value) << c.text;
    EXPECT_EQ(cond.Problem.empty(), c.variable >= 0) << c.text;
  }
}

TEST_F(AwardsTest, ShippedAwardsAreMetExactlyAtTheirThreshold) {
  LoadAwards();
  EXPECT_TRUE(reports.empty()) << reports.front();
  ASSERT_EQ(AwardsList.size(), static_cast<size_t>(AwardsShownCount));
  for (int id = 1; id <= AwardsShownCount; ++id) {
    const TAwardPtr a = GetAwardById(id);
    ASSERT_TRUE(a) << id;
    EXPECT_FALSE(a->Name.empty());
    EXPECT_FALSE(a->Descr.empty());
    ASSERT_GE(a->Variable, 0) << id;
    EXPECT_GE(a->Value, 1);
    // A new profile has none; one short of the threshold, none; at it, met; other statistics
    // never count.
    TProfile p;
    EXPECT_EQ(CheckAward(*a, p), 0) << id;
    p.Stats.fill(1000000);
    p.Stats[static_cast<size_t>(a->Variable)] = a->Value - 1;
    EXPECT_EQ(CheckAward(*a, p), 0) << id;
    p.Stats[static_cast<size_t>(a->Variable)] = a->Value;
    EXPECT_EQ(CheckAward(*a, p), 1) << id;
  }
  // Which awards a few whole profiles have met.
  const struct {
    const char* name;
    std::map<int, int> stats;
    std::vector<int> met;
  } profiles[] = {
      {"first tile", {{STAT_TilesUncovered, 1}}, {1}},
      {"a clean first level", {{STAT_TilesUncovered, 40}, {STAT_LevelsWithNoMistakes, 1}, {STAT_Stars, 3}}, {1, 14}},
      {"a rough start",
       {{STAT_TilesUncovered, 600}, {STAT_MistakesDone, 30}, {STAT_HintsUsed, 2}, {STAT_LevelsWith4or5Mistakes, 1}},
       {1, 2, 8, 11, 12, 19}},
      {"rich", {{STAT_CashEarned, 12000}}, {27, 28, 29}},
  };
  for (const auto& c : profiles) {
    TProfile p;
    for (const auto& [k, v] : c.stats) p.Stats[static_cast<size_t>(k)] = v;
    std::vector<int> met;
    for (const TAwardPtr& a : AwardsList)
      if (CheckAward(*a, p)) met.push_back(a->id);
    EXPECT_EQ(met, c.met) << c.name;
  }
}

TEST_F(AwardsTest, MissingOrDamagedListsGiveNoAwardsAndAReport) {
  const struct {
    const char* name;
    const char* file;  // nullptr: no file
    size_t awards;
  } cases[] = {
      {"missing", nullptr, 0},
      {"damaged", "Award{{{ \"\n", 1},
      {"no awards", "Other{\n Id = 1\n}\n", 0},
      {"bad condition", "Award{\n Id = 3\n Name = 1\n Condition = \"Coins=5\"\n}\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::DeleteFolder("Data");
    Write("Data/Awards/Awards.BlockFile", c.file ? c.file : "");
    if (!c.file) plat::DeleteFile("Data/Awards/Awards.BlockFile");
    SetDataFolder("Data");
    reports.clear();
    LoadAwards();
    EXPECT_EQ(AwardsList.size(), c.awards);
    EXPECT_FALSE(reports.empty());
    for (const TAwardPtr& a : AwardsList) EXPECT_EQ(a->Variable, -1);
    SetDataFolder("DataFolder");
  }
}

TEST_F(AwardsTest, ToastsShowEachAwardOnceOneAfterTheOther) {
  AwardsList = {Award(1, STAT_TilesUncovered, 1, 0, "A"), Award(2, STAT_TilesUncovered, 5, 0, "B"),
                Award(3, STAT_Stars, 3, 1, "AtSummary"), Award(4, STAT_HintsUsed, 1, 0, "Given")};
  profile->Awards = {AwardsList[3]};
  profile->Stats[STAT_HintsUsed] = 9;
  MakeScreens();
  ChangeScreen(play);
  RunFrames();
  Run(1000);
  EXPECT_TRUE(shown.empty());
  // Two awards met in one frame, and one of the summary's: A now, B after A's toast has gone.
  profile->Stats[STAT_TilesUncovered] = 10;
  profile->Stats[STAT_Stars] = 3;
  Run(16);
  EXPECT_EQ(shown, std::vector<std::string>{"play:A"});
  EXPECT_EQ(Ids(profile->Awards), (std::vector<int>{4, 1}));
  EXPECT_EQ(Ids(profile->AwaitingAwards), std::vector<int>{2});
  Run(5500);
  EXPECT_EQ(shown, (std::vector<std::string>{"play:A", "play:B"}));
  // 3 s on show, 2 s leaving, then the next on the first frame after.
  ASSERT_EQ(shownAt.size(), 2u);
  EXPECT_GE(shownAt[1] - shownAt[0], 5000);
  EXPECT_LE(shownAt[1] - shownAt[0], 5000 + 3 * 17);
  EXPECT_EQ(playToast->SubTitle->CurrText, "");
  Run(8000);
  EXPECT_EQ(shown.size(), 2u);  // nothing is given twice, the summary's award not during play
  EXPECT_FALSE(playToast->isEnabled);
  EXPECT_EQ(Ids(profile->Awards), (std::vector<int>{4, 1, 2}));
  EXPECT_TRUE(profile->AwaitingAwards.empty());

  // The summary on top: its award on its own toast.
  ShowPopUp(summary);
  Run(1000);
  EXPECT_EQ(shown.back(), "summary:AtSummary");
  EXPECT_EQ(shown.size(), 3u);
  Run(6000);
  EXPECT_EQ(Ids(profile->Awards), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(AwardsTest, AwardsWaitWhereThereIsNoToast) {
  AwardsList = {Award(1, STAT_TilesUncovered, 1, 0, "A")};
  MakeScreens();
  profile->Stats[STAT_TilesUncovered] = 3;
  CheckPlayAwards();
  CheckPlayAwards();
  EXPECT_EQ(Ids(profile->AwaitingAwards), std::vector<int>{1});
  // On another screen the award waits in the queue.
  Run(500);
  GiveNextAwaitingAward();
  EXPECT_EQ(Ids(profile->AwaitingAwards), std::vector<int>{1});
  EXPECT_TRUE(profile->Awards.empty());
  ChangeScreen(play);
  RunFrames();
  Run(100);
  EXPECT_EQ(shown, std::vector<std::string>{"play:A"});
  EXPECT_EQ(Ids(profile->Awards), std::vector<int>{1});
}

TEST_F(AwardsTest, EarnedAwardsSurviveSaveReloadAndAMissingList) {
  LoadAwards();
  ASSERT_EQ(AwardsList.size(), 32u);
  profile->Awards = {GetAwardById(3), GetAwardById(14), GetAwardById(32)};
  profile->AwaitingAwards = {GetAwardById(5)};
  ASSERT_EQ(profile->Save(), 1);
  const auto reload = [] {
    auto p = std::make_shared<TProfile>();
    p->Name = "Ann";
    p->Load();
    return p;
  };
  TProfilePtr p = reload();
  EXPECT_EQ(Ids(p->Awards), (std::vector<int>{3, 14, 32}));
  EXPECT_EQ(Ids(p->AwaitingAwards), std::vector<int>{5});
  EXPECT_EQ(p->Awards[0], GetAwardById(3));

  // Without the list (missing or damaged), the profile keeps the ids through another save...
  AwardsList.clear();
  p = reload();
  EXPECT_EQ(Ids(p->Awards), (std::vector<int>{3, 14, 32}));
  CurrentProfile = p;
  CheckPlayAwards();
  CheckSummaryAwards();
  EXPECT_EQ(Ids(p->AwaitingAwards), std::vector<int>{5});
  ASSERT_EQ(p->Save(), 1);
  // ...and they are the real awards again once the list is back.
  LoadAwards();
  p = reload();
  EXPECT_EQ(Ids(p->Awards), (std::vector<int>{3, 14, 32}));
  EXPECT_EQ(p->Awards[1], GetAwardById(14));
  EXPECT_EQ(Ids(p->AwaitingAwards), std::vector<int>{5});
}

}  // namespace
