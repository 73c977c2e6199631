// The newsletter sign-up: play-time counter, the state shared by the studio's games in
// "Newsletter.dat", the do-not-show file, and the answers of the sign-up form. The form's
// pop-up, its messages and the reward reach the game through hooks set at start-up.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "publisher/HttpPost.h"
#include "publisher/RCMFile.h"

extern int NewsletterEnabled;
extern int NewsletterSubscribed;
extern int NewsletterSuppressed;
extern int NewsletterSeconds;  // 0-59
extern int NewsletterMinutes;
extern int NewsletterNextSecond;  // AppMilliSecs of the next counted second
extern int NewsletterShownCount;
extern int NewsletterCheatsEnabled;  // F10 opens the form at once
extern TRCMFilePtr NewsletterStateRCM;
extern std::string NewsletterFolder;
extern std::string NewsletterGameKey;
extern TNewsletterSenderPtr NewsletterSender;

// The sign-up server: no host means no offer. Read by InitNewsletter from the data folder's
// "Publisher.ini" ([Newsletter] Host, Port) unless set before.
extern std::string NewsletterServerHost;
extern int NewsletterServerPort;

constexpr const char* kStudioFolderName = "Velmora";
constexpr int kNewsletterMinutes = 30;
constexpr int kNewsletterCheatKey = 121;  // F10
// The one answer of the server that means the address was subscribed.
constexpr const char* kNewsletterSuccessAnswer = "Subscribed.";
constexpr const char* kNewsletterInvalidAnswer = "Invalid email address.";
constexpr const char* kNewsletterMissingAnswer = "Some fields are missing.";
constexpr const char* kNewsletterTooFastAnswer = "Too Fast";

constexpr const char* kTxtInvalidAdress = "The typed email address is invalid.";
constexpr const char* kTxtSomeFieldsAreMissing = "You need to fill up the form.";
constexpr const char* kTxtSignUpFailed = "The sign-up could not be completed. Please try again later.";

// Set by the game's start-up: opening the form's pop-up, a message pop-up with only an OK
// button, and the reward (the play screen adds the gold and saves the profile).
struct TNewsletterHooks {
  std::function<void()> OpenForm;
  std::function<void(const std::string& text)> ShowMessage;
  std::function<void()> Reward;
};
void SetNewsletterHooks(TNewsletterHooks hooks);
TNewsletterHooks& NewsletterHooks();

// The sending of one sign-up; empty: SubscribeNewsletter. Tests put their own here.
using NewsletterSendFunc = std::function<std::string(const std::string& name, const std::string& email)>;
void SetNewsletterSendFunc(NewsletterSendFunc send);

// Start-up: on when the data folder has "Branding/newsletter" and a server host is set; then
// the form's pop-up is made (unless the OpenForm hook brings another) and the state is loaded
// (a state file that does not read turns the offer off for the run).
void InitNewsletter();
// One frame of the play screen: counts play time and opens the form when it is time.
void UpdateNewsletter();
// Counts one second per second of the application clock; true from 30 minutes on (or with
// the developer key held).
bool NewsletterTick();
void LoadNewsletterState();
// False (and reported) when the state could not be written.
bool SaveNewsletterState();
std::string NewsletterStateFile();
std::string NewsletterDontShowFile();
// Posts one sign-up to the server: its answer, "Too Fast", or "" when nothing usable came back.
std::string SubscribeNewsletter(const std::string& name, const std::string& email);

// The form's answers. Each returns true when the form should fade out and close.
enum class NewsletterAnswer { Subscribed, InvalidAddress, MissingFields, TooFast, Failed };
NewsletterAnswer ClassifyNewsletterAnswer(const std::string& answer);
// Counts one showing of the form; true from the 4th on (the do-not-show part is visible).
bool NewsletterFormShown();
bool NewsletterGoMaybe();
bool NewsletterGoDontShow();
// Sends the trimmed fields. Only the success answer subscribes, saves and pays (once);
// other answers show their message and keep the form open; "Too Fast" does nothing.
bool NewsletterGoSign(const std::string& name, const std::string& email);

void ResetNewsletterForTests();
