// What the unit training screens read of the base.

#include <algorithm>

#include "game/base/BaseView.h"
#include "game/base/Building.h"

namespace game {

int32_t BaseView::GetMaxBuildingLevel(int32_t typeId) const {
  int32_t level = 0;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == typeId) level = std::max(level, building->GetLevel());
  }
  return level;
}

}  // namespace game
