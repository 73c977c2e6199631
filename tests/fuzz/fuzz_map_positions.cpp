// Fuzz target: a map marker positions file; every marker read has an id of 1-120, given once.
#include "engine/core/base/Report.h"
#include "game/screens/map/Map.h"
#include "platform/Files.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = [] {
    char tmpl[] = "/tmp/fuzz-map-XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/LevelsPositions.txt";
  }();
  SetReportHook([](ReportKind, const std::string&) {});
  plat::SaveBytesAtomic(file, std::string(reinterpret_cast<const char*>(data), size));
  std::set<int> ids;
  for (const TMapLevelPosition& p : ReadMapLevelPositions(file)) {
    if (p.id < 1 || p.id > MapLevelsCount || !ids.insert(p.id).second) std::abort();
  }
  return 0;
}
