#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

// Leaves the global generator as it found it, so test order never matters.
class MathRandom : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Random::state(); }
  void TearDown() override { Random::SetState(saved_); }

 private:
  Random::State saved_;
};

TEST_F(MathRandom, SeedingAndSequenceAreTheDocumentedOnes) {
  // Reference values worked out separately from the documented recurrence and
  // xorshift128; they pin the sequence across builds and platforms.
  Random::InitState(42);
  EXPECT_EQ(Random::state(), (Random::State{0x2a, 0xb93c8a93, 0x71014437, 0xe87acf51}));
  const float expected[] = {0.9649397093f, 0.6163533469f, 0.1654901702f, 0.3393588471f};
  for (float e : expected) EXPECT_FLOAT_EQ(Random::value(), e);
  Random::InitState(42);
  const int32_t expectedInts[] = {2, 2, 8, 8, 4, 7};
  for (int32_t e : expectedInts) EXPECT_EQ(Random::Range(0, 10), e);
  Random::InitState(-1);
  EXPECT_EQ(Random::state(), (Random::State{0xffffffff, 0x4fe1da6d, 0xeaf2f89e, 0xc1331af4}));
}

TEST_F(MathRandom, SameSeedOrSavedStateRepeatsTheSequence) {
  Random::InitState(7);
  float first[8];
  for (float& f : first) f = Random::Range(-3.0f, 3.0f);
  Random::InitState(7);
  for (float f : first) EXPECT_EQ(Random::Range(-3.0f, 3.0f), f);

  Random::State mark = Random::state();
  Vector2 a = Random::insideUnitCircle();
  Quaternion qa = Random::rotation();
  Random::SetState(mark);
  EXPECT_EQ(Random::insideUnitCircle(), a);
  EXPECT_EQ(Random::rotation(), qa);

  Random::InitState(8);
  EXPECT_NE(Random::value(), first[0]);
}

TEST_F(MathRandom, FloatRangeIncludesBothEnds) {
  // State words chosen so the next output's low 23 bits are all zeros / all
  // ones: with s0 = 0 the output is s3 ^ (s3 >> 19).
  Random::SetState({0, 1, 2, 0});
  EXPECT_EQ(Random::Range(1.0f, 5.0f), 1.0f);
  Random::SetState({0, 1, 2, 0x7FFFF0});
  EXPECT_EQ(Random::Range(1.0f, 5.0f), 5.0f);
  Random::SetState({0, 1, 2, 0x7FFFF0});
  EXPECT_EQ(Random::value(), 1.0f);
  Random::SetState({0, 1, 2, 0x7FFFF0});
  EXPECT_EQ(Random::Range(-0.15f, 0.15f), 0.15f);

  Random::InitState(3);
  for (int i = 0; i < 10000; ++i) {
    float f = Random::Range(-0.4f, 0.4f);
    ASSERT_GE(f, -0.4f);
    ASSERT_LE(f, 0.4f);
  }
}

TEST_F(MathRandom, IntRangeExcludesMax) {
  Random::InitState(11);
  std::set<int32_t> seen;
  for (int i = 0; i < 20000; ++i) {
    int32_t v = Random::Range(1, 11);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 11);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 10u);  // and every value below max turns up
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(0, 0), 0);
  EXPECT_EQ(Random::Range(0, 1), 0);

  // Reversed bounds give (max, min].
  seen.clear();
  for (int i = 0; i < 2000; ++i) {
    int32_t v = Random::Range(5, 0);
    ASSERT_GT(v, 0);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);

  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) {
    int32_t v = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

TEST_F(MathRandom, GeometricDrawsStayInShape) {
  Random::InitState(5);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
