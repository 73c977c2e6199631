// The key/value store: text form, round trip through a file, other games' groups kept, damaged
// files leaving the tree alone, paths and case.
#include "publisher/RCMFile.h"

#include "tests/publisher/PublisherFixture.h"

namespace {

class RCMFileTest : public PublisherTest {};

// Covers what a round trip could lose: a comma inside quotes, a list of two values, a negative
// fraction, and a group, Foreign, that holds nothing but a subgroup.
const char* const kShared =
    "NewsLetter {\n"
    "\tSubscribed = 0\n"
    "\tOtherGame {\n"
    "\t\tSeconds = 5\n"
    "\t\tNote = \"a, b\", \"c\"\n"
    "\t}\n"
    "\n"
    "}\n"
    "\n"
    "Foreign {\n"
    "\n"
    "\tDeep {\n"
    "\t\tLevel = -2.5\n"
    "\t}\n"
    "\n"
    "}\n"
    "\n";

TEST_F(RCMFileTest, WritesGroupsEntriesAndNumbersInItsTextForm) {
  auto file = CreateRCMFile();
  file->setFloat("NewsLetter::Subscribed", 0, 0);
  file->setFloat("NewsLetter::Game::Seconds", 42, 0);
  // Whole numbers are written without a decimal point, 0.5 with nine decimals.
  file->setFloat("NewsLetter::Game::Half", 0.5f, 0);
  file->setString("NewsLetter::Game::Names", "a", 0);
  file->setString("NewsLetter::Game::Names", "b", 1);
  file->setFloat("NewsLetter::Game::Sparse", 3, 2);  // values 0 and 1 stay empty
  // A path ending in :: sets an entry with an empty name, so its line starts with the equals sign.
  file->setString("Empty::Inner::", "", 0);
  file->setString("RootOnly", "x", 0);               // the root is not written
  EXPECT_EQ(file->ToString(),
            "NewsLetter {\n"
            "\tSubscribed = 0\n"
            "\tGame {\n"
            "\t\tSeconds = 42\n"
            "\t\tHalf = 0.500000000\n"
            "\t\tNames = \"a\", \"b\"\n"
            "\t\tSparse = 0, 0, 3\n"
            "\t}\n\n"
            "}\n\n"
            "Empty {\n"
            "\n"
            "\tInner {\n"
            "\t\t = \"\"\n"
            "\t}\n\n"
            "}\n\n");
  auto rootOnly = CreateRCMFile();
  rootOnly->setString("Key", "v", 0);
  EXPECT_EQ(rootOnly->ToString(), "");
}

TEST_F(RCMFileTest, RoundTripKeepsEveryGroupOfOtherGames) {
  Write("Newsletter.dat", kShared);
  auto file = LoadRCMFile("Newsletter.dat");
  EXPECT_EQ(file->_grupa->_id, "MAINGROUP");
  // Group and entry names are found whatever their case, and the comma inside the quotes does not
  // split the value.
  EXPECT_EQ(file->getString("newsletter::othergame::NOTE", 0), "a, b");
  EXPECT_EQ(file->getString("NewsLetter::OtherGame::Note", 1), "c");
  EXPECT_FLOAT_EQ(file->getFloat("Foreign::Deep::Level", 0), -2.5f);
  // Adds a group beside OtherGame, while the next line overwrites an entry that is already there;
  // neither may disturb the rest.
  file->setFloat("NewsLetter::ThisGame::Minutes", 12, 0);
  file->setFloat("NewsLetter::Subscribed", 1, 0);
  ASSERT_TRUE(file->save("Newsletter.dat"));

  auto again = LoadRCMFile("Newsletter.dat");
  EXPECT_FLOAT_EQ(again->getFloat("NewsLetter::Subscribed", 0), 1);
  EXPECT_FLOAT_EQ(again->getFloat("NewsLetter::OtherGame::Seconds", 0), 5);
  EXPECT_EQ(again->getString("NewsLetter::OtherGame::Note", 0), "a, b");
  EXPECT_FLOAT_EQ(again->getFloat("Foreign::Deep::Level", 0), -2.5f);
  EXPECT_FLOAT_EQ(again->getFloat("NewsLetter::ThisGame::Minutes", 0), 12);
  // A second round trip changes nothing.
  EXPECT_EQ(again->ToString(), file->ToString());
}

TEST_F(RCMFileTest, LastBraceWithoutLineFeedReadsTheSame) {
  auto a = CreateRCMFile(), b = CreateRCMFile();
  // The end of the text must close the last line just as a line feed does, otherwise group G would
  // count as open and the load would fail.
  ASSERT_TRUE(a->LoadFromText("G {\n\tK = 7\n\tH {\n\t\tS = \"x\"\n\t}\n}"));
  ASSERT_TRUE(b->LoadFromText("G {\n\tK = 7\n\tH {\n\t\tS = \"x\"\n\t}\n}\n"));
  EXPECT_EQ(a->ToString(), b->ToString());
  EXPECT_EQ(a->getString("g::h::s", 0), "x");
}

TEST_F(RCMFileTest, DamagedTextsLeaveTheTreeAsItWas) {
  std::string deep;
  // The loop runs kMaxRCMDepth + 2 times and the second one writes as many closing braces, so the
  // nesting depth is the one thing wrong with this text.
  for (int i = 0; i <= kMaxRCMDepth + 1; ++i) deep += "g {\n";
  deep += "k = 1\n";
  for (int i = 0; i <= kMaxRCMDepth + 1; ++i) deep += "}\n";
  const std::vector<std::string> damaged = {
      "G {\n\tK = 1\n",          // open group
      "G {\n\tK = 1\n}\n}\n",    // one brace too many
      "G {\n\tK = \"}\"\n",      // the quoted brace does not close the group
      deep,                      // nested beyond the bound
  };
  for (const std::string& text : damaged) {
    auto file = CreateRCMFile();
    // Set before the load so that a failed load can be seen to keep it: a damaged text must not
    // change the tree in part.
    file->setFloat("Kept::Value", 3, 0);
    EXPECT_FALSE(file->LoadFromText(text)) << text;
    EXPECT_FLOAT_EQ(file->getFloat("Kept::Value", 0), 3) << text;
  }
  auto file = CreateRCMFile();
  EXPECT_FALSE(file->Load("missing.dat"));
  EXPECT_FALSE(CanReadTextFile("missing.dat"));
  // A folder exists under this name, so existence alone does not make a path readable as text.
  plat::CreateFolders("folder.dat");
  EXPECT_FALSE(CanReadTextFile("folder.dat"));
}

TEST_F(RCMFileTest, MissingGroupsEntriesAndValuesReadAsEmptyAndCreateNothing) {
  auto file = CreateRCMFile();
  // S has no value at all; it reads as an empty string and is written back as a pair of quotes.
  ASSERT_TRUE(file->LoadFromText("G {\n\tK = 1, 2\n\tS =\n}\n"));
  EXPECT_EQ(file->getString("G::K", 2), "");
  EXPECT_EQ(file->getString("G::K", -1), "");
  EXPECT_EQ(file->getString("G::None", 0), "");
  EXPECT_EQ(file->getString("None::K", 0), "");
  EXPECT_FLOAT_EQ(file->getFloat("None::K", 0), 0);
  EXPECT_EQ(file->getString("G::S", 0), "");
  EXPECT_EQ(file->_grupa->_listaGrup.size(), 1u);
  // A bad index in a setter changes nothing.
  file->setString("G::K", "x", -1);
  // Valid indexes end at kMaxRCMValues - 1, so this is the first one beyond the bound.
  file->setString("G::K", "x", kMaxRCMValues);
  EXPECT_EQ(file->ToString(), "G {\n\tK = 1, 2\n\tS = \"\"\n}\n\n");
}

}  // namespace
