// Font assets and text colour formats: fonts rasterised at a pixel size and cached by url and
// size; colours keyed by a backslash tag, read from "Formats.BlockFile".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"
#include "engine/core/files/BlockFile.h"
#include "platform/Font.h"

class TAppFont {
 public:
  plat::ImageFontPtr Font;
  std::string url;  // upper-cased in the cache
  int Size = 0;

  void Free() { Font.reset(); }
  // A bare file name is read from FontsFolder; a name with a folder, or an "INCBIN::" url,
  // as it stands. A file that cannot be loaded leaves Font null.
  void Load();
};
using TAppFontPtr = std::shared_ptr<TAppFont>;

extern std::vector<TAppFontPtr> FontCache;
// The cached font of that url (letter case ignored) and size, else a new one, loaded.
TAppFontPtr GetAppFont(const std::string& url, int size);
// Its image font becomes the drawing font; nothing for null.
void SetFontOf(const TAppFontPtr& font);

class TAppTextFormat {
 public:
  std::string Tag;  // with its leading backslash
  std::shared_ptr<TRGB> rgb;

  // "Tag" (without the backslash) and "RGB" (TRGB text) of a "Format" block.
  void Load(const TBlockFilePtr& block);
  std::string ToString() const;
};
using TAppTextFormatPtr = std::shared_ptr<TAppTextFormat>;

extern std::vector<TAppTextFormatPtr> TextFormats;
// AppDataFolder + "Formats.BlockFile": every top-level "Format" block in order. A missing file
// leaves the formats as they are.
void LoadFormats();
// The first format whose Tag equals the tag exactly; null when none.
TAppTextFormatPtr FindFormat(const std::string& tag);

// Lets the engine's own texts (outlined placeholders, loader lines) draw with the default font.
void InstallDefaultTextDrawer();

void ResetFontsForTests();
