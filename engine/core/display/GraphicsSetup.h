// Graphics set-up: "Graphics.ini", the choice of display mode, opening the window, the
// toggles, and the letterbox that maps the fixed virtual resolution onto the window.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"
#include "engine/core/files/BlockFile.h"

// One display mode.
class TGraphicsSettings {
 public:
  int Width = 0, Height = 0;
  int OriginX = 0, OriginY = 0;
  std::string VRO;  // aspect mode name
  int StretchOptionAvailable = 1;

  // "Width"/"Height" when present (a zero one ends the program), "Origin", "VRO".
  void Load(const TBlockFilePtr& block);
  // The aspect mode number of VRO; -1 when it is not one of the six names.
  int GetVROInt() const;
};
using TGraphicsSettingsPtr = std::shared_ptr<TGraphicsSettings>;
using TGraphicsSettingsPair = std::array<TGraphicsSettingsPtr, 2>;  // 0 "StretchedOptionOn", 1 "...Off"

// Aspect modes (GetVROInt). Bit 1: borders cleared and clipped; bit 4: whole-number scale.
enum : int {
  ASPECT_STRETCH = 0,
  ASPECT_KEEP = 1,
  ASPECT_LETTERBOX_FILL = 2,
  ASPECT_LETTERBOX_BORDER = 3,
  ASPECT_BESTFIT_FILL = 4,
  ASPECT_BESTFIT_BORDER = 5,
};

class OpenedGraphics {
 public:
  static void LoadWindowedOnlySettings(const TBlockFilePtr& root);
  static void LoadSettings(const TBlockFilePtr& root);
  static void InitVR(const TGraphicsSettings& settings);
  static int Init(const TGraphicsSettings& settings, bool fullscreen);
  static int Open_Fullscreen();
  static int Open_Windowed();
  static int GetScreenWidth() { return VirtualAppWidth; }
  static int GetScreenHeight() { return VirtualAppHeight; }
  static int GetDisplayWidth();
  static int GetDisplayHeight();

  static int VirtualAppWidth, VirtualAppHeight;
  static TGraphicsSettingsPair FullscreenSettings;
  static std::vector<TGraphicsSettingsPair> WindowedModesList;
  static TGraphicsSettingsPtr DeveloperSettings;
  static int GraphicsOriginX, GraphicsOriginY;
  static int GraphicsOpen;
  static std::string FullscreenFailMessage;
};

// The windowed mode to open: from each pair index 0 when stretched, else 1; the first whose
// size is smaller than the desktop in both directions. When none fits: the smallest listed one
// (`fits` false); null when the list is empty.
TGraphicsSettingsPtr ChooseWindowedMode(const std::vector<TGraphicsSettingsPair>& modes,
                                        int stretched, int desktopWidth, int desktopHeight,
                                        bool& fits);

void LoadGraphicsIni();
// Start of graphics: "Graphics.ini" must exist; read it, open the mode of the settings.
void InitGraphics();
// The window icon from AppDataFolder + "Icon.png" (part of InitGraphics); a missing or
// unreadable picture is a console warning.
void SetWindowIcon();
// Full screen or window by FullScreen; an open failure leaves nothing open and ends the program.
void OpenGraphics();
int IsGraphicsOpen();
void ToggleFullScreen();
void ToggleStretched();

// The virtual resolution every layout uses; the real size in pixels.
int AppWidth();
int AppHeight();
int GetDisplayWidth();
int GetDisplayHeight();

// --- Letterbox ---

// Where the virtual area lies in the window for one aspect mode (not ASPECT_KEEP).
struct TLetterboxLayout {
  float spaceWidth = 0, spaceHeight = 0;  // virtual units mapped onto the whole window
  float offsetX = 0, offsetY = 0;         // the game area's top left corner in that space
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  float originX = 0, originY = 0;
  bool clearBorders = false;
};
TLetterboxLayout ComputeLetterbox(float width, float height, int mode, int windowWidth,
                                  int windowHeight);

extern float LetterboxOffsetX, LetterboxOffsetY;
extern float LetterboxVirtualWidth, LetterboxVirtualHeight;
extern int LetterboxMode;

// Maps w x h onto the window by `mode` (ASPECT_KEEP keeps the current mode).
void SetLetterboxResolution(float width, float height, int mode);
void ReapplyLetterbox(int mode);
void SetLetterboxBorderColor(int r, int g, int b);
// Border mode: the borders in the border colour; then the game area in the clear colour.
void LetterboxCls();
void SetLetterboxOrigin(float x, float y);
TDim GetLetterboxOrigin();
// Viewport in game-area units, clipped to the game area.
void SetLetterboxViewport(float x, float y, float w, float h);
TDim GetLetterboxViewport();
float LetterboxMouseX();
float LetterboxMouseY();
void MoveLetterboxMouse(float x, float y);
float LetterboxWidth();
float LetterboxHeight();

// Viewports in virtual units.
void SetVirtualViewport(float x, float y, float w, float h);
void SetViewportToDisplay();
void PushViewport();
void PopViewport();
struct TStoredViewport {
  float x = 0, y = 0, w = 0, h = 0;
  bool set = false;
};
extern TStoredViewport StoredViewport;

// Colour records from and to a packed 24-bit red-green-blue integer (alpha byte 255).
void RGBFromPacked(int packed, TRGB& rgb);
int RGBToPacked(const TRGB& rgb);
// The platform draw state's defaults, with the origin at the game area.
void ResetDrawState();
// Origin := the opened mode's "Origin" inside the game area.
void ApplyGraphicsOrigin();

void ResetGraphicsSetupForTests();

// Quarter of the virtual screen: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; a
// point on a middle line belongs to the left or top half.
int ScreenQuarter(float x, float y);
