#include "game/base/PlayerProfile.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "game/base/Building.h"
#include "game/core/GameClock.h"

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

int32_t PlayerProfile::GetSecondsToFirstWorkEnd() const {
  if (workEndMillis.empty()) return 0;
  const int64_t first = *std::min_element(workEndMillis.begin(), workEndMillis.end());
  return engine::SaturateToInt32(static_cast<double>(first - GameClock::NowMilliseconds()) / 1000.0);
}

}  // namespace game
