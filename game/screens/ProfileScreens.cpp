// The name entry and the profile manager.
#include "game/screens/ProfileScreens.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Console.h"
#include "engine/core/scene/RegVars.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/MenuHelpers.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Utf8.h"

// Manages the list of players: typing a name and picking a picture, and choosing, adding or
// deleting a profile. The name entry knows nothing of profiles being created; OpenEnterName hands
// it callbacks, and the manager's callback reads the text and picture back from the shared
// EnterNameScreen. ProfilesList and CurrentProfile are the shared state, and the manager's slots
// are only a view of them, rebuilt after each change made here. Adding and deleting save at once,
// while merely choosing a player does not.
int EnterName_MaxCharacters = 14;
int MaxProfiles = 6;
std::shared_ptr<TEnterName> EnterNameScreen;
std::shared_ptr<TProfileManager> ProfilesScreen;

namespace {

// The upper-case form of a Latin-1 character (the letters with an upper case in Latin-1).
char32_t UpperLatin1(char32_t c) {
  // In both ranges the capital lies 32 below the small letter, so 0xE9 becomes 0xC9. 0xF7 is the
  // division sign, and 0xFF has no capital within Latin-1, so both stay as they are.
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

// The form in which names are compared: outer blanks and ASCII case do not count, so "Anna " and
// "ANNA" are the same name.
std::string NameKey(const std::string& name) { return plat::UpperAscii(TrimText(name)); }

TAppPopUpPtr Self(TAppPopUp& p) { return std::static_pointer_cast<TAppPopUp>(p.shared_from_this()); }

}  // namespace

bool IsNameCharacter(int c) {
  if (c == '"' || c == '\\') return false;
  return (c >= 32 && c <= 126) || (c >= 160 && c <= 255);
}

// The work is done on code points, not bytes, so Backspace removes a whole accented letter and the
// limit counts characters. Backspace is handled before the length test, so a full name can still
// be shortened.
std::string TypeIntoName(const std::string& name, int c, int maxCharacters) {
  std::u32string cps = plat::Utf8ToCodePoints(name);
  if (c == plat::Key::Backspace) {
    if (!cps.empty()) cps.pop_back();
    return plat::CodePointsToUtf8(cps);
  }
  if (!IsNameCharacter(c) || static_cast<int>(cps.size()) >= maxCharacters) return name;
  // A name never starts with a blank.
  if (cps.empty() && (c == ' ' || c == 160)) return name;
  cps.push_back(UpperLatin1(static_cast<char32_t>(c)));
  return plat::CodePointsToUtf8(cps);
}

void PauseTitleAnimations() {
  if (!TitleScreen) return;
  for (const auto& o : TitleScreen->FindAllObjects2()) {
    TGameObject* g = o->AsGameObject();
    TAppAnimator* a = g ? GetAnimator(*g) : nullptr;
    // Objects without an animator or a current animation are skipped.
    if (a && a->CurrAnim) a->Pause();
  }
}

// Name entry.

void TEnterName::OnSetup() {
  Button_Ok = FindMenuObject<TUILightButton>(*this, "Button_Ok");
  Panel = FindMenuObject<TUIImage>(*this, "Panel");
  Button_Cancel = FindMenuObject<TUILightButton>(*this, "Button_Cancel");
  Text = FindMenuObject<TUITextBox>(*this, "Title");
  Entry = FindMenuObject<TUILabel>(*this, "Entry");
  Cursor = FindMenuObject<TUIImage>(*this, "Cursor");
  Button_NExt = FindMenuObject<TUILightButton>(*this, "Next");
  Button_Prev = FindMenuObject<TUILightButton>(*this, "Prev");
  // A missing picture leaves null entries, which UpdateCurrChar skips.
  for (int i = 0; i < kCharacterPictures; ++i) {
    Chars[i] = FindMenuObject<TGameObject>(*this, "Picture-" + std::to_string(i));
    CharImage[i] = Chars[i] ? FindMenuObject<TUIImage>(*Chars[i], "TUIImage") : nullptr;
  }
}

TUIImagePtr TEnterName::GetCharImage(int index) const {
  return index >= 0 && index < kCharacterPictures ? CharImage[index] : nullptr;
}

void TEnterName::OnUpdate() {
  UpdateButtons();
  UpdateEnter();
  UpdateCursor();
  UpdateCurrChar();
}

// The first player cannot cancel, since there would be no profile to go on with. Nothing is set
// while the pop-up animates, because SetMenuWidgetActive would overwrite the button's colour and
// alpha on each update.
void TEnterName::UpdateButtons() {
  if (isPopUpAnimating() || !Button_Cancel) return;
  SetMenuWidgetActive(Button_Cancel.get(), !isCreatingFirst);
}

void TEnterName::UpdateEnter() {
  // Typing goes to the developer console while it is open.
  if (Console::ConsoleOpen) return;
  // Keys typed while the pop-up enters or leaves are dropped.
  if (isPopUpAnimating()) {
    // The empty loop reads until no character is left, so old key presses do not end up in the
    // name.
    while (plat::GetChar() != 0) {
    }
    return;
  }
  // At most one character is handled per update.
  const int c = plat::GetChar();
  if (c == 0) return;
  if (c == plat::Key::Enter) {
    GoOk();
  } else if (c == plat::Key::Escape) {
    GoCancel();
  } else {
    // The limit can be set from outside, so it is held to 1-64 before use.
    TheEntryText = TypeIntoName(TheEntryText, c, std::clamp(EnterName_MaxCharacters, 1, 64));
  }
  if (Entry) Entry->SetText(TheEntryText);
}

// The cursor changes between shown and hidden every 500 ms; Switch at 1 hides it.
void TEnterName::UpdateCursor() {
  if (!Cursor) return;
  Switch ? Cursor->Disable() : Cursor->Enable();
  if (AppMilliSecs() > SwitchTime) {
    SwitchTime = AppMilliSecs() + 500;
    Switch = Switch ? 0 : 1;
  }
  // Half the text's width past the label's x is the end of text centred there: with x 400 and a
  // width of 80, the cursor stands at 440.
  if (Entry) Cursor->Dim.x = Entry->Dim.x + static_cast<float>(static_cast<int>(Entry->GetTextWidth()) / 2);
}

void TEnterName::UpdateCurrChar() {
  for (int i = 0; i < kCharacterPictures; ++i) {
    if (!Chars[i]) continue;
    i == CurrChar ? Chars[i]->Enable() : Chars[i]->Disable();
  }
}

void TEnterName::OnShowStart() {
  if (Entry) Entry->SetText(TheEntryText);
  UpdateCurrChar();
  UpdateButtons();
  if (isCreatingFirst) PauseTitleAnimations();
}

void TEnterName::OnInterface() {
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, Button_Ok)) {
    GoOk();
  } else if (WasClicked(clicked, Button_Cancel)) {
    GoCancel();
  } else if (WasClicked(clicked, Button_NExt) || MenuKeyHit(plat::Key::Right)) {
    CurrChar = (CurrChar + 1) % kCharacterPictures;
  } else if (WasClicked(clicked, Button_Prev) || MenuKeyHit(plat::Key::Left)) {
    // Adding 13 instead of subtracting 1 keeps the remainder from going negative: from picture 0,
    // (0 + 14 - 1) % 14 gives 13.
    CurrChar = (CurrChar + kCharacterPictures - 1) % kCharacterPictures;
  }
}

// A new player may not share a name with any profile. When renaming, a match with the current
// profile is allowed, so a player can keep the name or change only its case.
bool TEnterName::isNameAllready() const {
  const std::string typed = NameKey(TheEntryText);
  for (const TProfilePtr& p : ProfilesList) {
    if (NameKey(p->Name) != typed) continue;
    if (isCreatingNew) return true;
    return p != CurrentProfile;
  }
  return false;
}

// A name already taken opens a message and leaves the entry open with its text. A blank name is
// ignored without a message.
void TEnterName::GoOk() {
  if (isNameAllready()) {
    ShowInfo(GetTxt(1), DoNothing, nullptr);
    return;
  }
  if (TrimText(TheEntryText).empty() || (Button_Ok && !Button_Ok->isActivated)) return;
  // The callback runs before the pop-up is hidden and takes the name and picture from this
  // object's fields.
  if (OnYes) OnYes();
  if (isCreatingFirst) PauseTitleAnimations();
  HidePopUp(Self(*this));
}

void TEnterName::GoCancel() {
  if (isCreatingFirst || (Button_Cancel && !Button_Cancel->isActivated)) return;
  if (OnNo) OnNo();
  HidePopUp(Self(*this));
}

// The fields are filled before ShowPopUp because OnShowStart reads the text and isCreatingFirst.
// CurrChar is not reset, so the picture chosen last is offered again.
void OpenEnterName(const std::string& name, std::function<void()> onOk, std::function<void()> onCancel) {
  if (!EnterNameScreen) {
    ReportError("No name entry pop-up.");
    return;
  }
  TEnterName& e = *EnterNameScreen;
  e.isCreatingNew = name.empty() ? 1 : 0;
  e.TheEntryText = name;
  e.isCreatingFirst = ProfilesList.empty() ? 1 : 0;
  e.OnYes = std::move(onOk);
  e.OnNo = std::move(onCancel);
  ShowPopUp(EnterNameScreen);
}

// Profile manager.

void TProfileManager::OnSetup() {
  // "GlobalVariables.ini" may change the limits; they stay within what a list can show.
  MaxProfiles = std::clamp(MaxProfiles, 1, 64);
  Button_Ok = FindMenuObject<TUILightButton>(*this, "Button_Ok");
  Button_Add = FindMenuObject<TUILightButton>(*this, "Button_Add");
  // Renaming has no button in this game's scene; the look-up stays for scenes that have one.
  Button_Rename = std::dynamic_pointer_cast<TUILightButton>(FindGameObject("Button_Rename"));
  Button_Delete = FindMenuObject<TUILightButton>(*this, "Button_Delete");
  // The slots are counted once, here; a later change of MaxProfiles affects the Add button but not
  // the number of slots. The scene's names start at 1, so slot 0 is "Profile_1".
  Button_Profile.assign(MaxProfiles, nullptr);
  Profile_Picked.assign(MaxProfiles, nullptr);
  for (int i = 0; i < MaxProfiles; ++i) {
    Button_Profile[i] = FindMenuObject<TUIButton>(*this, "Profile_" + std::to_string(i + 1));
    Profile_Picked[i] = FindMenuObject<TUIImage>(*this, "Picked_" + std::to_string(i + 1));
  }
}

// Everything is switched off first, so a slot whose profile is gone, or a mark on the former
// player, does not stay visible. Call it after any change to ProfilesList or CurrentProfile.
void TProfileManager::BuildProfilesUI() {
  for (auto& b : Button_Profile)
    if (b) b->Disable();
  for (auto& p : Profile_Picked)
    if (p) p->Disable();
  // Slots beyond the list's size stay empty; more profiles than slots are kept, not shown.
  const size_t slots = std::min(ProfilesList.size(), Button_Profile.size());
  for (size_t i = 0; i < slots; ++i) {
    if (Button_Profile[i]) {
      Button_Profile[i]->SetSubText(ProfilesList[i]->Name);
      Button_Profile[i]->Enable();
    }
    if (Profile_Picked[i] && ProfilesList[i] == CurrentProfile) Profile_Picked[i]->Enable();
  }
  Calculate();
  CalculateChildren();
}

void TProfileManager::OnPrepare() { BuildProfilesUI(); }

void TProfileManager::OnUpdate() {
  SetMenuWidgetActive(Button_Delete.get(), ProfilesList.size() > 1);
  SetMenuWidgetActive(Button_Add.get(), static_cast<int>(ProfilesList.size()) < MaxProfiles);
}

// Each action returns at once, so one update carries out at most one of them.
void TProfileManager::OnInterface() {
  const auto clicked = GetClickedUI();
  if (WasClicked(clicked, Button_Ok) || MenuKeyHit(plat::Key::Escape) || MenuKeyHit(plat::Key::Enter)) {
    HidePopUp(Self(*this));
    return;
  }
  // The count is tested again here because the A key does not go through the greyed button.
  if ((WasClicked(clicked, Button_Add) || MenuKeyHit('A')) && static_cast<int>(ProfilesList.size()) < MaxProfiles) {
    AddNewProfile();
    return;
  }
  if ((WasClicked(clicked, Button_Delete) || MenuKeyHit(plat::Key::Delete)) && ProfilesList.size() > 1) {
    DeleteProfile();
    return;
  }
  for (int i = 0; i < static_cast<int>(Button_Profile.size()); ++i) {
    // Key 1 stands for slot 0. A digit for an empty slot does nothing, since PickProfileByIndex
    // checks the range.
    if (WasClicked(clicked, Button_Profile[i]) || MenuKeyHit(plat::Key::Digit0 + 1 + i)) {
      PickProfileByIndex(i);
      return;
    }
  }
}

void TProfileManager::AddNewProfile() { OpenEnterName("", OnYesNew, DoNothing); }

void TProfileManager::OnYesNew() {
  if (EnterNameScreen) Addprofile(EnterNameScreen->TheEntryText);
}

void TProfileManager::OnDelete() { DeleteCurrProfile(); }

// Only asks; the profile is removed by OnDelete once the player agrees.
void TProfileManager::DeleteProfile() {
  const std::string text = ProfilesScreen ? ProfilesScreen->GetTxt(2) : std::string();
  ShowInfo(text, OnDelete, DoNothing);
}

void TProfileManager::DeleteCurrProfile() {
  // This copy keeps the profile alive after the list lets go of it and CurrentProfile moves on, so
  // Free can still be called.
  const TProfilePtr gone = CurrentProfile;
  if (!gone) return;
  for (const std::string& url : {gone->GetProfileUrl(), gone->GetProfileLevelUrl()}) {
    // A file that cannot be deleted only causes a warning, and the profile still leaves the list.
    if (plat::FileExists(url) && !plat::DeleteFile(url)) ReportWarning("'" + url + "' could not be deleted.");
  }
  std::erase(ProfilesList, gone);
  gone->Free();
  // The first remaining player takes over; with none left, CurrentProfile is null.
  CurrentProfile = ProfilesList.empty() ? nullptr : ProfilesList.front();
  if (ProfilesScreen) ProfilesScreen->BuildProfilesUI();
  SaveProfiles();
}

// Neither the name nor the number of profiles is checked here: GoOk has already refused blank and
// duplicate names, and OnInterface a full list. The new profile becomes the current one before the
// slots are rebuilt, so its mark appears at once.
void TProfileManager::Addprofile(const std::string& name) {
  auto profile = std::make_shared<TProfile>();
  ProfilesList.push_back(profile);
  CurrentProfile = profile;
  profile->Name = name;
  profile->CurrChar = EnterNameScreen ? EnterNameScreen->CurrChar : 0;
  if (ProfilesScreen) ProfilesScreen->BuildProfilesUI();
  SaveProfiles();
}

void TProfileManager::SetProfile(const TProfilePtr& profile) {
  CurrentProfile = profile;
  if (ProfilesScreen) ProfilesScreen->BuildProfilesUI();
}

void TProfileManager::PickProfileByIndex(int index) {
  if (index >= 0 && index < static_cast<int>(ProfilesList.size())) SetProfile(ProfilesList[index]);
}

std::shared_ptr<TEnterName> CreateEnterNameScreen() {
  auto screen = std::make_shared<TEnterName>();
  screen->Init(103, "EnterName");
  return screen;
}

std::shared_ptr<TProfileManager> CreateProfilesScreen() {
  auto screen = std::make_shared<TProfileManager>();
  screen->Init(104, "Profiles");
  return screen;
}

// Registered by address, so a value set by name reaches these globals directly; the code that uses
// them clamps it.
void RegisterProfileScreensVars() {
  RegisterIntVar(&EnterName_MaxCharacters, "EnterName_MaxCharacters");
  RegisterIntVar(&MaxProfiles, "MaxProfiles");
}

void ResetProfileScreensForTests() {
  EnterName_MaxCharacters = 14;
  MaxProfiles = 6;
  EnterNameScreen = nullptr;
  ProfilesScreen = nullptr;
}
