#pragma once
// The client model around unit production. So far the retrain orders the
// server sends and which building type trains a unit type; queueing into
// buildings comes with the production queues of the base.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/data/ResourceBundle.h"

namespace game {

struct UnitProductionOrder {
  int32_t unitType = 0;
  int32_t count = 0;
};

class UnitProductionModel {
 public:
  static UnitProductionModel& Instance();

  // 1 to 5 and 17: type 2; 6 to 10 and 18: type 3; 11 to 16: type 62; any
  // other unit type: none (logged).
  static std::optional<int32_t> GetProducerBuildingType(int32_t unitType);

  // Replaced by each retrain-orders reply; emptied once all production is finished.
  std::vector<UnitProductionOrder> retrainOrders;

  // What the production-order command sends: the orders' cost (resources 1
  // to 3) and the orders by id, in the order they were placed.
  ResourceBundle costBundle{0, 0, 0, 0};
  engine::OrderedMap<int32_t, UnitProductionOrder> productionOrders;

  static void ResetForTesting();
};

}  // namespace game
