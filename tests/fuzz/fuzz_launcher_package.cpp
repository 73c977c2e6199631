// Fuzz target: the launcher package parser on arbitrary "launcher.dat" lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "publisher/Launcher.h"

// Cuts the decoded input into lines and hands them to the package parser. The picture check
// accepts names of even length, so the input itself can steer it to either answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> lines;
  size_t start = 0;
  // A closing line feed adds no empty line: "a\n" gives one.
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  (void)ParseLauncherPackage(lines, kLauncherAppId, [](const std::string& gfx) { return gfx.size() % 2 == 0; });
  return 0;
}
