// The options, game mode, continue, in-game menu and message pop-ups and the title's quit,
// driven through the real program by mouse and keys.
#include "engine/core/files/Settings.h"
#include "game/flow/Profile.h"
#include "game/screens/GameMenus.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/Options.h"
#include "game/screens/Title.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "tests/game/screens/MenusFixture.h"

namespace {

using MenusPopUpsTest = MenusTest;

// Looks inside the group because the groups reuse the same two names, Button_0 and Button_1. The
// enabled one shows the option's state: Button_1 for on, Button_0 for off. The result is null when
// the group is not found.
std::shared_ptr<TGameObject> SwitchButton(const std::string& group, int which) {
  const auto g = OptionsScreen->FindGameObject(group);
  return g ? g->FindGameObject("Button_" + std::to_string(which)) : nullptr;
}

TEST_F(MenusPopUpsTest, TheTitleAndEveryPopUpLoadWithoutAReport) {
  OnePlayerListed();
  StartToTitle();
  // The counts cover everything from start-up to the title's first update, and they are read
  // before any click could add a report of its own.
  EXPECT_EQ(ReportErrorCount(), 0);
  EXPECT_EQ(ReportWarningCount(), 0);
  for (const TAppPopUpPtr& p :
       std::vector<TAppPopUpPtr>{InfoScreen, OptionsScreen, GameModeScreen, ContinueGameScreen, InGameMenuScreen})
    EXPECT_EQ(p->isSetupedAllready, 1) << p->Name;
}

TEST_F(MenusPopUpsTest, EveryOptionIsKeptInTheSettingsFileAndAfterARestart) {
  // The player must be listed before the program starts. Without one, the title's first update
  // asks for a name, and the check below that no pop-up is open would fail.
  OnePlayerListed();
  StartToTitle();
  Settle();
  ASSERT_EQ(TopName(), "");
  Click("Settings");
  Settle();
  ASSERT_EQ(TopName(), "Options");
  // No settings file yet: music, sound and the right button are on.
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(isRightMouseAvailable, 1);
  // The cursor option's first value is not assumed, only remembered, so the later checks compare
  // against it: flipped after one click, back to this value after the key press near the end.
  const int cursor = CustomCursor;
  for (const char* group : {"Music", "Sound", "RightMouseButton"}) {
    EXPECT_EQ(SwitchButton(group, 1)->isEnabled, 1) << group;
    EXPECT_EQ(SwitchButton(group, 0)->isEnabled, 0) << group;
  }
  Look("options");
  // Each switch by a click on what it shows; then the bars, dragged past their ends.
  for (const char* group : {"FullScreen", "CustomCursor", "RightMouseButton", "Music", "Sound"}) {
    // The enabled button has to be picked before the click, since the click swaps the pair. That
    // the same button is disabled afterwards shows the swap took place.
    const auto before = SwitchButton(group, 1)->isEnabled ? SwitchButton(group, 1) : SwitchButton(group, 0);
    ClickObject(before);
    EXPECT_EQ(before->isEnabled, 0) << group;
  }
  EXPECT_EQ(FullScreen, 1);
  EXPECT_EQ(CustomCursor, cursor ? 0 : 1);
  EXPECT_EQ(isRightMouseAvailable, 0);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(SoundOn, 0);
  // Presses inside the bar, moves far below it and releases. The hold flag must stay set until the
  // release, so the volume follows the pointer's x even when the pointer has left the bar. The
  // frame before the press lets the new pointer position arrive first.
  auto drag = [this](const TUIImagePtr& bar, float toX) {
    MoveLetterboxMouse(bar->x + 100, bar->y + 20);
    Frames(1);
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
    Frames(2);
    EXPECT_NE(OptionsScreen->isHolded, 0);
    MoveLetterboxMouse(toX, bar->y + 300);  // off the bar: the drag goes on
    Frames(2);
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
    Frames(2);
    EXPECT_EQ(OptionsScreen->isHolded, 0);
  };
  // Game positions run to 1920 across, so 1919 lies past the bar's right end and 0 past its left
  // end. The volumes must stop at exactly 1 and 0.
  drag(OptionsScreen->MusicBar, 1919);
  EXPECT_EQ(MusicVolume, 1.0f);
  drag(OptionsScreen->SoundBar, 0);
  EXPECT_EQ(SoundVolume, 0.0f);
  // The drawn part of a bar follows its volume: nothing at 0, the full kVolumeBarWidth at 1.
  EXPECT_EQ(TruncToInt(OptionsScreen->SoundBar->DrawRectW), 0);
  EXPECT_EQ(TruncToInt(OptionsScreen->MusicBar->DrawRectW), kVolumeBarWidth);
  Look("options-changed");
  Click("Button_Back");
  Settle();
  EXPECT_EQ(TopName(), "");
  // Closing saved the settings and every profile.
  const std::string settings = UserFile("Settings.txt");
  for (const std::string& entry :
       std::vector<std::string>{"FullScreen = 1", "MusicOn = 0", "SoundOn = 0", "RightMouseAvailable = 0",
                                "MusicVolume = 1", "SoundVolume = 0", "CustomCursor = " + std::to_string(CustomCursor)})
    EXPECT_NE(settings.find(entry), std::string::npos) << entry << "\n" << settings;
  // UserFile takes a bare name within the user folder, so the profile's path is cut after its last
  // slash.
  EXPECT_FALSE(
      UserFile(CurrentProfile->GetProfileUrl().substr(CurrentProfile->GetProfileUrl().rfind('/') + 1)).empty());
  // Copied before the restart, because the global is loaded anew there and would otherwise be
  // compared with itself.
  const int cursorNow = CustomCursor;

  Restart();
  EXPECT_EQ(FullScreen, 1);
  EXPECT_EQ(CustomCursor, cursorNow);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(isRightMouseAvailable, 0);
  EXPECT_EQ(MusicVolume, 1.0f);
  EXPECT_EQ(SoundVolume, 0.0f);
  Settle();
  // By keys: each switch back, the volumes a tenth each way, Escape closes and saves.
  Key('O');
  Settle();
  ASSERT_EQ(TopName(), "Options");
  EXPECT_EQ(SwitchButton("Music", 0)->isEnabled, 1);
  // Five letters flip the five switches back. The two arrows move the volumes one step each: music
  // from 1.0 to 0.9, sound from 0.0 to 0.1.
  for (int key : {int('F'), int('C'), int('R'), int('M'), int('S'), int(plat::Key::Left), int(plat::Key::Up)}) Key(key);
  Key(plat::Key::Escape);
  Settle();
  EXPECT_EQ(TopName(), "");
  Restart();
  EXPECT_EQ(FullScreen, 0);
  EXPECT_EQ(CustomCursor, cursor);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(isRightMouseAvailable, 1);
  // A tolerance is needed here, as tenths are not exact in a float and the values have passed
  // through a text file.
  EXPECT_NEAR(MusicVolume, 0.9f, 1e-4);
  EXPECT_NEAR(SoundVolume, 0.1f, 1e-4);
}

TEST_F(MenusPopUpsTest, ASaveBeforeTheOptionsAreReadKeepsThePlayersChoice) {
  const std::string folder = root_ + "/home/.local/share/HeskPlovikVarnelsDromeli";
  plat::CreateFolders(folder);
  // The right button and the sound are off here, while both are on when there is no file. If the
  // save wrote the defaults over the file, these two entries would change.
  Write(folder + "/Settings.txt",
        "SoundVolume = 0.5\nMusicVolume = 0.5\nAmbientVolume = 0.5\nFullScreen = 0\n"
        "MusicOn = 1\nSoundOn = 0\nStretched = 0\nCustomCursor = 1\nRightMouseAvailable = 0\n");
  // No frame is run after this, so the options are still unread when the save comes.
  PrepareGameProgram();
  ASSERT_EQ(OptionsRead, 0);
  // What QuitGame does during the splash.
  ASSERT_EQ(SaveOptions(), 1);
  const std::string settings = UserFile("Settings.txt");
  EXPECT_NE(settings.find("RightMouseAvailable = 0"), std::string::npos) << settings;
  EXPECT_NE(settings.find("SoundOn = 0"), std::string::npos) << settings;
}

TEST_F(MenusPopUpsTest, PlayOpensTheGameModeOrTheContinueQuestionAndEachHasAWayBack) {
  OnePlayerListed();
  StartToTitle();
  Settle();
  // No saved screen: the game mode; Back and Escape both close it.
  Click("Play");
  Settle();
  ASSERT_EQ(TopName(), "GameMode");
  Look("game-mode");
  Click("ButtonBack");
  Settle();
  EXPECT_EQ(TopName(), "");
  Key(plat::Key::Enter);
  Settle();
  ASSERT_EQ(TopName(), "GameMode");
  Key(plat::Key::Escape);
  Settle();
  EXPECT_EQ(TopName(), "");
  // Hard sets the mode and starts a new game: the first tutorial level on the play screen.
  Click("Play");
  Settle();
  Click("ButtonHard");
  Settle();
  EXPECT_EQ(CurrentProfile->Mode, 1);
  EXPECT_EQ(CurrentProfile->TutorialLevel, 1);
  EXPECT_EQ(GetCurrScreenName(), "MainGame");
  ChangeScreenInstantly(TitleScreen);
  Settle();
  EXPECT_EQ(TopName(), "");

  // A saved screen: the continue question; a new game asks first, then the game mode alone.
  auto map = std::make_shared<TAppScreen>();
  map->Init(2, "Map");
  MapScreen = map;
  // Setting the saved screen is what turns Play from the game mode to the continue question.
  CurrentProfile->Screen = map;
  Click("Play");
  Settle();
  ASSERT_EQ(TopName(), "ContinueGame");
  Look("continue");
  Click("ButtonStartNew");
  Settle();
  ASSERT_EQ(TopName(), "Info");
  // The text is compared through the screen's own text number, so the check does not depend on the
  // wording.
  EXPECT_EQ(InfoScreen->Text->CurrText, ContinueGameScreen->GetTxt(4));
  Click("Button_Cancel");
  Settle();
  ASSERT_EQ(TopName(), "ContinueGame");
  Click("ButtonStartNew");
  Settle();
  Click("Button_Ok");
  Settle();
  ASSERT_EQ(TopName(), "GameMode");
  // TopName sees only the uppermost pop-up. The count proves that neither the message nor the
  // continue question is left underneath.
  EXPECT_EQ(TitleScreen->PopUps.size(), 1u);
  Key(plat::Key::Escape);
  Settle();
  Click("Play");
  Settle();
  Click("ButtonMainMenu");
  Settle();
  EXPECT_EQ(TopName(), "");
  // Continue goes to the saved screen.
  Key(plat::Key::Enter);
  Settle();
  // The first Enter opened the continue question from the title; this one accepts it.
  Key(plat::Key::Enter);
  Settle();
  EXPECT_EQ(GetCurrScreen(), map);
}

TEST_F(MenusPopUpsTest, InGameMenuResumesOpensOptionsInformsInTheTutorialAndLeadsToTheTitle) {
  OnePlayerListed();
  StartToTitle();
  Settle();
  auto play = std::make_shared<TAppScreen>();
  play->Init(1, "MainGame");
  // A bare screen is enough here, as only the menu above it is tested. It is set up by hand before
  // the change to it.
  play->SetupNow();
  ChangeScreen(play);
  Settle();
  ASSERT_EQ(GetCurrScreen(), play);
  ShowPopUp(InGameMenuScreen);
  Settle();
  ASSERT_EQ(TopName(), "InGameMenu");
  Look("in-game-menu");
  Click("ButtonContinue");
  Settle();
  EXPECT_EQ(TopName(), "");
  ShowPopUp(InGameMenuScreen);
  Settle();
  Click("ButtonSettings");
  Settle();
  ASSERT_EQ(TopName(), "Options");
  // Escape closes only the options, and the in-game menu they were opened from is on top again.
  Key(plat::Key::Escape);
  Settle();
  ASSERT_EQ(TopName(), "InGameMenu");
  // In the tutorial the map only informs: a notice with OK alone.
  CurrentProfile->TutorialLevel = 2;
  Click("ButtonMap");
  Settle();
  ASSERT_EQ(TopName(), "Info");
  EXPECT_EQ(InfoScreen->Text->CurrText, InGameMenuScreen->GetTxt(7));
  EXPECT_EQ(InfoScreen->Button_Ok->isEnabled, 1);
  EXPECT_EQ(InfoScreen->Button_Cancel->isEnabled, 0);
  Key(plat::Key::Escape);
  Settle();
  ASSERT_EQ(TopName(), "InGameMenu");
  EXPECT_EQ(GetCurrScreen(), play);
  // Restart asks first; Cancel keeps the level.
  Click("ButtonRestart");
  Settle();
  EXPECT_EQ(InfoScreen->Text->CurrText, InGameMenuScreen->GetTxt(5));
  Click("Button_Cancel");
  Settle();
  // Click searches the top pop-up, so finding this button also shows that Cancel led back to the
  // menu. The tutorial level is still 2: it holds back the map but not the way to the title.
  Click("ButtonMainMenu");
  Settle();
  EXPECT_EQ(GetCurrScreen(), TitleScreen);
  EXPECT_EQ(TopName(), "");
}

TEST_F(MenusPopUpsTest, QuitAsksThenSavesEverythingAndEnds) {
  OnePlayerListed();
  StartToTitle();
  Settle();
  Click("Quit");
  Settle();
  ASSERT_EQ(TopName(), "Info");
  EXPECT_EQ(InfoScreen->Text->CurrText, TitleScreen->GetTxt(5));
  Look("quit");
  Key(plat::Key::Escape);
  Settle();
  EXPECT_EQ(TopName(), "");
  // With no pop-up open, Escape on the title asks to quit, whereas the Escape before it dismissed
  // the question.
  Key(plat::Key::Escape);
  Settle();
  ASSERT_EQ(TopName(), "Info");
  // The click is spelled out because the fixture's click helpers assert that the program goes on
  // after every frame, and this one ends it. The release is only posted; the loop below runs the
  // frames and takes the exit code that Frame returns.
  MoveLetterboxMouse(InfoScreen->Button_Ok->x + 20, InfoScreen->Button_Ok->y + 20);
  Frames(1);
  plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
  Frames(1);
  plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
  int code = -1;
  for (int i = 0; i < 200 && code == -1; ++i) code = Frame();
  EXPECT_EQ(code, 0);
  EXPECT_NE(UserFile("Profiles.dat").find("ANNA"), std::string::npos);
  EXPECT_NE(UserFile("Settings.txt").find("RightMouseAvailable = 1"), std::string::npos);
}

}  // namespace
