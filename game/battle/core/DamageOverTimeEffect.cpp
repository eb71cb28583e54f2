/*
 * Runs a burn on battle time: each Update lowers the remaining time, and while some is left the
 * tick timer decides when Tick sends a share of the stored amount. A dead target or an inactive
 * effect only hides the marker.
 */
#include "game/battle/core/DamageOverTimeEffect.h"

#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

DamageOverTimeEffect::DamageOverTimeEffect(int32_t id, Fixed duration_, CombatEntity* target_, DamageMessage message_)
    : StatEffect(id), remaining(duration_), target(target_), message(std::move(message_)), duration(duration_) {}

void DamageOverTimeEffect::Update() {
  CombatEntity* t = target.Get();
  if (t != nullptr && t->GetState() == CombatEntity::kStateDead) {
    active_ = false;
    t->HideSecondFootprintMarker();
    return;
  }
  if (!active_) {
    if (t != nullptr) t->HideSecondFootprintMarker();
    return;
  }
  // The burn marker shows while the target lives.
  if (BattleEntity::Present(t)) t->ShowSecondFootprintMarker();
  const Fixed delta = BattleClock::GetDeltaTime();
  remaining = remaining - delta;
  if (remaining > Fixed::Zero) {
    tickTimer = tickTimer + delta;
    if (tickTimer >= tickInterval) {
      // Subtracting keeps the surplus: a timer of 2.5 s goes on from 0.5 s. One update ticks at
      // most once.
      tickTimer = tickTimer - tickInterval;
      Tick();
    }
    return;
  }
  // The closing tick ignores the tick timer: a 5 s burn in 1 s updates ticks at 2, 4 and 5 s.
  active_ = false;
  Tick();
  if (BattleEntity::Present(t)) t->HideSecondFootprintMarker();
}

void DamageOverTimeEffect::Tick() {
  CombatEntity* t = target.Get();
  if (!BattleEntity::Present(t)) return;
  DeliverDamage(*t, DamageMessage::Plain(Fixed::Multiply(message.amount, kTickShare)));
}

void DamageOverTimeEffect::SetTarget(CombatEntity* entity) { target = entity; }

}  // namespace game
