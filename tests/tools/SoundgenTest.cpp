// soundgen runs as a program on small recipe files: a good recipe gives its WAV, a bad one a
// message naming its line and a failing exit status (never a crash).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const std::string kSoundgen = std::string(TEST_BIN_DIR) + "/tools/soundgen/soundgen";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SoundgenTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("soundgen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Writes the recipes and runs soundgen on them; the exit status (-1 for a crash) and stderr.
  int Run(const std::string& recipes, std::string& err) {
    std::ofstream(dir / "Recipes.txt") << recipes;
    const fs::path errFile = dir / "stderr.txt";
    const std::string cmd = "'" + kSoundgen + "' '" + (dir / "Recipes.txt").string() + "' '" +
                            (dir / "out").string() + "' 2>'" + errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    err = ReadFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(SoundgenTest, RecipeBecomesAStereo16BitWavOfItsLength) {
  std::string err;
  ASSERT_EQ(Run("sound fx/ding 0.3\n  bell 0 A4 0.3 0.2\n", err), 0) << err;
  const std::string wav = ReadFile(dir / "out" / "fx" / "ding.wav");
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.size(), 44u + 13230u * 4u) << "0.3 s at 44100 frames a second, 4 bytes a frame";
}

TEST_F(SoundgenTest, UnreadableNumbersAndPitchesFailWithTheirLine) {
  const struct {
    const char* recipe;
    const char* message;
  } cases[] = {
      // A pitch far above the rate, or one that reads as infinity, sounds nothing.
      {"sound a 0.5\n  pad 0 200000 0.2 0.4\n", "line 1 (a): renders silence"},
      {"sound b 0.3\n  soft 0 1e400 0.3 0.2\n", "line 1 (b): renders silence"},
      {"sound c nan\n  bell 0 A4\n", "line 1 (c): a sound needs a length"},
      // Options that are no finite numbers read as 0 and fail their range check.
      {"music d tempo=nan\n", "line 1 (d): bad tempo"},
      {"music e bars=inf\n", "line 1 (e): bad tempo"},
      {"music f bars=100000000\n", "line 1 (f): a music may last at most 600 seconds"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.recipe);
    std::string err;
    EXPECT_EQ(Run(k.recipe, err), 1);
    EXPECT_NE(err.find(k.message), std::string::npos) << err;
  }
}

TEST_F(SoundgenTest, LongEventsStopAtTheSoundsEnd) {
  // Each event would last days; only the part inside the sound (or two loops of it) is made.
  // `timeout` turns a run that would take hours into a failure instead of a stuck test.
  const struct {
    const char* recipe;
    const char* file;
    size_t frames;
  } cases[] = {
      {"sound a 0.3\n  soft 0 A4 0.3 1e6\n", "a.wav", 13230},
      {"sound b 0.3\n  noise 0.1 1e6 0.2\n", "b.wav", 13230},
      {"sound c 0.3\n  pad 0 A3 0.2 1e6 0.3 1e6\n  pluck 0 A3 0.3 1e6\n", "c.wav", 13230},
      {"sound d 0.3 loop=1\n  buzz 0 A3 0.2 1e6\n  thud 0 A2 0.4 1e6\n", "d.wav", 13230},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.recipe);
    std::string err;
    std::ofstream(dir / "Recipes.txt") << k.recipe;
    const std::string cmd = "timeout 30 '" + kSoundgen + "' '" + (dir / "Recipes.txt").string() + "' '" +
                            (dir / "out").string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fs::file_size(dir / "out" / k.file), 44u + k.frames * 4u);
  }
  std::string err;
  EXPECT_EQ(Run("sound e 0.3\n  soft -1e6 A4 0.3 2e6\n", err), 1);
  EXPECT_NE(err.find("line 1 (e): an event may not start before its sound"), std::string::npos) << err;
}

}  // namespace
