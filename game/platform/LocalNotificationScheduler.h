#pragma once
// Schedules the device notifications for the timers that run out while the
// player is away, gated by the push switch of the settings. Types, in the
// order ScheduleAll tries them (text id, when it fires):
//   2  3666  five minutes before the HUD countdown ends
//   3  3667  at the latest end of the loader's timed set
//   4  3668  when production is due
//   6  3669  when the first busy upgrade lane finishes (its unit's name in the text)
//   7  3670  when the first building under work finishes
//   9  3675  when the clan buff ends (entry state other than 1)
//  10  3676  an hour before the clan buff ends (entry state 1)

#include <cstdint>

namespace game {

class LocalNotificationScheduler {
 public:
  static constexpr int32_t kTypes[] = {2, 3, 4, 6, 7, 9, 10};

  static LocalNotificationScheduler& Instance();

  void ScheduleAll();
  void ScheduleOne(int32_t type);
  void CancelAll();
  void ClearBadge();
};

}  // namespace game
