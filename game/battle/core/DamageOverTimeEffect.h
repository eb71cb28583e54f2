#pragma once
// A burn: the target takes about a fifth of the stored damage every two
// seconds of battle time while the burn lasts, and once more when its time
// is used up. The target shows its burn marker meanwhile. A dead target
// ends the burn at once, without that last tick.

#include "engine/object/Ref.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/StatEffect.h"

namespace game {

class CombatEntity;

class DamageOverTimeEffect : public StatEffect {
 public:
  // 2.0 s between two ticks.
  static constexpr Fixed kTickInterval = Fixed::FromRaw(4096);
  // Each tick deals 409/2048 (about 0.2) of the stored amount.
  static constexpr Fixed kTickShare = Fixed::FromRaw(409);

  // Only the message's amount is used.
  DamageOverTimeEffect(int32_t id, Fixed duration, CombatEntity* target, DamageMessage message);

  // The full duration again; the tick timer runs on.
  void Restart() { remaining = duration; }
  void SetTarget(CombatEntity* entity);
  // The battle clock's delta counts down the time left and toward the next
  // tick; the base update does not run.
  void Update() override;
  void Tick();

  Fixed remaining;
  Fixed tickTimer;
  engine::Ref<CombatEntity> target;
  DamageMessage message;
  Fixed tickInterval = kTickInterval;
  Fixed duration;
};

}  // namespace game
