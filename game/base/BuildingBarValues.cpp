// What the base action bar reads of a building.

#include "game/base/Building.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

namespace {

constexpr int32_t kFirstSpecialType = 701;
constexpr int32_t kLastSpecialType = 999;

}  // namespace

bool Building::IsRemovableType() const {
  return GetTypeId() >= kFirstSpecialType && GetTypeId() <= kLastSpecialType;
}

int32_t Building::GetRemovalValue() const {
  // The values of the three special-building tables come with
  // pending(GameDataRegistry::GetSpecialBuildingTable700).
  return 0;
}

int32_t Building::GetRepairAmount() const {
  const auto row = GetCurrentLevelRow();
  return row ? row->cost.GetResource1() : 0;
}

}  // namespace game
