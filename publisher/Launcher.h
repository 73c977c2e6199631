// The launcher of the studio's other games before the splash: its package ("launcher.dat" and
// images, shipped in the data folder and copied to the player's folder on first run), the
// strip of icons with its arrows, the banner, and its own 1024 x 768 display and loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/Images.h"

class TLauncherIcon {
 public:
  float x = 0, y = 0;  // top-centre of the image
  float per = 0, dPer = 0;
  int over = 0, lock = 0, nr = 0;
  TAppImagePtr gfx;
  std::string url, appId;
  void Update(bool pointerAllowed);
  void Draw() const;
};
using TLauncherIconPtr = std::shared_ptr<TLauncherIcon>;

class TLauncherBaner {
 public:
  float x = 0, y = 0, per = 0, dPer = 0;
  int over = 0, lock = 0;
  TAppImagePtr gfx;
  std::string url, appId;
  void Update();
  void Draw() const;
};
using TLauncherBanerPtr = std::shared_ptr<TLauncherBaner>;

class TLauncherButton;
using TLauncherButtonPtr = std::shared_ptr<TLauncherButton>;
class TLauncherButton {
 public:
  float x = 0, y = 0, per = 0, dPer = 0;
  int over = 0, lock = 0, clicked = 0;
  TAppImagePtr gfx;
  int id = 0;
  // A button whose image (loaded with default flags) has its handle in the middle; null
  // when the image does not load.
  static TLauncherButtonPtr Create(int id, const std::string& path, float x, float y);
  void Update();
  void Draw() const;
  int IsClicked();
};

// One block of the package as read, before its image is loaded.
struct TLauncherItem {
  std::string appId, url, gfx;
  int showIfBuy = 0;
};

// What "launcher.dat" holds: the version, the icons kept, the banner chosen; or the error text.
struct TLauncherPackage {
  std::string error;  // "" when the package read
  int version = 0;
  std::vector<TLauncherItem> icons;  // this game's own left out
  bool hasBaner = false;
  TLauncherItem baner;
};
// Reads the package's lines for the game `appId`. `imageLoads` says whether a picture of the
// package loads; a picture name with "/", "\" or ".." never does.
TLauncherPackage ParseLauncherPackage(const std::vector<std::string>& lines, const std::string& appId,
                                      const std::function<bool(const std::string& gfx)>& imageLoads);
// The file's lines (CR LF or LF); false when it cannot be read.
bool ReadLauncherLines(const std::string& path, std::vector<std::string>& lines);
// Whether an image file decodes (checked before loading, as a failed load ends the program).
bool LauncherImageLoads(const std::string& path);
// A name of a file directly inside the package folder.
bool IsPlainPictureName(const std::string& name);

class TLauncher {
 public:
  int version = 0;
  std::string appId;
  std::string packageUrl;
  std::string preferencesLocation;
  std::vector<TLauncherIconPtr> icons;
  TLauncherBanerPtr baner;
  int loading = 0;
  int corrupted = 0;
  std::string error;  // the reading failure, "" when none
  int iconsInRow = 0, iconsSize = 0, iconsX = 0, iconsY = 0, iconsSpace = 0;
  float tx = 0, dTx = 0;
  float fade = 0, dFade = 0;
  TLauncherButtonPtr bLeft, bRight, bPlay, bBack;
  TAppImagePtr background, moreGames;
  int inGame = 0;

  // The folder that holds "launcher.dat" and the pictures (ends in "/").
  std::string PackageFolder() const;
  void Request();
  // First run: copies the data folder's package into the player's folder.
  void CheckPackage();
  // Opens the launcher's display.
  bool Prepare();
  // Reads the package and loads every picture; any failure marks the launcher corrupted.
  void Setup();
  void Draw();
  void Update();
  void SlideLeft();
  void SlideRight();
  void UpdateIconPosition(TLauncherIcon& icon) const;
  int XInViewPort(float x) const;
  float RowWidth() const { return static_cast<float>(iconsInRow * (iconsSize + iconsSpace)); }
};
using TLauncherPtr = std::shared_ptr<TLauncher>;

extern int LauncherEnabled;
extern TLauncherPtr LauncherInstance;
constexpr const char* kLauncherAppId = "heskPlovikVarnelsDromeli";

// The address of the studio's launcher script, "http://" + host + "/launcher/launcher.php", from
// the data folder's "Publisher.ini" ([Launcher] Host); "" without a host. Only stored.
std::string LauncherPackageUrl();
// Start-up: on when the data folder has "Branding/Launcher" and the working folder no
// "NoLauncher.txt"; then the package is copied on first run and read.
void InitLauncher(const std::string& appId, const std::string& packageUrl);
TLauncherPtr CreateLauncher(const std::string& appId, const std::string& packageUrl, const std::string& prefs);
// After the engine opened its display: the launcher's loop when it is on and its package read.
void RunStartLauncher();
// The modal loop; the engine's display is opened again afterwards. "" when skipped.
std::string RunLauncher(int inGame);
// Opens http and https addresses in the browser (no shell); false for anything else.
bool OpenLauncherUrl(const std::string& url);
// Moves value toward target by speed x FrameDelta (mode < 0) or speed x mode; stops at it.
float Approach(float value, float target, float speed, float mode = -1);

// Test seams: run at the start of every launcher frame (input can be injected there), and the
// opening of addresses.
void SetLauncherFrameHook(std::function<void(int frame)> hook);
void SetLauncherUrlOpener(std::function<bool(const std::string& url)> opener);
// Frames after which the loop gives up waiting (a stuck test ends instead of hanging); 0: none.
extern int LauncherFrameLimit;

void ResetLauncherForTests();
