// What the base action bar reads of a building and the marker it sets.

#include "game/base/Building.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

namespace {

constexpr int32_t kFirstSpecialType = 701;
constexpr int32_t kLastSpecialType = 999;

}  // namespace

void Building::SetUpgradeMarker(bool on, bool kind11Only) {
  const int32_t kind = GetKind();
  upgradeMarkerShown_ = on && !Is(kind, BuildingKind::Wall) && Is(kind, BuildingKind::PaidLine) == kind11Only &&
                        CanUpgrade() && !workIndicatorShown();
}

bool Building::IsPlaceableKind(int32_t kind) {
  switch (static_cast<BuildingKind>(kind)) {
    case BuildingKind::MainBuilding:
    case BuildingKind::Production:
    case BuildingKind::Resource:
    case BuildingKind::Storage:
    case BuildingKind::ArmyCamp:
    case BuildingKind::UnitUpgrade:
    case BuildingKind::Visitor:
    case BuildingKind::CommanderPost:
      return true;
    default:
      return false;
  }
}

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
