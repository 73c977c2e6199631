// Folder globals and their set-up at start.
#include "engine/core/files/Folders.h"

#include "engine/core/base/Colors.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/BlockFile.h"
#include "platform/Files.h"
#include "platform/System.h"

// Builds the global folder paths at start and creates the folders they name. InitFolders drives
// the work: it stores the names it is given, treats a missing data folder as fatal, then sets up
// the user folders, computes the data paths, loads the path variables, makes absent data folders
// and ends with the editor folder. The paths are plain text joined from globals filled in earlier
// steps, so the order of these calls matters. Folder creation goes through CreateMissing, which
// leaves existing folders alone.
std::string AppDataFolderTitle = "App";
std::string ScreensFolderTitle = "Screens";
std::string PopUpsFolderTitle = "PopUps";
std::string LocalFolderTitle = "Local";

std::string DataFolderName;
std::string BaseFolder;
std::string AppDataFolder;
std::string ScreensFolder;
std::string PopUpsFolder;
std::string LocalFolder;
std::string FontsFolder;
std::string LanguageCode;
std::string UserSubfolderName;
std::string AppIdentifier;
std::string UserFolder;
std::string UserDataFolder;
std::string UnzipFolder;
std::string EditorRootFolder;
std::string EditorFolder;

std::vector<TAppPathPtr> FoldersPathList;
int AccessGrantingOn = 1;

namespace {

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop. `from` must not be empty: an empty string matches at each position and the loop
// would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// A folder path without its trailing "/".
std::string FolderOf(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  // A path made of slashes alone comes out empty, which CreateMissing then ignores.
  return path;
}

void CreateMissing(const std::string& folder) {
  if (!folder.empty() && !plat::FolderExists(folder)) plat::CreateFolders(folder);
}

} // namespace

void FolderNames::SetAppDataFolderTitle(const std::string& t) { AppDataFolderTitle = t; }
void FolderNames::SetScreensFolderTitle(const std::string& t) { ScreensFolderTitle = t; }
void FolderNames::SetPopUpsFolderTitle(const std::string& t) { PopUpsFolderTitle = t; }
void FolderNames::SetLocalFolderTitle(const std::string& t) { LocalFolderTitle = t; }

void SetFolderTitles(const std::string& appData, const std::string& screens,
                     const std::string& popUps, const std::string& local) {
  AppDataFolderTitle = appData;
  ScreensFolderTitle = screens;
  PopUpsFolderTitle = popUps;
  LocalFolderTitle = local;
}

TAppPathPtr NewAppPath(const std::string& variable, const std::string& path) {
  auto p = std::make_shared<TAppPath>();
  p->Variable = variable;
  p->Path = path;
  return p;
}

std::string GetBaseFolder() { return DataFolderName + "/"; }

// Refreshes the base only; the paths built on it keep their old text until ComputeFolderPaths runs
// again.
void SetDataFolder(const std::string& name) {
  DataFolderName = name;
  BaseFolder = GetBaseFolder();
}

void InitFolders(const std::string& userSubfolder, const std::string& appIdentifier,
                 const std::string& languageCode, const std::string& dataFolderName) {
  UserSubfolderName = userSubfolder;
  AppIdentifier = appIdentifier;
  LanguageCode = languageCode;
  DataFolderName = dataFolderName;
  BaseFolder = GetBaseFolder();
  // Without its data the game cannot run; nothing is made in the program's folder then.
  if (!plat::FolderExists(DataFolderName))
    FatalStartupError("Can't find the data folder '" + DataFolderName + "' beside the program! App terminated.");
  InitUserFolders();
  // Must precede LoadFoldersList, which looks for its file in AppDataFolder.
  ComputeFolderPaths();
  LoadFoldersList();
  CreateAppFolders();
  InitDeveloperFolder();
  // A copy taken here, so recomputing the paths later does not move FontsFolder along.
  FontsFolder = AppDataFolder;
}

void InitUserFolders() {
  // Created with every missing parent: a fresh account may not have the data folder yet.
  UserFolder = GetSpecialFolder(kAppDataSpecialFolder) + "/" + UserSubfolderName;
  CreateMissing(UserFolder);
  CreateMissing(UserFolder + "/_UNZIP");
  UnzipFolder = UserFolder + "/_UNZIP";
  UserDataFolder = UserFolder + "/" + AppIdentifier;
  // With an empty UserSubfolderName, a root of "D:/Data" and the identifier "Game" give
  // "D:/Data//Game", which becomes "D:/Data/Game" before the folder is made.
  ReplaceAll(UserDataFolder, "//", "/");
  CreateMissing(UserDataFolder);
  GrantAccess(UserDataFolder);
  // From here on file names can be appended directly, as Settings does with "Settings.txt".
  UserDataFolder += "/";
  ReplaceAll(UserDataFolder, "\\", "/");
  // Said now rather than when the first save fails at the end of the game.
  if (!plat::CanWriteFolder(UserDataFolder)) {
    const std::string message = "Can't write to the user folder '" + UserDataFolder +
                                "'! Settings and progress will not be saved.";
    ReportWarning(message);
    // ColorRed may be unset at this point, so a local red stands in for it. The start goes on
    // after the warning.
    TRGB red;
    red.r = 255;
    ShowSpecialInfo(message, ColorRed ? *ColorRed : red);
  }
}

// With the data folder "Data", the default titles and the language "EN", this gives "Data/App/",
// "Data/Screens/", "Data/PopUps/" and "Data/Local/EN/". An empty screen or pop-up title selects
// the data folder itself and avoids a doubled slash.
void ComputeFolderPaths() {
  AppDataFolder = BaseFolder + AppDataFolderTitle + "/";
  ScreensFolder = ScreensFolderTitle.empty() ? BaseFolder : BaseFolder + ScreensFolderTitle + "/";
  PopUpsFolder = PopUpsFolderTitle.empty() ? BaseFolder : BaseFolder + PopUpsFolderTitle + "/";
  LocalFolder = BaseFolder + LocalFolderTitle + "/" + LanguageCode + "/";
}

void LoadFoldersList() {
  const std::string path = AppDataFolder + "FoldersList.txt";
  // A missing list is reported and leaves FoldersPathList as it was; otherwise the loaded entries
  // replace the old ones.
  if (!plat::FileExists(path)) {
    ReportFileNotFound(path, "");
    return;
  }
  const TBlockFilePtr root = LoadBlockFile(path);
  FoldersPathList.clear();
  // Value 0 of an entry is the variable and value 1 its path. Repeated variables stay as separate
  // items.
  for (const TBlockFilePtr& e : GetEntriesNamed(root, "Path"))
    FoldersPathList.push_back(NewAppPath(e->GetString(0), e->GetString(1)));
}

void CreateAppFolders() {
  CreateMissing(FolderOf(BaseFolder));
  CreateMissing(FolderOf(AppDataFolder));
  // With an empty title this path is the data folder itself, so the switch then adds no folder of
  // its own.
  if (AUTOCREATESCREENSFOLDER) CreateMissing(FolderOf(ScreensFolder));
  if (AUTOCREATEPOPUPSFOLDER) CreateMissing(FolderOf(PopUpsFolder));
  CreateMissing(BaseFolder + LocalFolderTitle);
  CreateMissing(FolderOf(LocalFolder));
  for (const char* sub : {"txt", "gfx", "data"}) CreateMissing(LocalFolder + sub);
}

void InitDeveloperFolder() {
  EditorRootFolder = GetSpecialFolder(kAppDataSpecialFolder) + "/" + "SorvantiApps";
  // The root is granted access only in the run that creates it, while the editor folder below is
  // granted it on each call.
  if (!plat::FolderExists(EditorRootFolder)) {
    CreateMissing(EditorRootFolder);
    GrantAccess(EditorRootFolder);
  }
  EditorFolder = EditorRootFolder + "/" + "AppEditor";
  CreateMissing(EditorFolder);
  EditorFolder += "/";
  GrantAccess(EditorFolder);
  ReplaceAll(EditorFolder, "\\", "/");
}

std::string GetSpecialFolder(int folderNumber) {
  if (folderNumber != kAppDataSpecialFolder) return "";
  return plat::UserAppDataFolder();
}

// The result tells whether something exists at the path, whatever the group.
int GrantFullAccess(const std::string& path, const std::string& groupName) {
  (void)groupName;
  return plat::GetFileType(path) != plat::FileType::None ? 1 : 0;
}

int GrantUsersAndEveryone(const std::string& path) {
  if (!GrantFullAccess(path, "Users")) return 0;
  return GrantFullAccess(path, "Everyone");
}

// 0 means that granting is switched off or that the path does not exist; the set-up steps ignore
// it.
int GrantAccess(const std::string& path) { return AccessGrantingOn ? GrantUsersAndEveryone(path) : 0; }

void ResetFoldersForTests() {
  SetFolderTitles("App", "Screens", "PopUps", "Local");
  for (std::string* s : {&DataFolderName, &BaseFolder, &AppDataFolder, &ScreensFolder,
                         &PopUpsFolder, &LocalFolder, &FontsFolder, &LanguageCode,
                         &UserSubfolderName, &AppIdentifier, &UserFolder, &UserDataFolder,
                         &UnzipFolder, &EditorRootFolder, &EditorFolder})
    s->clear();
  FoldersPathList.clear();
}
