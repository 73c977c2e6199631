// A data folder for a test made of links to the shipped one, with some files left out or
// replaced: the folders on the way to a changed file are real, everything else is linked.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/Files.h"

// `changes`: path below the data folder -> new content, or nullopt to leave the file out.
inline bool MakeDataOverlay(const std::string& source, const std::string& target,
                            const std::map<std::string, std::optional<std::string>>& changes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove(target, ec);
  // Each changed path's folders, outermost first.
  std::map<std::string, bool> realDirs{{"", true}};
  for (const auto& [rel, content] : changes) {
    fs::path p = fs::path(rel).parent_path();
    for (fs::path acc; const auto& part : p) realDirs[(acc /= part).string()] = true;
  }
  for (const auto& [dir, unused] : realDirs) {
    const fs::path out = fs::path(target) / dir;
    fs::create_directories(out, ec);
    for (const auto& entry : fs::directory_iterator(fs::path(source) / dir, ec)) {
      const std::string rel = (fs::path(dir) / entry.path().filename()).lexically_normal().string();
      if (realDirs.count(rel) || changes.count(rel)) continue;
      if (::symlink(entry.path().c_str(), (out / entry.path().filename()).c_str()) != 0) return false;
    }
  }
  for (const auto& [rel, content] : changes)
    if (content && !plat::SaveBytesAtomic(target + "/" + rel, *content)) return false;
  return true;
}
