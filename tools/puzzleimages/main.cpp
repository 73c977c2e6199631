// puzzleimages: draws the puzzle's images into a data folder.
//   puzzleimages --font <TrueType file for the digits> --out <data folder>
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "tools/puzzleimages/PuzzleImages.h"

// Reads option pairs, loads the font's bytes, then draws the images in memory and writes them out,
// returning 2 for a bad command line and 1 when loading, drawing or writing fails.
int main(int argc, char** argv) {
  std::string font, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--font") {
      font = argv[i + 1];
    } else if (key == "--out") {
      out = argv[i + 1];
    } else {
      std::fprintf(stderr, "puzzleimages: unknown option %s\n", key.c_str());
      return 2;
    }
  }
  if (font.empty() || out.empty()) {
    std::fprintf(stderr, "usage: puzzleimages --font <font.ttf> --out <data folder>\n");
    return 2;
  }
  std::string bytes;
  if (!plat::LoadBytes(font, bytes)) {
    std::fprintf(stderr, "puzzleimages: cannot read the font %s\n", font.c_str());
    return 1;
  }
  std::vector<puzzleimages::Image> images;
  std::string error;
  // The || stops at the first failure, so WriteAll runs only after MakeAll has succeeded, and
  // error holds the message of the step that failed.
  if (!puzzleimages::MakeAll(bytes, images, error) || !puzzleimages::WriteAll(images, out, error)) {
    std::fprintf(stderr, "puzzleimages: %s\n", error.c_str());
    return 1;
  }
  std::printf("puzzleimages: %zu images\n", images.size());
  return 0;
}
