/*
 * Checks the list helpers and the packed colour functions with small hand-made data. Items are
 * shared pointers whose Ids tell them apart, and lists are compared by pointer, so a result must
 * hold the same objects and not equal copies. Tests that draw random values call SeedRnd first,
 * which makes each run repeat. Several checks build on what earlier calls left in the same list,
 * so the order of calls within a test matters.
 */
#include "engine/core/base/Colors.h"
#include "engine/core/base/Lists.h"
#include "engine/core/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct Item {
  int Id = 0;
};
using ItemPtr = std::shared_ptr<Item>;

std::vector<ItemPtr> MakeItems(int n) {
  std::vector<ItemPtr> items;
  for (int i = 0; i < n; ++i) items.push_back(std::make_shared<Item>(Item{i}));
  return items;
}

TEST(ListsTest, RandomItem) {
  SeedRnd(5);
  auto one = MakeItems(1);
  // Held apart from the list, because the draw with 1 as its second argument takes the item out.
  const ItemPtr only = one[0];
  EXPECT_EQ(ListRandomItem(one, 1), only);
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(ListRandomItem(one, 1), nullptr);

  // Null entries are never picked; every present item comes up.
  auto items = MakeItems(3);
  items.insert(items.begin() + 1, nullptr);
  std::set<int> seen;
  // With three items and 200 draws, the chance that one never comes up is about 3 * (2/3)^200,
  // practically zero.
  for (int i = 0; i < 200; ++i) {
    const ItemPtr pick = ListRandomItem(items, 0);
    ASSERT_NE(pick, nullptr);
    seen.insert(pick->Id);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(items.size(), 4u);
  // A list of nothing but nulls yields null and keeps both entries, even when asked to remove.
  std::vector<ItemPtr> nulls = {nullptr, nullptr};
  EXPECT_EQ(ListRandomItem(nulls, 1), nullptr);
  EXPECT_EQ(nulls.size(), 2u);
}

TEST(ListsTest, TakeRandom) {
  SeedRnd(9);
  auto items = MakeItems(5);
  auto all = ListTakeRandomUntil(items, 10);
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(all.size(), 5u);
  // A set drops duplicates, so five ids from five taken items mean none was taken twice.
  std::set<int> ids;
  for (const auto& i : all) ids.insert(i->Id);
  EXPECT_EQ(ids.size(), 5u);

  // The list shrinks from 10 to 7, then half of 7 takes 3 and leaves 4.
  auto more = MakeItems(10);
  EXPECT_EQ(ListTakeRandomUntil(more, 3).size(), 3u);
  EXPECT_EQ(more.size(), 7u);
  EXPECT_EQ(ListTakeRandomPart(more, 0.5f).size(), 3u);  // 3.5 truncated
  EXPECT_EQ(more.size(), 4u);
  EXPECT_TRUE(ListTakeRandomUntil(more, 0).empty());
}

TEST(ListsTest, ShuffleKeepsEveryItem) {
  SeedRnd(1);
  std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8};
  // A fair shuffle may return the old order by chance, so one changed order in five is enough.
  bool changed = false;
  for (int i = 0; i < 5; ++i) {
    ShuffleList(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    if (v != sorted) changed = true;
  }
  EXPECT_TRUE(changed);
  std::vector<int> empty;
  ShuffleList(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(ListsTest, OrderOperations) {
  auto items = MakeItems(4);
  const auto a = items[0], b = items[1], c = items[2], d = items[3];
  std::vector<ItemPtr> list = {a, nullptr, b, c, a};
  EXPECT_EQ(ListIndexOf(list, b), 1);  // nulls are not counted
  EXPECT_EQ(ListIndexOf(list, d), -1);
  // The swap works on all occurrences: both a entries become c and the c becomes a, while the null
  // keeps its place.
  ListSwapItems(list, a, c);
  EXPECT_EQ(list, (std::vector<ItemPtr>{c, nullptr, b, a, c}));
  ListRemoveAll(list, c);
  EXPECT_EQ(list, (std::vector<ItemPtr>{nullptr, b, a}));

  std::vector<ItemPtr> order = {a, b, c};
  ListMoveUp(order, a);  // first: nothing
  ListMoveDown(order, c);  // last: nothing
  ListMoveUp(order, d);  // absent: nothing
  EXPECT_EQ(order, (std::vector<ItemPtr>{a, b, c}));
  ListMoveUp(order, c);
  EXPECT_EQ(order, (std::vector<ItemPtr>{a, c, b}));
  ListMoveDown(order, a);
  EXPECT_EQ(order, (std::vector<ItemPtr>{c, a, b}));

  auto copy = ListCopy(order);
  copy.pop_back();
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(ListJoin(copy, order).size(), 5u);
  auto arrays = NewListArray<ItemPtr>(3);
  EXPECT_EQ(arrays.size(), 3u);
  EXPECT_TRUE(arrays[2].empty());
}

TEST(ListsTest, TextsAndNumbers) {
  // The double space encloses an empty piece that reads as 0, as does x; $10 is hexadecimal 16.
  EXPECT_EQ(TextToInts("1 22  -3 x $10"), (std::vector<int>{1, 22, 0, -3, 0, 16}));
  EXPECT_EQ(StringsToInts({"7", "", "%11"}), (std::vector<int>{7, 0, 3}));
  EXPECT_EQ(IntsToText({1, -2, 30}), "1 -2 30");
  EXPECT_EQ(IntsToText({}), "");
  auto items = MakeItems(3);
  items.insert(items.begin(), nullptr);
  EXPECT_EQ(ObjectIdsToText(items), "0 1 2");
}

TEST(ListsTest, TextToObjectsFindsIdsMinusOne) {
  auto root = std::make_shared<TGameObject>();
  std::vector<std::shared_ptr<TGameObject>> objects;
  // Each object hangs under the one before it, so the search has to go down the tree and not just
  // through the root's direct children.
  for (int id : {4, 7, 9}) {
    auto o = std::make_shared<TGameObject>();
    o->Id = id;
    (objects.empty() ? root : objects.back())->AddChild(o);
    objects.push_back(o);
  }
  // Each number is looked up as itself minus one: 8, 5 and 10 find Ids 7, 4 and 9. The result
  // follows the order of the text, and pieces without a match add nothing.
  const auto found = TextToObjects("8 5 x 99 10", *root);
  EXPECT_EQ(found, (std::vector<std::shared_ptr<TGameObject>>{objects[1], objects[0], objects[2]}));
  EXPECT_TRUE(TextToObjects("", *root).empty());
  // The smallest int has no predecessor: skipped, not overflowed.
  EXPECT_EQ(TextToObjects("-2147483648 5", *root), (std::vector<std::shared_ptr<TGameObject>>{objects[0]}));
}

TEST(ColorsTest, PackedColours) {
  auto orange = NewRGB(255, 128, 0, 1);
  const int packed = RGBToARGB(*orange);
  EXPECT_EQ(static_cast<uint32_t>(packed), 0xFFFF8000u);
  TRGB back;
  // The default alpha is 1, which would hide an unpack that skips alpha.
  back.a = 0;
  RGBFromARGB(back, packed);
  EXPECT_EQ(back.ToString(), orange->ToString());
  // Channels out of range are masked to their byte; alpha is truncated.
  EXPECT_EQ(static_cast<uint32_t>(RGBToARGB(*NewRGB(256 + 1, -1, 2, 0.5f))), 0x7F01FF02u);
  EXPECT_EQ(RGBToARGB(*NewRGB(0, 0, 0, 0)), 0);
  // Colour channels become 255 minus their value; alpha, position and Index take the defaults 1, 1
  // and 0 instead of the source's values.
  auto inv = InvertRGB(*NewRGB(255, 100, 0, 0.2f, 0.3f, 7));
  EXPECT_EQ(inv->ToString(), "0,155,255,1,1,0");
}

TEST(ColorsTest, EngineColours) {
  EXPECT_EQ(ColorWhite->ToString(), "255,255,255,1,1,0");
  EXPECT_EQ(ColorOrange->ToString(), "255,155,55,1,1,0");
  ColorRed->g = 99;  // a caller changing a shared constant
  InitEngineColors();
  // Filled after InitEngineColors, so the check holds whether that call rewrites the objects or
  // replaces the pointers.
  const std::shared_ptr<TRGB> all[] = {ColorWhite,   ColorRed,  ColorGreen,  ColorBlue,  ColorYellow,
                                       ColorMagenta, ColorCyan, ColorOrange, ColorBlack, ColorBlack2};
  const char* want[] = {"255,255,255", "255,0,0",   "0,255,0",    "0,0,255", "255,255,0",
                        "255,0,255",   "0,255,255", "255,155,55", "0,0,0",   "0,0,0"};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(all[i]->ToString(), std::string(want[i]) + ",1,1,0");
}

} // namespace
