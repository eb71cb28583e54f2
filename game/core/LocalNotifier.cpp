/*
 * Builds notifications and hands them to the platform, each with a fire date in UTC milliseconds.
 * One instance, made on first use, holds the enabled switch, which scheduling and badge clearing
 * check first and cancelling ignores. ResetToStart is entered in the client session below; after
 * it the next Instance call makes a new, enabled notifier.
 */
#include "game/core/LocalNotifier.h"

#include <cmath>
#include <memory>

#include "engine/math/Convert.h"
#include "engine/platform/NotificationServices.h"
#include "engine/runtime/WallClock.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

std::unique_ptr<LocalNotifier>& Slot() {
  static std::unique_ptr<LocalNotifier> instance;
  return instance;
}

}  // namespace

LocalNotifier& LocalNotifier::Instance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!Slot()) Slot().reset(new LocalNotifier());
  return *Slot();
}

// A reference kept from an earlier Instance call dangles after this.
void LocalNotifier::ResetToStart() { Slot().reset(); }

void LocalNotifier::Schedule(const std::string& text, float seconds) {
  if (!enabled) return;
  engine::LocalNotification n;
  // The platform keeps fire dates in UTC; "local now plus seconds" is the same instant.
  n.fireDateMillis = engine::WallClock::UtcNowMillis() + engine::SaturateToInt64(static_cast<double>(seconds) * 1000.0);
  n.alertBody = text;
  engine::NotificationServices::ScheduleLocalNotification(n);
  engine::NotificationServices::ClearLocalNotifications();
}

void LocalNotifier::CancelAll() { engine::NotificationServices::CancelAllLocalNotifications(); }

void LocalNotifier::ClearBadge() {
  if (!enabled) return;
  engine::LocalNotification n;
  n.fireDateMillis = engine::WallClock::UtcNowMillis();
  n.applicationIconBadgeNumber = -1;
  n.hasAction = false;
  engine::NotificationServices::ScheduleLocalNotification(n);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::LocalNotifier, &LocalNotifier::ResetToStart);
}  // namespace

}  // namespace game
