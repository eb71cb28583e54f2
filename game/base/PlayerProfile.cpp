#include "game/base/PlayerProfile.h"

#include <algorithm>

#include "game/base/Building.h"

namespace game {

void PlayerProfile::AddBusyBuilding(const Building& building) {
  if (!IsBusy(building)) busyBuildings_.push_back(building.GetDataId());
}

void PlayerProfile::RemoveBusyBuilding(const Building& building) {
  std::erase(busyBuildings_, building.GetDataId());
}

bool PlayerProfile::IsBusy(const Building& building) const {
  return std::find(busyBuildings_.begin(), busyBuildings_.end(), building.GetDataId()) != busyBuildings_.end();
}

}  // namespace game
