// The block puzzle's two data files: the piece shapes (3 × 3 digit rows, 0 empty) and the
// boards (13 × 15 digit rows: 0 blocked, 1 playable, 2 outside the board, 3-6 a block of colour
// 1-4 already there). A line empty after trimming or reading "END" closes a shape or a board.
#pragma once
#include <array>
#include <string>
#include <vector>

constexpr int BlockRows = 13;
constexpr int BlockCols = 15;
constexpr const char* BlockPuzzleShapesFile = "MiniGames/Mini_BlockPuzzle/Blocks.txt";
constexpr const char* BlockPuzzleLevelsFile = "MiniGames/Mini_BlockPuzzle/Levels.txt";

using TBlockShape = std::array<std::array<int, 3>, 3>;
using TBlockLevel = std::array<std::array<int, BlockCols>, BlockRows>;

// The shapes of the lines. A shape with no block (two separators in a row, separators at the
// end) is skipped; the last shape counts without a closing separator; rows past the third and
// characters past the third of a row are ignored with a warning; a non-digit is 0. No shape at
// all gives a warning and the one built-in single block.
std::vector<TBlockShape> ParseBlockShapes(const std::vector<std::string>& lines);
// The boards of the lines, read the same way: a board with no rows is skipped, rows past the
// 13th and characters past the 15th are ignored with a warning, missing cells are 0, a value
// above 6 reads as 1 with a warning.
std::vector<TBlockLevel> ParseBlockLevels(const std::vector<std::string>& lines);
// The files at url (markers expanded, through the path resolver); a missing file is reported
// and read as empty.
std::vector<TBlockShape> LoadBlockShapes(const std::string& url);
std::vector<TBlockLevel> LoadBlockLevels(const std::string& url);
