// The real game headless, with the sign-up server set to a local test server: the developer key
// opens the newsletter form on the play screen, the player types a name and an address and signs
// up; the server's success answer pays 1000 gold once, saved at once, and the offer never returns.
// A server that fails pays nothing and keeps the form open.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "platform/Net.h"
#include "tests/app/GameProcess.h"
#include "tests/game/minigames/DataOverlay.h"

namespace {

class NewsletterRunTest : public GameProcessTest {
 protected:
  std::string userDir_;
  const std::string id_ = "80-65-87";  // "PAW"

  void SetUp() override {
    GameProcessTest::SetUp();
    // A data folder of its own (the shipped entries linked in) for the server setting.
    ASSERT_TRUE(MakeDataOverlay(TEST_DATA_FOLDER, root_ + "/DataFolder", {}));
    userDir_ = UserDir();
    ASSERT_TRUE(PrepareScriptedRun());
    // The developer key (F10) opens the form at once.
    ASSERT_TRUE(plat::SaveBytesAtomic(root_ + "/Cheats.txt", ""));
    ASSERT_TRUE(SaveFixtureProfile(id_, "PAW", "\tGold = 40\n\tLevel = 1\n\tStage = 1\n\tScreen = \"MainGame\"\n",
                                   "Log{\n\tLevel = \"1 1 0 0 0 0 1\"\n}\n"));
  }

  // A server answering `reply` to up to `count` sign-ups, recording each request.
  std::unique_ptr<plat::LocalTcpServer> Serve(const std::string& reply, int count) {
    auto server = std::make_unique<plat::LocalTcpServer>(
        [this, reply](plat::TcpConnection& c, plat::LocalTcpServer&) {
          const std::string request = c.Receive(3000, 1 << 16, "--\r\n\r\n");
          {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
          }
          c.Send(reply);
        },
        count, 120000);
    EXPECT_GT(server->Port(), 0);
    EXPECT_TRUE(plat::SaveBytesAtomic(root_ + "/DataFolder/Publisher.ini",
                                      "[Newsletter]\nHost = 127.0.0.1\nPort = " + std::to_string(server->Port()) + "\n"));
    return server;
  }
  size_t Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
  }

  // From the title to the play screen, then the developer key and the form filled in.
  static std::string ToForm() {
    std::string feed = "screen Title\nwait 120\n";
    for (int i = 0; i < 8; ++i) feed += "key 13\nwait 40\n";
    return feed + "wait 200\nhold 121\nwait 3\nrelease 121\nwait 80\n"
                  "text Ann\nwait 10\nkey 9\nwait 10\ntext ann@example.org\nwait 40\n";
  }
  // A click on the form's sign-up button.
  static std::string Sign() { return "move 720 735\nwait 2\ndown 1\nwait 2\nup 1\nwait 150\n"; }

  static int Gold(const std::string& profile) {
    const TBlockFilePtr block = ParseBlockFileText(profile, "profile");
    return block ? GetBlockInt(block, "Data::Gold") : -1;
  }

  // Runs the game with the feed until `done` holds for the saved profile (or time runs out), lets
  // the rest of the feed run, then ends it; true when it ended cleanly.
  bool Play(const std::string& feed, const std::function<bool(const std::string&)>& done) {
    return PlayFeedUntil(
        feed,
        [&] {
          std::string text;
          return plat::LoadText(userDir_ + id_ + ".Profile", text) && done(text);
        },
        90, 3000);
  }

  std::mutex mutex_;
  std::vector<std::string> requests_;
};

TEST_F(NewsletterRunTest, SignUpPaysOnceAndTheOfferNeverReturns) {
  auto server = Serve("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nSubscribed.", 2);
  // After the sign-up the developer key and a click where the button was change nothing.
  const std::string again = "hold 121\nwait 3\nrelease 121\nwait 80\n" + Sign();
  ASSERT_TRUE(Play(ToForm() + Sign() + again, [](const std::string& t) { return Gold(t) == 1040; }));
  server.reset();
  std::string profile;
  ASSERT_TRUE(plat::LoadText(userDir_ + id_ + ".Profile", profile));
  EXPECT_EQ(Gold(profile), 1040);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_NE(requests_[0].find("POST http://127.0.0.1/newsletter/subscribe HTTP/1.0\r\n"), std::string::npos);
  EXPECT_NE(requests_[0].find("name=\"name\"\r\n\r\nAnn\r\n"), std::string::npos);
  EXPECT_NE(requests_[0].find("name=\"email\"\r\n\r\nann@example.org\r\n"), std::string::npos);
  std::string state;
  ASSERT_TRUE(plat::LoadText(root_ + "/xdg/Velmora/Newsletter.dat", state));
  EXPECT_NE(state.find("Subscribed = 1"), std::string::npos) << state;
  // Name and address are never written to the log.
  const std::string log = Read(root_ + "/game.log");
  EXPECT_EQ(log.find("ann@example.org"), std::string::npos);
}

TEST_F(NewsletterRunTest, AFailedAnswerPaysNothingAndKeepsTheForm) {
  auto server = Serve("HTTP/1.0 500 Server Error\r\n\r\nDown.", 2);
  // Two tries more than a second apart: each reaches the server, neither pays.
  ASSERT_TRUE(Play(ToForm() + Sign() + "key 13\nwait 60\n" + Sign(), [this](const std::string&) { return Requests() == 2; }));
  server.reset();
  std::string profile;
  ASSERT_TRUE(plat::LoadText(userDir_ + id_ + ".Profile", profile));
  EXPECT_EQ(Gold(profile), 40);
  std::string state;
  ASSERT_TRUE(plat::LoadText(root_ + "/xdg/Velmora/Newsletter.dat", state));
  EXPECT_EQ(state.find("Subscribed = 1"), std::string::npos) << state;
}

}  // namespace
