// levelcheck: prints the clues of level files, tells whether each is a valid level that line
// logic alone solves and how hard it is to think through, with a per-stage table for a folder.
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/LevelTool.h"

using namespace leveltool;

namespace {

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Stage and level of a shipped level file name: "Level-S-L.vl", or stage 0 for
// "Tutorial-Level-N.vl"; none for any other name.
std::optional<TDifficultyRow> PlaceOfFile(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  static const std::regex campaign("Level-([0-9]{1,2})-([0-9]{1,2})\\.vl");
  static const std::regex tutorial("Tutorial-Level-([0-9]{1,2})\\.vl");
  std::smatch m;
  TDifficultyRow row;
  if (std::regex_match(name, m, campaign)) {
    row.Stage = std::stoi(m[1]);
    row.Level = std::stoi(m[2]);
  } else if (std::regex_match(name, m, tutorial)) {
    row.Level = std::stoi(m[1]);
  } else {
    return std::nullopt;
  }
  return row;
}

std::string DifficultyText(const TDifficulty& d) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "first pass fixes %d of %d cells (%.0f%%), %d pass%s, %d colour%s, score %.1f",
                d.FirstPassFixed, d.Cells, 100.0 * d.FirstPassShare(), d.Passes, d.Passes == 1 ? "" : "es",
                d.Colours, d.Colours == 1 ? "" : "s", d.Score);
  return buf;
}

// Checks one file; true when it is valid. The difficulty of a valid campaign or tutorial level
// goes to `table`.
bool CheckFile(const std::string& path, const std::string& palette, bool quiet, std::vector<TDifficultyRow>& table) {
  const TVarnelsLogicPtr logic = NewVarnelsLogic();
  // The palette beside the levels: <data folder>/MainGame/VarnelsData/RGBS.txt.
  const std::string rgbs = palette.empty() ? ParentFolder(ParentFolder(path)) + "/VarnelsData/RGBS.txt" : palette;
  logic->RGBS = LoadRGBSPalette(rgbs);
  logic->SetupData();
  std::vector<std::string> problems;
  const TVarnelsLevelPtr level = LoadVarnelsLevelFile(path, &problems);
  std::string verdict, difficulty;
  if (!level) {
    for (const auto& p : problems) verdict += (verdict.empty() ? "" : "; ") + p;
  } else {
    if (!quiet) std::fputs(ClueLinesText(*level).c_str(), stdout);
    const TVarnelsClues clues = CluesOfLevel(*level);
    verdict = SolvabilityProblem(clues);
    if (verdict.empty()) {
      const TDifficulty d = MeasureDifficulty(clues);
      difficulty = DifficultyText(d);
      if (std::optional<TDifficultyRow> row = PlaceOfFile(path)) {
        row->Measure = d;
        table.push_back(*row);
      }
    }
    if (!InsidePlayArea(LevelExtent(*level))) {
      std::printf("warning: the grid and its clues reach outside the play area (%s)\n",
                  ExtentText(LevelExtent(*level)).c_str());
    }
  }
  if (quiet) std::printf("%s: ", path.c_str());
  if (verdict.empty()) {
    std::printf("valid; %s\n", difficulty.c_str());
  } else {
    std::printf("invalid: %s\n", verdict.c_str());
  }
  return verdict.empty();
}

} // namespace

int main(int argc, char** argv) {
  std::string palette;
  bool quiet = false;
  std::vector<std::string> files;
  bool folder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--palette" && i + 1 < argc) {
      palette = argv[++i];
    } else if (a == "-q" || a == "--quiet") {
      quiet = true;
    } else if (!a.empty() && a[0] == '-') {
      files.clear();
      break;
    } else if (plat::FolderExists(a)) {
      folder = true;
      for (const std::string& name : plat::ListFolder(a)) {
        if (name.size() > 3 && name.substr(name.size() - 3) == ".vl") files.push_back(a + "/" + name);
      }
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: levelcheck [-q] [--palette RGBS.txt] FILE.vl|FOLDER ...\n");
    return 2;
  }
  int invalid = 0;
  std::vector<TDifficultyRow> table;
  for (const std::string& f : files) {
    if (files.size() > 1 && !quiet) std::printf("== %s\n", f.c_str());
    invalid += CheckFile(f, palette, quiet, table) ? 0 : 1;
  }
  if (folder && !table.empty()) std::fputs(DifficultyTable(table).c_str(), stdout);
  return invalid == 0 ? 0 : 1;
}
