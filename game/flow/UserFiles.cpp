// The player's own files: atomic saves with ".bak", and loads that recover from damage.
#include "game/flow/UserFiles.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"

// Saves a block tree as text and loads it back with a fallback. Saving resolves the root's name to
// a path and replaces that file atomically, the old one becoming the backup. Loading passes the
// main file, then the backup, through the same ReadChecked steps. A file that fails is renamed
// aside, so that the next save does not put damaged data in the place of a good backup.
std::string UserFileBackupPath(const std::string& path) { return path + ".bak"; }

std::string UserFileSetAsidePath(const std::string& path) {
  std::string candidate = path + ".damaged";
  for (int n = 2; n <= 99 && plat::GetFileType(candidate) != plat::FileType::None; ++n) {
    candidate = path + ".damaged-" + std::to_string(n);
  }
  return candidate;
}

// For example, A { B "x}" } is whole: the brace inside the quotes is skipped, depth goes 1, 0, and
// the last character is a brace. Cut off after "x it fails, because the quote is still open.
bool IsWholeBlockText(std::string_view text) {
  if (text.substr(0, 2) == "%%") return true;
  int depth = 0;
  bool quoted = false;
  char last = 0;
  for (const char ch : text) {
    // The toggle comes before the skip, so a closing quote reaches `last` while an opening one
    // does not.
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    if (ch == '{') ++depth;
    // Failing at once keeps a text such as "} {" from balancing out to zero.
    if (ch == '}' && --depth < 0) return false;
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') last = ch;
  }
  // Our writers end every file with a block or a quoted text; an empty file holds nothing.
  return !quoted && depth == 0 && (last == 0 || last == '}' || last == '"');
}

int SaveUserBlockFile(const TBlockFilePtr& root) {
  if (!root) return 0;
  const std::string path = ResolveUrl(root->name);
  const std::string bytes = plat::EncodeText(BlockFileText(root, 0));
  if (!plat::SaveBytesAtomicKeepingBackup(path, bytes, UserFileBackupPath(path))) {
    ReportError("Couldn't save '" + path + "': the file on disk is unchanged!");
    return 0;
  }
  return 1;
}

namespace {

// The parsed file when it is good; otherwise null with the reason in `why`.
TBlockFilePtr ReadChecked(const std::string& path, const TUserFileCheck& check, std::string& why) {
  std::string bytes;
  if (!plat::LoadBytes(path, bytes)) {
    why = "it cannot be read";
    return nullptr;
  }
  const std::string text = plat::DecodeText(bytes);
  if (!IsWholeBlockText(text)) {
    why = "it is cut short";
    return nullptr;
  }
  // The count carries on from earlier parses, so only a rise during this one condemns the file.
  const int errorsBefore = BlockParseErrorCount();
  TBlockFilePtr root = ParseBlockFileText(text, path);
  if (BlockParseErrorCount() != errorsBefore) {
    why = "it does not parse";
    return nullptr;
  }
  // An empty check, such as the nullptr LoadProfiles passes, accepts whatever parses.
  if (check) {
    const std::vector<std::string> problems = check(root);
    if (!problems.empty()) {
      why = problems.front();
      return nullptr;
    }
  }
  return root;
}

// Renames a damaged file aside and says so.
void SetAside(const std::string& path, const std::string& why) {
  const std::string aside = UserFileSetAsidePath(path);
  if (plat::RenameFile(path, aside)) {
    ReportError("'" + path + "' is damaged (" + why + "); kept as '" + aside + "'!");
  } else {
    ReportError("'" + path + "' is damaged (" + why + ") and could not be renamed!");
  }
}

} // namespace

TUserFileLoad LoadUserBlockFile(const std::string& path, const TUserFileCheck& check) {
  TUserFileLoad result;
  const std::string backup = UserFileBackupPath(path);
  const bool hasMain = plat::GetFileType(path) != plat::FileType::None;
  const bool hasBackup = plat::GetFileType(backup) != plat::FileType::None;
  // Source is still Missing here, which lets callers tell a player without files from one whose
  // files are damaged.
  if (!hasMain && !hasBackup) return result;
  std::string why;
  if (hasMain) {
    if ((result.Root = ReadChecked(path, check, why))) {
      result.Source = TUserFileSource::Main;
      return result;
    }
    SetAside(path, why);
  }
  if (hasBackup) {
    if ((result.Root = ReadChecked(backup, check, why))) {
      result.Source = TUserFileSource::Backup;
      ReportWarning("'" + path + "' was loaded from its backup '" + backup + "'.");
      return result;
    }
    SetAside(backup, why);
  }
  result.Source = TUserFileSource::Unreadable;
  return result;
}
