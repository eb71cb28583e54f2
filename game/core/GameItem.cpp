/*
 * Answers what an item is and what it can be used on, from its table row and the building's kind
 * and state. An item without a row has type 0, so it is no reward and fits no building.
 */
#include "game/core/GameItem.h"

#include "game/base/Building.h"

namespace game {

bool GameItem::IsRewardKind() const {
  switch (GetItemType()) {
    case 12: case 13: case 14: case 15: case 16: case 17: case 22: case 23:
      return true;
    default:
      return false;
  }
}

const std::vector<int32_t>& GameItem::GetTargetTypes() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::vector<int32_t> kNone;
  return Row ? Row->values : kNone;
}

bool GameItem::IsEligibleBuilding(const Building* building) {
  if (building == nullptr || building->GetMapKind() != MapObjectData::kClassBuilding) return false;
  const int32_t kind = building->GetKind();
  return kind != 8 && kind != 9 && kind != 12;
}

bool GameItem::CanUseOnBuilding(const Building* building) const {
  if (building == nullptr) return false;
  const int32_t type = GetItemType();
  if (type == 9) return IsEligibleBuilding(building) && building->GetState() == Building::kStateWorking;
  return false;
}

}  // namespace game
