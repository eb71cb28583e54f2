#include "game/net/GenericServerRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/net/keys/EnvelopeKeys.h"

namespace game {
namespace {

// Pairs in the order the culture-aware sort puts them; ordinal order differs
// on every pair but the last two.
TEST(SigningKeyOrderTest, OrdersKeysAsTheCultureAwareSortDoes) {
  const std::pair<std::string, std::string> ordered[] = {
      {"a_b", "a1b"},   // symbols before digits
      {"a1b", "aab"},   // digits before letters
      {"a", "B"},       // letters without regard to case first
      {"a", "A"},       // then lower case before upper case
      {"ab", "Ab"},     // the case of the first letter that differs
      {"Ab", "ac"},     // a letter difference outweighs any case difference
      {"_z", "-a"},     // '_' before '-'
      {"$", "0"},       // '$' is the last symbol
      {"a", "ab"},      // a prefix first
      {"10", "9"},      // digits one by one
  };
  const SigningKeyOrder less;
  for (const auto& [first, second] : ordered) {
    EXPECT_TRUE(less(first, second)) << first << " < " << second;
    EXPECT_FALSE(less(second, first)) << second << " < " << first;
    EXPECT_FALSE(less(first, first)) << first;
  }
}

TEST(SigningKeyOrderTest, FormAndSignatureFollowTheOrder) {
  const GenericParameters parameters{{"B", "1"}, {"a1b", "2"}, {"a_b", "3"}, {"a", "4"}, {"A", "5"}};
  GenericServerRequest request(1, {"http://x.test/"}, parameters, "sfx", nullptr, false);
  const std::string kv(1, ProtocolKeys::kKeyValueSeparator), pair(1, ProtocolKeys::kPairSeparator);
  EXPECT_EQ(request.SignedText(),
            "a" + kv + "4" + pair + "A" + kv + "5" + pair + "a_b" + kv + "3" + pair + "a1b" + kv + "2" + pair + "B" +
                kv + "1" + "sfx");
  std::vector<std::string> keys;
  for (const auto& [key, value] : parameters) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "A", "a_b", "a1b", "B"}));
}

}  // namespace
}  // namespace game
