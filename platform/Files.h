// File access: case-insensitive path resolution, whole-text load and save,
// atomic writes, file-type tests and folder creation.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Finds an existing path whose components match `path` ignoring ASCII case
// (an exact match wins). Returns `path` unchanged when nothing matches.
std::string ResolvePathCase(const std::string& path);

enum class FileType { None = 0, File = 1, Folder = 2 };
// Type of the file at path (resolved ignoring case).
FileType GetFileType(const std::string& path);
inline bool FileExists(const std::string& path) { return GetFileType(path) == FileType::File; }
inline bool FolderExists(const std::string& path) { return GetFileType(path) == FileType::Folder; }
long long GetFileSize(const std::string& path);  // -1 when missing

// Reads the whole file as bytes. False (and `out` empty) when it cannot be read.
bool LoadBytes(const std::string& path, std::string& out);

// Decodes file bytes to UTF-8: a UTF-8, UTF-16LE or UTF-16BE byte-order mark
// selects that encoding (the mark is dropped); otherwise each byte is a Latin-1 character.
std::string DecodeText(std::string_view bytes);
// Encodes UTF-8 text for saving: Latin-1, or UTF-16LE with its mark when a
// character exceeds 255.
std::string EncodeText(std::string_view utf8);

// Whole-text load (DecodeText of the file). False when the file cannot be read.
bool LoadText(const std::string& path, std::string& outUtf8);
// Whole-text save (EncodeText), written atomically. False on failure.
bool SaveText(const std::string& path, std::string_view utf8);

// Writes bytes atomically: a temporary file beside the target, flushed, then
// renamed over it. The folder must exist. False on failure (the old file stays).
// An existing file keeps its mode; a symbolic link is written through to its target.
// Temporary files of this target left by an earlier save that never ended are removed.
bool SaveBytesAtomic(const std::string& path, std::string_view bytes);

// A new file can be made in the folder (tried with a temporary file, which is removed).
bool CanWriteFolder(const std::string& path);
// As SaveBytesAtomic; the file it replaces, when there is one, becomes `backupPath` (over an
// older backup) first. The path names a whole file at every moment. False on failure: then
// nothing changed.
bool SaveBytesAtomicKeepingBackup(const std::string& path, std::string_view bytes, const std::string& backupPath);
// Renames a file, replacing `to` when it exists. False on failure.
bool RenameFile(const std::string& from, const std::string& to);

// Creates the folder and every missing parent. True when it exists afterwards.
bool CreateFolders(const std::string& path);
bool DeleteFile(const std::string& path);
// Removes a folder and everything in it.
bool DeleteFolder(const std::string& path);
// Names (not paths) of the entries of a folder, sorted; empty when missing.
std::vector<std::string> ListFolder(const std::string& path);

} // namespace plat
