/*
 * Checks that scrambled text can always be turned back, both in memory and after a trip through
 * files. Scrambling adds a repeating key to the code points, so the tests concentrate on places
 * where a shifted value could stop being valid text. The last test writes to a temporary folder
 * and removes it at the end.
 */
#include "engine/core/base/Scrambler.h"
#include "engine/core/files/BlockFile.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string AllCharacters(char32_t first, char32_t last) {
  std::u32string cps;
  // Both ends are included. Surrogates are left out because they are not characters and have no
  // valid UTF-8 form.
  for (char32_t c = first; c <= last; ++c)
    if (c < 0xD800 || c > 0xDFFF) cps.push_back(c);
  return plat::CodePointsToUtf8(cps);
}

TEST(Scrambler, AddsTheKeyPerPosition) {
  InitScramblerKey();
  EXPECT_EQ(ScrambleText(""), "");
  // Eight equal letters reach one past the seven key entries, so the last one must use the first
  // entry again.
  const std::u32string s = plat::Utf8ToCodePoints(ScrambleText("AAAAAAAA"));
  ASSERT_EQ(s.size(), 8u);
  for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i], U'A' + static_cast<char32_t>(ScramblerKey[i % 7]));
  // Scrambled ASCII stays within one byte per character.
  EXPECT_TRUE(plat::FitsLatin1(ScrambleText(AllCharacters(0, 127))));
  EXPECT_NE(ScrambleText("Hello"), "Hello");
}

TEST(Scrambler, EveryTextReadsBack) {
  // The ranges surround the surrogate gap and touch 0xFFFF, where adding a key value could leave
  // the valid characters; the last text lies above 0xFFFF.
  for (const std::string& text : {AllCharacters(0, 255), AllCharacters(0xD700, 0xE100), AllCharacters(0xFF00, 0xFFFF),
                                  std::string("\xF0\x9F\x98\x80 astral")}) {
    const std::string s = ScrambleText(text);
    EXPECT_EQ(plat::Utf8ToCodePoints(s).size(), plat::Utf8ToCodePoints(text).size());
    EXPECT_TRUE(plat::CodePointsToUtf8(plat::Utf8ToCodePoints(s)) == s);  // valid text, no surrogates
    EXPECT_TRUE(DescrambleText(s) == text);
  }
}

TEST(Scrambler, EveryCharacterSurvivesSaveAndLoad) {
  char tmpl[] = "/tmp/scrambler-test-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  // The scrambled text itself, through the text save and load.
  const std::string all = AllCharacters(0, 255);
  // The test adds the two percent signs itself and cuts them off again before descrambling.
  ASSERT_TRUE(plat::SaveText(dir + "raw.txt", "%%" + ScrambleText(all)));
  std::string back;
  ASSERT_TRUE(plat::LoadText(dir + "raw.txt", back));
  EXPECT_EQ(DescrambleText(back.substr(2)), all);

  // A scrambled block file with every character a string value can hold (all but the
  // double quote and the line feed), one value per character.
  auto root = NewBlockFile(dir + "all.AppScreen");
  auto b = NewBlockFile("Chars", root);
  for (int c = 0; c < 256; ++c) {
    if (c == '"' || c == '\n') continue;
    // The values share one name, so each call must add an entry instead of replacing the last. The
    // angle brackets keep the tested character away from the ends of the value.
    SetBlockString(b, "c", "<" + plat::CodePointsToUtf8(std::u32string(1, static_cast<char32_t>(c))) + ">", 0, 1);
  }
  ASSERT_EQ(SaveBlockFile(root, 1), 1);
  const auto loaded = LoadBlockFile(dir + "all.AppScreen");
  const auto entries = GetEntriesNamed(GetBlockByPath(loaded, "Chars"), "c");
  // 256 characters less the two skipped ones. An ASSERT, since the loop below indexes the entries
  // without a bounds check.
  ASSERT_EQ(entries.size(), 254u);
  size_t i = 0;
  for (int c = 0; c < 256; ++c) {
    // Must skip the same characters as the writing loop, or i falls out of step.
    if (c == '"' || c == '\n') continue;
    EXPECT_EQ(entries[i++]->GetString(0), "<" + plat::CodePointsToUtf8(std::u32string(1, static_cast<char32_t>(c))) + ">")
        << c;
  }
  plat::DeleteFolder(dir);
}

} // namespace
