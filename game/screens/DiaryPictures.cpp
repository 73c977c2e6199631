// The solved pictures of the diary and the map, read defensively from "Diary/LevelPics.dat".
#include "game/screens/DiaryPictures.h"

#include <cstdint>
#include <cstring>

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"

// Turns the picture file into a vector of DiaryPicturesCount pictures, looked up by level id.
// LoadDiaryPictures has the file read and decoded record by record through TIntReader, and
// problems are reported with the file's url. Records carry no marker, so the start of each depends
// on the sizes before it; that is why some damage ends the parse while other damage blanks one
// picture or cell. Before loading, GetLevelMiniature gives an empty picture.
std::vector<TDiaryPicture> DiaryPictures;

int TDiaryPicture::At(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows || col >= Cols) return 0;
  const size_t k = static_cast<size_t>(row) * static_cast<size_t>(Cols) + static_cast<size_t>(col);
  return k < Tile.size() ? Tile[k] : 0;
}

namespace {

// Holds only a view, so the bytes must outlive the reader. pos_ advances only when 4 bytes remain,
// which keeps the unsigned subtractions from wrapping.
class TIntReader {
 public:
  explicit TIntReader(std::string_view bytes) : bytes_(bytes) {}
  size_t IntsLeft() const { return (bytes_.size() - pos_) / 4; }
  size_t BytesLeft() const { return bytes_.size() - pos_; }
  bool Next(int& out) {
    if (BytesLeft() < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    // Assembled byte by byte, so the host's byte order and alignment do not matter: 2C 01 00 00
    // gives 44 + 256 = 300.
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    int32_t v;
    std::memcpy(&v, &u, 4);
    out = v;
    pos_ += 4;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// index counts from 0: 13 gives record 14, stage 13 / 6 + 1 = 3, level 13 % 6 + 1 = 2.
std::string RecordName(int index) {
  return "record " + std::to_string(index + 1) + " (stage " + std::to_string(index / 6 + 1) + " level " +
         std::to_string(index % 6 + 1) + ")";
}

}  // namespace

std::vector<TDiaryPicture> ParseLevelPics(std::string_view bytes, int paletteSize, std::vector<std::string>& problems) {
  // All pictures exist from the start, so an early return still gives the full count, the rest
  // being empty.
  std::vector<TDiaryPicture> pictures(DiaryPicturesCount);
  TIntReader in(bytes);
  for (int k = 0; k < DiaryPicturesCount; ++k) {
    int rows = 0, cols = 0;
    if (!in.Next(rows) || !in.Next(cols)) {
      problems.push_back("the file ends before " + RecordName(k) + "; " + std::to_string(DiaryPicturesCount - k) +
                         " pictures are empty");
      return pictures;
    }
    if (rows == 0 || cols == 0) {
      // A size 0 record has no cells: an empty picture, and the next record follows at once.
      if (rows != 0 || cols != 0)
        problems.push_back(RecordName(k) + " has size " + std::to_string(rows) + " x " + std::to_string(cols) +
                           "; its picture is empty");
      continue;
    }
    // Without a usable size the next record cannot be found, so reading stops. The limit also
    // holds cells to 64 x 64 = 4096 before memory is taken.
    if (rows < 0 || cols < 0 || rows > DiaryMaxPictureSide || cols > DiaryMaxPictureSide) {
      problems.push_back(RecordName(k) + " has size " + std::to_string(rows) + " x " + std::to_string(cols) +
                         ", outside 1-" + std::to_string(DiaryMaxPictureSide) + "; it and the " +
                         std::to_string(DiaryPicturesCount - k - 1) + " records after it are empty");
      return pictures;
    }
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    // Checked before the resize and the loop, which is why the result of Next can be ignored
    // there.
    if (in.IntsLeft() < cells) {
      problems.push_back(RecordName(k) + " is cut short (" + std::to_string(in.IntsLeft()) + " of " +
                         std::to_string(cells) + " cells); it and the records after it are empty");
      return pictures;
    }
    TDiaryPicture& pic = pictures[static_cast<size_t>(k)];
    pic.Rows = rows;
    pic.Cols = cols;
    pic.Tile.resize(cells);
    int bad = 0;
    for (size_t c = 0; c < cells; ++c) {
      int v = 0;
      in.Next(v);
      // A value equal to paletteSize is valid because v means colour v - 1: with 10 colours, 10 is
      // kept and 11 becomes 0.
      if (v < 0 || (paletteSize >= 0 && v > paletteSize)) {
        ++bad;
        v = 0;
      }
      pic.Tile[c] = v;
    }
    if (bad > 0)
      problems.push_back(RecordName(k) + " has " + std::to_string(bad) + " cells outside the palette; they are empty");
  }
  if (in.BytesLeft() > 0)
    problems.push_back(std::to_string(in.BytesLeft()) + " bytes follow the last record; they are ignored");
  return pictures;
}

std::vector<TDiaryPicture> LoadLevelPics(const std::string& url, int paletteSize) {
  std::string bytes;
  const std::string path = ResolveUrl(url);
  if (!plat::FileExists(path) || !plat::LoadBytes(path, bytes)) {
    ReportError("Can't read the level pictures '" + url + "'; the diary's pictures are empty!");
    // Same count as after a good load, so callers can use the same indexes.
    return std::vector<TDiaryPicture>(DiaryPicturesCount);
  }
  std::vector<std::string> problems;
  std::vector<TDiaryPicture> pictures = ParseLevelPics(bytes, paletteSize, problems);
  for (const std::string& p : problems) ReportError("'" + url + "': " + p + "!");
  return pictures;
}

void LoadDiaryPictures(int paletteSize) {
  DiaryPictures = LoadLevelPics(BaseFolder + "Diary/LevelPics.dat", paletteSize);
}

// The reference points into DiaryPictures, so it must not be kept across a reload or reset of that
// vector.
const TDiaryPicture& GetLevelMiniature(int id) {
  static const TDiaryPicture empty;
  if (id < 1 || id > static_cast<int>(DiaryPictures.size())) return empty;
  return DiaryPictures[static_cast<size_t>(id - 1)];
}

void ResetDiaryPicturesForTests() { DiaryPictures.clear(); }
