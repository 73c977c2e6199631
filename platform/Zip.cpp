// Zip package entries through minizip.
#include "platform/Zip.h"

#include "platform/Files.h"
#include "platform/Utf8.h"

#include <unzip.h>

namespace plat {

namespace {
constexpr std::string_view kPrefix = "zip::";

// Opens the entry of `url` as the current file of the returned archive (null on failure).
unzFile OpenEntry(const std::string& url) {
  std::string archive, entry;
  if (!SplitZipUrl(url, archive, entry)) return nullptr;
  unzFile z = unzOpen64(ResolvePathCase(archive).c_str());
  if (!z) return nullptr;
  // 2: compare entry names ignoring case.
  if (unzLocateFile(z, entry.c_str(), 2) != UNZ_OK) {
    unzClose(z);
    return nullptr;
  }
  return z;
}
} // namespace

bool IsZipUrl(std::string_view url) {
  return url.size() >= kPrefix.size() && EqualsIgnoreCase(url.substr(0, kPrefix.size()), kPrefix);
}

bool SplitZipUrl(std::string_view url, std::string& archive, std::string& entry) {
  archive.clear();
  entry.clear();
  if (!IsZipUrl(url)) return false;
  const std::string_view rest = url.substr(kPrefix.size());
  const size_t sep = rest.find("//");
  if (sep == std::string_view::npos || sep == 0 || sep + 2 >= rest.size()) return false;
  archive = std::string(rest.substr(0, sep));
  entry = std::string(rest.substr(sep + 2));
  return true;
}

bool ZipEntryExists(const std::string& url) {
  unzFile z = OpenEntry(url);
  if (!z) return false;
  unzClose(z);
  return true;
}

bool LoadZipEntry(const std::string& url, std::string& out) {
  out.clear();
  unzFile z = OpenEntry(url);
  if (!z) return false;
  bool ok = false;
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      info.uncompressed_size <= kMaxZipEntryBytes && unzOpenCurrentFile(z) == UNZ_OK) {
    out.reserve(static_cast<size_t>(info.uncompressed_size));
    char buf[65536];
    ok = true;
    for (;;) {
      const int n = unzReadCurrentFile(z, buf, sizeof buf);
      if (n < 0) { ok = false; break; }
      if (n == 0) break;
      // The stored size may lie: never read past the limit.
      if (out.size() + static_cast<size_t>(n) > kMaxZipEntryBytes) { ok = false; break; }
      out.append(buf, static_cast<size_t>(n));
    }
    // A damaged stream may end early; the checksum is only tested after the whole entry.
    if (out.size() != info.uncompressed_size) ok = false;
    if (unzCloseCurrentFile(z) != UNZ_OK) ok = false;
  }
  unzClose(z);
  if (!ok) out.clear();
  return ok;
}

bool LoadUrlBytes(const std::string& url, std::string& out) {
  if (IsZipUrl(url)) return LoadZipEntry(url, out);
  return LoadBytes(url, out);  // finds the path ignoring case itself
}

bool LoadUrlText(const std::string& url, std::string& outUtf8) {
  std::string bytes;
  if (!LoadUrlBytes(url, bytes)) {
    outUtf8.clear();
    return false;
  }
  outUtf8 = DecodeText(bytes);
  return true;
}

} // namespace plat
