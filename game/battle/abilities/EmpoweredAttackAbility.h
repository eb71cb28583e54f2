#pragma once
// Drives the caster, the unit selected at the cast, through a timed special
// attack: for the row's duration it attacks in its special attack state
// with the ability's power as damage, then, after a short closing phase, it
// gets its own damage back and goes on with its target.

#include <cstdint>

#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/Fixed.h"

namespace game {

class EmpoweredAttackAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 106;
  // Caster states this ability sets.
  static constexpr int32_t kStateEmpowered = 8;
  static constexpr int32_t kStateClosing = 10;
  // The scene object of the special attack's effect, removed once the caster
  // leaves its special states.
  static constexpr const char* kEffectObjectName = "EmpoweredAttackEffect";
  // Length of the closing phase (it ends below 0.1 s left).
  static constexpr Fixed kClosingSeconds = Fixed::FromRaw(Fixed::kOneRaw / 2);

  Fixed remaining;
  Fixed power;
  Fixed savedDamage;
  bool expired = false;
  bool finished = false;
  // Types that drive the caster through the same phases without lending it
  // their power clear this; they name their own effect object.
  bool changesDamage = true;
  const char* effectObjectName = kEffectObjectName;
  // The states a thinking caster enters while the power lasts, and the one
  // it closes in.
  int32_t poweredThinkingState = BattleUnit::kStateThinkingAlt;
  int32_t closingState = kStateClosing;

  void Begin() override;
  void Step() override;

  // The caster as a unit; null when lost or not a unit.
  BattleUnit* CasterUnit() const;
  // Sends the unit after its ordered target again when that is alive. Not a
  // recorded order: the replayed ability gives it again.
  static void RenewAttackOrder(BattleUnit& unit);
  // Removes the named effect object when the unit is out of states 11 and 13.
  static void DropEffectUnlessAttacking(const BattleUnit& unit, const char* effectName);

 protected:
  // Run in each step with a live caster, before the phase time runs down.
  virtual void OnPhaseStep(Fixed /*dt*/) {}
  // Run at the start with a live caster, once it is in its powered state.
  virtual void OnPowered(BattleUnit& /*unit*/) {}
  // Run once when the power runs out, after the damage is given back.
  virtual void OnExpired(BattleUnit& /*unit*/) {}
  // Run at the end of the closing phase, before the ability ends; the base
  // sends the caster after its ordered target again.
  virtual void OnClosed(BattleUnit& unit) { RenewAttackOrder(unit); }
};

}  // namespace game
