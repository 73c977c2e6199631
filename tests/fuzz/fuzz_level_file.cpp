// Fuzz target: level files (shipped and saved form) read, played by the clue updates, saved.
#include "engine/core/base/Values.h"
#include "engine/core/files/BlockFile.h"
#include "game/puzzle/VarnelsAccess.h"
#include "game/puzzle/VarnelsLevel.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TVarnelsLogicPtr logic = [] {
    TVarnelsLogicPtr l = NewVarnelsLogic();
    for (int k = 0; k < 28; ++k) l->RGBS.push_back(NewRGB(k * 9, 255 - k * 9, 40, 1, 1, k));
    l->SetupData();
    return l;
  }();
  logic->isHard = size % 2;
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  const TBlockFilePtr file = ParseBlockFileText(text, "fuzz.vl");
  // Checked quietly first: the loader reports every rejected file.
  if (!ValidateVarnelsLevelFile(file, 28).empty()) return 0;
  const TVarnelsLevelPtr level = LoadVarnelsLevel(file, "fuzz.vl");
  if (!level) __builtin_trap();
  logic->SetLevel(level);
  for (int frame = 0; frame < 2; ++frame) {
    for (int L = 0; L < level->Layers(); ++L) {
      for (const auto& line : level->LeftNumbers[L]) line->Update();
      for (const auto& line : level->TopNumbers[L]) line->Update();
      (void)level->isColorDone(L);
    }
  }
  (void)level->NumbersWidth();
  (void)level->NumbersHeight();
  const TBlockFilePtr root = NewBlockFile("fuzz.Level");
  level->Save(root);
  // The saved form loads again.
  if (!LoadVarnelsLevel(ParseBlockFileText(BlockFileText(root), "again"), "again")) __builtin_trap();
  return 0;
}
