/*
 * Checks that the battle clock takes in a frame at the first read and holds that result for the
 * rest of the frame. The tests step the engine by a fixed frame, then read, overwrite, forget or
 * limit the frame's delta and compare raw fixed-point values. The fixture restarts the shared
 * battle around each test, so elapsed time starts from zero.
 */
#include "game/battle/core/BattleClock.h"

#include "engine/runtime/Time.h"
#include "game/battle/core/Battle.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// 0.25 s frames: raw 512 each (below the engine's delta cap of 1/3 s).
constexpr float kFrame = 0.25f;
// 0.25 s is raw 512, so one second is raw 2048.
constexpr int64_t kFrameRaw = 512;

class BattleClockTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Battle::Restart();
  }
  void TearDown() override {
    Battle::Restart();
    RuntimeTest::TearDown();
  }
};

// Two reads in the first frame add 512 once. Later, three steps followed by a single read add one
// more 512, giving 1536 rather than 2560.
TEST_F(BattleClockTest, CountsEachFrameOnceWhenRead) {
  Step(kFrame);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), kFrameRaw);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), kFrameRaw);
  EXPECT_EQ(BattleClock::GetTime().Raw(), kFrameRaw);
  Step(kFrame);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 2 * kFrameRaw);
  // Frames in which nobody reads the clock add nothing.
  Steps(3, kFrame);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 3 * kFrameRaw);
}

TEST_F(BattleClockTest, RecordedDeltaHoldsForTheFrame) {
  Step(kFrame);
  BattleClock::Advance(Fixed::FromRaw(77));
  BattleClock::Advance(Fixed::FromRaw(99));  // same frame: ignored
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), 77);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 77);
  Step(kFrame);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), kFrameRaw);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 77 + kFrameRaw);
}

// After forgetting, a plain read takes the engine's 512 again, while Advance supplies 30 instead:
// 1024 + 30 = 1054.
TEST_F(BattleClockTest, ForgetFrameCountsTheFrameAgain) {
  Step(kFrame);
  EXPECT_EQ(BattleClock::GetTime().Raw(), kFrameRaw);
  BattleClock::ForgetFrame();
  EXPECT_EQ(BattleClock::GetTime().Raw(), 2 * kFrameRaw);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 2 * kFrameRaw);
  BattleClock::ForgetFrame();
  BattleClock::Advance(Fixed::FromRaw(30));
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), 30);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 2 * kFrameRaw + 30);
}

TEST_F(BattleClockTest, AddTimeLeavesTheDeltaAndTheFrame) {
  Step(kFrame);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), kFrameRaw);
  BattleClock::AddTime(Fixed::FromRaw(10000));
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), kFrameRaw);
  EXPECT_EQ(BattleClock::GetTime().Raw(), kFrameRaw + 10000);
}

// The first frame's 512 is cut to 300 in both delta and total. The second lies under its limit of
// 1000 and stays 512, for a total of 812.
TEST_F(BattleClockTest, LimitDeltaReplacesTheFramesDeltaAndElapsedTime) {
  Step(kFrame);
  EXPECT_EQ(BattleClock::LimitDelta(Fixed::Zero, Fixed::FromRaw(300)).Raw(), 300);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), 300);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 300);
  Step(kFrame);
  EXPECT_EQ(BattleClock::LimitDelta(Fixed::Zero, Fixed::FromRaw(1000)).Raw(), kFrameRaw);
  EXPECT_EQ(BattleClock::GetTime().Raw(), 300 + kFrameRaw);
}

TEST_F(BattleClockTest, EngineTimeScaleReachesTheDelta) {
  engine::Time::SetTimeScale(0.5f);
  Step(kFrame);
  EXPECT_EQ(BattleClock::GetDeltaTime().Raw(), kFrameRaw / 2);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
