#pragma once
// A thin layer over the device's local notifications: schedule a text to
// fire some seconds from now, cancel everything scheduled, clear the icon
// badge. A disabled notifier (the start-up check found no notification type
// allowed) schedules nothing.

#include <string>

namespace game {

class LocalNotifier {
 public:
  static LocalNotifier& Instance();
  static void ResetToStart();

  // Fires at the device's local now plus the seconds; then forgets the
  // notifications already delivered.
  void Schedule(const std::string& text, float seconds);
  // Also when disabled.
  void CancelAll();
  // A notification firing now with badge number -1 and no action.
  void ClearBadge();

  bool enabled = true;

 private:
  LocalNotifier() = default;
};

}  // namespace game
