// Fuzz target: the block-file parser and writer on arbitrary file bytes.
#include "engine/core/files/BlockFile.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  const TBlockFilePtr root = ParseBlockFileText(text, "fuzz");
  const std::string saved = BlockFileText(root);
  // The saved text loads again, and the look-ups walk the tree.
  const TBlockFilePtr again = ParseBlockFileText(saved, "fuzz");
  for (const auto& child : root->SubFiles) {
    (void)GetBlockString(root, child->name + "::x", 0);
    (void)GetBlockFloat(root, child->name, 1);
    (void)GetBlockBool(again, child->name, 0);
  }
  (void)BlockFileText(root, 1);
  return 0;
}
