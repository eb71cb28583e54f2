/*
 * Keeps a timed buff on the caster: Begin sets it and reads how long it lasts, and Step counts
 * that time down on the battle clock, taking the buff off and hiding the effect when it is up.
 */
#include "game/battle/abilities/CasterBuffAbility.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/CombatDataLevel.h"
#include "game/battle/units/MaterialSwap.h"

namespace game {

void CasterBuffAbility::Begin() {
  TapAimedAbility::Begin();
  CombatEntity* c = caster.Get();
  if (!BattleEntity::Present(c)) return;
  PlaySound(soundName);
  if (const CombatDataLevel* row = LevelRow()) remaining = row->Duration;
  c->SetBuff(kBuffKey, nullptr);
}

void CasterBuffAbility::Step() {
  TapAimedAbility::Step();
  CombatEntity* c = caster.Get();
  if (!BattleEntity::Present(c)) {
    End();
    return;
  }
  remaining = remaining - BattleClock::GetDeltaTime();
  if (remaining <= Fixed::Zero) {
    c->RemoveBuff(kBuffKey);
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
    End();
    return;
  }
  // What follows runs once, in the first step with time left; the material change and the effect
  // wait for it, while the buff itself is on since Begin.
  if (started) return;
  started = true;
  if (MaterialSwap* swap = materialSwitch.Get()) swap->Apply(kBuffMaterialKind);
  const auto* unit = dynamic_cast<const BattleUnit*>(c);
  const std::string& name =
      unit != nullptr && unit->commanderId == kAlternativeCommander ? std::string(kAlternativeEffectName) : effectName;
  if (engine::GameObject* shown = effect.Get()) {
    shown->SetActive(true);
  } else if (engine::GameObject* model = c->GetModel()) {
    effect = PlaceEffect(name, GroundPosition(c->GetPosition()), model);
  }
}

}  // namespace game
