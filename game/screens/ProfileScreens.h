// The name entry (a new player's name, typed, and a character picture) and the profile manager
// (list, choose, add, delete; at most MaxProfiles players).
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Profile.h"
#include "game/screens/GameScreen.h"

constexpr int kCharacterPictures = 14;

// Longest name ("EnterName_MaxCharacters" in "GlobalVariables.ini").
extern int EnterName_MaxCharacters;
// Most profiles ("MaxProfiles" in "GlobalVariables.ini").
extern int MaxProfiles;

// A character may be part of a name: printable Latin-1 (32-126, 160-255) other than the double
// quote and the backslash, which the profile's files could not keep.
bool IsNameCharacter(int c);
// One typed character applied to a name being entered: 8 removes the last character, a name
// character is appended upper-cased unless the name is full or would start with a blank;
// anything else leaves it. The name is UTF-8.
std::string TypeIntoName(const std::string& name, int c, int maxCharacters);

class TEnterName : public TPopUp {
  APP_CLASS(TEnterName)

 public:
  std::shared_ptr<TUILightButton> Button_Ok;
  TUIImagePtr Panel;
  std::shared_ptr<TUILightButton> Button_Cancel;
  TUITextBoxPtr Text;  // "Title"
  TUILabelPtr Entry;
  TUIImagePtr Cursor;
  std::array<std::shared_ptr<TGameObject>, kCharacterPictures> Chars{};
  std::array<TUIImagePtr, kCharacterPictures> CharImage{};
  std::string TheEntryText;
  std::shared_ptr<TUILightButton> Button_NExt;
  std::shared_ptr<TUILightButton> Button_Prev;
  int isCreatingNew = 0;
  int isCreatingFirst = 0;
  int SwitchTime = 0;
  int Switch = 0;
  int CurrChar = 0;
  std::function<void()> OnYes;
  std::function<void()> OnNo;

  void OnSetup() override;
  void OnUpdate() override;
  void OnShowStart() override;
  // Buttons; Left and Right (or Tab) change the picture.
  void OnInterface() override;
  TUIImagePtr GetCharImage(int index) const;
  void UpdateEnter();
  void UpdateCursor();
  void UpdateButtons();
  void UpdateCurrChar();
  void GoOk();
  void GoCancel();
  bool isNameAllready() const;
};

class TProfileManager : public TPopUp {
  APP_CLASS(TProfileManager)

 public:
  std::shared_ptr<TUILightButton> Button_Ok;
  std::shared_ptr<TUILightButton> Button_Add;
  std::shared_ptr<TUILightButton> Button_Rename;
  std::shared_ptr<TUILightButton> Button_Delete;
  std::vector<TUIButtonPtr> Button_Profile;
  std::vector<TUIImagePtr> Profile_Picked;

  void OnSetup() override;
  void OnUpdate() override;
  void OnPrepare() override;
  // Buttons; Escape or Enter closes, the digits 1-6 pick a player, A adds one.
  void OnInterface() override;
  void BuildProfilesUI();
  static void AddNewProfile();
  static void DeleteProfile();
  static void DeleteCurrProfile();
  static void Addprofile(const std::string& name);
  static void SetProfile(const TProfilePtr& profile);
  static void PickProfileByIndex(int index);
  static void OnYesNew();
  static void OnDelete();
};

extern std::shared_ptr<TEnterName> EnterNameScreen;
extern std::shared_ptr<TProfileManager> ProfilesScreen;

// Opens the name entry: an empty name asks for a new profile, any other renames that one.
void OpenEnterName(const std::string& name, std::function<void()> onOk, std::function<void()> onCancel);
// Pauses (or resumes) every running animation of the title's objects.
void PauseTitleAnimations();

std::shared_ptr<TEnterName> CreateEnterNameScreen();
std::shared_ptr<TProfileManager> CreateProfilesScreen();
// "EnterName_MaxCharacters" and "MaxProfiles" with the registry of named variables.
void RegisterProfileScreensVars();
void ResetProfileScreensForTests();
