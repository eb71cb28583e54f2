/*
 * Changes the casting unit's attack mode for a limited time and, if it is a commander, gives it a
 * bonus as well. Begin reads the level's values and saves the old mode, Step switches the bonus on
 * and off by its own timer, and the ability then removes itself from the registry.
 */
#include "game/battle/abilities/UnitDamageBonusAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/CombatDataLevel.h"

namespace game {

// Null when the caster is not a battle unit or is no longer present, so each step has to ask
// again.
BattleUnit* UnitDamageBonusAbility::CasterUnit() const {
  auto* unit = dynamic_cast<BattleUnit*>(caster.Get());
  return BattleEntity::Present(unit) ? unit : nullptr;
}

BattleAbility* UnitDamageBonusAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<UnitDamageBonusAbility>();
  for (size_t i = 0; i < ability->effects.size(); ++i) {
    // Mount i of the row fills effect i; one that is not found leaves its slot empty.
    if (engine::Transform* effect = AbilityPrefabFactory::FindMount(root, row, i)) {
      ability->effects[i] = effect->gameObject();
    }
  }
  return ability;
}

void UnitDamageBonusAbility::Begin() {
  BattleAbility::Begin();
  StartCoroutine(PlaySoundAfter(kSoundName, kSoundDelay));
  if (const CombatDataLevel* row = LevelRow()) {
    duration = row->Duration;
    bonus = row->Amount;
  }
  // Has to be read before the bonus goes on, as it is what SetBonus puts back.
  if (BattleUnit* unit = CasterUnit()) savedAttackMode = unit->attackMode;
  timer = Fixed::Zero;
  applied = false;
}

void UnitDamageBonusAbility::Step() {
  // Without a caster the ability waits, inert, for the battle's end.
  BattleUnit* unit = CasterUnit();
  if (unit == nullptr) return;
  timer = timer + BattleClock::GetDeltaTime();
  // A fallen caster keeps what it has; health below 0 counts as fallen too.
  if (unit->GetHealth() <= Fixed::Zero) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  const float delays = startDelay + extraDelay;
  // The duration counts from the end of the delays: with delays of 1.5 and a duration of 10, the
  // bonus runs from 1.5 to 11.5. This test comes first, so a step past both times never switches
  // the bonus on.
  if (timer >= Fixed::AddFloat(duration, delays)) {
    SetBonus(*unit, false);
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (!applied && Fixed::GreaterOrEqualFloat(timer, delays)) {
    applied = true;
    SetBonus(*unit, true);
  }
}

void UnitDamageBonusAbility::SetBonus(BattleUnit& unit, bool on) {
  if (auto* commander = dynamic_cast<CommanderUnit*>(&unit)) {
    commander->weakeningBonus = on ? bonus : Fixed::Zero;
    commander->weakeningSwitch = on;
  }
  unit.attackMode = on ? kBonusAttackMode : savedAttackMode;
  // Facing as it faces: only the sensor's range and search change.
  engine::GameObject* model = unit.GetModel();
  // A unit without a model is turned to the default forward direction.
  const engine::Vector3 facing = model != nullptr ? model->transform()->forward() : engine::Vector3::forward;
  unit.ApplyOrientation(FixedVector::FromFloats(facing.x, facing.z));
}

void UnitDamageBonusAbility::OnDestroy() {
  for (auto& effect : effects) {
    if (engine::GameObject* go = effect.Get()) engine::Object::DestroyImmediate(go);
    effect.Reset();
  }
  BattleAbility::OnDestroy();
}

}  // namespace game
