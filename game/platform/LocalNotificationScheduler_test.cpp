/*
 * Sets up the game models, runs the scheduler and reads back what reached the engine's
 * notification service. The cases sit close to the limits where a notification starts or stops
 * being scheduled. The models and the service are shared between calls, so the fixture restarts
 * the session around each test, and loops cancel earlier notifications before each case.
 */
#include "game/core/ClientSession.h"
#include "game/platform/LocalNotificationScheduler.h"

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "game/models/ClanModel.h"
#include "game/core/CoreTestFixture_test.h"
#include "game/models/BuffModel.h"
#include "game/models/UnitLevelIndex.h"
#include "game/platform/ClientSettings.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

// Gives each test fresh models, the notification texts and an enabled push switch. A loaded text
// reads as "#" and its id, which lets the tests tell from the body which notification was sent.
class NotificationTest : public CoreTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    CoreTest::SetUp();
    LoadTexts({3666, 3667, 3668, 3669, 3670, 3675, 3676});
    // Called in addition to the session restart, both here and in TearDown, so that lanes set busy
    // by one test do not reach the next.
    UnitLevelIndex::Instance().InitLevels();
    ClientSettings::Instance().SetPushEnabled(true);
  }
  void TearDown() override {
    ClientSession::Restart();
    UnitLevelIndex::Instance().InitLevels();
    CoreTest::TearDown();
  }
  // (text, seconds from now) of every notification scheduled.
  static std::vector<std::pair<std::string, int64_t>> Scheduled() {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& n : engine::NotificationServices::scheduledLocalNotifications()) {
      // Turns the absolute fire time back into a delay; the division by 1000 drops fractions of a
      // second.
      out.emplace_back(n.alertBody, (n.fireDateMillis - engine::WallClock::UtcNowMillis()) / 1000);
    }
    return out;
  }
  using List = std::vector<std::pair<std::string, int64_t>>;
};

TEST_F(NotificationTest, HudCountdownIsCalledBackFiveMinutesBeforeItsEnd) {
  const int64_t now = GameClock::NowSeconds();
  // The notice is due 300 seconds before the end, so 299 and 300 seconds left give nothing, and
  // 301 gives a delay of 1 second.
  for (auto [left, expected] : {std::pair<int64_t, List>{299, {}}, {300, {}}, {301, {{"#3666", 1}}}}) {
    engine::NotificationServices::CancelAllLocalNotifications();
    PlayerData::SetHudCountdownEnd(now + left);
    LocalNotificationScheduler::Instance().ScheduleOne(NotificationType::HudCountdown);
    EXPECT_EQ(Scheduled(), expected) << left;
  }
}

TEST_F(NotificationTest, OnlyTheFirstBusyLaneIsScheduled) {
  // The array counts from 0 and the lanes from 1, so index 1 is lane 2 and index 2 is lane 3. Lane
  // 1 stays idle, and the loop has to pass over it.
  UnitLevelIndex::Instance().LaneUnit[1] = TroopType{7};
  UnitLevelIndex::Instance().LaneUnit[2] = TroopType{8};
  LocalNotificationScheduler::Instance().ScheduleOne(NotificationType::UpgradeLane);
  ASSERT_EQ(engine::NotificationServices::scheduledLocalNotifications().size(), 1u);
  EXPECT_EQ(UnitLevelIndex::Instance().GetLaneUnit(2), TroopType{7});

  engine::NotificationServices::CancelAllLocalNotifications();
  // Lane 1 is now busy too and comes before the other two, yet the total must stay at one.
  UnitLevelIndex::Instance().LaneUnit[0] = TroopType{5};
  LocalNotificationScheduler::Instance().ScheduleAll();
  ASSERT_EQ(engine::NotificationServices::scheduledLocalNotifications().size(), 1u)
      << "lane 1 only; the models give nothing else to schedule";
  EXPECT_EQ(engine::NotificationServices::scheduledLocalNotifications()[0].alertBody, "#3669");
}

TEST_F(NotificationTest, ClanBuffEndsAndItsLastHour) {
  ClanModel::Instance().SetClanId(12);
  // In state 1 the last-hour notice needs more than 3600 seconds left: 3599 gives nothing and 3601
  // gives 1 second. In state 2 the end notice uses the whole remaining time, and 0 gives nothing.
  const struct {
    int32_t state, duration;
    List expected;
  } cases[] = {
      {1, 3599, {}},
      {1, 3601, {{"#3676", 1}}},
      {2, 3601, {{"#3675", 3601}}},
      {2, 0, {}},
  };
  for (const auto& c : cases) {
    engine::NotificationServices::CancelAllLocalNotifications();
    // The entry starts at the current time, so its remaining time equals the duration in the
    // table.
    BuffModel::Instance().timedEntry = {c.state, c.duration, engine::Time::realtimeSinceStartup()};
    // Both types are tried for every case, which also shows that the one not meant for the state
    // stays silent.
    LocalNotificationScheduler::Instance().ScheduleOne(NotificationType::ClanBuffEnd);
    LocalNotificationScheduler::Instance().ScheduleOne(NotificationType::ClanBuffLastHour);
    EXPECT_EQ(Scheduled(), c.expected) << c.state << " " << c.duration;
  }
  // Out of the clan: nothing.
  ClanModel::Instance().SetClanId(0);
  engine::NotificationServices::CancelAllLocalNotifications();
  LocalNotificationScheduler::Instance().ScheduleAll();
  EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationTest, PushOffOrANotifierDisabledSchedulesNothing) {
  // This countdown would be announced if nothing held it back, so the empty lists below come from
  // the switches and not from a lack of timers.
  PlayerData::SetHudCountdownEnd(GameClock::NowSeconds() + 1000);
  ClientSettings::Instance().SetPushEnabled(false);
  LocalNotificationScheduler::Instance().ScheduleAll();
  EXPECT_TRUE(Scheduled().empty());

  ClientSettings::Instance().SetPushEnabled(true);
  LocalNotifier::Instance().enabled = false;
  // The counter is compared by difference, since earlier calls may already have raised it.
  const int32_t clearsBefore = engine::NotificationServices::calls().clearDelivered;
  LocalNotificationScheduler::Instance().ScheduleAll();
  LocalNotificationScheduler::Instance().ClearBadge();
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_EQ(engine::NotificationServices::calls().clearDelivered, clearsBefore);

  // Enabled again: scheduling clears the delivered list; the badge is reset by a -1 notification.
  LocalNotifier::Instance().enabled = true;
  LocalNotificationScheduler::Instance().ScheduleAll();
  // 1000 seconds left minus the 300 seconds of lead time gives 700.
  EXPECT_EQ(Scheduled(), (List{{"#3666", 700}}));
  EXPECT_EQ(engine::NotificationServices::calls().clearDelivered, clearsBefore + 1);
  // A badge above zero is needed first; otherwise the check for 0 would pass without ClearBadge
  // doing anything.
  engine::NotificationServices::SetApplicationIconBadgeNumber(3);
  LocalNotificationScheduler::Instance().ClearBadge();
  EXPECT_EQ(engine::NotificationServices::applicationIconBadgeNumber(), 0);
}

}  // namespace
}  // namespace game
