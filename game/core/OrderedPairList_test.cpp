/*
 * Checks the ordered pair list through its typed calls, its untyped std::any calls and its
 * enumerators, against small literal lists. Each test builds one list and changes it step by step,
 * so an expectation depends on the calls above it and reordering them changes the results. ErrorOf
 * turns a thrown exception into its text, so that exact messages can be compared.
 */
#include "game/core/OrderedPairList.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace game {
namespace {

using List = OrderedPairList<std::string, int>;

// Gives an empty string when f throws nothing, so a missing exception fails the comparison with
// the expected message.
template <class F>
std::string ErrorOf(F f) {
  try {
    f();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(OrderedPairList, KeyedAndPositionalAccess) {
  List list({{"b", 2}, {"a", 1}});
  list.Add("c", 3);
  list.Add("a", 100);  // present: the stored value stays
  EXPECT_EQ(list.Get("a"), 1);
  const std::vector<std::string> before = list.Keys();
  list.Set("d", 4);   // absent: appended
  list.Set("b", 20);  // present: replaced in its place
  EXPECT_EQ(before, (std::vector<std::string>{"b", "a", "c"}));  // a copy from before
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_EQ(list.Values(), (std::vector<int>{20, 1, 3, 4}));
  // The list becomes b, x, a, c, d, which puts "c" at position 3 below.
  list.Insert(1, "x", 9);
  list.SetAt(0, 21);
  EXPECT_EQ(list.GetPair(0), (std::pair<std::string, int>("b", 21)));
  EXPECT_EQ(list.GetAt(1), 9);
  EXPECT_EQ(list.IndexOfKey("c"), 3);
  EXPECT_EQ(list.IndexOfKey("q"), -1);
  EXPECT_TRUE(list.Remove("x"));
  EXPECT_FALSE(list.Remove("x"));
  list.RemoveAt(0);
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"a", "c", "d"}));
  int value = -1;
  EXPECT_FALSE(list.TryGetValue("zz", value));
  // A failed lookup overwrites the output: -1 becomes the value type's default, 0.
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(list.TryGetValue("c", value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(list.ContainsValue(4));
  EXPECT_FALSE(list.ContainsValue(21));
  // The stored value is the first argument: 4 * 10 matches the wanted 40.
  EXPECT_TRUE(list.ContainsValue(40, [](int stored, int wanted) { return stored * 10 == wanted; }));
  EXPECT_TRUE(list.Contains(std::pair<std::string, int>("d", 4)));
  // Removing by pair needs key and value to match; "d" holds 4, so it stays and is still
  // enumerated last below.
  EXPECT_FALSE(list.Remove(std::pair<std::string, int>("d", 5)));

  std::vector<std::pair<std::string, int>> seen;
  for (auto pairs = list.GetEnumerator(); pairs.MoveNext();) seen.push_back(pairs.Current());
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].first, "d");
}

TEST(OrderedPairList, Errors) {
  List list({{"a", 1}});
  EXPECT_EQ(ErrorOf([&] { list.RemoveAt(1); }), "OrderedPairList: there is no pair at position 1");
  EXPECT_EQ(ErrorOf([&] { list.GetPair(-1); }), "OrderedPairList: there is no pair at position -1");
  EXPECT_EQ(ErrorOf([&] { list.GetAt(-1); }), "OrderedPairList: the item position -1 is out of range");
  EXPECT_EQ(ErrorOf([&] { list.Get("q"); }), "OrderedPairList: the key 'q' is not in the list");
  EXPECT_THROW(list.Insert(0, "a", 2), std::invalid_argument);
  EXPECT_THROW(List({{"a", 1}, {"a", 2}}), std::invalid_argument);
  // Unlike Add with a separate key and value, which ignores a present key, the pair form throws.
  EXPECT_THROW(list.Add(std::pair<std::string, int>("a", 3)), std::invalid_argument);
  EXPECT_THROW(list.AddAny(std::string("b"), std::string("not a number")), std::bad_any_cast);
  EXPECT_THROW(ComparisonComparer<int>(nullptr), std::invalid_argument);
  EXPECT_THROW((PairKeyedCollection<int, int>(nullptr)), std::invalid_argument);
  // None of the refused calls above left a pair behind.
  EXPECT_EQ(list.Count(), 1u);
  // Copies are independent.
  List copy;
  copy = list;
  copy.Set("a", 5);
  EXPECT_EQ(list.Get("a"), 1);
}

TEST(OrderedPairList, SortingKeepsLookupsAndTies) {
  List list({{"c", 2}, {"a", 3}, {"d", 1}, {"b", 2}});
  // Values 2, 3, 1, 2 become 1, 2, 2, 3. The lookups that follow show that the key index was
  // renumbered with the move.
  list.SortValues();
  // Equal values keep their order: c before b.
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"d", "c", "b", "a"}));
  EXPECT_EQ(list.Get("a"), 3);
  EXPECT_EQ(list.Get("d"), 1);
  EXPECT_EQ(list.IndexOfKey("b"), 2);
  list.SortKeys();
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Swapping the operands of compare reverses the order.
  list.SortKeys([](const std::string& x, const std::string& y) { return y.compare(x); });
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"d", "c", "b", "a"}));
  // Descending by value. The tie at 2 keeps c before b because the preceding key sort left them
  // that way.
  list.SortValues(ComparisonComparer<int>([](const int& x, const int& y) { return y - x; }));
  EXPECT_EQ(list.Values(), (std::vector<int>{3, 2, 2, 1}));
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"a", "c", "b", "d"}));
}

TEST(OrderedPairList, UntypedFormsAndTheDictionaryEnumerator) {
  OrderedPairList<int, std::string> list;
  list.AddAny(7, std::string("seven"));
  // Inserting at position 0 moves key 7 to position 1, where GetAtAny reads it below.
  list.InsertAny(0, 3, std::string("three"));
  list.SetAny(7, std::string("SEVEN"));
  EXPECT_TRUE(list.ContainsAny(3));
  // A key of the wrong type throws instead of counting as absent.
  EXPECT_THROW(list.ContainsAny(std::string("3")), std::bad_any_cast);
  EXPECT_EQ(std::any_cast<std::string>(list.GetAtAny(1)), "SEVEN");
  auto entries = list.GetDictionaryEnumerator();
  ASSERT_TRUE(entries.MoveNext());
  EXPECT_EQ(std::any_cast<int>(entries.Key()), 3);
  EXPECT_EQ(std::any_cast<std::string>(entries.Entry().Value), "three");
  ASSERT_TRUE(entries.MoveNext());
  EXPECT_FALSE(entries.MoveNext());
  // Once MoveNext has returned false there is no current pair, until Reset and another MoveNext.
  EXPECT_THROW(entries.Key(), std::out_of_range);
  entries.Reset();
  ASSERT_TRUE(entries.MoveNext());
  // Two casts are needed: Current wraps the whole entry in std::any, and the entry's Key is itself
  // a std::any.
  EXPECT_EQ(std::any_cast<int>(std::any_cast<DictionaryEntry>(entries.Current()).Key), 3);
  list.RemoveAny(3);
  EXPECT_EQ(list.KeysAny().size(), 1u);
  std::vector<std::pair<int, std::string>> array(3);
  // One pair is left, so it just fits at index 2 of 3; starting at 3 leaves no room.
  list.CopyTo(array, 2);
  EXPECT_EQ(array[2].second, "SEVEN");
  EXPECT_THROW(list.CopyTo(array, 3), std::out_of_range);
}

}  // namespace
}  // namespace game
