#pragma once
// The device notifications LocalNotificationScheduler schedules, each for
// one timer that runs out while the player is away.

#include <cstdint>

namespace game {

enum class NotificationType : int32_t {
  HudCountdown = 2,      // five minutes before the HUD countdown ends
  TimedSetFull = 3,      // at the latest end of the loader's timed set
  ProductionDue = 4,     // when production is due
  UpgradeLane = 6,       // when the first busy upgrade lane finishes
  BuildingWork = 7,      // when the first building under work finishes
  ClanBuffEnd = 9,       // when the clan buff ends (entry state other than 1)
  ClanBuffLastHour = 10, // an hour before the clan buff ends (entry state 1)
};

}  // namespace game
