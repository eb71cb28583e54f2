#pragma once
// What a hit delivers to a combat entity's damage intake, sent with the
// engine's send-message call (no receiver required) or passed directly.

#include <cstdint>
#include <string>

#include "game/core/Fixed.h"

namespace game {

class CombatEntity;

struct DamageMessage {
  Fixed amount;
  std::string hitEffectName;
  int16_t hitEffectPriority = 0;
  // 0, 1, 2 or 3 (3 passes shields).
  int32_t damageKind = 0;
  bool detachHitEffect = false;

  DamageMessage() = default;
  DamageMessage(Fixed amount_, std::string hitEffectName_, int16_t hitEffectPriority_, int32_t damageKind_)
      : amount(amount_),
        hitEffectName(std::move(hitEffectName_)),
        hitEffectPriority(hitEffectPriority_),
        damageKind(damageKind_) {}

  // What the damage effects and the blast zone send: no hit effect (name
  // empty, priority 1000), damage kind 2, not detached.
  static DamageMessage Plain(Fixed amount) { return DamageMessage(amount, std::string(), 1000, 2); }
};

// Sends the message to the entity's damage intake with the engine's
// send-message call (no receiver required), only while the battle world
// lets damage messages through.
void DeliverDamage(CombatEntity& entity, const DamageMessage& message);

}  // namespace game
