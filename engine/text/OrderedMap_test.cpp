/*
 * Exercises a map that keeps entries in insertion order while finding them by key. The tests drive
 * it through assignment, removal, positional edits, sorting, copying and moving, then compare what
 * iteration yields with what key and position lookups report. That pairing matters because order
 * and index must change together: an erase or a sort shifts positions that later lookups depend
 * on. The last test swaps in its own hash and equality, which must agree on which keys count as
 * the same.
 */
#include "engine/text/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Map = OrderedMap<std::string, int>;
// Stops the build, rather than a test, if an iterator loses a bidirectional requirement such as
// stepping backwards.
static_assert(std::bidirectional_iterator<Map::iterator>);
static_assert(std::bidirectional_iterator<Map::const_iterator>);
using Entries = std::vector<std::pair<std::string, int>>;

// Flattens the map in iteration order, so one vector comparison checks keys, values and order
// together. The const parameter also sends these checks through const iteration.
Entries EntriesOf(const Map& map) {
  Entries out;
  for (const auto& [key, value] : map) out.emplace_back(key, value);
  return out;
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughAssignRemoveAndReinsert) {
  Map map;
  map.insert_or_assign("b", 1);
  map.insert_or_assign("a", 2);
  map.insert_or_assign("c", 3);
  map.insert_or_assign("d", 4);
  EXPECT_EQ(EntriesOf(map), (Entries{{"b", 1}, {"a", 2}, {"c", 3}, {"d", 4}}));

  const auto [it, inserted] = map.insert_or_assign("a", 20);  // keeps its place
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->first, "a");
  EXPECT_EQ(EntriesOf(map), (Entries{{"b", 1}, {"a", 20}, {"c", 3}, {"d", 4}}));

  EXPECT_TRUE(map.erase("a"));  // from the middle
  EXPECT_FALSE(map.erase("a"));
  EXPECT_EQ(EntriesOf(map), (Entries{{"b", 1}, {"c", 3}, {"d", 4}}));
  // The index still finds what moved down.
  EXPECT_EQ(map.at("c"), 3);
  EXPECT_EQ(map.at("d"), 4);
  // "c" stood at position 2 until "a" was erased from position 1, so positions close up and leave
  // no hole.
  EXPECT_EQ(map.entry_at(1).first, "c");

  map.insert_or_assign("a", 5);  // a removed key comes back at the end
  EXPECT_EQ(EntriesOf(map), (Entries{{"b", 1}, {"c", 3}, {"d", 4}, {"a", 5}}));
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_EQ(map.size(), 4u);
}

TEST(OrderedMapTest, LookupAndInsertionApi) {
  Map map;
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find("x"), nullptr);
  EXPECT_FALSE(map.contains("x"));
  EXPECT_THROW(map.at("x"), std::out_of_range);
  EXPECT_TRUE(map.empty()) << "lookups must not insert";

  // The missing value starts at 0, so adding 7 leaves exactly 7.
  map["x"] += 7;  // default-inserted at the end
  EXPECT_EQ(map.at("x"), 7);
  EXPECT_TRUE(map.try_emplace("y", 1).second);
  const auto [it, inserted] = map.try_emplace("x", 100);  // present: left alone
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->second, 7);
  // ASSERT ends the test here on failure, because the next line dereferences the pointer.
  ASSERT_NE(map.find("y"), nullptr);
  *map.find("y") = 9;
  EXPECT_EQ(EntriesOf(map), (Entries{{"x", 7}, {"y", 9}}));
  // Two entries occupy positions 0 and 1, so 2 is the first position past the end.
  EXPECT_THROW(map.entry_at(2), std::out_of_range);

  for (auto& [key, value] : map) value *= 2;  // values are writable through iteration
  EXPECT_EQ(EntriesOf(map), (Entries{{"x", 14}, {"y", 18}}));

  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.begin(), map.end());
  EXPECT_FALSE(map.contains("x"));
}

TEST(OrderedMapTest, ManyRemovalsKeepIndexAndOrderConsistent) {
  Map map;
  for (int i = 0; i < 50; ++i) map.insert_or_assign("k" + std::to_string(i), i);
  // The pointer is held across the erasures and 150 insertions below. Since 49 % 3 is 1, the
  // erasing loop leaves this key in place.
  int* stable = map.find("k49");
  // Removes 0, 3, ... 48, which is 17 of the 50 keys; 33 stay, and the next loop brings the size
  // to 183.
  for (int i = 0; i < 50; i += 3) EXPECT_TRUE(map.erase("k" + std::to_string(i)));
  for (int i = 50; i < 200; ++i) map.insert_or_assign("k" + std::to_string(i), i);
  EXPECT_EQ(stable, map.find("k49")) << "a value keeps its address until erased";

  std::vector<int> expected;
  for (int i = 0; i < 200; ++i) {
    if (i >= 50 || i % 3 != 0) expected.push_back(i);
  }
  ASSERT_EQ(map.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string key = "k" + std::to_string(expected[i]);
    // Checks the same entry by position and then by key, so an index that drifted from the order
    // shows up at the first wrong entry.
    EXPECT_EQ(map.entry_at(i).first, key);
    EXPECT_EQ(map.at(key), expected[i]);
  }
}

TEST(OrderedMapTest, CopiesAreIndependentAndMoveOnlyValuesWork) {
  Map original{{"a", 1}, {"b", 2}};
  Map copy = original;
  copy.insert_or_assign("a", 10);
  copy.erase("b");
  copy["c"] = 3;
  EXPECT_EQ(EntriesOf(original), (Entries{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(EntriesOf(copy), (Entries{{"a", 10}, {"c", 3}}));
  // The target already holds "a" and "b"; assignment has to drop "b" as well as bring in "c".
  original = copy;
  EXPECT_EQ(EntriesOf(original), (Entries{{"a", 10}, {"c", 3}}));

  // unique_ptr cannot be copied, so this part compiles only if insertion and the map's move
  // construction move values. Key 2 goes in before key 1, which tells insertion order from sorted
  // order.
  OrderedMap<int, std::unique_ptr<int>> owners;
  owners.try_emplace(2, std::make_unique<int>(20));
  owners.insert_or_assign(1, std::make_unique<int>(10));
  OrderedMap<int, std::unique_ptr<int>> moved = std::move(owners);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved.entry_at(0).first, 2);
  EXPECT_EQ(*moved.at(1), 10);

  const Map& view = copy;
  EXPECT_EQ(*view.find("c"), 3);
  Map::const_iterator it = copy.begin();  // mutable to const
  EXPECT_EQ(it->first, "a");
  ++it;
  EXPECT_EQ(it->first, "c");
  EXPECT_EQ(++it, view.end());
}

TEST(OrderedMapTest, PositionalInsertRemoveAndStableSortKeepTheIndex) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
  EXPECT_TRUE(map.insert_at(1, "x", 9));
  EXPECT_FALSE(map.insert_at(0, "c", 0));  // present: nothing changes
  // The map holds four entries, so position 5 lies beyond even the place just after the last one.
  EXPECT_THROW(map.insert_at(5, "y", 0), std::out_of_range);
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"a", "x", "b", "c"}));
  EXPECT_EQ(map.index_of("b"), 2u);
  EXPECT_EQ(map.index_of("q"), map.npos);
  // Leaves x, b, c: position 3 now equals the size and is refused, and "c" moves from 3 to 2.
  map.erase_at(0);
  EXPECT_THROW(map.erase_at(3), std::out_of_range);
  EXPECT_EQ(map.index_of("c"), 2u);
  map.insert_or_assign("d", 2);
  // By value, ties in their order: b (2) before d (2).
  map.stable_sort([](const auto& l, const auto& r) { return l.second < r.second; });
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"b", "d", "c", "x"}));
  // Sorting moves entries without changing keys, so index_of must again be the exact inverse of
  // entry_at.
  for (std::size_t i = 0; i < map.size(); ++i) EXPECT_EQ(map.index_of(map.entry_at(i).first), i);
  // A comparison that throws leaves the map alone.
  EXPECT_THROW(map.stable_sort([](const auto&, const auto&) -> bool { throw std::runtime_error("no"); }),
               std::runtime_error);
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"b", "d", "c", "x"}));
  EXPECT_EQ(map.at("x"), 9);
}

// Keys compared without regard to case, through a hash and an equality given
// to the map.
struct CaselessHash {
  // Keys that compare equal must hash alike, so this folds the same A to Z range as CaselessEqual:
  // 'K' (75) becomes 'k' (107).
  std::size_t operator()(const std::string& s) const {
    std::string lower = s;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return std::hash<std::string>()(lower);
  }
};
struct CaselessEqual {
  bool operator()(const std::string& a, const std::string& b) const {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
  }
};

TEST(OrderedMapTest, CustomKeyEquality) {
  OrderedMap<std::string, int, CaselessHash, CaselessEqual> map(CaselessHash{}, CaselessEqual{});
  map.insert_or_assign("Key", 1);
  // Matches the stored "Key", so the value is replaced but the first spelling stays.
  map.insert_or_assign("KEY", 2);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.entry_at(0).first, "Key");
  EXPECT_EQ(map.at("key"), 2);
}

}  // namespace
}  // namespace engine
