// The sudoku puzzles file: rows of nine characters, '1'-'9' a given digit and any other
// character an empty cell; lines empty after trimming are skipped; nine rows make a puzzle.
// Also a solver that counts solutions, for the generator and the checks of the shipped file.
#pragma once
#include <array>
#include <string>
#include <vector>

using TSudokuGrid = std::array<std::array<int, 9>, 9>;

constexpr int SudokuMaxPuzzles = 50;
constexpr const char* SudokuLevelsFile = "MiniGames/Mini_Sudoku/Levels.txt";

// The puzzles of the file's lines, at most 50. Characters past the ninth of a row are ignored;
// a last puzzle with fewer than nine rows is dropped with a warning.
std::vector<TSudokuGrid> ParseSudokuLevels(const std::vector<std::string>& lines);
// The file at url (markers expanded, through the path resolver); a missing file is reported
// and gives no puzzles.
std::vector<TSudokuGrid> LoadSudokuLevels(const std::string& url);
// Nine lines of nine characters, '0' for an empty cell.
std::vector<std::string> FormatSudokuGrid(const TSudokuGrid& grid);

// True when no digit repeats in a row, column or box (empty cells ignored).
bool SudokuGridConsistent(const TSudokuGrid& grid);
// The number of complete solutions of the grid, counting stops at limit. The first solution
// found is written to solution when given. -1 when the search gave up undecided (bounded steps).
int CountSudokuSolutions(const TSudokuGrid& grid, int limit, TSudokuGrid* solution = nullptr);
