#pragma once
// Schedules the device notifications for the timers that run out while the
// player is away, gated by the push switch of the settings. The types are
// NotificationType's; ScheduleAll tries them in kTypes' order. Text ids:
// 3666, 3667, 3668, 3669 (with the lane's unit name), 3670, 3675, 3676.

#include <cstdint>

#include "game/platform/NotificationType.h"

namespace game {

class LocalNotificationScheduler {
 public:
  static constexpr NotificationType kTypes[] = {
      NotificationType::HudCountdown, NotificationType::TimedSetFull, NotificationType::ProductionDue,
      NotificationType::UpgradeLane,  NotificationType::BuildingWork, NotificationType::ClanBuffEnd,
      NotificationType::ClanBuffLastHour};

  static LocalNotificationScheduler& Instance();

  void ScheduleAll();
  void ScheduleOne(NotificationType type);
  void CancelAll();
  void ClearBadge();
};

}  // namespace game
