// contactsheet: draws every campaign picture source into one PNG for looking the campaign over.
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "tools/contactsheet/ContactSheet.h"

// Loads the palette, tries the source of each campaign level in order, and hands the collected
// slots to DrawSheet for one PNG. A source that is missing or broken leaves its slot blank, and
// the sheet is still written. Only broken ones turn the final status into 1; a wrong argument
// count gives 2.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: contactsheet <levels-source-folder> <RGBS.txt> <out.png>\n");
    return 2;
  }
  const std::string levels = argv[1];
  if (!plat::FileExists(argv[2])) {
    std::fprintf(stderr, "contactsheet: cannot read the palette %s\n", argv[2]);
    return 1;
  }
  // Has to come before the sources, because the palette's size is passed to the parser with each
  // of them.
  const auto palette = contactsheet::SheetPalette(LoadRGBSPalette(argv[2]));
  if (palette.empty()) {
    std::fprintf(stderr, "contactsheet: no colours in the palette %s\n", argv[2]);
    return 1;
  }
  std::vector<std::optional<TVarnelsPicture>> slots;
  int found = 0;
  int broken = 0;
  for (int s = 1; s <= contactsheet::kStages; ++s)
    for (int l = 1; l <= contactsheet::kLevelsPerStage; ++l) {
      const std::string path = levels + "/" + contactsheet::LevelSourceName(s, l);
      // The blank entry is added before any continue, so level l of stage s stays at index (s - 1)
      // * 6 + l - 1.
      slots.emplace_back();
      if (!plat::FileExists(path)) continue;  // not drawn yet: a blank slot
      std::string text;
      std::vector<std::string> errors;
      TVarnelsPicture pic;
      if (!plat::LoadText(path, text)) errors.push_back("cannot be read");
      // A failed load has already left its message in errors, so parsing is skipped and both
      // failures are reported by the same loop.
      if (errors.empty() && ParseVarnelsPicture(text, static_cast<int>(palette.size()), pic, errors)) {
        slots.back() = std::move(pic);
        ++found;
        continue;
      }
      for (const std::string& e : errors) std::fprintf(stderr, "contactsheet: %s: %s\n", path.c_str(), e.c_str());
      std::fprintf(stderr, "contactsheet: %s left blank\n", path.c_str());
      ++broken;
    }
  std::string png;
  if (!plat::EncodePng(contactsheet::DrawSheet(slots, palette), png) || !plat::SaveBytesAtomic(argv[3], png)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("contactsheet: %d of %d pictures drawn into %s\n", found,
              contactsheet::kStages * contactsheet::kLevelsPerStage, argv[3]);
  return broken == 0 ? 0 : 1;
}
