// The player's own files: atomic saves that keep the previous good file as ".bak", and loads
// that set a damaged file aside and fall back to its ".bak".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/files/BlockFile.h"

// Backup and set-aside names of a user file.
std::string UserFileBackupPath(const std::string& path);
// The first free of path + ".damaged", ".damaged-2" ... (the last one is reused after 99).
std::string UserFileSetAsidePath(const std::string& path);

// True when a block file's text is whole: outside quotes every "{" is closed and the text ends
// with a "}" or a closing quote, or is blank (a scrambled "%%" text is taken as it is).
bool IsWholeBlockText(std::string_view text);

// Writes the tree (unscrambled) to the file named by the root's name, atomically, keeping the
// file it replaces as ".bak". 1 on success; a failure is reported and changes nothing.
int SaveUserBlockFile(const TBlockFilePtr& root);

// Problems that make a parsed user file unusable (empty when it is good).
using TUserFileCheck = std::function<std::vector<std::string>(const TBlockFilePtr& root)>;

enum class TUserFileSource { Missing, Main, Backup, Unreadable };
struct TUserFileLoad {
  TBlockFilePtr Root;  // null unless Source is Main or Backup
  TUserFileSource Source = TUserFileSource::Missing;
};

// Reads the file at path (already resolved) and checks it: a whole text that parses and passes
// `check`. A damaged file is renamed aside (reported) and its ".bak" is tried the same way.
// Missing: neither file exists. Unreadable: files were there, none was good.
TUserFileLoad LoadUserBlockFile(const std::string& path, const TUserFileCheck& check);
