// The name entry and the profile manager, driven through the title of the real program: the
// first player, name typing, picking, adding and deleting players.
#include "game/screens/ProfileScreens.h"

#include "engine/presentation/animation/Animator.h"
#include "game/screens/InfoPopUp.h"
#include "game/screens/Title.h"
#include "platform/Utf8.h"
#include "tests/game/screens/MenusFixture.h"

namespace {

using ProfileScreensTest = MenusTest;

TEST(NameTypingTest, CharactersAsTyped) {
  struct Case {
    const char* what;
    std::string before;
    int c;
    std::string after;
  };
  const std::string full = "ABCDEFGHIJKLMN";
  const Case cases[] = {
      {"a letter is upper-cased", "AN", 'n', "ANN"},
      {"a Latin-1 letter is upper-cased", "J", 0xE9, "J\xC3\x89"},
      {"a digit stays", "R", '2', "R2"},
      {"the fifteenth character is refused", full, 'x', full},
      {"a leading blank is refused", "", ' ', ""},
      {"a leading no-break space is refused", "", 160, ""},
      {"a blank after a letter is kept", "A", ' ', "A "},
      {"the double quote is refused", "A", '"', "A"},
      {"the backslash is refused", "A", '\\', "A"},
      {"the single quote is kept", "A", '\'', "A'"},
      {"a control character is refused", "A", 7, "A"},
      {"a character beyond Latin-1 is refused", "A", 0x141, "A"},
      {"DEL is refused", "A", 127, "A"},
      {"backspace removes the last character", "J\xC3\x89", 8, "J"},
      {"backspace on an empty name does nothing", "", 8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeIntoName(c.before, c.c, 14), c.after) << c.what;
}

TEST_F(ProfileScreensTest, FirstPlayerIsAskedForAtOnceAndCannotBeCancelled) {
  StartToTitle();
  Settle();
  ASSERT_EQ(TopName(), "EnterName");
  Look("enter-name-first");
  // The title's buttons do nothing, and the entry has no way to cancel the first player.
  Key(plat::Key::Escape);
  Click("Button_Cancel");
  Settle();
  EXPECT_EQ(TopName(), "EnterName");
  EXPECT_EQ(EnterNameScreen->isCreatingFirst, 1);
  // Enter on an empty name does nothing; a name of blanks cannot start.
  Type(U"\r   ");
  Settle();
  EXPECT_EQ(TopName(), "EnterName");
  EXPECT_EQ(EnterNameScreen->TheEntryText, "");
  Click("Next");
  Click("Next");
  Click("Prev");
  Key(plat::Key::Right);
  Type(U"anna \"b\b\\x\x7f");
  EXPECT_EQ(EnterNameScreen->TheEntryText, "ANNA X");
  Look("enter-name-typed");
  Type(U"\r");
  Settle();
  EXPECT_EQ(TopName(), "");
  ASSERT_TRUE(CurrentProfile);
  EXPECT_EQ(CurrentProfile->Name, "ANNA X");
  EXPECT_EQ(CurrentProfile->CurrChar, 2);
  ASSERT_EQ(ProfilesList.size(), 1u);
  // Saved at once: the index names the new player as the current one.
  std::string index;
  ASSERT_TRUE(plat::LoadText(ProfilesIndexUrl(), index));
  EXPECT_NE(index.find("\"ANNA X\""), std::string::npos) << index;
  // The title's animations were paused for the entry and run again.
  for (const auto& o : TitleScreen->FindAllObjects2()) {
    TGameObject* g = o->AsGameObject();
    if (TAppAnimator* a = g ? GetAnimator(*g) : nullptr; a && a->CurrAnim) {
      EXPECT_EQ(a->AnimTimer.isPaused, 0) << o->Name;
    }
  }
  Frames(60);
  Look("title-with-player");
}

TEST_F(ProfileScreensTest, KeysTypedWhileTheEntryEntersAreDropped) {
  StartToTitle();
  // The entry opens on the title's first frame; a key typed during its entrance is not taken.
  EXPECT_EQ(EnterNameScreen->isCreatingFirst, 1);
  ASSERT_EQ(TopName(), "EnterName");
  ASSERT_TRUE(EnterNameScreen->isPopUpAnimating());
  plat::PostInputEvent({plat::InputEvent::Char, 'Q'});
  Frames(1);
  ASSERT_TRUE(EnterNameScreen->isPopUpAnimating());
  Settle();
  EXPECT_EQ(EnterNameScreen->TheEntryText, "");
}

TEST_F(ProfileScreensTest, PlayersAreAddedPickedAndDeletedThroughTheManager) {
  StartToTitle();
  Settle();
  Type(U"ANNA\r");
  Settle();
  const TProfilePtr anna = CurrentProfile;
  ASSERT_TRUE(anna);
  Click("Players");
  Settle();
  ASSERT_EQ(TopName(), "Profiles");
  // With one player, delete is inactive.
  EXPECT_EQ(ProfilesScreen->Button_Delete->isActivated, 0);
  Click("Button_Delete");
  Settle();
  EXPECT_EQ(TopName(), "Profiles");
  // A second player, then a name that is taken (blanks and case do not matter).
  Click("Button_Add");
  Settle();
  ASSERT_EQ(TopName(), "EnterName");
  EXPECT_EQ(EnterNameScreen->isCreatingFirst, 0);
  Type(U"anna\r");
  Settle();
  ASSERT_EQ(TopName(), "Info");
  EXPECT_EQ(InfoScreen->Text->CurrText, EnterNameScreen->GetTxt(1));
  EXPECT_EQ(InfoScreen->Button_Cancel->isEnabled, 0);
  Look("name-taken");
  Click("Button_Ok");
  Settle();
  ASSERT_EQ(TopName(), "EnterName");
  // Cancel leaves the list as it was; a new entry starts empty.
  Click("Button_Cancel");
  Settle();
  ASSERT_EQ(TopName(), "Profiles");
  EXPECT_EQ(ProfilesList.size(), 1u);
  Click("Button_Add");
  Settle();
  EXPECT_EQ(EnterNameScreen->TheEntryText, "");
  Type(U"BEN\r");
  Settle();
  ASSERT_EQ(TopName(), "Profiles");
  ASSERT_EQ(ProfilesList.size(), 2u);
  EXPECT_EQ(CurrentProfile->Name, "BEN");
  EXPECT_EQ(ProfilesScreen->Profile_Picked[1]->isEnabled, 1);
  EXPECT_EQ(ProfilesScreen->Profile_Picked[0]->isEnabled, 0);
  Look("profiles");
  // Picking by click and by digit.
  Click("Profile_1");
  EXPECT_EQ(CurrentProfile, anna);
  Key('2');
  EXPECT_EQ(CurrentProfile->Name, "BEN");
  // Deleting the current player removes its files; the first remaining becomes current.
  ASSERT_TRUE(plat::FileExists(CurrentProfile->GetProfileUrl()));
  const std::string benFile = CurrentProfile->GetProfileUrl();
  Click("Button_Delete");
  Settle();
  ASSERT_EQ(TopName(), "Info");
  Click("Button_Ok");
  Settle();
  EXPECT_EQ(TopName(), "Profiles");
  EXPECT_EQ(ProfilesList.size(), 1u);
  EXPECT_EQ(CurrentProfile, anna);
  EXPECT_FALSE(plat::FileExists(benFile));
  EXPECT_EQ(ProfilesScreen->Button_Profile[1]->isEnabled, 0);
  std::string index;
  ASSERT_TRUE(plat::LoadText(ProfilesIndexUrl(), index));
  EXPECT_EQ(index.find("BEN"), std::string::npos) << index;
  Key(plat::Key::Escape);
  Settle();
  EXPECT_EQ(TopName(), "");
}

TEST_F(ProfileScreensTest, SixPlayersFillTheListAndMoreAreKeptButNotShown) {
  // An index of eight players: all are loaded and kept, six slots show.
  std::string index = "CurrProfile = \"" + std::string("72-45") + "\"\n";
  plat::CreateFolders(root_ + "/home/.local/share/HeskPlovikVarnelsDromeli");
  const char* names[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8"};
  for (const char* n : names) index += std::string("Profile{\n\tName = \"") + n + "\"\n}\n";
  Write(root_ + "/home/.local/share/HeskPlovikVarnelsDromeli/Profiles.dat", index);
  StartToTitle();
  Settle();
  ASSERT_EQ(ProfilesList.size(), 8u);
  // "CurrProfile" names nobody listed: the first becomes current.
  EXPECT_EQ(CurrentProfile->Name, "A1");
  Key('P');
  Settle();
  ASSERT_EQ(TopName(), "Profiles");
  EXPECT_EQ(ProfilesScreen->Button_Add->isActivated, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ProfilesScreen->Button_Profile[i]->isEnabled, 1) << i;
  Key('A');
  Settle();
  EXPECT_EQ(TopName(), "Profiles");
  Key(plat::Key::Enter);
  Settle();
  ASSERT_EQ(Frame(), -1);
  EXPECT_EQ(SaveProfiles(), 1);
  std::string saved;
  ASSERT_TRUE(plat::LoadText(ProfilesIndexUrl(), saved));
  EXPECT_NE(saved.find("H8"), std::string::npos);
}

}  // namespace
