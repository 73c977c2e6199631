/*
 * Covers reading ini text into sections of key and value pairs, typed access to those pairs, and
 * writing them out and loading them back. The reader works on tokens rather than lines: it takes
 * them three at a time as key, "=" and value, so a missing or extra word shifts everything after
 * it until the next header. Several tests check exact error totals, so the shared report count is
 * reset before the file tests.
 */
#include "engine/core/base/Report.h"
#include "engine/core/files/IniFile.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Flattens a section in its stored order, so comparing the result also checks the order and number
// of pairs.
Pairs PairsOf(const TIniBlock& b) {
  Pairs out;
  for (const auto& p : b.params) out.emplace_back(p->id, p->data);
  return out;
}

TEST(IniFile, ReadsPairsLineInsensitively) {
  // Each text is split at blanks and line ends, with "=" a token of its own. "A =\nB = 2" gives A,
  // =, B, =, 2: the first three make the pair A and B, and the rest make a pair whose key is "="
  // and whose value is missing.
  struct Case {
    const char* name;
    std::string text;
    Pairs pairs;
  } cases[] = {
      {"blanks or not", "[App]\nA = 1\nB=2\nc =3\r\n\tD\t=\tx\t\n", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "X"}}},
      {"value on the next line", "[App]\nKey =\n  value\n", {{"KEY", "VALUE"}}},
      {"true in any case", "[App]\nOn = tRuE\n", {{"ON", "TRUE"}}},
      {"two words: the second starts the next group", "[App]\nA = one two\n= three\n", {{"A", "ONE"}, {"TWO", "THREE"}}},
      {"a key without a value shifts the grouping", "[App]\nA =\nB = 2\n", {{"A", "B"}, {"=", ""}}},
      // A short last group reads its missing tokens as "".
      {"last group of one", "[App]\nA = 1\nB\n", {{"A", "1"}, {"B", ""}}},
      {"last group of two", "[App]\nA =\n", {{"A", ""}}},
      // A value is taken whatever it begins with: "[" opens a section only where a key may stand.
      {"value with a url marker", "[App]\nDir = [BDIR]x\nB = 2\n", {{"DIR", "[BDIR]X"}, {"B", "2"}}},
      {"value that looks like a header", "[App]\nA = [B]\nC = 3\n", {{"A", "[B]"}, {"C", "3"}}},
  };
  for (const auto& c : cases) {
    const TIniFile f = ParseIniText(c.text);
    ASSERT_EQ(f.size(), 1u) << c.name;
    // The section name keeps its letter case, while keys and values are upper-cased.
    EXPECT_EQ(f[0]->name, "App") << c.name;
    EXPECT_EQ(PairsOf(*f[0]), c.pairs) << c.name;
  }
}

TEST(IniFile, SplitsSections) {
  EXPECT_TRUE(ParseIniText("A = 1\nB = 2\n").empty());
  EXPECT_TRUE(ParseIniText("").empty());
  // Tokens before the first section are dropped; a blank inside a header splits it.
  TIniFile f = ParseIniText("x = 1\n[My Section]\nK = v\n[]\n[B]\nshort\n[C]\nZ = 9");
  ASSERT_EQ(f.size(), 4u);
  // The header token is "[My", and its first and last characters are dropped, leaving "M". The
  // tokens left are "Section]", "K", "=", "v", which group into SECTION] with "=" and then V with
  // nothing.
  EXPECT_EQ(f[0]->name, "M");
  EXPECT_EQ(PairsOf(*f[0]), (Pairs{{"SECTION]", "="}, {"V", ""}}));
  EXPECT_EQ(f[1]->name, "");
  EXPECT_TRUE(f[1]->params.empty());
  // A group cut short by the next header ends its section there.
  EXPECT_EQ(PairsOf(*f[2]), (Pairs{{"SHORT", ""}}));
  EXPECT_EQ(PairsOf(*f[3]), (Pairs{{"Z", "9"}}));
  EXPECT_EQ(ParseIniText("[")[0]->name, "");
}

TEST(IniFile, ReadsTypedValues) {
  TIniFile f = ParseIniText("[S]\nVol = 0.75\nMax = 100\nOn = true\nOff = yes\nHex = $10\n");
  const TIniBlock& b = *f[0];
  EXPECT_EQ(b.GetParam("vol"), "0.75");
  EXPECT_FLOAT_EQ(b.GetParamFloat("VOL"), 0.75f);
  EXPECT_EQ(b.GetParamInt("max"), 100);
  // A leading "$" marks a hexadecimal number, so $10 is 16.
  EXPECT_EQ(b.GetParamInt("hex"), 16);
  EXPECT_EQ(b.params[2]->GetBool(), 1);
  // Only the word "true" counts as on here; "yes" reads as 0.
  EXPECT_EQ(b.params[3]->GetBool(), 0);
  EXPECT_EQ(b.params[1]->GetInt(), 100);
  EXPECT_FLOAT_EQ(b.params[0]->GetFloat(), 0.75f);
  EXPECT_EQ(b.GetParam("missing"), "");
  EXPECT_EQ(b.GetParamInt("missing"), 0);
  EXPECT_EQ(b.GetParamFloat("missing"), 0.0f);
}

TEST(IniFile, SetsAndWritesPairs) {
  TIniFile f{NewIniBlock("App"), NewIniBlock("Two")};
  // NewIniParam upper-cases both key and value. SetParam does not: the new keys below keep their
  // mixed case, and a replaced one keeps its stored key.
  f[0]->params.push_back(NewIniParam("MaxSounds", "many"));
  EXPECT_EQ(f[0]->params[0]->id, "MAXSOUNDS");
  EXPECT_EQ(f[0]->params[0]->data, "MANY");
  f[0]->SetParamInt("maxsounds", 50);  // replaces, ignoring case
  f[0]->SetParamFloat("Speed", 1.5f);
  f[0]->SetParam("Name", "Mixed Case");
  EXPECT_EQ(IniText(f), "[App]\nMAXSOUNDS = 50\nSpeed = 1.50000000\nName = Mixed Case\n\n[Two]\n\n");
}

TEST(IniFile, SavesAndLoadsFiles) {
  // Has to be a writable array, because mkdtemp fills in the X characters in place.
  char tmpl[] = "/tmp/ini-test-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  ResetReportsForTests();
  TIniFile f{NewIniBlock("App")};
  f[0]->SetParam("Title", "\xC5\x81od\xC5\xBA");  // above 255: UTF-16LE
  ASSERT_TRUE(SaveIni(f, dir + "App.ini"));
  std::string bytes;
  ASSERT_TRUE(plat::LoadBytes(dir + "App.ini", bytes));
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const TIniFile back = LoadIni(dir + "app.INI");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->GetParam("title"), "\xC5\x81OD\xC5\xBA");  // ASCII letters upper-cased
  EXPECT_EQ(ReportErrorCount(), 0);

  EXPECT_TRUE(LoadIni(dir + "missing.ini").empty());
  EXPECT_EQ(ReportErrorCount(), 1);
  // Saving does not create missing parent folders; it fails and adds one error.
  EXPECT_FALSE(SaveIni(f, dir + "no/folder/App.ini"));
  EXPECT_EQ(ReportErrorCount(), 2);
  plat::DeleteFolder(dir);
}

} // namespace
