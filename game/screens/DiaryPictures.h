// The solved pictures of the diary and the map: "Diary/LevelPics.dat", read defensively, one
// picture per campaign level.
#pragma once
#include <string>
#include <string_view>
#include <vector>

constexpr int DiaryPicturesCount = 120;  // 20 stages of 6 levels, in level order
constexpr int DiaryMaxPictureSide = 64;  // larger sides are taken as damage

// One level's picture: cell values row by row, 0 empty, v > 0 palette colour v - 1.
class TDiaryPicture {
 public:
  int Rows = 0;
  int Cols = 0;
  std::vector<int> Tile;

  bool isEmpty() const { return Rows <= 0 || Cols <= 0; }
  // The cell value; 0 outside the picture.
  int At(int row, int col) const;
};

// The records of the bytes (little-endian 32-bit ints: rows, cols, rows x cols cells). Always
// gives DiaryPicturesCount pictures: a damaged record (size out of range, cut short) and every
// record after it whose start cannot be known is empty; a record of size 0 is empty and reading
// goes on; a cell beyond the palette (`paletteSize` colours, < 0 for no check) is empty. Each
// problem is appended to `problems`.
std::vector<TDiaryPicture> ParseLevelPics(std::string_view bytes, int paletteSize, std::vector<std::string>& problems);

// The pictures of the file at `url` (problems reported; a missing file gives empty pictures).
std::vector<TDiaryPicture> LoadLevelPics(const std::string& url, int paletteSize);

// The pictures every screen shares, loaded once (LoadDiaryPictures) from BaseFolder +
// "Diary/LevelPics.dat".
extern std::vector<TDiaryPicture> DiaryPictures;
void LoadDiaryPictures(int paletteSize);
// The picture of level id 1-120 (stage s, level l: id 6 (s - 1) + l); an empty one outside.
const TDiaryPicture& GetLevelMiniature(int id);

void ResetDiaryPicturesForTests();
