/*
 * Takes the caster through a powered phase and a short closing phase, both timed by the one
 * counter remaining. Begin saves the unit's damage and puts it in the powered state; Step then
 * steers its states until the time is up, restores the damage and restarts the counter for the
 * closing. The expired flag tells the phases apart, and derived types add their own behaviour
 * through the On hooks.
 */
#include "game/battle/abilities/EmpoweredAttackAbility.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {
const Fixed kClosingEnd = Fixed::FromFloat(0.1f);
}  // namespace

BattleUnit* EmpoweredAttackAbility::CasterUnit() const {
  auto* unit = dynamic_cast<BattleUnit*>(caster.Get());
  return BattleEntity::Present(unit) ? unit : nullptr;
}

void EmpoweredAttackAbility::RenewAttackOrder(BattleUnit& unit) {
  // A commander's order is the player's: renewed, it is recorded again.
  auto* commander = dynamic_cast<CommanderUnit*>(&unit);
  CombatEntity* target = commander != nullptr ? commander->GetOrderedTarget() : unit.GetMoveOrderTarget();
  if (!BattleEntity::Present(target) || target->GetState() == CombatEntity::kStateDead) return;
  if (commander != nullptr) {
    commander->OrderAttack(target, true);
  } else {
    unit.SetMoveTarget(1, target, target->GetPosition(), true);
  }
}

void EmpoweredAttackAbility::DropEffectUnlessAttacking(const BattleUnit& unit, const char* effectName) {
  const int32_t s = unit.GetState();
  if (s == BattleUnit::kStateAltAttack || s == BattleUnit::kStateThinkingAlt) return;
  if (engine::GameObject* effect = engine::GameObject::Find(effectName)) engine::Object::DestroyImmediate(effect);
}

void EmpoweredAttackAbility::Begin() {
  TapAimedAbility::Begin();
  BattleUnit* unit = CasterUnit();
  if (unit == nullptr) return;  // the first step ends the ability
  if (const CombatDataLevel* row = LevelRow()) {
    remaining = row->Duration;
    power = row->Amount;
  }
  // Read before the first Step can lend the unit its power; read later, it could save the lent
  // damage as the unit's own.
  savedDamage = unit->attackDamage;
  unit->ChangeState(kStateEmpowered);
  OnPowered(*unit);
  RenewAttackOrder(*unit);
}

void EmpoweredAttackAbility::Step() {
  TapAimedAbility::Step();
  BattleUnit* unit = CasterUnit();
  if (unit == nullptr || unit->GetHealth() <= Fixed::Zero) {
    End();
    return;
  }
  const Fixed dt = BattleClock::GetDeltaTime();
  OnPhaseStep(dt);
  remaining = remaining - dt;
  // Expiry resets remaining to 0.5 s, so this branch is normally entered once. If one long step
  // uses up the whole closing phase, expired keeps the phase change from running again.
  if (remaining <= Fixed::Zero) {
    if (!expired) {
      unit->ChangeState(closingState);
      expired = true;
      if (changesDamage) unit->SetAttackDamage(savedDamage);
      remaining = kClosingSeconds;
      OnExpired(*unit);
    }
  } else if (!expired) {
    unit->useAlternateAttack = true;
    const int32_t s = unit->GetState();
    if (s == BattleUnit::kStateThinking) {
      unit->ChangeState(poweredThinkingState);
    } else if (changesDamage && (s == BattleUnit::kStateAttacking || s == BattleUnit::kStateAltAttack)) {
      // Set again on each attacking step, and only after the thinking check, so a unit that has
      // just been sent to a new state gets the power on a later step.
      unit->SetAttackDamage(power);
    } else if (s == BattleUnit::kStateWalking) {
      unit->ChangeState(BattleUnit::kStateWalkingAlt);
    }
  }
  DropEffectUnlessAttacking(*unit, effectObjectName);
  // The closing runs from 0.5 s until less than 0.1 s is left, a little over 0.4 s.
  if (expired && remaining < kClosingEnd && !finished) {
    unit->useAlternateAttack = false;
    OnClosed(*unit);
    finished = true;
    End();
  }
}

}  // namespace game
