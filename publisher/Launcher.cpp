// The launcher: package reading, first-run copy, strip layout and scrolling, its display loop.
#include "publisher/Launcher.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/IniFile.h"
#include "engine/core/files/Settings.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Utf8.h"
#include "publisher/HttpPost.h"

// Shows a strip of game icons, a banner and a play or back button in a modal loop on its own
// display, and opens web addresses when icons or the banner are pressed. InitLauncher decides
// whether the launcher is on and builds the shared LauncherInstance; CheckPackage must run before
// Setup, since Setup reads the folder that CheckPackage may fill. ParseLauncherPackage turns the
// package's lines into plain items, and Setup makes them into drawable objects or marks the
// launcher corrupted. RunLauncher then repeats Draw and Update until the fade to black has
// finished, and reopens the engine's display.
int LauncherEnabled = 0;
TLauncherPtr LauncherInstance;
int LauncherFrameLimit = 0;

namespace {

constexpr int kLauncherWidth = 1024, kLauncherHeight = 768;
constexpr int kMaxBlockLines = 1000;

std::function<void(int)> FrameHook;
std::function<bool(const std::string&)> UrlOpener;

// The stored download request; nothing reads it.
struct TLauncherDownloadRequest {
  std::string packageUrl, targetFolder;
  int localVersion = 0;
  bool armed = false;
} DownloadRequest;

// Does no network work: it records the request, and leaves the earlier one untouched while the
// launcher is off.
void RequestLauncherDownload(const std::string& url, int version, const std::string& folder) {
  if (!LauncherEnabled) return;
  DownloadRequest = {url, folder, version, true};
}

// An empty name leaves the folder with exactly the slash it needs, which PackageFolder uses to get
// a path that ends in "/".
std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// "key|value": exactly one "|".
bool SplitTwo(const std::string& line, std::string& key, std::string& value) {
  // On failure key and value keep their old contents. An empty side is accepted, so "URL|" gives
  // the value "", but an address that itself holds a "|" makes the line invalid.
  const size_t bar = line.find('|');
  if (bar == std::string::npos || line.find('|', bar + 1) != std::string::npos) return false;
  key = line.substr(0, bar);
  value = line.substr(bar + 1);
  return true;
}

// A whole number; 0 only from the text "0". Negative counts are refused too.
bool ReadNumber(const std::string& text, int& out, bool count) {
  // TextToInt's 0 is ambiguous, so it counts as a number just when the text is exactly "0"; "00"
  // is refused. out is overwritten even when the result is false. With count set, the range is 0
  // to 1000, which bounds the lines a block may claim.
  out = TextToInt(text);
  if (out == 0 && text != "0") return false;
  if (count && (out < 0 || out > kMaxBlockLines)) return false;
  return true;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would match at each
// position and keep growing the text.
std::string ReplaceAllText(std::string text, const std::string& from, const std::string& to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// All four edges count as inside.
bool MouseIn(float left, float top, float w, float h) {
  return Mouse::X >= left && Mouse::X <= left + w && Mouse::Y >= top && Mouse::Y <= top + h;
}

// Press handling shared by icons, banner and buttons: true on the first frame of a press
// over the object.
bool Pressed(int over, int& lock) {
  // The lock is taken on the first frame of a press wherever the pointer is, and released with the
  // button. A press that starts elsewhere and is dragged onto the object therefore never counts.
  // This works only if the owner's Update runs on each frame, hovered or not.
  if (!Mouse::Down1) {
    lock = 0;
    return false;
  }
  if (lock) return false;
  lock = 1;
  return over != 0;
}

// The highlight is the same image drawn a second time in the Light blend mode with per as its
// strength. Blend mode and alpha are put back afterwards because the following draws rely on them.
void DrawGlowing(const TAppImagePtr& gfx, float x, float y, float per) {
  DrawAppImage(gfx, x, y);
  if (per <= 0) return;
  plat::SetBlend(plat::BlendMode::Light);
  plat::SetAlpha(per);
  DrawAppImage(gfx, x, y);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(1);
}

TAppImagePtr LoadCheckedImage(const std::string& path, int flags, std::string& failure) {
  // The first failure is kept and later ones do not replace it, so the text names the image that
  // failed first.
  if (!LauncherImageLoads(path)) {
    if (failure.empty()) failure = "launcher image '" + path + "' can't be loaded";
    return nullptr;
  }
  return LoadAppImage(path, flags);
}

}  // namespace

// The step is clamped to the target, so the value lands on it exactly. Callers depend on that:
// RunLauncher tests fade == 1 and the sliding code tests tx == dTx. A mode of 0 gives no movement,
// while a negative mode scales by FrameDelta.
float Approach(float value, float target, float speed, float mode) {
  const float step = mode >= 0 ? speed * mode : speed * FrameDelta;
  if (value < target) return std::min(target, value + step);
  if (value > target) return std::max(target, value - step);
  return value;
}

// Keeps names read from the package inside its folder, because they are appended to the folder
// path. Any ".." is refused, even within a longer name such as "a..png".
bool IsPlainPictureName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool LauncherImageLoads(const std::string& path) {
  std::string bytes;
  if (!plat::FileExists(path) || !plat::LoadBytes(path, bytes)) return false;
  plat::Pixels pixels;
  return plat::DecodeImage(bytes, pixels) && !pixels.Empty();
}

bool ReadLauncherLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::string text;
  if (!plat::FileExists(path) || !plat::LoadText(path, text)) return false;
  size_t start = 0;
  // A final line break adds no empty line: "a\nb\n" gives two lines, while blank lines in between
  // are kept. An empty file succeeds with no lines, and the parser then rejects it.
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = lf + 1;
  }
  return true;
}

TLauncherPackage ParseLauncherPackage(const std::vector<std::string>& lines, const std::string& appId,
                                      const std::function<bool(const std::string& gfx)>& imageLoads) {
  TLauncherPackage package;
  // Failing discards everything parsed so far, so a caller never sees an error together with half
  // a package.
  auto fail = [&package](const char* text) {
    package = TLauncherPackage();
    package.error = text;
    return package;
  };
  // The name is tested before the callback runs, so a name with a path in it never reaches the
  // file system. A missing callback counts as an image that does not load.
  auto loads = [&imageLoads](const std::string& gfx) { return IsPlainPictureName(gfx) && imageLoads && imageLoads(gfx); };
  if (lines.empty() || lines[0] != "<HEADER>") return fail("loader error2");
  std::string key, value;
  if (lines.size() < 2 || !SplitTwo(lines[1], key, value)) return fail("loader error3");
  const int headerCount = TextToInt(value);
  if (key != "HEADERVARS" || headerCount <= 0) return fail("loder error4");
  int iconVars = -1, banerVars = -1, altVars = -1;
  bool hasVersion = false;
  size_t at = 2;
  // The header count includes the HEADERVARS line itself. With "HEADERVARS|5" four more lines are
  // read, at indexes 2 to 5, and the blocks start at index 6. Unknown keys are skipped but still
  // use up a line.
  for (int i = 0; i < headerCount - 1; ++i, ++at) {
    if (at >= lines.size() || !SplitTwo(lines[at], key, value)) return fail("loader error5");
    int number = 0;
    if (key == "ICONVARS") {
      if (!ReadNumber(value, number, true)) return fail("loader error6");
      iconVars = number;
    } else if (key == "BANERVARS") {
      if (!ReadNumber(value, number, true)) return fail("loader error7");
      banerVars = number;
    } else if (key == "ALTBANERVARS") {
      if (!ReadNumber(value, number, true)) return fail("loader error8");
      altVars = number;
    } else if (key == "VERSION") {
      if (!ReadNumber(value, number, false)) return fail("loader error9");
      package.version = number;
      hasVersion = true;
    }
  }
  // The block counts may be absent, in which case they stay -1 and blocks of that kind are passed
  // over, but a version is required.
  if (!hasVersion) return fail("loader error10");

  // A block's key and value lines; false when one is not two fields (or missing).
  auto readBlock = [&](int count, TLauncherItem& item, bool& badNumber) {
    badNumber = false;
    // Takes exactly count lines, whatever their keys, and leaves at on the line after the block. A
    // bad SHOWIFBUY is reported separately because only the <BANER> branch treats it as an error.
    for (int i = 0; i < count; ++i, ++at) {
      if (at >= lines.size() || !SplitTwo(lines[at], key, value)) return false;
      if (key == "APPID") item.appId = value;
      else if (key == "URL") item.url = value;
      else if (key == "GFX") item.gfx = value;
      else if (key == "SHOWIFBUY" && !ReadNumber(value, item.showIfBuy, false)) badNumber = true;
    }
    return true;
  };
  bool altArmed = false;
  while (at < lines.size()) {
    // Lines that are no accepted marker are stepped over one at a time. This is also how the body
    // of an <ALTBANER> that is not wanted gets skipped.
    const std::string marker = lines[at++];
    TLauncherItem item;
    bool badNumber = false;
    if (marker == "<ICON>" && iconVars >= 0) {
      if (!readBlock(iconVars, item, badNumber)) return fail("loader error11");
      item.url = ReplaceAllText(item.url, "$UTMSOURCE$", appId);
      // The image is checked before the game's own icon is dropped, so a broken picture in that
      // block still fails the whole package.
      if (!loads(item.gfx)) return fail("loader error12");
      if (item.appId != appId) package.icons.push_back(item);
    } else if (marker == "<BANER>" && banerVars >= 0) {
      if (!readBlock(banerVars, item, badNumber)) return fail("loader error13");
      if (badNumber) return fail("loader error14");
      if (!loads(item.gfx)) return fail("loader error15");
      // A banner for this same game with SHOWIFBUY 0 is not stored; it arms the alternative
      // instead, and a later <ALTBANER> takes its place. With any other SHOWIFBUY value the game's
      // own banner is kept. When several banners qualify, the last one wins.
      altArmed = item.appId == appId && item.showIfBuy == 0;
      if (!altArmed) {
        package.baner = item;
        package.hasBaner = true;
      }
    } else if (marker == "<ALTBANER>" && altVars >= 0 && altArmed) {
      if (!readBlock(altVars, item, badNumber)) return fail("loader error16");
      if (!loads(item.gfx)) return fail("loader error17");
      package.baner = item;
      package.hasBaner = true;
    }
  }
  return package;
}

// --- Icons, banner, buttons ---

void TLauncherIcon::Update(bool pointerAllowed) {
  const float w = static_cast<float>(AppImageWidth(gfx)), h = static_cast<float>(AppImageHeight(gfx));
  // x is the image's centre but y its top, matching the handle that Setup gives icon images. The
  // banner and the buttons use a middle handle, so their tests also subtract half the height.
  over = pointerAllowed && MouseIn(x - w / 2, y, w, h) ? 1 : 0;
  dPer = over ? 0.3f : 0;
  per = Approach(per, dPer, 0.05f);
  if (Pressed(over, lock)) OpenLauncherUrl(url);
}

void TLauncherIcon::Draw() const { DrawGlowing(gfx, x, y, per); }

void TLauncherBaner::Update() {
  const float w = static_cast<float>(AppImageWidth(gfx)), h = static_cast<float>(AppImageHeight(gfx));
  over = MouseIn(x - w / 2, y - h / 2, w, h) ? 1 : 0;
  dPer = over ? 0.3f : 0;
  per = Approach(per, dPer, 0.05f);
  if (Pressed(over, lock)) OpenLauncherUrl(url);
}

void TLauncherBaner::Draw() const { DrawGlowing(gfx, x, y, per); }

TLauncherButtonPtr TLauncherButton::Create(int id, const std::string& path, float x, float y) {
  if (!LauncherImageLoads(path)) return nullptr;
  auto button = std::make_shared<TLauncherButton>();
  button->id = id;
  button->x = x;
  button->y = y;
  button->gfx = LoadAppImage(path);
  MidHandleAppImage(button->gfx);
  return button;
}

void TLauncherButton::Update() {
  const float w = static_cast<float>(AppImageWidth(gfx)), h = static_cast<float>(AppImageHeight(gfx));
  over = MouseIn(x - w / 2, y - h / 2, w, h) ? 1 : 0;
  dPer = over ? 0.3f : 0;
  per = Approach(per, dPer, 0.05f);
  // The click is only noted here; TLauncher::Update collects it through IsClicked.
  if (Pressed(over, lock)) clicked = 1;
}

void TLauncherButton::Draw() const { DrawGlowing(gfx, x, y, per); }

// Reading clears the click, so one press acts once.
int TLauncherButton::IsClicked() {
  const int was = clicked;
  clicked = 0;
  return was;
}

// --- The launcher ---

std::string TLauncher::PackageFolder() const {
  // The marker file "localLauncher.txt" switches reading to the data folder's package.
  // CheckPackage still fills the player's folder in that case.
  const bool local = plat::FileExists(BaseFolder + "localLauncher.txt");
  const std::string root = local ? BaseFolder + "branding/" : preferencesLocation;
  return JoinFolder(JoinFolder(root, "launcher/package"), "");
}

void TLauncher::Request() {
  if (loading) return;
  RequestLauncherDownload(packageUrl, version, JoinFolder(preferencesLocation, "launcher/package"));
}

void TLauncher::CheckPackage() {
  const std::string target = JoinFolder(preferencesLocation, "launcher/package");
  // An existing folder ends the work whatever it holds, so a package already in place is never
  // overwritten.
  if (plat::FolderExists(target)) return;
  if (!plat::CreateFolders(target)) {
    ReportWarning("Can't create the launcher folder '" + target + "'.");
    return;
  }
  // Folders keep the user's normal permissions (no grants for other users).
  const std::string source = plat::ResolvePathCase(BaseFolder + "branding/launcher/package");
  for (const std::string& name : plat::ListFolder(source)) {
    const std::string from = source + "/" + name;
    std::string bytes;
    // Entries that cannot be read are skipped without a warning. If the package needs one of them,
    // Setup fails on it later.
    if (!plat::FileExists(from) || !plat::LoadBytes(from, bytes)) continue;
    if (!plat::SaveBytesAtomic(target + "/" + name, bytes)) ReportWarning("Can't copy '" + from + "'.");
  }
}

bool TLauncher::Prepare() {
  // The launcher starts fully black with a target of 0, so it fades in. Resetting dFade also
  // matters for a second run, since the previous one left both values at 1 and the loop would end
  // at once.
  tx = dTx = 0;
  fade = 1;
  dFade = 0;
  if (!plat::OpenGraphics(kLauncherWidth, kLauncherHeight, FullScreen == 1, 60)) {
    // A failed full-screen attempt is retried in a window; a failed windowed attempt is final.
    if (FullScreen != 1 || !plat::OpenGraphics(kLauncherWidth, kLauncherHeight, false, 60)) return false;
  }
  SetLetterboxResolution(kLauncherWidth, kLauncherHeight, ASPECT_LETTERBOX_BORDER);
  return true;
}

void TLauncher::Setup() {
  version = -1;
  iconsInRow = 5;
  iconsSize = 100;
  iconsX = 512;
  iconsY = 90;
  iconsSpace = 50;
  icons.clear();
  baner.reset();
  corrupted = 0;
  error.clear();

  const std::string art = BaseFolder + "branding/launcher/";
  // Half the row is 5 * 150 / 2 = 375, which puts the arrows at 512 - 380 = 132 and 512 + 380 =
  // 892. Each is then moved outward by half its own width, so its inner edge rests on that line.
  const int half = iconsInRow * (iconsSize + iconsSpace) / 2;
  bLeft = TLauncherButton::Create(1, art + "left.png", static_cast<float>(iconsX - half - 5),
                                  static_cast<float>(iconsY + iconsSize / 2));
  bRight = TLauncherButton::Create(1, art + "right.png", static_cast<float>(iconsX + half + 5),
                                   static_cast<float>(iconsY + iconsSize / 2));
  // Play and back share one place because inGame selects which of them is used.
  bPlay = TLauncherButton::Create(1, art + "play.png", 512, 548);
  bBack = TLauncherButton::Create(1, art + "back.png", 512, 548);
  std::string failure;
  if (!bLeft || !bRight || !bPlay || !bBack) failure = "launcher button image can't be loaded";
  if (bLeft) bLeft->x -= static_cast<float>(AppImageWidth(bLeft->gfx) / 2);
  if (bRight) bRight->x += static_cast<float>(AppImageWidth(bRight->gfx) / 2);
  background = LoadCheckedImage(art + "background.jpg", 2, failure);
  SetAppImageHandle(background, 171, 0);
  moreGames = LoadCheckedImage(art + "moreGames.png", -1, failure);

  loading = 1;
  const std::string folder = PackageFolder();
  std::vector<std::string> lines;
  TLauncherPackage package;
  if (!ReadLauncherLines(folder + "launcher.dat", lines)) {
    package.error = "loader error1";
  } else {
    package = ParseLauncherPackage(lines, appId, [&folder](const std::string& gfx) {
      return LauncherImageLoads(folder + gfx);
    });
  }
  // An error in the package itself takes precedence over a missing launcher image.
  if (package.error.empty() && !failure.empty()) package.error = failure;
  // Leaving here with corrupted set keeps RunLauncher from starting the loop. Update and Draw use
  // the buttons without checking them, so they must not run after this path.
  if (!package.error.empty()) {
    DebugPrint(package.error);
    ReportWarning("Launcher package: " + package.error + "; the launcher is off.");
    error = package.error;
    version = 0;
    corrupted = 1;
    loading = 0;
    return;
  }
  version = package.version;
  for (const TLauncherItem& item : package.icons) {
    auto icon = std::make_shared<TLauncherIcon>();
    // The number is the icon's index in the list, taken before it is added, and it fixes the
    // icon's place in the strip.
    icon->nr = static_cast<int>(icons.size());
    icon->appId = item.appId;
    icon->url = item.url;
    icon->gfx = LoadAppImage(folder + item.gfx);
    SetAppImageHandle(icon->gfx, AppImageWidth(icon->gfx) / 2, 0);
    icons.push_back(icon);
  }
  if (package.hasBaner) {
    baner = std::make_shared<TLauncherBaner>();
    baner->appId = package.baner.appId;
    baner->url = package.baner.url;
    baner->gfx = LoadAppImage(folder + package.baner.gfx);
    MidHandleAppImage(baner->gfx);
    baner->x = 512;
    baner->y = 670;
  }
  const int count = static_cast<int>(icons.size());
  // Short rows are centred by moving the whole strip right. Three icons give 2 * 100 / 2 + 2 * 50
  // / 2 + 512 = 662, which places them at x 362, 512 and 662.
  if (count >= 1 && count <= 4) {
    iconsX = (5 - count) * iconsSize / 2 + (5 - count) * iconsSpace / 2 + 512;
  }
  for (const auto& icon : icons) UpdateIconPosition(*icon);
  loading = 0;
}

void TLauncher::UpdateIconPosition(TLauncherIcon& icon) const {
  // With five or more icons and no scrolling, the first centre is 512 + 50 - 350 = 212 and each
  // next one is 150 further, up to 812 for the fifth. Scrolling subtracts tx.
  icon.x = static_cast<float>(iconsX + iconsSize / 2 + icon.nr * (iconsSize + iconsSpace) -
                              (iconsInRow * iconsSize + (iconsInRow - 1) * iconsSpace) / 2) -
           tx;
  icon.y = static_cast<float>(iconsY);
}

int TLauncher::XInViewPort(float x) const {
  // Half of the visible strip is (500 + 200) / 2 = 350, the same width that Draw uses for its
  // viewport.
  const float half = static_cast<float>((iconsInRow * iconsSize + (iconsInRow - 1) * iconsSpace) / 2);
  return x >= iconsX - half && x <= iconsX + half ? 1 : 0;
}

void TLauncher::SlideLeft() {
  // A new slide is refused while one is still running, and when all icons fit in the row.
  if (tx != dTx || static_cast<int>(icons.size()) <= iconsInRow) return;
  dTx = std::max(0.0f, dTx - RowWidth());
}

void TLauncher::SlideRight() {
  if (tx != dTx || static_cast<int>(icons.size()) <= iconsInRow) return;
  // The last stop keeps the row full. Seven icons give 7 * 150 - 750 = 300, so the first step goes
  // to 300 instead of 750 and icons three to seven are shown.
  const float last = static_cast<float>(icons.size()) * (iconsSize + iconsSpace) - RowWidth();
  dTx = std::min(last, dTx + RowWidth());
}

void TLauncher::Update() {
  fade = Approach(fade, dFade, 0.05f);
  if (baner) baner->Update();
  // Icons react only when the strip is at rest and the pointer is within its width, so an icon cut
  // off by the viewport in Draw cannot be pressed.
  const bool pointerAllowed = XInViewPort(static_cast<float>(Mouse::X)) && tx == dTx;
  for (const auto& icon : icons) {
    // The position is refreshed before the hit test, so the test uses the current tx.
    UpdateIconPosition(*icon);
    icon->Update(pointerAllowed);
  }
  tx = Approach(tx, dTx, 50);
  // The 5 here and in Draw must agree with iconsInRow from Setup, which the slide methods compare
  // against.
  const bool arrows = static_cast<int>(icons.size()) > 5;
  if (arrows) {
    bLeft->Update();
    bRight->Update();
  }
  TLauncherButton& go = inGame ? *bBack : *bPlay;
  go.Update();
  // IsClicked clears the click even if SlideLeft refuses it, so a press during a slide is dropped
  // rather than queued.
  if (arrows && bLeft->IsClicked()) SlideLeft();
  if (arrows && bRight->IsClicked()) SlideRight();
  // Sets the fade to black going; RunLauncher leaves its loop once the fade reaches 1.
  if (go.IsClicked()) dFade = 1;
}

void TLauncher::Draw() {
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
  DrawAppImage(background, 0, 0);
  const int count = static_cast<int>(icons.size());
  if (count > 0) {
    // The heading lines up with the strip's left edge: three icons give 512 - (300 + 100) / 2 =
    // 312, equal to iconsX - 350 with iconsX at 662.
    const float x = count <= 4 ? static_cast<float>(512 - (count * iconsSize + (count - 1) * iconsSpace) / 2) : 160;
    DrawAppImage(moreGames, x, 40);
  }
  if (baner) baner->Draw();
  // Icons scrolled out of the row are cut off at the strip's edges; the full viewport must return
  // before the buttons are drawn.
  SetVirtualViewport(static_cast<float>(iconsX - 350), 0, 700, kLauncherHeight);
  for (const auto& icon : icons) icon->Draw();
  SetVirtualViewport(0, 0, kLauncherWidth, kLauncherHeight);
  if (count > 5) {
    bLeft->Draw();
    bRight->Draw();
  }
  (inGame ? bBack : bPlay)->Draw();
  plat::SetColor(0, 0, 0);
  plat::SetAlpha(fade);
  // The fade is drawn last to cover everything, and reaches well beyond the 1024 x 768 area on all
  // sides.
  plat::DrawRect(-500, -500, 2500, 1500);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
}

// --- Module functions ---

TLauncherPtr CreateLauncher(const std::string& appId, const std::string& packageUrl, const std::string& prefs) {
  auto launcher = std::make_shared<TLauncher>();
  launcher->appId = appId;
  launcher->packageUrl = packageUrl;
  launcher->preferencesLocation = prefs;
  // The fields must be set first: CheckPackage needs the preferences folder, and Setup compares
  // the package's ids with appId.
  launcher->CheckPackage();
  launcher->Setup();
  return launcher;
}

std::string LauncherPackageUrl() {
  const std::string path = BaseFolder + "Publisher.ini";
  if (!plat::FileExists(path)) return "";
  for (const TIniBlockPtr& block : LoadIni(path)) {
    // Block names match in any letter case. A block with an unusable host is passed over, and the
    // search goes on to the next one.
    if (!block || plat::UpperAscii(block->name) != "LAUNCHER") continue;
    const std::string host = block->GetParam("Host");
    if (IsUsableHost(host)) return "http://" + host + "/launcher/launcher.php";
  }
  return "";
}

void InitLauncher(const std::string& appId, const std::string& packageUrl) {
  LauncherEnabled = plat::GetFileType(BaseFolder + "Branding/Launcher") != plat::FileType::None ? 1 : 0;
  if (plat::GetFileType("NoLauncher.txt") != plat::FileType::None) LauncherEnabled = 0;
  if (LauncherEnabled) LauncherInstance = CreateLauncher(appId, packageUrl, UserDataFolder);
}

void RunStartLauncher() {
  if (!LauncherEnabled || !LauncherInstance) return;
  RunLauncher(0);
  // Runs even when the loop was skipped. For a corrupted package the recorded version is 0.
  LauncherInstance->Request();
}

std::string RunLauncher(int inGame) {
  // The local pointer keeps the launcher alive for the whole loop, even if a frame hook resets
  // LauncherInstance.
  TLauncherPtr launcher = LauncherInstance;
  if (!launcher) return "";
  launcher->inGame = inGame;
  // A damaged package is known before any display changes.
  if (launcher->corrupted) return "";
  if (!launcher->Prepare()) {
    ReportWarning("Can't open the launcher's display; the launcher is skipped.");
    // Prepare may already have touched the display, so the engine's own is opened again here too.
    OpenGraphics();
    return "";
  }
  Mouse::Clear();
  plat::ShowPointer(true);
  ResetFrameDelta();
  plat::Clock& clock = plat::GetClock();
  // Both values are needed: fade is also 1 on the first frame, when dFade is still 0.
  for (int frame = 0; !(launcher->fade == 1 && launcher->dFade == 1); ++frame) {
    if (LauncherFrameLimit > 0 && frame >= LauncherFrameLimit) break;
    const uint32_t start = clock.Millisecs();
    if (FrameHook) FrameHook(frame);
    Mouse::Update();
    if (plat::AppTerminate() || plat::KeyHitWithLeftAlt(plat::Key::F4)) plat::EndProgram(0);
    UpdateFrameDelta();
    plat::Cls();
    launcher->Draw();
    launcher->Update();
    plat::Flip();
    const int spent = static_cast<int>(clock.Millisecs() - start);
    // Fills each frame up to 16 ms, which caps the loop at roughly 60 frames a second; a slower
    // frame gets no wait.
    if (spent < 16) clock.SleepMs(16 - spent);
  }
  if (CustomCursor) plat::ShowPointer(false);
  Mouse::Clear();
  OpenGraphics();
  return "Logos";
}

bool OpenLauncherUrl(const std::string& url) {
  const std::string upper = plat::UpperAscii(url);
  const bool web = upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0;
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    // Refuses spaces and control characters. The cast matters where char is signed, as bytes above
    // 127 would otherwise be negative and count as control characters.
    return static_cast<unsigned char>(c) <= 32 || c == 127;
  });
  if (!web || !clean || url.size() <= 8) {
    ReportWarning("Launcher address refused: not an http or https address.");
    return false;
  }
  return UrlOpener ? UrlOpener(url) : plat::OpenUrl(url);
}

void SetLauncherFrameHook(std::function<void(int)> hook) { FrameHook = std::move(hook); }
// An empty opener brings back the platform's own way of opening addresses. The checks in
// OpenLauncherUrl apply before either is called.
void SetLauncherUrlOpener(std::function<bool(const std::string&)> opener) { UrlOpener = std::move(opener); }

void ResetLauncherForTests() {
  LauncherEnabled = 0;
  LauncherInstance.reset();
  LauncherFrameLimit = 0;
  FrameHook = nullptr;
  UrlOpener = nullptr;
  DownloadRequest = {};
}
