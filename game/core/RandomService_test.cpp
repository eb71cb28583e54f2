/*
 * Checks seeding and byte filling by comparing states of the engine's generator, so a draw too
 * many or too few shows up. The tests fix the clock or the generator's seed first, and the
 * fixture's teardown restarts the session and resets the clock so that a fixed time does not carry
 * over.
 */
#include "game/core/ClientSession.h"
#include "game/core/RandomService.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/math/Random.h"
#include "engine/runtime/WallClock.h"

namespace game {
namespace {

class RandomServiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ClientSession::Restart();
    engine::WallClock::Reset();
  }
};

TEST_F(RandomServiceTest, SeedsTheEngineGeneratorOnceFromTheLocalClock) {
  // 2020-01-01 00:00:00 local (UTC+1): ticks 637134336000000000, low 32 bits 0x8B7C0000.
  engine::WallClock::SetFixedUtcMillis(1577833200000);
  // The offset adds 3600000 ms, which makes 1577836800000, local midnight.
  engine::WallClock::SetLocalOffsetSeconds(3600);
  EXPECT_EQ(RandomService::ClockSeed(), static_cast<int32_t>(0x8B7C0000u));

  ClientSession::Restart();  // a client starting on this clock
  RandomService& service = RandomService::Instance();
  engine::Random::State seeded = engine::Random::state();
  // The clock stands still, so this is the seed the constructor must have used.
  engine::Random::InitState(RandomService::ClockSeed());
  EXPECT_EQ(seeded, engine::Random::state());

  // Moves the state off the seeded one; without this draw a second seeding from the fixed clock
  // would go unnoticed.
  service.RangeInt(0, 10);
  engine::Random::State drawn = engine::Random::state();
  EXPECT_EQ(&RandomService::Instance(), &service);
  EXPECT_EQ(engine::Random::state(), drawn);  // not seeded again
}

TEST_F(RandomServiceTest, FillBytesUsesFourBytesPerDraw) {
  RandomService& service = RandomService::Instance();
  // Must follow Instance, whose first call seeds the generator and would overwrite this state.
  engine::Random::InitState(42);
  const engine::Random::State start = engine::Random::state();

  service.FillBytes({});
  EXPECT_EQ(engine::Random::state(), start);  // nothing drawn

  std::array<uint8_t, 6> bytes{};
  service.FillBytes(bytes);
  const engine::Random::State after = engine::Random::state();

  // Rewinds to repeat the draws by hand.
  engine::Random::SetState(start);
  const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  auto first = static_cast<uint32_t>(engine::Random::Range(lo, hi));
  auto second = static_cast<uint32_t>(engine::Random::Range(lo, hi));
  EXPECT_EQ(engine::Random::state(), after);  // exactly two draws
  const std::array<uint8_t, 6> expected = {
      static_cast<uint8_t>(first),       static_cast<uint8_t>(first >> 8), static_cast<uint8_t>(first >> 16),
      static_cast<uint8_t>(first >> 24), static_cast<uint8_t>(second),     static_cast<uint8_t>(second >> 8)};
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace game
