/*
 * Exercises the start-up code that works out the game's folders, and the url functions that build
 * on those folders. Nearly every test calls SetUpGameFolders first, because expanding, shortening
 * and redirecting urls all depend on the folder globals it fills. A file that the setup itself
 * should read, such as FoldersList.txt, has to be written before that call. The scratch root,
 * Write and the collected messages come from the startup fixture, and paths beginning with
 * "DataFolder/" are relative to the current folder.
 */
#include "tests/engine/core/runtime/StartupFixture.h"

#include "engine/core/files/Url.h"
#include "platform/Zip.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

using FoldersTest = StartupTest;

TEST_F(FoldersTest, GameInputsGiveTheFolderPaths) {
  SetUpGameFolders();
  EXPECT_EQ(BaseFolder, "DataFolder/");
  EXPECT_EQ(ScreensFolder, "DataFolder/");
  EXPECT_EQ(PopUpsFolder, "DataFolder/");
  EXPECT_EQ(AppDataFolder, "DataFolder/App/");
  EXPECT_EQ(LocalFolder, "DataFolder/Local/en/");
  EXPECT_EQ(FontsFolder, AppDataFolder);
  const std::string share = root_ + "/home/.local/share";
  EXPECT_EQ(UserDataFolder, share + "/HeskPlovikVarnelsDromeli/");
  // The doubled slash belongs to the expected text. The file system treats it as one, so the
  // FolderExists check below still finds the folder.
  EXPECT_EQ(UnzipFolder, share + "//_UNZIP");
  EXPECT_EQ(EditorFolder, share + "/SorvantiApps/AppEditor/");
  // A fresh account: every missing parent is made.
  EXPECT_TRUE(plat::FolderExists(UserDataFolder));
  EXPECT_TRUE(plat::FolderExists(UnzipFolder));
  EXPECT_TRUE(plat::FolderExists(EditorFolder));
  for (const char* f : {"DataFolder/App", "DataFolder/Local/en/txt", "DataFolder/Local/en/gfx",
                        "DataFolder/Local/en/data"})
    EXPECT_TRUE(plat::FolderExists(f)) << f;
  // Setup makes the App and Local folders above but no Screens folder, in line with ScreensFolder
  // being the data folder itself.
  EXPECT_FALSE(plat::FolderExists("DataFolder/Screens"));
  // No "FoldersList.txt": one warning naming it.
  EXPECT_EQ(LastReportedWarning(), "File 'DataFolder/App/FoldersList.txt' not found! ");
}

TEST_F(FoldersTest, MissingDataFolderEndsTheStartAndCreatesNothing) {
  // Listing taken before the failed start; comparing it afterwards shows up anything the start
  // left in the current folder.
  const std::vector<std::string> before = plat::ListFolder(".");
  try {
    SetupAppFolders("", "HeskPlovikVarnelsDromeli", "en", "DataFolder");
    // Reached only if SetupAppFolders returns. The test passes only when it throws ProgramEnded
    // with code 1.
    ADD_FAILURE() << "the start went on";
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.code, 1);
  }
  // Comparing the whole list also proves that nothing else was reported before the program ended.
  EXPECT_EQ(messages_, std::vector<std::string>{"Can't find the data folder 'DataFolder' beside the program! App terminated."});
  EXPECT_EQ(plat::ListFolder("."), before);
  EXPECT_FALSE(plat::FolderExists(root_ + "/home/.local/share/HeskPlovikVarnelsDromeli"));
}

TEST_F(FoldersTest, UserFoldersKeepNormalPermissions) {
  SetUpGameFolders();
  struct stat st;
  ASSERT_EQ(::stat(UserDataFolder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0002, 0u);  // not writable by every user
  EXPECT_EQ(GrantAccess(UserDataFolder), 1);
  EXPECT_EQ(GrantAccess(root_ + "/missing"), 0);
}

TEST_F(FoldersTest, UserFolderThatCannotBeWrittenIsReportedAtStart) {
  const std::string share = root_ + "/home/.local/share";
  const std::string user = share + "/HeskPlovikVarnelsDromeli";
  const struct {
    const char* name;
    // Whether the start should warn. The read-only case is blocked only for an ordinary user,
    // since root may write whatever the permission bits say.
    bool blocked;
    std::function<void()> spoil;
  } cases[] = {
      {"writable", false, [] {}},
      {"a file in its place", true, [&] { Write(user, "not a folder"); }},
      {"read-only", ::geteuid() != 0, [&] {
         ASSERT_TRUE(plat::CreateFolders(user));
         // 0500 lets the owner list and enter the folder but not create files in it.
         ASSERT_EQ(::chmod(user.c_str(), 0500), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case: a plain file is deleted, and a read-only folder gets its write bit
    // back so that it can be emptied and removed.
    plat::DeleteFile(user);
    if (plat::FolderExists(user)) ::chmod(user.c_str(), 0700);
    plat::DeleteFolder(user);
    ASSERT_TRUE(plat::CreateFolders(share));
    c.spoil();
    // Folder state and SpecialInfoList outlive one pass of the loop, so both are cleared to keep a
    // case from seeing the last one's results.
    ResetFoldersForTests();
    SpecialInfoList.clear();
    std::vector<std::string> warnings;
    // The hook holds a reference to this pass's warnings list, so it must be removed before the
    // list goes out of scope.
    SetReportHook([&](ReportKind, const std::string& m) { warnings.push_back(m); });
    SetUpGameFolders();
    SetReportHook(nullptr);
    const std::string message =
        "Can't write to the user folder '" + user + "/'! Settings and progress will not be saved.";
    // Only the exact text is counted, because the hook collects other reports too, such as the one
    // about a missing FoldersList.txt.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), message), c.blocked ? 1 : 0);
    EXPECT_EQ(SpecialInfoList.size(), c.blocked ? 1u : 0u);
    ::chmod(user.c_str(), 0700);
  }
}

TEST_F(FoldersTest, UserFolderNeverLandsAtTheRoot) {
  ::setenv("XDG_DATA_HOME", "", 1);
  ::setenv("HOME", (root_ + "/h").c_str(), 1);
  // An empty XDG_DATA_HOME counts as unset. Used as it stands it would give paths starting at "/",
  // so the folder comes from HOME instead.
  EXPECT_EQ(GetSpecialFolder(kAppDataSpecialFolder), root_ + "/h/.local/share");
  EXPECT_EQ(GetSpecialFolder(5), "");
}

TEST_F(FoldersTest, ExpandsMarkersBeforePathVariables) {
  // Must exist before SetUpGameFolders, which reads it into FoldersPathList.
  Write("DataFolder/App/FoldersList.txt",
        "Path = \"[GFX]\", \"[BDIR]Common/gfx/\"\nPath = \"@SND\", \"Sounds/[LANG]/\"\n"
        "Path = \"@B\", \"@SND\"\n");
  SetUpGameFolders();
  ASSERT_EQ(FoldersPathList.size(), 3u);
  EXPECT_EQ(ExpandUrl("[BDIR]Common/Cursor.png"), "DataFolder/Common/Cursor.png");
  // A variable's path is not expanded again: markers go first.
  EXPECT_EQ(ExpandUrl("[GFX]a.png"), "[BDIR]Common/gfx/a.png");
  // [LANG] in the input becomes "en" first, then @SND is replaced by "Sounds/[LANG]/". The marker
  // brought in by the variable stays as text.
  EXPECT_EQ(ExpandUrl("@SNDx.ogg [LANG]"), "Sounds/[LANG]/x.ogg en");
  // Each variable sees what the earlier ones left, not what later ones bring.
  EXPECT_EQ(ExpandUrl("@B"), "@SND");
  // [SCR] is replaced only when the caller passes a screen folder; otherwise it is left alone.
  EXPECT_EQ(ExpandUrl("[SCR]Back.png"), "[SCR]Back.png");
  EXPECT_EQ(ExpandUrl("[SCR]Back.png", "DataFolder/Title/"), "DataFolder/Title/Back.png");
}

TEST_F(FoldersTest, RelativeUrlsAreTheInverse) {
  SetUpGameFolders();
  // The "en" folder turns into [LANG] here under Local, while the "en" below "x" two lines down
  // stays as it is.
  EXPECT_EQ(MakeRelativeUrl("DataFolder/Local/en/gfx/a.png"), "[BDIR]Local/[LANG]/gfx/a.png");
  EXPECT_EQ(MakeRelativeUrl("DataFolder\\Common\\b.png"), "[BDIR]Common/b.png");
  EXPECT_EQ(MakeRelativeUrl(plat::ExecutableFolder() + "/DataFolder/x/en/y.png"), "[BDIR]x/en/y.png");
  // The screen's folder is removed after the data folder became "[BDIR]".
  EXPECT_EQ(MakeRelativeUrl("DataFolder/Title/Back.png", "[BDIR]Title/"), "Back.png");
}

TEST_F(FoldersTest, MissingFoldersRedirectIntoPackages) {
  SetUpGameFolders();
  const std::string zip = std::string(TEST_FIXTURES) + "/startup/Music.AppData";
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(zip, bytes));
  Write("DataFolder/Music.AppData", bytes);
  EXPECT_EQ(ZipRedirect("DataFolder/Music/a.ogg"), "zip::DataFolder/Music.AppData//a.ogg");
  EXPECT_EQ(ZipRedirect("[BDIR]Music/a.ogg"), "zip::[BDIR]Music.AppData//a.ogg");
  // The redirect keeps the caller's letter case for both package and entry, and loading still
  // finds them.
  EXPECT_EQ(ResolveUrl("DataFolder/music/A.OGG"), "zip::DataFolder/music.AppData//A.OGG");
  ASSERT_TRUE(plat::LoadUrlBytes(ResolveUrl("DataFolder/music/A.OGG"), bytes));
  EXPECT_EQ(bytes, "OggS-fake");

  // These bytes are now the extracted song, not a zip. The redirect is still given, so it depends
  // on the package file being there and not on its contents.
  Write("DataFolder/Sfx.pak", bytes);
  EXPECT_EQ(ZipRedirect("DataFolder/Sfx/b.ogg"), "Zip::DataFolder/Sfx.pak//b.ogg");
  // An existing file, an existing folder, or a data file named like the folder: no package.
  Write("DataFolder/Music/a.ogg", "x");
  EXPECT_EQ(ZipRedirect("DataFolder/Music/a.ogg"), "");
  // The file b.ogg does not exist, but the Music folder now does, and that alone rules out the
  // package.
  EXPECT_EQ(ZipRedirect("DataFolder/Music/b.ogg"), "");
  Write("DataFolder/Voice.txt", "x");
  Write("DataFolder/Voice.pak", bytes);
  EXPECT_EQ(ZipRedirect("DataFolder/Voice/a.ogg"), "");
  EXPECT_EQ(ZipRedirect("DataFolder/Nothing/a.ogg"), "");
  // With a real file on disk, ResolveUrl returns the path in the letter case used there.
  EXPECT_EQ(ResolveUrl("datafolder/MUSIC/A.ogg"), "DataFolder/Music/a.ogg");
}

} // namespace
