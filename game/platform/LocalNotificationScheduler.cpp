/*
 * Turns the times left in several game models into delayed device notifications. ScheduleAll runs
 * ScheduleOne for each listed type, and ScheduleOne reads the model behind that type and sends
 * nothing when its conditions do not hold. Each call of ScheduleOne schedules at most one
 * notification, with a delay in seconds from now. ScheduleAll does not call CancelAll, so
 * replacing earlier notifications is a separate step for the caller.
 */
#include "game/platform/LocalNotificationScheduler.h"

#include <string>

#include "game/models/ClanModel.h"
#include "game/platform/PlayLink.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GameClock.h"
#include "game/core/LocalNotifier.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/BuffModel.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/PlayerData.h"
#include "game/platform/NotificationType.h"

namespace game {
namespace {

void Send(int32_t textId, int64_t seconds) {
  LocalNotifier::Instance().Schedule(LocalizedStringTable::Instance().GetText(textId), static_cast<float>(seconds));
}

std::string UnitName(TroopType unit) {
  auto row = GameDataRegistry::Instance().GetTroopRow(unit);
  return row ? row->GetName() : std::string();
}

}  // namespace

LocalNotificationScheduler& LocalNotificationScheduler::Instance() {
  static LocalNotificationScheduler instance;
  return instance;
}

void LocalNotificationScheduler::ScheduleAll() {
  // The push switch is tested only here; a direct call of ScheduleOne does not look at it.
  if (!ClientSettings::Instance().IsPushEnabled()) return;
  for (NotificationType type : kTypes) ScheduleOne(type);
}

void LocalNotificationScheduler::ScheduleOne(NotificationType type) {
  switch (type) {
    case NotificationType::HudCountdown: {
      const int64_t end = PlayerData::GetHudCountdownEnd();
      // The notice comes 300 seconds before the end: with 1000 seconds left the delay is 700, and
      // with 300 or fewer left nothing is sent.
      const int64_t delay = end - GameClock::NowSeconds() - 300;
      if (end > 0 && delay > 0) Send(3666, delay);
      return;
    }
    case NotificationType::TimedSetFull: {
      const int64_t end = PlayLink::LatestFullTime();
      const int64_t now = GameClock::NowMilliseconds();
      // The full time is in milliseconds and the countdown end in seconds, hence the division
      // before they are compared. The notice is sent only if the full time is the later of the
      // two; 90500 ms left gives a delay of 90 seconds.
      if (PlayerData::GetHudCountdownEnd() < end / 1000 && now < end) Send(3667, (end - now) / 1000);
      return;
    }
    case NotificationType::ProductionDue: {
      const int32_t wait = PlayLink::SecondsUntilArmyFull();
      if (wait != 0) Send(3668, wait);
      return;
    }
    case NotificationType::UpgradeLane: {
      UnitLevelIndex& lanes = UnitLevelIndex::Instance();
      for (int32_t lane = 1; lane <= 3; ++lane) {
        if (!lanes.IsLaneBusy(lane)) continue;
        const std::string text =
            SafeFormat::Format(LocalizedStringTable::Instance().GetText(3669), UnitName(lanes.GetLaneUnit(lane)));
        LocalNotifier::Instance().Schedule(text, static_cast<float>(lanes.GetLaneRemainingSeconds(lane)));
        // Stops at the first busy lane, so with lanes 2 and 3 busy only lane 2 is announced.
        return;
      }
      return;
    }
    case NotificationType::BuildingWork: {
      const int32_t seconds = PlayLink::SoonestWorkRemaining();
      if (seconds >= 1) Send(3670, seconds);
      return;
    }
    case NotificationType::ClanBuffEnd:
    case NotificationType::ClanBuffLastHour: {
      if (ClanModel::Instance().GetClanId() < 1) return;
      const BuffModel& buffs = BuffModel::Instance();
      const int32_t left = buffs.GetTimedEntryRemainingSeconds();
      // The state decides which of the two types may send, so trying both gives one notification
      // at most. With 3601 seconds left, state 1 sends 3676 after 1 second, and any other state
      // sends 3675 after 3601 seconds.
      const bool stateOne = buffs.timedEntry.state == 1;
      if (type == NotificationType::ClanBuffEnd && !stateOne && left > 0) Send(3675, left);
      if (type == NotificationType::ClanBuffLastHour && stateOne && left - 3600 > 0) Send(3676, int64_t{left} - 3600);
      return;
    }
    default:
      return;
  }
}

void LocalNotificationScheduler::CancelAll() { LocalNotifier::Instance().CancelAll(); }
void LocalNotificationScheduler::ClearBadge() { LocalNotifier::Instance().ClearBadge(); }

}  // namespace game
