// Where everything lives: the data, application, screen, pop-up and language folders, the
// per-user folders, the path variables of "FoldersList.txt" and their set-up at start.
#pragma once
#include <memory>
#include <string>
#include <vector>

// Folder titles below the data folder; set them before SetupAppFolders.
class FolderNames {
 public:
  static void SetAppDataFolderTitle(const std::string& title);
  static void SetScreensFolderTitle(const std::string& title);
  static void SetPopUpsFolderTitle(const std::string& title);
  static void SetLocalFolderTitle(const std::string& title);
};
void SetFolderTitles(const std::string& appData, const std::string& screens,
                     const std::string& popUps, const std::string& local);

extern std::string AppDataFolderTitle;  // "App"
extern std::string ScreensFolderTitle;  // "Screens"
extern std::string PopUpsFolderTitle;   // "PopUps"
extern std::string LocalFolderTitle;    // "Local"

// Folder paths; those inside the data folder are relative to the working folder. Every folder
// path ends in "/" except UserFolder and UnzipFolder.
extern std::string DataFolderName;
extern std::string BaseFolder;
extern std::string AppDataFolder;
extern std::string ScreensFolder;
extern std::string PopUpsFolder;
extern std::string LocalFolder;
extern std::string FontsFolder;
extern std::string LanguageCode;
extern std::string UserSubfolderName;
extern std::string AppIdentifier;
extern std::string UserFolder;
extern std::string UserDataFolder;
extern std::string UnzipFolder;
extern std::string EditorRootFolder;
extern std::string EditorFolder;

// One path variable: every occurrence of Variable in a URL is replaced by Path.
class TAppPath {
 public:
  std::string Path;
  std::string Variable;
};
using TAppPathPtr = std::shared_ptr<TAppPath>;
extern std::vector<TAppPathPtr> FoldersPathList;
TAppPathPtr NewAppPath(const std::string& variable, const std::string& path);

// DataFolderName := name; BaseFolder := name + "/".
void SetDataFolder(const std::string& name);
std::string GetBaseFolder();

// The whole folder set-up (SetupAppFolders calls it): user folders, folder paths,
// "FoldersList.txt", creation of the missing data folders, the editor folder, FontsFolder.
// A missing data folder is a fatal start-up error (before anything is created).
void InitFolders(const std::string& userSubfolder, const std::string& appIdentifier,
                 const std::string& languageCode, const std::string& dataFolderName);
void InitUserFolders();
void ComputeFolderPaths();
void LoadFoldersList();
void CreateAppFolders();
void InitDeveloperFolder();

// Special-folder number of the user's roaming application data.
constexpr int kAppDataSpecialFolder = 26;
// The per-user application-data folder for that number (never ""); "" for other numbers.
std::string GetSpecialFolder(int folderNumber);

// Folders keep the user's normal permissions: the grants succeed without changing anything.
int GrantFullAccess(const std::string& path, const std::string& groupName);
int GrantUsersAndEveryone(const std::string& path);
int GrantAccess(const std::string& path);
extern int AccessGrantingOn;

// Back to the defaults before any set-up (tests).
void ResetFoldersForTests();
