/*
 * Builds the tap strike's panel through the family builder it shares with the marked strike,
 * registers it under the ability's panel path, and supplies the counter text and mark clearing
 * that the base panel calls for.
 */
#include "game/screens/battle_screen/TapStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "game/battle/abilities/TapStrikeAbility.h"
#include "game/core/LocalizedStringTable.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"

namespace game {

bool TapStrikePanel::busyFlag = false;

engine::GameObject* TapStrikePanel::BuildPrefab(engine::Transform* parent) {
  return BuildFamilyPrefab<TapStrikePanel>("TapStrikePanel", parent);
}

void TapStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + TapStrikeAbility::kPanelPrefab, &BuildPrefab);
}

void TapStrikePanel::ShowInitialCounter() {
  if (counterLabel) counterLabel->SetText(LocalizedStringTable::Instance().GetText(kCounterTextId));
}

// A missing ability or one of another type fails the cast, and nothing is cleared.
void TapStrikePanel::ClearAbilityMarkers() {
  if (auto* ability = dynamic_cast<TapStrikeAbility*>(GetAbility())) ability->ClearMarkers();
}

}  // namespace game
