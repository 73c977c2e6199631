// Award definitions, checks of the statistics, the queue of awaiting awards and the toast.
#include "game/screens/AwardChecks.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/PopUp.h"
#include "engine/core/screens/Screen.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/Profile.h"
#include "game/screens/AwardToast.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

// Turns award conditions into a statistic and a threshold, tests them against the current profile
// and passes met awards through a queue to the toast. LoadAwards fills AwardsList. RunPlayAwards
// and RunSummaryAwards then queue newly met awards in the profile's AwaitingAwards and give the
// front one if the toast is free. GiveAward moves it into Awards; the checks look in both lists,
// so an award is not queued again. Without a current profile nothing is queued or given.
std::function<std::shared_ptr<TGiveAwardObject>()> AwardToastFinder;

TAwardCondition ParseAwardCondition(const std::string& condition) {
  TAwardCondition result;
  const size_t eq = condition.find('=');
  // Without '=' eq is npos and the whole text becomes the name, so the statistic is still looked
  // up and the problem can say which half is wrong.
  const std::string name = TrimText(condition.substr(0, eq));
  const std::string value = eq == std::string::npos ? "" : TrimText(condition.substr(eq + 1));
  int index = -1;
  for (size_t k = 0; k < StatNames.size(); ++k) {
    // Case is ignored and the first match wins. If the statistic at index 2 is "Wins", then " wins
    // = 10 " gives Variable 2 and Value 10.
    if (plat::UpperAscii(StatNames[k]) == plat::UpperAscii(name)) {
      index = static_cast<int>(k);
      break;
    }
  }
  // Only the last branch fills Variable and Value. A refused condition keeps -1 and 0, which
  // CheckAward turns down.
  if (index < 0) {
    result.Problem = "its condition '" + condition + "' names no statistic";
  } else if (eq == std::string::npos || !IsIntText(value)) {
    result.Problem = "its condition '" + condition + "' has no whole threshold";
  } else if (TextToInt(value) < 1) {
    result.Problem = "its condition '" + condition + "' has a threshold below 1";
  } else {
    result.Variable = index;
    result.Value = TextToInt(value);
  }
  return result;
}

std::vector<TAwardPtr> ReadAwardDefinitions(const TBlockFilePtr& root, const std::shared_ptr<TTxtFile>& texts,
                                            std::vector<std::string>& problems) {
  std::vector<TAwardPtr> list;
  for (const TBlockFilePtr& block : GetBlocksNamed(root, "Award")) {
    if (!block) continue;
    auto award = std::make_shared<TAward>();
    award->id = GetBlockInt(block, "Id");
    award->Name = GetTxtLine(texts, GetBlockInt(block, "Name"));
    award->Descr = GetTxtLine(texts, GetBlockInt(block, "Descr"));
    award->isCheckedAtSummary = GetBlockInt(block, "isAtSummary");
    const TAwardCondition cond = ParseAwardCondition(GetBlockString(block, "Condition"));
    award->Variable = cond.Variable;
    award->Value = cond.Value;
    const std::string what = "award " + std::to_string(award->id);
    // Problems are only collected here. The award still joins the list, so one bad entry does not
    // stop the rest from loading.
    if (!cond.Problem.empty()) problems.push_back(what + " can never be given: " + cond.Problem);
    if (award->id < 1) problems.push_back(what + " has no id of 1 or more");
    if (award->Name.empty()) problems.push_back(what + " has no name text");
    // Tested before the award is added, or it would match itself.
    if (std::any_of(list.begin(), list.end(), [&](const TAwardPtr& a) { return a->id == award->id; }))
      problems.push_back(what + " is defined twice; the first definition counts");
    list.push_back(award);
  }
  return list;
}

void LoadAwards() {
  const std::string url = BaseFolder + "Awards/Awards.BlockFile";
  const std::string textsUrl = LocalFolder + "txt/Awards.txt";
  // Cleared before the file is looked for, so a missing file leaves no awards from an earlier
  // load.
  AwardsList.clear();
  if (!plat::FileExists(ResolveUrl(url))) {
    ReportError("Can't read the awards '" + url + "'; there are no awards!");
    return;
  }
  const TBlockFilePtr root = LoadBlockFile(url);
  const std::shared_ptr<TTxtFile> texts = LoadTxtFile(textsUrl);
  std::vector<std::string> problems;
  AwardsList = ReadAwardDefinitions(root, texts, problems);
  if (AwardsList.empty()) problems.push_back("it holds no award");
  for (const std::string& p : problems) ReportError("'" + url + "': " + p + "!");
}

int CheckAward(const TAward& award, const TProfile& profile) {
  // Turns down the -1 and 0 of a refused condition and keeps the index within Stats.
  if (award.Variable < 0 || award.Variable >= ProfileStatsCount || award.Value < 1) return 0;
  // Reaching the threshold is enough: with a Value of 10, 10 passes and 9 does not.
  return profile.Stats[static_cast<size_t>(award.Variable)] >= award.Value ? 1 : 0;
}

namespace {

bool HasId(const std::vector<TAwardPtr>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const TAwardPtr& a) { return a && a->id == id; });
}

void CheckAwards(int atSummary) {
  if (!CurrentProfile) return;
  for (const TAwardPtr& award : AwardsList) {
    // Both flags are reduced to yes or no first, so any value other than 0 in the definition means
    // the summary.
    if (!award || (award->isCheckedAtSummary != 0) != (atSummary != 0)) continue;
    // A statistic stays over its threshold after the award is met, so without this test each later
    // check would queue the award again.
    if (IsAwardAchieved(*award) || IsAwardAwaiting(*award)) continue;
    if (CheckAward(*award, *CurrentProfile)) CurrentProfile->AwaitingAwards.push_back(award);
  }
}

// The first TGiveAwardObject in the tree, depth first.
std::shared_ptr<TGiveAwardObject> FindToastIn(const TAppObj& root) {
  for (const auto& child : root.Children()) {
    // A child is tested before its own children are searched. The root itself is not tested.
    if (auto toast = std::dynamic_pointer_cast<TGiveAwardObject>(child)) return toast;
    if (child)
      if (auto toast = FindToastIn(*child)) return toast;
  }
  return nullptr;
}

}  // namespace

int IsAwardAchieved(const TAward& award) { return CurrentProfile && HasId(CurrentProfile->Awards, award.id) ? 1 : 0; }
int IsAwardAwaiting(const TAward& award) {
  return CurrentProfile && HasId(CurrentProfile->AwaitingAwards, award.id) ? 1 : 0;
}

void CheckPlayAwards() { CheckAwards(0); }
void CheckSummaryAwards() { CheckAwards(1); }

void GiveNextAwaitingAward() {
  // The test for an empty queue must come before front(). A missing toast does not count as busy;
  // GiveAward then returns 0 and the award stays queued.
  if (!CurrentProfile || IsAwardToastBusy() || CurrentProfile->AwaitingAwards.empty()) return;
  GiveAward(CurrentProfile->AwaitingAwards.front());
}

int GiveAward(const TAwardPtr& given) {
  // A copy: `given` may be an element of the queue this changes.
  const TAwardPtr award = given;
  if (!award || !CurrentProfile) return 0;
  const std::shared_ptr<TGiveAwardObject> toast = GetAwardToast();
  // Returns before anything is changed, so an award that can't be shown now keeps its place in the
  // queue.
  if (!toast || toast->isEnabled) return 0;
  toast->ShowAward(*award);
  // Removal is by id, so every queued entry with this id goes, not just this object.
  std::erase_if(CurrentProfile->AwaitingAwards, [&](const TAwardPtr& a) { return a && a->id == award->id; });
  // An award given a second time is shown again but stored once.
  if (!HasId(CurrentProfile->Awards, award->id)) CurrentProfile->Awards.push_back(award);
  return 1;
}

void RunPlayAwards() {
  CheckPlayAwards();
  // Runs right after the check, so an award met in this frame can be shown in it.
  GiveNextAwaitingAward();
}

void RunSummaryAwards() {
  CheckSummaryAwards();
  // The queue is shared with play, so awards still waiting from there are given here too, oldest
  // first.
  GiveNextAwaitingAward();
}

std::shared_ptr<TGiveAwardObject> GetAwardToast() {
  // A finder that is set decides alone: if it returns null, the tree is not searched.
  if (AwardToastFinder) return AwardToastFinder();
  const TAppScreenPtr screen = GetCurrScreen();
  if (!screen || !MainGameScreen || screen != MainGameScreen) return nullptr;
  if (const TAppPopUpPtr top = GetTopPopUp())
    if (auto toast = FindToastIn(*top)) return toast;
  return FindToastIn(*screen);
}

int IsAwardToastBusy() {
  const std::shared_ptr<TGiveAwardObject> toast = GetAwardToast();
  return toast && toast->isEnabled ? 1 : 0;
}

// Clears only the finder; AwardsList and the profile's lists stay as they are.
void ResetAwardChecksForTests() { AwardToastFinder = nullptr; }
