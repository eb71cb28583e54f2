/*
 * Checks the server-corrected clock against a device clock pinned to a fixed instant. The first
 * test covers the readings based on the device clock, the next two the reading driven by engine
 * time, and the last the UTC date text. The clock's state is static and would outlive a test, so
 * the fixture restarts the session before and after each one. Tests then set the device time and
 * zone by hand and move engine time with Step.
 */
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/runtime/WallClock.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// 2024-03-10 12:00:00 UTC.
constexpr int64_t kDeviceMillis = 1710072000000;

class GameClockTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    // The 250 ms tail shows that readings in seconds truncate and that a sync, given in whole
    // seconds, leaves the sub-second part alone.
    engine::WallClock::SetFixedUtcMillis(kDeviceMillis + 250);
    engine::WallClock::SetLocalOffsetSeconds(0);
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
};

TEST_F(GameClockTest, SyncCorrectsTheDeviceClock) {
  EXPECT_EQ(GameClock::NowSeconds(), kDeviceMillis / 1000);  // before a sync: the device's own time
  EXPECT_EQ(GameClock::NowMilliseconds(), kDeviceMillis + 250);

  GameClock::SyncServerTime(static_cast<int32_t>(kDeviceMillis / 1000 - 100));
  EXPECT_TRUE(GameClock::IsSynced());
  EXPECT_EQ(GameClock::NowSeconds(), kDeviceMillis / 1000 - 100);
  // The server is 100 s behind the device, so 100000 ms come off and the 250 ms stay.
  EXPECT_EQ(GameClock::NowMilliseconds(), kDeviceMillis + 250 - 100000);

  engine::WallClock::SetLocalOffsetSeconds(-5 * 3600);
  EXPECT_EQ(GameClock::NowSecondsLocal(), kDeviceMillis / 1000 - 100 - 5 * 3600);

  const int64_t now = GameClock::NowMilliseconds();
  EXPECT_EQ(GameClock::SecondsSince(now - 1999), 1);
  // Truncation is toward zero: -1999 ms gives -1, where flooring would give -2.
  EXPECT_EQ(GameClock::SecondsSince(now + 1999), -1);
  EXPECT_EQ(GameClock::MillisecondsSince(now - 5), 5);
  // An absurd stamp wraps instead of overflowing.
  GameClock::MillisecondsSince(std::numeric_limits<int64_t>::min());

  EXPECT_EQ(GameClock::SecondsToMilliseconds(2147483647), 2147483647000);
  GameClock::SetMark(-3);
  EXPECT_EQ(GameClock::GetMarkMilliseconds(), -3000);
}

TEST_F(GameClockTest, RealtimeReadingIgnoresTheDeviceClock) {
  Step(0.5f);
  GameClock::SyncServerTime(1000);
  engine::WallClock::AdvanceMillis(-3600000);  // the player turns the device clock back
  Step(0.75f);
  // 0.75 s have passed since the sync. Counting the half second before it as well would make 1.25
  // s and give 1001.
  EXPECT_EQ(GameClock::ServerNowByRealtime(), 1000);  // whole seconds only
  Step(0.25f);
  EXPECT_EQ(GameClock::ServerNowByRealtime(), 1001);
  Step(1.0f);
  EXPECT_EQ(GameClock::ServerNowByRealtime(), 1002);
}

TEST_F(GameClockTest, ServerDayEndsAt2359LocalTime) {
  struct Case {
    int32_t localSecondOfDay;
    int32_t offset;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 0, 86340},
      {23 * 3600 + 58 * 60 + 30, 0, 30},
      {23 * 3600 + 59 * 60, 0, 0},
      {23 * 3600 + 59 * 60 + 59, 0, -59},
      {0, 9 * 3600, 86340},           // the local zone decides where the day ends
      {12 * 3600, -8 * 3600, 86340 - 12 * 3600},
  };
  const int32_t midnightUtc = 1710028800;  // 2024-03-10 00:00:00 UTC
  for (const Case& c : cases) {
    engine::WallClock::SetLocalOffsetSeconds(c.offset);
    // Subtracting the offset turns the wanted local second into UTC: noon at -8 h syncs at 20:00
    // UTC and leaves 86340 - 43200 = 43140 s. Syncing in each pass also restarts the count of
    // engine time.
    GameClock::SyncServerTime(midnightUtc + c.localSecondOfDay - c.offset);
    EXPECT_EQ(GameClock::SecondsToServerDayEnd(), c.expected) << c.localSecondOfDay << " " << c.offset;
  }
}

TEST_F(GameClockTest, DatesAreUtcCalendarDays) {
  // The short form puts the month first. 1710028799 is one second before midnight UTC and so still
  // 9 March; the last two rows straddle the end of the year 9999.
  const std::tuple<int64_t, bool, const char*> cases[] = {
      {0, true, "Thursday, 01 January 1970"},
      {0, false, "01/01/1970"},
      {1710028799, false, "03/09/2024"},
      {1709164800, true, "Thursday, 29 February 2024"},
      {-86400, true, "Wednesday, 31 December 1969"},
      {-62135596800, false, "01/01/0001"},
      {253402300799, false, "12/31/9999"},
      {253402300800, false, ""},
  };
  for (const auto& [seconds, longForm, text] : cases) {
    EXPECT_EQ(GameClock::FromUnixSeconds(seconds, longForm), text) << seconds;
  }
}

}  // namespace
}  // namespace game
