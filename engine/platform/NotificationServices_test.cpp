/*
 * Drives the notification services with a clock and a frame loop that the tests move by hand.
 * Local notifications react to WallClock::AdvanceMillis and show their effect at the next read of
 * a list or the badge. Registrations react to Step(), which runs the frame that carries the
 * answer. Expectations placed before the advance or the step therefore check that nothing happens
 * early.
 */
#include "engine/platform/NotificationServices.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

class NotificationServicesTest : public PlatformTest {
 protected:
  // The other fields keep their defaults; a badge of 0 makes a notification that leaves the icon
  // badge alone.
  static LocalNotification At(int64_t millis, std::string body, int32_t badge = 0) {
    LocalNotification n;
    n.fireDateMillis = millis;
    n.alertBody = std::move(body);
    n.applicationIconBadgeNumber = badge;
    return n;
  }
};

TEST_F(NotificationServicesTest, ScheduledNotificationsWaitForTheirFireDateAndCancelAllDropsTheRest) {
  LocalNotification first = At(kNowMillis + 60'000, "barracks ready");
  first.alertAction = "Open";
  first.soundName = "horn.caf";
  first.userInfo.insert_or_assign("type", "2");
  NotificationServices::ScheduleLocalNotification(first);
  NotificationServices::ScheduleLocalNotification(At(kNowMillis + 3'600'000, "buff ends"));

  ASSERT_EQ(NotificationServices::scheduledLocalNotifications().size(), 2u);
  // Refers into the live list, which is rebuilt when something pending is checked for delivery, so
  // it must not be used after the clock moves below.
  const LocalNotification& kept = NotificationServices::scheduledLocalNotifications()[0];
  EXPECT_EQ(kept.alertBody, "barracks ready");
  EXPECT_EQ(kept.alertAction, "Open");
  EXPECT_EQ(kept.soundName, "horn.caf");
  EXPECT_EQ(*kept.userInfo.find("type"), "2");
  EXPECT_TRUE(NotificationServices::localNotifications().empty());

  // Lands exactly on the fire date: a notification is due when its date equals the current time,
  // not only once it has passed.
  WallClock::AdvanceMillis(60'000);  // the first is due now
  ASSERT_EQ(NotificationServices::localNotifications().size(), 1u);
  EXPECT_EQ(NotificationServices::localNotifications()[0].alertBody, "barracks ready");
  ASSERT_EQ(NotificationServices::scheduledLocalNotifications().size(), 1u);

  NotificationServices::CancelAllLocalNotifications();
  EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
  EXPECT_EQ(NotificationServices::localNotifications().size(), 1u);  // delivered ones stay
  NotificationServices::ClearLocalNotifications();
  EXPECT_TRUE(NotificationServices::localNotifications().empty());

  // Well past the 3,600,000 ms at which the cancelled notification would have fired.
  WallClock::AdvanceMillis(10'000'000);
  EXPECT_TRUE(NotificationServices::localNotifications().empty());  // the cancelled one never fires
  EXPECT_EQ(NotificationServices::calls().scheduled, 2);
  EXPECT_EQ(NotificationServices::calls().cancelAll, 1);
}

TEST_F(NotificationServicesTest, ADeliveredBadgeNumberSetsTheIconBadgeAndMinusOneClearsIt) {
  NotificationServices::ScheduleLocalNotification(At(kNowMillis + 1000, "a", 3));
  EXPECT_EQ(NotificationServices::applicationIconBadgeNumber(), 0);
  WallClock::AdvanceMillis(1000);
  EXPECT_EQ(NotificationServices::applicationIconBadgeNumber(), 3);

  // The clock already stands 1000 ms past kNowMillis, so this one is delivered at the next read.
  NotificationServices::ScheduleLocalNotification(At(kNowMillis, "silent"));  // badge 0: no change
  EXPECT_EQ(NotificationServices::applicationIconBadgeNumber(), 3);

  // Date 0 lies in the past, and the badge becomes max(0, -1) = 0.
  LocalNotification clear = At(0, "", -1);  // fires now
  clear.hasAction = false;
  NotificationServices::ScheduleLocalNotification(clear);
  EXPECT_EQ(NotificationServices::applicationIconBadgeNumber(), 0);
}

TEST_F(NotificationServicesTest, RegistrationGivesTheTokenOrTheErrorInTheNextFrame) {
  NotificationServices::ScriptNextRegistration({0x01, 0xAB, 0xFF});
  NotificationServices::RegisterForNotifications(NotificationType::Alert | NotificationType::Badge);
  // The outcome is already fixed but waits for the frame, so token and types still show the
  // starting state.
  EXPECT_TRUE(NotificationServices::deviceToken().empty());
  EXPECT_EQ(NotificationServices::enabledNotificationTypes(), NotificationType::None);
  Step();
  EXPECT_EQ(NotificationServices::deviceToken(), (std::vector<uint8_t>{0x01, 0xAB, 0xFF}));
  EXPECT_EQ(NotificationServices::enabledNotificationTypes(), NotificationType::Alert | NotificationType::Badge);
  EXPECT_TRUE(NotificationServices::registrationError().empty());

  // Empties the token, so that the check after the failed registration shows that the failure
  // stored none.
  NotificationServices::UnregisterForRemoteNotifications();
  EXPECT_TRUE(NotificationServices::deviceToken().empty());

  NotificationServices::ScriptNextRegistrationError("no push entitlement");
  NotificationServices::ScriptUserAllows(NotificationType::Sound);
  NotificationServices::RegisterForNotifications(kAllNotificationTypes);
  EXPECT_TRUE(NotificationServices::registrationError().empty());
  Step();
  EXPECT_EQ(NotificationServices::registrationError(), "no push entitlement");
  EXPECT_TRUE(NotificationServices::deviceToken().empty());
  // The allowed types follow the user's choice even though the registration itself failed.
  EXPECT_EQ(NotificationServices::enabledNotificationTypes(), NotificationType::Sound);
  EXPECT_EQ(NotificationServices::calls().registrations.size(), 2u);
}

TEST_F(NotificationServicesTest, UnscriptedRegistrationSucceedsWithAFixedToken) {
  NotificationServices::RegisterForNotifications(kAllNotificationTypes);
  Step();
  // Only the length is checked, so the default bytes may change without touching this test.
  EXPECT_EQ(NotificationServices::deviceToken().size(), 32u);
}

}  // namespace
}  // namespace engine
