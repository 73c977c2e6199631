// levelmake and levelcheck run as programs on small picture sources and level files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Puts the two programs through the shell and judges them from outside, by exit status, stdout,
// stderr and the files they leave. Each test quotes its arguments with Q and passes the command
// line to Run, which fills a TRun. Everything written goes below dir, a scratch folder that SetUp
// empties and TearDown removes, so the fixture folder is only read. ReadFile and Ints turn the
// written files back into text and numbers for the comparisons.
const std::string kFixtures = std::string(TEST_FIXTURES) + "/levels";
const std::string kPalette = kFixtures + "/RGBS.txt";
const std::string kLevelMake = std::string(TEST_BIN_DIR) + "/tools/leveltool/levelmake";
const std::string kLevelCheck = std::string(TEST_BIN_DIR) + "/tools/leveltool/levelcheck";

struct TRun {
  // Stays -1 when the command could not be started or did not exit normally, a value no real exit
  // status (0 to 255) can take.
  int Status = -1;
  std::string Out, Err;
};

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// text search or size check in the test.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class LevelToolTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture that run at the same time
    // don't delete each other's files.
    dir = fs::path(::testing::TempDir()) /
          ("leveltool_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left, since TearDown did not get to it then.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a command line (arguments quoted by the caller) and collects its output.
  TRun Run(const std::string& args) {
    const fs::path err = dir / "stderr.txt";
    TRun run;
    // popen hands back a single stream, so stderr is sent to a file. The redirection is appended
    // to args and therefore applies to the last command in it.
    FILE* p = popen((args + " 2>'" + err.string() + "'").c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.Out.append(buf, n);
    // pclose waits for the command to end. Only after that is stderr.txt complete, so it has to
    // come before ReadFile.
    const int status = pclose(p);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = ReadFile(err);
    return run;
  }

  // Single quotes keep the shell from splitting or expanding a path. The text itself must not
  // contain a single quote, which would end the quoting early.
  static std::string Q(const std::string& s) { return "'" + s + "'"; }
};

// Reads 32-bit integers with the lowest byte first, whatever the byte order of the machine; one to
// three bytes left at the end are dropped. Bytes 3 0 0 0 give 3, and four bytes of 255 give -1.
std::vector<int32_t> Ints(const std::string& bytes) {
  std::vector<int32_t> v;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    uint32_t u = 0;
    // Without the cast to unsigned char a byte of 128 or more could be widened as a negative
    // number and set all the higher bits.
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
    v.push_back(static_cast<int32_t>(u));
  }
  return v;
}

TEST_F(LevelToolTest, MakesLevelsAndDiaryPicturesThatCheckAsValid) {
  const fs::path out = dir / "DataFolder";
  // A stale level of a picture that no longer exists is removed.
  fs::create_directories(out / "MainGame/Levels");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before levelmake starts.
  std::ofstream(out / "MainGame/Levels/Level-9-9.vl") << "old";
  const TRun make = Run(Q(kLevelMake) + " --palette " + Q(kPalette) + " --out " + Q(out.string()) + " " +
                        Q(kFixtures + "/good"));
  ASSERT_EQ(make.Status, 0) << make.Err;
  // A file that is no level source is named on stderr, yet the status above is still 0: it is a
  // notice and not a failure.
  EXPECT_NE(make.Err.find("notes.txt is not a level source"), std::string::npos) << make.Err;
  EXPECT_EQ(make.Out,
            "levelmake: 1 campaign levels, 1 tutorial levels; LevelPics.dat holds 1 pictures and 119 empty records\n");
  EXPECT_FALSE(fs::exists(out / "MainGame/Levels/Level-9-9.vl"));
  EXPECT_FALSE(fs::exists(out / "MainGame/Levels/Level-1-1.vl"));

  // The tutorial level keeps its fixed layout; the campaign level gets the largest tiles.
  const std::string tutorial = ReadFile(out / "MainGame/Levels/Tutorial-Level-1.vl");
  EXPECT_NE(tutorial.find("\tPosition = 714, 384\n"), std::string::npos) << tutorial;
  EXPECT_NE(tutorial.find("\tSize = 6\n\tNumberSize = 5\n"), std::string::npos) << tutorial;
  EXPECT_NE(tutorial.find("\tRow0 = \"2 2 2\"\n"), std::string::npos) << tutorial;
  const std::string level = ReadFile(out / "MainGame/Levels/Level-1-2.vl");
  EXPECT_NE(level.find("\tColors = \"1 3 \"\n\tSize = 6\n"), std::string::npos) << level;
  EXPECT_NE(level.find("\tMistakes = 0, 5\n"), std::string::npos) << level;
  EXPECT_NE(level.find("\tHints = 3\n"), std::string::npos) << level;
  EXPECT_NE(level.find("\tRow1 = \"1 3 0\"\n"), std::string::npos) << level;

  const std::vector<int32_t> pics = Ints(ReadFile(out / "Diary/LevelPics.dat"));
  // 119 empty records take three numbers each, and the one picture takes its two dimensions plus 3
  // x 3 cells: 357 + 2 + 9 = 368.
  ASSERT_EQ(pics.size(), 119u * 3 + 2 + 9);
  // Level 1-2 is the second record. The first is empty, a 1 x 1 picture holding 0; then come 3, 3
  // and the rows 1 1 0, 1 3 0 and 0 3 3.
  EXPECT_EQ(std::vector<int32_t>(pics.begin(), pics.begin() + 14),
            (std::vector<int32_t>{1, 1, 0, 3, 3, 1, 1, 0, 1, 3, 0, 0, 3, 3}));
  EXPECT_EQ(std::vector<int32_t>(pics.end() - 3, pics.end()), (std::vector<int32_t>{1, 1, 0}));

  const TRun check = Run(Q(kLevelCheck) + " --palette " + Q(kPalette) + " " + Q((out / "MainGame/Levels/Level-1-2.vl").string()));
  EXPECT_EQ(check.Status, 0) << check.Err;
  // In the first pass the rows settle only the middle cells of the top and bottom row, as a run of
  // 2 in 3 cells must cover the middle. The columns then settle the whole first and second column
  // and the top right cell, 7 in all. The second pass fixes the last two. The score is 3 x 1.25 x
  // (0.25 + 2/9) x 1.414, about 2.5.
  EXPECT_EQ(check.Out,
            "L0 C0: 2\nL0 C1: 1\nL0 C2: 0\nL0 R0: 2\nL0 R1: 1\nL0 R2: 0\n"
            "L1 C0: 0\nL1 C1: 2\nL1 C2: 1\nL1 R0: 0\nL1 R1: 1\nL1 R2: 2\n"
            "valid; first pass fixes 7 of 9 cells (78%), 2 passes, 2 colours, score 2.5\n");
  const TRun all = Run(Q(kLevelCheck) + " -q --palette " + Q(kPalette) + " " + Q((out / "MainGame/Levels").string()));
  EXPECT_EQ(all.Status, 0) << all.Out;
  // Three cells, one colour and a full first pass give 1.732 x 0.25, shown as 0.4. The correlation
  // checked further down is 0.000 because the tutorial does not count as a stage, which leaves
  // just one.
  EXPECT_NE(all.Out.find("Tutorial-Level-1.vl: valid; first pass fixes 3 of 3 cells (100%), 1 pass, 1 colour, score 0.4\n"), std::string::npos)
      << all.Out;
  // A folder ends with the per-stage table.
  EXPECT_NE(all.Out.find("\n  tut       1       3     3        1     100% (100%)     1.0         0.4     0.4   0.4\n"
                         "    1       1       9     9        2      78% ( 78%)     2.0         2.5     2.5   2.5\n"
                         "rank correlation of the stage medians with the stage: 0.000\n"),
            std::string::npos)
      << all.Out;
  // A file given by itself gets no table.
  EXPECT_EQ(check.Out.find("rank correlation"), std::string::npos);
}

TEST_F(LevelToolTest, RejectsPicturesThatNeedAGuessOrDoNotFit) {
  const fs::path out = dir / "DataFolder";
  // With one cell of the same colour in each row and column of a 2 x 2 grid, both diagonals fit
  // the clues, so no cell can be settled.
  const TRun make = Run(Q(kLevelMake) + " --palette " + Q(kPalette) + " --out " + Q(out.string()) + " " +
                        Q(kFixtures + "/unsolvable"));
  EXPECT_EQ(make.Status, 1);
  EXPECT_NE(make.Err.find("level-1.txt: not solvable by line logic alone; 4 undecided cells (row,column): "
                          "(0,0) (0,1) (1,0) (1,1)"),
            std::string::npos)
      << make.Err;
  EXPECT_FALSE(fs::exists(out / "Diary/LevelPics.dat"));
  EXPECT_FALSE(fs::exists(out / "MainGame/Levels/Level-1-1.vl"));

  const TRun offscreen =
      Run(Q(kLevelMake) + " --check --palette " + Q(kPalette) + " " + Q(kFixtures + "/offscreen"));
  EXPECT_EQ(offscreen.Status, 1);
  EXPECT_NE(offscreen.Err.find("do not fit the play area at the given position"), std::string::npos)
      << offscreen.Err;

  const TRun one = Run(Q(kLevelMake) + " --check --palette " + Q(kPalette) + " " +
                       Q(kFixtures + "/good/stage-01/level-2.txt"));
  EXPECT_EQ(one.Status, 0) << one.Err;
  // Without a palette and sources the command line itself is wrong, which gives status 2 and not
  // the 1 of a bad picture.
  EXPECT_EQ(Run(Q(kLevelMake) + " --out " + Q(out.string())).Status, 2);
}

TEST_F(LevelToolTest, CheckPrintsWhyALevelIsInvalid) {
  const TRun unsolvable = Run(Q(kLevelCheck) + " --palette " + Q(kPalette) + " " + Q(kFixtures + "/unsolvable.vl"));
  EXPECT_EQ(unsolvable.Status, 1);
  // The reason goes to stdout after the clues. The cases below compare the whole output too, so
  // they also show that no clues are printed ahead of their reasons.
  EXPECT_EQ(unsolvable.Out,
            "L0 C0: 1\nL0 C1: 1\nL0 R0: 1\nL0 R1: 1\n"
            "invalid: not solvable by line logic alone; 4 undecided cells (row,column): (0,0) (0,1) (1,0) (1,1)\n");
  const TRun shortRow = Run(Q(kLevelCheck) + " --palette " + Q(kPalette) + " " + Q(kFixtures + "/short-row.vl"));
  EXPECT_EQ(shortRow.Status, 1);
  EXPECT_EQ(shortRow.Out, "invalid: Row1 has 1 cells, not 2\n");
  const TRun missing = Run(Q(kLevelCheck) + " --palette " + Q(kPalette) + " " + Q((dir / "none.vl").string()));
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Out, "invalid: file not found\n");
  const TRun noPalette = Run(Q(kLevelCheck) + " " + Q(kFixtures + "/unsolvable.vl"));
  EXPECT_EQ(noPalette.Status, 1);
  EXPECT_EQ(noPalette.Out, "invalid: no puzzle palette is loaded\n");
}

TEST_F(LevelToolTest, CheckWarnsAboutPositionsOfAnySize) {
  // Each axis is pushed out alone in both directions, then both together. 2147483647 is the
  // largest 32-bit int and 3e9 is already beyond it; converting such a float to int is undefined
  // in C++.
  const std::string positions[] = {"1e30, 400", "-1e30, 400", "700, 3e9", "700, -3e9", "2147483647, 2147483647",
                                    "3.4e38, -3.4e38"};
  for (const std::string& position : positions) {
    SCOPED_TRACE(position);
    const fs::path file = dir / "far.vl";
    // A full 2 x 2 picture in one colour is solved by line logic at once, which leaves the
    // position as the only thing to complain about. The same file is overwritten in each round.
    std::ofstream(file) << "Data{\n\tColors = \"1 \"\n\tDims = 2, 2\n\tMistakes = 0, 5\n\tSize = 6\n\tPosition = "
                        << position << "\n}\nRows{\n\tRow0 = \"1 1\"\n\tRow1 = \"1 1\"\n}\n";
    const TRun r = Run(Q(kLevelCheck) + " -q --palette " + Q(kPalette) + " " + Q(file.string()));
    // A position outside the play area is a warning only: the status stays 0 and the level still
    // counts as valid.
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("warning: the grid and its clues reach outside the play area"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(": valid"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Err, "");
  }
}

} // namespace
