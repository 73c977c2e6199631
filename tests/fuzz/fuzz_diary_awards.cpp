// Fuzz target: the same bytes read as "Diary/LevelPics.dat" and as an award definitions file
// with an award texts file; every picture must be whole and every award's check safe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files/BlockFile.h"
#include "engine/core/files/TextFiles.h"
#include "game/flow/Profile.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/DiaryBook.h"
#include "game/screens/DiaryPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const std::vector<TDiaryPicture> pics = ParseLevelPics(bytes, 28, problems);
  if (pics.size() != static_cast<size_t>(DiaryPicturesCount)) __builtin_trap();
  for (const TDiaryPicture& p : pics) {
    if (!p.isEmpty() && p.Tile.size() != static_cast<size_t>(p.Rows) * static_cast<size_t>(p.Cols)) __builtin_trap();
    if (DiaryPixScale(p) < 0.0f) __builtin_trap();
    for (int v : p.Tile)
      if (v < 0 || v > 28) __builtin_trap();
  }
  const TBlockFilePtr root = ParseBlockFileText(bytes, "Awards");
  auto texts = std::make_shared<TTxtFile>();
  texts->txt = {"A", "B", "C"};
  const std::vector<TAwardPtr> awards = ReadAwardDefinitions(root, texts, problems);
  TProfile profile;
  for (const TAwardPtr& a : awards) {
    if (CheckAward(*a, profile)) __builtin_trap();  // a new profile meets no award
  }
  return 0;
}
