/*
 * Turns two percentages into fixed-point factors once, at construction. With p = 30 the raw 204800
 * - 61440 = 143360 becomes 1433, about 0.7.
 */
#include "game/battle/core/DamageModifierEffect.h"

#include "engine/math/Convert.h"

namespace game {

namespace {
// raw / 100 in single precision, truncated.
Fixed Hundredth(int64_t raw) {
  return Fixed::FromRaw(engine::SaturateToInt64(static_cast<float>(raw) / 100.0f));
}
}  // namespace

DamageModifierEffect::DamageModifierEffect(int32_t id, Fixed p, Fixed q)
    : StatEffect(id), takenFactor_(Hundredth(204800 - p.Raw())), bonusFactor_(Hundredth(q.Raw())) {}

}  // namespace game
