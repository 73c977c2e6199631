// Entries of zip packages named by "zip::" URLs: prefix (any letter case) + archive path +
// "//" + entry path. The archive and the entry are both found regardless of letter case.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// True when `url` starts with "zip::" in any letter case.
bool IsZipUrl(std::string_view url);
// Splits a zip URL into archive path and entry path; false when it is not one or a part is empty.
bool SplitZipUrl(std::string_view url, std::string& archive, std::string& entry);
// True when the URL names an entry that exists in a readable archive.
bool ZipEntryExists(const std::string& url);
// Reads a whole entry. False (and `out` empty) when the archive or entry cannot be read or the
// entry is larger than kMaxZipEntryBytes.
bool LoadZipEntry(const std::string& url, std::string& out);
// Reads a zip URL's entry or, for any other text, the file on disk (found ignoring case).
bool LoadUrlBytes(const std::string& url, std::string& out);
// As LoadUrlBytes, decoded like LoadText (byte-order marks, else Latin-1).
bool LoadUrlText(const std::string& url, std::string& outUtf8);

constexpr size_t kMaxZipEntryBytes = size_t{256} << 20;

} // namespace plat
