// The debug corner taps: series timing, the corner square, and one finger only.

#include "game/core/ClientSession.h"
#include "game/models/DebugTapToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/runtime/WallClock.h"
#include "game/core/BuildConfig.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Runs each test with a fresh toggle object made after a session restart, so no tap count carries
// over between tests.
class DebugTapToggleTest : public engine::RuntimeTest {
 protected:
  // A non-zero base time, because RegisterTap takes a lastTapTime of 0 to mean that no tap has
  // happened yet.
  static constexpr int64_t kStart = 1700000000000;
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    toggle_ = engine::GameObject::Create("Debug")->AddComponent<DebugTapToggle>();
  }
  void TearDown() override {
    ClientSession::Restart();
    // The platform is global and the input test ends on LinuxPlayer, so it is put back for later
    // tests.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    RuntimeTest::TearDown();
  }
  void TapAt(int64_t ms) {
    // Moves the clock and calls RegisterTap directly, leaving input, platform and the debug switch
    // out of the timing test.
    engine::WallClock::SetFixedUtcMillis(kStart + ms);
    toggle_->RegisterTap();
  }
  // One finger down and lifted at the point, one frame each.
  void FingerTap(engine::Vector2 at, bool secondFinger = false) {
    engine::InputDriver::BeginTouch(0, at);
    if (secondFinger) engine::InputDriver::BeginTouch(1, {500, 500});
    // The press and the lift need a frame each, so that Update sees the touch in its Ended phase.
    Step();
    engine::InputDriver::EndTouch(0);
    Step();
    // The second finger stays down while the first lifts, then leaves at (500, 500), outside the
    // corner, so its own lift adds no tap either.
    if (secondFinger) {
      engine::InputDriver::EndTouch(1);
      Step();
    }
  }
  DebugTapToggle* toggle_ = nullptr;
};

TEST_F(DebugTapToggleTest, ThreeTapsEachWithinOneSecondFlipTheFlag) {
  const struct {
    std::vector<int64_t> taps;
    bool toggled;
  } cases[] = {
      {{0, 900, 1800}, true},
      {{0, 900, 1901}, false},  // the third starts a new series
      {{0, 1000, 2000}, true},  // exactly 1000 ms still counts
      {{0, 1, 2, 3}, true},     // the fourth starts a new series
      {{0, 1, 2, 3, 4, 5}, false},
      {{0, 5000, 5100, 5200}, true},
  };
  for (const auto& c : cases) {
    // All cases share one object, so the flag, count and time must be cleared or a series would
    // run on into the next case.
    toggle_->toggled = false;
    toggle_->tapCount = 0;
    toggle_->lastTapTime = 0;
    // For 0, 900, 1901 the last gap is 1001 ms, so the count falls back to 1. Six quick taps flip
    // the flag twice and leave it false.
    for (int64_t t : c.taps) TapAt(t);
    EXPECT_EQ(toggle_->toggled, c.toggled) << ::testing::PrintToString(c.taps);
  }
}

TEST_F(DebugTapToggleTest, OnlyOneFingerInTheCornerCountsAndOnlyWithTheSwitchOn) {
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  // The clock stands still for the whole test, so no gap can end the series and tapCount shows
  // exactly which taps were accepted.
  engine::WallClock::SetFixedUtcMillis(kStart);
  FingerTap({50, 50});
  EXPECT_EQ(toggle_->tapCount, 0) << "debug tools off";

  BuildConfig::switches[DebugTapToggle::kDebugToolsSwitch] = true;
  FingerTap({100, 100});
  EXPECT_EQ(toggle_->tapCount, 1) << "the square's edge is inside";
  FingerTap({101, 10});
  EXPECT_EQ(toggle_->tapCount, 1) << "outside the corner";
  FingerTap({10, 10}, true);
  EXPECT_EQ(toggle_->tapCount, 1) << "two fingers down";
  FingerTap({10, 10});
  EXPECT_EQ(toggle_->tapCount, 2);

  // The count stands at 2, so an accepted tap here would flip the flag and reset the count to 0,
  // failing the check.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  FingerTap({10, 10});
  EXPECT_EQ(toggle_->tapCount, 2) << "no taps on other platforms";
}

}  // namespace
}  // namespace game
