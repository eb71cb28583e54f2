#pragma once
// The device's notification services: local notifications the client
// schedules for itself, the application icon badge, and the registration for
// remote (push) notifications with its device token.
//
// Fire dates are Unix milliseconds (UTC), read against WallClock. A scheduled
// notification whose fire date has come is delivered: it moves to the list of
// delivered notifications and, when it carries a badge number other than 0,
// sets the icon badge to it (a negative number clears the badge, the trick the
// client uses to reset it). Delivery is checked whenever these lists or the
// badge are read, so a pinned WallClock makes it deterministic.
//
// Registration is answered in the next frame (PlatformQueue): by default with
// a fixed 32-byte token and every requested type allowed; tests script a
// token, an error text or the types the user allows. The token is never
// logged.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace engine {

// The platform's notification type bits.
enum class NotificationType : int32_t { None = 0, Badge = 1, Sound = 2, Alert = 4 };
constexpr NotificationType operator|(NotificationType a, NotificationType b) {
  return static_cast<NotificationType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr NotificationType operator&(NotificationType a, NotificationType b) {
  return static_cast<NotificationType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr NotificationType kAllNotificationTypes =
    NotificationType::Badge | NotificationType::Sound | NotificationType::Alert;

struct LocalNotification {
  int64_t fireDateMillis = 0;  // Unix ms, UTC; 0 or past: delivered at once
  std::string alertBody;
  std::string alertAction;  // the text of the action button; used when hasAction
  bool hasAction = true;
  std::string soundName;                   // empty: silent
  int32_t applicationIconBadgeNumber = 0;  // 0: leaves the badge alone
  OrderedMap<std::string, std::string> userInfo;
};

class NotificationServices {
 public:
  // ---- local notifications ----
  static void ScheduleLocalNotification(const LocalNotification& notification);
  // Cancels every notification not yet delivered.
  static void CancelAllLocalNotifications();
  // Forgets the delivered notifications.
  static void ClearLocalNotifications();
  static const std::vector<LocalNotification>& scheduledLocalNotifications();
  static const std::vector<LocalNotification>& localNotifications();  // delivered
  static int32_t applicationIconBadgeNumber();
  static void SetApplicationIconBadgeNumber(int32_t number);  // negative clears

  // ---- remote notifications ----
  // Asks the user for the types and registers with the push service; the
  // answer (token or error) arrives in the next frame. A new registration
  // clears the previous error, not a token already held.
  static void RegisterForNotifications(NotificationType types);
  static void UnregisterForRemoteNotifications();
  // The types the user allowed; None until a registration was answered.
  static NotificationType enabledNotificationTypes();
  // Empty until a registration succeeded.
  static const std::vector<uint8_t>& deviceToken();
  // Empty unless the last registration failed.
  static const std::string& registrationError();

  // ---- tests ----
  static void ScriptNextRegistration(std::vector<uint8_t> token);
  static void ScriptNextRegistrationError(std::string error);
  // The types the user allows at the next registrations (default: all asked).
  static void ScriptUserAllows(NotificationType types);
  struct Calls {
    int32_t scheduled = 0;  // ScheduleLocalNotification calls
    int32_t cancelAll = 0;
    int32_t clearDelivered = 0;
    std::vector<NotificationType> registrations;  // the types asked, in order
    int32_t unregistrations = 0;
  };
  static const Calls& calls();
  static void ResetToStart();
};

}  // namespace engine
