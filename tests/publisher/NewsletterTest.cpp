// The newsletter sign-up: switching on, the shared state file, play-time counting, the form's
// answers through an injected sender, and one whole sign-up against a loopback server.
#include "publisher/Newsletter.h"

#include "engine/core/base/AppClock.h"
#include "engine/core/files/Folders.h"
#include "platform/Input.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

// The hooks report into opened_, shown_ and paid_, so a test reads from them what the newsletter
// asked of the game.
class NewsletterTest : public PublisherTest {
 protected:
  void SetUp() override {
    // This must come first: it creates root_ and makes it the working folder, so the relative
    // DataFolder paths in Configure land in the temporary folder.
    PublisherTest::SetUp();
    Configure();
  }
  // The game's folders and the hooks, again after each ResetAll.
  void Configure() {
    // InitNewsletter stays off without this folder, as the end of the first test shows by deleting
    // it.
    plat::CreateFolders("DataFolder/Branding/newsletter");
    SetDataFolder("DataFolder");
    // The state file uses this name for the game's group, with the hyphen and the space turned
    // into underscores: Hesk_Plovik_Varnels.
    AppIdentifier = "Hesk-Plovik Varnels";
    UserDataFolder = root_ + "/user/";
    plat::CreateFolders(UserDataFolder);
    NewsletterServerHost = "127.0.0.1";
    SetNewsletterHooks({[this] { ++opened_; }, [this](const std::string& t) { shown_.push_back(t); },
                        [this] { ++paid_; }});
  }
  std::string StatePath() { return root_ + "/home/.local/share/Velmora/Newsletter.dat"; }

  // Frames of the play screen, one application-clock step of `stepMs` each.
  void PlayFrames(int frames, int stepMs) {
    for (int i = 0; i < frames; ++i) {
      clock_.Advance(static_cast<uint32_t>(stepMs));
      UpdateNewsletter();
    }
  }

  int opened_ = 0, paid_ = 0;
  std::vector<std::string> shown_;
};

const char* const kFreshState =
    "NewsLetter {\n"
    "\tSubscribed = 0\n"
    "\tHesk_Plovik_Varnels {\n"
    "\t\tSeconds = 0\n"
    "\t\tMinutes = 0\n"
    "\t\tHowManyTimes = 0\n"
    "\t}\n\n"
    "}\n\n";

TEST_F(NewsletterTest, OnOnlyWithItsFolderAndAServerHost) {
  InitNewsletter();
  EXPECT_EQ(NewsletterEnabled, 1);
  EXPECT_EQ(Read(StatePath()), kFreshState);

  ResetAll();
  ::unlink(StatePath().c_str());
  // Configure is not called here, so the server host stays unset while the folder still exists.
  // The old state file is removed first, otherwise the check below would find the one from the
  // first start.
  SetDataFolder("DataFolder");
  InitNewsletter();  // no host
  EXPECT_EQ(NewsletterEnabled, 0);
  EXPECT_FALSE(plat::FileExists(StatePath()));

  ResetAll();
  SetDataFolder("DataFolder");
  Write("DataFolder/Publisher.ini", "[Newsletter]\nHost = 127.0.0.1\nPort = 8123\n");
  InitNewsletter();
  EXPECT_EQ(NewsletterEnabled, 1);
  EXPECT_EQ(NewsletterServerPort, 8123);

  ResetAll();
  SetDataFolder("DataFolder");
  plat::DeleteFolder("DataFolder/Branding");
  NewsletterServerHost = "127.0.0.1";
  InitNewsletter();
  EXPECT_EQ(NewsletterEnabled, 0);
}

TEST_F(NewsletterTest, OfferComesAfterThirtyMinutesOfPlayOnly) {
  InitNewsletter();
  // 1799 frames of one second give 29 minutes and 59 seconds, one second short of the offer.
  PlayFrames(29 * 60 + 59, 1000);
  EXPECT_EQ(opened_, 0);
  EXPECT_EQ(NewsletterMinutes, 29);
  EXPECT_EQ(NewsletterSeconds, 59);
  clock_.Advance(60000);  // a minute away from the play screen counts as one second at most
  PlayFrames(1, 0);
  EXPECT_EQ(opened_, 1);
  EXPECT_EQ(NewsletterMinutes, 30);

  // The developer key opens it at once, only with cheats on.
  NewsletterMinutes = 0;
  opened_ = 0;
  // The press is posted once and no release follows, so the second frame, with cheats on, still
  // finds the key down. Minutes went back to 0 above, which rules out the play-time offer.
  plat::PostInputEvent({plat::InputEvent::KeyDown, plat::Key::F10});
  PlayFrames(1, 0);
  EXPECT_EQ(opened_, 0);
  NewsletterCheatsEnabled = 1;
  PlayFrames(1, 0);
  EXPECT_EQ(opened_, 1);
}

TEST_F(NewsletterTest, AnotherGamesSubscriptionSilencesTheOfferAndItsGroupsStay) {
  // Subscribed sits directly under NewsLetter and counts for this game too. OtherGame and Else
  // belong to others and must survive a save.
  const std::string shared =
      "NewsLetter {\n\tSubscribed = 1\n\tOtherGame {\n\t\tSeconds = 3\n\t}\n\n}\n\nElse {\n\tK = \"v\"\n}\n\n";
  Write(StatePath(), shared);
  InitNewsletter();
  ASSERT_EQ(NewsletterEnabled, 1);
  EXPECT_EQ(NewsletterSubscribed, 1);
  PlayFrames(31 * 60, 1000);
  EXPECT_EQ(opened_, 0);
  ASSERT_TRUE(NewsletterGoMaybe());
  auto again = LoadRCMFile(StatePath());
  EXPECT_FLOAT_EQ(again->getFloat("NewsLetter::OtherGame::Seconds", 0), 3);
  EXPECT_EQ(again->getString("Else::K", 0), "v");
  EXPECT_FLOAT_EQ(again->getFloat("NewsLetter::Hesk_Plovik_Varnels::Minutes", 0), 0);
}

TEST_F(NewsletterTest, StateThatDoesNotReadTurnsTheOfferOffAndIsLeftAlone) {
  // One closing brace for two open groups: Other ends, NewsLetter does not.
  const std::string damaged = "NewsLetter {\n\tSubscribed = 0\n\tOther {\n\t\tSeconds = 3\n}\n";
  Write(StatePath(), damaged);
  InitNewsletter();
  EXPECT_EQ(NewsletterEnabled, 0);
  // A save here would replace the other games' entries with a tree that was never read, so it is
  // refused and the bytes stay the same.
  EXPECT_FALSE(SaveNewsletterState());
  EXPECT_EQ(Read(StatePath()), damaged);

  ResetAll();
  SetDataFolder("DataFolder");
  NewsletterServerHost = "127.0.0.1";
  ::unlink(StatePath().c_str());
  plat::CreateFolders(StatePath());
  InitNewsletter();
  EXPECT_EQ(NewsletterEnabled, 0);
}

TEST_F(NewsletterTest, AnswersOfTheForm) {
  // closes is the expected result of NewsletterGoSign. subscribed also serves as the expected
  // NewsletterSuppressed and tells whether the don't-show file must exist.
  struct Case {
    std::string answer;
    bool closes;
    int subscribed, paid;
    std::vector<std::string> messages;
  };
  // The answer is matched with its case, so "subscribed." counts as a failure. "Too Fast" keeps
  // the form open without a message.
  const std::vector<Case> cases = {
      {"Subscribed.", true, 1, 1, {}},
      {"Invalid email address.", false, 0, 0, {kTxtInvalidAdress}},
      {"Some fields are missing.", false, 0, 0, {kTxtSomeFieldsAreMissing}},
      {"Too Fast", false, 0, 0, {}},
      {"", false, 0, 0, {kTxtSignUpFailed}},  // nothing came back
      {"<html>Bad Gateway</html>", false, 0, 0, {kTxtSignUpFailed}},
      {"subscribed.", false, 0, 0, {kTxtSignUpFailed}},
  };
  for (const Case& c : cases) {
    ::unlink(StatePath().c_str());
    ::unlink((root_ + "/user/DontShowMeNewsLetter.txt").c_str());
    // Both files are removed before the reset, otherwise the first case's subscription would be
    // loaded again in the later ones.
    ResetAll();
    Configure();
    paid_ = 0;
    shown_.clear();
    std::vector<std::string> sent;
    SetNewsletterSendFunc([&](const std::string& name, const std::string& email) {
      sent.push_back(name + "|" + email);
      return c.answer;
    });
    InitNewsletter();
    EXPECT_EQ(NewsletterGoSign("  Ann ", " ann@example.org\t"), c.closes) << c.answer;
    EXPECT_EQ(sent, std::vector<std::string>{"Ann|ann@example.org"});
    EXPECT_EQ(NewsletterSubscribed, c.subscribed) << c.answer;
    EXPECT_EQ(NewsletterSuppressed, c.subscribed) << c.answer;
    EXPECT_EQ(paid_, c.paid) << c.answer;
    EXPECT_EQ(shown_, c.messages) << c.answer;
    // What was decided is in the file at once.
    EXPECT_FLOAT_EQ(LoadRCMFile(StatePath())->getFloat("NewsLetter::Subscribed", 0), c.subscribed) << c.answer;
    EXPECT_EQ(plat::FileExists(NewsletterDontShowFile()), c.subscribed == 1) << c.answer;
  }
}

TEST_F(NewsletterTest, MaybeRestartsTheCountAndDontShowIsKeptInItsFile) {
  InitNewsletter();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(NewsletterFormShown(), i >= 4);
  NewsletterMinutes = 30;
  NewsletterSeconds = 12;
  // Writes Minutes back to 0 but keeps HowManyTimes at 4, so the number of showings outlives the
  // restarted count.
  EXPECT_TRUE(NewsletterGoMaybe());
  auto state = LoadRCMFile(StatePath());
  EXPECT_FLOAT_EQ(state->getFloat("NewsLetter::Hesk_Plovik_Varnels::Minutes", 0), 0);
  EXPECT_FLOAT_EQ(state->getFloat("NewsLetter::Hesk_Plovik_Varnels::HowManyTimes", 0), 4);
  EXPECT_TRUE(NewsletterGoDontShow());
  EXPECT_EQ(Read(NewsletterDontShowFile()), "Dont show newsletter in this game");
  EXPECT_FLOAT_EQ(LoadRCMFile(StatePath())->getFloat("NewsLetter::Subscribed", 0), 0);

  // Plays the next start of the game: memory is reset while the files stay, so the values below
  // come from disk.
  ResetAll();
  Configure();
  InitNewsletter();
  EXPECT_EQ(NewsletterSuppressed, 1);
  EXPECT_EQ(NewsletterShownCount, 4);
  PlayFrames(31 * 60, 1000);
  EXPECT_EQ(opened_, 0);
}

TEST_F(NewsletterTest, SignUpAgainstTheLocalServerPaysOnce) {
  std::vector<std::string> requests;
  plat::LocalTcpServer server(
      [&](plat::TcpConnection& c, plat::LocalTcpServer&) {
        requests.push_back(c.Receive(2000, 1 << 16, "--\r\n\r\n"));
        c.Send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nSubscribed.");
      },
      2, 8000);
  NewsletterServerPort = server.Port();
  InitNewsletter();
  ASSERT_EQ(NewsletterEnabled, 1);
  // Stops at the frame that opens the offer, expected after 1800 seconds; the bound of 1860 ends
  // the loop if it does not open.
  for (int i = 0; i < 31 * 60 && opened_ == 0; ++i) PlayFrames(1, 1000);
  ASSERT_EQ(opened_, 1);
  EXPECT_EQ(NewsletterMinutes, 30);
  EXPECT_TRUE(NewsletterGoSign("Ann", "ann@example.org"));
  clock_.Advance(5000);
  // Already subscribed: the second call succeeds without a new request or a second payment.
  EXPECT_TRUE(NewsletterGoSign("Ann", "ann@example.org"));
  EXPECT_EQ(paid_, 1);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("POST http://127.0.0.1/newsletter/subscribe HTTP/1.0\r\n"), std::string::npos);
  PlayFrames(60, 1000);
  EXPECT_EQ(opened_, 1);
}

}  // namespace
