/*
 * Tests how the sound and display settings are loaded from the user's file or the shipped one,
 * brought into range, saved and read back. The settings are plain globals: Settings::CreateLoad
 * fills them and returns the block it read, and Settings::CreateSave builds a block from them that
 * SaveBlockFile then writes. Because the globals survive between loads, a test that reads values
 * back resets them first.
 */
#include "tests/engine/core/runtime/StartupFixture.h"

#include <cmath>

namespace {

// Folders are set up before each test, because the settings files are looked for under the App
// folder and UserDataFolder.
class SettingsTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    SetUpGameFolders();
  }
};

TEST_F(SettingsTest, LoadClampsVolumesAndReadsSwitchesAsZeroOrOne) {
  Write("DataFolder/App/Settings.ini",
        "SoundVolume = 1.5\nMusicVolume = -0.2\nAmbientVolume = 0.25\nFullScreen = 1\n"
        "MusicOn = 1.9\nSoundOn = 0.9\nStretched = 7\nCustomCursor = -3\n");
  ASSERT_TRUE(Settings::CreateLoad());
  EXPECT_FLOAT_EQ(SoundVolume, 1.0f);
  EXPECT_FLOAT_EQ(MusicVolume, 0.0f);
  EXPECT_FLOAT_EQ(AmbientVolume, 0.25f);
  EXPECT_EQ(FullScreen, 1);  // "FullScreen" is found as "Fullscreen"
  // A switch drops its fraction and then counts as on unless it is zero: 1.9 becomes 1, 0.9
  // becomes 0, and 7 and -3 both become 1.
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(Stretched, 1);
  EXPECT_EQ(CustomCursor, 1);
}

TEST_F(SettingsTest, HugeSwitchValuesAreOnAndNeverOverflow) {
  // None of these fits a 32-bit int; 2147483648 is just one too large, and 1e400 is beyond a
  // double as well. Converting such a value straight to int is undefined, yet each must read as
  // on.
  for (const char* v : {"1e30", "-3e38", "2147483648", "1e400"}) {
    SCOPED_TRACE(v);
    Write("DataFolder/App/Settings.ini", std::string("FullScreen = ") + v + "\nMusicOn = " + v +
                                             "\nSoundOn = " + v + "\nStretched = " + v +
                                             "\nCustomCursor = " + v + "\n");
    ASSERT_TRUE(Settings::CreateLoad());
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(MusicOn, 1);
    EXPECT_EQ(SoundOn, 1);
    EXPECT_EQ(Stretched, 1);
    EXPECT_EQ(CustomCursor, 1);
  }
}

TEST_F(SettingsTest, UserFileWinsAndMissingKeysReadAsZero) {
  Write("DataFolder/App/Settings.ini", "SoundVolume = 0.9\nSoundOn = 1\n");
  // The user file replaces the shipped one as a whole. SoundOn is 1 in Settings.ini but missing
  // here, so it reads as 0 instead of falling back.
  ASSERT_TRUE(plat::SaveBytesAtomic(UserDataFolder + "Settings.txt", "SoundVolume = 0.3\n"));
  ASSERT_TRUE(Settings::CreateLoad());
  EXPECT_FLOAT_EQ(SoundVolume, 0.3f);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_FLOAT_EQ(MusicVolume, 0.0f);
}

TEST_F(SettingsTest, NoFileKeepsTheDefaultsWithOneWarning) {
  // Compared with a starting count because the folder setup in SetUp reports a warning of its own.
  const int warnings = ReportWarningCount();
  EXPECT_EQ(Settings::CreateLoad(), nullptr);
  EXPECT_EQ(ReportWarningCount(), warnings + 1);
  EXPECT_EQ(LastReportedWarning(), "File 'DataFolder/App/Settings.ini' not found! ");
  EXPECT_FLOAT_EQ(SoundVolume, 0.5f);
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(CustomCursor, 1);
}

TEST_F(SettingsTest, SavedBlockReadsBack) {
  SoundVolume = 2.0f;  // clamped before saving
  MusicVolume = 0.75f;
  FullScreen = 1;
  Stretched = 1;
  MusicOn = 0;
  // CreateSave only builds the block, with the target path as its name; nothing is on disk until
  // SaveBlockFile. The gap between them is where a game can add its own entries.
  TBlockFilePtr root = Settings::CreateSave();
  EXPECT_EQ(root->name, UserDataFolder + "Settings.txt");
  SetBlockInt(root, "RightMouseAvailable", 1);  // the game's own entries ride along
  ASSERT_EQ(SaveBlockFile(root), 1);
  std::string text;
  ASSERT_TRUE(plat::LoadText(UserDataFolder + "Settings.txt", text));
  EXPECT_NE(text.find("FullScreen = 1"), std::string::npos) << text;
  // Puts the globals back first, so the values checked below can only have come from the file.
  ResetSettingsForTests();
  TBlockFilePtr loaded = Settings::CreateLoad();
  ASSERT_TRUE(loaded);
  EXPECT_FLOAT_EQ(SoundVolume, 1.0f);
  EXPECT_FLOAT_EQ(MusicVolume, 0.75f);
  EXPECT_EQ(FullScreen, 1);
  EXPECT_EQ(Stretched, 1);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(GetBlockInt(loaded, "RightMouseAvailable"), 1);
}

TEST_F(SettingsTest, DamagedUserFileIsKeptAsBadAndReportedOnce) {
  const std::string good =
      "SoundVolume = 0.3\nMusicVolume = 0.4\nAmbientVolume = 0.5\nFullScreen = 0\nMusicOn = 1\n"
      "SoundOn = 1\nStretched = 0\nCustomCursor = 1\n";
  const struct {
    const char* name;
    // A std::string and not a C string: the "not text" case contains zero bytes and is built with
    // an explicit length to keep them.
    std::string bytes;
    // The whole file ends with CustomCursor. The cut one stops after 40 characters, in the middle
    // of the word AmbientVolume, so its later settings are gone.
    bool damaged;
  } cases[] = {
      {"written whole", good, false},
      {"empty", "", true},
      {"cut short", good.substr(0, 40), true},
      {"not text", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00=,,", 22), true},
      {"a syntax error", "SoundVolume = , 0.3\n" + good.substr(18), true},
  };
  const std::string path = UserDataFolder + "Settings.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reports, SpecialInfoList and the .bad copy would otherwise carry over and upset the exact
    // counts below.
    ResetSettingsForTests();
    ResetReportsForTests();
    SpecialInfoList.clear();
    plat::DeleteFile(path + ".bad");
    ASSERT_TRUE(plat::SaveBytesAtomic(path, c.bytes));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Settings::CreateLoad());
    // The second load must not warn again, add a second SpecialInfoList entry or change the kept
    // copy.
    ASSERT_TRUE(Settings::CreateLoad());  // the options screen reads the file again
    const std::string err = testing::internal::GetCapturedStderr();
    std::string kept;
    EXPECT_EQ(plat::LoadBytes(path + ".bad", kept), c.damaged);
    // The copy must match the damaged file byte for byte; for a good file there is no copy, so
    // kept stays empty.
    EXPECT_EQ(kept, c.damaged ? c.bytes : "");
    EXPECT_EQ(ReportWarningCount(), c.damaged ? 1 : 0) << err;
    EXPECT_EQ(SpecialInfoList.size(), c.damaged ? 1u : 0u);
    if (c.damaged) {
      EXPECT_EQ(LastReportedWarning(), "Settings file '" + path + "' is damaged; it was kept as '" + path +
                                           ".bad'. Settings it lacks are off.");
    }
    if (std::string(c.name) == "a syntax error") EXPECT_NE(err.find("ERROR in '" + path + "' (Line 1"), std::string::npos) << err;
    // Saving over it leaves the copy alone.
    ASSERT_EQ(SaveBlockFile(Settings::CreateSave()), 1);
    EXPECT_EQ(plat::FileExists(path + ".bad"), c.damaged);
  }
}

// Each comparison with NaN is false, so a clamp made only of "less than" and "greater than" tests
// would let it through. It has to end up as 0 like a negative volume.
TEST(SettingsSafety, VolumesThatAreNotNumbersBecomeZero) {
  SoundVolume = std::nanf("");
  MusicVolume = -1.0f;
  AmbientVolume = 0.4f;
  Settings::SoundSafetyCheck();
  EXPECT_EQ(SoundVolume, 0.0f);
  EXPECT_EQ(MusicVolume, 0.0f);
  EXPECT_FLOAT_EQ(AmbientVolume, 0.4f);
  // This test has no fixture, so it restores the shared globals itself.
  ResetSettingsForTests();
}

} // namespace
