#pragma once
// The client model around unit production: the retrain orders the server
// sends, queueing units one at a time into the least busy building that may
// train them (checking the army capacity before each unit), and the counts
// of what this model queued.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TroopType.h"

namespace game {

class Building;

struct UnitProductionOrder {
  TroopType unitType{};
  int32_t count = 0;

  friend bool operator==(const UnitProductionOrder&, const UnitProductionOrder&) = default;
};

class UnitProductionModel {
 public:
  // The notice shown when a unit does not fit the army.
  static constexpr int32_t kNoRoomTextId = 4336;

  static UnitProductionModel& Instance();

  // 1 to 5 and 17: type 2; 6 to 10 and 18: type 3; 11 to 16: type 62; any
  // other unit type: none (logged).
  static std::optional<int32_t> GetProducerBuildingType(TroopType unitType);

  // Whether one more unit of the type fits the army: capacity at least the
  // queued units plus the army in use plus the type's space. A type without
  // a troop row is logged; a unit that does not fit shows the notice.
  static bool CanQueue(TroopType unitType);
  // Queues one unit of the type in the least busy building of its building
  // type that qualifies. False when the type has no building type, does not
  // fit, or no building qualified.
  bool QueueUnit(TroopType unitType);
  // Among live candidates of at least the level that are not under the
  // builders' work, the one with the fewest queued units (the earlier on a
  // tie); null when none is left.
  static Building* PickBuilding(const std::vector<Building*>& candidates, int32_t level);
  // One unit of the type into the building's queue, counted here and per building.
  void AddToBuilding(TroopType unitType, Building& building);
  // Queues the retrain orders again: every unit's capacity check runs now,
  // against the queues as they stand; the units that passed are queued at
  // the main scene's next run of the action queue.
  void RevalidateOrders();
  // Whether the whole retrain orders fit the army on top of what is queued.
  bool HasCapacityForOrders() const;
  // Units in every production building's queue by type, in first-seen order.
  static std::vector<UnitProductionOrder> CountQueueItemsByType();
  // Each production building with units queued sends its queue.
  static void SendNonEmptyQueues();
  // After the retrain orders were queued: the HUD's buttons and production
  // panel follow, and the queues go to the server.
  static void RefreshAfterQueueing();
  // Told when units were queued, before the queues go to the server (the
  // HUD shows its production timer); the handle removes the listener.
  static int64_t AddQueuedListener(std::function<void()> listener);
  static void RemoveQueuedListener(int64_t handle);

  // Over the live production buildings' queues: the remaining seconds
  // summed, the longest of them (0 without any), and the premium price of
  // skipping them, each building priced on its own.
  static int32_t GetRemainingProductionSeconds();
  static int32_t GetLongestProductionSeconds();
  static int32_t GetSkipAllCost();
  // Once the player has paid the skip cost: the server hears of it with the
  // queued units by type, every building delivers its queue at once and the
  // retrain orders are done.
  void FinishAllProduction();

  // Replaced by each retrain-orders reply; emptied once all production is finished.
  std::vector<UnitProductionOrder> retrainOrders;
  // The cost of training the retrain orders again; each storage-amounts
  // reply sets its four amounts.
  ResourceBundle retrainCost{std::string(kRetrainCostOwner)};
  // Slot number (from 1) to its texts, each a reply key and value joined by
  // a separator; replaced by each saved-compositions reply.
  engine::OrderedMap<int32_t, std::vector<std::string>> savedCompositions;
  static constexpr std::string_view kRetrainCostOwner = "#retrain";
  // Units of each type this model queued since the last revalidation.
  engine::OrderedMap<TroopType, UnitProductionOrder> queuedCounts;
  struct BuildingOrders {
    engine::Ref<Building> building;
    engine::OrderedMap<TroopType, UnitProductionOrder> orders;
  };
  // Units this model queued per building (by the building's data id); never cleared.
  engine::OrderedMap<int32_t, BuildingOrders> queuedPerBuilding;

  // What the production-order command sends: the orders' cost (resources 1
  // to 3) and the orders by id, in the order they were placed.
  ResourceBundle costBundle{0, 0, 0, 0};
  engine::OrderedMap<int32_t, UnitProductionOrder> productionOrders;

  static void ResetToStart();

 private:
  static void Count(engine::OrderedMap<TroopType, UnitProductionOrder>& counts, TroopType unitType);
};

}  // namespace game
