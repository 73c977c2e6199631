// Player profiles: one player's saved state (gold, level position, results, statistics, awards,
// mini-game flags) and the level flow, whose FLOW_ operations start, continue, restart and advance
// levels; the profile file and the level in progress.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "game/flow/Awards.h"
#include "game/puzzle/VarnelsLevel.h"

class TAppImage;
class TAppScreen;

constexpr int MiniGamesCount = 9;
constexpr int ProfileStatsCount = 10;
constexpr int CampaignStages = 20;
constexpr int StageLevels = 6;
constexpr int TutorialLevels = 4;

// Statistic indices.
enum : int {
  STAT_LevelsWith4or5Mistakes = 0,
  STAT_LevelsWithNoMistakes = 1,
  STAT_HintsUsed = 2,
  STAT_TilesUncovered = 3,
  STAT_TilesDoted = 4,
  STAT_MistakesDone = 5,
  STAT_CashEarned = 6,
  STAT_Stars = 7,
};
// Names of the first eight statistics, in index order (the awards name them).
extern const std::array<std::string, 8> StatNames;

// One level's results.
class TProfileLevel {
 public:
  int Level = 0;
  int Stage = 0;
  int Stars = 0;
  int Cash = 0;
  int Mistakes = 0;
  int Played = 0;
  int unlocked = 0;

  // "Stage Level Stars Cash Mistakes Played unlocked".
  std::string ToString() const;
  // Assigns the first seven blank-separated values in that order; missing ones stay.
  void FromString(const std::string& text);
};
using TProfileLevelPtr = std::shared_ptr<TProfileLevel>;

class TProfile;
using TProfilePtr = std::shared_ptr<TProfile>;

class TProfile {
 public:
  std::string Name;
  std::shared_ptr<TAppScreen> Screen;  // the screen "Continue" returns to
  int Gold = 0;
  int Mode = 0;
  int MapX = 0, MapY = 0;
  int Level = 1;
  int Stage = 1;
  std::vector<TProfileLevelPtr> Levels;
  TVarnelsLevelPtr CurrLevel;
  int CurrChar = 0;
  std::vector<TAwardPtr> Awards;
  std::vector<TAwardPtr> AwaitingAwards;
  int TutorialLevel = 0;
  int TutorialState = 1;
  int isSpecialTipShowed = 0;
  int Stars = 0;
  int isMapShowEffectShowed = 0;
  std::array<int, MiniGamesCount> MiniGamesUnlocked{};
  std::array<int, MiniGamesCount> MiniGamesUnlockAnimShowed{};
  std::array<int, MiniGamesCount> MiniGamesQuestion{};
  std::array<int, MiniGamesCount> MiniGamesTutorialQuestion{};
  std::array<int, ProfileStatsCount> Stats{};
  int isDrawDotsInsteadOfColors = 0;
  int isColorOnceChanged = 0;
  // Set when the profile's files were there but none could be read: Save then writes nothing,
  // so the defaults never replace the player's data.
  int isLoadFailed = 0;

  void Free();
  void CountStats();
  int isContinueAvailable() const { return Screen ? 1 : 0; }
  int isSceneAvailable(int stage);
  int isLevelPlayed(int level, int stage);
  int isLevelUnlocked(int level, int stage);
  int CanAffordToPay(int price) const { return Gold >= price ? 1 : 0; }
  void AddGold(int amount);
  void PayGold(int amount) { Gold -= amount; }
  void CHEAT_UnlockAllScenes();
  // The picture of the profile's character; null when there is none.
  std::shared_ptr<TAppImage> GetCharImage() const;

  // Functions for the play screen's tutorial buttons; they act on CurrentProfile.
  static void GoNextTutorialFunc();
  static void GoPrevTutorialFunc();
  static void GoSkipTutorialFunc();

  void FLOW_ContinueGame();
  void FLOW_PlayLevelFromMap(int stage, int level);
  void FLOW_PlayFromMap();
  void FLOW_PlayLevelFromDiary(int stage, int level);
  void FLOW_StartNewGame();
  void FLOW_UnlockLevel(int stage, int level);
  // The won level's record with its best results; null in the tutorial.
  TProfileLevelPtr FLOW_UpdateLevelData();
  void FLOW_RestartLevel();
  void FLOW_PlayFromDiary();
  static void RestartLevelFunc();
  int FLOW_NextLevel(int open);
  int FLOW_PlayFromSummary(int open);
  // After a win is booked: "Continue" leads to the map, not back into the won level, and the
  // level in progress (in memory and on disk) is gone, so the win cannot be paid twice.
  void FLOW_LevelBooked();

  // The record of (level, stage); walking the list marks every played record unlocked.
  TProfileLevelPtr GetLevelData(int level, int stage, int create);
  int GetProfileStars(int level, int stage);
  std::string GetProfileUrl() const;
  std::string GetProfileLevelUrl() const;
  // The UTF-16 code of each character of Name, joined with "-".
  std::string GetNameId() const;
  int GetMaxStage() const;
  int GetMaxLevel(int stage) const;

  // The shipped file of the tutorial level or of Stage/Level becomes CurrLevel; 1 when it loaded.
  int LoadCurrLevel();
  void LoadData(const TBlockFilePtr& block);
  void LoadLevels(const TBlockFilePtr& block);
  // The profile file (or its backup) and the level in progress. 0, reported, when the files were
  // there but none could be read (isLoadFailed is then set).
  int Load();
  void SaveData(const TBlockFilePtr& block) const;
  void SaveLevels(const TBlockFilePtr& block) const;
  // The level in progress (when there is one), then the profile file; both atomic with ".bak".
  // 1 when everything was written.
  int Save();

 private:
  // Loads the current level, hands it to the play screen and changes to it.
  void PlayCurrentLevel();
  // The credits after the campaign's last level has been completed more than once; else `screen`.
  void CreditsRuleOr(const std::shared_ptr<TAppScreen>& screen);
  void LoadLevelInProgress();
};

extern TProfilePtr CurrentProfile;

// The file names of the level files under the data folder.
std::string CampaignLevelUrl(int stage, int level);
std::string TutorialLevelUrl(int tutorialLevel);

// Problems of a parsed profile file (empty when it holds its data).
std::vector<std::string> CheckProfileFile(const TBlockFilePtr& root);
