/*
 * Resolves data URLs by passing them to the platform layer's letter-case path lookup.
 */
#include "engine/core/Url.h"

#include "platform/Files.h"

std::string ResolveUrl(const std::string& url) { return plat::ResolvePathCase(url); }
