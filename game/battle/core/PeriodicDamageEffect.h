#pragma once
// Hits its target with a fixed amount once every interval of battle time
// until its duration has elapsed or the target dies or disappears. The
// overshoot of an interval is not carried into the next.

#include "engine/object/Ref.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/StatEffect.h"

namespace game {

class CombatEntity;

class PeriodicDamageEffect : public StatEffect {
 public:
  // Only the message's amount is used.
  PeriodicDamageEffect(int32_t id, Fixed interval, Fixed duration, CombatEntity* target, DamageMessage message);

  Fixed GetDuration() const override { return duration; }
  // The full duration runs again.
  void ResetElapsed() { elapsed_ = Fixed::Zero; }
  void Update() override;
  void Tick();

  Fixed interval;
  Fixed duration;
  engine::Ref<CombatEntity> target;
  DamageMessage message;
  Fixed countdown;
};

}  // namespace game
