// The start-up program headless on the shipped data: screen order, ids and loader order, the run
// from the splash through the loading screen and its bar to the title, "Cheats.txt", QuitGame.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ProfileStore.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/flow/FlowReset.h"
#include "game/startup/Startup.h"
#include "game/screens/AwardsScreen.h"
#include "game/screens/LoadingScreen.h"
#include "platform/ImageCodec.h"
#include "tests/engine/core/runtime/StartupFixture.h"

namespace {

// Starts the program as a player would and watches it from outside: the fixture links the shipped
// data in as DataFolder, and PrepareGameProgram builds the screens and queues their loading. From
// there a test steps the loader by hand, or runs frames until the title is current. Screens,
// profiles and cheat flags are globals, so the tear-down resets game flow and start-up before the
// base fixture cleans up. A program end travels as a ProgramEnded exception, which Frame turns
// into an exit code and the quit test catches itself.
class StartupProgramTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Has to exist before a test calls PrepareGameProgram. A fatal failure here keeps the test
    // body from running.
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
  }
  void TearDown() override {
    ResetGameFlowForTests();
    ResetStartupForTests();
    StartupTest::TearDown();
  }
  // One frame; a program end comes back as its exit code.
  int Frame() {
    try {
      MainLoop::RunFrame();
    } catch (const ProgramEnded& e) {
      return e.code;
    }
    // -1 means the program is still running; 0 would be mistaken for the exit code of a normal
    // quit.
    return -1;
  }
  // With LOOK_DIR set, the frame is kept there as a picture for a look.
  void Look(const std::string& name) {
    const char* dir = std::getenv("LOOK_DIR");
    if (!dir) return;
    const std::string path = MainLoop::GetScreenshotPath();
    std::string jpeg, png;
    plat::Pixels pixels;
    // A failing step gives up quietly, so a picture that can't be made does not fail the test.
    if (!MainLoop::SaveScreenshot() || !plat::LoadBytes(path, jpeg) || !plat::DecodeImage(jpeg, pixels)) return;
    if (plat::EncodePng(pixels, png)) plat::SaveBytesAtomic(std::string(dir) + "/" + name + ".png", png);
    plat::DeleteFile(path);
  }
};

TEST_F(StartupProgramTest, ScreensComeInTheirOrderAndTheLoaderSetsThemUpSo) {
  PrepareGameProgram();
  std::vector<std::pair<std::string, int>> screens;
  for (const auto& s : ScreensList) screens.emplace_back(s->Name, s->Id);
  EXPECT_EQ(screens, (std::vector<std::pair<std::string, int>>{
                         {"LoadingScreen", 0}, {"MainGame", 1}, {"Title", 0}, {"Diary", 101}, {"Map", 2},
                         {"Mini_Battleships", 211}, {"Mini_Sudoku", 202}, {"Mini_HexColors", 212},
                         {"Mini_BlockPuzzle", 206}, {"Mini_LightsOut", 213}, {"Mini_Collecting", 214},
                         {"Mini_Pipes", 215}, {"Mini_Mines", 216}, {"Mini_Puzzle", 217}, {"Logos", 4}}));
  EXPECT_EQ(LoadingScreen->isNotSuspentionAware, 1);
  EXPECT_EQ(TitleScreen->isNotSuspentionAware, 0);
  // Screens of the same id coexist; names find them.
  EXPECT_EQ(FindScreen("title"), TitleScreen);
  EXPECT_EQ(FindScreen("LoadingScreen"), LoadingScreen);
  // The two first screens are set up at once; the loader sets the others up in queue order.
  EXPECT_EQ(LoadingScreen->isSetupedAllready, 1);
  EXPECT_EQ(LogosScreen->isSetupedAllready, 1);
  EXPECT_EQ(TitleScreen->isSetupedAllready, 0);
  std::vector<std::string> order;
  for (const auto& s : ScreensList) {
    // Starts from the screens PrepareGameProgram has already set up, so the loop below adds just
    // what the loader brings.
    if (s->isSetupedAllready) order.push_back(s->Name);
  }
  // LoadNext returns true once it is finished, and the body is then skipped. The limit of 500 ends
  // the loop if that never happens.
  for (int step = 0; step < 500 && !Loader::LoadNext(0); ++step) {
    for (const auto& s : ScreensList) {
      // A screen is noted the first time it is found set up; list order decides only between
      // screens that become ready in the same step.
      if (s->isSetupedAllready && std::find(order.begin(), order.end(), s->Name) == order.end()) order.push_back(s->Name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"LoadingScreen", "Logos", "MainGame", "Title", "Diary", "Map",
                                             "Mini_Battleships", "Mini_Sudoku", "Mini_HexColors", "Mini_BlockPuzzle",
                                             "Mini_LightsOut", "Mini_Collecting", "Mini_Pipes", "Mini_Mines",
                                             "Mini_Puzzle"}));
  // The loader set the awards pop-up up, so the award list is read before the profiles.
  ASSERT_TRUE(AwardsScreen);
  EXPECT_EQ(AwardsScreen->isSetupedAllready, 1);
  EXPECT_EQ(AwardsList.size(), 32u);
  // No screens folder was made, whatever "App.ini" says.
  EXPECT_FALSE(plat::FolderExists("DataFolder/Screens"));
  EXPECT_EQ(CheatsEnabled, 0);
}

TEST_F(StartupProgramTest, SplashThenTheLoadingBarFillsThenTheTitle) {
  PrepareGameProgram();
  auto* loading = dynamic_cast<TLoadingScreen*>(LoadingScreen.get());
  ASSERT_TRUE(loading);
  ASSERT_TRUE(loading->LoadingImage);
  std::vector<std::string> seen;
  std::vector<int> widths;
  bool lookedAtBar = false;
  for (int frame = 0; frame < 2000 && GetCurrScreen() != TitleScreen; ++frame) {
    // An exit code here would mean the program ended during loading, so the test stops at once.
    ASSERT_EQ(Frame(), -1);
    const std::string name = GetCurrScreenName();
    // Notes changes of screen, not frames: a splash lasting 100 frames gives one entry.
    if (seen.empty() || seen.back() != name) seen.push_back(name);
    if (GetCurrScreen() == LoadingScreen) {
      widths.push_back(TruncToInt(loading->LoadingImage->DrawRectW));
      EXPECT_EQ(widths.back(), LoadingBarWidth(loading->LoadingPer));
    }
    if (frame == 60) Look("1-splash");
    if (GetCurrScreen() == LoadingScreen && loading->LoadingPer >= 0.5f && !lookedAtBar) {
      lookedAtBar = true;
      Look("2-loading");
    }
  }
  Look("3-title");
  // The crosser is the current screen while a transition runs. With it taken out, falling back to
  // the same screen would leave two equal neighbours and fail the comparison.
  seen.erase(std::remove(seen.begin(), seen.end(), std::string(ScreenCrosser->Name)), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"Logos", "LoadingScreen", "Title"}));
  ASSERT_FALSE(widths.empty());
  EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
  EXPECT_EQ(widths.back(), 509);
  EXPECT_EQ(loading->isGameLoaded, 1);
  EXPECT_EQ(ProfilesLoaded, 1);
}

TEST_F(StartupProgramTest, LoadingBarWidthOverProgress) {
  // The values fit 21 + 490 * per, cut to whole pixels and held at 509: 0.5 gives 266, 0.99 gives
  // 506.1 and so 506, while 1.0 would give 511 and stops at 509.
  const std::pair<float, int> table[] = {{0.0f, 21}, {0.5f, 266}, {0.99f, 506}, {1.0f, 509}, {2.0f, 509}};
  for (const auto& [per, width] : table) EXPECT_EQ(LoadingBarWidth(per), width) << per;
}

TEST_F(StartupProgramTest, CheatsFileAbsentAFileOrAFolder) {
  const std::pair<const char*, int> cases[] = {{"", 0}, {"file", 1}, {"folder", 2}};
  for (const auto& [kind, expected] : cases) {
    // The round before may have left a file or a folder under this name, so both kinds are
    // removed; the leftover file would stand in the way of the folder.
    plat::DeleteFile("Cheats.txt");
    plat::DeleteFolder("Cheats.txt");
    if (std::string(kind) == "file") Write("Cheats.txt", "");
    if (std::string(kind) == "folder") plat::CreateFolders("Cheats.txt");
    // Start-up runs once per round inside a single test, so the state that is otherwise cleared
    // between tests has to be cleared here.
    ResetAll();
    ResetGameFlowForTests();
    ResetStartupForTests();
    PrepareGameProgram();
    EXPECT_EQ(CheatsEnabled, expected) << kind;
    EXPECT_EQ(NewsletterCheatsEnabled, expected) << kind;
  }
}

TEST_F(StartupProgramTest, QuitGameSavesProfilesThenSettingsWhileALevelIsOpen) {
  PrepareGameProgram();
  // The profiles are loaded by the time the title is up, so the list put in place below is not
  // replaced by that load.
  for (int frame = 0; frame < 2000 && GetCurrScreen() != TitleScreen; ++frame) ASSERT_EQ(Frame(), -1);
  auto profile = std::make_shared<TProfile>();
  profile->Name = "ANNA";
  profile->Gold = 77;
  ProfilesList = {profile};
  CurrentProfile = profile;
  // A level in play (the puzzle's palette is needed to read it back).
  const TVarnelsLogicPtr logic = NewVarnelsLogic();
  logic->Setup(BaseFolder + "MainGame/");
  logic->SetupData();
  profile->CurrLevel = LoadVarnelsLevelFile(CampaignLevelUrl(2, 3));
  ASSERT_TRUE(profile->CurrLevel);
  // Changes the level from its file, so reading this tile back proves that progress was saved and
  // not just which level was open.
  profile->CurrLevel->Tile[0][1][1]->isUncovered = 1;
  // A pop-up is open.
  auto popup = std::make_shared<TAppPopUp>();
  popup->Init(5, "Menu");
  OpenPopUp(popup);
  // Stays -1 if QuitGame returns without ending the program, which the check for 0 then catches.
  int code = -1;
  try {
    QuitGame();
  } catch (const ProgramEnded& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  struct stat levelStat{}, profileStat{}, indexStat{}, settingsStat{};
  ASSERT_EQ(::stat(profile->GetProfileLevelUrl().c_str(), &levelStat), 0);
  ASSERT_EQ(::stat(profile->GetProfileUrl().c_str(), &profileStat), 0);
  ASSERT_EQ(::stat((UserDataFolder + "Profiles.dat").c_str(), &indexStat), 0);
  ASSERT_EQ(::stat((UserDataFolder + "Settings.txt").c_str(), &settingsStat), 0);
  auto ns = [](const struct stat& st) { return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec; };
  // Less or equal, because files written in quick succession can carry the same time stamp.
  EXPECT_LE(ns(levelStat), ns(profileStat));
  EXPECT_LE(ns(profileStat), ns(indexStat));
  EXPECT_LE(ns(indexStat), ns(settingsStat));
  // What was saved reads back.
  ResetProfilesForTests();
  LoadProfiles();
  ASSERT_EQ(ProfilesList.size(), 1u);
  EXPECT_EQ(ProfilesList[0]->Gold, 77);
  ASSERT_TRUE(ProfilesList[0]->CurrLevel);
  EXPECT_EQ(ProfilesList[0]->CurrLevel->Tile[0][1][1]->isUncovered, 1);
  SetCurrentVarnelsLogic(nullptr);
  SetCurrentVarnelsLevel(nullptr);
}

}  // namespace
