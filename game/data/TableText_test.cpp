/*
 * Checks the splitting of list cells on literal texts: which parts come out, which are left out
 * and which make the number list throw.
 */
#include "game/data/TableText.h"

#include <gtest/gtest.h>

#include "game/data/DataTable.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;
using Ints = std::vector<int32_t>;

TEST(TableTextTest, SplitStripsBracketsAndKeepsEmptyParts) {
  const std::pair<std::string_view, Texts> cases[] = {
      {"1,2,3", {"1", "2", "3"}},
      {"[1,2,3]", {"1", "2", "3"}},
      {"[[1,2]]]", {"1", "2"}},
      {"1,,2", {"1", "", "2"}},
      {"[]", {""}},
      {"", {""}},
      {"a[b,c", {"a[b", "c"}},
      {",", {"", ""}},
  };
  for (const auto& [text, parts] : cases) EXPECT_EQ(TableText::Split(text, ','), parts) << text;
  // Only the given separator splits, so the comma stays inside the second part.
  EXPECT_EQ(TableText::Split("a|b,c", '|'), (Texts{"a", "b,c"}));
}

TEST(TableTextTest, ListsLeaveOutTheSkipText) {
  EXPECT_EQ(TableText::SplitTexts("[a,,b]", ','), (Texts{"a", "b"}));
  EXPECT_EQ(TableText::SplitTexts("", ','), Texts{});
  // Split leaves the spaces on the parts; the number parser accepts them.
  EXPECT_EQ(TableText::SplitInts("[1, 2 ,-3,+4]", ','), (Ints{1, 2, -3, 4}));
  EXPECT_EQ(TableText::SplitInts("1,,2", ','), (Ints{1, 2}));
  EXPECT_EQ(TableText::SplitInts("[]", ','), Ints{});
}

TEST(TableTextTest, SplitIntsRefusesPartsThatAreNotIntegers) {
  // 2147483648 is one past the largest 32-bit integer, and "1,[2" keeps its bracket because it is
  // not at an end.
  for (std::string_view text : {"1,a", "1,[2", "1,2147483648", "1.5", "1 2"}) {
    EXPECT_THROW(TableText::SplitInts(text, ','), TableParseError) << text;
  }
}

}  // namespace
}  // namespace game
