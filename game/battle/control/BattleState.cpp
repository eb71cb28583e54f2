/*
 * Pays out tapped drops, spends and caps the battle points, and answers whether the mode is open.
 * The limits come from the game constants, with built-in defaults until those are loaded, so the
 * queries also work early. CollectDrop fills the lists that are flushed before a stage's result is
 * reported. The battle screen is looked up on each call and may be closed; the model then changes
 * all the same and nothing is redrawn.
 */
#include "game/battle/control/BattleState.h"

#include <algorithm>
#include <string>

#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerProfile.h"
#include "game/base/WorldLabelManager.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/models/PickupRegistry.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void BattleState::RequestDailyReset() { ServerApi::RequestExtraBattlePrice(); }

void BattleState::CollectDrop(int32_t dropId) {
  PickupEntry* pickup = PickupRegistry::Instance().Find(dropId);
  if (pickup == nullptr) return;
  const int32_t type = pickup->type;
  const int32_t amount = pickup->values[0];
  BattleScreenWindow* screen = WindowManager::Instance().Get<BattleScreenWindow>();
  if (PickupRegistry::Grant(*pickup)) {
    WorldLabelManager::ShowFloatingTextAt(PickupEntry::CurrencyTextKind(type), std::to_string(amount),
                                          pickup->object.Get(), 0.0f);
    if (screen != nullptr) {
      screen->RefreshResourceBar();
      if (Is(type, PickupType::Premium)) screen->ShowBattleControls();
    }
    std::vector<int32_t>* lists[] = {&collectedAmounts1, &collectedAmounts2, &collectedAmounts3, &collectedAmounts4};
    // Pickup types count from 1 and the array from 0, so type 3 lands in lists[2],
    // collectedAmounts3. A type that Grant accepts therefore has to lie between 1 and 4.
    lists[type - 1]->push_back(amount);
  } else if (Is(type, PickupType::Item)) {
    WorldLabelManager::ShowFloatingTextAt(9, "", pickup->object.Get(), 0.0f);
  } else if (Is(type, PickupType::BattlePoints)) {
    const auto row = GameDataRegistry::Instance().GetBattleRow(stage);
    const int32_t points = row ? row->DropPoints() : 0;
    // A drop whose object is already gone still pays, without its text.
    if (pickup->object) WorldLabelManager::ShowFloatingTextAt(13, std::to_string(points), pickup->object.Get(), 0.0f);
    battlePoints += points;
    // Points above the maximum are lost: 95 held plus 10 gained under a maximum of 100 leaves 100.
    battlePoints = std::min(battlePoints, GetPointsMaximum());
    if (screen != nullptr) {
      screen->RefreshPoints();
      screen->PlayPointsGainEffect();
    }
  }
  pickup->state = PickupEntry::kStateCollected;
  pickup->object.Reset();
}

int32_t BattleState::GetPointsMaximum() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->BattleCountLimit : kDefaultPointsMaximum;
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
  // All or nothing: asking for 30 of 20 points changes nothing and tells the caller nothing, while
  // 20 of 20 leaves 0.
  if (battlePoints - points < 0) return;
  battlePoints -= points;
  if (auto* screen = WindowManager::Instance().Get<BattleScreenWindow>()) screen->RefreshPoints();
}

}  // namespace game
