/*
 * Pulses damage and a slowing buff around a target point on battle time. Begin loads the level's
 * numbers, and Step then adds up time and fires a pulse when an interval is full: Execute sends
 * the damage, then RefreshField renews the slow around the same centre. One timer measures first
 * the intervals and then the linger after the last pulse. Removal ends in OnDestroy, which takes
 * the slow off again.
 */
#include "game/battle/abilities/PulseFieldAbility.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/CombatDataLevel.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

void PulseFieldAbility::Begin() {
  // The battle screen stays open while the field pulses.
  view->suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  // Without a live caster the pulses run on the constructed values.
  if (!IsUnitScreenMode() && (CasterLost() || CasterDown())) return;
  if (!effectName.empty()) {
    effect = PlaceEffect(effectName, targetWorldPosition, gameObject());
  }
  BattleViewEvents::Show(NumberedSoundPlayed{kStartSound});
  // Without a row the constructed values stay, so the field still runs its six pulses.
  if (const CombatDataLevel* row = LevelRow()) {
    damage = row->Amount;
    damageRadius = kDamageRadius;
    pulseCount = row->Count;
  }
  timer = Fixed::Zero;
  pulsesDone = 0;
  finished = false;
  firstPulse = true;
}

void PulseFieldAbility::Step() {
  timer = timer + BattleClock::GetDeltaTime();
  if (finished) {
    // At 1/64 s a step the linger takes 64 steps. The ability may be gone once RemoveAbility
    // returns, so the step must stop here.
    if (Fixed::GreaterOrEqualFloat(timer, kLingerTime)) AbilityRegistry::Instance().RemoveAbility(this);
    return;
  }
  // At most one pulse a step; the remainder carries over.
  if (!Fixed::GreaterOrEqualFloat(timer, kPulseInterval)) return;
  timer = Fixed::SubtractFloat(timer, kPulseInterval);
  pulseCentre = targetPoint;
  if (IsUnitScreenMode()) secondEffectName = kPulseEffectName;
  Execute();
  RefreshField();
  ++pulsesDone;
  // Tested after the pulse, so a count of zero still gives one. Restarting the timer drops the
  // remainder and measures the linger from this pulse.
  if (pulsesDone >= pulseCount) {
    finished = true;
    timer = Fixed::Zero;
  }
}

void PulseFieldAbility::Execute() {
  // The sound comes before the message switch is read, so it plays even when the damage below is
  // held back.
  if (firstPulse) {
    BattleViewEvents::Show(NumberedSoundPlayed{kFirstPulseSound});
    firstPulse = false;
  }
  const DamageMessage hit(damage, std::string(), 1000, 2);
  const Fixed r = damageRadius;
  const Fixed r2 = Fixed::Multiply(r, r);
  BattleWorld& world = BattleWorld::Instance();
  // The wave-defence mode hits its ground targets whatever the world's
  // message switch says.
  if (!world.messagesEnabled && !IsUnitScreenMode()) return;
  const FixedMath& math = FixedMath::Instance();
  BattleWorld::ForEachBackwards(world.GetSide2Targets(), [&](CombatEntity& e) {
    if (!BattleEntity::Present(&e) || e.GetState() == CombatEntity::kStateDead) return;
    const FixedVector p = e.GetPosition();
    if (!math.WithinRange(pulseCentre.x, pulseCentre.y, p.x, p.y, r, r2)) return;
    e.gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
  });
}

void PulseFieldAbility::RefreshField() {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;
  const std::shared_ptr<DamageModifierEffect> slow =
      CombatDataRegistry::Instance().CreateModifierEffect(kSlowPercent, kSlowPercent);
  const Fixed f = row->Radius;
  // A radius of zero or less neither sets nor lifts the slow, so one already there stays until
  // ClearField.
  if (f <= Fixed::Zero) return;
  const Fixed f2 = Fixed::Multiply(f, f);
  const FixedMath& math = FixedMath::Instance();
  // Dead entities are treated like the others here.
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetSide2Targets(), [&](CombatEntity& e) {
    if (!BattleEntity::Present(&e)) return;
    const FixedVector p = e.GetPosition();
    if (math.WithinRange(pulseCentre.x, pulseCentre.y, p.x, p.y, f, f2)) {
      e.SetBuff(kBuffSlow, slow);
    } else {
      // A target that walks out of the field keeps the slow until the next pulse gets here.
      e.RemoveBuff(kBuffSlow);
    }
  });
}

void PulseFieldAbility::ClearField() {
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetSide2Targets(), [](CombatEntity& e) {
    if (BattleEntity::Present(&e)) e.RemoveBuff(kBuffSlow);
  });
}

void PulseFieldAbility::OnDestroy() {
  TapAimedAbility::OnDestroy();
  // No range test here: targets may have moved since the last pulse, and a field cut short must
  // not leave its slow behind.
  ClearField();
}

}  // namespace game
