// URLs of data files: marker and path-variable expansion, its inverse for savers, and the
// redirection of a file whose folder is missing into a "zip::" package beside that folder.
#pragma once
#include <string>

// Replaces, in this order and case-sensitively, "[BDIR]" by BaseFolder, "[LANG]" by
// LanguageCode, then each path variable of FoldersPathList by its path.
std::string ExpandUrl(const std::string& url);
// The same with a screen: "[SCR]" becomes the screen's folder (its GetUrl()) before the
// path variables are replaced.
std::string ExpandUrl(const std::string& url, const std::string& screenUrl);

// The inverse for savers: "\" to "/", the executable's folder removed, the language folder
// written as "/[LANG]/", BaseFolder as "[BDIR]".
std::string MakeRelativeUrl(const std::string& path);
// The same, and a file in the screen's folder keeps only its bare name.
std::string MakeRelativeUrl(const std::string& path, const std::string& screenUrl);

// The package URL for a file whose folder is missing when a package lies where the folder
// would be ("zip::" + folder + ".AppData//" + name, or "Zip::" + folder + "." + ext + "//"
// + name); "" when the file exists or no package serves it.
std::string ZipRedirect(const std::string& url);

// ZipRedirect(url) when that is not empty, else the url with its existing path found
// regardless of letter case.
std::string ResolveUrl(const std::string& url);

// Removes BaseFolder, the executable's folder and, when given, the screen's folder.
std::string StripBaseFolders(const std::string& url, const std::string& screenUrl = "");
