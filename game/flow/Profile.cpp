// Player profiles and the level flow.
#include "game/flow/Profile.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/flow/UserFiles.h"
#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

const std::array<std::string, 8> StatNames = {"LevelsWith4or5Mistakes", "LevelsWithNoMistakes", "HintsUsed",
                                              "TilesUncovered",         "TilesDoted",           "MistakesDone",
                                              "CashEarned",             "Stars"};

TProfilePtr CurrentProfile;

// Stage 3, level 12 gives "MainGame/Levels/Level-3-12.vl" under BaseFolder.
std::string CampaignLevelUrl(int stage, int level) {
  return BaseFolder + "MainGame/Levels/Level-" + std::to_string(stage) + "-" + std::to_string(level) + ".vl";
}

std::string TutorialLevelUrl(int tutorialLevel) {
  return BaseFolder + "MainGame/Levels/Tutorial-Level-" + std::to_string(tutorialLevel) + ".vl";
}

// --- TProfileLevel ---

std::string TProfileLevel::ToString() const {
  // Writes seven numbers in the order FromString reads them, such as "2 5 3 120 0 1 1" for stage
  // 2, level 5 with 3 stars. Change both lists together, and add new fields at the end so that
  // lines already saved keep their meaning.
  return std::to_string(Stage) + " " + std::to_string(Level) + " " + std::to_string(Stars) + " " +
         std::to_string(Cash) + " " + std::to_string(Mistakes) + " " + std::to_string(Played) + " " +
         std::to_string(unlocked);
}

void TProfileLevel::FromString(const std::string& text) {
  int* fields[] = {&Stage, &Level, &Stars, &Cash, &Mistakes, &Played, &unlocked};
  const std::vector<std::string> parts = SplitAtBlanks(text);
  // Stops at the shorter of the two lists: "2 5 3" sets Stage, Level and Stars and leaves the
  // other fields as they are, while an eighth number is ignored.
  for (size_t k = 0; k < parts.size() && k < std::size(fields); ++k) *fields[k] = TextToInt(parts[k]);
}

// --- state and look-ups ---

void TProfile::Free() {
  Levels.clear();
  Screen = nullptr;
}

void TProfile::CountStats() {
  // Counted from zero and then written over the stat, so repeated calls do not add up.
  Stars = 0;
  for (const TProfileLevelPtr& r : Levels) Stars += r->Stars;
  Stats[STAT_Stars] = Stars;
}

// Stage 1 is open from the start; a later stage is open once its level 1 has a record, which
// FLOW_UpdateLevelData creates when the last level of the stage before is finished.
int TProfile::isSceneAvailable(int stage) { return stage == 1 || GetLevelData(1, stage, 0) ? 1 : 0; }

// The result is a count, not a flag: callers compare it with 1 to tell a replay from the first
// time.
int TProfile::isLevelPlayed(int level, int stage) {
  const TProfileLevelPtr r = GetLevelData(level, stage, 0);
  return r ? r->Played : 0;
}

int TProfile::isLevelUnlocked(int level, int stage) {
  const TProfileLevelPtr r = GetLevelData(level, stage, 0);
  return r ? r->unlocked : 0;
}

// Gold is the balance and the stat a running total; both move by the same amount here.
void TProfile::AddGold(int amount) {
  Gold += amount;
  Stats[STAT_CashEarned] += amount;
}

std::shared_ptr<TAppImage> TProfile::GetCharImage() const {
  return CharacterImageOf ? CharacterImageOf(CurrChar) : nullptr;
}

void TProfile::CHEAT_UnlockAllScenes() {
  for (int stage = 1; stage <= CampaignStages; ++stage) {
    // 2 rather than 1, because FLOW_PlayFromSummary and CreditsRuleOr test for Played > 1. The
    // unlocked flag follows when GetLevelData next passes the record.
    for (int level = 1; level <= StageLevels; ++level) GetLevelData(level, stage, 1)->Played = 2;
  }
}

// Takes level before stage, the reverse of the FLOW_ methods, so check the order at each call.
// With create set the result is never null: a missing record is added with its numbers filled in
// and its other fields at their defaults.
TProfileLevelPtr TProfile::GetLevelData(int level, int stage, int create) {
  for (const TProfileLevelPtr& r : Levels) {
    // Brings unlocked into line with Played for the records passed on the way, so even a plain
    // look-up can change data. Records behind the match are not reached.
    if (r->Played != 0) r->unlocked = 1;
    if (r->Level == level && r->Stage == stage) return r;
  }
  if (!create) return nullptr;
  auto r = std::make_shared<TProfileLevel>();
  r->Level = level;
  r->Stage = stage;
  Levels.push_back(r);
  return r;
}

// -1 tells a level without a record from one that earned 0 stars.
int TProfile::GetProfileStars(int level, int stage) {
  const TProfileLevelPtr r = GetLevelData(level, stage, 0);
  return r ? r->Stars : -1;
}

// Turns the player's name into a key of digits and dashes, whatever characters the name has: each
// UTF-16 unit becomes a decimal number, so "Ab" gives "65-98". An empty name gives an empty key.
std::string TProfile::GetNameId() const {
  std::string key;
  auto add = [&key](unsigned unit) {
    if (!key.empty()) key += "-";
    key += std::to_string(unit);
  };
  for (const char32_t cp : plat::Utf8ToCodePoints(Name)) {
    // Code points above 0xFFFF are split into a surrogate pair. U+1F600 leaves v = 0xF600, which
    // gives the units 0xD83D and 0xDE00, or "55357-56832".
    if (cp > 0xFFFF) {
      const unsigned v = static_cast<unsigned>(cp) - 0x10000;
      add(0xD800 + (v >> 10));
      add(0xDC00 + (v & 0x3FF));
    } else {
      add(static_cast<unsigned>(cp));
    }
  }
  return key;
}

// Both file names follow Name, so a changed name makes Save and Load use other files.
std::string TProfile::GetProfileUrl() const { return UserDataFolder + GetNameId() + ".Profile"; }
std::string TProfile::GetProfileLevelUrl() const { return UserDataFolder + GetNameId() + ".Level"; }

// Counts a stage as soon as it has any record, unlocked or not; 0 without records.
int TProfile::GetMaxStage() const {
  int best = 0;
  for (const TProfileLevelPtr& r : Levels) best = std::max(best, r->Stage);
  return best;
}

int TProfile::GetMaxLevel(int stage) const {
  int best = 0;
  for (const TProfileLevelPtr& r : Levels) {
    // Locked records do not count, so a stage with none unlocked gives 0.
    if (r->Stage == stage && r->unlocked) best = std::max(best, r->Level);
  }
  return best;
}

// --- the level flow ---

int TProfile::LoadCurrLevel() {
  // The old level is released before the new one is read, so after a failed load CurrLevel is null
  // and there is no earlier level to fall back on.
  if (CurrLevel) CurrLevel->Free();
  CurrLevel = nullptr;
  // A non-zero TutorialLevel wins over Stage and Level, whichever caller set them.
  if (TutorialLevel != 0) {
    TutorialState = 1;
    CurrLevel = LoadVarnelsLevelFile(TutorialLevelUrl(TutorialLevel));
  } else {
    CurrLevel = LoadVarnelsLevelFile(CampaignLevelUrl(Stage, Level));
  }
  return CurrLevel ? 1 : 0;
}

void TProfile::PlayCurrentLevel() {
  if (!LoadCurrLevel()) {
    ReportError("The level to play cannot be loaded; staying on '" + GetCurrScreenName() + "'!");
    return;
  }
  // The play screen gets its level before it is opened. When the load failed, neither step is
  // reached and the player stays where they are.
  if (SetPlayScreenLevel) SetPlayScreenLevel(CurrLevel);
  ChangeGameScreen(MainGameScreen);
}

void TProfile::CreditsRuleOr(const std::shared_ptr<TAppScreen>& screen) {
  // At the last campaign level with a play count of at least 2, the credits open in place of the
  // screen asked for.
  if (Level == StageLevels && Stage == CampaignStages && isLevelPlayed(StageLevels, CampaignStages) > 1) {
    ChangeGameScreen(CreditsScreen);
    // FLOW_ContinueGame opens Screen, so continuing later leads to the map and not back to the
    // credits.
    Screen = MapScreen;
    return;
  }
  ChangeGameScreen(screen);
}

void TProfile::FLOW_StartNewGame() {
  Levels.clear();
  Level = 1;
  Stage = 1;
  TutorialLevel = 1;
  TutorialState = 1;
  Gold = 0;
  isMapShowEffectShowed = 0;
  isColorOnceChanged = 0;
  MapX = MapY = 0;
  isSpecialTipShowed = 0;
  // Needs the numbers set above, because the level is loaded by them: with TutorialLevel 1 the
  // first lesson opens, not campaign level 1-1.
  PlayCurrentLevel();
  // The records were cleared above, so this makes a new one that opens campaign level 1-1 on the
  // map.
  FLOW_UnlockLevel(1, 1);
  MiniGamesUnlocked.fill(0);
  MiniGamesUnlockAnimShowed.fill(0);
  Stats.fill(0);
  Awards.clear();
  AwaitingAwards.clear();
}

void TProfile::FLOW_ContinueGame() {
  // Screen is tested on its own because two null pointers would also compare equal.
  const bool toPlay = Screen && Screen == MainGameScreen;
  if (toPlay && !CurrLevel) LoadCurrLevel();
  // Tested again because LoadCurrLevel leaves CurrLevel null when it fails.
  if (toPlay && !CurrLevel) {
    ReportError("The level to continue cannot be loaded; staying on '" + GetCurrScreenName() + "'!");
    return;
  }
  // Passed on even when another screen is about to open, so the play screen already holds the
  // level in progress.
  if (CurrLevel && SetPlayScreenLevel) SetPlayScreenLevel(CurrLevel);
  ChangeGameScreen(Screen);
}

void TProfile::FLOW_PlayFromMap() { PlayCurrentLevel(); }

void TProfile::FLOW_PlayLevelFromMap(int stage, int level) {
  Stage = stage;
  Level = level;
  FLOW_PlayFromMap();
}

void TProfile::FLOW_PlayLevelFromDiary(int stage, int level) {
  Stage = stage;
  Level = level;
  PlayCurrentLevel();
}

// Creates the record when there is none, so a level can be unlocked before it was ever played.
void TProfile::FLOW_UnlockLevel(int stage, int level) { GetLevelData(level, stage, 1)->unlocked = 1; }

TProfileLevelPtr TProfile::FLOW_UpdateLevelData() {
  // Lessons keep no record, so callers must expect null during the tutorial.
  if (TutorialLevel != 0) return nullptr;
  const TProfileLevelPtr r = GetLevelData(Level, Stage, 1);
  r->Played += 1;
  if (CurrLevel) {
    // Stars and cash keep the best result of all plays: losing 1 star gives 2, but an earlier 3
    // stays.
    r->Stars = std::max(r->Stars, 3 - CurrLevel->StarsLost);
    r->Cash = std::max(r->Cash, CurrLevel->Score);
  }
  // The last level of a stage opens level 1 of the next one; the record made here is what
  // isSceneAvailable looks for.
  if (Level == StageLevels) {
    FLOW_UnlockLevel(Stage + 1, 1);
  } else {
    FLOW_UnlockLevel(Stage, Level + 1);
  }
  return r;
}

// The level is reloaded by the function handed to the screen change, not here, so nothing is
// reloaded when the play screen does not exist.
void TProfile::FLOW_RestartLevel() { ChangeGameScreen(MainGameScreen, RestartLevelFunc); }

void TProfile::RestartLevelFunc() {
  // The callback carries no profile, so it works on whichever one is current when it runs, and
  // there may be none by then.
  if (!CurrentProfile) return;
  if (!CurrentProfile->LoadCurrLevel()) {
    ReportError("The level to restart cannot be loaded!");
    return;
  }
  if (SetPlayScreenLevel) SetPlayScreenLevel(CurrentProfile->CurrLevel);
}

void TProfile::FLOW_PlayFromDiary() {
  if (LoadCurrLevel() && SetPlayScreenLevel) SetPlayScreenLevel(CurrLevel);
  // The last campaign level is exempt from the error because CreditsRuleOr may lead to the
  // credits, which need no level.
  if (!CurrLevel && !(Level == StageLevels && Stage == CampaignStages)) {
    ReportError("The level to play cannot be loaded; staying on '" + GetCurrScreenName() + "'!");
    return;
  }
  CreditsRuleOr(MainGameScreen);
}

int TProfile::FLOW_NextLevel(int open) {
  if (TutorialLevel == 0) {
    Level += 1;
    // Moves on by one with a carry: after the last level of stage 2 comes 3-1, while the last
    // level of the last stage stays where it is.
    if (Level > StageLevels) {
      if (Stage >= CampaignStages) {
        Level = StageLevels;
      } else {
        Stage += 1;
        Level = 1;
      }
    }
    FLOW_UnlockLevel(Stage, Level);
    // With open at 0 the position moves on and is unlocked, but the screen stays.
    if (open) ChangeGameScreen(MapScreen);
    return 0;
  }
  const bool lastLesson = TutorialLevel >= TutorialLevels;
  if (lastLesson) {
    // 0 ends the tutorial, so the load below already fetches the campaign level at Stage and
    // Level.
    TutorialLevel = 0;
  } else {
    TutorialLevel += 1;
    TutorialState = 1;
  }
  if (LoadCurrLevel() && SetPlayScreenLevel) SetPlayScreenLevel(CurrLevel);
  // The last lesson leads to the map, the others straight into the next lesson.
  if (open) CreditsRuleOr(lastLesson ? MapScreen : MainGameScreen);
  return 0;
}

int TProfile::FLOW_PlayFromSummary(int open) {
  const TProfileLevelPtr r = GetLevelData(Level, Stage, 0);
  // In the tutorial the next lesson opens whatever the value of open.
  if (TutorialLevel != 0) {
    FLOW_NextLevel(1);
    return 0;
  }
  // FLOW_UpdateLevelData has counted the play just finished, so 1 means the first time, which goes
  // on to the diary picture. From 2 on the diary is skipped.
  if (r && r->Played > 1) {
    FLOW_NextLevel(open);
    return 0;
  }
  if (ShowDiaryNewPicture) ShowDiaryNewPicture(Stage, Level);
  if (open) CreditsRuleOr(DiaryScreen);
  // 1 tells the caller that the diary picture comes next; 0 above means the flow has moved on to
  // the next level.
  return 1;
}

void TProfile::FLOW_LevelBooked() {
  // The booked level is over, so continuing should lead to the map and not back into play.
  if (TutorialLevel == 0) Screen = MapScreen;
  CurrLevel = nullptr;
  const std::string path = ResolveUrl(GetProfileLevelUrl());
  plat::DeleteFile(path);
  // The backup must go too: LoadLevelInProgress goes ahead when either file exists and would bring
  // the finished level back.
  plat::DeleteFile(UserFileBackupPath(path));
}

namespace {

// CurrentProfile keeps ownership, so use the plain pointer at once and do not store it.
TProfile* TutorialProfile() {
  if (!CurrentProfile) ReportWarning("A tutorial button without a current profile does nothing.");
  return CurrentProfile.get();
}

} // namespace

void TProfile::GoNextTutorialFunc() {
  if (TProfile* p = TutorialProfile()) {
    // Kept within 1 and TutorialLevels: on the last lesson the button restarts that lesson.
    p->TutorialLevel = std::clamp(p->TutorialLevel + 1, 1, TutorialLevels);
    p->FLOW_RestartLevel();
  }
}

void TProfile::GoPrevTutorialFunc() {
  if (TProfile* p = TutorialProfile()) {
    // From lesson 1 the result stays 1; 0 would switch from the tutorial to the campaign.
    p->TutorialLevel = std::clamp(p->TutorialLevel - 1, 1, TutorialLevels);
    p->FLOW_RestartLevel();
  }
}

void TProfile::GoSkipTutorialFunc() {
  if (TProfile* p = TutorialProfile()) {
    p->TutorialLevel = 0;
    ChangeGameScreen(MapScreen);
  }
}

// --- the profile file ---

namespace {

// The values 1, 0 and 2 give "1 0 2", the form ReadSlots takes apart again.
std::string JoinInts(const int* values, size_t n) {
  std::string text;
  for (size_t k = 0; k < n; ++k) text += (k ? " " : "") + std::to_string(values[k]);
  return text;
}

std::string JoinAwardIds(const std::vector<TAwardPtr>& list) {
  std::string text;
  // Entries must not be null; ReadAwards leaves null ones out when it builds the lists.
  for (const TAwardPtr& a : list) text += (text.empty() ? "" : " ") + std::to_string(a->id);
  return text;
}

// Fixed slots from a blank-separated list: missing values 0, extra ones ignored.
template <size_t N>
void ReadSlots(std::array<int, N>& slots, const std::string& text) {
  slots.fill(0);
  const std::vector<std::string> parts = SplitAtBlanks(text);
  for (size_t k = 0; k < parts.size() && k < N; ++k) slots[k] = TextToInt(parts[k]);
}

// Drops repeated ids and those in exclude: with awards 3 and 5 excluded, "5 7 7" gives just 7.
std::vector<TAwardPtr> ReadAwards(const std::string& text, const std::vector<TAwardPtr>& exclude) {
  std::vector<TAwardPtr> list;
  for (const std::string& part : SplitAtBlanks(text)) {
    // Ids the award list does not define (yet) are kept, never dropped on the next save.
    const TAwardPtr award = ResolveAwardId(TextToInt(part));
    // Compares ids because ResolveAwardId makes a new object each time for an unknown id.
    const auto sameId = [&](const TAwardPtr& a) { return a->id == award->id; };
    // The null test must stay first, since sameId reads award->id.
    if (award && std::none_of(exclude.begin(), exclude.end(), sameId) && std::none_of(list.begin(), list.end(), sameId))
      list.push_back(award);
  }
  return list;
}

} // namespace

// LoadData reads these keys by the same names, so change a key in both places. CurrChar is stored
// as "Char".
void TProfile::SaveData(const TBlockFilePtr& block) const {
  SetBlockString(block, "Name", Name);
  SetBlockInt(block, "Mode", Mode);
  SetBlockInt(block, "Gold", Gold);
  SetBlockInt(block, "Level", Level);
  SetBlockInt(block, "Stage", Stage);
  SetBlockInt(block, "Char", CurrChar);
  SetBlockInt(block, "TutorialLevel", TutorialLevel);
  SetBlockInt(block, "isMapShowEffectShowed", isMapShowEffectShowed);
  SetBlockInt(block, "MapX", MapX);
  SetBlockInt(block, "MapY", MapY);
  SetBlockInt(block, "isDrawDotsInsteadOfColors", isDrawDotsInsteadOfColors);
  SetBlockInt(block, "isSpecialTipShowed", isSpecialTipShowed);
  SetBlockInt(block, "isColorOnceChanged", isColorOnceChanged);
  SetBlockString(block, "MiniGames", JoinInts(MiniGamesUnlocked.data(), MiniGamesCount));
  SetBlockString(block, "MiniGamesEffectShowed", JoinInts(MiniGamesUnlockAnimShowed.data(), MiniGamesCount));
  SetBlockString(block, "MiniGamesQuestion", JoinInts(MiniGamesQuestion.data(), MiniGamesCount));
  SetBlockString(block, "MiniGamesTutorialQuestion", JoinInts(MiniGamesTutorialQuestion.data(), MiniGamesCount));
  SetBlockString(block, "Stats", JoinInts(Stats.data(), ProfileStatsCount));
  SetBlockInt(block, "TutorialState", TutorialState);
  // Stored by name, since a pointer has no meaning in a file; without a screen the entry is left
  // out.
  if (Screen) SetBlockString(block, "Screen", Screen->Name);
  SetBlockString(block, "Awards", JoinAwardIds(Awards));
  SetBlockString(block, "AwaitingAwards", JoinAwardIds(AwaitingAwards));
}

void TProfile::SaveLevels(const TBlockFilePtr& block) const {
  for (const TProfileLevelPtr& r : Levels) SetBlockString(block, "Level", r->ToString(), 0, 1);
}

void TProfile::LoadData(const TBlockFilePtr& block) {
  if (!block) return;
  // A file without a name keeps the name the profile was opened with.
  const std::string name = GetBlockString(block, "Name");
  if (!name.empty()) Name = name;
  Mode = GetBlockInt(block, "Mode");
  Gold = GetBlockInt(block, "Gold");
  Level = GetBlockInt(block, "Level");
  Stage = GetBlockInt(block, "Stage");
  CurrChar = GetBlockInt(block, "Char");
  TutorialLevel = GetBlockInt(block, "TutorialLevel");
  isMapShowEffectShowed = GetBlockInt(block, "isMapShowEffectShowed");
  MapX = GetBlockInt(block, "MapX");
  MapY = GetBlockInt(block, "MapY");
  isDrawDotsInsteadOfColors = GetBlockInt(block, "isDrawDotsInsteadOfColors");
  isSpecialTipShowed = GetBlockInt(block, "isSpecialTipShowed");
  isColorOnceChanged = GetBlockInt(block, "isColorOnceChanged");
  ReadSlots(MiniGamesUnlocked, GetBlockString(block, "MiniGames"));
  ReadSlots(MiniGamesUnlockAnimShowed, GetBlockString(block, "MiniGamesEffectShowed"));
  ReadSlots(MiniGamesQuestion, GetBlockString(block, "MiniGamesQuestion"));
  ReadSlots(MiniGamesTutorialQuestion, GetBlockString(block, "MiniGamesTutorialQuestion"));
  // Without this entry the stats keep their values, while the mini-game lists above are refilled
  // in any case.
  if (block->isBlock("Stats")) ReadSlots(Stats, GetBlockString(block, "Stats"));
  const std::string screen = GetBlockString(block, "Screen");
  // Looks the name up at once, so the screens must be registered before a profile is loaded.
  if (!screen.empty()) Screen = FindScreen(screen);
  Awards = ReadAwards(GetBlockString(block, "Awards"), {});
  // Read after Awards and checked against it, so an award already earned is not also waiting.
  AwaitingAwards = ReadAwards(GetBlockString(block, "AwaitingAwards"), Awards);
}

void TProfile::LoadLevels(const TBlockFilePtr& block) {
  // The records are replaced, not merged, so loading twice does not double them.
  Levels.clear();
  for (const TBlockFilePtr& entry : GetEntriesNamed(block, "Level")) {
    auto r = std::make_shared<TProfileLevel>();
    r->FromString(entry->GetString(0));
    Levels.push_back(r);
  }
}

// An empty result means that both blocks Load reads are present.
std::vector<std::string> CheckProfileFile(const TBlockFilePtr& root) {
  std::vector<std::string> problems;
  if (!HasChildBlock(root, "Data")) problems.push_back("it has no block \"Data\"");
  if (!HasChildBlock(root, "Log")) problems.push_back("it has no block \"Log\"");
  return problems;
}

int TProfile::Save() {
  // After a failed load this object does not hold the player's stored data, so writing it out
  // would replace their files with something else.
  if (isLoadFailed) {
    ReportError("Profile '" + Name + "' was not read at start; its files are left as they are!");
    return 0;
  }
  int ok = 1;
  if (CurrLevel) {
    const TBlockFilePtr levelRoot = NewBlockFile(GetProfileLevelUrl());
    CurrLevel->Save(levelRoot);
    // A failure here does not stop the profile from being written below; the result is 1 when
    // every write succeeded. The bitwise & relies on SaveUserBlockFile returning 0 or 1.
    ok &= SaveUserBlockFile(levelRoot);
  }
  const TBlockFilePtr root = NewBlockFile(GetProfileUrl());
  SaveData(NewBlockFile("Data", root));
  // Written even without any records, because CheckProfileFile asks for the "Log" block.
  SaveLevels(NewBlockFile("Log", root));
  ok &= SaveUserBlockFile(root);
  return ok;
}

void TProfile::LoadLevelInProgress() {
  const std::string path = ResolveUrl(GetProfileLevelUrl());
  // Neither file nor backup simply means that no level was in progress, so nothing is reported.
  if (!plat::FileExists(path) && !plat::FileExists(UserFileBackupPath(path))) return;
  const TVarnelsLogicPtr logic = GetCurrentVarnelsLogic();
  // The level file is checked against the number of palette colours, so without a palette it is
  // not even opened.
  if (!logic || logic->RGBS.empty()) {
    ReportWarning("Level in progress '" + path + "' is not read: no puzzle palette is loaded.");
    return;
  }
  const int colors = static_cast<int>(logic->RGBS.size());
  const TUserFileLoad file =
      LoadUserBlockFile(path, [colors](const TBlockFilePtr& root) { return ValidateVarnelsLevelFile(root, colors); });
  // When nothing could be read, CurrLevel stays as it is.
  if (file.Root) CurrLevel = LoadVarnelsLevel(file.Root, path);
  if (file.Source == TUserFileSource::Unreadable) {
    ReportError("Level in progress of profile '" + Name + "' cannot be read; the level starts afresh.");
  }
}

int TProfile::Load() {
  // Cleared for each attempt. Files that exist but cannot be read set it and give 0, which makes
  // Save refuse to write; a profile that has no files yet returns 1 and keeps its present values.
  isLoadFailed = 0;
  const std::string path = ResolveUrl(GetProfileUrl());
  const TUserFileLoad file = LoadUserBlockFile(path, CheckProfileFile);
  // Only damaged files left of an earlier run: still no fresh defaults over the player's data.
  const bool onlyDamaged = file.Source == TUserFileSource::Missing && plat::FileExists(path + ".damaged");
  if (file.Source == TUserFileSource::Unreadable || onlyDamaged) {
    isLoadFailed = 1;
    ReportError("Profile '" + Name + "' cannot be read; it is skipped and its files are kept.");
    return 0;
  }
  if (file.Root) {
    LoadData(file.Root->isBlock("Data"));
    LoadLevels(file.Root->isBlock("Log"));
  }
  // Must follow LoadData, which sets TutorialLevel. A lesson starts again from its own level file;
  // a campaign level resumes from the saved one.
  if (TutorialLevel != 0) {
    LoadCurrLevel();
  } else {
    LoadLevelInProgress();
  }
  return 1;
}
