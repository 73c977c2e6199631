// The options pop-up: switches for full screen, custom cursor, right mouse button, music and
// sound, and the music and sound volume bars; everything is kept in "Settings.txt".
#pragma once
#include <functional>
#include <memory>

#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIImage.h"
#include "game/screens/GameScreen.h"

// Width and height of a volume bar's drag area.
constexpr int kVolumeBarWidth = 512;
constexpr int kVolumeBarHeight = 55;

class TOptions : public TPopUp {
  APP_CLASS(TOptions)

 public:
  // Each switch: entry 0 shown while its setting is 0, entry 1 otherwise.
  std::shared_ptr<TUILightButton> Button_FullScreen[2];
  std::shared_ptr<TUILightButton> Button_Custom[2];
  std::shared_ptr<TUILightButton> Button_RightMouse[2];
  std::shared_ptr<TUILightButton> Button_MusicOn[2];
  std::shared_ptr<TUILightButton> Button_SoundOn[2];
  TUIButtonPtr Button_Back;
  std::shared_ptr<TGameObject> SliderBar_Music;
  std::shared_ptr<TGameObject> SliderBar_Sound;
  TUIImagePtr MusicBar;
  TUIImagePtr SoundBar;
  int isHolded = 0;  // 0 no drag, 1 music bar, 2 sound bar

  void OnSetup() override;
  void OnUpdate() override;
  void OnShowStart() override;
  // Clicks, then the keys: Escape or Enter closes; F, C, R, M, S switch; Left and Right change
  // the music volume, Down and Up the sound volume, by a tenth.
  void OnInterface() override;
  void UpdateOptionButtons();
  void UpdateBars();
  void Interface_Buttons();
  void Interface_Bars() {}
  // Closes the pop-up and saves the options and every profile.
  void GoBack();
  static void SwitchCursor();
  static void SetMusicVolume(float v);
  static void SetSoundVolume(float v);
  static void SetDefault();
};
using TOptionsPtr = std::shared_ptr<TOptions>;

extern TOptionsPtr OptionsScreen;
// The right mouse button may be used in the puzzle.
extern int isRightMouseAvailable;
// The options' own keys have been read from "Settings.txt".
extern int OptionsRead;
// Runs when music is switched, for the screen that is current (set by the title and the play
// screen).
extern std::function<void()> OptionsMusicSwitchedHook;

// "MusicOn", "SoundOn" and "RightMouseAvailable" from "Settings.txt" (all 1 without the file).
void ReadOptionKeys();
// The engine settings and the options' keys to "Settings.txt". The keys are read first when
// they have not been, so a save made before the options were set up keeps the player's choice.
// 1 when written.
int SaveOptions();

TOptionsPtr CreateOptionsScreen();
