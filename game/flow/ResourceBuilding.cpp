/*
 * Runs a building's throttled production step and holds its collect record after the first
 * successful fetch.
 */
#include "game/flow/ResourceBuilding.h"

#include "engine/object/GameObject.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleEntity.h"

namespace game {

std::shared_ptr<ResourceCollectState> ResourceBuilding::GetCollectState() {
  if (!collectState_) collectState_ = PlayerDataLoader::Instance().GetCollectState(GetDataId());
  return collectState_;
}

void ResourceBuilding::Tick() {
  // Ten calls find 0 to 9 and return; the eleventh finds 10 and goes on.
  if (callCounter_++ < kTickInterval - 1) return;
  callCounter_ = 0;
  if (GetState() != kStateIdle) return;
  UpdateProduction();
  if (auto* entity = gameObject()->GetComponent<BattleEntity>()) {
    if (entity->GetState() != kProducingEntityState) entity->ChangeState(kProducingEntityState);
  }
}

}  // namespace game
