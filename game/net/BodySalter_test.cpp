/*
 * Checks the salted layout from a fixed random seed: tiny sources against exact bytes, longer ones
 * by using the trailing count to strip the fillers and comparing what remains with the source.
 */
#include "game/net/BodySalter.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace game {
namespace {

class BodySalterTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(1234); }
};

TEST_F(BodySalterTest, ShortSourcesGetTheirFixedShape) {
  EXPECT_EQ(BodySalter::Salt(""), std::string(1, '\0'));
  // The explicit length keeps the trailing zero byte, which is the count; a plain literal would
  // end before it.
  EXPECT_EQ(BodySalter::Salt("s"), std::string("s\0", 2));
  for (int i = 0; i < 50; ++i) {
    const std::string out = BodySalter::Salt("ab");
    ASSERT_EQ(out.size(), 4u);  // a, filler, b, 1
    EXPECT_EQ(out[0], 'a');
    EXPECT_NE(static_cast<unsigned char>(out[1]), 255);
    EXPECT_EQ(out[2], 'b');
    EXPECT_EQ(out[3], '\x01');
  }
}

TEST_F(BodySalterTest, FillersSitAtOddPositionsAndTheDataKeepsItsOrder) {
  // 65 and 66 straddle the cap: at 65 both limits below give 63, at 66 n - 2 is 64 and the cap
  // decides.
  for (size_t n : {3u, 4u, 10u, 65u, 66u, 500u}) {
    std::string source;
    for (size_t i = 0; i < n; ++i) source.push_back(static_cast<char>('A' + i % 26));
    for (int trial = 0; trial < 40; ++trial) {
      SCOPED_TRACE(n);
      const std::string out = BodySalter::Salt(source);
      const size_t count = static_cast<unsigned char>(out.back());
      ASSERT_GE(count, 1u);
      ASSERT_LE(count, std::min<size_t>(n - 2, 63));  // the upper bound min(n - 1, 64) is exclusive
      ASSERT_EQ(out.size(), n + count + 1);
      std::string data;
      // Stops one short so the count byte stays out of the data.
      for (size_t j = 0; j + 1 < out.size(); ++j) {
        if (j % 2 == 1 && j < 2 * count) {
          EXPECT_NE(static_cast<unsigned char>(out[j]), 255);  // fillers run 0..254
        } else {
          data.push_back(out[j]);
        }
      }
      EXPECT_EQ(data, source);
    }
  }
}

}  // namespace
}  // namespace game
