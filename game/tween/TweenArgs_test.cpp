/*
 * Tests the argument table and the tween id generator. The table tests build tables with
 * FromPairs, pass them through Normalize and check both the returned copy and the source table,
 * since the call changes both. Failure cases expect a particular exception type for each kind of
 * bad input. The id test runs with random numbers on and then off.
 */
#include "game/tween/TweenArgs.h"

#include <gtest/gtest.h>

#include "game/tween/TweenTestFixture_test.h"

namespace game {
namespace {

TEST(TweenArgsTest, FromPairsBuildsATableOrNothing) {
  auto empty = TweenArgs::FromPairs(std::vector<TweenValue>{});
  // An empty list has an even count, so it gives a real empty table and not the nullptr of an odd
  // count.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(TweenArgs::FromPairs({"a", 1.0f, "b"}), nullptr);  // odd count: nothing
  auto table = TweenArgs::FromPairs({"Position", engine::Vector3(1, 2, 3), "duration", 2.0f, "none", TweenValue()});
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 3u);
  EXPECT_EQ(table->Get<engine::Vector3>("Position"), engine::Vector3(1, 2, 3));
  // A none value is accepted when the table is built; only a none key is refused. Normalize is
  // what rejects none values.
  EXPECT_TRUE(table->At("none").IsNone());
  EXPECT_THROW(TweenArgs::FromPairs({int32_t{3}, 1.0f}), TweenCastError);
  EXPECT_THROW(TweenArgs::FromPairs({TweenValue(), 1.0f}), TweenNullReference);
  EXPECT_THROW(TweenArgs::FromPairs({"a", 1.0f, "a", 2.0f}), TweenDuplicateKey);
}

TEST(TweenArgsTest, NormalizeNarrowsNumbersInTheCallersTableAndLowerCasesTheCopy) {
  auto caller = TweenArgs::FromPairs({"MixedCase", int32_t{2}, "big", int32_t{16777217}, "tenth", 0.1,
                                      "wide", int64_t{1} << 40, "Name", "Text"});
  auto result = TweenArgs::Normalize(caller);
  EXPECT_EQ(result->Get<float>("mixedcase"), 2.0f);
  EXPECT_FALSE(result->Contains("MixedCase"));
  EXPECT_EQ(caller->Get<float>("MixedCase"), 2.0f);  // the caller's keys stay, its numbers change
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold, and it rounds to the even
  // neighbour 16777216.
  EXPECT_EQ(result->Get<float>("big"), 16777216.0f);
  EXPECT_EQ(result->Get<float>("tenth"), 0.1f);
  EXPECT_EQ(result->Get<int64_t>("wide"), int64_t{1} << 40);  // a 64-bit integer stays one
  EXPECT_THROW(result->Get<float>("wide"), TweenCastError);
  EXPECT_EQ(result->Get<std::string>("name"), "Text");
  EXPECT_EQ(TweenArgs::Normalize(TweenArgs::FromPairs({"huge", 1e300}))->Get<float>("huge"),
            std::numeric_limits<float>::infinity());
}

TEST(TweenArgsTest, NormalizeFailures) {
  EXPECT_THROW(TweenArgs::Normalize(nullptr), TweenNullReference);
  EXPECT_THROW(TweenArgs::Normalize(TweenArgs::FromPairs({"Key", 1.0f, "kEY", 2.0f})), TweenDuplicateKey);
  // A none value stops the conversion; entries before it keep theirs.
  auto partly = TweenArgs::FromPairs({"first", int32_t{1}, "missing", TweenValue(), "last", int32_t{3}});
  EXPECT_THROW(TweenArgs::Normalize(partly), TweenNullReference);
  EXPECT_TRUE(partly->At("first").Is<float>());
  // Conversion goes in table order and stops at "missing", so "last" is still an integer.
  EXPECT_TRUE(partly->At("last").Is<int32_t>());
}

TEST(TweenArgsTest, ValueEquality) {
  EXPECT_EQ(TweenValue(1.0f), TweenValue(1.0f));
  EXPECT_FALSE(TweenValue(1.0f) == TweenValue(1.0));  // another type
  // 1e-7 would pass a comparison with a tolerance; here it must count as different.
  EXPECT_FALSE(TweenValue(engine::Vector3(0, 0, 0)) == TweenValue(engine::Vector3(0, 0, 1e-7f)));  // exact
  EXPECT_EQ(TweenValue("a"), TweenValue(std::string("a")));
  EXPECT_EQ(TweenValue(TweenValue::Points{{1, 2, 3}}), TweenValue(TweenValue::Points{{1, 2, 3}}));
  EXPECT_THROW(TweenValue().As<float>(), TweenNullReference);
}

class TweenIdTest : public TweenTest {};

TEST_F(TweenIdTest, GenerateIdGivesFifteenCharactersFromTheFirstSixty) {
  // Leaves out '8', the last character of the generator's alphabet, so an id containing it fails
  // the test.
  const std::string alphabet60 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
  for (int i = 0; i < 200; ++i) {
    const std::string id = TweenEngine::GenerateId();
    ASSERT_EQ(id.size(), 15u);
    for (char c : id) EXPECT_NE(alphabet60.find(c), std::string::npos) << id;
  }
  RandomService::Instance().SetEnabled(false);
  // With random numbers off each index is 0, which picks 'a' fifteen times.
  EXPECT_EQ(TweenEngine::GenerateId(), std::string(15, 'a'));
}

}  // namespace
}  // namespace game
