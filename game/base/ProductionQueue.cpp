/*
 * Answers how many units a production queue holds, how much army space they take and when each is
 * done. Times rest on the item order: IndexOfUnit turns a queue-wide unit number into an item,
 * GetUnitFinishTime adds up the work up to that unit, and SecondsUntilUnit makes the result
 * relative. Sums run in 64 bits and are narrowed only on return.
 */
#include "game/base/ProductionQueue.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"

namespace game {

namespace {

// Saturates instead of wrapping. The upper bound is kNoUnit itself, so a time too large for 32
// bits reads the same as no unit.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), ProductionQueue::kNoUnit));
}

}  // namespace

int32_t ProductionQueue::LookUpBoostValue() const {
  // Without the building or a row the value stays 0 and is asked for again
  // next time.
  const Building* owner = BaseView::Instance().FindBuildingById(ownerBuildingId);
  return owner != nullptr ? GameDataRegistry::Instance().GetBoostPercent(owner->GetTypeId(), owner->GetLevel()) : 0;
}

int32_t ProductionQueue::GetUnitCount() const {
  int64_t total = 0;
  for (const UnitCountEntry& item : items) total += item.count;
  return Clamp32(total);
}

int32_t ProductionQueue::GetArmySpace() const {
  int64_t total = 0;
  for (const UnitCountEntry& item : items) total += int64_t{item.count} * item.GetSpace();
  return Clamp32(total);
}

void ProductionQueue::SetBoost(bool on, int32_t value) {
  if (on == boosted) return;
  boosted = on;
  boostValue = value;
  for (UnitCountEntry& item : items) {
    item.boosted = on;
    item.boostValue = on ? value : 0;
  }
}

void ProductionQueue::Enqueue(UnitCountEntry entry) {
  if (boosted) {
    entry.boosted = true;
    // The value found is kept on the queue, so later entries reuse it; items already queued are
    // not touched.
    if (boostValue == 0) boostValue = LookUpBoostValue();
    entry.boostValue = boostValue;
  }
  items.push_back(entry);
}

int32_t ProductionQueue::GetRemainingSeconds() const {
  if (items.empty()) return 0;
  int64_t total = 0;
  for (const UnitCountEntry& item : items) total += int64_t{item.GetUnitSeconds()} * item.count;
  if (!held) {
    if (startTimeMs != 0) total -= GameClock::SecondsSince(startTimeMs);
    return Clamp32(std::max<int64_t>(total, 0));
  }
  // The start time is not consulted here; the front unit's full time comes off instead.
  return Clamp32(std::max<int64_t>(total - items.front().GetUnitSeconds(), 0));
}

int32_t ProductionQueue::IndexOfUnit(int32_t n) const {
  int64_t before = 0;
  int32_t found = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    // The last item starting at or before n wins, which steps over empty items: with counts 3, 0,
    // 2, unit 3 lands in item 2.
    if (before <= n) found = static_cast<int32_t>(i);
    before += items[i].count;
  }
  return n < 0 || n >= before ? -1 : found;
}

int32_t ProductionQueue::GetUnitFinishTime(int32_t n) const {
  const int64_t now = GameClock::NowSeconds();
  const int64_t work = PlayerProfile::Instance().GetWorkRemainingSeconds(ownerBuildingId);
  if (items.empty()) return Clamp32(now + work);
  const int32_t k = IndexOfUnit(n);
  if (k < 0) return kNoUnit;
  int64_t sum = 0;
  int64_t before = 0;
  for (int32_t i = 0; i < k; ++i) {
    sum += int64_t{items[i].GetUnitSeconds()} * items[i].count;
    before += items[i].count;
  }
  // The +1 includes unit n's own time. For 3 units of 10 s and 2 of 6 s, unit 4 gives 30 + (4 - 3
  // + 1) x 6 = 42.
  sum += (n - before + 1) * int64_t{items[k].GetUnitSeconds()};
  sum -= (GameClock::NowMilliseconds() - startTimeMs) / 1000;
  return Clamp32(sum + now + work);
}

int32_t ProductionQueue::SecondsUntilUnit(int32_t n, int64_t referenceSeconds) const {
  if (IndexOfUnit(n) == -1) return kNoUnit;
  return Clamp32(int64_t{GetUnitFinishTime(n)} - referenceSeconds);
}

}  // namespace game
