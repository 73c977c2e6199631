// Awards: the definitions from "Awards/Awards.BlockFile" and the award texts, the checks of the
// current profile's statistics during play and at the summary, and the queue that gives each met
// award once on the toast of the current screen.
//
// Wiring: the play screen calls RunPlayAwards() every frame, the summary pop-up
// RunSummaryAwards(); each finds its toast (a TGiveAwardObject in its tree, "GiveAwardInfo") through
// GetAwardToast. A screen may instead set AwardToastFinder to name its toast itself.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "engine/core/files/TextFiles.h"
#include "game/flow/Awards.h"

class TGiveAwardObject;
class TProfile;

constexpr int AwardsShownCount = 32;  // ids 1-32 on the pop-up's eight pages

// A condition "Name=Value": the statistic index and the threshold, or -1 when it names no
// statistic, has no whole threshold, or a threshold below 1 (it could be met at once).
struct TAwardCondition {
  int Variable = -1;
  int Value = 0;
  std::string Problem;  // why the condition can never be met; "" when it is valid
};
TAwardCondition ParseAwardCondition(const std::string& condition);

// The definitions of `root` with the texts of `texts`; problems appended.
std::vector<TAwardPtr> ReadAwardDefinitions(const TBlockFilePtr& root, const std::shared_ptr<TTxtFile>& texts,
                                            std::vector<std::string>& problems);
// Rebuilds AwardsList from BaseFolder + "Awards/Awards.BlockFile" and LocalFolder +
// "txt/Awards.txt"; problems are reported. A missing or broken file leaves fewer (or no) awards,
// never a failure of the game.
void LoadAwards();

// 1 when the award's statistic in the profile reached its threshold.
int CheckAward(const TAward& award, const TProfile& profile);
// By id, so that a kept award and its definition count as one.
int IsAwardAchieved(const TAward& award);
int IsAwardAwaiting(const TAward& award);

// Queues the met awards of their kind in the current profile's AwaitingAwards (list order).
void CheckPlayAwards();
void CheckSummaryAwards();
// Gives the first awaiting award when the toast is free.
void GiveNextAwaitingAward();
// Shows the award on the toast and moves it into the profile's Awards; 0 without a free toast.
int GiveAward(const TAwardPtr& award);
// The play screen's per-frame step and the summary's.
void RunPlayAwards();
void RunSummaryAwards();

// The toast of the current screen: null unless the play screen is current; the top pop-up's toast
// when it has one (the summary), else the play screen's. AwardToastFinder replaces the search.
std::shared_ptr<TGiveAwardObject> GetAwardToast();
extern std::function<std::shared_ptr<TGiveAwardObject>()> AwardToastFinder;
int IsAwardToastBusy();

void ResetAwardChecksForTests();
