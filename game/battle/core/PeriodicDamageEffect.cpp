/*
 * An update lets the base effect run, then counts battle time down to the next hit. A target found
 * dead ends the effect at once.
 */
#include "game/battle/core/PeriodicDamageEffect.h"

#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

PeriodicDamageEffect::PeriodicDamageEffect(int32_t id, Fixed interval_, Fixed duration_, CombatEntity* target_,
                                           DamageMessage message_)
    : StatEffect(id),
      interval(interval_),
      duration(duration_),
      target(target_),
      message(std::move(message_)),
      countdown(interval_) {}

void PeriodicDamageEffect::Update() {
  StatEffect::Update();
  CombatEntity* t = target.Get();
  if (t != nullptr && t->GetState() == CombatEntity::kStateDead) {
    active_ = false;
    return;
  }
  if (!active_) return;
  // With an interval of 1.0 and steps of 0.4, the third step brings this to -0.2 and hits.
  countdown = countdown - BattleClock::GetDeltaTime();
  if (countdown <= Fixed::Zero) Tick();
}

void PeriodicDamageEffect::Tick() {
  countdown = interval;
  CombatEntity* t = target.Get();
  // A vanished target passes the check in Update, so it ends the effect here.
  if (!BattleEntity::Present(t) || t->GetState() == CombatEntity::kStateDead) {
    active_ = false;
    return;
  }
  DeliverDamage(*t, DamageMessage::Plain(message.amount));
}

}  // namespace game
