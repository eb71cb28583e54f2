#pragma once
// What a hit delivers to a combat entity's damage intake, sent with the
// engine's send-message call (no receiver required) or passed directly.

#include <cstdint>
#include <string>

#include "game/core/Fixed.h"

namespace game {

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
};

}  // namespace game
