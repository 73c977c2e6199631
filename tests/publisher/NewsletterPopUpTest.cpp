// The newsletter form in the real frame loop: it opens over the current screen when the play
// time is up, takes typed text into the current field, moves between the fields with Tab and
// Enter, shows a message and stays open on a refused answer, and fades out and closes after a
// sign-up that paid once.
#include "publisher/NewsletterPopUp.h"

#include "engine/core/base/FrameDelta.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/widgets/Widgets.h"
#include "engine/presentation/widgets/UIObject.h"
#include "platform/Input.h"
#include "publisher/Newsletter.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

// The tests click at fixed points that depend on these rectangles: "100,400,200,60" has its centre
// at (200, 430), the second button at (500, 430) and "ButtonOff" at (830, 430). The object names
// are looked up as spelled, "DontShow" among them, so a change here has to be made in the tests
// too.
const char* const kForm =
    "Data{\n\tType = 0\n\tFlags = \"1 0 0 0 1 0\"\n}\n"
    "Object{\n\tType = 0, \"\"\n\tBase = \"Center\", 1\n\tState = \"0,0\"\n"
    "\tObject{\n\t\tType = 0, \"TEnterTextObject\"\n\t\tBase = \"Name\", 2\n\t\tState = \"100,100\"\n\t}\n"
    "\tObject{\n\t\tType = 0, \"TEnterTextObject\"\n\t\tBase = \"Adress\", 3\n\t\tState = \"100,200\"\n\t}\n"
    "\tObject{\n\t\tType = 4, \"TUIButton\"\n\t\tBase = \"ButtonSign\", 4\n\t\tState = \"100,400,200,60\"\n\t}\n"
    "\tObject{\n\t\tType = 4, \"TUIButton\"\n\t\tBase = \"ButtonMaybe\", 5\n\t\tState = \"400,400,200,60\"\n\t}\n"
    "\tObject{\n\t\tType = 0, \"\"\n\t\tBase = \"DontShow\", 6\n\t\tState = \"0,0\"\n"
    "\t\tObject{\n\t\t\tType = 14, \"TUILightButton\"\n\t\t\tBase = \"ButtonOn\", 7\n\t\t\tState = \"700,400,60,60\"\n\t\t}\n"
    "\t\tObject{\n\t\t\tType = 14, \"TUILightButton\"\n\t\t\tBase = \"ButtonOff\", 8\n\t\t\tState = \"800,400,60,60\"\n\t\t}\n"
    "\t}\n}\n";

// Runs the form over an otherwise empty screen. Messages, reward and sending are replaced by
// functions that record into shown_, paid_ and sent_, so no server is needed and a test can check
// exactly what the form did.
class NewsletterPopUpTest : public PublisherTest {
 protected:
  void SetUp() override {
    PublisherTest::SetUp();
    // Starts from an empty registry and registers the classes anew. This has to come before
    // InitNewsletter, since the form's text names widget classes that must be known when it is
    // loaded.
    ClassRegistry::ClearForTests();
    RegisterSceneClasses();
    RegisterWidgetClasses();
    InstallWidgetHooks();
    InstallScreenHooks();
    RegisterNewsletterClasses();
    ASSERT_TRUE(plat::OpenHeadlessGraphics(1024, 768));
    SetLetterboxResolution(1024, 768, ASPECT_LETTERBOX_BORDER);
    FrameDelta = 1;
    SetDataFolder("DataFolder");
    ScreensFolder = "DataFolder/Screens/";
    PopUpsFolder = "DataFolder/PopUps/";
    AUTOCREATESCREENSFOLDER = 0;
    AUTOCREATEPOPUPSFOLDER = 0;
    AUTOSAVESCREENSTEXTFILES = 0;
    // Both screen files have to be on disk before the stage and the form are set up further down.
    Write("DataFolder/Branding/Newsletter/Newsletter.AppScreen", kForm);
    Write("DataFolder/Screens/Stage/Stage.AppScreen", "Data{\n\tType = 0\n\tFlags = \"1 0 0 0 1 0\"\n}\n");
    AppIdentifier = "Game";
    UserDataFolder = root_ + "/user/";
    plat::CreateFolders(UserDataFolder);
    NewsletterServerHost = "127.0.0.1";
    TNewsletterHooks hooks;
    hooks.ShowMessage = [this](const std::string& t) { shown_.push_back(t); };
    hooks.Reward = [this] { ++paid_; };
    SetNewsletterHooks(hooks);
    // answer_ is read at each send, so a test can set a different answer between two clicks.
    SetNewsletterSendFunc([this](const std::string& name, const std::string& email) {
      sent_.push_back(name + "|" + email);
      return answer_;
    });
    stage_ = std::make_shared<TAppScreen>();
    stage_->Init(1, "Stage");
    InitNewsletter();
    ASSERT_TRUE(NewsletterPopUp);
    // Steps the loader until it reports that nothing is left, so the stage is complete before it
    // becomes the current screen.
    while (!Loader::LoadNext()) {
    }
    ChangeScreenInstantly(stage_);
    MainLoop::RunFrame();
  }
  void TearDown() override {
    stage_.reset();
    PublisherTest::TearDown();
  }

  // What the play screen does each frame, then frames of the loop until the form is up.
  void PlayUntilOpen() {
    // Advances the test clock by one second per step, for at most 40 * 60 steps or 40 minutes of
    // play, and stops as soon as a pop-up is up. No frames run in this loop; the 30 after it give
    // the form time to appear.
    for (int i = 0; i < 40 * 60 && !stage_->isPopUpShowed(); ++i) {
      clock_.Advance(1000);
      UpdateNewsletter();
    }
    for (int i = 0; i < 30; ++i) MainLoop::RunFrame();
  }
  void Type(const std::string& text) {
    for (char c : text) {
      // The cast keeps bytes above 127 from turning into negative codes where char is signed. A
      // frame after each character lets the field take it before the next one comes.
      plat::PostInputEvent({plat::InputEvent::Char, static_cast<unsigned char>(c)});
      MainLoop::RunFrame();
    }
  }
  void Key(int code) {
    // Press and release fall into different frames, so the loop sees the key held for one frame.
    plat::PostInputEvent({plat::InputEvent::KeyDown, code});
    MainLoop::RunFrame();
    plat::PostInputEvent({plat::InputEvent::KeyUp, code});
    MainLoop::RunFrame();
  }
  void Click(int x, int y) {
    plat::PostInputEvent({plat::InputEvent::MouseMove, 0, x, y});
    MainLoop::RunFrame();
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
    MainLoop::RunFrame();
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
    MainLoop::RunFrame();
    // One more frame after the release leaves room for effects of the click that show a frame
    // later.
    MainLoop::RunFrame();
  }

  std::shared_ptr<TAppScreen> stage_;
  std::string answer_;
  std::vector<std::string> sent_, shown_;
  int paid_ = 0;
};

TEST_F(NewsletterPopUpTest, TypedFieldsSignUpAndTheFormCloses) {
  PlayUntilOpen();
  ASSERT_TRUE(stage_->isPopUp(NewsletterPopUp));
  EXPECT_EQ(NewsletterShownCount, 1);
  EXPECT_EQ(NewsletterPopUp->FindGameObject("DontShow")->isEnabled, 0);
  // The backspace removes the second n and the last letter puts it back, so the field must read
  // "Ann".
  Type("Ann\bn");
  Key(plat::Key::Tab);
  Type("ann@example.org");
  EXPECT_EQ(NewsletterPopUp->EntName->CurrText, "Ann");
  EXPECT_EQ(NewsletterPopUp->EntAdress->CurrText, "ann@example.org");
  Key(plat::Key::Enter);  // back to the name; nothing is sent
  Type("e");
  // The new letter lands in the name, which shows that Enter on the address moved on to the first
  // field and did not sign up.
  EXPECT_EQ(NewsletterPopUp->EntName->CurrText, "Anne");
  EXPECT_TRUE(sent_.empty());

  answer_ = "Invalid email address.";
  Click(200, 430);
  // Exactly one send, with both fields as typed. The refused answer is shown as the form's own
  // message text, and the form must still be open 60 frames later.
  EXPECT_EQ(sent_, std::vector<std::string>{"Anne|ann@example.org"});
  EXPECT_EQ(shown_, std::vector<std::string>{kTxtInvalidAdress});
  for (int i = 0; i < 60; ++i) MainLoop::RunFrame();
  EXPECT_TRUE(stage_->isPopUp(NewsletterPopUp));

  answer_ = "Subscribed.";
  Click(200, 430);
  // The reward comes only with the accepted answer: one payment after two sends.
  EXPECT_EQ(paid_, 1);
  for (int i = 0; i < 60 && stage_->isPopUpShowed(); ++i) MainLoop::RunFrame();
  EXPECT_FALSE(stage_->isPopUpShowed());
  EXPECT_EQ(NewsletterSubscribed, 1);
  // Never offered again.
  for (int i = 0; i < 60; ++i) {
    clock_.Advance(1000);
    UpdateNewsletter();
  }
  EXPECT_FALSE(stage_->isPopUpShowed());
}

TEST_F(NewsletterPopUpTest, MaybeClosesAndTheFourthShowingOffersDontShow) {
  for (int showing = 1; showing <= 4; ++showing) {
    PlayUntilOpen();
    ASSERT_TRUE(stage_->isPopUp(NewsletterPopUp)) << showing;
    // The choice not to be shown again is off for three showings and on from the fourth.
    EXPECT_EQ(NewsletterPopUp->FindGameObject("DontShow")->isEnabled, showing >= 4 ? 1 : 0);
    if (showing < 4) {
      Click(500, 430);
      for (int i = 0; i < 60 && stage_->isPopUpShowed(); ++i) MainLoop::RunFrame();
      EXPECT_FALSE(stage_->isPopUpShowed()) << showing;
      // Closing sets the play time back to 0, so the next PlayUntilOpen has to wait the whole time
      // again. The fourth showing is left open for the click below.
      EXPECT_EQ(NewsletterMinutes, 0);
    }
  }
  Click(830, 430);  // "ButtonOff": do not show again
  for (int i = 0; i < 60 && stage_->isPopUpShowed(); ++i) MainLoop::RunFrame();
  EXPECT_FALSE(stage_->isPopUpShowed());
  // The refusal is kept in memory and also as a file. No reward is paid for it.
  EXPECT_EQ(NewsletterSuppressed, 1);
  EXPECT_TRUE(plat::FileExists(NewsletterDontShowFile()));
  EXPECT_EQ(paid_, 0);
}

}  // namespace
