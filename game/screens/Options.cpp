// The options pop-up.
#include "game/screens/Options.h"

#include <algorithm>

#include "engine/core/base/Convert.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/scene/AppObj.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/MenuHelpers.h"
#include "platform/Files.h"
#include "platform/Input.h"

// Lets the player change display, input and sound settings, which live in globals rather than in
// the pop-up. Clicks and keys write the globals, and each update redraws the switches and bars
// from them, so a change made elsewhere shows up too. Dragging a volume bar is a small state
// machine in isHolded, and it blocks the other input while it lasts. Nothing is written to disk
// until the pop-up closes through GoBack.
TOptionsPtr OptionsScreen;
int isRightMouseAvailable = 1;
int OptionsRead = 0;
std::function<void()> OptionsMusicSwitchedHook;

namespace {

std::string SettingsFileUrl() { return UserDataFolder + "Settings.txt"; }

// Every switch names its buttons "Button_0" and "Button_1", so the search runs inside the switch's
// own group, not the whole pop-up. A missing group leaves both entries null, which ShowSwitch and
// WasClicked accept.
void FindSwitch(TOptions& o, const char* group, std::shared_ptr<TUILightButton> (&buttons)[2]) {
  const auto g = FindMenuObject<TGameObject>(o, group);
  for (int i = 0; i < 2; ++i)
    buttons[i] = g ? FindMenuObject<TUILightButton>(*g, "Button_" + std::to_string(i)) : nullptr;
}

void ShowSwitch(std::shared_ptr<TUILightButton> (&buttons)[2], int value) {
  if (buttons[0]) value ? buttons[0]->Disable() : buttons[0]->Enable();
  if (buttons[1]) value ? buttons[1]->Enable() : buttons[1]->Disable();
}

// Either picture counts, because a click flips the setting whichever one is showing.
bool ClickedSwitch(const std::shared_ptr<TGameObject>& clicked, std::shared_ptr<TUILightButton> (&buttons)[2]) {
  return WasClicked(clicked, buttons[0]) || WasClicked(clicked, buttons[1]);
}

// The hook runs after the flip, so it sees the new MusicOn.
void SwitchMusic() {
  MusicOn = MusicOn ? 0 : 1;
  if (OptionsMusicSwitchedHook) OptionsMusicSwitchedHook();
}

}  // namespace

// OptionsRead is set before the file is looked for, so a missing or unreadable file also counts as
// read and SaveOptions will not read again.
void ReadOptionKeys() {
  OptionsRead = 1;
  const std::string url = SettingsFileUrl();
  const TBlockFilePtr root = plat::FileExists(url) ? LoadBlockFile(url) : nullptr;
  if (!root) {
    MusicOn = SoundOn = isRightMouseAvailable = 1;
    return;
  }
  MusicOn = GetBlockInt(root, "MusicOn") ? 1 : 0;
  SoundOn = GetBlockInt(root, "SoundOn") ? 1 : 0;
  // A file without this key means the right button is on; the other two keys have no such check.
  isRightMouseAvailable =
      HasBlockPath(root, "RightMouseAvailable") ? (GetBlockInt(root, "RightMouseAvailable") ? 1 : 0) : 1;
}

int SaveOptions() {
  // Without this read, a save made early would replace the player's stored choices with the
  // globals' starting values.
  if (!OptionsRead) ReadOptionKeys();
  // The tree starts with the engine's settings, and the three option keys are added to it so that
  // one file holds both.
  const TBlockFilePtr root = Settings::CreateSave();
  SetBlockInt(root, "MusicOn", MusicOn);
  SetBlockInt(root, "SoundOn", SoundOn);
  SetBlockInt(root, "RightMouseAvailable", isRightMouseAvailable);
  const int ok = SaveBlockFile(root);
  if (!ok) ReportError("The options could not be saved to '" + SettingsFileUrl() + "'.");
  return ok;
}

void TOptions::OnSetup() {
  FindSwitch(*this, "FullScreen", Button_FullScreen);
  FindSwitch(*this, "CustomCursor", Button_Custom);
  FindSwitch(*this, "RightMouseButton", Button_RightMouse);
  FindSwitch(*this, "Music", Button_MusicOn);
  FindSwitch(*this, "Sound", Button_SoundOn);
  SliderBar_Music = FindMenuObject<TGameObject>(*this, "Music");
  SliderBar_Sound = FindMenuObject<TGameObject>(*this, "Sound");
  Button_Back = FindMenuObject<TUIButton>(*this, "Button_Back");
  MusicBar = FindMenuObject<TUIImage>(*this, "MusicBar");
  SoundBar = FindMenuObject<TUIImage>(*this, "SoundBar");
  ReadOptionKeys();
  ReportMissingObjects = 0;
}

void TOptions::UpdateOptionButtons() {
  ShowSwitch(Button_FullScreen, FullScreen);
  ShowSwitch(Button_Custom, CustomCursor);
  ShowSwitch(Button_RightMouse, isRightMouseAvailable);
  ShowSwitch(Button_MusicOn, MusicOn);
  ShowSwitch(Button_SoundOn, SoundOn);
}

// A press inside a bar starts the drag, and the volume follows the mouse from the next update on,
// even when the mouse leaves the bar. Releasing the button ends the drag without changing the
// volume again.
void TOptions::UpdateBars() {
  if (isHolded) {
    if (!Mouse::Down1) {
      isHolded = 0;
      Mouse::Clear();
      return;
    }
    const TUIImagePtr bar = isHolded == 1 ? MusicBar : SoundBar;
    if (bar) {
      // The distance from the bar's left edge, held to 0-512, becomes a volume of 0 to 1. With the
      // bar at x 100, a mouse at 356 gives 256 / 512 = 0.5, and one at 700 gives 1.
      const float v = std::clamp(static_cast<float>(Mouse::X) - bar->x, 0.0f, static_cast<float>(kVolumeBarWidth));
      isHolded == 1 ? SetMusicVolume(v / kVolumeBarWidth) : SetSoundVolume(v / kVolumeBarWidth);
    }
  } else if (Mouse::Down1) {
    if (MusicBar &&
        Mouse::InRect(TruncToInt(MusicBar->x), TruncToInt(MusicBar->y), kVolumeBarWidth, kVolumeBarHeight)) {
      isHolded = 1;
    } else if (SoundBar &&
               Mouse::InRect(TruncToInt(SoundBar->x), TruncToInt(SoundBar->y), kVolumeBarWidth, kVolumeBarHeight)) {
      isHolded = 2;
    }
  }
  // The picture is cropped, not scaled: the drawn width and the source width are equal, so volume
  // 0.5 shows the left 256 pixels.
  if (MusicBar)
    MusicBar->SetRect(kVolumeBarWidth * MusicVolume, kVolumeBarHeight, 0, 0, kVolumeBarWidth * MusicVolume,
                      kVolumeBarHeight);
  if (SoundBar)
    SoundBar->SetRect(kVolumeBarWidth * SoundVolume, kVolumeBarHeight, 0, 0, kVolumeBarWidth * SoundVolume,
                      kVolumeBarHeight);
}

void TOptions::OnUpdate() {
  UpdateOptionButtons();
  UpdateBars();
}

// Brings switches and bars in line with the globals as the pop-up starts to show.
void TOptions::OnShowStart() {
  UpdateOptionButtons();
  UpdateBars();
}

// The pop-up closes whether or not the files can be written; SaveOptions reports its own failure.
void TOptions::GoBack() {
  HidePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
  SaveOptions();
  SaveProfiles();
}

void TOptions::Interface_Buttons() {
  // While a bar is dragged, no click or key acts, so Escape cannot close the pop-up in the middle
  // of a drag.
  if (isHolded) return;
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, Button_Back) || MenuKeyHit(plat::Key::Escape) || MenuKeyHit(plat::Key::Enter)) {
    GoBack();
    return;
  }
  if (ClickedSwitch(clicked, Button_FullScreen) || MenuKeyHit(plat::Key::F)) ToggleFullScreen();
  if (ClickedSwitch(clicked, Button_Custom) || MenuKeyHit('C')) SwitchCursor();
  if (ClickedSwitch(clicked, Button_MusicOn) || MenuKeyHit('M')) SwitchMusic();
  if (ClickedSwitch(clicked, Button_SoundOn) || MenuKeyHit(plat::Key::S)) SoundOn = SoundOn ? 0 : 1;
  if (ClickedSwitch(clicked, Button_RightMouse) || MenuKeyHit('R'))
    isRightMouseAvailable = isRightMouseAvailable ? 0 : 1;
  if (MenuKeyHit(plat::Key::Left)) SetMusicVolume(MusicVolume - 0.1f);
  if (MenuKeyHit(plat::Key::Right)) SetMusicVolume(MusicVolume + 0.1f);
  if (MenuKeyHit(plat::Key::Down)) SetSoundVolume(SoundVolume - 0.1f);
  if (MenuKeyHit(plat::Key::Up)) SetSoundVolume(SoundVolume + 0.1f);
}

void TOptions::OnInterface() {
  Interface_Buttons();
  Interface_Bars();
}

void TOptions::SwitchCursor() { CustomCursor = CustomCursor ? 0 : 1; }

void TOptions::SetMusicVolume(float v) {
  MusicVolume = v;
  Settings::SoundSafetyCheck();
}

void TOptions::SetSoundVolume(float v) {
  SoundVolume = v;
  Settings::SoundSafetyCheck();
}

// Volumes come from "Settings.ini" in the application's folder, or are 0.7 when it cannot be
// loaded. The custom cursor is turned on either way; full screen and the on/off switches are left
// as they are.
void TOptions::SetDefault() {
  const std::string url = AppDataFolder + "Settings.ini";
  const TBlockFilePtr root = plat::FileExists(url) ? LoadBlockFile(url) : nullptr;
  SoundVolume = root ? GetBlockFloat(root, "SoundVolume") : 0.7f;
  MusicVolume = root ? GetBlockFloat(root, "MusicVolume") : 0.7f;
  Settings::SoundSafetyCheck();
  CustomCursor = 1;
}

TOptionsPtr CreateOptionsScreen() {
  auto screen = std::make_shared<TOptions>();
  screen->Init(106, "Options");
  return screen;
}
