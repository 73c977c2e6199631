// Graphics set-up: settings file, mode choice, window opening, toggles and the letterbox.
#include "engine/core/display/GraphicsSetup.h"

#include "engine/core/base/Colors.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"
#include "platform/System.h"
#include "platform/Zip.h"

#include <algorithm>
#include <cmath>

// Reads the display modes from Graphics.ini, opens a window or the full screen, and maps a game
// area of fixed virtual size onto it. InitGraphics runs the chain: the settings fill
// OpenedGraphics, OpenGraphics picks a mode by FullScreen, and Init opens it and passes its VRO
// option to SetLetterboxResolution. That call leaves the offsets of the game area in the Letterbox
// globals, which the origin, viewport and mouse functions add or subtract, so it has to come
// before them. The toggles flip a flag and run the whole chain again.
int OpenedGraphics::VirtualAppWidth = 0;
int OpenedGraphics::VirtualAppHeight = 0;
TGraphicsSettingsPair OpenedGraphics::FullscreenSettings;
std::vector<TGraphicsSettingsPair> OpenedGraphics::WindowedModesList;
// Null unless the settings have a "Developer" block and the marker file exists; when set,
// Open_Windowed uses it instead of the windowed list.
TGraphicsSettingsPtr OpenedGraphics::DeveloperSettings;
int OpenedGraphics::GraphicsOriginX = 0;
int OpenedGraphics::GraphicsOriginY = 0;
// A 0 or 1 snapshot taken by OpenGraphics, not a live query of the platform.
int OpenedGraphics::GraphicsOpen = 0;
std::string OpenedGraphics::FullscreenFailMessage =
    "Can't open fullscreen. Try different desktop resolution.";

// Distance from the corner of the platform's virtual space to the corner of the game area, in
// virtual units. Game coordinates plus this offset give platform coordinates.
float LetterboxOffsetX = 0, LetterboxOffsetY = 0;
float LetterboxVirtualWidth = 0, LetterboxVirtualHeight = 0;
// The last mode set other than ASPECT_KEEP, so a reapplied letterbox knows which layout to use.
int LetterboxMode = 0;
TStoredViewport StoredViewport;

namespace {

int BorderR = 0, BorderG = 0, BorderB = 0;
// Entries are in game coordinates, without the letterbox offset.
std::vector<TDim> ViewportStack;
bool ChangeHandlerSet = false;

// The index of a name is its mode number, so the order is fixed. ComputeLetterbox reads bit 1 as
// "draw borders" and bit 4 as "whole-number scale": 3 and 5 have borders, 4 and 5 scale by whole
// numbers.
const char* const kAspectNames[] = {"ASPECT_STRETCH",          "ASPECT_KEEP",
                                    "ASPECT_LETTERBOX_FILL",   "ASPECT_LETTERBOX_BORDER",
                                    "ASPECT_BESTFIT_FILL",     "ASPECT_BESTFIT_BORDER"};

TGraphicsSettingsPtr LoadMode(const TBlockFilePtr& block) {
  auto s = std::make_shared<TGraphicsSettings>();
  s->Load(block);
  return s;
}

bool DeveloperMarker() { return plat::FileExists("Developer.txt"); }

} // namespace

// --- TGraphicsSettings ---

void TGraphicsSettings::Load(const TBlockFilePtr& block) {
  // A null block leaves the settings untouched and skips the size check below too.
  if (!block) return;
  // Without a "Width" entry both sizes stay as the caller set them, and "Height" isn't read on its
  // own.
  if (block->isBlock("Width")) {
    Width = GetBlockInt(block, "Width");
    Height = GetBlockInt(block, "Height");
  }
  if (Width == 0 || Height == 0)
    FatalStartupError("One of dimensions is 0 in '" + block->name + "'! App terminate!");
  OriginX = GetBlockInt(block, "Origin", 0);
  OriginY = GetBlockInt(block, "Origin", 1);
  VRO = GetBlockString(block, "VRO");
}

// The comparison is exact, including case. An unknown name gives -1, which InitVR treats as a
// fatal error.
int TGraphicsSettings::GetVROInt() const {
  for (int i = 0; i < 6; ++i)
    if (VRO == kAspectNames[i]) return i;
  return -1;
}

// --- Reading and opening ---

void OpenedGraphics::LoadWindowedOnlySettings(const TBlockFilePtr& root) {
  // Read afresh each time: the order, and so the first fitting mode, stays the same.
  WindowedModesList.clear();
  for (const TBlockFilePtr& w : GetBlocksNamed(root, "Windowed")) {
    TGraphicsSettingsPair pair;
    pair[0] = LoadMode(w->GetBlock("StretchedOptionOn"));
    pair[1] = LoadMode(w->GetBlock("StretchedOptionOff"));
    WindowedModesList.push_back(pair);
  }
}

void OpenedGraphics::LoadSettings(const TBlockFilePtr& root) {
  LoadWindowedOnlySettings(root);
  // Cleared first, so a reload after the marker file or the block has gone doesn't keep the old
  // developer mode.
  DeveloperSettings = nullptr;
  if (HasChildBlock(root, "Developer") && DeveloperMarker())
    DeveloperSettings = LoadMode(root->GetBlock("Developer"));
  VirtualAppWidth = GetBlockInt(root, "Workbench::AppWidth");
  VirtualAppHeight = GetBlockInt(root, "Workbench::AppHeight");
  // Both sizes become divisors in ComputeLetterbox, so neither may be 0.
  if (VirtualAppWidth <= 0 || VirtualAppHeight <= 0)
    FatalStartupError("Improper AppWidth and AppHeight in 'Graphics.ini'! App terminated.");
  const plat::DisplaySize desk = plat::DesktopSize();
  const char* names[2] = {"StretchedOptionOn", "StretchedOptionOff"};
  for (int i = 0; i < 2; ++i) {
    auto s = std::make_shared<TGraphicsSettings>();
    // The desktop size goes in before Load, so a block without its own "Width" passes the
    // zero-size check.
    s->Width = desk.width;
    s->Height = desk.height;
    const TBlockFilePtr block = GetBlockByPath(root, std::string("Fullscreen::") + names[i]);
    if (desk.width > 0 && desk.height > 0) {
      s->Load(block);
    } else {
      // No display to ask: the mode cannot open anyway, which OpenGraphics reports.
      s->OriginX = GetBlockInt(block, "Origin", 0);
      s->OriginY = GetBlockInt(block, "Origin", 1);
      s->VRO = GetBlockString(block, "VRO");
    }
    // Full screen always uses the desktop resolution.
    s->Width = desk.width;
    s->Height = desk.height;
    FullscreenSettings[i] = s;
  }
}

// Runs after the display is open, because SetLetterboxResolution measures the real window. The
// origin is only stored here; ApplyGraphicsOrigin applies it.
void OpenedGraphics::InitVR(const TGraphicsSettings& settings) {
  const int mode = settings.GetVROInt();
  if (mode < 0) FatalStartupError("Unrecognized VR Option: '" + settings.VRO + "'! App terminated");
  SetLetterboxResolution(static_cast<float>(VirtualAppWidth), static_cast<float>(VirtualAppHeight),
                         mode);
  GraphicsOriginX = settings.OriginX;
  GraphicsOriginY = settings.OriginY;
}

// Returns 0 without touching the letterbox when the platform can't open the mode, so the caller
// can try another one.
int OpenedGraphics::Init(const TGraphicsSettings& settings, bool fullscreen) {
  // The platform tries its renderers in order (opengl, then software).
  if (!plat::OpenGraphics(settings.Width, settings.Height, fullscreen, 60)) return 0;
  // Init runs again on each toggle, but the handler needs registering only once.
  if (!ChangeHandlerSet) {
    ChangeHandlerSet = true;
    // The window manager may settle the size later: map the game area again.
    plat::SetDisplayChangedHandler([] { ReapplyLetterbox(ASPECT_KEEP); });
  }
  InitVR(settings);
  return plat::GraphicsOpen() ? 1 : 0;
}

int OpenedGraphics::Open_Fullscreen() {
  const TGraphicsSettingsPtr& s = FullscreenSettings[Stretched ? 1 : 0];
  if (s && s->Width > 0 && s->Height > 0 && Init(*s, true)) return 1;
  // The window opens before the message box appears. FullScreen then drops to 0, so the flag
  // matches what is open and the next toggle tries full screen again.
  const int opened = Open_Windowed();
  plat::ShowMessageBox(plat::AppTitle(), FullscreenFailMessage);
  FullScreen = 0;
  return opened;
}

TGraphicsSettingsPtr ChooseWindowedMode(const std::vector<TGraphicsSettingsPair>& modes,
                                        int stretched, int desktopWidth, int desktopHeight,
                                        bool& fits) {
  // Returns the first mode in list order that fits, not the largest. On a 1366x768 desktop the
  // list 1920x1080, 1280x720, 1024x576 gives 1280x720. On 800x600 none fits, so the one with the
  // smallest area, 1024x576, comes back with fits false. An empty list gives null.
  fits = false;
  const int index = stretched ? 0 : 1;
  TGraphicsSettingsPtr smallest;
  for (const TGraphicsSettingsPair& pair : modes) {
    const TGraphicsSettingsPtr& m = pair[index];
    if (!m) continue;
    // Strictly smaller on both sides: a mode as wide or as high as the desktop doesn't count as
    // fitting.
    if (m->Width < desktopWidth && m->Height < desktopHeight) {
      fits = true;
      return m;
    }
    // Areas are compared in 64 bits, since a product of two int sizes can exceed the int range.
    if (!smallest || static_cast<long long>(m->Width) * m->Height <
                         static_cast<long long>(smallest->Width) * smallest->Height)
      smallest = m;
  }
  return smallest;
}

int OpenedGraphics::Open_Windowed() {
  // The developer mode is opened as it stands, without comparing it to the desktop size.
  if (DeveloperSettings) return Init(*DeveloperSettings, false);
  const plat::DisplaySize desk = plat::DesktopSize();
  bool fits = false;
  const TGraphicsSettingsPtr mode =
      ChooseWindowedMode(WindowedModesList, Stretched, desk.width, desk.height, fits);
  if (!mode) return 0;
  // No mode fits this desktop: the smallest one, with the message in it.
  const int opened = Init(*mode, false);
  if (!fits) {
    ShowSpecialInfo("No windowed mode settings found for such a small display device!", *ColorRed);
  }
  return opened;
}

int OpenedGraphics::GetDisplayWidth() { return plat::GraphicsWidth(); }
int OpenedGraphics::GetDisplayHeight() { return plat::GraphicsHeight(); }

// Does nothing when the file is missing; InitGraphics makes that case fatal before it calls this.
void LoadGraphicsIni() {
  const std::string path = AppDataFolder + "Graphics.ini";
  if (plat::FileExists(path)) OpenedGraphics::LoadSettings(LoadBlockFile(path));
}

void InitGraphics() {
  if (!plat::FileExists(AppDataFolder + "Graphics.ini"))
    FatalStartupError("Can't open graphics settings file '" + AppDataFolder +
                      "Graphics.ini' - file not found! App terminated.");
  // The file is read again on each toggle as well, so edits to it take effect then. Settings must
  // come before OpenGraphics, which picks from them.
  LoadGraphicsIni();
  OpenGraphics();
  SetWindowIcon();
}

void SetWindowIcon() {
  // An executable carries no icon here: the game's own picture in its data folder.
  const std::string path = AppDataFolder + "Icon.png";
  std::string bytes;
  plat::Pixels icon;
  // The icon may be a plain file or a zip entry. Going without one is only worth a warning, and
  // start-up continues.
  if (!plat::FileExists(path) && !plat::ZipEntryExists(path)) {
    ReportWarning("File '" + path + "' not found! ");
    return;
  }
  // Each step needs the result of the one before, so the chain stops at the first failure.
  if (!plat::LoadUrlBytes(path, bytes) || !plat::DecodeImage(bytes, icon) || !plat::SetWindowIcon(icon))
    ReportWarning("The window icon '" + path + "' cannot be read!");
}

// A FullScreen value other than 0 or 1 opens nothing, and the check at the end then decides by
// whether a display is already open.
void OpenGraphics() {
  if (FullScreen == 1) OpenedGraphics::Open_Fullscreen();
  else if (FullScreen == 0) OpenedGraphics::Open_Windowed();
  OpenedGraphics::GraphicsOpen = plat::GraphicsOpen() ? 1 : 0;
  // Running on without any display would leave an invisible program behind.
  if (!OpenedGraphics::GraphicsOpen) FatalStartupError("Can't open graphics! App terminated.");
}

int IsGraphicsOpen() { return OpenedGraphics::GraphicsOpen; }

// Reopens the display from the settings file. If full screen fails, Open_Fullscreen sets the flag
// back to 0.
void ToggleFullScreen() {
  FullScreen = FullScreen ? 0 : 1;
  InitGraphics();
}

void ToggleStretched() {
  Stretched = Stretched ? 0 : 1;
  InitGraphics();
}

int AppWidth() { return OpenedGraphics::GetScreenWidth(); }
int AppHeight() { return OpenedGraphics::GetScreenHeight(); }
int GetDisplayWidth() { return OpenedGraphics::GetDisplayWidth(); }
int GetDisplayHeight() { return OpenedGraphics::GetDisplayHeight(); }

// --- Letterbox ---

TLetterboxLayout ComputeLetterbox(float w, float h, int mode, int gw, int gh) {
  TLetterboxLayout l;
  if (!(w > 0) || !(h > 0)) return l;  // also not a number
  // Stretching, or having no window to measure, uses the game size itself as the virtual space, so
  // no offset is computed.
  if (mode == ASPECT_STRETCH || gw <= 0 || gh <= 0) {
    l.spaceWidth = w;
    l.spaceHeight = h;
    l.viewW = TruncToInt(std::ceil(w));
    l.viewH = TruncToInt(std::ceil(h));
    return l;
  }
  const bool whole = (mode & 4) != 0;
  // The smaller ratio makes the whole game area fit. For 800x600 in a 1920x1080 window the ratios
  // are 2.4 and 1.8, so scale is 1.8, the space is about 1066.7x600 and offsetX about 133.3.
  float scale = std::min(gw / w, gh / h);
  // The same 800x600 example drops from 1.8 to 1, giving a 1920x1080 space with offsets 560 and
  // 240. A window smaller than the game stays at 1 and crops: width 640 gives offsetX -80.
  if (whole) scale = std::max(std::floor(scale), 1.0f);
  l.spaceWidth = gw / scale;
  l.spaceHeight = gh / scale;
  l.offsetX = (l.spaceWidth - w) * 0.5f;
  l.offsetY = (l.spaceHeight - h) * 0.5f;
  if (whole) {
    // Keeps the game area on whole units: an offset of 560.5 becomes 560.
    l.offsetX = std::floor(l.offsetX);
    l.offsetY = std::floor(l.offsetY);
  }
  l.originX = l.offsetX;
  l.originY = l.offsetY;
  // With borders the viewport is cut to the game area. The fill modes open it to the whole space,
  // so drawing beyond the game's edges stays visible.
  if (mode & 1) {
    l.clearBorders = true;
    l.viewX = TruncToInt(l.offsetX);
    l.viewY = TruncToInt(l.offsetY);
    l.viewW = TruncToInt(w);
    l.viewH = TruncToInt(h);
  } else {
    l.viewW = TruncToInt(std::ceil(l.spaceWidth));
    l.viewH = TruncToInt(std::ceil(l.spaceHeight));
  }
  return l;
}

void SetLetterboxResolution(float w, float h, int mode) {
  // ASPECT_KEEP changes the size but keeps the layout chosen earlier.
  if (mode != ASPECT_KEEP) LetterboxMode = mode;
  LetterboxVirtualWidth = w;
  LetterboxVirtualHeight = h;
  const TLetterboxLayout l =
      ComputeLetterbox(w, h, LetterboxMode, plat::GraphicsWidth(), plat::GraphicsHeight());
  // An unusable size leaves the previous offsets and platform state in force, though the new size
  // has already been stored.
  if (l.spaceWidth <= 0 || l.spaceHeight <= 0) return;
  LetterboxOffsetX = l.offsetX;
  LetterboxOffsetY = l.offsetY;
  plat::SetVirtualResolution(l.spaceWidth, l.spaceHeight);
  if (l.clearBorders) {
    int r, g, b;
    // The clear colour is borrowed for the borders and put back, so the game's own choice
    // survives.
    plat::GetClsColor(r, g, b);
    plat::SetClsColor(BorderR, BorderG, BorderB);
    plat::Cls();
    plat::SetClsColor(r, g, b);
  }
  // Viewport and origin are in units of the virtual resolution set above. Moving the origin makes
  // (0, 0) the top-left corner of the game area.
  plat::SetViewport(l.viewX, l.viewY, l.viewW, l.viewH);
  plat::SetOrigin(l.originX, l.originY);
}

void ReapplyLetterbox(int mode) {
  SetLetterboxResolution(LetterboxVirtualWidth, LetterboxVirtualHeight, mode);
}

// Only stores the colour; it shows at the next bordered clear or letterbox set-up.
void SetLetterboxBorderColor(int r, int g, int b) {
  BorderR = r;
  BorderG = g;
  BorderB = b;
}

void LetterboxCls() {
  if (!(LetterboxMode & 1)) {
    plat::Cls();
    return;
  }
  int vx, vy, vw, vh;
  // The area repainted below is the current viewport, so a viewport narrowed beforehand leaves
  // border colour around it.
  plat::GetViewport(vx, vy, vw, vh);
  int r, g, b;
  plat::GetClsColor(r, g, b);
  plat::SetClsColor(BorderR, BorderG, BorderB);
  plat::Cls();
  plat::SetClsColor(r, g, b);
  // The game area in the clear colour (the platform's clear covers the whole window).
  plat::DrawState saved = plat::GetDrawState();
  // vx and vy already contain the letterbox offset; an origin still in force would add it a second
  // time.
  plat::ResetDrawState();
  plat::SetBlend(plat::BlendMode::Solid);
  plat::SetColor(r, g, b);
  plat::DrawRect(static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw),
                 static_cast<float>(vh));
  // GetDrawState returns a reference, so this one assignment restores the state copied above.
  plat::GetDrawState() = saved;
}

void SetLetterboxOrigin(float x, float y) { plat::SetOrigin(x + LetterboxOffsetX, y + LetterboxOffsetY); }

// Undoes SetLetterboxOrigin. Only x and y carry a result; w and h stay 0.
TDim GetLetterboxOrigin() {
  TDim d;
  d.x = plat::GetDrawState().originX - LetterboxOffsetX;
  d.y = plat::GetDrawState().originY - LetterboxOffsetY;
  return d;
}

void SetLetterboxViewport(float x, float y, float w, float h) {
  // Both edges are clipped to the game area before the size is taken. With offset 133 and a game
  // width of 800, x = -10 and w = 100 give left 133 and right 223, so the width shrinks to 90.
  const float left = std::max(x + LetterboxOffsetX, LetterboxOffsetX);
  const float top = std::max(y + LetterboxOffsetY, LetterboxOffsetY);
  const float right = std::min(x + w + LetterboxOffsetX, LetterboxOffsetX + LetterboxVirtualWidth);
  const float bottom = std::min(y + h + LetterboxOffsetY, LetterboxOffsetY + LetterboxVirtualHeight);
  plat::SetViewport(TruncToInt(left), TruncToInt(top), TruncToInt(static_cast<double>(right) - left),
                    TruncToInt(static_cast<double>(bottom) - top));
}

TDim GetLetterboxViewport() {
  int x, y, w, h;
  plat::GetViewport(x, y, w, h);
  TDim d;
  d.SetData(x - LetterboxOffsetX, y - LetterboxOffsetY, static_cast<float>(w), static_cast<float>(h));
  return d;
}

// Over a border the result lies outside the game area: with offset 133, a platform x of 100 gives
// -33.
float LetterboxMouseX() { return plat::VirtualMouseX() - LetterboxOffsetX; }
float LetterboxMouseY() { return plat::VirtualMouseY() - LetterboxOffsetY; }
void MoveLetterboxMouse(float x, float y) {
  plat::MoveVirtualMouse(x + LetterboxOffsetX, y + LetterboxOffsetY);
}
float LetterboxWidth() { return LetterboxVirtualWidth; }
float LetterboxHeight() { return LetterboxVirtualHeight; }

void SetVirtualViewport(float x, float y, float w, float h) {
  // Remembers the rectangle as requested, before SetLetterboxViewport clips it.
  StoredViewport = {x, y, w, h, true};
  SetLetterboxViewport(x, y, w, h);
}

// Covers the borders too, and rounds up so that a fractional last unit isn't cut off.
// StoredViewport keeps its value.
void SetViewportToDisplay() {
  plat::SetViewport(0, 0, TruncToInt(std::ceil(plat::VirtualResolutionWidth())),
                    TruncToInt(std::ceil(plat::VirtualResolutionHeight())));
}

// Saved without the offset, so PopViewport fits the rectangle to whatever letterbox is current by
// then.
void PushViewport() { ViewportStack.push_back(GetLetterboxViewport()); }

void PopViewport() {
  // A pop without a matching push is reported and leaves the viewport alone.
  if (ViewportStack.empty()) {
    ReportError("No viewports to pop!");
    return;
  }
  const TDim d = ViewportStack.back();
  ViewportStack.pop_back();
  SetLetterboxViewport(d.x, d.y, d.w, d.h);
}

// Ignores the top byte and leaves a, position and Index unchanged: 0xFF8040 gives 255, 128, 64.
void RGBFromPacked(int packed, TRGB& rgb) {
  rgb.r = (packed >> 16) & 255;
  rgb.g = (packed >> 8) & 255;
  rgb.b = packed & 255;
}

int RGBToPacked(const TRGB& rgb) {
  // The top byte is fixed at 255 whatever rgb.a holds, so the returned int is negative: 255, 128,
  // 64 packs to 0xFFFF8040. Unsigned arithmetic avoids shifting 255 into the sign bit of an int.
  const unsigned v = (255u << 24) | ((static_cast<unsigned>(rgb.r) & 255u) << 16) |
                     ((static_cast<unsigned>(rgb.g) & 255u) << 8) | (static_cast<unsigned>(rgb.b) & 255u);
  return static_cast<int>(v);
}

void ResetDrawState() {
  plat::ResetDrawState();
  // Puts the origin back on the game area; otherwise drawing would start at the corner of the
  // whole virtual space.
  plat::SetOrigin(LetterboxOffsetX, LetterboxOffsetY);
}

// Adds the mode's own "Origin" shift on top of the letterbox offset.
void ApplyGraphicsOrigin() {
  SetLetterboxOrigin(static_cast<float>(OpenedGraphics::GraphicsOriginX),
                     static_cast<float>(OpenedGraphics::GraphicsOriginY));
}

// Resets this module's values but not ChangeHandlerSet, as the handler stays registered with the
// platform.
void ResetGraphicsSetupForTests() {
  OpenedGraphics::VirtualAppWidth = OpenedGraphics::VirtualAppHeight = 0;
  OpenedGraphics::FullscreenSettings = {};
  OpenedGraphics::WindowedModesList.clear();
  OpenedGraphics::DeveloperSettings = nullptr;
  OpenedGraphics::GraphicsOriginX = OpenedGraphics::GraphicsOriginY = 0;
  OpenedGraphics::GraphicsOpen = 0;
  LetterboxOffsetX = LetterboxOffsetY = 0;
  LetterboxVirtualWidth = LetterboxVirtualHeight = 0;
  LetterboxMode = 0;
  StoredViewport = {};
  ViewportStack.clear();
  BorderR = BorderG = BorderB = 0;
}

// Numbers the quarters clockwise from the top left: 0, 1, 2, 3. A point exactly on a middle line
// counts as left or top, so in an 800x600 area (400, 300) is 0 and (401, 301) is 2.
int ScreenQuarter(float x, float y) {
  const bool right = x > AppWidth() * 0.5f;
  const bool bottom = y > AppHeight() * 0.5f;
  if (bottom) return right ? 2 : 3;
  return right ? 1 : 0;
}
