// URL resolution for data files.
#pragma once
#include <string>

// Turns a data URL into a path on disk, finding it regardless of letter case.
std::string ResolveUrl(const std::string& url);
