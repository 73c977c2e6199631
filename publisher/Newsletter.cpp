// The newsletter sign-up: counter, shared state, do-not-show file and the form's answers.
#include "publisher/Newsletter.h"

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Colors.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/IniFile.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Utf8.h"
#include "publisher/NewsletterPopUp.h"

// Counts play time until the sign-up form is due, keeps the outcome in a store shared between
// games, and turns the form's answers into state changes. InitNewsletter has to run first, because
// it settles whether the offer is on and loads the counters. After that UpdateNewsletter drives
// NewsletterTick frame by frame and opens the form, whose buttons come back through the
// NewsletterGo functions. They all work on the globals below, and a zero NewsletterEnabled stops
// the counting as well as loading and saving.
int NewsletterEnabled = 0;
int NewsletterSubscribed = 0;
int NewsletterSuppressed = 0;
int NewsletterSeconds = 0;
int NewsletterMinutes = 0;
// At 0 the first tick finds its second already due and counts it without waiting.
int NewsletterNextSecond = 0;
int NewsletterShownCount = 0;
int NewsletterCheatsEnabled = 0;
// Null until a load or a first save. It holds the whole store, other games' groups included, so
// that a save writes those back too.
TRCMFilePtr NewsletterStateRCM;
std::string NewsletterFolder;
std::string NewsletterGameKey;
TNewsletterSenderPtr NewsletterSender;
std::string NewsletterServerHost;
int NewsletterServerPort = 80;

namespace {

TNewsletterHooks Hooks;
NewsletterSendFunc SendFunc;
// Set before the file is looked for, so a missing "Publisher.ini" is not searched for again.
bool ServerSettingsRead = false;

std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The key becomes one group name in the store's paths: "my-game one" gives "my_game_one".
std::string ComputeGameKey() {
  std::string key = AppIdentifier;
  for (char& c : key) {
    if (c == '-' || c == ' ') c = '_';
  }
  return key;
}

// A host set beforehand wins and the file is then not opened. Block names are compared in upper
// case, and with several matching blocks the last one's Host stays.
void ReadServerSettings() {
  if (ServerSettingsRead || !NewsletterServerHost.empty()) return;
  ServerSettingsRead = true;
  const std::string path = BaseFolder + "Publisher.ini";
  if (!plat::FileExists(path)) return;
  for (const TIniBlockPtr& block : LoadIni(path)) {
    if (!block || plat::UpperAscii(block->name) != "NEWSLETTER") continue;
    NewsletterServerHost = block->GetParam("Host");
    const int port = block->GetParamInt("Port");
    // A port outside 1-65535 leaves the earlier value in place, normally 80.
    if (port > 0 && port <= 65535) NewsletterServerPort = port;
  }
}

}  // namespace

void SetNewsletterHooks(TNewsletterHooks hooks) { Hooks = std::move(hooks); }
TNewsletterHooks& NewsletterHooks() { return Hooks; }
void SetNewsletterSendFunc(NewsletterSendFunc send) { SendFunc = std::move(send); }

std::string NewsletterStateFile() { return JoinFolder(NewsletterFolder, "Newsletter.dat"); }
std::string NewsletterDontShowFile() { return JoinFolder(UserDataFolder, "DontShowMeNewsLetter.txt"); }

// An OpenForm hook must be set before this call, otherwise the built-in pop-up is created as well.
// When the offer is off, neither the pop-up nor the state folder is touched.
void InitNewsletter() {
  ReadServerSettings();
  NewsletterEnabled = plat::GetFileType(BaseFolder + "Branding/newsletter") != plat::FileType::None ? 1 : 0;
  if (NewsletterEnabled && NewsletterServerHost.empty()) NewsletterEnabled = 0;
  if (!NewsletterEnabled) return;
  // The game may bring a form of its own through the OpenForm hook.
  if (!Hooks.OpenForm) NewsletterPopUp = CreateNewsletterScreen();
  LoadNewsletterState();
}

// The cheat key returns before any counting, so holding it leaves the play time unchanged.
bool NewsletterTick() {
  if (NewsletterCheatsEnabled && plat::KeyDown(kNewsletterCheatKey)) return true;
  const int now = AppMilliSecs();
  if (now < NewsletterNextSecond) return false;
  // The next second is set from the current time, not from the missed mark: if 1000 was due and
  // the frame comes at 5200, one second is counted and the next is due at 6200.
  NewsletterNextSecond = now + 1000;
  // Keeps seconds within 0-59: at 59 the next count gives 0 and one more minute.
  if (NewsletterSeconds >= 59) {
    NewsletterSeconds = 0;
    ++NewsletterMinutes;
  } else {
    ++NewsletterSeconds;
  }
  return NewsletterMinutes >= kNewsletterMinutes;
}

// Once the player has subscribed or declined, the counting itself stops, not just the opening of
// the form.
void UpdateNewsletter() {
  if (!NewsletterEnabled || NewsletterSubscribed || NewsletterSuppressed) return;
  if (!NewsletterTick()) return;
  if (Hooks.OpenForm) Hooks.OpenForm();
  else if (NewsletterPopUp) OpenPopUp(NewsletterPopUp);
}

void LoadNewsletterState() {
  if (!NewsletterEnabled) return;
  NewsletterFolder = JoinFolder(GetSpecialFolder(kAppDataSpecialFolder), kStudioFolderName);
  plat::CreateFolders(NewsletterFolder);
  const std::string path = NewsletterStateFile();
  const plat::FileType type = plat::GetFileType(path);
  // Tells a file that exists but can't be read from one that is missing. Only a missing file may
  // be created, since writing over the other would replace shared state.
  if (type == plat::FileType::Folder || (type == plat::FileType::File && !CanReadTextFile(path))) {
    ReportWarning("Newsletter state '" + path + "' can't be read: the newsletter is off.");
    NewsletterEnabled = 0;
    return;
  }
  // First run: writes a store with the current values, so that the load below has a file to read.
  if (type == plat::FileType::None && !SaveNewsletterState()) {
    NewsletterEnabled = 0;
    return;
  }
  // Loads into a separate store, so NewsletterStateRCM is replaced only after a successful read.
  auto store = CreateRCMFile();
  if (!store->Load(path)) {
    // A damaged shared file is left as it is: writing it back would lose other games' state.
    ReportWarning("Newsletter state '" + path + "' is damaged: the newsletter is off.");
    NewsletterEnabled = 0;
    return;
  }
  NewsletterStateRCM = store;
  NewsletterGameKey = ComputeGameKey();
  const std::string own = "NewsLetter::" + NewsletterGameKey + "::";
  // Subscribed lies outside the game's own group: subscribing in one game counts for the others
  // that read this store. Time and showings are kept per game.
  NewsletterSubscribed = TruncToInt(store->getFloat("NewsLetter::Subscribed", 0));
  NewsletterSeconds = TruncToInt(store->getFloat(own + "Seconds", 0));
  NewsletterMinutes = TruncToInt(store->getFloat(own + "Minutes", 0));
  NewsletterShownCount = TruncToInt(store->getFloat(own + "HowManyTimes", 0));
  // Values from the file may be out of range; 75 seconds, for example, become 0.
  if (NewsletterSeconds < 0 || NewsletterSeconds > 59) NewsletterSeconds = 0;
  if (NewsletterMinutes < 0) NewsletterMinutes = 0;
  NewsletterSuppressed = plat::GetFileType(NewsletterDontShowFile()) != plat::FileType::None ? 1 : 0;
}

// Also works before anything was loaded: LoadNewsletterState calls it to create the file, so
// store, folder and key are made ready here.
bool SaveNewsletterState() {
  if (!NewsletterEnabled) return false;
  if (!NewsletterStateRCM) NewsletterStateRCM = CreateRCMFile();
  if (NewsletterFolder.empty()) NewsletterFolder = JoinFolder(GetSpecialFolder(kAppDataSpecialFolder), kStudioFolderName);
  plat::CreateFolders(NewsletterFolder);
  NewsletterGameKey = ComputeGameKey();
  const std::string own = "NewsLetter::" + NewsletterGameKey + "::";
  NewsletterStateRCM->setFloat("NewsLetter::Subscribed", static_cast<float>(NewsletterSubscribed), 0);
  NewsletterStateRCM->setFloat(own + "Seconds", static_cast<float>(NewsletterSeconds), 0);
  NewsletterStateRCM->setFloat(own + "Minutes", static_cast<float>(NewsletterMinutes), 0);
  NewsletterStateRCM->setFloat(own + "HowManyTimes", static_cast<float>(NewsletterShownCount), 0);
  bool ok = NewsletterStateRCM->save(NewsletterStateFile());
  // Loading checks only that this file exists, not its words. A failed write makes the result
  // false even when the store itself was saved.
  if (NewsletterSuppressed && !plat::SaveBytesAtomic(NewsletterDontShowFile(), "Dont show newsletter in this game")) {
    ReportError("Can't write '" + NewsletterDontShowFile() + "'.");
    ok = false;
  }
  return ok;
}

std::string SubscribeNewsletter(const std::string& name, const std::string& email) {
  if (SendFunc) return SendFunc(name, email);
  if (!NewsletterSender) NewsletterSender = std::make_shared<TNewsletterSender>();
  // Set up again for each sign-up, so the current host and port are used.
  NewsletterSender->init("/newsletter/subscribe", NewsletterServerHost, "", NewsletterServerPort);
  return NewsletterSender->SendSub(name, email);
}

// The texts must match exactly; anything else, an empty answer included, counts as Failed.
NewsletterAnswer ClassifyNewsletterAnswer(const std::string& answer) {
  if (answer == kNewsletterSuccessAnswer) return NewsletterAnswer::Subscribed;
  if (answer == kNewsletterInvalidAnswer) return NewsletterAnswer::InvalidAddress;
  if (answer == kNewsletterMissingAnswer) return NewsletterAnswer::MissingFields;
  if (answer == kNewsletterTooFastAnswer) return NewsletterAnswer::TooFast;
  return NewsletterAnswer::Failed;
}

// Changes the count in memory only; the next save stores it. With 3 showings loaded, this one
// makes 4 and returns true.
bool NewsletterFormShown() {
  ++NewsletterShownCount;
  return NewsletterShownCount >= 4;
}

// Zeroed counters mean another full 30 minutes before the form returns. The form closes even if
// the save fails.
bool NewsletterGoMaybe() {
  NewsletterSeconds = 0;
  NewsletterMinutes = 0;
  SaveNewsletterState();
  return true;
}

bool NewsletterGoDontShow() {
  // Must be set before saving, because the save writes the do-not-show file only when this flag is
  // on.
  NewsletterSuppressed = 1;
  SaveNewsletterState();
  return true;
}

bool NewsletterGoSign(const std::string& name, const std::string& email) {
  // Closes the form without sending again, which also keeps the reward from being paid twice.
  if (NewsletterSubscribed) return true;
  const std::string answer = SubscribeNewsletter(TrimText(name), TrimText(email));
  auto message = [](const char* text) {
    // Without the game's message pop-up the engine's timed message line says it.
    if (Hooks.ShowMessage) Hooks.ShowMessage(text);
    else ShowSpecialInfo(text, *ColorWhite);
  };
  switch (ClassifyNewsletterAnswer(answer)) {
    case NewsletterAnswer::Subscribed:
      // Both flags are set before the save, so it stores the subscription and writes the
      // do-not-show file. The reward follows the save.
      NewsletterSuppressed = 1;
      NewsletterSubscribed = 1;
      SaveNewsletterState();
      if (Hooks.Reward) Hooks.Reward();
      return true;
    case NewsletterAnswer::InvalidAddress: message(kTxtInvalidAdress); return false;
    case NewsletterAnswer::MissingFields: message(kTxtSomeFieldsAreMissing); return false;
    case NewsletterAnswer::TooFast: return false;
    case NewsletterAnswer::Failed: message(kTxtSignUpFailed); return false;
  }
  return false;
}

// Host and read flag are cleared together; with either left set, the next InitNewsletter would not
// read the ini file.
void ResetNewsletterForTests() {
  NewsletterEnabled = NewsletterSubscribed = NewsletterSuppressed = 0;
  NewsletterSeconds = NewsletterMinutes = NewsletterNextSecond = NewsletterShownCount = 0;
  NewsletterCheatsEnabled = 0;
  NewsletterStateRCM.reset();
  NewsletterFolder.clear();
  NewsletterGameKey.clear();
  NewsletterSender.reset();
  NewsletterServerHost.clear();
  NewsletterServerPort = 80;
  Hooks = {};
  ResetNewsletterPopUpForTests();
  SendFunc = nullptr;
  ServerSettingsRead = false;
}
