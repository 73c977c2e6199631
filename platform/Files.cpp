#include "platform/Files.h"

#include "platform/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace plat {

namespace {

// The temporary files of a save are the target's name, this mark and six random characters.
constexpr const char* kTemporaryMark = ".tmp-";
// A temporary file untouched this long is left over from a save that never finished.
constexpr time_t kStaleTemporarySeconds = 60;

std::string FolderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// The file a chain of symbolic links ends at (the path itself when it is no link; a dangling
// link gives the path it names, so the save creates that file).
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    path = target[0] == '/' ? target : FolderPart(path) + target;
  }
  return path;
}

// Removes this user's temporary files of earlier saves of `target` that were cut short.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderPart(target);
  const std::string prefix = target.substr(folder.size()) + kTemporaryMark;
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  const time_t now = ::time(nullptr);
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat st;
    const std::string full = folder + name;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (now - st.st_mtime < kStaleTemporarySeconds) continue;  // maybe a save running right now
    stale.push_back(full);
  }
  ::closedir(d);
  for (const std::string& f : stale) ::unlink(f.c_str());
}

bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// Entry of folder `dir` matching `name` ignoring case; "" when none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (EqualsIgnoreCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

} // namespace

std::string ResolvePathCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  // Walk the components, fixing the case of each one that does not exist as written.
  std::string result;
  size_t pos = 0;
  if (path[0] == '/') {
    result = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    if (!part.empty()) {
      std::string dir = result;
      std::string candidate = result + part;
      if (part != "." && part != ".." && !Exists(candidate)) {
        std::string fixed = FindIgnoringCase(dir.empty() ? "." : dir, part);
        // Nothing matches: keep the rest as written (a file about to be created).
        if (fixed.empty()) return result + path.substr(pos);
        candidate = result + fixed;
      }
      result = candidate;
      if (next < path.size()) result += "/";
    } else if (next < path.size() && !result.empty() && result.back() != '/') {
      result += "/";
    }
    pos = next + 1;
  }
  return result;
}

FileType GetFileType(const std::string& path) {
  struct stat st;
  if (::stat(ResolvePathCase(path).c_str(), &st) != 0) return FileType::None;
  if (S_ISDIR(st.st_mode)) return FileType::Folder;
  if (S_ISREG(st.st_mode)) return FileType::File;
  return FileType::None;
}

long long GetFileSize(const std::string& path) {
  struct stat st;
  if (::stat(ResolvePathCase(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool LoadBytes(const std::string& path, std::string& out) {
  out.clear();
  const std::string real = ResolvePathCase(path);
  std::FILE* f = std::fopen(real.c_str(), "rb");
  if (!f) return false;
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return false;
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

std::string DecodeText(std::string_view b) {
  auto u8 = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() >= 3 && u8(0) == 0xEF && u8(1) == 0xBB && u8(2) == 0xBF) return std::string(b.substr(3));
  const bool le = b.size() >= 2 && u8(0) == 0xFF && u8(1) == 0xFE;
  const bool be = b.size() >= 2 && u8(0) == 0xFE && u8(1) == 0xFF;
  if (le || be) {
    std::string out;
    out.reserve(b.size());
    size_t i = 2;
    auto unit = [&](size_t k) -> char32_t {
      return le ? (u8(k) | (u8(k + 1) << 8)) : ((u8(k) << 8) | u8(k + 1));
    };
    while (i + 1 < b.size()) {
      char32_t c = unit(i);
      i += 2;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < b.size()) {
        char32_t lo = unit(i);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
          i += 2;
        } else {
          c = 0xFFFD;
        }
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        c = 0xFFFD;
      }
      AppendUtf8(out, c);
    }
    return out;
  }
  return Latin1ToUtf8(b);
}

std::string EncodeText(std::string_view utf8) {
  const std::u32string cps = Utf8ToCodePoints(utf8);
  // Latin-1 text that starts like a byte-order mark would read back changed: save it wide.
  const bool markLike = (cps.size() >= 2 && ((cps[0] == 0xFF && cps[1] == 0xFE) || (cps[0] == 0xFE && cps[1] == 0xFF))) ||
                        (cps.size() >= 3 && cps[0] == 0xEF && cps[1] == 0xBB && cps[2] == 0xBF);
  const bool wide = markLike || std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c > 255; });
  std::string out;
  if (!wide) {
    out.reserve(cps.size());
    for (char32_t c : cps) out.push_back(static_cast<char>(c));
    return out;
  }
  out.reserve(2 + cps.size() * 2);
  out.push_back(static_cast<char>(0xFF));
  out.push_back(static_cast<char>(0xFE));
  auto put = [&](char32_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>((u >> 8) & 0xFF));
  };
  for (char32_t c : cps) {
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

bool LoadText(const std::string& path, std::string& outUtf8) {
  std::string bytes;
  if (!LoadBytes(path, bytes)) {
    outUtf8.clear();
    return false;
  }
  outUtf8 = DecodeText(bytes);
  return true;
}

bool SaveText(const std::string& path, std::string_view utf8) {
  return SaveBytesAtomic(path, EncodeText(utf8));
}

namespace {

// Writes the bytes to a new temporary file beside `real`, flushed to disk; its name in `tmp`.
bool WriteTempBeside(const std::string& real, std::string_view bytes, std::string& tmp) {
  tmp = real + kTemporaryMark + "XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  // mkstemp creates 0600: an existing file keeps its mode, a new one gets the user's normal one.
  struct stat st;
  if (::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// Flushes the folder holding `path`, so that renames in it survive a crash of the machine.
void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

bool SaveBytesAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  // Write over the existing file of any letter case rather than beside it; a link is written
  // through to the file it names.
  const std::string real = FollowLinks(ResolvePathCase(path));
  RemoveStaleTemporaries(real);
  std::string tmp;
  if (!WriteTempBeside(real, bytes, tmp)) return false;
  if (::rename(tmp.c_str(), real.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool SaveBytesAtomicKeepingBackup(const std::string& path, std::string_view bytes, const std::string& backupPath) {
  if (path.empty() || backupPath.empty()) return false;
  const std::string real = FollowLinks(ResolvePathCase(path));
  RemoveStaleTemporaries(real);
  const std::string backup = ResolvePathCase(backupPath);
  std::string tmp;
  if (!WriteTempBeside(real, bytes, tmp)) return false;
  if (Exists(real)) {
    // The old file becomes the backup through a second name, so `real` never goes missing.
    const std::string link = backup + ".link";
    ::unlink(link.c_str());
    bool kept = ::link(real.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), backup.c_str()) == 0;
    if (!kept) {
      // No hard links here: copy the old file instead.
      ::unlink(link.c_str());
      std::string old, copy;
      kept = LoadBytes(real, old) && WriteTempBeside(backup, old, copy);
      if (kept && ::rename(copy.c_str(), backup.c_str()) != 0) {
        ::unlink(copy.c_str());
        kept = false;
      }
    }
    if (!kept) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (::rename(tmp.c_str(), real.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolderOf(real);
  return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(ResolvePathCase(from).c_str(), to.c_str()) == 0;
}

bool CanWriteFolder(const std::string& path) {
  if (path.empty() || !FolderExists(path)) return false;
  std::string probe = ResolvePathCase(path);
  if (probe.back() != '/') probe += '/';
  probe += ".write-test-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(ResolvePathCase(path), ec);
  return FolderExists(path);
}

bool DeleteFile(const std::string& path) {
  return ::unlink(ResolvePathCase(path).c_str()) == 0;
}

bool DeleteFolder(const std::string& path) {
  std::error_code ec;
  const std::string real = ResolvePathCase(path);
  if (GetFileType(real) != FileType::Folder) return false;
  std::filesystem::remove_all(real, ec);
  return !ec;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = ::opendir(ResolvePathCase(path).c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace plat
