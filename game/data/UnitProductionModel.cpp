/*
 * Keeps the one shared model of unit production and maps unit types to the building type that
 * trains them.
 */
#include "game/data/UnitProductionModel.h"

#include <string>

#include "game/core/DebugLog.h"

namespace game {

UnitProductionModel& UnitProductionModel::Instance() {
  static UnitProductionModel model;
  return model;
}

std::optional<int32_t> UnitProductionModel::GetProducerBuildingType(int32_t unitType) {
  if ((unitType >= 1 && unitType <= 5) || unitType == 17) return 2;
  if ((unitType >= 6 && unitType <= 10) || unitType == 18) return 3;
  if (unitType >= 11 && unitType <= 16) return 62;
  DebugLog::Log("UnitProductionModel: no building trains unit type " + std::to_string(unitType));
  return std::nullopt;
}

// Empties the members in place: the instance is a function static that is never rebuilt, so
// references to it stay valid.
void UnitProductionModel::ResetForTesting() {
  UnitProductionModel& model = Instance();
  model.retrainOrders.clear();
  model.costBundle.Clear();
  model.productionOrders.clear();
}

}  // namespace game
