// A game killed with SIGKILL while it saves never loses a saved profile: a child process saves
// the profiles in a loop and is killed at random moments; every reload finds a whole profile.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/base/Maths.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using ProfileKillTest = FlowTest;

// Each save is self-consistent: gold, its statistic and the record count move together.
void SetRound(TProfile& p, int i) {
  p.Gold = i;
  p.Stats[STAT_CashEarned] = i;
  p.Levels.clear();
  for (int k = 0; k <= i % 5; ++k) p.GetLevelData(k + 1, 1, 1)->Played = 1;
}

TEST_F(ProfileKillTest, AKilledSaveLeavesAWholeProfile) {
  auto anna = std::make_shared<TProfile>();
  anna->Name = "ANNA";
  anna->CurrLevel = LoadVarnelsLevelFile(CampaignLevelUrl(1, 2));
  ASSERT_TRUE(anna->CurrLevel);
  SetRound(*anna, 0);
  ProfilesList = {anna};
  CurrentProfile = anna;
  ProfilesLoaded = 1;
  ASSERT_EQ(SaveProfiles(), 1);
  SeedRnd(17);
  int latest = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1; i < 100000; ++i) {
        SetRound(*anna, i);
        SaveProfiles();
      }
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(Rand(1000, 30000)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ResetProfilesForTests();
    const int errors = ReportErrorCount();
    LoadProfiles();
    EXPECT_EQ(ReportErrorCount(), errors) << "round " << round;
    ASSERT_EQ(ProfilesList.size(), 1u) << "round " << round;
    const TProfile& p = *ProfilesList[0];
    EXPECT_EQ(p.Name, "ANNA");
    EXPECT_EQ(p.isLoadFailed, 0);
    latest = std::max(latest, p.Gold);
    EXPECT_EQ(p.Stats[STAT_CashEarned], p.Gold);
    EXPECT_EQ(static_cast<int>(p.Levels.size()), 1 + p.Gold % 5);
    EXPECT_TRUE(p.CurrLevel) << "round " << round;
    EXPECT_FALSE(plat::FileExists(p.GetProfileUrl() + ".damaged"));
    EXPECT_FALSE(plat::FileExists(p.GetProfileLevelUrl() + ".damaged"));
  }
  EXPECT_GT(latest, 0);  // the child did save over the first file
  // Temporary files a kill leaves behind are the only other files there.
  for (const std::string& name : plat::ListFolder(UserDataFolder)) {
    const bool ours = name == "65-78-78-65.Profile" || name == "65-78-78-65.Level" || name == "Profiles.dat" ||
                      name.find(".bak") != std::string::npos || name.find(".tmp-") != std::string::npos;
    EXPECT_TRUE(ours) << name;
  }
}

}  // namespace
