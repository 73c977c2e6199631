// blocktool: dumps a block file as the writer would save it, or reads one value of it.
#include "engine/core/files/BlockFile.h"
#include "platform/Files.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Prints a whole block file as text, or a single value as string, integer and float on three
// lines. Status 2 means a malformed command line and 1 a missing file or, for dump, parse errors.
// Output is written even when the status is 1, so a caller has to look at the status.
int Usage() {
  std::fprintf(stderr,
               "usage: blocktool dump FILE\n"
               "       blocktool get FILE PATH INDEX\n");
  return 2;
}

void Write(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::string file = argv[2];
  if (command == "dump" && argc == 3) {
    const bool readable = plat::FileExists(file);
    const TBlockFilePtr root = LoadBlockFile(file);
    // The bytes SaveBlockFile would write for this root.
    Write(plat::EncodeText(BlockFileText(root)));
    std::fflush(stdout);
    return readable && BlockParseErrorCount() == 0 ? 0 : 1;
  }
  if (command == "get" && argc == 5) {
    const std::string indexText = argv[4];
    int index = 0;
    const auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole argument has to be a number: "3x" stops at the x and is refused, as is an empty
    // one.
    if (r.ec != std::errc() || r.ptr != indexText.data() + indexText.size()) return Usage();
    const bool readable = plat::FileExists(file);
    const TBlockFilePtr root = LoadBlockFile(file);
    Write(GetBlockString(root, argv[3], index) + "\n");
    Write(IntToText(GetBlockInt(root, argv[3], index)) + "\n");
    Write(FloatToText9(GetBlockFloat(root, argv[3], index)) + "\n");
    std::fflush(stdout);
    return readable ? 0 : 1;
  }
  return Usage();
}
