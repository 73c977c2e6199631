// URL expansion, relative URLs and package redirection.
#include "engine/core/files/Url.h"

#include "engine/core/files/Folders.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

#include <array>

namespace {

// Translates data-file URLs both ways: markers and path variables into real paths for reading,
// real paths back into markers for saving, and files in a missing folder into package URLs. The
// replacing goes through this helper, which continues behind each inserted text, so a replacement
// that contains its own search text cannot loop; an empty search text changes nothing. Resolving
// asks for a package first and otherwise matches the letter case of the path.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// Each step works on the result of the one before, so a screen folder or a listed path may itself
// contain a variable that is replaced later.
std::string ExpandMarkers(std::string url, const std::string* screenUrl) {
  ReplaceAll(url, "[BDIR]", BaseFolder);
  ReplaceAll(url, "[LANG]", LanguageCode);
  if (screenUrl) ReplaceAll(url, "[SCR]", *screenUrl);
  for (const TAppPathPtr& p : FoldersPathList)
    if (p) ReplaceAll(url, p->Variable, p->Path);
  return url;
}

std::string Relative(std::string path, const std::string* screenUrl) {
  // Must come first, because the folder searches below are written with forward slashes.
  ReplaceAll(path, "\\", "/");
  const std::string exeFolder = plat::ExecutableFolder();
  if (!exeFolder.empty()) ReplaceAll(path, exeFolder + "/", "");
  // The language folder is replaced only in paths with a "/local/" part in any case: with the code
  // "en", "x/Local/en/a.txt" becomes "x/Local/[LANG]/a.txt", while "x/en/a.txt" stays.
  if (plat::UpperAscii(path).find("/LOCAL/") != std::string::npos && !LanguageCode.empty())
    ReplaceAll(path, "/" + LanguageCode + "/", "/[LANG]/");
  ReplaceAll(path, BaseFolder, "[BDIR]");
  if (screenUrl) ReplaceAll(path, *screenUrl, "");
  return path;
}

// Name without its extension (the text before the last ".").
std::string StemOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

std::string ExpandUrl(const std::string& url) { return ExpandMarkers(url, nullptr); }

std::string ExpandUrl(const std::string& url, const std::string& screenUrl) {
  return ExpandMarkers(url, &screenUrl);
}

std::string MakeRelativeUrl(const std::string& path) { return Relative(path, nullptr); }

std::string MakeRelativeUrl(const std::string& path, const std::string& screenUrl) {
  return Relative(path, &screenUrl);
}

std::string ZipRedirect(const std::string& url) {
  if (url.empty() || plat::IsZipUrl(url)) return "";
  // The expanded form serves the disk checks; the result is built from the url's own folder, so
  // "[BDIR]gfx/a.png" can become "zip::[BDIR]gfx.AppData//a.png".
  const std::string expanded = ExpandUrl(url);
  if (plat::FileExists(expanded)) return "";
  const size_t urlSlash = url.rfind('/');
  const size_t expSlash = expanded.rfind('/');
  if (urlSlash == std::string::npos || expSlash == std::string::npos) return "";
  const std::string folder = url.substr(0, urlSlash);        // F: markers kept
  const std::string dir = expanded.substr(0, expSlash);      // D
  const std::string name = expanded.substr(expSlash + 1);    // N
  if (folder.empty() || dir.empty() || name.empty()) return "";
  // When the folder exists, the file is just missing and no package is looked for.
  if (plat::FolderExists(dir)) return "";
  static const std::array<const char*, 10> kDataExtensions = {
      ".jpeg", ".jpg", ".png", ".bmp", ".ogg", ".wav", ".txt", ".BlockFile", ".AppScreen",
      ".AppScreenData"};
  for (const char* ext : kDataExtensions)
    if (plat::FileExists(dir + ext)) return "";  // D names a data file, not a package
  if (plat::FileExists(dir + ".AppData")) return "zip::" + folder + ".AppData//" + name;
  const size_t dirSlash = dir.rfind('/');
  const std::string parent = dirSlash == std::string::npos ? "." : dir.substr(0, dirSlash);
  const std::string dirName = StemOf(dirSlash == std::string::npos ? dir : dir.substr(dirSlash + 1));
  // Takes the first file beside the folder whose stem matches, ignoring case: for "data/gfx/a.png"
  // an entry "GFX.zip" gives "Zip::data/gfx.zip//a.png".
  for (const std::string& entry : plat::ListFolder(parent)) {
    const size_t dot = entry.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == entry.size()) continue;
    if (!plat::EqualsIgnoreCase(entry.substr(0, dot), dirName)) continue;
    if (!plat::FileExists(parent + "/" + entry)) continue;
    return "Zip::" + folder + "." + entry.substr(dot + 1) + "//" + name;
  }
  return "";
}

std::string ResolveUrl(const std::string& url) {
  std::string zip = ZipRedirect(url);
  if (!zip.empty()) return zip;
  // ZipRedirect expands markers for itself only; here the url is passed on with its markers
  // unchanged.
  return plat::ResolvePathCase(url);
}

std::string StripBaseFolders(const std::string& url, const std::string& screenUrl) {
  std::string s = url;
  ReplaceAll(s, BaseFolder, "");
  const std::string exeFolder = plat::ExecutableFolder();
  if (!exeFolder.empty()) ReplaceAll(s, exeFolder + "/", "");
  ReplaceAll(s, screenUrl, "");
  return s;
}
