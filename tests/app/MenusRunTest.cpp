// Plays the real game headless through its menus by keys (the input feed), as a new player
// would: the first player's name and picture, the game mode, the options, the credits, a second
// player, quit; then starts it again and checks that everything was kept.
#include "tests/app/GameProcess.h"

namespace {

class MenusRunTest : public GameProcessTest {
 protected:
  void SetUp() override {
    GameProcessTest::SetUp();
    ASSERT_TRUE(PrepareScriptedRun());
  }
  // Runs the game with the feed until it ends by itself; its wait status (-1: it did not end).
  int RunWithFeed(const std::string& feed, const std::string& log) {
    const std::string path = root_ + "/feed.txt";
    EXPECT_TRUE(plat::SaveBytesAtomic(path, feed));
    const pid_t game = Start(log, {{"APP_INPUT_FEED", path}});
    EXPECT_GT(game, 0);
    const int status = WaitFor(game, 240);
    if (status == -1) End(game);
    return status;
  }
  std::string User(const std::string& name) { return Read(UserDir() + name); }
};

TEST_F(MenusRunTest, ANewPlayerGoesThroughTheMenusAndEverythingIsKept) {
  const std::string feed =
      "screen Title\nwait 400\n"
      "# The first player: two pictures on, a name, Enter.\n"
      "key 39\nwait 5\nkey 39\nwait 5\ntext zoe\nwait 20\nchar 13\nwait 50\n"
      "# Play: the game mode, then back.\n"
      "key 13\nwait 50\nkey 27\nwait 50\n"
      "# Options: music and the right button off, Escape saves.\n"
      "key 79\nwait 50\nkey 77\nwait 5\nkey 82\nwait 5\nkey 27\nwait 50\n"
      "# Credits, and out again.\n"
      "key 67\nwait 60\nkey 27\nwait 60\n"
      "# Players: a second one, then the first chosen again.\n"
      "key 80\nwait 50\nkey 65\nwait 50\ntext Ben\nwait 20\nchar 13\nwait 50\nkey 49\nwait 10\nkey 27\nwait 50\n"
      "# Quit, confirmed.\n"
      "key 27\nwait 50\nkey 13\n";
  const int status = RunWithFeed(feed, root_ + "/game.log");
  ASSERT_NE(status, -1) << "the game did not quit\n" << Read(root_ + "/game.log");
  EXPECT_TRUE(EndedCleanly(status)) << Read(root_ + "/game.log");
  const std::string settings = User("Settings.txt");
  EXPECT_NE(settings.find("MusicOn = 0"), std::string::npos) << settings;
  EXPECT_NE(settings.find("RightMouseAvailable = 0"), std::string::npos) << settings;
  const std::string index = User("Profiles.dat");
  EXPECT_NE(index.find("CurrProfile = \"90-79-69\""), std::string::npos) << index;  // ZOE
  EXPECT_NE(index.find("Name = \"ZOE\""), std::string::npos) << index;
  EXPECT_NE(index.find("Name = \"BEN\""), std::string::npos) << index;
  // ZOE's file keeps the picture chosen.
  const std::string zoe = User("90-79-69.Profile");
  EXPECT_NE(zoe.find("Char = 2"), std::string::npos) << zoe;

  // Again: no name is asked for, so Escape at once asks to quit; the settings stay as they were.
  const int again = RunWithFeed("screen Title\nwait 400\nkey 27\nwait 50\nkey 13\n", root_ + "/again.log");
  ASSERT_NE(again, -1) << "the game did not quit\n" << Read(root_ + "/again.log");
  EXPECT_TRUE(EndedCleanly(again)) << Read(root_ + "/again.log");
  EXPECT_NE(User("Settings.txt").find("MusicOn = 0"), std::string::npos);
  EXPECT_NE(User("Profiles.dat").find("CurrProfile = \"90-79-69\""), std::string::npos);
}

}  // namespace
