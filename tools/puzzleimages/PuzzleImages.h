// The puzzle's images, drawn by our own code at the pixel sizes of the puzzle's size table:
// tiles, hidden cells, dots, mistake X marks, clue numbers 0-25 (plain and dark sets, digits
// rasterised from a TrueType font), done crosses, tool icons, the cancel corner and the clue
// line backgrounds.
#pragma once
#include <string>
#include <vector>

#include "platform/ImageCodec.h"

namespace puzzleimages {

struct Image {
  std::string path;  // relative to the data folder
  plat::Pixels pixels;
};

// Every image, named as the game loads it. `fontBytes` is a TrueType font for the digits.
// False (with `error` set) when the font cannot be read.
bool MakeAll(const std::string& fontBytes, std::vector<Image>& out, std::string& error);

// Writes the images below the data folder, creating folders. False with `error` on failure.
bool WriteAll(const std::vector<Image>& images, const std::string& dataFolder, std::string& error);

}  // namespace puzzleimages
