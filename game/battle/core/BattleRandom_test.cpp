#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace game {
namespace {

// Marsaglia's multiply-with-carry generator as published: two 16-bit lag-1
// generators, z with multiplier 36969 and w with 18000, output (z << 16) + w.
struct ReferenceMwc {
  uint32_t z;
  uint32_t w;
  int32_t Next() {
    z = 36969 * (z & 65535) + (z >> 16);
    w = 18000 * (w & 65535) + (w >> 16);
    return static_cast<int32_t>((z << 16) + w);
  }
};

// The state seeded with s: w from s, z from its complement.
ReferenceMwc Seeded(int32_t s) { return {~static_cast<uint32_t>(s), static_cast<uint32_t>(s)}; }

class BattleRandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Battle::Restart(); }
  void TearDown() override { Battle::Restart(); }
};

TEST_F(BattleRandomTest, StartWordsAndSeedsFollowTheReference) {
  ReferenceMwc fresh{4321, 1234};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BattleRandom::Next(), fresh.Next()) << "draw " << i;

  for (int32_t seed : {0, 1, 4464, 65535, -1, 2089814635}) {
    BattleRandom::Seed(seed);
    ReferenceMwc ref = Seeded(seed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(BattleRandom::Next(), ref.Next()) << "seed " << seed << " draw " << i;
  }
}

TEST_F(BattleRandomTest, KnownFirstDraws) {
  EXPECT_EQ(BattleRandom::Next(), 2107370912);  // from 1234 and 4321
  EXPECT_EQ(BattleRandom::Next(), 1421476690);
  // Seed(0): w0 stays 0, so the draw is the new w1 = 36969 * 65535 + 65535
  // shifted left by 16.
  BattleRandom::Seed(0);
  EXPECT_EQ(BattleRandom::Next(), static_cast<int32_t>((36970u * 65535u) << 16));
  EXPECT_EQ(static_cast<int32_t>((36970u * 65535u) << 16), 1872101376);
}

TEST_F(BattleRandomTest, SeedFromFrameCountKeepsTheLow16Bits) {
  EXPECT_EQ(BattleRandom::SeedFromFrameCount(70000), 4464);
  EXPECT_EQ(BattleRandom::SeedFromFrameCount(0), 0);
  EXPECT_EQ(BattleRandom::SeedFromFrameCount(65535), 65535);
  EXPECT_EQ(BattleRandom::SeedFromFrameCount(65536), 0);
}

TEST_F(BattleRandomTest, EmptyRangesReturnFirstWithoutDrawing) {
  EXPECT_EQ(BattleRandom::RangeInt(5, 5), 5);
  EXPECT_EQ(BattleRandom::RangeInt(5, 3), 5);
  // The width wraps in 32 bits and comes out negative.
  EXPECT_EQ(BattleRandom::RangeInt(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(BattleRandom::RangeUInt(7u, 7u), 7u);
  EXPECT_EQ(BattleRandom::RangeUInt(7u, 2u), 7u);
  EXPECT_EQ(BattleRandom::RangeLong(9, 9), 9);
  EXPECT_EQ(BattleRandom::RangeFixed(Fixed::FromRaw(2048), Fixed::FromRaw(1024)).Raw(), 2048);
  ReferenceMwc ref{4321, 1234};
  EXPECT_EQ(BattleRandom::Next(), ref.Next());

  // A wide range whose high words are equal keeps the first high word and
  // still draws the low word.
  const uint32_t low = static_cast<uint32_t>(ref.Next());
  EXPECT_EQ(BattleRandom::RangeLong(int64_t{5} << 32, int64_t{5} << 32), (int64_t{5} << 32) | low);
}

TEST_F(BattleRandomTest, RangesUseTheMagnitudeOfOneDraw) {
  ReferenceMwc ref{4321, 1234};
  EXPECT_EQ(BattleRandom::RangeInt(0, 1), 0);  // consumes a draw
  ref.Next();
  for (int i = 0; i < 64; ++i) {
    const int64_t v = ref.Next();
    const int32_t r = BattleRandom::RangeInt(-5, 5);
    EXPECT_EQ(r, -5 + std::llabs(v) % 10);
    EXPECT_GE(r, -5);
    EXPECT_LT(r, 5);
  }
  const uint32_t u = static_cast<uint32_t>(ref.Next());
  EXPECT_EQ(BattleRandom::RangeUInt(3u, 0xFFFFFFF0u), 3u + u % (0xFFFFFFF0u - 3u));
}

TEST_F(BattleRandomTest, MostNegativeDrawStaysInRange) {
  BattleRandom::Seed(2089814635);  // its first draw is -2^31
  EXPECT_EQ(Seeded(2089814635).Next(), INT32_MIN);
  EXPECT_EQ(BattleRandom::RangeInt(10, 13), 12);  // 2^31 mod 3 = 2
}

TEST_F(BattleRandomTest, RangeLongSplitsWideBounds) {
  ReferenceMwc ref{4321, 1234};
  // Both bounds fit 32 bits (also negative ones): one draw through RangeInt.
  int64_t v = ref.Next();
  EXPECT_EQ(BattleRandom::RangeLong(-10, -4), -10 + std::llabs(v) % 6);
  // Upper words 1 and 3: the high word from one draw, the low word from the next.
  const int64_t hiDraw = ref.Next();
  const uint32_t loDraw = static_cast<uint32_t>(ref.Next());
  const int64_t expected = static_cast<int64_t>(((1 + std::llabs(hiDraw) % 2) << 32) | loDraw);
  EXPECT_EQ(BattleRandom::RangeLong(int64_t{1} << 32, int64_t{3} << 32), expected);

  for (int i = 0; i < 64; ++i) {
    const Fixed f = BattleRandom::RangeFixed(Fixed::FromRaw(2048), Fixed::FromRaw(4096));
    EXPECT_GE(f.Raw(), 2048);
    EXPECT_LT(f.Raw(), 4096);
  }
}

}  // namespace
}  // namespace game
