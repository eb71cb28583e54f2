#include "game/battle/control/BattleState.h"

#include <string>

#include "game/api/ServerApi.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/PickupRegistry.h"
#include "game/base/PlayerProfile.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialManager.h"
#include "game/battle/control/BattleScreenWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void BattleState::RequestDailyReset() { ServerApi::RequestExtraBattlePrice(); }

// Battle points pickups (type 9) need the stage's row and the battle
// points, which the client does not keep yet: they are only marked collected.
void BattleState::CollectDrop(int32_t dropId) {
  PickupEntry* pickup = PickupRegistry::Instance().Find(dropId);
  if (pickup == nullptr) return;
  const int32_t type = pickup->type;
  const int32_t amount = pickup->values[0];
  if (PickupRegistry::Grant(*pickup)) {
    WorldLabelManager::ShowFloatingTextAt(PickupEntry::CurrencyTextKind(type), std::to_string(amount),
                                          pickup->object.Get(), 0.0f);
    std::vector<int32_t>* lists[] = {&collectedAmounts1, &collectedAmounts2, &collectedAmounts3, &collectedAmounts4};
    lists[type - 1]->push_back(amount);
  } else if (type == PickupEntry::kTypeEmpty) {
    WorldLabelManager::ShowFloatingTextAt(9, "", pickup->object.Get(), 0.0f);
  }
  pickup->state = PickupEntry::kStateCollected;
  pickup->object.Reset();
}

bool BattleState::IsLevelFeatureUnlocked() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  const int32_t level = constants != nullptr ? constants->BattleStateMainLevel : GameConstants().BattleStateMainLevel;
  const TutorialManager& tutorial = TutorialManager::Instance();
  return PlayerProfile::Instance().GetValue(1) >= level && (tutorial.IsDone() || tutorial.GetStep() > 3001);
}

}  // namespace game

namespace game {

void BattleState::SpendBattlePoints(int32_t points) {
  if (battlePoints - points < 0) return;
  battlePoints -= points;
  if (auto* screen = WindowManager::Instance().Get<BattleScreenWindow>()) screen->RefreshPoints();
}

}  // namespace game
