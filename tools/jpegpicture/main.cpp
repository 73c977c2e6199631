// jpegpicture: turns a rendered PNG drawing into the JPEG picture the game loads.
//   jpegpicture <in.png> <out.jpg> [quality 1-100, default 90]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/ImageCodec.h"

// Decodes the input picture and encodes it again as JPEG, with status 2 for bad arguments and 1
// for a file that cannot be read or written.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: jpegpicture <in.png> <out.jpg> [quality]\n");
    return 2;
  }
  // atoi gives 0 for text that is no number, which the range check then refuses.
  const int quality = argc == 4 ? std::atoi(argv[3]) : 90;
  if (quality < 1 || quality > 100) {
    std::fprintf(stderr, "jpegpicture: quality must be 1-100\n");
    return 2;
  }
  std::string bytes, jpeg;
  plat::Pixels pixels;
  if (!plat::LoadBytes(argv[1], bytes) || !plat::DecodeImage(bytes, pixels)) {
    std::fprintf(stderr, "jpegpicture: cannot read the picture %s\n", argv[1]);
    return 1;
  }
  // Encoding finishes in memory first, so if it fails nothing is saved.
  if (!plat::EncodeJpeg(pixels, quality, jpeg) || !plat::SaveBytesAtomic(argv[2], jpeg)) {
    std::fprintf(stderr, "jpegpicture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
