/*
 * Queues units in the buildings that train them and sums up what the queues still need in time and
 * cost. QueueUnit finds the producing building type, checks the army's room, picks the least busy
 * building and records the unit both in that building and in the model's counts. RevalidateOrders
 * replays the retrain orders through ServiceLink one unit at a time and ends with
 * RefreshAfterQueueing, which tells the listeners and sends the queues. The time and cost totals
 * are read from the loader's queues, not from the model's counts.
 */
#include "game/models/UnitProductionModel.h"

#include <memory>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "game/models/ModelRequests.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ProductionQueue.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/ListenerList.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/rows/TroopType.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/ServiceLink.h"
#include "game/data/TimeSkipCost.h"
#include "game/ui/windows/PopupManager.h"
#include "game/data/rows/BuildingKind.h"

namespace game {
namespace {

// Units already queued plus the army in use plus `space` fit the capacity.
bool Fits(int64_t space) {
  // An exact fit passes: with capacity 200, 50 queued and 140 in the army, a space of 10 fits and
  // 11 does not. The sum is made in 64 bits so large orders cannot overflow it.
  const UnitStatsModel& stats = UnitStatsModel::Instance();
  return static_cast<int64_t>(stats.GetArmyCapacity()) >=
         static_cast<int64_t>(UnitStatsModel::GetTotalQueuedUnits()) + stats.GetArmySize() + space;
}

// May return null, which callers must check; the log line is the only trace of a missing row.
std::shared_ptr<const TroopRow> TroopRowOf(TroopType unitType) {
  auto row = GameDataRegistry::Instance().GetTroopRow(unitType);
  if (!row) DebugLog::Log("UnitProductionModel: no troop row for unit type " + std::to_string(TroopIndex(unitType)));
  return row;
}

}  // namespace

// Does no account check of its own; the model is emptied through ResetToStart.
UnitProductionModel& UnitProductionModel::Instance() {
  std::unique_ptr<UnitProductionModel>& held = ClientSession::Held<UnitProductionModel>();
  if (!held) held.reset(new UnitProductionModel());
  return *held;
}

// The two named types are matched beside the id ranges, so a new unit type needs an entry here
// before QueueUnit can place it. Id 7 gives building type 3 and id 12 gives 62.
std::optional<int32_t> UnitProductionModel::GetProducerBuildingType(TroopType unitType) {
  const int32_t id = TroopIndex(unitType);
  if ((id >= 1 && id <= 5) || unitType == TroopType::Burrower) return 2;
  if ((id >= 6 && id <= 10) || unitType == TroopType::Heavy18) return 3;
  if (id >= 11 && id <= 16) return 62;
  DebugLog::Log("UnitProductionModel: no building trains unit type " + std::to_string(id));
  return std::nullopt;
}

// Not a silent query: when the room is missing it also shows the player a message. A missing troop
// row returns false without one. HasCapacityForOrders makes the same comparison without a message.
bool UnitProductionModel::CanQueue(TroopType unitType) {
  const auto row = TroopRowOf(unitType);
  if (!row) return false;
  if (Fits(row->armySpace)) return true;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(kNoRoomTextId));
  return false;
}

bool UnitProductionModel::QueueUnit(TroopType unitType) {
  const std::optional<int32_t> buildingType = GetProducerBuildingType(unitType);
  if (!buildingType) return false;
  const std::vector<Building*> candidates = BaseView::Instance().GetBuildingsOfType(*buildingType);
  // Checked before a building is picked, so a full army is reported to the player even when no
  // building would qualify.
  if (!CanQueue(unitType)) return false;
  const auto row = GameDataRegistry::Instance().GetTroopRow(unitType);
  Building* building = row ? PickBuilding(candidates, row->GetRequiredBuildingLevel()) : nullptr;
  // Nothing was queued when no building qualified, so the caller hears so.
  if (building == nullptr) return false;
  AddToBuilding(unitType, *building);
  return true;
}

// Takes the shortest queue among buildings of sufficient level that are not in the work list. The
// strict comparison keeps the earlier building on a tie: with 4, 2 and 2 units queued, the second
// one wins. Returns null when none qualifies.
Building* UnitProductionModel::PickBuilding(const std::vector<Building*>& candidates, int32_t level) {
  Building* best = nullptr;
  int32_t fewest = 0;
  for (Building* candidate : candidates) {
    if (candidate == nullptr || candidate->GetLevel() < level || PlayerProfile::Instance().IsInWorkList(*candidate)) {
      continue;
    }
    const int32_t queued = candidate->GetQueuedUnitCount();
    if (best == nullptr || queued < fewest) {
      best = candidate;
      fewest = queued;
    }
  }
  return best;
}

// Adds one unit per call: the first call for a type creates its order with count 1, the second
// raises it to 2.
void UnitProductionModel::Count(engine::OrderedMap<TroopType, UnitProductionOrder>& counts, TroopType unitType) {
  if (UnitProductionOrder* order = counts.find(unitType)) {
    ++order->count;
  } else {
    counts.insert_or_assign(unitType, UnitProductionOrder{unitType, 1});
  }
}

// Keeps three tallies in step: the building's own queue, the model's total per type and the total
// per building. Queueing on the building directly would leave the model's two behind.
void UnitProductionModel::AddToBuilding(TroopType unitType, Building& building) {
  building.AddToProductionQueue(unitType, 1);
  Count(queuedCounts, unitType);
  BuildingOrders* perBuilding = queuedPerBuilding.find(building.GetDataId());
  if (perBuilding == nullptr) {
    perBuilding = &queuedPerBuilding.insert_or_assign(building.GetDataId(), BuildingOrders{&building, {}})
                       .first->second;
  }
  // An entry from an earlier unit may hold a pointer to a previous object with the same data id,
  // so the pointer is renewed each time.
  perBuilding->building = &building;
  Count(perBuilding->orders, unitType);
}

// Schedules one call per unit, so an order of 3 becomes up to three calls. CanQueue here filters
// against the present state, and QueueUnit checks again when its call runs, since units queued in
// between use up room.
void UnitProductionModel::RevalidateOrders() {
  queuedCounts.clear();
  for (const UnitProductionOrder& order : retrainOrders) {
    for (int32_t i = 0; i < order.count; ++i) {
      if (!CanQueue(order.unitType)) continue;
      const TroopType unitType = order.unitType;
      // Captures the type by value and reaches the model through Instance, so the call depends on
      // neither the loop's order nor this.
      ServiceLink::Get().Enqueue([unitType] { Instance().QueueUnit(unitType); });
    }
  }
  // Runs after the units scheduled above.
  ServiceLink::Get().Enqueue([] { RefreshAfterQueueing(); });
}

// Tests all orders as one block: 3 units of space 5 and 2 of space 10 need 35 together. A type
// without a troop row adds nothing to the sum.
bool UnitProductionModel::HasCapacityForOrders() const {
  int64_t space = 0;
  for (const UnitProductionOrder& order : retrainOrders) {
    const auto row = TroopRowOf(order.unitType);
    if (row) space += static_cast<int64_t>(order.count) * row->armySpace;
  }
  return Fits(space);
}

// Counts what the buildings' queues hold now, so it does not depend on queuedCounts, which
// RevalidateOrders clears.
std::vector<UnitProductionOrder> UnitProductionModel::CountQueueItemsByType() {
  engine::OrderedMap<TroopType, UnitProductionOrder> counts;
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::Production)) {
    for (const UnitCountEntry& item : PlayerDataLoader::Instance().GetProductionQueue(*building).GetItems()) {
      Count(counts, item.unitId);
    }
  }
  std::vector<UnitProductionOrder> list;
  for (const auto& [unitType, order] : counts) list.push_back(order);
  return list;
}

void UnitProductionModel::SendNonEmptyQueues() {
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::Production)) {
    if (building != nullptr && building->GetQueuedUnitCount() > 0) building->SendProductionQueue();
  }
}

namespace {
// Lives outside the model, so listeners stay registered when ResetToStart replaces the model's
// state.
ListenerList<>& QueuedListeners() {
  static ListenerList<> listeners;
  return listeners;
}
}  // namespace

// Listeners run first, so a change they make to a queue is still part of what is sent.
void UnitProductionModel::RefreshAfterQueueing() {
  QueuedListeners().Notify();
  SendNonEmptyQueues();
}

// The returned handle is what RemoveQueuedListener needs, so the caller has to keep it.
int64_t UnitProductionModel::AddQueuedListener(std::function<void()> listener) {
  return QueuedListeners().Add(std::move(listener));
}

void UnitProductionModel::RemoveQueuedListener(int64_t handle) { QueuedListeners().Remove(handle); }

namespace {

// The remaining seconds of each live production building's queue, in the
// base's order.
std::vector<int32_t> RemainingSecondsPerBuilding() {
  std::vector<int32_t> seconds;
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::Production)) {
    // Skipped buildings leave no gap, so positions in the result need not match those in the
    // base's list.
    if (building == nullptr) continue;
    seconds.push_back(PlayerDataLoader::Instance().GetProductionQueue(*building).GetRemainingSeconds());
  }
  return seconds;
}

// Limits instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// Adds the queues up as if they ran one after another; GetLongestProductionSeconds treats them as
// running side by side. Queues of 60 and 300 seconds give 360 here and 300 there.
int32_t UnitProductionModel::GetRemainingProductionSeconds() {
  int64_t total = 0;
  for (const int32_t seconds : RemainingSecondsPerBuilding()) total += seconds;
  return Saturate(total);
}

int32_t UnitProductionModel::GetLongestProductionSeconds() {
  int32_t longest = 0;
  for (const int32_t seconds : RemainingSecondsPerBuilding()) longest = std::max(longest, seconds);
  return longest;
}

// Prices each building's queue separately and adds the prices; pricing the summed seconds once
// could give a different amount.
int32_t UnitProductionModel::GetSkipAllCost() {
  int64_t total = 0;
  for (const int32_t seconds : RemainingSecondsPerBuilding()) total += TimeSkipCost(seconds);
  return Saturate(total);
}

// The unit list and the cost are taken before any building finishes, so the request describes the
// queues as they stood.
void UnitProductionModel::FinishAllProduction() {
  std::vector<std::pair<int32_t, int32_t>> units;
  for (const UnitProductionOrder& order : CountQueueItemsByType()) units.emplace_back(TroopIndex(order.unitType), order.count);
  ModelRequests::Get().FinishAllProductionNow(GetSkipAllCost(), std::move(units));
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::Production)) {
    // The cast gives null for a null entry or another kind of building, and both are passed over.
    if (auto* producer = dynamic_cast<ProductionBuilding*>(building)) producer->FinishAll();
  }
  // With the orders gone, a later RevalidateOrders has no units to schedule.
  retrainOrders.clear();
}

// Assigns into the existing object instead of replacing it, so references obtained from Instance
// stay valid.
void UnitProductionModel::ResetToStart() { Instance() = UnitProductionModel(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::UnitProductionModel, &UnitProductionModel::ResetToStart);
}  // namespace

}  // namespace game
