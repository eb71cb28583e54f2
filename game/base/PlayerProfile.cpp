/*
 * Tracks which buildings occupy a builder and when their work ends, in two stores: a list of
 * building references and a map of end times by building id. Adding or removing a building touches
 * both, but clearing the list leaves the end times. Slot counts compare the list with the worker
 * count, while remaining times compare the map with the game clock. A static initializer also
 * hands the soonest remaining time to the notification schedule.
 */
#include "game/base/PlayerProfile.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "game/platform/PlayLink.h"
#include "game/base/Building.h"
#include "game/models/PlayerData.h"
#include "game/core/GameClock.h"
#include "game/core/ListenerList.h"

namespace game {

namespace {

// Built on first use, so a listener can register during static initialization. It belongs to no
// profile instance, so Reset leaves the listeners registered.
ListenerList<>& WorkListListeners() {
  static ListenerList<> listeners;
  return listeners;
}

}  // namespace

int64_t PlayerProfile::AddWorkListListener(std::function<void()> listener) {
  return WorkListListeners().Add(std::move(listener));
}

void PlayerProfile::RemoveWorkListListener(int64_t handle) { WorkListListeners().Remove(handle); }

void PlayerProfile::AddToWorkList(Building& building) {
  // Only the list entry is guarded against duplicates: adding a listed building again still
  // refreshes its end time and notifies.
  if (!IsInWorkList(building)) workList_.emplace_back(&building);
  const int32_t id = building.GetDataId();
  if (int64_t* end = workEndTimes_.find(id)) {
    *end = GameClock::NowSeconds() + building.GetRemainingWorkSeconds();
  } else {
    workEndTimes_.insert_or_assign(id, building.GetTimerStart() / 1000 + building.GetNextLevelDuration());
  }
  WorkListListeners().Notify();
}

void PlayerProfile::RemoveFromWorkList(const Building& building) {
  // The list matches by address, the end time by id, so the end time goes even when the building
  // was not listed.
  std::erase_if(workList_, [&](const engine::Ref<Building>& entry) { return entry.Get() == &building; });
  workEndTimes_.erase(building.GetDataId());
}

bool PlayerProfile::IsInWorkList(const Building& building) const {
  return std::any_of(workList_.begin(), workList_.end(),
                     [&](const engine::Ref<Building>& entry) { return entry.Get() == &building; });
}

int32_t PlayerProfile::GetWorkListCount() const {
  return static_cast<int32_t>(
      std::count_if(workList_.begin(), workList_.end(), [](const engine::Ref<Building>& entry) { return bool(entry); }));
}

Building* PlayerProfile::GetLastInWorkList() const {
  for (auto it = workList_.rbegin(); it != workList_.rend(); ++it) {
    if (*it) return it->Get();
  }
  return nullptr;
}

bool PlayerProfile::HasFreeWorkSlot() const { return GetWorkListCount() < PlayerData::GetInfo().workerCount; }

int32_t PlayerProfile::GetFreeWorkSlots() const { return PlayerData::GetInfo().workerCount - GetWorkListCount(); }

int32_t PlayerProfile::GetWorkRemainingSeconds(int32_t buildingId) const {
  const int64_t* end = workEndTimes_.find(buildingId);
  if (end == nullptr) return 0;
  return engine::SaturateToInt32(static_cast<double>(std::max<int64_t>(0, *end - GameClock::NowSeconds())));
}

int32_t PlayerProfile::GetSoonestWorkRemaining() const {
  const int64_t now = GameClock::NowSeconds();
  int64_t result = 0;
  for (const auto& [id, end] : workEndTimes_) {
    // Nothing is clamped here, so overdue work wins: remainders of -110 and -50 give -110.
    if (result == 0 || end - now < result) result = end - now;
  }
  return engine::SaturateToInt32(static_cast<double>(result));
}

float PlayerProfile::GetLevelFillFraction(int32_t level) {
  static constexpr float kFractions[] = {0.03f, 0.05f, 0.07f, 0.10f, 0.14f, 0.19f,
                                         0.39f, 0.54f, 0.71f, 0.82f, 0.90f, 1.0f};
  return level >= 1 && level <= 12 ? kFractions[level - 1] : 1.0f;
}

namespace {
// The notifications' schedule reaches the work's end times through its step.
[[maybe_unused]] const bool kPlayLinkGiven =
    (PlayLink::soonestWorkRemaining = [] { return PlayerProfile::Instance().GetSoonestWorkRemaining(); }, true);
}  // namespace

}  // namespace game
