/*
 * Supplies the artillery strike's own prefab, counter texts and marker clearing to the marked
 * strike's panel, which calls them through its virtual methods.
 */
#include "game/screens/battle_screen/ArtilleryStrikePanel.h"

#include "engine/assets/Prefabs.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"

namespace game {

// One flag for the whole class, handed out by reference through BusyFlag.
bool ArtilleryStrikePanel::aimingFlag = false;

engine::GameObject* ArtilleryStrikePanel::BuildPrefab(engine::Transform* parent) {
  return BuildFamilyPrefab<ArtilleryStrikePanel>("ArtilleryStrikePanel", parent, false);
}

void ArtilleryStrikePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + ArtilleryStrikeAbility::kPanelPrefab,
                            &BuildPrefab);
}

void ArtilleryStrikePanel::ShowInitialCounter() {
  const std::string text = CounterText(kCounterTextId, kInitialCount);
  // An empty text leaves the label as it was instead of blanking it.
  if (!text.empty() && counterLabel) counterLabel->SetText(text);
}

void ArtilleryStrikePanel::ShowMarksLeft(int32_t points) {
  // No points give 1, the same as kInitialCount, and one point gives 0. The 64-bit subtraction
  // cannot overflow for any int32_t.
  const std::string text = CounterText(kCounterTextId, std::to_string(int64_t{1} - points));
  if (!text.empty() && counterLabel) counterLabel->SetText(text);
}

void ArtilleryStrikePanel::ClearAbilityMarkers() {
  // Does nothing when the ability is gone or of another type.
  if (auto* ability = dynamic_cast<ArtilleryStrikeAbility*>(GetAbility())) ability->ClearMarkers();
}

}  // namespace game
