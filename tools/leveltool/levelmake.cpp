// levelmake: builds the shipped levels and the diary's pictures from the picture sources, and
// checks every level it writes.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/VarnelsAccess.h"
#include "platform/Files.h"
#include "tools/leveltool/LevelTool.h"

using namespace leveltool;

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: levelmake --palette RGBS.txt --out DATAFOLDER LEVELS_FOLDER\n"
               "       levelmake --check --palette RGBS.txt LEVELS_FOLDER | PICTURE.txt ...\n"
               "LEVELS_FOLDER holds stage-SS/level-L.txt and tutorial/level-N.txt.\n");
}

// Filled in two steps: FindSources sets the path, place and output name, then Prepare adds the
// picture and its layout. WriteAndCheck needs both steps done.
struct TSource {
  std::string Path;
  int Stage = 0;  // 0 for the tutorial
  int Level = 0;
  std::string OutName;  // relative to the data folder
  TVarnelsPicture Picture;
  TLayout Layout;
};

// For the stage folders, which are padded: 3 gives "03", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The picture sources of a levels folder, in level order; unexpected files are reported.
std::vector<TSource> FindSources(const std::string& folder) {
  std::vector<TSource> sources;
  // Paths are built from the expected names and not taken from a folder listing, which fixes the
  // order: stages first, then the tutorial. A missing file is skipped silently, so a partly filled
  // folder is accepted.
  for (int s = 1; s <= kStages; ++s) {
    const std::string dir = folder + "/stage-" + TwoDigits(s);
    for (int l = 1; l <= kLevelsPerStage; ++l) {
      const std::string path = dir + "/level-" + std::to_string(l) + ".txt";
      if (plat::FileExists(path)) sources.push_back({path, s, l, LevelFileName(s, l), {}, {}});
    }
  }
  for (int n = 1; n <= kTutorialLevels; ++n) {
    const std::string path = folder + "/tutorial/level-" + std::to_string(n) + ".txt";
    if (plat::FileExists(path)) sources.push_back({path, 0, n, TutorialFileName(n), {}, {}});
  }
  // This second pass only warns about names the loops above did not look for; it never changes the
  // list of sources.
  for (const std::string& name : plat::ListFolder(folder)) {
    if (!plat::FolderExists(folder + "/" + name)) {
      // Markdown notes beside the stage folders are passed over without a warning.
      if (name.size() < 3 || name.substr(name.size() - 3) != ".md") {
        std::fprintf(stderr, "levelmake: warning: %s/%s is not a level source; ignored\n", folder.c_str(),
                     name.c_str());
      }
      continue;
    }
    bool known = name == "tutorial";
    for (int s = 1; s <= kStages; ++s) known = known || name == "stage-" + TwoDigits(s);
    if (!known) {
      std::fprintf(stderr, "levelmake: warning: %s/%s is not a stage or tutorial folder; ignored\n",
                   folder.c_str(), name.c_str());
      // The contents of an unknown folder are not listed, so it gives one warning however many
      // files it holds.
      continue;
    }
    // The limit depends on the folder: level-5.txt is expected in a stage (6 levels) but reported
    // in the tutorial (4 levels).
    const int count = name == "tutorial" ? kTutorialLevels : kLevelsPerStage;
    for (const std::string& file : plat::ListFolder(folder + "/" + name)) {
      bool expected = false;
      for (int l = 1; l <= count; ++l) expected = expected || file == "level-" + std::to_string(l) + ".txt";
      if (!expected) {
        std::fprintf(stderr, "levelmake: warning: %s/%s/%s is not a level source; ignored\n", folder.c_str(),
                     name.c_str(), file.c_str());
      }
    }
  }
  return sources;
}

// Parses, solves and lays out one source. False with the problems printed.
bool Prepare(TSource& src, int paletteCount) {
  std::string text;
  if (!plat::LoadText(src.Path, text)) {
    std::fprintf(stderr, "%s: cannot be read\n", src.Path.c_str());
    return false;
  }
  std::vector<std::string> errors;
  // The steps below need a parsed picture, so parse errors end the work on this source once all of
  // them are printed.
  if (!ParseVarnelsPicture(text, paletteCount, src.Picture, errors)) {
    for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", src.Path.c_str(), e.c_str());
    return false;
  }
  const TVarnelsClues clues = BuildVarnelsClues(src.Picture.Grid, src.Picture.Layers());
  // A solvability problem does not stop the layout test, so one run reports both kinds of problem.
  bool ok = true;
  const std::string problem = SolvabilityProblem(clues);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", src.Path.c_str(), problem.c_str());
    ok = false;
  }
  std::string error;
  if (!ChooseLayout(src.Picture, clues, src.Layout, error)) {
    std::fprintf(stderr, "%s: %s\n", src.Path.c_str(), error.c_str());
    ok = false;
  }
  return ok;
}

// Writes one level file and checks it back through the level loader.
bool WriteAndCheck(const TSource& src, const std::string& dataFolder) {
  // The target folder must exist already; main creates it before the first call.
  const std::string path = dataFolder + "/" + src.OutName;
  const TBlockFilePtr root = ShippedLevelFile(src.Picture, src.Layout, path);
  if (!SaveBlockFile(root, 0)) {
    std::fprintf(stderr, "%s: cannot write %s\n", src.Path.c_str(), path.c_str());
    return false;
  }
  std::vector<std::string> problems;
  const TVarnelsLevelPtr level = LoadVarnelsLevelFile(path, &problems);
  std::string failure;
  if (!level) {
    // The loader's first problem is enough for the message; the fixed text covers a loader that
    // fails without giving one.
    failure = problems.empty() ? "does not load" : problems[0];
  } else {
    // Clues rebuilt from the source picture are compared with those read back from the file, so a
    // difference brought in by saving or loading shows up even when the written level is itself
    // solvable.
    const TVarnelsClues written = CluesOfLevel(*level);
    const TVarnelsClues expected = BuildVarnelsClues(src.Picture.Grid, src.Picture.Layers());
    if (written.RowRuns != expected.RowRuns || written.ColRuns != expected.ColRuns) {
      failure = "its clues differ from the picture's";
    } else if (const std::string p = SolvabilityProblem(written); !p.empty()) {
      failure = p;
    } else if (!InsidePlayArea(LevelExtent(*level))) {
      failure = "reaches outside the play area (" + ExtentText(LevelExtent(*level)) + ")";
    }
  }
  if (failure.empty()) return true;
  std::fprintf(stderr, "%s: written level %s %s\n", src.Path.c_str(), path.c_str(), failure.c_str());
  // A level that fails its check is not left among the shipped files.
  plat::DeleteFile(path);
  return false;
}

// Removes level files of pictures that no longer exist.
void RemoveStaleLevels(const std::string& levelsFolder, const std::vector<TSource>& sources) {
  // Files of current sources stay and are overwritten later by WriteAndCheck.
  for (const std::string& name : plat::ListFolder(levelsFolder)) {
    if (name.size() < 3 || name.substr(name.size() - 3) != ".vl") continue;
    // Level files with other name prefixes are left alone.
    if (name.rfind("Level-", 0) != 0 && name.rfind("Tutorial-Level-", 0) != 0) continue;
    bool current = false;
    // OutName is relative to the data folder while the listing gives bare names, hence the added
    // folder. It must match the one used by LevelFileName and TutorialFileName, or current levels
    // would be deleted as stale.
    for (const auto& src : sources) current = current || src.OutName == "MainGame/Levels/" + name;
    if (!current) plat::DeleteFile(levelsFolder + "/" + name);
  }
}

} // namespace

int main(int argc, char** argv) {
  bool checkOnly = false;
  std::string palettePath, outFolder;
  std::vector<std::string> inputs;
  // An option that lacks its value, such as a final "--out", falls through to the branch for
  // unknown options and prints the usage.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") {
      checkOnly = true;
    } else if (a == "--palette" && i + 1 < argc) {
      palettePath = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      outFolder = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      Usage();
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  // Writing takes exactly one levels folder, while --check accepts several folders and pictures.
  // Exit code 2 means wrong usage, 1 a failed run.
  if (palettePath.empty() || inputs.empty() || (!checkOnly && (outFolder.empty() || inputs.size() != 1))) {
    Usage();
    return 2;
  }
  const TVarnelsLogicPtr logic = NewVarnelsLogic();
  // The palette is set before SetupData, and its size is the colour count that Prepare hands to
  // the parser.
  logic->RGBS = LoadRGBSPalette(palettePath);
  logic->SetupData();
  if (logic->RGBS.empty()) {
    std::fprintf(stderr, "levelmake: no colours in the palette %s\n", palettePath.c_str());
    return 1;
  }
  const int paletteCount = static_cast<int>(logic->RGBS.size());

  std::vector<TSource> sources;
  for (const std::string& in : inputs) {
    if (plat::FolderExists(in)) {
      for (auto& s : FindSources(in)) sources.push_back(std::move(s));
    } else if (checkOnly && plat::FileExists(in)) {
      // A single picture has no place in the game, so its stage and level are 0 and its output
      // name is empty. That is enough because check mode returns before anything is written.
      sources.push_back({in, 0, 0, "", {}, {}});
    } else {
      std::fprintf(stderr, "levelmake: %s is no levels folder%s\n", in.c_str(), checkOnly ? " or picture" : "");
      return 1;
    }
  }
  int failed = 0;
  // All sources are prepared before the data folder is touched, so one rejected picture stops the
  // run while the old levels are still in place.
  for (auto& src : sources) failed += Prepare(src, paletteCount) ? 0 : 1;
  if (failed > 0) {
    std::fprintf(stderr, "levelmake: %d of %zu pictures rejected\n", failed, sources.size());
    return 1;
  }
  if (checkOnly) {
    std::printf("levelmake: %zu pictures are valid, fit the play area and are solvable by line logic\n",
                sources.size());
    return 0;
  }

  const std::string levelsFolder = outFolder + "/MainGame/Levels";
  if (!plat::CreateFolders(levelsFolder) || !plat::CreateFolders(outFolder + "/Diary")) {
    std::fprintf(stderr, "levelmake: cannot create the folders under %s\n", outFolder.c_str());
    return 1;
  }
  RemoveStaleLevels(levelsFolder, sources);
  // One slot for each campaign level, 20 x 6 = 120. Slots that stay empty become the empty records
  // of LevelPics.dat.
  std::vector<std::optional<TVarnelsPicture>> campaign(kStages * kLevelsPerStage);
  int levels = 0, tutorial = 0;
  for (const auto& src : sources) {
    // A failure is counted and the loop goes on, so the remaining levels are still written and
    // checked.
    if (!WriteAndCheck(src, outFolder)) {
      ++failed;
      continue;
    }
    if (src.Stage > 0) {
      // Stage and level count from 1: stage 3, level 2 goes to slot 2 * 6 + 2 - 1 = 13.
      campaign[static_cast<size_t>((src.Stage - 1) * kLevelsPerStage + src.Level - 1)] = src.Picture;
      ++levels;
    } else {
      ++tutorial;
    }
  }
  // After a failed level the picture file is not written, though the levels that passed remain.
  // WriteAndCheck has already printed the reason.
  if (failed > 0) return 1;
  const std::string pics = outFolder + "/Diary/LevelPics.dat";
  if (!plat::SaveBytesAtomic(pics, LevelPicsBytes(campaign))) {
    std::fprintf(stderr, "levelmake: cannot write %s\n", pics.c_str());
    return 1;
  }
  std::printf("levelmake: %d campaign levels, %d tutorial levels; LevelPics.dat holds %d pictures and %d empty records\n",
              levels, tutorial, levels, kStages * kLevelsPerStage - levels);
  return 0;
}
