// Profile files: the full round trip, name keys and level records, damaged and short data,
// a file cut at every byte with and without its ".bak", the level in progress and the index.
#include <algorithm>

#include "game/flow/UserFiles.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

// Round trips of a player profile through its files on disk. Filled builds a profile, Save or
// SaveProfiles writes it, Loaded or LoadProfiles reads it back into new objects, and ExpectSame
// compares the two. The damage tests put their own bytes over a profile, level or index file
// before the load, then look at the result and at the ".damaged" copy left beside the file. The
// award list is shared state filled in SetUp, and both the saved and the loaded profile refer to
// it. Tests that call SaveProfiles and then load again use ResetProfilesForTests in between, so
// the answer comes from disk and not from memory.
class ProfileFileTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // Ids 1 to 4, so AwardsList[k] has the id k + 1. Filled picks awards by index, while the
    // damaged-data cases name them by id and rely on 77 being unknown.
    for (int id = 1; id <= 4; ++id) {
      auto a = std::make_shared<TAward>();
      a->id = id;
      AwardsList.push_back(a);
    }
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    plat::LoadBytes(path, bytes);
    return bytes;
  }
  // A profile with every field away from its default.
  TProfilePtr Filled(const std::string& name, int gold) {
    auto p = std::make_shared<TProfile>();
    p->Name = name;
    p->Gold = gold;
    p->Mode = 1;
    // A negative coordinate shows that the sign survives the text form.
    p->MapX = -120;
    p->MapY = 345;
    p->Level = 2;
    p->Stage = 3;
    p->CurrChar = 7;
    // Differs from the 1 that a loaded profile shows, which proves that the value in the file is
    // not taken over.
    p->TutorialState = 3;
    p->isSpecialTipShowed = p->isMapShowEffectShowed = p->isDrawDotsInsteadOfColors = p->isColorOnceChanged = 1;
    // Each of the four arrays gets its own pattern, so two entries swapped in the file would show:
    // for k = 0 to 3 they hold 0101, 1010, 1001 and 0000.
    for (int k = 0; k < MiniGamesCount; ++k) {
      p->MiniGamesUnlocked[k] = k % 2;
      p->MiniGamesUnlockAnimShowed[k] = (k + 1) % 2;
      p->MiniGamesQuestion[k] = k % 3 == 0;
      p->MiniGamesTutorialQuestion[k] = k > 4;
    }
    // 1, 11, 21 and so on: no two slots are equal, so a shift by one place is noticed.
    for (int k = 0; k < ProfileStatsCount; ++k) p->Stats[k] = 10 * k + 1;
    for (int level = 1; level <= 6; ++level) {
      // Asking for a record that does not exist yet adds it, so the loop leaves six records. Level
      // 4 gets 0 stars, and level 6 is unlocked but not played.
      auto r = p->GetLevelData(level, 1, 1);
      r->Stars = level % 4;
      r->Cash = 100 * level;
      r->Mistakes = level - 1;
      r->Played = level < 6 ? 1 : 0;
      r->unlocked = 1;
    }
    // Id 3 before id 1: the order is part of what must survive, not just the set of awards.
    p->Awards = {AwardsList[2], AwardsList[0]};
    p->AwaitingAwards = {AwardsList[3]};
    p->Screen = MapScreen;
    return p;
  }
  // TutorialState is not compared, because loading does not restore it. The award lists compare as
  // pointers, so they match when they hold the same objects of AwardsList in the same order.
  static void ExpectSame(const TProfile& a, const TProfile& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Gold, b.Gold);
    EXPECT_EQ(a.Mode, b.Mode);
    EXPECT_EQ(a.MapX, b.MapX);
    EXPECT_EQ(a.MapY, b.MapY);
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.Stage, b.Stage);
    EXPECT_EQ(a.CurrChar, b.CurrChar);
    EXPECT_EQ(a.TutorialLevel, b.TutorialLevel);
    EXPECT_EQ(a.isSpecialTipShowed, b.isSpecialTipShowed);
    EXPECT_EQ(a.isMapShowEffectShowed, b.isMapShowEffectShowed);
    EXPECT_EQ(a.isDrawDotsInsteadOfColors, b.isDrawDotsInsteadOfColors);
    EXPECT_EQ(a.isColorOnceChanged, b.isColorOnceChanged);
    EXPECT_EQ(a.MiniGamesUnlocked, b.MiniGamesUnlocked);
    EXPECT_EQ(a.MiniGamesUnlockAnimShowed, b.MiniGamesUnlockAnimShowed);
    EXPECT_EQ(a.MiniGamesQuestion, b.MiniGamesQuestion);
    EXPECT_EQ(a.MiniGamesTutorialQuestion, b.MiniGamesTutorialQuestion);
    EXPECT_EQ(a.Stats, b.Stats);
    EXPECT_EQ(a.Screen, b.Screen);
    EXPECT_EQ(a.Awards, b.Awards);
    EXPECT_EQ(a.AwaitingAwards, b.AwaitingAwards);
    // A fatal check, since the loop below indexes both lists by the size of the first.
    ASSERT_EQ(a.Levels.size(), b.Levels.size());
    for (size_t k = 0; k < a.Levels.size(); ++k) EXPECT_EQ(a.Levels[k]->ToString(), b.Levels[k]->ToString());
  }
  static TProfilePtr Loaded(const std::string& name) {
    auto p = std::make_shared<TProfile>();
    // The name must be set before Load, because the file's path is derived from it. The result of
    // Load is dropped here; callers look at isLoadFailed.
    p->Name = name;
    p->Load();
    return p;
  }
};

TEST_F(ProfileFileTest, EveryFieldAndTheLevelInProgressSurviveSaveAndLoad) {
  const TProfilePtr saved = Filled("ANNA", 1234);
  saved->CurrLevel = LoadVarnelsLevelFile(CampaignLevelUrl(3, 2));
  ASSERT_TRUE(saved->CurrLevel);
  // Progress made after loading the campaign level. A level merely read again from the campaign
  // would not have these two changes.
  saved->CurrLevel->Tile[0][0][0]->isUncovered = 1;
  saved->CurrLevel->Mistakes = 2;
  ASSERT_EQ(saved->Save(), 1);
  // The file name is built from the character codes of the name: A is 65 and N is 78.
  EXPECT_EQ(saved->GetProfileUrl(), UserDataFolder + "65-78-78-65.Profile");

  const TProfilePtr back = Loaded("ANNA");
  EXPECT_EQ(back->isLoadFailed, 0);
  ExpectSame(*saved, *back);
  EXPECT_EQ(back->TutorialState, 1);  // written, never read back
  ASSERT_TRUE(back->CurrLevel);
  EXPECT_EQ(back->CurrLevel->Rows, saved->CurrLevel->Rows);
  EXPECT_EQ(back->CurrLevel->Mistakes, 2);
  EXPECT_EQ(back->CurrLevel->Tile[0][0][0]->isUncovered, 1);

  // Without a level in play the older level file stays on disk untouched.
  const std::string levelBytes = Read(saved->GetProfileLevelUrl());
  // Saving with no level must not empty or delete the level file, so its bytes are compared before
  // and after.
  back->CurrLevel = nullptr;
  ASSERT_EQ(back->Save(), 1);
  EXPECT_EQ(Read(saved->GetProfileLevelUrl()), levelBytes);
}

TEST_F(ProfileFileTest, NameKeysAndLevelRecordTexts) {
  const std::pair<std::string, std::string> keys[] = {
      {"Ab", "65-98"}, {"", ""}, {"\xC3\xA9", "233"}, {"\xF0\x9F\x98\x80", "55357-56832"}};
  // A key is the name's UTF-16 code units in decimal, joined by "-". The two bytes C3 A9 are one
  // character, 233, while the four-byte character becomes a surrogate pair and so gives two
  // numbers.
  for (const auto& [name, key] : keys) {
    TProfile p;
    p.Name = name;
    EXPECT_EQ(p.GetNameId(), key) << name;
  }
  TProfileLevel r;
  // A record holds seven numbers; the eighth, 99, is dropped.
  r.FromString("3 2 1 100 0 1 1 99");
  EXPECT_EQ(r.ToString(), "3 2 1 100 0 1 1");
  // The double blank does not count as an empty part: 5 and 4 replace the first two numbers and
  // the other five keep their old values.
  r.FromString("5  4");  // missing parts stay
  EXPECT_EQ(r.ToString(), "5 4 1 100 0 1 1");
}

TEST_F(ProfileFileTest, ShortOrDamagedEntriesReadIntoFixedSlots) {
  // The expected arrays are fixed in size, so slots not listed in a case are zero.
  struct Case {
    std::string data;
    std::array<int, ProfileStatsCount> stats;
    std::array<int, MiniGamesCount> unlocked;
    std::string name;
    std::vector<int> awards, awaiting;
  };
  const Case cases[] = {
      // Short statistics: zeros after; no mini-game entry: all locked; no name: the index's name.
      {"Stats = \"4 x 6\"\n", {4, 0, 6}, {}, "ANNA", {}, {}},
      // Too many values: the extra ones are ignored.
      {"Name = \"BEN\"\nStats = \"1 2 3 4 5 6 7 8 9 10 11 12\"\nMiniGames = \"1 1 1 1 1 1 1 1 1 1 1\"\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       "BEN",
       {},
       {}},
      // Ids the award list does not know are kept for the next save; "x", 0, repeats and an
      // awaiting award already achieved are dropped.
      {"Awards = \"2 77 1 2 0\"\nAwaitingAwards = \"1 3 x 3\"\n", {}, {}, "ANNA", {2, 77, 1}, {3}},
  };
  // A word that is not a number still uses up its slot in the statistics, so "4 x 6" gives 4, 0, 6
  // and not 4, 6. In the award lists such a word is left out.
  for (const Case& c : cases) {
    const std::string path = UserDataFolder + "65-78-78-65.Profile";
    ASSERT_TRUE(plat::SaveBytesAtomic(path, "Data{\n" + c.data + "}\nLog{\n}\n"));
    // The name given here stays when the file has no Name entry; in the second case BEN from the
    // file replaces it.
    const TProfilePtr p = Loaded("ANNA");
    EXPECT_EQ(p->isLoadFailed, 0);
    EXPECT_EQ(p->Stats, c.stats) << c.data;
    EXPECT_EQ(p->MiniGamesUnlocked, c.unlocked) << c.data;
    EXPECT_EQ(p->Name, c.name);
    std::vector<int> awards, awaiting;
    for (const auto& a : p->Awards) awards.push_back(a->id);
    for (const auto& a : p->AwaitingAwards) awaiting.push_back(a->id);
    EXPECT_EQ(awards, c.awards) << c.data;
    EXPECT_EQ(awaiting, c.awaiting) << c.data;
  }
}

TEST_F(ProfileFileTest, AFileCutAtAnyByteLoadsItsBackupInstead) {
  const TProfilePtr first = Filled("ANNA", 100);
  ASSERT_EQ(first->Save(), 1);
  const TProfilePtr second = Filled("ANNA", 200);
  // One record more than the first profile has, so the two versions differ in their level lists as
  // well as in gold.
  second->GetLevelData(1, 2, 1)->unlocked = 1;
  // The second save keeps the first version as ".bak", which is what the cuts below fall back on.
  ASSERT_EQ(second->Save(), 1);
  const std::string path = first->GetProfileUrl();
  const std::string whole = Read(path), backup = Read(path + ".bak");
  ASSERT_NE(whole, backup);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    ASSERT_TRUE(plat::SaveBytesAtomic(path, whole.substr(0, cut)));
    // The backup is put back for every cut, so each round starts from the same pair of files
    // whatever the previous load did to them.
    ASSERT_TRUE(plat::SaveBytesAtomic(path + ".bak", backup));
    const TProfilePtr p = Loaded("ANNA");
    ASSERT_EQ(p->isLoadFailed, 0) << cut;
    // Only trailing blanks may go missing from the newer file; otherwise the backup loads.
    const bool wholeData = whole.find_first_not_of(" \t\r\n", cut) == std::string::npos;
    // With a file ending in "}" and a line break, losing the break alone still loads the 200 gold
    // of the second save; losing the brace too brings back the 100 of the first.
    if (wholeData) {
      ExpectSame(*p, *second);
    } else {
      ExpectSame(*p, *first);
      EXPECT_TRUE(plat::FileExists(path + ".damaged")) << cut;
    }
    // Removed so that the next round's check cannot be met by a copy from this one.
    plat::DeleteFile(path + ".damaged");
  }
}

TEST_F(ProfileFileTest, AnUnreadableProfileIsSkippedAndNeverOverwritten) {
  ASSERT_EQ(Filled("ANNA", 100)->Save(), 1);
  ASSERT_EQ(Filled("BEN", 50)->Save(), 1);
  // Used for its path alone; this profile is not saved.
  const TProfilePtr anna = Filled("ANNA", 0);
  const std::string annaPath = anna->GetProfileUrl();
  const std::string damaged = "Data{\nName = \"ANNA\"\nGold = 100\n";
  // The Data block is not closed, which marks the file as cut. ANNA was saved once, so there is no
  // older version to load instead.
  ASSERT_TRUE(plat::SaveBytesAtomic(annaPath, damaged));
  ASSERT_TRUE(plat::SaveBytesAtomic(ProfilesIndexUrl(), "CurrProfile = \"65-78-78-65\"\nProfile{\nName = \"ANNA\"\n}\n"
                                                        "Profile{\nName = \"BEN\"\n}\n"));
  const int errors = ReportErrorCount();
  LoadProfiles();
  EXPECT_GT(ReportErrorCount(), errors);
  ASSERT_EQ(ProfilesList.size(), 1u);
  EXPECT_EQ(ProfilesList[0]->Name, "BEN");
  EXPECT_EQ(CurrentProfile, ProfilesList[0]);  // the named current one is gone: the first
  EXPECT_EQ(Read(annaPath + ".damaged"), damaged);

  // Saving keeps the skipped name in the index and writes no defaults for it.
  EXPECT_EQ(SaveProfiles(), 1);
  // The damaged file was moved aside and the save put nothing in its place.
  EXPECT_FALSE(plat::FileExists(annaPath));
  ResetProfilesForTests();
  LoadProfiles();
  ASSERT_EQ(ProfilesList.size(), 1u);
  // ANNA now has no file under her own path, yet the index still names her, so she is listed as
  // skipped again.
  EXPECT_EQ(SkippedProfileNames, std::vector<std::string>{"ANNA"});

  // A profile that failed to load refuses to save.
  auto unreadable = std::make_shared<TProfile>();
  unreadable->Name = "CARL";
  ASSERT_TRUE(plat::SaveBytesAtomic(unreadable->GetProfileUrl(), "Data{\n"));
  EXPECT_EQ(unreadable->Load(), 0);
  // Had Save gone ahead, it would have written a nearly empty profile over the player's data.
  EXPECT_EQ(unreadable->Save(), 0);
  EXPECT_FALSE(plat::FileExists(unreadable->GetProfileUrl()));
}

TEST_F(ProfileFileTest, ALevelInProgressThatIsNoLevelIsIgnored) {
  const TProfilePtr saved = Filled("ANNA", 10);
  ASSERT_EQ(saved->Save(), 1);
  // Three kinds of bad level: a closed block with no cells, text with no block at all, and a block
  // that is never closed.
  const std::string bad[] = {"Data{\nDims = 0, 0\n}\n", "garbage", "Data{\nDims = 5, 5\n"};
  for (const std::string& text : bad) {
    ASSERT_TRUE(plat::SaveBytesAtomic(saved->GetProfileLevelUrl(), text));
    const TProfilePtr p = Loaded("ANNA");
    // Trouble in the level file does not count against the profile, whose own data loads as usual.
    EXPECT_EQ(p->isLoadFailed, 0);
    EXPECT_FALSE(p->CurrLevel) << text;
    EXPECT_EQ(p->Gold, 10);
    EXPECT_EQ(Read(saved->GetProfileLevelUrl() + ".damaged"), text);
    plat::DeleteFile(saved->GetProfileLevelUrl() + ".damaged");
  }
}

TEST_F(ProfileFileTest, AnEmptyIndexIsWholeAndACutOneIsNot) {
  // SaveProfiles writes nothing until this is set; a real load would set it.
  ProfilesLoaded = 1;
  ASSERT_EQ(SaveProfiles(), 1);  // no profiles: an empty index
  ResetProfilesForTests();
  const int errors = ReportErrorCount();
  LoadProfiles();
  EXPECT_EQ(ReportErrorCount(), errors);
  EXPECT_FALSE(plat::FileExists(ProfilesIndexUrl() + ".damaged"));
  // Cut in the middle of the quoted key, unlike the empty index above, which is short but
  // complete.
  ASSERT_TRUE(plat::SaveBytesAtomic(ProfilesIndexUrl(), "CurrProfile = \"65-7"));
  LoadProfiles();
  EXPECT_TRUE(plat::FileExists(ProfilesIndexUrl() + ".damaged"));
}

TEST_F(ProfileFileTest, TheIndexNamesTheCurrentProfile) {
  auto a = Filled("ANNA", 1);
  auto b = Filled("BEN", 2);
  ProfilesLoaded = 1;
  ProfilesList = {a, b};
  // The second profile is chosen because the first is the fallback when the named one cannot be
  // found.
  CurrentProfile = b;
  ASSERT_EQ(SaveProfiles(), 1);
  ResetProfilesForTests();
  // It still returns 1. Had it written the empty lists, the index would have lost both names and
  // the load below would find no profiles.
  EXPECT_EQ(SaveProfiles(), 1);  // nothing is written before the profiles are loaded
  LoadProfiles();
  ASSERT_EQ(ProfilesList.size(), 2u);
  EXPECT_EQ(CurrentProfile, ProfilesList[1]);
  ExpectSame(*ProfilesList[0], *a);
  ExpectSame(*ProfilesList[1], *b);
}

}  // namespace
