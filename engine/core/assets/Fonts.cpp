// Font assets and their cache, text colour formats and the default text drawer.
#include "engine/core/assets/Fonts.h"

#include "engine/core/assets/DrawHelpers.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/files/Folders.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

// Keeps two global lists that are searched from the front: fonts, which GetAppFont adds when first
// asked for, and text colour formats, which LoadFormats replaces as a whole. SetFontOf makes a
// cached font the drawing font. The default text drawer has to be installed once before the
// drawing helpers can use it, and it works apart from the font list.
std::vector<TAppFontPtr> FontCache;
std::vector<TAppTextFormatPtr> TextFormats;

void TAppFont::Load() {
  const bool incbin = plat::UpperAscii(url).rfind("INCBIN::", 0) == 0;
  const bool hasFolder = url.find('/') != std::string::npos || url.find('\\') != std::string::npos ||
                         plat::IsZipUrl(url);
  Font = plat::LoadImageFont(!hasFolder && !incbin ? FontsFolder + url : url, Size);
}

TAppFontPtr GetAppFont(const std::string& url, int size) {
  const std::string key = plat::UpperAscii(url);
  for (const auto& f : FontCache)
    if (plat::UpperAscii(f->url) == key && f->Size == size) return f;
  auto f = std::make_shared<TAppFont>();
  f->url = key;
  f->Size = size;
  f->Load();
  // A font whose file could not be loaded is cached too, so later requests get the same entry with
  // its null Font and no new attempt.
  FontCache.push_back(f);
  return f;
}

void SetFontOf(const TAppFontPtr& font) {
  if (font) plat::SetImageFont(font->Font);
}

void TAppTextFormat::Load(const TBlockFilePtr& block) {
  Tag = "\\" + GetBlockString(block, "Tag", 0);
  rgb = RGBFromString2(GetBlockString(block, "RGB", 0));
}

std::string TAppTextFormat::ToString() const {
  const TRGB c = rgb ? *rgb : TRGB();
  return "TAG: " + Tag + " (" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

void LoadFormats() {
  const std::string path = AppDataFolder + "Formats.BlockFile";
  if (!plat::FileExists(path)) return;
  // Comes after the test for the file, so a missing file keeps the old formats, but one that gives
  // no root block leaves none.
  TextFormats.clear();
  const TBlockFilePtr root = LoadBlockFile(path);
  if (!root) return;
  for (const auto& block : GetBlocksNamed(root, "Format")) {
    auto f = std::make_shared<TAppTextFormat>();
    f->Load(block);
    TextFormats.push_back(f);
  }
}

TAppTextFormatPtr FindFormat(const std::string& tag) {
  for (const auto& f : TextFormats)
    if (f->Tag == tag) return f;
  return nullptr;
}

void InstallDefaultTextDrawer() {
  LoaderTextDrawer = [](const std::string& text, float x, float y) {
    // Kept and set again below, so the caller's drawing font survives the text.
    const plat::ImageFontPtr previous = plat::GetImageFont();
    plat::SetImageFont(plat::DefaultFont());
    plat::DrawText(text, x, y);
    plat::SetImageFont(previous);
  };
}

void ResetFontsForTests() {
  FontCache.clear();
  TextFormats.clear();
  plat::SetImageFont(nullptr);
}
