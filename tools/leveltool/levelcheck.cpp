// levelcheck: prints the clues of level files and tells whether each is a valid level that
// line logic alone solves.
#include <cstdio>
#include <string>
#include <vector>

#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"
#include "tools/leveltool/LevelTool.h"

using namespace leveltool;

namespace {

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Checks one file; true when it is valid.
bool CheckFile(const std::string& path, const std::string& palette, bool quiet) {
  const TVarnelsLogicPtr logic = NewVarnelsLogic();
  // The palette beside the levels: <data folder>/MainGame/VarnelsData/RGBS.txt.
  const std::string rgbs = palette.empty() ? ParentFolder(ParentFolder(path)) + "/VarnelsData/RGBS.txt" : palette;
  logic->RGBS = LoadRGBSPalette(rgbs);
  logic->SetupData();
  std::vector<std::string> problems;
  const TVarnelsLevelPtr level = LoadVarnelsLevelFile(path, &problems);
  std::string verdict;
  if (!level) {
    for (const auto& p : problems) verdict += (verdict.empty() ? "" : "; ") + p;
  } else {
    if (!quiet) std::fputs(ClueLinesText(*level).c_str(), stdout);
    verdict = SolvabilityProblem(CluesOfLevel(*level));
    if (!InsidePlayArea(LevelExtent(*level))) {
      std::printf("warning: the grid and its clues reach outside the play area (%s)\n",
                  ExtentText(LevelExtent(*level)).c_str());
    }
  }
  if (quiet) std::printf("%s: ", path.c_str());
  if (verdict.empty()) {
    std::printf("valid\n");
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
  for (const std::string& f : files) {
    if (files.size() > 1 && !quiet) std::printf("== %s\n", f.c_str());
    invalid += CheckFile(f, palette, quiet) ? 0 : 1;
  }
  return invalid == 0 ? 0 : 1;
}
