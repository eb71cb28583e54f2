#include "game/battle/control/BattleState.h"

#include "game/api/ServerApi.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/DropRegistry.h"
#include "game/base/PlayerProfile.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialManager.h"

namespace game {

void BattleState::RequestDailyReset() { ServerApi::RequestExtraBattlePrice(); }

// Battle points drops (kind 9) need the stage's row and the battle points,
// which the client does not keep yet: they are only marked collected.
void BattleState::CollectDrop(int32_t dropId) {
  DropRecord* drop = DropRegistry::Instance().Find(dropId);
  if (drop == nullptr) return;
  if (DropRegistry::GrantCurrency(*drop)) {
    std::vector<int32_t>* lists[] = {&collectedAmounts1, &collectedAmounts2, &collectedAmounts3, &collectedAmounts4};
    lists[drop->kind - 1]->push_back(drop->amount);
  } else if (drop->kind == 5) {
    WorldLabelManager::ShowFloatingTextAt(9, "", drop->object.Get(), 0.0f);
  }
  drop->state = DropRecord::kStateCollected;
  drop->object.Reset();
}

bool BattleState::IsLevelFeatureUnlocked() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  const int32_t level = constants != nullptr ? constants->BattleStateMainLevel : GameConstants().BattleStateMainLevel;
  const TutorialManager& tutorial = TutorialManager::Instance();
  return PlayerProfile::Instance().GetValue(1) >= level && (tutorial.IsDone() || tutorial.GetStep() > 3001);
}

}  // namespace game
